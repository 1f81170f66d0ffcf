#pragma once
// Easing curves of the tween library: Robert Penner's equations, in the library's stored order.
// The integer values are stored in scenes and settings; never reorder them.

#include <cstdint>

#include "platform/runtime/Type.h"

namespace Platform {

enum class Ease : std::int32_t {
    Unset = 0,  // the library's default, OutQuad
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
};
PLATFORM_ENUM(Ease, "Platform", Unset, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
              InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc,
              OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack, InBounce, OutBounce,
              InOutBounce)

struct Easing {
    Easing() = delete;

    // The default overshoot of the Back curves and amplitude of the Elastic ones.
    static constexpr float DefaultOvershoot = 1.70158f;
    // The default ease of tweens (Unset and unknown values ease like this).
    static constexpr Ease DefaultEase = Ease::OutQuad;

    // The eased value of normalized time t (0 to 1). overshoot: Back overshoot or Elastic
    // amplitude; period: Elastic period (0 for the curve's default).
    static float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot, float period = 0.0f);
};

}  // namespace Platform
