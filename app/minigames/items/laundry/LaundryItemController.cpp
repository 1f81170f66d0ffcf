/*
 * Moves one garment through the run and lets the child drag it. The controller keeps a single move
 * sequence, which each new move kills and replaces, and switches the body between kinematic for
 * flights and dynamic for lying among other garments. A garment that is asked about flies with
 * StartMoveTo and then ContinueMove; one that is just named takes MoveToDryer. What the pointer
 * does lies in an exchangeable behaviour, which follows the drop zone and raises events. Callbacks
 * carry a weak liveness token beside this, so they do nothing after their owner is gone.
 */
#include "app/minigames/items/laundry/LaundryItemController.h"

#include <cmath>
#include <utility>

#include "app/conversation/awards/UfoController.h"
#include "app/shell/ui/MainCamera.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/PhysicsLayers.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace Parlorama {

using Platform::Vector2;
using Platform::Vector3;

// Fades the picture and its dirt together; dirt left at full alpha would hang in the air over a
// faded garment. The colour itself is kept, and sprites that are absent are skipped.
void LaundryItemBehaviour::SetSpritesAlpha(float alpha) {
    auto setAlpha = [alpha](Platform::SpriteRenderer* sprite) {
        if (sprite == nullptr) return;
        Platform::Color c = sprite->color();
        c.a = alpha;
        sprite->SetColor(c);
    };
    setAlpha(ItemSprite());
    if (Context.Hierarchy != nullptr)
        for (const auto& dirt : Context.Hierarchy->DirtSprites) setAlpha(dirt.Get());
}

// ---- LaundryItemController ----------------------------------------------------------------------

LaundryItemController::LaundryItemController(LaundryLevelItemDescription& description, LaundryItemHierarchy& itemHierarchy,
                                             int baseSortingOrder, Platform::SceneNode* dropFxBlueprint)
    : _description(description),
      _hierarchy(itemHierarchy),
      _eventProxy(&Kestrel::Service::ServiceContainer::PermanentServices().GetService<Corvane::Services::EngineEventProxy>()),
      _baseSortingOrder(baseSortingOrder) {
    if (dropFxBlueprint != nullptr) _dropFxBlueprint = *dropFxBlueprint;
    // Taken before any move has changed the scale. Trips to the machine and the basin both shrink
    // to 0.7 of this value, so doing one after the other still gives 0.7 and not 0.49.
    if (Platform::Transform* item = ItemTransform()) _savedScale = item->localScale();
    SetSortingOrder(InContainerSortingOrder());
    if (Platform::Rigidbody2D* body = itemHierarchy.RigidBody.Get()) {
        const int layer = Platform::PhysicsLayers::Find(PhysicsLayer);
        // A name that is not found gives a negative number, which must not be set as a layer; the
        // garment then keeps the layer of its template.
        if (layer < 0) Platform::Debug::LogWarning(std::string("[Laundry] No physics layer named ") + PhysicsLayer);
        else body->sceneNode().SetLayer(layer);
    }
    // Carries a plain pointer to this controller, which is one reason why behaviours test their
    // own token and the pointer before using it.
    _context = {&itemHierarchy, this};
}

// The watch's handler checks the liveness token: the proxy may be gone by now.
LaundryItemController::~LaundryItemController() { *_alive = false; }

// The node with the rigid body, which the flights move. It is distinct from ItemRootTransform, the
// node of the hierarchy component, which dragging moves.
Platform::Transform* LaundryItemController::ItemTransform() const {
    LaundryItemHierarchy* h = _hierarchy.Get();
    Platform::Rigidbody2D* body = h != nullptr ? h->RigidBody.Get() : nullptr;
    return body != nullptr ? &body->transform() : nullptr;
}

Platform::Transform* LaundryItemController::ItemRootTransform() const {
    LaundryItemHierarchy* h = _hierarchy.Get();
    return h != nullptr ? &h->transform() : nullptr;
}

Platform::SpriteRenderer* LaundryItemController::MainSpriteRenderer() const {
    LaundryItemHierarchy* h = _hierarchy.Get();
    return h != nullptr ? h->ItemSprite.Get() : nullptr;
}

