/*
 * Drives one gallery tile: its look, its taps and a pendulum-like swing. The visual state picks
 * which child is shown and whether a tap counts, and DoOpen is the step that turns a locked tile
 * into an open one. Scrolling pushes _angle through HandleScrollChanged, while Update, called once
 * per frame, pulls it back and turns the anchor. Drags that begin on the tile are passed on to the
 * scroll view. ScrollToScreen brings the tile into view and tells in advance where it will end up.
 */
#include "app/minigames/drawing/DrawingMenuItem.h"

#include <algorithm>
#include <cmath>

#include "foundation/components/extensions/Extensions.h"
#include "platform/engine/Camera.h"
#include "platform/engine/FloatMath.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Format.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Parlorama {

using Platform::Vector3;

DrawingMenuItemController::DrawingMenuItemController(DrawingLevelDescription& level, DrawingMenuItemHierarchy& hierarchy,
                                                     Platform::ScrollView& scrollRect, bool locked)
    : _level(level), _hierarchy(hierarchy), _scrollRect(scrollRect), _visualState(locked ? VisualState::Locked : VisualState::Open) {
    SetUp();
}

// Makes a tile without a page: _level stays empty, so a tap raises nothing whatever the state.
DrawingMenuItemController::DrawingMenuItemController(DrawingMenuItemHierarchy& hierarchy, Platform::ScrollView& scrollRect,
                                                     VisualState visualState)
    : _hierarchy(hierarchy), _scrollRect(scrollRect), _visualState(visualState) {
    SetUp();
}

DrawingMenuItemController::~DrawingMenuItemController() {
    // The listener captures this and the scroll view may live longer than the tile, so it has to
    // be removed here.
    if (Platform::ScrollView* scroll = _scrollRect.Get()) scroll->onValueChanged.RemoveListener(_scrollToken);
}

void DrawingMenuItemController::SetUp() {
    _velocity = StartVelocity;
    _acceleratingRatio = AcceleratingRatio;
    DrawingMenuItemHierarchy& h = *_hierarchy;
    // The three children are switched from the one state, so at most one of them shows.
    if (Platform::Image* icon = h.Icon.Get()) icon->sceneNode().SetActive(_visualState == VisualState::Open);
    if (Platform::SceneNode* locked = h.Locked.Get()) locked->SetActive(_visualState == VisualState::Locked);
    if (Platform::SceneNode* soon = h.ComingSoon.Get()) soon->SetActive(_visualState == VisualState::ComingSoon);
    if (_visualState == VisualState::Locked) {
        if (Platform::RichTextLabel* title = h.LockedTitle.Get()) {
            const DrawingLevelDescription* level = _level.Get();
            // A page at word level 3 reads "Level" with 3 on the next line; without a page or a
            // word the number is 0.
            title->SetTextValue(Platform::Format("Level\r\n{0}", level != nullptr ? level->WordLevel() : 0));
        }
    }
    PointerEventProxyComponent* button = h.Button.Get();
    _subscriptions.Add(button, &PointerEventProxyComponent::PointerUp, [this](Platform::PointerEventData& e) { HandleTap(e); });
    // A drag that starts on a tile scrolls the gallery.
    _subscriptions.Add(button, &PointerEventProxyComponent::InitializePotentialDrag, [this](Platform::PointerEventData& e) {
        if (Platform::ScrollView* scroll = _scrollRect.Get()) scroll->OnPotentialDrag(e);
    });
    _subscriptions.Add(button, &PointerEventProxyComponent::BeginDrag, [this](Platform::PointerEventData& e) {
        if (Platform::ScrollView* scroll = _scrollRect.Get()) scroll->OnBeginDrag(e);
    });
    _subscriptions.Add(button, &PointerEventProxyComponent::Drag, [this](Platform::PointerEventData& e) {
        if (Platform::ScrollView* scroll = _scrollRect.Get()) scroll->OnDrag(e);
    });
    _subscriptions.Add(button, &PointerEventProxyComponent::EndDrag, [this](Platform::PointerEventData& e) {
        if (Platform::ScrollView* scroll = _scrollRect.Get()) scroll->OnEndDrag(e);
    });
    if (Platform::ScrollView* scroll = _scrollRect.Get())
        _scrollToken = scroll->onValueChanged.AddListener([this](Platform::Vector2) { HandleScrollChanged(); });
}

