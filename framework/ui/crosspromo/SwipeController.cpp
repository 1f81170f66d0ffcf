/*
 * Turns a press and its release into at most one swipe for the first ISwiper found on Target,
 * using the thresholds and receiver that Start must have set beforehand.
 */
#include "framework/ui/crosspromo/SwipeController.h"

#include <cmath>

#include "platform/engine/Screen.h"
#include "platform/input/EventData.h"

namespace Corvane::Informers::UI {

void SwipeController::Start() {
    // Sensitivity is a percentage of the screen size on each axis: 10 on a width of 1000 asks for
    // 100 of horizontal travel.
    _responsiveness = Platform::Vector2(Sensitivity * 0.01f * static_cast<float>(Platform::Screen::width()),
                                        Sensitivity * 0.01f * static_cast<float>(Platform::Screen::height()));
    _target = nullptr;
    if (!Target) return;
    for (int i = 0; i < Target->componentCount(); ++i) {
        Platform::Component& component = Target->GetComponentAtIndex(i);
        if (dynamic_cast<ISwiper*>(&component) != nullptr) {
            _target = &component;
            break;
        }
    }
}

void SwipeController::OnPointerDown(Platform::PointerEventData& eventData) { _startPoint = eventData.position; }

void SwipeController::OnPointerUp(Platform::PointerEventData& eventData) {
    // Start minus end, so moving left is positive: from x 500 to 300 gives 200, which is Left. The
    // longer axis decides, a tie counts as horizontal, and travel equal to the threshold is
    // already a swipe.
    const Platform::Vector2 delta = _startPoint - eventData.position;
    if (std::abs(delta.y) > std::abs(delta.x)) {
        _direction = std::abs(delta.y) < _responsiveness.y ? Direction::None : delta.y > 0 ? Direction::Down : Direction::Up;
    } else {
        _direction = std::abs(delta.x) < _responsiveness.x ? Direction::None : delta.x > 0 ? Direction::Left : Direction::Right;
    }
    if (_direction == Direction::None || !_target) return;
    if (auto* swiper = dynamic_cast<ISwiper*>(_target.Get())) swiper->OnSwipe(_direction);
}

void SwipeController::OnPointerClick(Platform::PointerEventData& /*eventData*/) {}

}  // namespace Corvane::Informers::UI