// Takes the garment from one way of handling to the next. The old behaviour is disposed before the
// new one is initialised, so the two do not hold the zone's triggers at once. Null is allowed and
// leaves the garment without a behaviour.
void LaundryItemController::SetBehaviour(std::shared_ptr<LaundryItemBehaviour> behaviour) {
    if (_behaviour) _behaviour->Dispose();
    _behaviour = std::move(behaviour);
    if (_behaviour) _behaviour->Init(_context);
}

void LaundryItemController::SetSortingOrder(int order) {
    if (LaundryItemHierarchy* h = _hierarchy.Get())
        if (Platform::SortingGroup* group = h->SortingGroup.Get()) group->SetSortingOrder(order);
}

void LaundryItemController::SetBodyType(Platform::RigidbodyType2D type) {
    if (LaundryItemHierarchy* h = _hierarchy.Get())
        if (Platform::Rigidbody2D* body = h->RigidBody.Get()) body->SetBodyType(type);
}

// Flies the body to the drum in one second while it spins and shrinks, then hands it to physics.
// Without a body the sequence comes back empty, so a caller can still append to it.
Platform::TweenSequence LaundryItemController::MoveToWashMachine(Vector3 position) {
    if (_moveSequence.IsActive()) _moveSequence.Kill();
    _moveSequence = Platform::Tweens::Sequence();
    Platform::Transform* item = ItemTransform();
    if (item == nullptr) return _moveSequence;
    _moveSequence.Append(Platform::Tweens::Move(*item, position, 1.0f));
    // Two full turns clockwise. The rotate mode is needed for that: -720 degrees is the same pose
    // as 0, so a shortest-way rotation would not turn at all.
    _moveSequence.Join(Platform::Tweens::LocalRotate(*item, Vector3(0.0f, 0.0f, -720.0f), 1.0f, Platform::RotateMode::FastBeyond360));
    _moveSequence.Join(Platform::Tweens::Scale(*item, _savedScale * 0.7f, 1.0f));
    std::weak_ptr<bool> alive = _alive;
    _moveSequence.AppendCallback([this, alive] {
        if (alive.expired()) return;
        // Dragging made the collider a trigger. It has to be solid again before the body turns
        // dynamic, or the garment would fall through the drum.
        if (LaundryItemHierarchy* h = _hierarchy.Get())
            if (Platform::Rigidbody2D* body = h->RigidBody.Get())
                if (auto* collider = body->sceneNode().GetComponent<Platform::Collider2D>()) collider->SetIsTrigger(false);
        SetBodyType(Platform::RigidbodyType2D::Dynamic);
        SetSortingOrder(InContainerSortingOrder());
    });
    return _moveSequence;
}

// Throws the garment into the basin along an arc, lets it fall the last bit under physics and then
// waits for the landing. The duration is the caller's, so garments can follow each other at
// different speeds.
Platform::TweenSequence LaundryItemController::MoveToBasin(Vector3 position, float duration) {
    if (_moveSequence.IsActive()) _moveSequence.Kill();
    _moveSequence = Platform::Tweens::Sequence();
    Platform::Transform* item = ItemTransform();
    Platform::Transform* root = ItemRootTransform();
    if (item == nullptr || root == nullptr) return _moveSequence;
    // Scatters the garments so that they do not land in one pile. The spread has a radius of up to
    // 0.5 around a point 0.25 left of and below the given one: for (2, 1) the centre is (1.75,
    // 0.75).
    const Vector2 spread = Platform::Random::PointInUnitCircle() * 0.5f;
    const Vector3 target = position - Vector3(0.25f, 0.25f, 0.0f) + Vector3(spread.x, spread.y, 0.0f);
    std::weak_ptr<bool> alive = _alive;
    // Kinematic for the flight, or gravity and collisions would pull against the tween. It is done
    // in a callback so that it happens when the sequence starts and not when it is built.
    _moveSequence.AppendCallback([this, alive] {
        if (alive.expired()) return;
        SetBodyType(Platform::RigidbodyType2D::Kinematic);
        SetSortingOrder(DragSortingOrder());
    });
    // The start is read now, in the space of the body's parent, and the finish is in the root's
    // space. The arc is right when the body's node sits directly under the root, and when the
    // garment does not move between this call and the start of the sequence.
    const Vector3 start = item->localPosition();
    const Vector3 finish = root->InverseTransformPoint(target);
    const Vector3 along = finish - start;
    // The path turned a quarter circle anticlockwise, with the same length in the plane, so a
    // longer throw also bulges more.
    const Vector3 normal(-along.y, along.x, along.z);
    Platform::Ref<Platform::Transform> moved(*item);
    // The factor is 0 at both ends and 0.25 in the middle. For a path of (4, 0) the normal is (0,
    // 4), and halfway the garment is at (2, 1) from its start: a bulge of a quarter of the
    // distance. For a path to the left the bulge is downwards.
    Platform::Tween arc = Platform::Tweens::Value(0.0f, 1.0f, duration, [moved, start, along, normal](float t) {
        if (Platform::Transform* m = moved.Get()) m->SetLocalPosition(start + along * t + normal * (0.25f - (t - 0.5f) * (t - 0.5f)));
    });
    arc.SetEase(Platform::Ease::InQuad);
    _moveSequence.Append(arc);
    _moveSequence.Join(Platform::Tweens::LocalRotate(*item, Vector3(0.0f, 0.0f, -720.0f), duration, Platform::RotateMode::FastBeyond360));
    _moveSequence.Join(Platform::Tweens::Scale(*item, _savedScale * 0.7f, duration));
    _moveSequence.AppendCallback([this, alive] {
        if (alive.expired()) return;
        // The order matters: the body must be dynamic before it gets its push, and the push must
        // be set before tracking starts, because StartSpeedTracking takes the current velocity as
        // its first value to compare with.
        SetBodyType(Platform::RigidbodyType2D::Dynamic);
        SetSortingOrder(InContainerSortingOrder());
        if (LaundryItemHierarchy* h = _hierarchy.Get())
            if (Platform::Rigidbody2D* body = h->RigidBody.Get()) body->SetVelocity(Vector2(1.0f, -2.0f));
        StartSpeedTracking();
    });
    return _moveSequence;
}

