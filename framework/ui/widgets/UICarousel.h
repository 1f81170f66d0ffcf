#pragma once
// A horizontal, endlessly looping carousel of UI items. Items stand in a row at a fixed pitch
// (item width + spacing) on a content strip; when a drag ends, or an item is chosen, the strip
// glides until one item stands at the centre, and that item is marked active. Items near the
// centre are drawn up to 1.1 times larger; items too far to one side move to the other, so the
// row never ends. Below _minElementsCount items the strip neither loops nor scales.
//
// The carousel does not move the strip during a drag: a component beside it hearing the same
// drags (a scroll view) does. Without items every operation does nothing and CurrentIndex is -1.

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/input/EventData.h"
#include "platform/input/EventHandlers.h"
#include "platform/runtime/Type.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBehaviour.h"

namespace Corvane::UI {

class UICarouselItemBase : public Platform::ComponentT<UICarouselItemBase> {
    PLATFORM_CLASS(UICarouselItemBase, "Corvane.UI", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(_active, PLATFORM_PRIVATE),
                   PLATFORM_METHOD(OnItemClicked))

public:
    using ClickAction = std::function<void(UICarouselItemBase&)>;

    UICarouselItemBase() = default;
    UICarouselItemBase(const UICarouselItemBase&) = default;

    // Sets the index, names the node "Item#<index>", keeps the rectangle and the action, and
    // shows the item inactive.
    void Initialization(int index, ClickAction onItemClickedAction);
    // Bound to the item's button: the click action with this item.
    void OnItemClicked();
    // Shows the active mark only while active.
    virtual void SwitchActiveState(bool active);
    // For derived items.
    virtual void UpdateItem() {}

    int Index() const noexcept { return _index; }
    Platform::RectTransform& RectTransform() const;
    void SetActiveMark(Platform::Component* active) noexcept { _active = active; }

private:
    Platform::Ref<Platform::Component> _active;
    Platform::Ref<Platform::RectTransform> _rectTransform;
    int _index = 0;
    ClickAction _onItemClickedAction;
};

class UICarousel : public Platform::ComponentT<UICarousel, Platform::UiBehaviour>,
                   public virtual Platform::IBeginDragHandler,
                   public virtual Platform::IDragHandler,
                   public virtual Platform::IEndDragHandler {
    PLATFORM_CLASS(UICarousel, "Corvane.UI", PLATFORM_BASE(Platform::UiBehaviour),
                   PLATFORM_INTERFACES(Platform::IBeginDragHandler, Platform::IDragHandler, Platform::IEndDragHandler),
                   PLATFORM_FIELD(_content, PLATFORM_PRIVATE), PLATFORM_FIELD(_spasing, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_elementWidth, PLATFORM_PRIVATE), PLATFORM_FIELD(_minElementsCount, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_smoothTime, PLATFORM_PRIVATE), PLATFORM_FIELD(_maxSpeed, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_delta, PLATFORM_PRIVATE))

public:
    static constexpr float CentralScale = 1.1f;

    UICarousel() = default;
    UICarousel(const UICarousel&) = default;

    Platform::RectTransform* Content() const noexcept { return _content.Get(); }
    void SetContent(Platform::RectTransform* content) noexcept { _content = content; }
    // The active item's index, else the central item's; -1 without items.
    int CurrentIndex() const;
    int Count() const noexcept { return _elementsCount; }
    // The goal of a glide from its start (its mark shows when the glide ends); none during a drag.
    UICarouselItemBase* ActiveItem() const noexcept { return _activeButton.Get(); }
    bool IsGliding() const noexcept { return _gliding; }
    const std::vector<Platform::Ref<UICarouselItemBase>>& Items() const noexcept { return _elements; }

    void AddItem(UICarouselItemBase& item);
    void MoveToItem(UICarouselItemBase* item);
    // ArgumentOutOfRangeException outside the list.
    void MoveToItem(int index);
    void MoveToItemImmediate(UICarouselItemBase* item);
    void MoveNext();
    void MovePrevious();
    void MoveNext(int currentIndex);
    void MovePrevious(int currentIndex);
    // UpdateItem on every item, then a jump to the first.
    void UpdateButtons();
    // The item nearest the centre (the earliest on a tie); null without items.
    UICarouselItemBase* FindCentralVideoButton() const;

    void MoveToItemBegin(UICarouselItemBase* item);
    void MoveToItemFinish(bool moving);
    // Loops the strip and the items and scales them by their distance from the centre.
    void Moving(bool drag);

    void Start() override;
    void OnBeginDrag(Platform::PointerEventData& eventData) override;
    void OnDrag(Platform::PointerEventData& eventData) override;
    void OnEndDrag(Platform::PointerEventData& eventData) override;

private:
    static Platform::Routine Glide(Platform::Ref<UICarousel> self);
    // False (and the glide goes on) until the goal is reached.
    bool GlideStep();
    void StopGlide();
    float Pitch() const noexcept { return _elementWidth + _spasing; }
    Platform::RectTransform& Strip() const { return _content.Value(); }

    Platform::Ref<Platform::RectTransform> _content;
    float _spasing = 100.0f;
    float _elementWidth = 1800.0f;
    int _minElementsCount = 4;
    float _smoothTime = 0.05f;
    float _maxSpeed = 10000.0f;
    float _delta = 1.0f;

    std::vector<Platform::Ref<UICarouselItemBase>> _elements;
    int _elementsCount = 0;
    Platform::Ref<UICarouselItemBase> _activeButton;
    Platform::Ref<UICarouselItemBase> _targetButton;
    Platform::Vector2 _currentVelocity;
    float _dragPositionX = 0.0f;
    int _dragIndex = 0;
    float _maxDelta = 0.0f;
    float _center = 0.0f;
    float _size = 0.0f;
    Platform::Vector2 _positionStep;
    float _buttonsDirection = 1.0f;
    Platform::RoutineHandle _glide;
    bool _gliding = false;
};

}  // namespace Corvane::UI
