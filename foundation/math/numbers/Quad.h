#pragma once
// Four corners of a quadrilateral; as the names place them (y up) they run clockwise.

#include "platform/engine/Vector2.h"

namespace Kestrel {

struct Quad {
    Platform::Vector2 LeftBottom;
    Platform::Vector2 LeftTop;
    Platform::Vector2 RightTop;
    Platform::Vector2 RightBottom;
};

}  // namespace Kestrel