// Stops the move in progress, so that two sequences do not drive the same transform.
Platform::TweenSequence LaundryItemController::NewMove() {
    if (_moveSequence.IsActive()) _moveSequence.Kill();
    _moveSequence = Platform::Tweens::Sequence();
    return _moveSequence;
}

// Sets the depth and leaves x and y alone. It brings a garment forward for the flight and back to
// 0 when it is hung.
void LaundryItemController::SetWorldZ(float z) {
    if (Platform::Transform* item = ItemTransform()) {
        Vector3 p = item->position();
        p.z = z;
        item->SetPosition(p);
    }
}

// Undoes the tumbling and shrinking of the earlier trips while the saucer carries the garment. It
// ends at no rotation and a scale of one, not the saved scale, and the drying offset in
// ContinueMove relies on that pose. The drops are added in a callback, so they appear when the
// saucer has arrived.
Platform::TweenSequence LaundryItemController::Straighten() {
    Platform::TweenSequence straighten = Platform::Tweens::Sequence();
    std::weak_ptr<bool> alive = _alive;
    straighten.AppendCallback([this, alive] {
        if (!alive.expired()) PrepareForFlyAndAddDrops();
    });
    if (Platform::Transform* item = ItemTransform()) {
        straighten.Append(Platform::Tweens::LocalRotate(*item, Vector3::zero, FlightCarrySeconds));
        straighten.Join(Platform::Tweens::Scale(*item, Vector3::one, FlightCarrySeconds));
    }
    return straighten;
}

// First half of the way for a garment that is asked about: the saucer flies in, then carries it to
// the given x and y. The caller appends the question to the returned sequence. ContinueMove or
// Hide has to follow.
Platform::TweenSequence LaundryItemController::StartMoveTo(UfoController& ufoController, Vector3 position) {
    NewMove();
    Platform::Transform* item = ItemTransform();
    if (item == nullptr) return _moveSequence;
    SetWorldZ(FlightZ);
    // Needed before the saucer arrives: a body still dynamic would drift away from the spot the
    // saucer is flying to.
    StopMoving();
    _moveSequence.Append(ufoController.DoFlyIn(*item, FlightInSeconds));
    _moveSequence.Append(ufoController.DoCarry(*item, Vector3(position.x, position.y, FlightZ), FlightCarrySeconds, true));
    _moveSequence.Join(Straighten());
    return _moveSequence;
}

