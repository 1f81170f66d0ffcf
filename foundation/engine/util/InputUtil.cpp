/*
 * Scales pixel positions by the current screen size: at 1920 by 1080, (960, 270) becomes (0.5,
 * 0.25).
 */
#include "foundation/engine/util/InputUtil.h"

#include "platform/engine/Screen.h"

namespace Kestrel::Engine {

Platform::Vector2 InputUtil::ScreenToViewPosition(Platform::Vector2 value) {
    return {value.x / static_cast<float>(Platform::Screen::width()),
            value.y / static_cast<float>(Platform::Screen::height())};
}

}  // namespace Kestrel::Engine
