#pragma once
// ScrollRectScript scrolls the scroll view on its node step by step while one of four arrow
// buttons is held: every frame one held direction is served (down, up, right, left, in that
// priority) by _scrollAmount of normalized position, per frame rather than per second; a frame
// in which the primary pointer is released clears that direction instead. ScrollButton is such
// an arrow button: a press on it tells its ScrollRectScript which way to go (isDownButton is its
// direction, whatever the name says).

#include "foundation/math/numbers/Side.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/input/EventHandlers.h"
#include "platform/runtime/Members.h"
#include "platform/ui/ScrollView.h"

namespace Kestrel::Components {

class ScrollRectScript : public Platform::ComponentT<ScrollRectScript> {
    PLATFORM_CLASS(ScrollRectScript, "Kestrel.Components", PLATFORM_BASE(Behaviour),
                   PLATFORM_FIELD(_scrollAmount, PLATFORM_PRIVATE), PLATFORM_FIELD(mouseDown),
                   PLATFORM_FIELD(buttonDown), PLATFORM_FIELD(buttonUp), PLATFORM_FIELD(buttonLeft),
                   PLATFORM_FIELD(buttonRight), PLATFORM_METHOD(ButtonUpIsPressed), PLATFORM_METHOD(ButtonDownIsPressed),
                   PLATFORM_METHOD(ButtonLeftIsPressed), PLATFORM_METHOD(ButtonRightIsPressed))

public:
    float ScrollAmount() const noexcept { return _scrollAmount; }
    void SetScrollAmount(float amount) noexcept { _scrollAmount = amount; }

    bool mouseDown = false;
    bool buttonDown = false;
    bool buttonUp = false;
    bool buttonLeft = false;
    bool buttonRight = false;

    void ButtonUpIsPressed() { buttonUp = mouseDown = true; }
    void ButtonDownIsPressed() { buttonDown = mouseDown = true; }
    void ButtonLeftIsPressed() { buttonLeft = mouseDown = true; }
    void ButtonRightIsPressed() { buttonRight = mouseDown = true; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void RemapReferences(Platform::ReferenceRemap& remap) override;

private:
    // Clears the held flag on a release, else moves the view along the axis by step.
    void Serve(bool& held, int axis, float step);

    float _scrollAmount = 0.01f;
    Platform::Ref<Platform::ScrollView> _scrollRect;
};

class ScrollButton : public Platform::ComponentT<ScrollButton>, public virtual Platform::IPointerDownHandler {
    PLATFORM_CLASS(ScrollButton, "Kestrel.Components", PLATFORM_BASE(Behaviour),
                   PLATFORM_INTERFACES(Platform::IPointerDownHandler), PLATFORM_FIELD(scrollRectScript),
                   PLATFORM_FIELD(isDownButton))

public:
    Platform::Ref<ScrollRectScript> scrollRectScript;
    Side isDownButton = Side::None;

    void OnPointerDown(Platform::PointerEventData& eventData) override;

    void Awake() override;
};

}  // namespace Kestrel::Components