// Second half, after a right answer. The garment already hangs under the saucer and is straight,
// so there is no flight in and no Straighten. Without a sprite it is hung with no pins.
Platform::TweenSequence LaundryItemController::ContinueMove(UfoController& ufoController, Vector3 position,
                                                            const Platform::Ref<Platform::Sprite>& clothespinSprite) {
    NewMove();
    Platform::Transform* item = ItemTransform();
    LaundryItemHierarchy* h = _hierarchy.Get();
    if (item == nullptr || h == nullptr) return _moveSequence;
    // Puts the pinned point of the garment on the place, not its origin. With DryPosition (0, 1)
    // and a place at (10, 2) the body goes to (10, 1), and the point one unit above it meets the
    // place.
    const Vector3 target = position - h->DryPosition;
    _moveSequence.Append(ufoController.DoCarry(*item, target, FlightCarrySeconds, false));
    std::weak_ptr<bool> alive = _alive;
    _moveSequence.AppendCallback([this, alive, clothespinSprite] {
        if (!alive.expired() && clothespinSprite) CreateClothesPins(clothespinSprite);
    });
    _moveSequence.Append(ufoController.DoFlyAway(target, FlightAwaySeconds));
    return _moveSequence;
}

// The whole way in one sequence: fetch, carry and straighten, pin, and let the saucer leave. The z
// of the position is ignored. The drop callback comes last, after the saucer has gone.
Platform::TweenSequence LaundryItemController::MoveToDryer(UfoController& ufoController, Vector3 position,
                                                           const Platform::Ref<Platform::Sprite>& clothespinSprite,
                                                           std::function<void()> dropCallback, Platform::TweenSequence playItemNameSequence) {
    NewMove();
    Platform::Transform* item = ItemTransform();
    LaundryItemHierarchy* h = _hierarchy.Get();
    if (item == nullptr || h == nullptr) return _moveSequence;
    SetWorldZ(FlightZ);
    StopMoving();
    const Vector3 target = Vector3(position.x, position.y, FlightZ) - h->DryPosition;
    _moveSequence.Append(ufoController.DoFlyIn(*item, FlightInSeconds));
    _moveSequence.Append(ufoController.DoCarry(*item, target, FlightCarrySeconds, false));
    _moveSequence.Join(Straighten());
    // Joined to the carry so that the name is heard while the garment is in the air; an empty
    // sequence is left out.
    if (playItemNameSequence) _moveSequence.Join(playItemNameSequence);
    std::weak_ptr<bool> alive = _alive;
    _moveSequence.AppendCallback([this, alive, clothespinSprite] {
        if (alive.expired()) return;
        // Back to the depth of the room before the pins are made. During the flight the garment
        // was brought forward.
        SetWorldZ(0.0f);
        if (clothespinSprite) CreateClothesPins(clothespinSprite);
    });
    _moveSequence.Append(ufoController.DoFlyAway(target, FlightAwaySeconds));
    _moveSequence.AppendCallback([alive, drop = std::move(dropCallback)] {
        if (!alive.expired() && drop) drop();
    });
    return _moveSequence;
}

// Shows how far the wash has come, from 0 for dirty to 1 for done: 0.3 leaves the dirt at alpha
// 0.7. From 1 on, the dirt nodes are switched off, and a lower value later does not switch them on
// again.
void LaundryItemController::Clean(float value) {
    LaundryItemHierarchy* h = _hierarchy.Get();
    if (h == nullptr) return;
    for (const auto& ref : h->DirtSprites) {
        Platform::SpriteRenderer* dirt = ref.Get();
        if (dirt == nullptr) continue;
        if (value < 1.0f) dirt->SetColor(Platform::Color(1.0f, 1.0f, 1.0f, 1.0f - value));
        else dirt->sceneNode().SetActive(false);
    }
}

// Swirls the garment around the centre. The push is at a right angle to the line from the centre:
// a garment to the right, away (1, 0), is pushed along (0, -1), so the load turns clockwise. It is
// meant for the physics step, since it is scaled by the fixed delta time, and it also follows the
// time scale of the garment's move sequence.
void LaundryItemController::AddRadialForce(Vector2 center) {
    LaundryItemHierarchy* h = _hierarchy.Get();
    Platform::Rigidbody2D* body = h != nullptr ? h->RigidBody.Get() : nullptr;
    if (body == nullptr) return;
    const Vector2 away = (body->position() - center).normalized();
    const Vector2 direction(away.y, -away.x);
    body->AddForce(direction * (_moveSequence.timeScale() * Platform::Time::fixedDeltaTime()), Platform::ForceMode2D::Impulse);
}