Vector3 DrawingMenuItemController::Position() const {
    const DrawingMenuItemHierarchy* h = _hierarchy.Get();
    return h != nullptr ? h->transform().position() : Vector3::zero;
}

Platform::Image* DrawingMenuItemController::Icon() const noexcept {
    const DrawingMenuItemHierarchy* h = _hierarchy.Get();
    return h != nullptr ? h->Icon.Get() : nullptr;
}

void DrawingMenuItemController::SetIcon(Platform::Sprite* sprite) {
    if (Platform::Image* icon = Icon()) icon->SetSprite(sprite);
}

// Call this once the tile has been placed or moved by layout. HandleScrollChanged measures from
// this point, and a stale one would count the whole move as a scroll step and give the tile a hard
// push.
void DrawingMenuItemController::ResetLastPosition() { _lastPosition = Position(); }

void DrawingMenuItemController::Update() {
    const float dt = Platform::Time::deltaTime();
    // The angle moves first and the velocity then uses the new angle; this order keeps a spring
    // from gaining energy at ordinary frame times, as updating both from old values would.
    _angle = _angle + _velocity * dt;
    // Drag applies only to fast swings: a velocity of 10 is damped by 1, while below about 1.22
    // there is none. The tile therefore keeps swaying gently instead of coming to rest.
    const float damping = _velocity * _velocity < 1.5f ? 0.0f : 0.1f * _velocity;
    _velocity = _velocity + dt * (-_acceleratingRatio * _angle - damping);
    if (DrawingMenuItemHierarchy* h = _hierarchy.Get())
        if (Platform::Transform* anchor = h->Anchor.Get()) anchor->SetLocalRotation(Platform::Quaternion::Euler(0.0f, 0.0f, _angle));
}

// Turns sideways movement into swing; a move to the left gives a positive dx and raises the angle.
void DrawingMenuItemController::HandleScrollChanged() {
    const Vector3 p = Position();
    const float dx = _lastPosition.x - p.x;
    _lastPosition = p;
    // _lastPosition has already advanced, so steps of 0.01 or less are dropped rather than added
    // up.
    if (std::fabs(dx) <= 0.01f) return;
    float k = 10.0f;
    // A push that would widen the swing weakens as the angle grows: at 0 the factor is 10, at
    // about 0.39 it is 5, and from about 0.785 it is 0. A push back towards the middle keeps the
    // full 10.
    if (dx * _angle > 0.0f) k = 10.0f * std::clamp(1.0f - std::fabs(_angle / Platform::FloatMath::PI * 4.0f), 0.0f, 1.0f);
    _angle = _angle + dx * k * Platform::Time::deltaTime();
}

void DrawingMenuItemController::HandleTap(Platform::PointerEventData& e) {
    // The release that ends a drag also arrives here and must not open the page. A tile in its
    // opening animation is still Locked, so it ignores taps too.
    if (e.dragging || _visualState != VisualState::Open) return;
    if (DrawingLevelDescription* level = _level.Get()) Clicked.Invoke(*level);
}

