#pragma once
// The column of pencils beside a colouring page. The game's pencil sets lie one view height
// apart in an endless loop that the child scrolls by dragging (on the panel or a pencil) or with
// the up and down buttons; tapping a pencil selects it.

#include <memory>
#include <vector>

#include "app/minigames/drawing/DrawingPencil.h"
#include "app/minigames/drawing/ProxySubscriptions.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector3.h"
#include "platform/input/EventData.h"
#include "platform/runtime/Event.h"

namespace Parlorama {

class DrawingDescription;
class MainCamera;

// One pencil view.
class DrawingLevelPencilHierarchy : public Platform::ComponentT<DrawingLevelPencilHierarchy> {
    PLATFORM_CLASS(DrawingLevelPencilHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(PencilRoot),
                   PLATFORM_FIELD(Button), PLATFORM_FIELD(Sprite), PLATFORM_FIELD(AudioSource))

public:
    // Slides and scales.
    Platform::Ref<Platform::Transform> PencilRoot;
    Platform::Ref<PointerEventProxyComponent> Button;
    Platform::Ref<Platform::SpriteRenderer> Sprite;
    Platform::Ref<Platform::AudioSource> AudioSource;
};

// The panel.
class DrawingPencilPanelHierarchy : public Platform::ComponentT<DrawingPencilPanelHierarchy> {
    PLATFORM_CLASS(DrawingPencilPanelHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(DragPanel),
                   PLATFORM_FIELD(SlideUpButton), PLATFORM_FIELD(SlideDownButton), PLATFORM_FIELD(PencilRoot),
                   PLATFORM_FIELD(PencilBlueprint))

public:
    Platform::Ref<PointerEventProxyComponent> DragPanel;
    Platform::Ref<PointerEventProxyComponent> SlideUpButton;
    Platform::Ref<PointerEventProxyComponent> SlideDownButton;
    // Parent of every pencil view; moves vertically.
    Platform::Ref<Platform::Transform> PencilRoot;
    // The template view, hidden once the pencils are made.
    Platform::Ref<DrawingLevelPencilHierarchy> PencilBlueprint;
};

class DrawingLevelPencilController {
public:
    // ArgumentException for a view without its button or pencil root.
    DrawingLevelPencilController(DrawingLevelPencilHierarchy& hierarchy, const DrawingPencil& pencil);
    DrawingLevelPencilController(const DrawingLevelPencilController&) = delete;
    DrawingLevelPencilController& operator=(const DrawingLevelPencilController&) = delete;
    ~DrawingLevelPencilController();

    Platform::Event<DrawingLevelPencilController&> ColorSelected;
    Platform::Event<Platform::PointerEventData&> BeginDrag;
    Platform::Event<Platform::PointerEventData&> Drag;
    Platform::Event<Platform::PointerEventData&> EndDrag;

    const DrawingPencil& Pencil() const noexcept { return _pencil; }
    DrawingLevelPencilHierarchy* Hierarchy() const noexcept { return _hierarchy.Get(); }

    // The view's world position; remembers the pencil root's local position and scale.
    void SetPosition(Platform::Vector3 position);
    float GetPositionY() const;
    void SetPositionY(float y);
    // Selected: slides out to the left and bounces, with its sound; else slides back.
    Platform::TweenSequence Move(bool enabled);
    void SetLocked(bool locked) noexcept { _locked = locked; }
    bool Locked() const noexcept { return _locked; }

private:
    void HandleTap(Platform::PointerEventData& e);

    DrawingPencil _pencil;
    Platform::Ref<DrawingLevelPencilHierarchy> _hierarchy;
    Platform::Ref<Platform::Transform> _transform;
    Platform::Ref<Platform::AudioClip> _pencilSelectClip;
    Platform::Vector3 _savedPosition;
    Platform::Vector3 _savedScale = Platform::Vector3::one;
    bool _locked = false;
    ProxySubscriptions _subscriptions;
};

class PencilPanelSlider {
public:
    static constexpr float PencilSpacing = 1.05f;
    static constexpr float SlideSpeed = 10.0f;
    // A drag whose squared length passes this share of the view height changes the set.
    static constexpr float DragThreshold = 0.05f;

    PencilPanelSlider(const DrawingDescription& drawingDescription, DrawingPencilPanelHierarchy& hierarchy);
    PencilPanelSlider(const PencilPanelSlider&) = delete;
    PencilPanelSlider& operator=(const PencilPanelSlider&) = delete;
    ~PencilPanelSlider();

    Platform::Event<DrawingLevelPencilController&> ColorSelected;

    // Set by set, top to bottom.
    const std::vector<std::unique_ptr<DrawingLevelPencilController>>& Pencils() const noexcept { return _pencils; }
    int SetIndex() const noexcept { return _setIndex; }
    const Platform::Tween& MoveTween() const noexcept { return _moveTween; }

    void HandleSlideUp(Platform::PointerEventData& e);
    void HandleSlideDown(Platform::PointerEventData& e);
    void HandleBeginDrag(Platform::PointerEventData& e);
    void HandleDrag(Platform::PointerEventData& e);
    void HandleEndDrag(Platform::PointerEventData& e);

private:
    void DoMoveToPosition();
    void ArrangePencils();
    Platform::Vector3 WorldPoint(Platform::Vector2 screen) const;

    MainCamera* _camera = nullptr;
    Platform::Ref<DrawingPencilPanelHierarchy> _hierarchy;
    std::vector<std::unique_ptr<DrawingLevelPencilController>> _pencils;
    int _setCount = 0;
    Platform::Vector3 _beginDragOffset;
    int _setIndex = 0;
    Platform::Tween _moveTween;
    ProxySubscriptions _subscriptions;
};

}  // namespace Parlorama