// Watches the fall frame by frame until something stops it. Calling it again while a watch is
// running only renews the value to compare with and adds no second subscription.
void LaundryItemController::StartSpeedTracking() {
    LaundryItemHierarchy* h = _hierarchy.Get();
    Platform::Rigidbody2D* body = h != nullptr ? h->RigidBody.Get() : nullptr;
    if (body == nullptr) return;
    _lastVelocityValue = body->velocity();
    if (_watch) return;
    std::weak_ptr<bool> alive = _alive;
    _watch = _eventProxy->Updated.Add([this, alive] {
        if (!alive.expired()) WatchLanding();
    });
}

void LaundryItemController::WatchLanding() {
    LaundryItemHierarchy* h = _hierarchy.Get();
    Platform::Rigidbody2D* body = h != nullptr ? h->RigidBody.Get() : nullptr;
    Platform::Transform* item = ItemTransform();
    if (body == nullptr || item == nullptr) {
        StopWatch();
        return;
    }
    const Vector2 velocity = body->velocity();
    // While the garment falls freely its vertical speed keeps dropping, as in -2, -2.3, -2.7. The
    // first frame with a higher value, such as 0 after -2.7, means it has hit something. An equal
    // value counts as still falling.
    if (velocity.y <= _lastVelocityValue.y) {
        _lastVelocityValue = velocity;
        return;
    }
    // The fall has been stopped.
    StopWatch();
    if (_speedTween.IsActive()) _speedTween.Kill();
    const Vector3 s = item->localScale();
    _speedTween = Platform::Tweens::Sequence();
    // A short squash on landing: 30 percent wider and 30 percent flatter in 0.2 seconds, then back
    // to the scale it had on impact in another 0.2. Relative factors are used because the garment
    // is already shrunk at this point.
    _speedTween.Append(Platform::Tweens::Scale(*item, Vector3(1.3f * s.x, 0.7f * s.y, s.z), 0.2f));
    _speedTween.Append(Platform::Tweens::Scale(*item, s, 0.2f));
}

// Can be called without a running watch. Clearing the token lets StartSpeedTracking subscribe
// anew.
void LaundryItemController::StopWatch() {
    if (_watch) _eventProxy->Updated.Remove(_watch);
    _watch = {};
}

// Takes the body out of physics. The velocities are cleared as well, because a kinematic body
// keeps moving with the velocity it has.
void LaundryItemController::StopMoving() {
    SetBodyType(Platform::RigidbodyType2D::Kinematic);
    if (LaundryItemHierarchy* h = _hierarchy.Get())
        if (Platform::Rigidbody2D* body = h->RigidBody.Get()) {
            body->SetVelocity(Vector2::zero);
            body->SetAngularVelocity(0.0f);
        }
}

// Takes a garment out of the game after a failed answer. Input is cut first, so it cannot be
// grabbed while it fades.
void LaundryItemController::Hide() {
    LaundryItemHierarchy* h = _hierarchy.Get();
    if (h == nullptr) return;
    if (auto* proxy = h->PointerEventProxy.Get()) proxy->SetEnabled(false);
    if (_moveSequence.IsActive()) _moveSequence.Kill();
    _moveSequence = Platform::Tweens::Sequence();
    if (Platform::SpriteRenderer* sprite = h->ItemSprite.Get()) _moveSequence.Append(Platform::Tweens::Fade(*sprite, 0.0f, 0.3f));
    // The callback needs the node and not the controller, so it holds a Ref to it and still works
    // when the controller has gone.
    Platform::Ref<Platform::SceneNode> node(h->sceneNode());
    _moveSequence.AppendCallback([node] {
        if (Platform::SceneNode* n = node.Get()) n->SetActive(false);
    });
}

// Makes one pin for each stored position, spread sideways from the point that meets the dryer. The
// pins are children of the body and move with it. They are drawn one step above the picture: order
// 3 gives 4. No positions means no pins.
void LaundryItemController::CreateClothesPins(const Platform::Ref<Platform::Sprite>& sprite) {
    LaundryItemHierarchy* h = _hierarchy.Get();
    Platform::Transform* item = ItemTransform();
    if (h == nullptr || item == nullptr) return;
    const Platform::SpriteRenderer* picture = h->ItemSprite.Get();
    for (float p : h->ClothesPinPositions) {
        Platform::SceneNode& pin = Platform::SceneNode::Create("Clothespin");
        pin.transform().SetParent(item, false);
        pin.transform().SetLocalPosition(h->DryPosition + Vector3(p, 0.0f, 0.0f));
        auto& renderer = pin.AddComponent<Platform::SpriteRenderer>();
        renderer.SetSprite(sprite);
        renderer.SetSortingOrder(picture != nullptr ? picture->sortingOrder() + 1 : 1);
    }
}

