/*
 * Keeps three flags, for pointer inside, pointer down and selection, and derives one state from
 * them and from whether the control is interactable. Event handlers and setters change their value
 * first and then call EvaluateAndTransition, which computes the state afresh and hands it to
 * DoStateTransition to show as a tint, sprite or animator trigger. OnEnable and OnDisable bypass
 * that check, one to show the state at once and the other to restore a neutral look.
 */
#include "platform/ui/Selectable.h"

#include "platform/animation/Animator.h"
#include "platform/input/EventSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Platform {

// The three flags are left out and start false. A newly added setting has to be listed here, or
// copies get its default.
Selectable::Selectable(const Selectable& other)
    : ComponentT(other),
      interactable_(other.interactable_),
      transition_(other.transition_),
      colors_(other.colors_),
      spriteState_(other.spriteState_),
      animationTriggers_(other.animationTriggers_),
      targetGraphic_(other.targetGraphic_) {}

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    // Written before the selection is given up, so that a deselect callback arriving during that
    // call already finds the control disabled.
    interactable_ = value;
    if (!value && IsSelectedByEventSystem()) EventSystem::current()->SetSelected(nullptr);
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::GroupsAllowInteraction(sceneNode()); }

void Selectable::SetTransition(Transition value) {
    transition_ = value;
    EvaluateAndTransition();
}

void Selectable::SetColors(const ColorBlock& value) {
    colors_ = value;
    EvaluateAndTransition();
}

void Selectable::SetSpriteState(const SpriteState& value) {
    spriteState_ = value;
    EvaluateAndTransition();
}

void Selectable::SetAnimationTriggers(const AnimationTriggers& value) {
    animationTriggers_ = value;
    EvaluateAndTransition();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = Ref<Graphic>(graphic);
    // Instant, so the new graphic takes on the state's tint without a fade from its former colour.
    EvaluateAndTransition(true);
}

// Null for a missing graphic and for one that is not an image; Swap then does nothing.
Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic_.Get()); }

Animator* Selectable::animator() const { return GetComponent<Animator>(); }

// The order of the tests is the priority. A press on an interactable control also selects it, so
// Pressed has to come before Selected to show at all; after the release the control reads Selected
// even with the pointer still over it.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (EventSystem* system = EventSystem::current()) system->SetSelected(&sceneNode());
}

bool Selectable::IsSelectedByEventSystem() const {
    const EventSystem* system = EventSystem::current();
    // Without the attachedNode test, a control with no node would match an event system that has
    // nothing selected, as both pointers are null.
    return system != nullptr && attachedNode() != nullptr && system->currentSelected() == attachedNode();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (IsInteractable()) {
        // The system that sent the event comes first, with the current one as the fallback.
        EventSystem* system = eventData.eventSystem();
        if (system == nullptr) system = EventSystem::current();
        if (system != nullptr) system->SetSelected(&sceneNode(), eventData);
    }
    // Set even when the control is not interactable: it shows Disabled for now, but Pressed if it
    // becomes interactable and is evaluated again before the release.
    pointerDown_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransition();
}

void Selectable::OnEnable() {
    // Asked anew because OnDisable cleared the flag, and the node may have been selected while the
    // control was disabled. pointerInside_ is already false from there.
    hasSelection_ = IsSelectedByEventSystem();
    pointerDown_ = false;
    DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() {
    pointerInside_ = false;
    pointerDown_ = false;
    hasSelection_ = false;
    // Calls the helpers directly, as the flags no longer matter here: the tint returns to white
    // rather than normalColor, and the override sprite is removed.
    switch (transition_) {
        case Transition::ColorTint: Tint(Color::white, true); break;
        case Transition::SpriteSwap: Swap(nullptr); break;
        case Transition::Animation: Trigger(animationTriggers_.normalTrigger); break;
        case Transition::None: break;
    }
}

void Selectable::RemapReferences(ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    remap(targetGraphic_);
}

void Selectable::EvaluateAndTransition(bool instant) {
    // Changes made while the control is disabled are only stored; OnEnable shows them.
    if (!isActiveAndEnabled()) return;
    DoStateTransition(currentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    // attachedNode is tested first, so sceneNode is not used on a control without a node.
    if (attachedNode() == nullptr || !sceneNode().activeInHierarchy()) return;
    switch (transition_) {
        case Transition::ColorTint: {
            // Indexed by the value of SelectionState, as are the sprite and trigger arrays below.
            // Reordering or extending the enum means changing all three; Pressed is 2 and picks
            // pressedColor.
            const Color colors[] = {colors_.normalColor, colors_.highlightedColor, colors_.pressedColor,
                                    colors_.selectedColor, colors_.disabledColor};
            Tint(colors[static_cast<int>(state)], instant);
            break;
        }
        case Transition::SpriteSwap: {
            // Normal has no sprite of its own: its null entry makes Swap clear the override, so
            // the image shows its own sprite.
            const Ref<Sprite>* sprites[] = {nullptr, &spriteState_.highlightedSprite, &spriteState_.pressedSprite,
                                            &spriteState_.selectedSprite, &spriteState_.disabledSprite};
            const Ref<Sprite>* sprite = sprites[static_cast<int>(state)];
            Swap(sprite != nullptr ? sprite->Get() : nullptr);
            break;
        }
        case Transition::Animation: {
            const std::string* triggers[] = {&animationTriggers_.normalTrigger, &animationTriggers_.highlightedTrigger,
                                             &animationTriggers_.pressedTrigger, &animationTriggers_.selectedTrigger,
                                             &animationTriggers_.disabledTrigger};
            Trigger(*triggers[static_cast<int>(state)]);
            break;
        }
        case Transition::None: break;
    }
}

void Selectable::Tint(Color color, bool instant) {
    if (Graphic* graphic = targetGraphic_.Get()) graphic->FadeColor(color, instant ? 0.0f : colors_.fadeDuration, true, true);
}

void Selectable::Swap(Sprite* sprite) {
    if (Image* target = image()) target->SetOverrideSprite(sprite);
}

void Selectable::Trigger(const std::string& trigger) {
    Animator* a = animator();
    // An empty name leaves before the resets, so triggers that are already set stay as they are.
    if (a == nullptr || !a->isActiveAndEnabled() || a->controller() == nullptr || trigger.empty()) return;
    // Clears all five first, so that a trigger still waiting from an earlier state cannot fire
    // after the new one.
    for (const std::string* t : {&animationTriggers_.normalTrigger, &animationTriggers_.highlightedTrigger,
                                 &animationTriggers_.pressedTrigger, &animationTriggers_.selectedTrigger,
                                 &animationTriggers_.disabledTrigger})
        a->ResetTrigger(*t);
    a->SetTrigger(trigger);
}

}  // namespace Platform
