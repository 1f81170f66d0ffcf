/*
 * Sorts each touch on an area into a swipe or a plain touch. Start has to run first, as it works
 * out the thresholds and finds the target. The press stores the point that both the release and
 * the click are measured from. A swipe goes to the target, and anything shorter is sent on to an
 * object beneath the area.
 */
#include "app/shell/menu/SwipeController.h"

#include <cmath>
#include <vector>

#include "platform/engine/Screen.h"
#include "platform/input/EventSystem.h"
#include "platform/input/UiEvents.h"

namespace Parlorama {

// The stroke is start minus end, so its signs are opposite to the finger's movement. A press at
// (500, 300) released at (400, 320) gives (100, -20): horizontal, and Left if the x threshold is
// at most 100.
Direction SwipeController::Classify(Platform::Vector2 stroke, Platform::Vector2 responsiveness) {
    if (std::abs(stroke.y) > std::abs(stroke.x)) {
        if (std::abs(stroke.y) < responsiveness.y) return Direction::None;
        return stroke.y > 0 ? Direction::Down : Direction::Up;
    }
    if (std::abs(stroke.x) < responsiveness.x) return Direction::None;
    if (stroke.x > 0) return Direction::Left;
    if (stroke.x < 0) return Direction::Right;
    // Reached by a stroke of exactly zero when the threshold is not above zero, as with a
    // Sensitivity of 0.
    return Direction::None;
}

void SwipeController::Start() {
    // A Sensitivity of 1 on a screen 1920 wide gives a threshold of 19.2. It is worked out once,
    // so a later change of screen size is not followed.
    _responsiveness = Platform::Vector2(Sensitivity * 0.01f * static_cast<float>(Platform::Screen::width()),
                                        Sensitivity * 0.01f * static_cast<float>(Platform::Screen::height()));
    _target = nullptr;
    if (!Target) return;
    for (int i = 0; i < Target->componentCount(); ++i) {
        Platform::Component& component = Target->GetComponentAtIndex(i);
        // The first component that implements ISwiper wins, in the node's component order.
        if (dynamic_cast<ISwiper*>(&component) != nullptr) {
            _target = &component;
            break;
        }
    }
}

void SwipeController::OnPointerDown(Platform::PointerEventData& eventData) {
    _startPoint = eventData.position;
    PassOn(eventData, EventType::OnPointerDown);
}

void SwipeController::OnPointerUp(Platform::PointerEventData& eventData) {
    _direction = Classify(_startPoint - eventData.position, _responsiveness);
    if (_direction == Direction::None) {
        PassOn(eventData, EventType::OnPointerUp);
        return;
    }
    // With no swiper found the cast gives null and the swipe is dropped, without being passed on
    // either.
    if (auto* swiper = dynamic_cast<ISwiper*>(_target.Get())) swiper->OnSwipe(_direction);
}

void SwipeController::OnPointerClick(Platform::PointerEventData& eventData) {
    _direction = Classify(_startPoint - eventData.position, _responsiveness);
    // The click is measured again from the same press, so one that belongs to a swipe is swallowed
    // here.
    if (_direction == Direction::None) PassOn(eventData, EventType::OnPointerClick);
}

void SwipeController::PassOn(Platform::PointerEventData& eventData, EventType type) {
    Platform::EventSystem* system = Platform::EventSystem::current();
    if (system == nullptr) return;
    std::vector<Platform::RaycastResult> hits;
    system->RaycastAll(eventData, hits);
    for (std::size_t i = 1; i < hits.size(); ++i) {
        Platform::SceneNode* node = hits[i].node.Get();
        if (node == nullptr) continue;
        switch (type) {
            case EventType::OnPointerDown:
                // This continue moves on to the next hit, while the return after Send ends the
                // search, so one event reaches at most one object.
                if (!Platform::UiEvents::HasHandler<Platform::IPointerDownHandler>(*node)) continue;
                Platform::UiEvents::Send<Platform::IPointerDownHandler>(node, eventData);
                return;
            case EventType::OnPointerUp:
                if (!Platform::UiEvents::HasHandler<Platform::IPointerUpHandler>(*node)) continue;
                Platform::UiEvents::Send<Platform::IPointerUpHandler>(node, eventData);
                return;
            case EventType::OnPointerClick:
                if (!Platform::UiEvents::HasHandler<Platform::IPointerClickHandler>(*node)) continue;
                Platform::UiEvents::Send<Platform::IPointerClickHandler>(node, eventData);
                return;
        }
    }
}

}  // namespace Parlorama
