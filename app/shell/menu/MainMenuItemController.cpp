/*
 * Runs one game entry of the main-menu carousel: it fills icon and preview from the game's header,
 * derives whether the entry is active, locked or coming soon, and lays it out as the row scrolls.
 * Show fixes the centre and wrap range and has to come before any move. SetOffset, MoveBy and
 * SetShowCompleted all end in MoveToPosition, which derives fades, scale and focus from the
 * distance to the centre. Button events are passed on to subscribers, and a release without a drag
 * becomes a caching toggle or a click.
 */
#include "app/shell/menu/MainMenuItemController.h"

#include <algorithm>
#include <cmath>

#include "app/conversation/progress/PlayerModel.h"
#include "app/shell/account/ParloramaAccount.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Sprite.h"
#include "platform/runtime/Format.h"

namespace Parlorama {

namespace {

using Kestrel::Service::ServiceContainer;

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

void SetShown(const Platform::Ref<Platform::SceneNode>& node, bool shown) {
    if (Platform::SceneNode* n = node.Get()) n->SetActive(shown);
}

void SetAlpha(Platform::Image* image, float alpha) {
    if (image == nullptr) return;
    Platform::Color color = image->color();
    color.a = alpha;
    image->SetColor(color);
}

}  // namespace

MainMenuItemController::MainMenuItemController(MainMenuItemHierarchy& hierarchy, const MiniGameHeaderDescription* header,
                                               std::shared_ptr<Corvane::UI::TroubleReporter> troubleReporter)
    : _hierarchy(&hierarchy),
      _transform(&hierarchy.transform()),
      _header(const_cast<MiniGameHeaderDescription*>(header)),
      _troubleReporter(std::move(troubleReporter)) {
    _assetsManager = &ServiceContainer::PermanentServices().GetService<Corvane::UI::AssetsManager>();
    if (header != nullptr) {
        if (Platform::Image* icon = hierarchy.Icon.Get()) {
            icon->SetSprite(_assetsManager->LoadAsset<Platform::Sprite>(header->Icon.Path()));
            Platform::Vector3 position = icon->transform().localPosition();
            // Added to the position the icon has now, so a second controller on the same hierarchy
            // would shift it again.
            position.y += header->IconVerticalOffset;
            icon->transform().SetLocalPosition(position);
        }
        if (Platform::Image* preview = hierarchy.PreviewImage.Get())
            preview->SetSprite(_assetsManager->LoadAsset<Platform::Sprite>(header->Preview.Path()));
    }
    if (PointerEventProxyComponent* button = hierarchy.Button.Get()) {
        using Proxy = PointerEventProxyComponent;
        _bindings.Bind(*button, &Proxy::InitializePotentialDrag, [this](Platform::PointerEventData& e) { InitializePotentialDrag.Invoke(e); });
        _bindings.Bind(*button, &Proxy::BeginDrag, [this](Platform::PointerEventData& e) { BeginDrag.Invoke(e); });
        _bindings.Bind(*button, &Proxy::Drag, [this](Platform::PointerEventData& e) { Drag.Invoke(e); });
        _bindings.Bind(*button, &Proxy::EndDrag, [this](Platform::PointerEventData& e) { EndDrag.Invoke(e); });
        _bindings.Bind(*button, &Proxy::PointerUp, [this](Platform::PointerEventData& e) {
            // Subscribers hear of the release before HandlePointerUp can raise Clicked.
            PointerUp.Invoke(e, *this);
            HandlePointerUp(e);
        });
        _bindings.Bind(*button, &Proxy::PointerDown, [this](Platform::PointerEventData&) { HandlePointerDown(); });
    }
    _bundleCachingVisualizer = std::make_unique<Corvane::UI::BundleCachingVisualizer>(
        _troubleReporter, hierarchy.ItemAnimationChanger.Value(), header != nullptr ? header->BundleNames : std::vector<std::string>{});
}

MainMenuItemController::~MainMenuItemController() { Dispose(); }

::Parlorama::MiniGameType MainMenuItemController::MiniGameType() const {
    const MiniGameHeaderDescription* header = _header.Get();
    return header != nullptr ? header->MiniGameType() : ::Parlorama::MiniGameType::Unknown;
}

// The level test includes the minimum: with a minimum of 3, level 3 is Active and level 2 is
// Locked. The language is read on each call, so a change shows at the next UpdateVisualState.
MainMenuItemVisualState MainMenuItemController::ComputeVisualState() const {
    const MiniGameHeaderDescription* header = _header.Get();
    if (header == nullptr || header->ComingSoon) return MainMenuItemVisualState::ComingSoon;
    // Taken when first needed: a coming-soon game needs neither.
    if (_account == nullptr) _account = &ServiceContainer::PermanentServices().GetService<ParloramaAccount>();
    if (_player == nullptr) _player = &ServiceContainer::DataServices().GetService<PlayerModel>();
    const auto& language = _account->GameLanguage()->Value();
    if (header->IsDisabledForLanguage(language.value_or(""))) return MainMenuItemVisualState::ComingSoon;
    return _player->AvatarLevel() >= header->MinimalAvatarLevel ? MainMenuItemVisualState::Active : MainMenuItemVisualState::Locked;
}

void MainMenuItemController::UpdateVisualState() { ApplyVisualState(ComputeVisualState()); }

void MainMenuItemController::ApplyVisualState(MainMenuItemVisualState state) {
    // An unchanged state ends here, so bundles are checked when the item turns active and not on
    // every update.
    if (state == _visualState) return;
    _visualState = state;
    MainMenuItemHierarchy& hierarchy = _hierarchy.Value();
    const bool active = state == MainMenuItemVisualState::Active;
    SetShown(hierarchy.IconCircleIndicator, active);
    SetShown(hierarchy.PreviewActivePanel, active);
    SetShown(hierarchy.IconLockIndicator, !active);
    SetShown(hierarchy.LockedPanel, state == MainMenuItemVisualState::Locked);
    SetShown(hierarchy.ComingSoonPanel, state == MainMenuItemVisualState::ComingSoon);
    // ComputeVisualState gives Locked only for an item with a header, which is why the header is
    // read without a test.
    if (state == MainMenuItemVisualState::Locked)
        if (Platform::RichTextLabel* text = hierarchy.LockedPanelText.Get()) text->SetTextValue(std::to_string(_header->MinimalAvatarLevel));
    if (active) _bundleCachingVisualizer->CheckBundles();
}

void MainMenuItemController::HandlePointerDown() {
    // Ends the running tween first, or two of them would pull the icon's colour in different
    // directions.
    _pressTween.Kill();
    if (Platform::Image* icon = _hierarchy.Value().Icon.Get()) _pressTween = Platform::Tweens::ColorTo(*icon, Platform::Color(0.8f, 0.8f, 0.8f, 1.0f), 0.2f);
}

// The icon returns to white even after a drag, since the press darkened it; the drag test comes
// after that and only holds back the click.
void MainMenuItemController::HandlePointerUp(Platform::PointerEventData& eventData) {
    _pressTween.Kill();
    if (Platform::Image* icon = _hierarchy.Value().Icon.Get()) _pressTween = Platform::Tweens::ColorTo(*icon, Platform::Color(1, 1, 1, 1), 0.1f);
    if (eventData.dragging) return;
    // An active game whose bundles are not loaded yet does not open: the tap toggles their
    // caching. Locked and coming-soon items do raise Clicked, so the listener has to look at the
    // state.
    if (IsActive() && _bundleCachingVisualizer->HasNotLoadedBundles) {
        _bundleCachingVisualizer->SwitchCaching();
        return;
    }
    Clicked.Invoke(*this);
}

// The item's current local position becomes the centre, so it must stand there when this is
// called. Half the total length is the wrap limit to either side.
void MainMenuItemController::Show(float offset, float totalLength, float visibleZoneDistance) {
    _visibleZoneDistance = visibleZoneDistance;
    _bounds = totalLength / 2.0f;
    UpdateVisualState();
    Platform::Transform& transform = _transform.Value();
    _centerPosition = transform.localPosition();
    _startOffset = Platform::Vector3(offset, 0, 0);
    _startOffsetFlipped = false;
    // The order of the Show calls thus becomes the sibling order.
    transform.SetAsLastSibling();
    SetOffset(0);
}

void MainMenuItemController::SetOffset(float offset) {
    // Negates the start offset only when the direction has changed since the last call: 300
    // becomes -300 once, and further calls leave it alone.
    if (_startOffsetFlipped != FlipDirection) {
        _startOffset.x = -_startOffset.x;
        _startOffsetFlipped = FlipDirection;
    }
    MoveToPosition(_centerPosition + _startOffset - Platform::Vector3(offset, 0, 0));
}

void MainMenuItemController::MoveBy(float dx) {
    const Platform::Vector3 local = _transform.Value().localPosition();
    // A positive dx moves the item left. The height comes from the centre because MoveToPosition
    // lowers the item; reading the lowered y back would make it sink further with every move.
    MoveToPosition(Platform::Vector3(local.x - dx, _centerPosition.y, local.z));
}

void MainMenuItemController::SetShowCompleted() {
    _showCompleted = true;
    // Lays the item out again in place, now that wrapping from the right is allowed.
    MoveBy(0);
}

// With bounds of 500 the row is 1000 long: an item at -700 goes to 300. One at 700 goes to -300
// only once the showing is completed; until then it may wait beyond the right edge.
void MainMenuItemController::MoveToPosition(Platform::Vector3 position) {
    const float bounds = _bounds;
    const float length = 2.0f * bounds;
    float a = position.x - _centerPosition.x;
    // A zero length would add nothing per turn and the loops would never end.
    if (length > 0.0f) {
        if (a < -bounds) {
            while (a < -bounds) {
                a += length;
                position.x += length;
            }
            _showCompleted = true;
        } else if (_showCompleted) {
            while (a > bounds) {
                a -= length;
                position.x -= length;
            }
        }
    }
    const float d = std::abs(a);
    // The leading side is right of the centre, or left of it with the direction flipped; an item
    // exactly at the centre is not leading.
    const bool leading = FlipDirection ? a < 0.0f : a > 0.0f;
    const float visible = _visibleZoneDistance;
    float p = 1.0f;
    float s = 1.0f;
    float g = 0.0f;
    MainMenuItemHierarchy& hierarchy = _hierarchy.Value();
    if (d > FocusDistance) {
        if (leading) {
            // On the leading side the preview fades over a long way and shrinks: 500 past the
            // focus distance gives a scale of 0.9, and from 1000 on it stays at 0.8.
            p = Clamp01(1.0f - (d - FocusDistance) / (visible - ItemSpacing));
            s = 1.0f - 0.2f * Clamp01((d - FocusDistance) / 1000.0f);
        } else {
            // On the other side it keeps its size but fades within 200: 50 past the focus distance
            // leaves 0.75.
            p = Clamp01(1.0f - (d - FocusDistance) / 200.0f);
        }
        _inFocus = false;
        if (auto* changer = hierarchy.ItemAnimationChanger.Get()) changer->SetInFocus(false);
    } else {
        // Line and glow are full at the centre and gone at the edge of the focus zone; halfway out
        // they have 0.5.
        g = 1.0f - d / FocusDistance;
        _inFocus = true;
        if (auto* changer = hierarchy.ItemAnimationChanger.Get()) changer->SetInFocus(true);
    }
    if (Platform::CanvasGroup* group = hierarchy.ItemCanvasGroup.Get()) {
        // Full up to two spacings before the visible limit, zero from one spacing before it. A
        // fully faded item also stops taking pointer events, so it cannot be hit unseen.
        const float alpha = Clamp01((visible - ItemSpacing - d) / ItemSpacing);
        group->SetAlpha(alpha);
        group->SetInteractable(alpha > 0.0f);
        group->SetBlocksPointerRays(alpha > 0.0f);
    }
    Platform::Transform& transform = _transform.Value();
    // Items sink with distance, quickly at first: 4 units at a distance of 100, 8 at 400.
    transform.SetLocalPosition(Platform::Vector3(position.x, position.y - 0.4f * std::sqrt(d), position.z));
    if (Platform::Transform* preview = hierarchy.PreviewTransform.Get()) {
        Platform::Vector3 local = preview->localPosition();
        // Off the leading side the item's own shift is cancelled, so the preview fades in place
        // instead of sliding along. This reads the position set just above and has to stay after
        // it.
        local.x = leading ? 0.0f : -transform.localPosition().x;
        preview->SetLocalPosition(local);
        // The width shrinks with the cube of the scale: at 0.9 it is 0.729.
        preview->SetLocalScale(Platform::Vector3(s * s * s, s * (1.0f - d / 10000.0f), s));
    }
    if (Platform::CanvasGroup* group = hierarchy.PreviewCanvasGroup.Get()) {
        group->SetAlpha(p);
        group->SetBlocksPointerRays(p > 0.1f);
    }
    SetAlpha(hierarchy.Line.Get(), g);
    SetAlpha(hierarchy.IconGlow.Get(), g);
    // Shows the figures in the scene tree; the alpha here is the preview's, not that of the whole
    // item.
    hierarchy.sceneNode().SetName(Platform::Format(Platform::Culture::Invariant(), "distance:{0:F0} - alpha:{1:F2} - scale: {2:F2}", d, p, s));
}

// Signed, positive to the right of the centre: an item at 300 with an inertia offset of 100 gives
// 200.
float MainMenuItemController::GetDistanceToCenter(float inertiaOffset) const {
    return _transform.Value().localPosition().x - _centerPosition.x - inertiaOffset;
}

Platform::Vector3 MainMenuItemController::GetPosition() const { return _transform.Value().position(); }

void MainMenuItemController::SetSiblingIndex(int index) { _transform.Value().SetSiblingIndex(index); }

// Also called by the destructor, so the flag makes a second call do nothing. The bindings capture
// this controller and must not outlive it.
void MainMenuItemController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _pressTween.Kill();
    _bindings.UnbindAll();
    if (_bundleCachingVisualizer) _bundleCachingVisualizer->Dispose();
}

}  // namespace Parlorama
