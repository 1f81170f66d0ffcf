/*
 * Joins one copy of the item template to the swipe panel that moves it. MainMenuItemSwipePanel
 * subscribes to the pointer events declared here and answers by calling MoveBy, SetOffset and
 * SetSiblingIndex on the items, with GetDistanceToCenter telling it which one is nearest. The
 * active, locked and coming-soon looks are kept as a single _visualState, which the inline queries
 * read. ProxyBindings serves both classes: it remembers what was bound so that UnbindAll can undo
 * it. It has no destructor that does so, so an owner must call UnbindAll before whatever its
 * handlers capture is destroyed.
 */
#pragma once
// One game of the main menu's endless carousel over one instance of the item template: its icon
// with the glow, the lock or circle indicator, the preview that grows out of the item near the
// centre, the locked and coming-soon panels and the download state of the game's bundles. The
// swipe panel moves it; a tap raises Clicked, or switches the caching of missing bundles.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/input/PointerEventProxyComponent.h"
#include "app/minigames/frame/MiniGameHeaderDescription.h"
#include "framework/ui/bundles/BundleCachingVisualizer.h"
#include "framework/ui/bundles/BundleReadyStageVisualizer.h"
#include "framework/ui/loading/TroubleReporter.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"

namespace Corvane::UI {
class AssetsManager;
}

namespace Parlorama {

class ParloramaAccount;
class PlayerModel;

// Handlers bound to proxies' events, removed again while the proxies live.
class ProxyBindings {
public:
    using Member = PointerEventProxyComponent::PointerEvent PointerEventProxyComponent::*;
    // Member points to one of the proxy's events, which lets a single list hold bindings to
    // different events. The token from Add is kept because Remove needs it.
    void Bind(PointerEventProxyComponent& proxy, Member event, std::function<void(Platform::PointerEventData&)> handler) {
        _entries.push_back({&proxy, event, (proxy.*event).Add(std::move(handler))});
    }
    // Entries whose proxy is gone are skipped. Clearing the list afterwards makes a second call do
    // nothing.
    void UnbindAll() {
        for (const Entry& entry : _entries)
            if (PointerEventProxyComponent* proxy = entry.proxy.Get()) (proxy->*entry.event).Remove(entry.token);
        _entries.clear();
    }

private:
    struct Entry {
        // Held as a Ref rather than a plain pointer, so that UnbindAll can test whether the proxy
        // still exists.
        Platform::Ref<PointerEventProxyComponent> proxy;
        Member event;
        Platform::EventToken token;
    };
    std::vector<Entry> _entries;
};

// Undefined is what _visualState starts with, so IsActive and IsComingSoon both answer false until
// another state is set.
enum class MainMenuItemVisualState : std::int32_t { Undefined = 0, ComingSoon = 1, Locked = 2, Active = 3 };
PLATFORM_ENUM(MainMenuItemVisualState, "Parlorama", Undefined, ComingSoon, Locked, Active)

class MainMenuItemHierarchy : public Platform::ComponentT<MainMenuItemHierarchy> {
    // Lists the same fields as the declarations below. A field that is added, renamed or removed
    // has to change in both places.
    PLATFORM_CLASS(MainMenuItemHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(Button),
                   PLATFORM_FIELD(ItemCanvasGroup), PLATFORM_FIELD(Icon), PLATFORM_FIELD(IconGlow), PLATFORM_FIELD(IconCircleIndicator),
                   PLATFORM_FIELD(IconLockIndicator), PLATFORM_FIELD(PreviewImage), PLATFORM_FIELD(PreviewTransform),
                   PLATFORM_FIELD(PreviewCanvasGroup), PLATFORM_FIELD(LockedPanel), PLATFORM_FIELD(LockedPanelText),
                   PLATFORM_FIELD(ComingSoonPanel), PLATFORM_FIELD(Line), PLATFORM_FIELD(PreviewActivePanel),
                   PLATFORM_FIELD(ItemAnimationChanger))

public:
    MainMenuItemHierarchy() = default;
    MainMenuItemHierarchy(const MainMenuItemHierarchy&) = default;

    Platform::Ref<PointerEventProxyComponent> Button;
    Platform::Ref<Platform::CanvasGroup> ItemCanvasGroup;
    Platform::Ref<Platform::Image> Icon;
    Platform::Ref<Platform::Image> IconGlow;
    Platform::Ref<Platform::SceneNode> IconCircleIndicator;
    Platform::Ref<Platform::SceneNode> IconLockIndicator;
    Platform::Ref<Platform::Image> PreviewImage;
    Platform::Ref<Platform::Transform> PreviewTransform;
    Platform::Ref<Platform::CanvasGroup> PreviewCanvasGroup;
    Platform::Ref<Platform::SceneNode> LockedPanel;
    Platform::Ref<Platform::RichTextLabel> LockedPanelText;
    Platform::Ref<Platform::SceneNode> ComingSoonPanel;
    Platform::Ref<Platform::Image> Line;
    Platform::Ref<Platform::SceneNode> PreviewActivePanel;
    Platform::Ref<Corvane::UI::BundleReadyStageVisualizer> ItemAnimationChanger;
};

class MainMenuItemController {
public:
    // Distance between neighbouring items. ShowItems counts one such step per index, so a carousel
    // of 4 items has a full turn of 4 * 380 = 1520.
    static constexpr float ItemSpacing = 380.0f;
    static constexpr float FocusDistance = 100.0f;

