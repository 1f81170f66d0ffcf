#pragma once
// Triangle angles from side lengths (law of cosines) and one-step angle wrapping. Radians
// unless a name says degrees.

#include "foundation/math/numbers/MathUtil.h"
#include "platform/engine/FloatMath.h"

namespace Kestrel::Engine {

struct Trigonometry {
    Trigonometry() = delete;

    // The counter-clockwise sweep from start to end.
    static constexpr float GetAngleDelta(float angleStart, float angleEnd) noexcept {
        return angleStart < angleEnd ? angleEnd - angleStart : angleEnd + MathUtil::TwoPi - angleStart;
    }
    // The angle between the two sides; NaN when the sides cannot form a triangle.
    static float GetTriangleAngle(float sideA0, float sideA1, float sideOpposite) noexcept {
        return Platform::FloatMath::Acos((sideA1 * sideA1 + sideA0 * sideA0 - sideOpposite * sideOpposite) /
                                     (2.0f * sideA0 * sideA1));
    }
    static void GetTriangleAngles(float sideAB, float sideBC, float sideCA, float& angleA, float& angleB) noexcept {
        angleA = Platform::FloatMath::Acos((sideAB * sideAB + sideCA * sideCA - sideBC * sideBC) / (2.0f * sideAB * sideCA));
        angleB = Platform::FloatMath::Acos((sideAB * sideAB + sideBC * sideBC - sideCA * sideCA) / (2.0f * sideAB * sideBC));
    }
    // One step only: 540 gives 180.
    static constexpr float DegreeClip(float angle) noexcept {
        if (angle > 180.0f) return angle - 360.0f;
        if (angle < -180.0f) return angle + 360.0f;
        return angle;
    }
    static constexpr float RadianClip(float angle) noexcept {
        if (angle > MathUtil::Pi) return angle - MathUtil::TwoPi;
        if (angle < -MathUtil::Pi) return angle + MathUtil::TwoPi;
        return angle;
    }
};

}  // namespace Kestrel::Engine
