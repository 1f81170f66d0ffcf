#pragma once
// Selectable: the base of the UI's controls. It follows the pointers that enter, leave, press
// and release it and the event system's selection, and shows the resulting state (disabled,
// pressed, selected, highlighted or normal, in that priority) through its transition: a tint of
// its target graphic (Graphic::FadeColor over colors.fadeDuration, on unscaled time, alpha
// included), a sprite swap on its target image (the override sprite; none for normal), or a
// trigger of the animator on its node. A press on an interactable control selects it.
// Interactable means its own flag and every canvas group above allowing interaction; a control
// that stops being interactable gives up the selection.

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/input/EventHandlers.h"
#include "platform/runtime/Members.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiBehaviour.h"

namespace Platform {

class Animator;
class Image;

// The tints of the states.
struct ColorBlock {
    PLATFORM_STRUCT(ColorBlock, "Platform", PLATFORM_FIELD(normalColor), PLATFORM_FIELD(highlightedColor),
                    PLATFORM_FIELD(pressedColor), PLATFORM_FIELD(selectedColor), PLATFORM_FIELD(disabledColor),
                    PLATFORM_FIELD(fadeDuration))

    Color normalColor = Color::white;
    Color highlightedColor = Color32{245, 245, 245, 255};
    Color pressedColor = Color32{200, 200, 200, 255};
    Color selectedColor = Color32{245, 245, 245, 255};
    Color disabledColor = Color32{200, 200, 200, 128};
    // Seconds of a tint's cross-fade.
    float fadeDuration = 0.1f;
};

// The sprites of the states (the image's own sprite shows the normal state).
struct SpriteState {
    PLATFORM_STRUCT(SpriteState, "Platform", PLATFORM_FIELD(highlightedSprite), PLATFORM_FIELD(pressedSprite),
                    PLATFORM_FIELD(selectedSprite), PLATFORM_FIELD(disabledSprite))

    Ref<Sprite> highlightedSprite;
    Ref<Sprite> pressedSprite;
    Ref<Sprite> selectedSprite;
    Ref<Sprite> disabledSprite;
};

// The animator triggers of the states.
struct AnimationTriggers {
    PLATFORM_STRUCT(AnimationTriggers, "Platform", PLATFORM_FIELD(normalTrigger), PLATFORM_FIELD(highlightedTrigger),
                    PLATFORM_FIELD(pressedTrigger), PLATFORM_FIELD(selectedTrigger), PLATFORM_FIELD(disabledTrigger))

    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";
};

class Selectable : public ComponentT<Selectable, UiBehaviour>,
                   public virtual IPointerEnterHandler,
                   public virtual IPointerExitHandler,
                   public virtual IPointerDownHandler,
                   public virtual IPointerUpHandler,
                   public virtual ISelectHandler,
                   public virtual IDeselectHandler {
    PLATFORM_CLASS(Selectable, "Platform", PLATFORM_BASE(UiBehaviour),
                   PLATFORM_INTERFACES(IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler, IPointerUpHandler,
                                       ISelectHandler, IDeselectHandler),
                   PLATFORM_PROPERTY(interactable, interactable, SetInteractable),
                   PLATFORM_PROPERTY(transition, transition, SetTransition), PLATFORM_PROPERTY(colors, colors, SetColors),
                   PLATFORM_PROPERTY(spriteState, spriteState, SetSpriteState),
                   PLATFORM_PROPERTY(animationTriggers, animationTriggers, SetAnimationTriggers),
                   PLATFORM_FIELD(targetGraphic_, PLATFORM_NAME("targetGraphic"), PLATFORM_PRIVATE))

public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    Selectable() = default;
    // A copy shares the settings, not the pointer state.
    Selectable(const Selectable& other);

    bool interactable() const noexcept { return interactable_; }
    void SetInteractable(bool value);
    // interactable, and allowed by the canvas groups above.
    bool IsInteractable() const;

    Transition transition() const noexcept { return transition_; }
    void SetTransition(Transition value);
    const ColorBlock& colors() const noexcept { return colors_; }
    void SetColors(const ColorBlock& value);
    const SpriteState& spriteState() const noexcept { return spriteState_; }
    void SetSpriteState(const SpriteState& value);
    const AnimationTriggers& animationTriggers() const noexcept { return animationTriggers_; }
    void SetAnimationTriggers(const AnimationTriggers& value);

    Graphic* targetGraphic() const noexcept { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    // The target graphic when it is an image.
    Image* image() const;
    // The animator on the node.
    Animator* animator() const;

    SelectionState currentSelectionState() const;
    // Makes the node the current event system's selected node.
    virtual void Select();

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(ReferenceRemap& remap) override;

protected:
    // Shows the state; instant skips the tint's cross-fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition(bool instant = false);

private:
    void Tint(Color color, bool instant);
    void Swap(Sprite* sprite);
    void Trigger(const std::string& trigger);
    bool IsSelectedByEventSystem() const;

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    SpriteState spriteState_;
    AnimationTriggers animationTriggers_;
    Ref<Graphic> targetGraphic_;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
};

PLATFORM_ENUM(Selectable::Transition, "Platform", None, ColorTint, SpriteSwap, Animation)
PLATFORM_ENUM(Selectable::SelectionState, "Platform", Normal, Highlighted, Pressed, Selected, Disabled)

}  // namespace Platform