void LaundryItemController::PrepareForFlyAndAddDrops() {
    // Runs once per garment, or a second flight would add a second set of drops. The flag is set
    // before the checks below, so a garment without a template is not tried again.
    if (_preparedForFlight) return;
    _preparedForFlight = true;
    SetSortingOrder(DragSortingOrder());
    Platform::Transform* item = ItemTransform();
    Platform::SceneNode* blueprint = _dropFxBlueprint.Get();
    if (item == nullptr || blueprint == nullptr) return;
    Platform::SceneNode& drops = Platform::EngineObject::Instantiate(*blueprint, item, false);
    Platform::SpriteRenderer* sprite = MainSpriteRenderer();
    // The particles take the garment's picture as their shape, so the drops fall from its outline
    // and not from a single point.
    for (Platform::ParticleSystem* particles : drops.GetComponentsInChildren<Platform::ParticleSystem>(true))
        particles->SetShapeSpriteRenderer(sprite != nullptr ? Platform::Ref<Platform::SpriteRenderer>(*sprite) : Platform::Ref<Platform::SpriteRenderer>());
}

// Ends what could still act on the garment. The watch has to be removed here, since it sits in the
// event of a permanent service that lives on after the garment.
void LaundryItemController::Dispose() {
    if (_moveSequence.IsActive()) _moveSequence.Kill();
    _moveSequence = nullptr;
    if (_speedTween.IsActive()) _speedTween.Kill();
    if (_behaviour) _behaviour->Dispose();
    StopWatch();
}

// ---- DropToContainerLaundryItemBehaviour --------------------------------------------------------

DropToContainerLaundryItemBehaviour::DropToContainerLaundryItemBehaviour(Platform::Collider2D* collider2D,
                                                                         Platform::Ref<Platform::Material> glowMaterial)
    : _mainCamera(&Kestrel::Service::ServiceContainer::PermanentServices().GetService<MainCamera>()), _glowMaterial(std::move(glowMaterial)) {
    // The zone is remembered by name for the trigger handlers. With no collider the name stays
    // empty, no trigger matches and InZone is not changed by them.
    if (collider2D != nullptr) {
        _containerZoneCollider2D = *collider2D;
        _zoneName = collider2D->name();
    }
}

DropToContainerLaundryItemBehaviour::~DropToContainerLaundryItemBehaviour() { *_alive = false; }

// Links the garment's triggers and pointer to this behaviour. Without a pointer proxy it still
// follows the zone but cannot be taken.
void DropToContainerLaundryItemBehaviour::Init(LaundryItemContext context) {
    LaundryItemBehaviour::Init(context);
    std::weak_ptr<bool> alive = _alive;
    if (Trigger2DProxyComponent* triggers = Trigger2DProxy()) {
        _enterToken = triggers->TriggerEnter.Add([this, alive](Platform::Collider2D& other) {
            if (!alive.expired() && !_zoneName.empty() && other.name() == _zoneName) InZone = true;
        });
        _exitToken = triggers->TriggerExit.Add([this, alive](Platform::Collider2D& other) {
            if (!alive.expired() && !_zoneName.empty() && other.name() == _zoneName) InZone = false;
        });
    }
    PointerEventProxyComponent* pointer = PointerEventProxy();
    if (pointer == nullptr) return;
    // Keep these five subscriptions in this order: Unsubscribe removes them by index and only when
    // there are exactly five.
    _pointerTokens.push_back(pointer->PointerDown.Add([this, alive](Platform::PointerEventData&) {
        if (!alive.expired() && Context.LaundryItem != nullptr) BeginTake.Invoke(*Context.LaundryItem);
    }));
    _pointerTokens.push_back(pointer->BeginDrag.Add([this, alive](Platform::PointerEventData& e) {
        if (!alive.expired()) HandleBeginDrag(e);
    }));
    _pointerTokens.push_back(pointer->Drag.Add([this, alive](Platform::PointerEventData& e) {
        if (!alive.expired()) HandleDrag(e);
    }));
    _pointerTokens.push_back(pointer->EndDrag.Add([this, alive](Platform::PointerEventData& e) {
        if (!alive.expired()) HandleEndDrag(e);
    }));
    // The release at the end of a drag also arrives here, so it is filtered out; a tap raises
    // BeginTake and then Clicked. A drag is settled in HandleEndDrag instead.
    _pointerTokens.push_back(pointer->PointerUp.Add([this, alive](Platform::PointerEventData& e) {
        if (!alive.expired() && !e.dragging && Context.LaundryItem != nullptr) Clicked.Invoke(*Context.LaundryItem);
    }));
}

