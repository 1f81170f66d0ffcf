#pragma once
// AnimationCurve: a curve of keys (time, value and the slopes on either side), as content sets
// it. Between two neighbouring keys it is the cubic Hermite spline of their values and slopes
// (the left key's out tangent, the right key's in tangent); before the first key it holds the
// first value, after the last the last value, and a curve without keys is 0. Keys are expected
// in ascending time, as an editor stores them; they are walked in the order given.

#include <initializer_list>
#include <vector>

#include "platform/runtime/Members.h"

namespace Platform {

struct Keyframe {
    PLATFORM_STRUCT(Keyframe, "Platform", PLATFORM_FIELD(time), PLATFORM_FIELD(value), PLATFORM_FIELD(inTangent),
                    PLATFORM_FIELD(outTangent))

    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per unit of time) arriving at and leaving the key.
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_, float inTangent_ = 0.0f, float outTangent_ = 0.0f)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

struct AnimationCurve {
    PLATFORM_STRUCT(AnimationCurve, "Platform", PLATFORM_FIELD(keys))

    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keyframes) : keys(keyframes) {}

    int length() const noexcept { return static_cast<int>(keys.size()); }
    float Evaluate(float time) const noexcept;
};

}  // namespace Platform
