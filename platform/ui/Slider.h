#pragma once
// Slider: a value between minValue and maxValue (0 and 1 unless set) that the user drags along a
// track. Headless there is no track to drag: code and tests set the value. Setting it clamps it
// into the range and, when it changed, raises onValueChanged with the new value;
// SetValueWithoutNotify changes it silently. A slider that is not interactable still takes values
// from code.

#include "platform/engine/EngineEvent.h"
#include "platform/ui/Selectable.h"

namespace Platform {

class Slider final : public ComponentT<Slider, Selectable> {
    PLATFORM_CLASS(Slider, "Platform", PLATFORM_BASE(Selectable), PLATFORM_FIELD(minValue_, PLATFORM_NAME("minValue"), PLATFORM_PRIVATE),
                   PLATFORM_FIELD(maxValue_, PLATFORM_NAME("maxValue"), PLATFORM_PRIVATE),
                   PLATFORM_FIELD(value_, PLATFORM_NAME("value"), PLATFORM_PRIVATE), PLATFORM_FIELD(onValueChanged))

public:
    float value() const noexcept { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float minValue() const noexcept { return minValue_; }
    float maxValue() const noexcept { return maxValue_; }
    // ArgumentException when min is above max or either is not finite; the value is clamped anew.
    void SetRange(float min, float max);

    EngineEvent<float> onValueChanged;

    void RemapReferences(ReferenceRemap& remap) override;

private:
    void Set(float value, bool notify);

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace Platform