// Lifts the garment out of physics and in front of the others. As a trigger it passes through its
// neighbours and still reports entering and leaving the drop zone, which is how InZone is kept
// while dragging.
void DropToContainerLaundryItemBehaviour::HandleBeginDrag(Platform::PointerEventData&) {
    if (Platform::Rigidbody2D* body = Rigidbody2D()) {
        body->SetBodyType(Platform::RigidbodyType2D::Kinematic);
        if (auto* collider = body->sceneNode().GetComponent<Platform::Collider2D>()) collider->SetIsTrigger(true);
        body->SetAngularVelocity(0.0f);
        body->SetVelocity(Vector2::zero);
    }
    if (Context.LaundryItem != nullptr) Context.LaundryItem->SetSortingOrder(Context.LaundryItem->DragSortingOrder());
}

void DropToContainerLaundryItemBehaviour::HandleDrag(Platform::PointerEventData& e) {
    Platform::Transform* root = ItemRootTransform();
    if (root == nullptr) return;
    // Both the present and the previous pointer positions are turned into world points and the
    // root moves by their difference. With the pointer at x 300 and a delta of 10, that is the
    // world distance between 290 and 300. The garment so keeps its offset to the finger and does
    // not jump to it.
    const Vector3 now = _mainCamera->ScreenToWorldPoint(Vector3(e.position.x, e.position.y, 0.0f));
    const Vector2 before = e.position - e.delta;
    const Vector3 then = _mainCamera->ScreenToWorldPoint(Vector3(before.x, before.y, 0.0f));
    root->SetPosition(root->position() + (now - then));
}

// Glides the garment back after a drop that did not count. The position is for the root, the node
// that dragging moved. Input is off on the way, so the garment cannot be caught in mid-air.
Platform::TweenSequence DropToContainerLaundryItemBehaviour::ReturnToPosition(Vector3 position) {
    PointerEventProxyComponent* pointer = PointerEventProxy();
    if (pointer != nullptr) pointer->SetEnabled(false);
    if (MoveTween.IsActive()) MoveTween.Kill();
    MoveTween = Platform::Tweens::Sequence();
    Platform::Transform* root = ItemRootTransform();
    if (root == nullptr) return MoveTween;
    MoveTween.Append(Platform::Tweens::Move(*root, position, ReturnSeconds));
    std::weak_ptr<bool> alive = _alive;
    MoveTween.AppendCallback([this, alive, position] {
        if (alive.expired()) return;
        // Input and the lower sorting order return on arrival, so the garment stays in front of
        // the others while it flies. The position is set once more to end exactly on it.
        if (PointerEventProxyComponent* p = PointerEventProxy()) p->SetEnabled(true);
        if (Context.LaundryItem != nullptr) Context.LaundryItem->SetSortingOrder(Context.LaundryItem->InContainerSortingOrder());
        if (Platform::Transform* r = ItemRootTransform()) r->SetPosition(position);
    });
    return MoveTween;
}

