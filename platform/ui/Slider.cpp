/*
 * Funnels value and range changes through Set, which clamps, compares and then notifies.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Exceptions.h"

namespace Platform {

void Slider::SetRange(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max) || min > max) throw ArgumentException("The slider's range is not a range", "min");
    minValue_ = min;
    maxValue_ = max;
    // Narrowing the range to 0..0.5 with the value at 0.8 moves it to 0.5 and raises the event; a
    // value still inside raises nothing.
    Set(value_, true);
}

void Slider::Set(float value, bool notify) {
    // NaN stays where it was: no position stands for it.
    if (std::isnan(value)) return;
    const float clamped = std::clamp(value, minValue_, maxValue_);
    if (clamped == value_) return;
    value_ = clamped;
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::RemapReferences(ReferenceRemap& remap) {
    Selectable::RemapReferences(remap);
    onValueChanged.RemapReferences(remap);
}

}  // namespace Platform
