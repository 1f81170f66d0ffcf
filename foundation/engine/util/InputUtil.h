#pragma once
// InputUtil: screen positions as fractions of the screen.

#include "platform/engine/Vector2.h"

namespace Kestrel::Engine {

class InputUtil {
public:
    InputUtil() = delete;

    // A screen position in pixels divided by the screen's width (x) and height (y): 0 to 1
    // across the screen.
    static Platform::Vector2 ScreenToViewPosition(Platform::Vector2 value);
};

}  // namespace Kestrel::Engine
