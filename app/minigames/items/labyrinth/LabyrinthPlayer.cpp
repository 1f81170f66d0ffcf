/*
 * Turns a finger's drag into motion of the labyrinth's piece. The swipe half reduces pointer
 * events to one of four directions and raises OnDirectionChanged and OnStop; the piece half sets
 * the velocity of a 2D body, which physics then moves. On the fixed step the piece half reads the
 * body back to set the fly volume and report movement. The halves do not call each other, so their
 * owner has to connect them. Both constructors read the shared args, so root, player scale and
 * swipe panel must be filled in before.
 */
#include "app/minigames/items/labyrinth/LabyrinthPlayer.h"

#include <string>

#include "app/minigames/items/labyrinth/LabyrinthUfo.h"
#include "app/shell/ui/MainCamera.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/FloatMath.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"

namespace Parlorama {

using Kestrel::Service::ServiceContainer;
using Platform::Vector2;
using Platform::Vector3;

// -1 equals no drawn index, so the first draw of the process is accepted whatever it is.
int LabyrinthPlayerController::_lastPlayerPositionIndex = -1;

// Draws again until the index differs from the remembered one. A run may therefore use up more
// than one random value here, which shifts whatever is drawn later from the same sequence.
int LabyrinthPlayerController::GetRandomPlayerPosition() {
    int index = Platform::Random::Range(0, StartSpotCount);
    while (index == _lastPlayerPositionIndex) index = Platform::Random::Range(0, StartSpotCount);
    _lastPlayerPositionIndex = index;
    return index;
}

// For a 10 by 10 level the spots 0 to 4 are (4, 4), (0, 0), (8, 0), (6, 8) and (0, 8). The halves
// round down, and a width below 4 would give spot 3 a negative column.
Platform::Vector2Int LabyrinthPlayerController::StartCell(int index, Platform::Vector2Int size) {
    const int X = size.x;
    const int Y = size.y;
    switch (index) {
        case 0: return {(X - 1) / 2, (Y - 1) / 2};
        case 1: return {0, 0};
        case 2: return {X - 2, 0};
        case 3: return {X - 4, Y - 2};
        case 4: return {0, Y - 2};
        default: throw Platform::ArgumentOutOfRangeException("No start spot " + std::to_string(index), "index");
    }
}

// Also moves the remembered spot on, so call it once per run and keep the cell it returns.
Platform::Vector2Int LabyrinthPlayerController::GetRandomPlayerPosition(Platform::Vector2Int size) {
    return StartCell(GetRandomPlayerPosition(), size);
}

void LabyrinthPlayerController::ResetLastPlayerPosition() noexcept { _lastPlayerPositionIndex = -1; }

LabyrinthPlayerController::LabyrinthPlayerController(LabyrinthLocationControllerArgs& args, Vector2 startPoint) : _args(args) {
    _engineProxy = &ServiceContainer::GetService<Corvane::Services::EngineEventProxy>(ServiceContainer::PermanentLayerId);
    _fixedToken = _engineProxy->FixedUpdated.Add([this] { HandleUpdated(); });
    _subscribed = true;

    const auto& assets = ServiceContainer::GetService<Corvane::UI::AssetsManager>(ServiceContainer::PermanentLayerId);
    const LabyrinthDescription* description = args.GameDescription.Get();
    Platform::SceneNode* blueprint = description != nullptr ? assets.LoadAsset<Platform::SceneNode>(description->Player.Path()) : nullptr;
    Platform::SceneNode* root = args.Root.Get();
    if (blueprint == nullptr || root == nullptr) throw Platform::InvalidOperationException("The labyrinth's player template is not loaded");
    Platform::SceneNode& piece = Platform::EngineObject::Instantiate(*blueprint, &root->transform(), false);
    Platform::Rigidbody2D* body = piece.GetComponentInChildren<Platform::Rigidbody2D>(true);
    if (body == nullptr) throw Platform::InvalidOperationException("The labyrinth's player has no 2D body");
    _rigidBody = *body;
    body->SetPosition(startPoint);
    body->transform().SetLocalScale(args.PlayerScale);

    // The UFO is optional. Hung under the body, it follows the piece without further code, and its
    // offset and scale are multiplied by the piece's own scale. It starts at the volume of a
    // resting piece.
    if (LabyrinthUfo* ufo = args.Ufo)
        if (Platform::Transform* t = ufo->Transform()) {
            t->SetParent(&body->transform(), false);
            t->SetLocalPosition(Vector3(0.0f, -0.7f, 0.0f));
            t->SetLocalScale(Vector3(0.33f, 0.33f, 0.33f));
            ufo->SetFlySoundVolume(MinFlyVolume);
        }
}

LabyrinthPlayerController::~LabyrinthPlayerController() { Dispose(); }

// Once the body is destroyed, the last reported position answers instead.
Vector2 LabyrinthPlayerController::Position() const {
    const Platform::Rigidbody2D* body = _rigidBody.Get();
    return body != nullptr ? body->position() : _previousPosition;
}

void LabyrinthPlayerController::SetHighlight(float value) {
    if (_args.Ufo != nullptr) _args.Ufo->SetHighlight(value);
}

// A drag sends its direction again with each move event, so repeats of the current one are dropped
// here. A new direction also cancels a pending MoveToPosition target, which would otherwise zero
// the velocity on the next fixed step.
void LabyrinthPlayerController::ChangeDirection(Vector2 direction) {
    if (direction == _lastDirection) return;
    _targetPosition.reset();
    if (Platform::Rigidbody2D* body = _rigidBody.Get()) body->SetVelocity(direction * Speed);
    _lastDirection = direction;
}

void LabyrinthPlayerController::Stop() {
    if (Platform::Rigidbody2D* body = _rigidBody.Get()) body->SetVelocity(Vector2::zero);
    // Forgetting the direction lets the next swipe the same way count as a change; otherwise
    // ChangeDirection would ignore it and the piece would stay put.
    _lastDirection = Vector2::zero;
}

// Only stores the target and halts the body; HandleUpdated does the moving, step by step.
void LabyrinthPlayerController::MoveToPosition(Vector2 point) {
    _targetPosition = point;
    if (Platform::Rigidbody2D* body = _rigidBody.Get()) body->SetVelocity(Vector2::zero);
}

void LabyrinthPlayerController::HandleUpdated() {
    Platform::Rigidbody2D* body = _rigidBody.Get();
    if (body == nullptr) return;
    // At rest the volume is 0.3. At the steering speed of 2 the factor is 0.25 * 2 = 0.5, which
    // gives 0.3 + 0.7 * 0.5 = 0.65; from speed 4 upwards it stays at 1.
    if (_args.Ufo != nullptr)
        _args.Ufo->SetFlySoundVolume(
            Platform::FloatMath::Lerp(MinFlyVolume, 1.0f, Platform::FloatMath::Clamp01(FlyVolumePerSpeed * body->velocity().magnitude())));
    const Vector2 p = body->position();
    const Vector2 moved = p - _previousPosition;
    // The limit is a squared distance, so a report needs more than 0.01 units. Smaller moves are
    // not lost: _previousPosition changes only with a report, so they add up until they pass the
    // limit. Because it starts at zero, the sum of the reports gives the piece's position rather
    // than its way from the start spot.
    if (moved.sqrMagnitude() > ReportSqrDistance) {
        _previousPosition = p;
        PositionChanged.Invoke(Vector3(moved.x, moved.y, 0.0f));
    }
    if (_targetPosition) {
        // The velocity is cleared on each step so that MovePosition alone decides how far the
        // piece goes.
        body->SetVelocity(Vector2::zero);
        body->MovePosition(p + (*_targetPosition - p).normalized() * TargetSpeed * Platform::Time::fixedDeltaTime());
    }
}

// May be called more than once, as the destructor calls it again. It only ends the fixed-step
// subscription, whose lambda holds this object's pointer; the piece itself stays under the root.
void LabyrinthPlayerController::Dispose() {
    if (!_subscribed) return;
    _subscribed = false;
    _engineProxy->FixedUpdated.Remove(_fixedToken);
}

// ---- Swipe --------------------------------------------------------------------------------------

LabyrinthSwipeController::Direction LabyrinthSwipeController::GetDirection(Vector2 v, float least) {
    // The longer axis decides, and a tie goes to the vertical one. With least 7, (10, -4) gives
    // Right, (5, -9) gives Down, (8, 8) gives Up and (7, 0) gives Stop, since the length must
    // exceed the limit. With least 0 only a zero vector gives Stop.
    const float ax = Platform::FloatMath::Abs(v.x);
    const float ay = Platform::FloatMath::Abs(v.y);
    if (ax > ay && ax > least) return v.x > 0.0f ? Direction::Right : Direction::Left;
    if (ay > least) return v.y > 0.0f ? Direction::Up : Direction::Down;
    return Direction::Stop;
}

Vector2 LabyrinthSwipeController::GetDirectionVector(Direction direction) {
    switch (direction) {
        case Direction::Up: return {0.0f, 1.0f};
        case Direction::Down: return {0.0f, -1.0f};
        case Direction::Left: return {-1.0f, 0.0f};
        case Direction::Right: return {1.0f, 0.0f};
        case Direction::Stop: return {0.0f, 0.0f};
    }
    // Reached only by a number cast to Direction that names none of the five values.
    throw Platform::ArgumentOutOfRangeException("Unknown direction " + std::to_string(static_cast<int>(direction)), "direction");
}

LabyrinthSwipeController::LabyrinthSwipeController(LabyrinthLocationControllerArgs& args) : _args(args) {
    _camera = &ServiceContainer::GetService<MainCamera>(ServiceContainer::PermanentLayerId);
    PointerEventProxyComponent* panel = args.SwipePanel.Get();
    _panel.Add(panel, &PointerEventProxyComponent::PointerDown, [this](Platform::PointerEventData& e) { HandlePointerDown(e); });
    _panel.Add(panel, &PointerEventProxyComponent::BeginDrag, [this](Platform::PointerEventData& e) { HandleBeginDrag(e); });
    _panel.Add(panel, &PointerEventProxyComponent::Drag, [this](Platform::PointerEventData& e) { HandleDrag(e); });
    _panel.Add(panel, &PointerEventProxyComponent::EndDrag, [this](Platform::PointerEventData& e) { HandleEndDrag(e); });
}

// What AddDragHandlers attached goes too: a drag after the controller is gone reaches nothing.
LabyrinthSwipeController::~LabyrinthSwipeController() = default;

void LabyrinthSwipeController::AddDragHandlers(PointerEventProxyComponent* proxy) {
    _dragHandlers.Add(proxy, &PointerEventProxyComponent::BeginDrag, [this](Platform::PointerEventData& e) { HandleBeginDrag(e); });
    _dragHandlers.Add(proxy, &PointerEventProxyComponent::Drag, [this](Platform::PointerEventData& e) { HandleDrag(e); });
    _dragHandlers.Add(proxy, &PointerEventProxyComponent::EndDrag, [this](Platform::PointerEventData& e) { HandleEndDrag(e); });
}

// Detaches the panel only. Handlers added through AddDragHandlers keep steering until the
// controller is destroyed.
void LabyrinthSwipeController::Dispose() { _panel.Clear(); }

Vector3 LabyrinthSwipeController::WorldPoint(Vector2 screen) const {
    Vector3 world = _camera->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0.0f));
    // Puts the point into the plane z 0, where the cells lie, whatever depth the camera returned.
    world.z = 0.0f;
    return world;
}

