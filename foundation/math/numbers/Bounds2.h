#pragma once
// A 2D box kept as a position and the distances from it to the minimum corner (positive toward
// the minimum) and to the maximum corner, so that the box need not be centred on its position.

#include "platform/engine/Vector2.h"

namespace Kestrel {

struct Bounds2 {
    Platform::Vector2 Position;
    Platform::Vector2 ExtendsMin;
    Platform::Vector2 ExtendsMax;

    constexpr float XMin() const noexcept { return Position.x - ExtendsMin.x; }
    constexpr float XMax() const noexcept { return Position.x + ExtendsMax.x; }
    constexpr float YMin() const noexcept { return Position.y - ExtendsMin.y; }
    constexpr float YMax() const noexcept { return Position.y + ExtendsMax.y; }
};

}  // namespace Kestrel
