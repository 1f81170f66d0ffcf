#pragma once
// Moves the carousel's items together: by dragging (with inertia, then snapping to the nearest
// item), by the left and right buttons and by a tap on an item, which brings it to the centre.
// Distances are in the local units of the item container.

#include <memory>
#include <vector>

#include "app/shell/menu/MainMenuItemController.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"

namespace Parlorama {

struct DragHistory {
    float Time = 0.0f;
    float Value = 0.0f;
};

class MainMenuItemSwipePanelHierarchy : public Platform::ComponentT<MainMenuItemSwipePanelHierarchy> {
    PLATFORM_CLASS(MainMenuItemSwipePanelHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(PointerEventProxy),
                   PLATFORM_FIELD(SwipeLeftButton), PLATFORM_FIELD(SwipeRightButton), PLATFORM_FIELD(SwipePanelCanvasGroup),
                   PLATFORM_FIELD(FlipDirectionForRtlLanguages))

public:
    MainMenuItemSwipePanelHierarchy() = default;
    MainMenuItemSwipePanelHierarchy(const MainMenuItemSwipePanelHierarchy&) = default;

    Platform::Ref<PointerEventProxyComponent> PointerEventProxy;
    Platform::Ref<Platform::Button> SwipeLeftButton;
    Platform::Ref<Platform::Button> SwipeRightButton;
    Platform::Ref<Platform::CanvasGroup> SwipePanelCanvasGroup;
    bool FlipDirectionForRtlLanguages = false;
};

class MainMenuItemSwipePanel {
public:
    using Items = std::shared_ptr<std::vector<std::shared_ptr<MainMenuItemController>>>;

    static constexpr float HistorySeconds = 0.5f;
    static constexpr float MoveSpeed = 250.0f;
    static constexpr float MaxSnapSeconds = 0.5f;

    MainMenuItemSwipePanel(MainMenuItemSwipePanelHierarchy& hierarchy, Items items);
    ~MainMenuItemSwipePanel();
    MainMenuItemSwipePanel(const MainMenuItemSwipePanel&) = delete;
    MainMenuItemSwipePanel& operator=(const MainMenuItemSwipePanel&) = delete;

    // Raised whenever the child starts moving the carousel.
    Platform::Event<> ScrollStarted;

    // The hierarchy asks for it and the interface language is right-to-left.
    bool FlipDirection() const;
    void ShowItems(int focusOnItem, float duration);
    Platform::TweenSequence FocusOnItem(MainMenuItemController& item);
    MainMenuItemController* GetNearestToCenterItem() const;
    MainMenuItemController* GetNextItem(int direction) const;
    void UpdateItemsSiblingIndex();
    const Platform::TweenSequence& MoveTween() const noexcept { return _moveTween; }
    void Dispose();

    // The drag handlers (bound to the items and the area around them).
    void HandleInitializePotentialDrag(Platform::PointerEventData& eventData);
    void HandleBeginDrag(Platform::PointerEventData& eventData);
    void HandleDrag(Platform::PointerEventData& eventData);
    void HandleEndDrag(Platform::PointerEventData& eventData);

private:
    int NearestIndex() const;
    void MoveAll(float dx);
    // A value from 0 to 1 over the seconds, each step moving every item by its share of offset.
    Platform::Tween MovePhase(float offset, float seconds);
    void HandleItemPointerUp(Platform::PointerEventData& eventData, MainMenuItemController& item);
    void HandleButton(int direction);

    Platform::Ref<MainMenuItemSwipePanelHierarchy> _hierarchy;
    Items _items;
    std::vector<DragHistory> _history;
    Platform::TweenSequence _moveTween;
    float _lastOffset = 0.0f;
    ProxyBindings _bindings;
    std::vector<std::pair<MainMenuItemController*, std::vector<Platform::EventToken>>> _itemTokens;
    Platform::EventToken _leftToken;
    Platform::EventToken _rightToken;
    bool _disposed = false;
};

}  // namespace Parlorama
