#pragma once
// Barycentric coordinates of a point in a triangle: U, V and W weigh the first, second and
// third vertex, so that the point is U * v1 + V * v2 + W * v3 in the triangle's plane. They
// interpolate any per-vertex quantity (texture coordinates, colours) at the point.

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/engine/Vector4.h"

namespace Kestrel {

struct Barycentric {
    float U = 0.0f;
    float V = 0.0f;
    float W = 0.0f;

    constexpr Barycentric() = default;
    constexpr Barycentric(float aU, float aV, float aW) noexcept : U(aU), V(aV), W(aW) {}

    // The weights of aP in the triangle aV1, aV2, aV3. A triangle of no area gives non-finite
    // weights, which are never inside. Colours are taken by red, green and blue only.
    constexpr Barycentric(Platform::Vector2 aV1, Platform::Vector2 aV2, Platform::Vector2 aV3,
                          Platform::Vector2 aP) noexcept {
        Set(Platform::Vector4(aV1), Platform::Vector4(aV2), Platform::Vector4(aV3), Platform::Vector4(aP));
    }
    constexpr Barycentric(Platform::Vector3 aV1, Platform::Vector3 aV2, Platform::Vector3 aV3,
                          Platform::Vector3 aP) noexcept {
        Set(Platform::Vector4(aV1), Platform::Vector4(aV2), Platform::Vector4(aV3), Platform::Vector4(aP));
    }
    constexpr Barycentric(Platform::Vector4 aV1, Platform::Vector4 aV2, Platform::Vector4 aV3,
                          Platform::Vector4 aP) noexcept {
        Set(aV1, aV2, aV3, aP);
    }
    constexpr Barycentric(Platform::Color aV1, Platform::Color aV2, Platform::Color aV3, Platform::Color aP) noexcept {
        Set(Rgb(aV1), Rgb(aV2), Rgb(aV3), Rgb(aP));
    }

    // Bounds included; false for non-finite weights.
    constexpr bool IsInside() const noexcept {
        return U >= 0.0f && U <= 1.0f && V >= 0.0f && V <= 1.0f && W >= 0.0f && W <= 1.0f;
    }

    constexpr Platform::Vector2 Interpolate(Platform::Vector2 a, Platform::Vector2 b, Platform::Vector2 c) const noexcept {
        return a * U + b * V + c * W;
    }
    constexpr Platform::Vector3 Interpolate(Platform::Vector3 a, Platform::Vector3 b, Platform::Vector3 c) const noexcept {
        return a * U + b * V + c * W;
    }
    constexpr Platform::Vector4 Interpolate(Platform::Vector4 a, Platform::Vector4 b, Platform::Vector4 c) const noexcept {
        return a * U + b * V + c * W;
    }
    // All four channels.
    constexpr Platform::Color Interpolate(Platform::Color a, Platform::Color b, Platform::Color c) const noexcept {
        return a * U + b * V + c * W;
    }

private:
    static constexpr Platform::Vector4 Rgb(Platform::Color c) noexcept { return {c.r, c.g, c.b, 0.0f}; }

    // Missing components are 0 and drop out of every dot product.
    constexpr void Set(Platform::Vector4 aV1, Platform::Vector4 aV2, Platform::Vector4 aV3, Platform::Vector4 aP) noexcept {
        const Platform::Vector4 e0 = aV2 - aV3;
        const Platform::Vector4 e1 = aV1 - aV3;
        const Platform::Vector4 d = aP - aV3;
        const float d00 = Platform::Vector4::Dot(e0, e0);
        const float d11 = Platform::Vector4::Dot(e1, e1);
        const float d01 = Platform::Vector4::Dot(e0, e1);
        const float d20 = Platform::Vector4::Dot(d, e0);
        const float d21 = Platform::Vector4::Dot(d, e1);
        const float denom = d00 * d11 - d01 * d01;
        U = (d00 * d21 - d01 * d20) / denom;
        V = (d11 * d20 - d01 * d21) / denom;
        W = 1.0f - U - V;
    }
};

}  // namespace Kestrel