// Makes the garment pulse as a hint. IsHintPlayed is set even when the glow is already on or
// cannot be shown, and DisableHighlight does not clear it.
void DropToContainerLaundryItemBehaviour::Highlight() {
    IsHintPlayed = true;
    if (_highlighted) return;
    Platform::SpriteRenderer* sprite = ItemSprite();
    if (sprite == nullptr) return;
    // The glow is a second sprite over the garment, made on first use and then kept. It takes the
    // picture the garment has at that time, so a later change of sprite does not reach it. As a
    // child at the origin it follows each move.
    if (!_glowSpriteRenderer) {
        Platform::SceneNode& node = Platform::SceneNode::Create("Glow");
        node.SetActive(false);
        node.transform().SetParent(&sprite->transform(), false);
        node.transform().SetLocalPosition(Vector3::zero);
        auto& glow = node.AddComponent<Platform::SpriteRenderer>();
        glow.SetSortingLayerName(sprite->sortingLayerName());
        glow.SetSortingOrder(sprite->sortingOrder() + 50);
        glow.SetSprite(Platform::Ref<Platform::Sprite>(sprite->sprite() != nullptr ? Platform::Ref<Platform::Sprite>(*sprite->sprite())
                                                                                   : Platform::Ref<Platform::Sprite>()));
        glow.SetSharedMaterial(_glowMaterial);
        _glowSpriteRenderer = glow;
    }
    Platform::SpriteRenderer& glow = *_glowSpriteRenderer;
    glow.sceneNode().SetActive(true);
    // Starts from invisible, because a pulse that was cut short may have left some alpha from the
    // last time.
    glow.SetColor(Platform::Color(1.0f, 1.0f, 1.0f, 0.0f));
    _highlighted = true;
    _highlightTween = Platform::Tweens::Sequence();
    _highlightTween.Append(Platform::Tweens::ColorTo(glow, Platform::Color(1.0f, 1.0f, 1.0f, 1.0f), PulseSeconds).SetEase(Platform::Ease::Linear));
    _highlightTween.Append(Platform::Tweens::ColorTo(glow, Platform::Color(1.0f, 1.0f, 1.0f, 0.0f), PulseSeconds).SetEase(Platform::Ease::Linear));
    // Repeats without end: up and down take PulseSeconds each, until DisableHighlight or Dispose
    // kills it.
    _highlightTween.SetLoops(-1);
}

// Hides the glow but keeps its node for the next hint. Calling it with no highlight on does
// nothing.
void DropToContainerLaundryItemBehaviour::DisableHighlight() {
    if (!_highlighted) return;
    _highlighted = false;
    if (_highlightTween.IsActive()) _highlightTween.Kill();
    if (Platform::SpriteRenderer* glow = _glowSpriteRenderer.Get()) glow->sceneNode().SetActive(false);
}

// Ends the pointer input alone; the zone triggers stay until Dispose. When Init found no pointer
// proxy there are no tokens, and the size test keeps the indexing from running past the end.
void DropToContainerLaundryItemBehaviour::Unsubscribe() {
    PointerEventProxyComponent* pointer = PointerEventProxy();
    if (pointer != nullptr) {
        // In subscription order: down, begin drag, drag, end drag, up.
        if (_pointerTokens.size() == 5) {
            pointer->PointerDown.Remove(_pointerTokens[0]);
            pointer->BeginDrag.Remove(_pointerTokens[1]);
            pointer->Drag.Remove(_pointerTokens[2]);
            pointer->EndDrag.Remove(_pointerTokens[3]);
            pointer->PointerUp.Remove(_pointerTokens[4]);
        }
    }
    _pointerTokens.clear();
}

// Raised with the garment's controller, so a listener that serves many garments knows which one
// was put in. Without a controller in the context nothing is raised.
void DropToContainerLaundryItemBehaviour::InvokeAddToContainer() {
    if (Context.LaundryItem != nullptr) AddToContainer.Invoke(*Context.LaundryItem);
}

void DropToContainerLaundryItemBehaviour::InvokeWrongTry() {
    if (Context.LaundryItem != nullptr) WrongTry.Invoke(*Context.LaundryItem);
}

void DropToContainerLaundryItemBehaviour::Dispose() {
    if (Trigger2DProxyComponent* triggers = Trigger2DProxy()) {
        triggers->TriggerEnter.Remove(_enterToken);
        triggers->TriggerExit.Remove(_exitToken);
    }
    if (MoveTween.IsActive()) MoveTween.Kill();
    if (_highlightTween.IsActive()) _highlightTween.Kill();
    // The glow hangs under the garment, which can outlive this behaviour when SetBehaviour
    // replaces it, so it is destroyed here and not left to the garment.
    if (Platform::SpriteRenderer* glow = _glowSpriteRenderer.Get()) Platform::EngineObject::Destroy(glow->sceneNode());
    _glowSpriteRenderer = {};
    _highlighted = false;
}

}  // namespace Parlorama
