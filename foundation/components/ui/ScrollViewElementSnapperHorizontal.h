#pragma once
// ScrollViewElementSnapperHorizontal: turns the horizontal scroll view on its node into a
// carousel. When a drag ends, or when asked for an item (the nearest, a given one, the next or
// the previous), the view glides until that item's centre sits at _normalizedSnapPosition of the
// viewport, then raises OnItemCentered with it. The items are the content's children in child
// order, expected left to right.
//
// The glide is a critically damped approach of the horizontal normalized position (smooth time
// _smoothTime, no speed limit) whose speed carries over from one glide to the next; the target
// is recomputed every frame from the item's place, so a moving layout is followed. It pauses
// while the view is dragged. A content no wider than its viewport has nothing to scroll: its snap
// position is 0.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Ref.h"
#include "platform/input/EventHandlers.h"
#include "platform/runtime/Members.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace Kestrel::Components {

// The editor-bindable event that carries a rectangle.
class EngineRectEvent : public Platform::EngineEvent<Platform::RectTransform*> {};

class ScrollViewElementSnapperHorizontal : public Platform::ComponentT<ScrollViewElementSnapperHorizontal>,
                                           public virtual Platform::IBeginDragHandler,
                                           public virtual Platform::IEndDragHandler {
    PLATFORM_CLASS(ScrollViewElementSnapperHorizontal, "Kestrel.Components", PLATFORM_BASE(Behaviour),
                   PLATFORM_INTERFACES(Platform::IBeginDragHandler, Platform::IEndDragHandler),
                   PLATFORM_FIELD(_smoothTime, PLATFORM_PRIVATE), PLATFORM_FIELD(_normalizedSnapPosition, PLATFORM_PRIVATE),
                   PLATFORM_METHOD(StartSnapping), PLATFORM_METHOD(SelectNext),
                   PLATFORM_METHOD(SelectPrevious), PLATFORM_METHOD(StopSnapping))

public:
    // The items on either side of the snap point and where the point lies between them.
    struct ClosestTargets {
        Platform::RectTransform* left = nullptr;
        Platform::RectTransform* right = nullptr;
        float fraction = 0.0f;
    };
    // Maps an item and a shift to a horizontal position.
    using TargetPosition = std::function<float(Platform::RectTransform*, float)>;

    bool IsDragging() const noexcept { return _isDragging; }
    EngineRectEvent& OnItemCentered() noexcept { return _onItemCentered; }
    Platform::RectTransform* SnapTarget() const noexcept { return _snapTarget.Get(); }
    Platform::RectTransform* CenteredItem() const noexcept { return _centeredItem.Get(); }
    bool IsSnapping() const noexcept { return _isSnapping; }
    float SmoothTime() const noexcept { return _smoothTime; }
    void SetSmoothTime(float seconds) noexcept { _smoothTime = seconds; }
    float NormalizedSnapPosition() const noexcept { return _normalizedSnapPosition; }
    void SetNormalizedSnapPosition(float position) noexcept { _normalizedSnapPosition = position; }
    float SnapVelocity() const noexcept { return _snapVelocity; }

    // Glide to the item nearest the snap point.
    void StartSnapping();
    void CenterToItem(Platform::RectTransform* target);
    void SelectNext() { CenterOnNextOrPrevious(1); }
    void SelectPrevious() { CenterOnNextOrPrevious(-1); }
    // Forgets the target; the view stays where it is.
    void StopSnapping();

    // The first item in child order that is not strictly nearer the snap point than the one
    // before it ends the search; null without items.
    Platform::RectTransform* GetCurrentSnappingTarget() const;
    // The horizontal position that puts the target's centre at the snap point (0 when the content
    // is no wider than the viewport). shift is not used.
    float GetTargetSnapH(Platform::RectTransform& target, float shift) const;
    ClosestTargets GetClosestTargets() const;
    // A horizontal position for this view that follows the other snapper's view.
    float GetHorizontalNormalizedSnapPosition(const ScrollViewElementSnapperHorizontal& otherSnapper,
                                              const TargetPosition& getTargetH) const;

    void OnBeginDrag(Platform::PointerEventData& eventData) override;
    void OnEndDrag(Platform::PointerEventData& eventData) override;

    void Awake() override;
    void Update() override;
    void RemapReferences(Platform::ReferenceRemap& remap) override;

private:
    void CenterOnNextOrPrevious(int delta);
    void BeginGlide();
    // One frame of the glide from x towards _targetH; updates _snapVelocity.
    float Approach(float x, float dt);
    Platform::ScrollView& ScrollRect() const { return _scrollRect.Value(); }

    float _smoothTime = 0.5f;
    float _normalizedSnapPosition = 0.5f;
    EngineRectEvent _onItemCentered;
    Platform::Ref<Platform::ScrollView> _scrollRect;
    Platform::Ref<Platform::RectTransform> _snapTarget;
    bool _isSnapping = false;
    float _snapVelocity = 0.0f;
    float _targetH = 0.0f;
    bool _isDragging = false;
    Platform::Ref<Platform::RectTransform> _centeredItem;
    Platform::Ref<Platform::RectTransform> _nextToCenter;
};

}  // namespace Kestrel::Components
