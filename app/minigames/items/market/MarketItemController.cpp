/*
 * Turns a good's template into an object the player can tap, drag and drop, and carries it from
 * shelf to cart, checkout and mouth. On the shelf it is a trigger with pointer handlers; a drop
 * inside the zone given to SetZone leads to OnMoveToCartCompleted, which hands it to physics at
 * 0.8 of its size, and then raises AddToCart. PrepareToEat later makes the same object draggable
 * again. _moveTween carries the movements and scalings, one replacing another, while the eat fade
 * has its own tween. Positions and scales return to values saved beforehand.
 */
#include "app/minigames/items/market/MarketItemController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/conversation/awards/UfoController.h"
#include "app/shell/ui/MainCamera.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/PhysicsLayers.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

namespace Parlorama {

using Kestrel::Service::ServiceContainer;
using Platform::Vector2;
using Platform::Vector3;

MarketItemController::MarketItemController(MarketLevelItemDescription& level, MarketItemHierarchy& hierarchy, int baseSortingOrder,
                                           const MarketMaterials* marketMaterials)
    : _mainCamera(&ServiceContainer::PermanentServices().GetService<MainCamera>()),
      _eventProxy(&ServiceContainer::PermanentServices().GetService<Corvane::Services::EngineEventProxy>()),
      _description(level),
      _hierarchy(hierarchy),
      _baseSortingOrder(baseSortingOrder) {
    if (hierarchy.RigidBody) _rigidbody2D = hierarchy.RigidBody;
    // Saved before anything moves. A missed drop on the shelf flies back to this position, and the
    // scale effects are multiples of this scale, so repeated effects do not add up.
    if (Platform::Transform* item = ItemTransform()) {
        _savedPosition = item->position();
        _savedScale = item->localScale();
    }
    AssignPointerHandlers();
    std::weak_ptr<bool> alive = _alive;
    if (Trigger2DProxyComponent* triggers = hierarchy.Trigger2DProxy.Get()) {
        // The zone name is read when the event arrives, so SetZone can switch from one zone to
        // another without new handlers.
        _enterToken = triggers->TriggerEnter.Add([this, alive](Platform::Collider2D& other) {
            if (!alive.expired() && _zoneSet && other.name() == _zoneName) _inZone = true;
        });
        _exitToken = triggers->TriggerExit.Add([this, alive](Platform::Collider2D& other) {
            if (!alive.expired() && _zoneSet && other.name() == _zoneName) _inZone = false;
        });
    }
    Platform::Rigidbody2D* body = Body();
    if (body != nullptr) {
        // As a trigger the good passes through others while it is on the shelf or dragged over
        // them. OnMoveToCartCompleted makes it solid.
        if (auto* collider = body->sceneNode().GetComponent<Platform::Collider2D>()) collider->SetIsTrigger(true);
        if (auto* sprite = body->sceneNode().GetComponent<Platform::SpriteRenderer>()) _itemSprite = *sprite;
    }
    if (Platform::SpriteRenderer* sprite = _itemSprite.Get()) {
        sprite->SetSortingOrder(_baseSortingOrder + PlaceOrder);
        if (marketMaterials != nullptr && marketMaterials->MarketItemMaterial) sprite->SetSharedMaterial(marketMaterials->MarketItemMaterial);
        // The glow is a child with the same sprite, one sorting order higher, so it follows the
        // good and covers it exactly. It stays inactive until Highlight.
        Platform::SceneNode& node = Platform::SceneNode::Create("Glow");
        node.SetActive(false);
        node.transform().SetParent(&sprite->transform(), false);
        node.transform().SetLocalPosition(Vector3::zero);
        auto& glow = node.AddComponent<Platform::SpriteRenderer>();
        glow.SetSortingLayerName(sprite->sortingLayerName());
        glow.SetSortingOrder(sprite->sortingOrder() + 1);
        glow.SetSprite(sprite->sprite() != nullptr ? Platform::Ref<Platform::Sprite>(*sprite->sprite()) : Platform::Ref<Platform::Sprite>());
        if (marketMaterials != nullptr) glow.SetSharedMaterial(marketMaterials->MarketItemGlowMaterial);
        _glowSpriteRenderer = glow;
    }
}

// Handlers left on the proxies check the liveness token: they may outlive this object.
MarketItemController::~MarketItemController() { *_alive = false; }

Platform::Transform* MarketItemController::ItemTransform() const {
    Platform::Rigidbody2D* body = Body();
    return body != nullptr ? &body->transform() : nullptr;
}

// The sprite is taken from the body's own node, so this is the same transform as ItemTransform
// gives.
Platform::Transform* MarketItemController::ItemSpriteTransform() const {
    Platform::SpriteRenderer* sprite = _itemSprite.Get();
    return sprite != nullptr ? &sprite->transform() : nullptr;
}

// _inZone is reset because enter events come only on crossing the edge: a good already inside the
// new zone counts as outside until it enters again. Null turns dropping off.
void MarketItemController::SetZone(Platform::Collider2D* zone) {
    _zoneSet = zone != nullptr;
    _zoneName = zone != nullptr ? zone->name() : std::string();
    _inZone = false;
}

// Does nothing while tokens are held, so a repeated call, as from PrepareToEat, does not double
// the events. UnAssignPointerHandlers relies on the order of the tokens: BeginDrag, EndDrag, Drag,
// PointerUp.
void MarketItemController::AssignPointerHandlers() {
    MarketItemHierarchy* h = _hierarchy.Get();
    PointerEventProxyComponent* pointer = h != nullptr ? h->PointerEventProxy.Get() : nullptr;
    if (pointer == nullptr || !_pointerTokens.empty()) return;
    std::weak_ptr<bool> alive = _alive;
    _pointerTokens.push_back(pointer->BeginDrag.Add([this, alive](Platform::PointerEventData& e) {
        if (!alive.expired()) HandleBeginDrag(e);
    }));
    _pointerTokens.push_back(pointer->EndDrag.Add([this, alive](Platform::PointerEventData& e) {
        if (!alive.expired()) HandleEndDrag(e);
    }));
    _pointerTokens.push_back(pointer->Drag.Add([this, alive](Platform::PointerEventData& e) {
        if (!alive.expired()) HandleDrag(e);
    }));
    _pointerTokens.push_back(pointer->PointerUp.Add([this, alive](Platform::PointerEventData& e) {
        if (!alive.expired()) HandlePointerUp(e);
    }));
}

void MarketItemController::UnAssignPointerHandlers() {
    MarketItemHierarchy* h = _hierarchy.Get();
    PointerEventProxyComponent* pointer = h != nullptr ? h->PointerEventProxy.Get() : nullptr;
    if (pointer != nullptr && _pointerTokens.size() == 4) {
        pointer->BeginDrag.Remove(_pointerTokens[0]);
        pointer->EndDrag.Remove(_pointerTokens[1]);
        pointer->Drag.Remove(_pointerTokens[2]);
        pointer->PointerUp.Remove(_pointerTokens[3]);
    }
    // Cleared even when the proxy is gone, since leftover tokens would keep AssignPointerHandlers
    // from attaching again.
    _pointerTokens.clear();
}

void MarketItemController::SetOrder(int order) {
    if (Platform::SpriteRenderer* sprite = _itemSprite.Get()) sprite->SetSortingOrder(order);
}

// An unknown layer name is only logged, and the good stays on the layer it has.
void MarketItemController::SetLayer(const char* name) {
    Platform::Rigidbody2D* body = Body();
    if (body == nullptr) return;
    const int layer = Platform::PhysicsLayers::Find(name);
    if (layer < 0) Platform::Debug::LogWarning(std::string("[Market] No physics layer named ") + name);
    else body->sceneNode().SetLayer(layer);
}

void MarketItemController::SetPointerCollider(bool enabled) {
    MarketItemHierarchy* h = _hierarchy.Get();
    PointerEventProxyComponent* pointer = h != nullptr ? h->PointerEventProxy.Get() : nullptr;
    if (pointer == nullptr) return;
    if (auto* collider = pointer->sceneNode().GetComponent<Platform::Collider2D>()) collider->SetEnabled(enabled);
}

// Lifts the good out for presentation and saves its place and order for MoveToStartPosition, which
// therefore comes after it. A second Show before that return would save the shown place as home. A
// new good appears at once at double size and the returned sequence is empty; otherwise it fades
// in while growing to 2.5 in 0.2 s, then settles at 2 in 0.3 s.
Platform::TweenSequence MarketItemController::Show(Vector3 startPosition, int order, bool isNew) {
    if (_moveTween.IsActive()) _moveTween.Kill();
    _moveTween = Platform::Tweens::Sequence();
    Platform::SpriteRenderer* sprite = _itemSprite.Get();
    if (sprite == nullptr) return _moveTween;
    Platform::Transform& t = sprite->transform();
    _savedSpritePosition = t.position();
    _savedItemOrder = sprite->sortingOrder();
    sprite->SetSortingOrder(order);
    t.SetPosition(startPosition);
    if (isNew) {
        Platform::Color c = sprite->color();
        c.a = 1.0f;
        sprite->SetColor(c);
        t.SetLocalScale(_savedScale * 2.0f);
        return _moveTween;
    }
    _moveTween.Append(Platform::Tweens::Fade(*sprite, 1.0f, 0.2f));
    _moveTween.Join(Platform::Tweens::Scale(t, _savedScale * 2.5f, 0.2f));
    _moveTween.Append(Platform::Tweens::Scale(t, _savedScale * 2.0f, 0.3f));
    return _moveTween;
}

// Appends to the caller's sequence when one is given, so passing the one from Show makes the
// flight home wait for the showing to end.
Platform::TweenSequence MarketItemController::MoveToStartPosition(Platform::TweenSequence sequence) {
    _moveTween = sequence ? std::move(sequence) : Platform::Tweens::Sequence();
    Platform::SpriteRenderer* sprite = _itemSprite.Get();
    if (sprite == nullptr) return _moveTween;
    _moveTween.Append(Platform::Tweens::Move(sprite->transform(), _savedSpritePosition, 0.5f));
    _moveTween.Join(Platform::Tweens::Scale(sprite->transform(), _savedScale, 0.5f));
    std::weak_ptr<bool> alive = _alive;
    // Copied now, so a later Show cannot change the order this flight restores.
    const int order = _savedItemOrder;
    _moveTween.AppendCallback([this, alive, order] {
        if (!alive.expired()) SetOrder(order);
    });
    return _moveTween;
}

// Only the alpha goes to zero: the node and its colliders stay active. Show makes the sprite
// visible again.
void MarketItemController::Hide() {
    if (Platform::SpriteRenderer* sprite = _itemSprite.Get()) {
        Platform::Color c = sprite->color();
        c.a = 0.0f;
        sprite->SetColor(c);
    }
}

// _isHintPlayed is set first, so it is recorded even when the good already glows or has no glow.
// The glow rises for 0.4 s and falls for 0.4 s, looping every 0.8 s without end.
void MarketItemController::Highlight() {
    _isHintPlayed = true;
    if (_highlighted) return;
    Platform::SpriteRenderer* glow = _glowSpriteRenderer.Get();
    if (glow == nullptr) return;
    _highlighted = true;
    glow->sceneNode().SetActive(true);
    if (_moveTween.IsActive()) _moveTween.Kill();
    glow->SetColor(Platform::Color(1.0f, 1.0f, 1.0f, 0.0f));
    _moveTween = Platform::Tweens::Sequence();
    _moveTween.Append(Platform::Tweens::ColorTo(*glow, Platform::Color(1.0f, 1.0f, 1.0f, 1.0f), 0.4f).SetEase(Platform::Ease::Linear));
    _moveTween.Append(Platform::Tweens::ColorTo(*glow, Platform::Color(1.0f, 1.0f, 1.0f, 0.0f), 0.4f).SetEase(Platform::Ease::Linear));
    _moveTween.SetLoops(-1);
}

// Hides the glow node only. The endless tween stays in _moveTween until the next animation kills
// it.
void MarketItemController::DisableHighlight() {
    if (!_highlighted) return;
    _highlighted = false;
    if (Platform::SpriteRenderer* glow = _glowSpriteRenderer.Get()) glow->sceneNode().SetActive(false);
}

// An impulse is divided by the body's mass, so heavier goods hop less.
void MarketItemController::Push() {
    if (Platform::Rigidbody2D* body = Body()) body->AddForce(Vector2(0.0f, 3.0f), Platform::ForceMode2D::Impulse);
    CheckSpeed();
}

// Hands the good to the UfoController. The body is made kinematic and stopped first, so that
// gravity does not fight the flight, and SpeedChanged loses its listeners, so the landing at the
// end is not reported to earlier ones. On arrival OnMoveToCartCompleted returns the good to
// physics. Without a body the result is an empty sequence and no arrival follows.
Platform::TweenSequence MarketItemController::MoveToTerminal(UfoController& ufoController, Vector3 position) {
    CanBeAddToCart = false;
    SpeedChanged.Clear();
    Platform::Rigidbody2D* body = Body();
    if (body != nullptr) {
        body->SetBodyType(Platform::RigidbodyType2D::Kinematic);
        body->SetVelocity(Vector2::zero);
        Vector3 p = body->transform().position();
        p.z = -4.0f;
        body->transform().SetPosition(p);
    }
    if (_moveTween.IsActive()) _moveTween.Kill();
    DisableHighlight();
    SetOrder(_baseSortingOrder + DropOrder);
    if (body == nullptr) return _moveTween = Platform::Tweens::Sequence();
    std::weak_ptr<bool> alive = _alive;
    _moveTween = ufoController.DoMove(body->transform(), position, 5.0f, [this, alive] {
        if (!alive.expired()) OnMoveToCartCompleted();
    });
    return _moveTween;
}

void MarketItemController::SetHorizontalSpeed(float horizontalVelocity) {
    Platform::Rigidbody2D* body = Body();
    // A kinematic good is being carried or was halted by StopMove, so the belt must not move it.
    if (body == nullptr || body->bodyType() == Platform::RigidbodyType2D::Kinematic) return;
    // The vertical speed is kept, so a good still falling onto the belt goes on falling.
    body->SetVelocity(Vector2(horizontalVelocity, body->velocity().y));
    Platform::Transform& t = body->transform();
    // The distance expected in one physics step: at speed 2 and a step of 0.02 s it is 0.04 times
    // BeltNudge. If the good moved less than that since the last call, it is shifted by this
    // amount. The first call has nothing to compare with and only records the position.
    const float step = horizontalVelocity * BeltNudge * Platform::Time::fixedDeltaTime();
    // A good stuck on the belt keeps moving.
    if (_previousPositionOnBelt && std::abs(t.position().x - _previousPositionOnBelt->x) < std::abs(step)) {
        Vector3 p = t.position();
        p.x += step;
        t.SetPosition(p);
    }
    // Recorded after the shift, so that the shift is not taken for the good's own movement next
    // time.
    _previousPositionOnBelt = t.position();
}

// The spin is cleared as well, because a kinematic body keeps turning at its angular velocity.
// ContinueMove is the counterpart and starts the good from rest.
void MarketItemController::StopMove() {
    if (Platform::Rigidbody2D* body = Body()) {
        body->SetBodyType(Platform::RigidbodyType2D::Kinematic);
        body->SetVelocity(Vector2::zero);
        body->SetAngularVelocity(0.0f);
    }
}

void MarketItemController::ContinueMove() {
    if (Platform::Rigidbody2D* body = Body()) {
        body->SetBodyType(Platform::RigidbodyType2D::Dynamic);
        body->SetVelocity(Vector2::zero);
    }
}

// The flags are set at once, so a good that is still fading already counts as eaten and ignores
// input; Eaten follows after 0.5 s. Being a separate tween, the fade survives the code that kills
// _moveTween.
void MarketItemController::Eat(std::function<void()> callback) {
    _isEaten = true;
    Locked = true;
    if (_eatTween.IsActive()) _eatTween.Kill();
    _eatTween = Platform::Tweens::Sequence();
    if (Platform::SpriteRenderer* sprite = _itemSprite.Get()) _eatTween.Append(Platform::Tweens::Fade(*sprite, 0.0f, 0.5f));
    else _eatTween.AppendInterval(0.5f);
    std::weak_ptr<bool> alive = _alive;
    _eatTween.AppendCallback([this, alive, callback = std::move(callback)] {
        // The callback belongs to the caller, so it runs even if the good is gone. It may also
        // release the good itself, hence the test after it.
        if (callback) callback();
        if (alive.expired()) return;
        if (MarketItemHierarchy* h = _hierarchy.Get()) h->sceneNode().SetActive(false);
        Eaten.Invoke();
    });
}

// Undoes what the cart did: OnMoveToCartCompleted had removed the pointer handlers and switched
// the touch area off. Shopping listeners are dropped so that a drop on the mouth is not taken for
// a purchase, which means new ones must be added after this call. From here on a drag starts from
// wherever the good lies.
void MarketItemController::PrepareToEat() {
    IsDragBlocked = false;
    Locked = false;
    CanBeAddToCart = true;
    AddToCart.Clear();
    WrongTry.Clear();
    Clicked.Clear();
    BeginTake.Clear();
    SetPointerCollider(true);
    AssignPointerHandlers();
    _preparedToEat = true;
}

void MarketItemController::HandlePointerUp(Platform::PointerEventData& e) {
    // A release that ends a drag is left to HandleEndDrag, so a drop is not also a click.
    if (Locked || _preparedToEat || e.dragging) return;
    Clicked.Invoke(*this);
    if (_moveTween.IsActive()) _moveTween.Kill();
    Platform::Transform* t = ItemTransform();
    if (t == nullptr) return;
    // The killed tween may have stopped in mid-bounce, so the new one starts from the saved size.
    // Its seven steps of 0.16 s take 1.12 s and end at exactly 1.0.
    t->SetLocalScale(_savedScale);
    _moveTween = Platform::Tweens::Sequence();
    for (float f : {0.85f, 1.5f, 0.9f, 1.2f, 0.95f, 1.1f, 1.0f}) _moveTween.Append(Platform::Tweens::Scale(*t, _savedScale * f, 0.16f));
}

void MarketItemController::HandleBeginDrag(Platform::PointerEventData&) {
    if (IsDragBlocked || Locked) return;
    BeginTake.Invoke(*this);
    Platform::Transform* t = ItemTransform();
    if (t == nullptr) return;
    t->SetLocalScale(_savedScale * 1.1f);
    SetOrder(_baseSortingOrder + DragOrder);
    if (_preparedToEat) {
        // In the cart the good has no fixed place, so home becomes the spot it was picked up from.
        // The body turns kinematic so that gravity does not pull it away from the pointer.
        _savedPosition = t->position();
        if (Platform::Rigidbody2D* body = Body()) body->SetBodyType(Platform::RigidbodyType2D::Kinematic);
        SetLayer(DragLayer);
        Taken.Invoke();
    }
    // Done after _savedPosition is taken, so a missed drop also returns the good to its old depth.
    Vector3 p = t->position();
    p.z = -9.5f;
    t->SetPosition(p);
}

void MarketItemController::HandleDrag(Platform::PointerEventData& e) {
    if (IsDragBlocked || Locked) return;
    Platform::Transform* t = ItemTransform();
    if (t == nullptr) return;
    const Vector3 now = _mainCamera->ScreenToWorldPoint(Vector3(e.position.x, e.position.y, 0.0f));
    // Both the previous and the current pointer position are converted to world space, and the
    // good moves by the difference. It thus keeps its offset from the pointer instead of jumping
    // to it: at 100 pixels per unit, a 50 pixel move shifts it by 0.5.
    const Vector2 before = e.position - e.delta;
    const Vector3 then = _mainCamera->ScreenToWorldPoint(Vector3(before.x, before.y, 0.0f));
    const Vector3 delta = now - then;
    t->SetPosition(t->position() + Vector3(delta.x, delta.y, 0.0f));
}

void MarketItemController::HandleEndDrag(Platform::PointerEventData&) {
    if (IsDragBlocked || Locked) return;
    // An accepted drop returns early, so neither Drop nor the flight home follows. The physics
    // state is changed before AddToCart is raised, so listeners find the good already settled.
    if (CanBeAddToCart && _inZone) {
        Platform::Debug::Log("Added to cart");
        OnMoveToCartCompleted();
        AddToCart.Invoke(*this);
        return;
    }
    // A good that is not wanted here raises WrongTry and then Drop, and flies home like one
    // released outside the zone.
    if (!CanBeAddToCart && _inZone) WrongTry.Invoke(*this);
    Drop.Invoke();
    Platform::Transform* t = ItemTransform();
    if (t == nullptr) return;
    // At least 1, so the division below is defined even for a screen of zero width.
    const float width = static_cast<float>(std::max(Platform::Screen::width(), 1));
    const float duration = std::max(0.3f, Vector3::Distance(t->position(), _savedPosition) / width);
    if (_moveTween.IsActive()) _moveTween.Kill();
    _moveTween = Platform::Tweens::Sequence();
    _moveTween.Append(Platform::Tweens::Move(*t, _savedPosition, duration));
    // Goods in the cart rest at 0.8 of their size, those on the shelf at full size.
    _moveTween.Join(Platform::Tweens::Scale(*t, _preparedToEat ? _savedScale * 0.8f : _savedScale, duration));
    std::weak_ptr<bool> alive = _alive;
    _moveTween.AppendCallback([this, alive] {
        if (alive.expired()) return;
        if (!_preparedToEat) {
            SetOrder(_baseSortingOrder + PlaceOrder);
            return;
        }
        // The body becomes dynamic only on arrival; earlier, gravity would pull against the tween.
        if (Platform::Rigidbody2D* body = Body()) body->SetBodyType(Platform::RigidbodyType2D::Dynamic);
        SetLayer(RestLayer);
    });
}

// Ends an accepted drop as well as the flight from MoveToTerminal. While shopping, the good is
// released to physics, loses its pointer handlers and has its fall tracked. When it is dropped on
// the mouth, the body stays kinematic, so the good hangs there while Eat fades it.
void MarketItemController::OnMoveToCartCompleted() {
    // After a flight this runs inside that tween's own callback, so the handle is let go rather
    // than killed.
    _moveTween = nullptr;
    SetOrder(_baseSortingOrder + DropOrder);
    SetLayer(RestLayer);
    Platform::Rigidbody2D* body = Body();
    if (!_preparedToEat) {
        if (body != nullptr) {
            body->SetBodyType(Platform::RigidbodyType2D::Dynamic);
            body->SetVelocity(Vector2::zero);
        }
        _savedScaleForSpeedTracking = _savedScale * 0.8f;
        UnAssignPointerHandlers();
        StartSpeedTracking();
    }
    // Solid from now on, so the good can rest on the cart and on other goods, while its touch area
    // no longer takes the pointer.
    if (body != nullptr)
        if (auto* collider = body->sceneNode().GetComponent<Platform::Collider2D>()) collider->SetIsTrigger(false);
    SetPointerCollider(false);
    if (Platform::Transform* t = ItemTransform()) _moveTween = Platform::Tweens::Sequence().Append(Platform::Tweens::Scale(*t, _savedScale * 0.8f, 0.3f));
}

void MarketItemController::StartSpeedTracking() {
    Platform::Rigidbody2D* body = Body();
    if (body == nullptr) return;
    // Refreshed even when tracking already runs, so a new fall is not compared with the speed of
    // an old one. The token check below prevents a second subscription.
    _lastVelocityValue = body->velocity();
    if (_speedToken) return;
    std::weak_ptr<bool> alive = _alive;
    _speedToken = _eventProxy->Updated.Add([this, alive] {
        if (!alive.expired()) CheckSpeed();
    });
}

void MarketItemController::StopSpeedTracking() {
    if (_speedToken) _eventProxy->Updated.Remove(_speedToken);
    _speedToken = {};
}

// Detects the landing. While a good falls, its vertical speed keeps dropping; the first rise means
// that it hit something. With 0, -2, -5, -1 the last value is above -5, so tracking stops, the
// good is squashed and SpeedChanged is raised.
void MarketItemController::CheckSpeed() {
    Platform::Rigidbody2D* body = Body();
    Platform::Transform* t = ItemTransform();
    if (body == nullptr || t == nullptr) {
        StopSpeedTracking();
        return;
    }
    const Vector2 v = body->velocity();
    if (v.y <= _lastVelocityValue.y) {
        _lastVelocityValue = v;
        return;
    }
    // Stopped before the event, so one fall gives one landing.
    StopSpeedTracking();
    if (_moveTween.IsActive()) _moveTween.Kill();
    const Vector3 s = _savedScaleForSpeedTracking;
    _moveTween = Platform::Tweens::Sequence();
    // Wide and flat, then back, 0.2 s each. A good of size 1 rests at 0.8, so it goes to 1.12 by
    // 0.48 and returns.
    _moveTween.Append(Platform::Tweens::Scale(*t, Vector3(1.4f * s.x, 0.6f * s.y, s.z), 0.2f));
    _moveTween.Append(Platform::Tweens::Scale(*t, s, 0.2f));
    SpeedChanged.Invoke();
}

// Stops the tweens and the frame updates, which could still call into this object. The scene node
// is not destroyed, and the proxies keep their handlers.
void MarketItemController::Dispose() {
    if (_moveTween.IsActive()) _moveTween.Kill();
    if (_eatTween.IsActive()) _eatTween.Kill();
    StopSpeedTracking();
}

}  // namespace Parlorama