void LabyrinthSwipeController::HandlePointerDown(Platform::PointerEventData& e) {
    // With the event system's own threshold off, drag events come from the first movement on, and
    // the 7 pixel rule in ProcessDirection alone decides what counts.
    e.useDragThreshold = false;
    _startPosition = e.position;
    _lastDelta = Vector2::zero;
    _lastDeltaDirection = Direction::Stop;
    _lastDirection = Direction::Stop;
}

void LabyrinthSwipeController::HandleBeginDrag(Platform::PointerEventData& e) {
    const auto& assets = ServiceContainer::GetService<Corvane::UI::AssetsManager>(ServiceContainer::PermanentLayerId);
    const LabyrinthDescription* description = _args.GameDescription.Get();
    Platform::SceneNode* blueprint = description != nullptr ? assets.LoadAsset<Platform::SceneNode>(description->Trail.Path()) : nullptr;
    Platform::SceneNode* root = _args.Root.Get();
    // Without a template or root there is no trail, but the drag still steers, because HandleDrag
    // checks the trail separately.
    if (blueprint == nullptr || root == nullptr) return;
    // One per drag; they go with the game's root.
    Platform::SceneNode& trail = Platform::EngineObject::Instantiate(*blueprint, &root->transform(), false);
    trail.transform().SetPosition(WorldPoint(e.position));
    _trail = trail;
}

