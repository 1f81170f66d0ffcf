#pragma once
// The shape of the coloured banners: a body from its lower corners (at ratio · H − H/2) up to the
// top edge, closed below by a point at the bottom centre, and an underline of a given thickness
// along the two slanted lower edges, below them. Positions are about the rectangle's pivot, from
// −W/2 to W/2 and −H/2 to H/2; the first kBodyVertices take the body's colour, the rest the
// underline's (which repeat body corners 0, 4 and 3 in its colour).

#include <array>

#include "platform/engine/Vector3.h"

namespace Kestrel::Components {

struct BannerShape {
    static constexpr int kVertices = 11;
    static constexpr int kBodyVertices = 5;
    static constexpr std::array<int, 21> kTriangles = {2, 0, 1, 3, 0, 2, 4, 0, 3,   // body
                                                       5, 8, 9, 5, 9, 6,            // left half of the underline
                                                       9, 10, 7, 9, 7, 6};          // right half

    static std::array<Platform::Vector3, kVertices> Positions(float width, float height, float heightRatio,
                                                              float underline) noexcept {
        const float w = width / 2.0f;
        const float h = height / 2.0f;
        const float corner = heightRatio * height - h;
        return {{{-w, corner, 0.0f},
                 {-w, h, 0.0f},
                 {w, h, 0.0f},
                 {w, corner, 0.0f},
                 {0.0f, -h, 0.0f},
                 {-w, corner, 0.0f},
                 {0.0f, -h, 0.0f},
                 {w, corner, 0.0f},
                 {-w, corner - underline, 0.0f},
                 {0.0f, -h - underline, 0.0f},
                 {w, corner - underline, 0.0f}}};
    }
};

}  // namespace Kestrel::Components