// Builds the unlocking animation and hands it to the caller. Without a hierarchy the sequence is
// empty and the state does not change.
Platform::TweenSequence DrawingMenuItemController::DoOpen() {
    Platform::TweenSequence a = Platform::Tweens::Sequence();
    DrawingMenuItemHierarchy* h = _hierarchy.Get();
    if (h == nullptr) return a;
    Platform::Image* icon = h->Icon.Get();
    if (icon != nullptr) {
        // Switched on but fully transparent, so that the fade below can bring the picture in.
        icon->sceneNode().SetActive(true);
        icon->SetColor(Platform::Color(1, 1, 1, 0));
    }
    Platform::Transform* padlock = h->PadLockRoot.Get();
    // Without a padlock an equal pause takes its place, so the tile opens after the same 1.7
    // seconds.
    if (padlock != nullptr) a.Append(Platform::Tweens::Punch(*padlock, Platform::PunchKind::Rotation, Vector3(0, 0, 8), 1.7f, 10, 1.1f));
    else a.AppendInterval(1.7f);

    Platform::TweenSequence b = Platform::Tweens::Sequence();
    b.AppendInterval(0.5f);
    Platform::Ref<DrawingMenuItemHierarchy> ref(*h);
    b.AppendCallback([ref] {
        if (DrawingMenuItemHierarchy* hh = ref.Get())
            if (Platform::ParticleSystem* particles = hh->UnlockParticleSystem.Get()) {
                particles->sceneNode().SetActive(true);
                particles->Play();
            }
    });
    if (icon != nullptr) b.Append(Platform::Tweens::Fade(*icon, 1.0f, 0.7f));
    else b.AppendInterval(0.7f);
    if (padlock != nullptr) b.Join(Platform::Tweens::Scale(*padlock, Vector3(1.5f, 1.5f, 1.5f), 0.7f));
    if (Platform::SceneNode* locked = h->Locked.Get())
        for (Platform::Graphic* graphic : locked->GetComponentsInChildren<Platform::Graphic>(true)) b.Join(Platform::Tweens::Fade(*graphic, 0.0f, 0.7f));
    // Runs beside the padlock's shake: a wait of 0.5 and a fade of 0.7 seconds end at 1.2, well
    // before the shake does at 1.7, so the Locked node is hidden only after it has faded.
    a.Join(b);
    // The reference guards the scene objects, but the state is written through this, so the
    // sequence must be finished or killed before the tile is destroyed.
    a.AppendCallback([this, ref] {
        if (DrawingMenuItemHierarchy* hh = ref.Get())
            if (Platform::SceneNode* locked = hh->Locked.Get()) locked->SetActive(false);
        _visualState = VisualState::Open;
    });
    return a;
}

// Fills screenPoint at once with the place the tile will have after the scroll, so the caller need
// not wait for the returned tween.
Platform::Tween DrawingMenuItemController::ScrollToScreen(Vector3& screenPoint) {
    DrawingMenuItemHierarchy* h = _hierarchy.Get();
    Platform::ScrollView* scroll = _scrollRect.Get();
    auto* tileRect = h != nullptr ? dynamic_cast<Platform::RectTransform*>(&h->transform()) : nullptr;
    Platform::RectTransform* viewport = scroll != nullptr ? scroll->viewport() : nullptr;
    if (viewport == nullptr && scroll != nullptr) viewport = dynamic_cast<Platform::RectTransform*>(&scroll->transform());
    if (tileRect == nullptr || viewport == nullptr) {
        screenPoint = Position();
        // An empty delay of the same length lets callers chain on the result as if a scroll had
        // run.
        return Platform::Tweens::DelayedCall(ScrollSeconds, [] {});
    }
    const Platform::Bounds tile = Corvane::Lib::Extensions::Extensions::GetBounds(*tileRect);
    const Platform::Bounds view = Corvane::Lib::Extensions::Extensions::GetBounds(*viewport);
    float shift = 0.0f;
    // Finds the smallest move that shows the tile. In a view from 0 to 10, a tile from 9 to 11
    // gives -1 and one from -2 to 0 gives 2; a tile fully inside gives 0. For a tile that sticks
    // out on both sides the left edge wins.
    if (tile.min().x < view.min().x) shift = view.min().x - tile.min().x;
    else if (tile.max().x > view.max().x) shift = view.max().x - tile.max().x;
    const Vector3 after(tile.center.x + shift, 0.0f, 0.0f);
    const Platform::Canvas* canvas = h->sceneNode().GetComponentInParent<Platform::Canvas>(true);
    const Platform::Camera* camera = canvas != nullptr ? canvas->rootCanvas().worldCamera() : nullptr;
    // Without a canvas camera the world point is passed on unprojected.
    screenPoint = camera != nullptr ? camera->WorldToScreenPoint(after) : after;
    Platform::RectTransform* content = scroll->content();
    if (content == nullptr) return Platform::Tweens::DelayedCall(ScrollSeconds, [] {});
    // The content moves by the same shift that went into screenPoint, so the two agree when the
    // tween ends.
    return Platform::Tweens::MoveX(*content, content->position().x + shift, ScrollSeconds);
}

}  // namespace Parlorama