void LabyrinthSwipeController::HandleDrag(Platform::PointerEventData& e) {
    if (Platform::SceneNode* trail = _trail.Get()) trail->transform().SetPosition(WorldPoint(e.position));
    ProcessDirection(e.position, e.delta);
}

// Adds up successive deltas of one direction and lets them win once they are longer than 7 pixels.
// Press at (100, 100) and drag by (4, 0) twice: the first sum, 4, gives Stop, the second, 8, gives
// Right. Then two moves of (0, 5): after the first the way from the start is (8, 5), still Right;
// after the second the sum is (0, 10), so the result is Up.
LabyrinthSwipeController::Direction LabyrinthSwipeController::ProcessDirection(Vector2 point, Vector2 delta) {
    const Direction a = GetDirection(delta, 0.0f);
    if (a == _lastDeltaDirection) _lastDelta += delta;
    else _lastDelta = delta;
    _lastDeltaDirection = a;
    Direction result;
    if (a != _lastDirection && _lastDelta.sqrMagnitude() > _minDeltaSqr) {
        _lastDirection = a;
        // The start moves to the corner where the new direction began. Measured from the old
        // start, a long leg to the right would outweigh the short one upwards, and the next event
        // would turn the piece back.
        _startPosition = point - _lastDelta;
        result = a;
    } else {
        result = GetDirection(point - _startPosition, _minDelta);
        _lastDirection = result;
    }
    // Stop is not sent on, so a small or hesitant move leaves the piece on its course; lifting the
    // finger is what halts it.
    if (result != Direction::Stop) OnDirectionChanged.Invoke(GetDirectionVector(result));
    return result;
}

void LabyrinthSwipeController::HandleEndDrag(Platform::PointerEventData& e) {
    if (Platform::SceneNode* trail = _trail.Get()) trail->transform().SetPosition(WorldPoint(e.position));
    OnStop.Invoke();
}

}  // namespace Parlorama
