/*
 * Scrolling here is driven by flags instead of one call per press. A ScrollButton press sets
 * mouseDown and a direction flag, Update passes the first set flag in its chain to Serve, and
 * Serve either moves the view or drops the flags. They therefore stay set between frames until
 * Serve sees the release.
 */
#include "foundation/components/ui/ScrollRectScript.h"

#include "foundation/engine/EngineUtil.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace Kestrel::Components {

void ScrollRectScript::Awake() { Engine::EngineUtil::GetOrAddComponent<Platform::ScrollView>(sceneNode()); }

// Looked up here and not in Awake, which only makes sure that the node has a scroll view.
void ScrollRectScript::Start() { _scrollRect = GetComponent<Platform::ScrollView>(); }

void ScrollRectScript::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    remap(_scrollRect);
}

void ScrollRectScript::Update() {
    if (!mouseDown) return;
    if (buttonDown) Serve(buttonDown, 1, -_scrollAmount);
    else if (buttonUp) Serve(buttonUp, 1, _scrollAmount);
    else if (buttonRight) Serve(buttonRight, 0, _scrollAmount);
    else if (buttonLeft) Serve(buttonLeft, 0, -_scrollAmount);
}

void ScrollRectScript::Serve(bool& held, int axis, float step) {
    if (Platform::Input::PrimaryReleased()) {
        held = false;
        // mouseDown gates Update, so clearing it ends the scrolling; the release frame itself
        // moves nothing.
        mouseDown = false;
        return;
    }
    Platform::ScrollView& view = _scrollRect.Value();
    // At the default step of 0.01, going from 0 to 1 takes about 100 frames.
    if (axis == 0) view.SetHorizontalNormalizedPosition(view.horizontalNormalizedPosition() + step);
    else view.SetVerticalNormalizedPosition(view.verticalNormalizedPosition() + step);
}

void ScrollButton::Awake() { Engine::EngineUtil::GetOrAddComponent<Platform::Button>(sceneNode()); }

void ScrollButton::OnPointerDown(Platform::PointerEventData&) {
    switch (isDownButton) {
        case Side::Top: scrollRectScript->ButtonUpIsPressed(); break;
        case Side::Right: scrollRectScript->ButtonRightIsPressed(); break;
        case Side::Bottom: scrollRectScript->ButtonDownIsPressed(); break;
        case Side::Left: scrollRectScript->ButtonLeftIsPressed(); break;
        default: break;
    }
}

}  // namespace Kestrel::Components
