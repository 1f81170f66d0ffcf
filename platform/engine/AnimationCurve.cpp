/*
 * Finds the segment holding the given time by a linear scan and blends its two keys with the cubic
 * Hermite weights.
 */
#include "platform/engine/AnimationCurve.h"

#include <cstddef>

namespace Platform {

float AnimationCurve::Evaluate(float time) const noexcept {
    if (keys.empty()) return 0.0f;
    // Not after the first key (NaN included): its value.
    if (!(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& b = keys[i];
        // Keys sharing a time are stepped over together, which keeps the span above zero: with
        // keys at 0, 1, 1 and 2, time 1 uses the second key at 1 and the key at 2.
        if (time >= b.time) continue;
        const Keyframe& a = keys[i - 1];
        // a.time <= time < b.time, so the span is positive.
        const float span = b.time - a.time;
        const float s = (time - a.time) / span;
        const float s2 = s * s;
        const float s3 = s2 * s;
        const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
        const float h10 = s3 - 2.0f * s2 + s;
        const float h01 = -2.0f * s3 + 3.0f * s2;
        const float h11 = s3 - s2;
        // Slopes are per unit of time while s runs from 0 to 1, hence the factor span. With flat
        // keys (0, 0) and (2, 10), time 1 gives s = 0.5, h01 = 0.5 and the result 5.
        return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
    }
    return keys.back().value;
}

}  // namespace Platform