    // Takes the assets manager ("Permanent"); the account and the player model ("Data") once the
    // visual state needs them.
    MainMenuItemController(MainMenuItemHierarchy& hierarchy, const MiniGameHeaderDescription* header,
                           std::shared_ptr<Corvane::UI::TroubleReporter> troubleReporter);
    ~MainMenuItemController();
    // Not copyable: the swipe panel keeps the item's address together with the tokens of the
    // handlers it added to the item's events.
    MainMenuItemController(const MainMenuItemController&) = delete;
    MainMenuItemController& operator=(const MainMenuItemController&) = delete;

    Platform::Event<MainMenuItemController&> Clicked;
    // Passes the item as well, because the swipe panel has one handler for all its items and must
    // know which one to bring to the centre.
    Platform::Event<Platform::PointerEventData&, MainMenuItemController&> PointerUp;
    Platform::Event<Platform::PointerEventData&> InitializePotentialDrag;
    Platform::Event<Platform::PointerEventData&> BeginDrag;
    Platform::Event<Platform::PointerEventData&> Drag;
    Platform::Event<Platform::PointerEventData&> EndDrag;

    // Set by the swipe panel in its constructor and again in ShowItems, so a change of language in
    // between takes effect when the items are shown.
    bool FlipDirection = false;

    void Show(float offset, float totalLength, float visibleZoneDistance);
    void UpdateVisualState();
    void SetOffset(float offset);
    // dx follows the sign of GetDistanceToCenter, not that of the pointer: the swipe panel passes
    // an item's distance to centre that item, while a drag of 30 units to the right arrives as
    // -30.
    void MoveBy(float dx);
    void MoveToPosition(Platform::Vector3 position);
    // Signed; callers that want the nearest item take the absolute value. The swipe panel reads
    // the result for a non-zero inertiaOffset as the distance still left once the carousel has
    // moved by that much.
    float GetDistanceToCenter(float inertiaOffset) const;
    Platform::Vector3 GetPosition() const;
    void SetSiblingIndex(int index);
    void SetShowCompleted();

    bool IsActive() const noexcept { return _visualState == MainMenuItemVisualState::Active; }
    bool IsComingSoon() const noexcept { return _visualState == MainMenuItemVisualState::ComingSoon; }
    MainMenuItemVisualState VisualState() const noexcept { return _visualState; }
    // What the download-state visual was last told.
    bool InFocus() const noexcept { return _inFocus; }
    ::Parlorama::MiniGameType MiniGameType() const;
    // Can be null, since the constructor takes the header as a pointer; test it before use.
    const MiniGameHeaderDescription* MiniGameHeaderHeader() const { return _header.Get(); }
    MainMenuItemHierarchy& Hierarchy() const { return _hierarchy.Value(); }
    // Dereferences the pointer without a test, so call it only while the visualizer exists.
    Corvane::UI::BundleCachingVisualizer& BundleCaching() const { return *_bundleCachingVisualizer; }

    void Dispose();

private:
    MainMenuItemVisualState ComputeVisualState() const;
    void ApplyVisualState(MainMenuItemVisualState state);
    void HandlePointerDown();
    void HandlePointerUp(Platform::PointerEventData& eventData);

    Platform::Ref<MainMenuItemHierarchy> _hierarchy;
    Platform::Ref<Platform::Transform> _transform;
    Platform::Ref<MiniGameHeaderDescription> _header;
    std::shared_ptr<Corvane::UI::TroubleReporter> _troubleReporter;
    // Null until first needed. Mutable, like _player, so that a const method can fill it in.
    mutable ParloramaAccount* _account = nullptr;
    Corvane::UI::AssetsManager* _assetsManager = nullptr;
    mutable PlayerModel* _player = nullptr;
    MainMenuItemVisualState _visualState = MainMenuItemVisualState::Undefined;
    Platform::Tween _pressTween;
    Platform::Vector3 _centerPosition;
    Platform::Vector3 _startOffset;
    bool _startOffsetFlipped = false;
    float _bounds = 0.0f;
    bool _showCompleted = false;
    float _visibleZoneDistance = 0.0f;
    std::unique_ptr<Corvane::UI::BundleCachingVisualizer> _bundleCachingVisualizer;
    ProxyBindings _bindings;
    // Starts as true, so InFocus() answers true until the value is first changed.
    bool _inFocus = true;
    bool _disposed = false;
};

}  // namespace Parlorama
