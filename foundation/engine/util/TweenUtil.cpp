/*
 * Empties tween handles and builds a repeated rise and fall by folding one steadily running value.
 */
#include "foundation/engine/util/TweenUtil.h"

#include <cmath>

namespace Kestrel::Engine {

void TweenUtil::KillAndClear(Platform::Tween& tween) {
    if (tween) tween.Kill(false);
    tween = nullptr;
}

Platform::Tween TweenUtil::Blink(int times, float duration, std::function<void(float)> setter) {
    Platform::ThrowIfNull(setter, "setter");
    return Platform::Tweens::Value(0.0f, 2.0f * static_cast<float>(times), duration, [setter = std::move(setter)](float v) {
        // With times 2, v runs to 4: 1.5 folds to 0.5, and the final 4 folds to 0.
        const float t = std::fmod(v, 2.0f);
        setter(t < 1.0f ? t : 2.0f - t);
    });
}

}  // namespace Kestrel::Engine
