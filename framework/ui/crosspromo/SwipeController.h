#pragma once
// Swipe detection for any view implementing ISwiper: a press and a release further apart than
// Sensitivity percent of the screen (per axis) report the dominant direction to the target. A
// finger moving left reports Left. Clicks are taken and ignored.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Vector2.h"
#include "platform/input/EventHandlers.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Corvane::Informers::UI {

enum class Direction { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };
PLATFORM_ENUM(Direction, "Corvane.Informers.UI", None, Up, Down, Left, Right)

class ISwiper {
public:
    PLATFORM_INTERFACE(ISwiper, "Corvane.Informers.UI")
    virtual ~ISwiper() = default;
    virtual void OnSwipe(Direction direction) = 0;
};

class SwipeController : public Platform::ComponentT<SwipeController>,
                        public virtual Platform::IPointerDownHandler,
                        public virtual Platform::IPointerUpHandler,
                        public virtual Platform::IPointerClickHandler {
    PLATFORM_CLASS(SwipeController, "Corvane.Informers.UI",
                   PLATFORM_INTERFACES(Platform::IPointerDownHandler, Platform::IPointerUpHandler, Platform::IPointerClickHandler),
                   PLATFORM_FIELD(Target), PLATFORM_FIELD(Sensitivity))

public:
    // The node whose ISwiper receives the swipes.
    Platform::Ref<Platform::SceneNode> Target;
    // Percent of the screen size.
    float Sensitivity = 1.0f;

    Direction LastDirection() const noexcept { return _direction; }

    void Start() override;
    void OnPointerDown(Platform::PointerEventData& eventData) override;
    void OnPointerUp(Platform::PointerEventData& eventData) override;
    void OnPointerClick(Platform::PointerEventData& eventData) override;

private:
    Platform::Vector2 _responsiveness;
    Platform::Ref<Platform::Component> _target;
    Platform::Vector2 _startPoint;
    Direction _direction = Direction::None;
};

}  // namespace Corvane::Informers::UI
