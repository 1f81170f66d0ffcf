#pragma once
// A quick finger stroke over a screen area becomes a swipe for a target; every touch that is not
// a swipe passes on to whatever lies beneath the area. The directions and the swiper interface
// are the framework's (a finger moving left gives Left).

#include "framework/ui/crosspromo/SwipeController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Vector2.h"
#include "platform/input/EventData.h"
#include "platform/input/EventHandlers.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

using Direction = Corvane::Informers::UI::Direction;
using ISwiper = Corvane::Informers::UI::ISwiper;

// Which handler an event is passed on to.
enum class EventType : std::int32_t { OnPointerDown = 0, OnPointerUp = 1, OnPointerClick = 2 };
PLATFORM_ENUM(EventType, "Parlorama", OnPointerDown, OnPointerUp, OnPointerClick)

class SwipeController : public Platform::ComponentT<SwipeController>,
                        public virtual Platform::IPointerDownHandler,
                        public virtual Platform::IPointerUpHandler,
                        public virtual Platform::IPointerClickHandler {
    PLATFORM_CLASS(SwipeController, "Parlorama",
                   PLATFORM_INTERFACES(Platform::IPointerDownHandler, Platform::IPointerUpHandler, Platform::IPointerClickHandler),
                   PLATFORM_FIELD(Target), PLATFORM_FIELD(Sensitivity))

public:
    SwipeController() = default;
    SwipeController(const SwipeController&) = default;

    Platform::Ref<Platform::SceneNode> Target;
    // Percent of the screen a stroke must cover, per axis.
    float Sensitivity = 1.0f;

    Direction LastDirection() const noexcept { return _direction; }
    Platform::Vector2 Responsiveness() const noexcept { return _responsiveness; }
    // By the larger component (equal ones count as horizontal); start minus end, screen y up.
    static Direction Classify(Platform::Vector2 stroke, Platform::Vector2 responsiveness);

    void Start() override;
    void OnPointerDown(Platform::PointerEventData& eventData) override;
    void OnPointerUp(Platform::PointerEventData& eventData) override;
    void OnPointerClick(Platform::PointerEventData& eventData) override;

private:
    // To the first object under the area (the area's own hit skipped) with such a handler.
    void PassOn(Platform::PointerEventData& eventData, EventType type);

    Platform::Vector2 _responsiveness;
    Platform::Ref<Platform::Component> _target;
    Platform::Vector2 _startPoint;
    Direction _direction = Direction::None;
};

}  // namespace Parlorama
