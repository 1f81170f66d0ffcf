/*
 * Turns a drag of the first touch into a scroll step for the list view, or nothing when no touch
 * moves inside the window.
 */
#include "foundation/components/gui/GuiListView.h"

#include <cmath>

#include "foundation/math/numbers/Vector2Util.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"

namespace Kestrel::Components::Detail {

std::optional<Platform::Vector2> TouchScroll(Platform::Vector2 areaMin, Platform::Vector2 areaMax) {
    if (Platform::Input::touchCount() < 1) return std::nullopt;
    const Platform::Touch touch = Platform::Input::GetTouch(0);
    if (touch.phase != Platform::TouchPhase::Moved) return std::nullopt;
    // Touches count from the bottom of the screen, the GUI from its top.
    const Platform::Vector2 point(touch.position.x, static_cast<float>(Platform::Screen::height()) - touch.position.y);
    if (!Vector2Util::AABRContains(areaMin, areaMax, point)) return std::nullopt;
    float f = touch.deltaTime != 0.0f ? Platform::Time::deltaTime() / touch.deltaTime : 0.0f;
    // A frame step of 0 also gives 0 here, which would otherwise discard the movement.
    if (f == 0.0f || !std::isfinite(f)) f = 1.0f;
    // With f = 2, a movement of (3, 5) gives (-6, 10): a finger moving up increases the offset,
    // which grows downwards.
    return Platform::Vector2(-f * touch.deltaPosition.x, f * touch.deltaPosition.y);
}

}  // namespace Kestrel::Components::Detail
