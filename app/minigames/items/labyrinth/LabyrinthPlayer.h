#pragma once
// The labyrinth's piece and how the child steers it. LabyrinthSwipeController turns a drag on
// the swipe panel into one of four directions (pixel deltas, 7 pixels of movement to count);
// LabyrinthPlayerController gives the piece's 2D body a constant velocity that way until the
// finger is lifted, and the walls' colliders stop it. The piece carries the UFO, whose fly sound
// follows the speed. The player steps on the "Permanent" layer's physics step.

#include <memory>
#include <optional>

#include "app/minigames/items/labyrinth/LabyrinthLocationControllerArgs.h"
#include "app/minigames/drawing/ProxySubscriptions.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"
#include "platform/input/EventData.h"
#include "platform/runtime/Event.h"

namespace Corvane::Services {
class EngineEventProxy;
}  // namespace Corvane::Services

namespace Parlorama {

class MainCamera;

class LabyrinthPlayerController {
public:
    static constexpr int StartSpotCount = 5;
    static constexpr float Speed = 2.0f;
    static constexpr float TargetSpeed = 1.0f;
    static constexpr float MinFlyVolume = 0.3f;
    static constexpr float FlyVolumePerSpeed = 0.25f;
    static constexpr float ReportSqrDistance = 0.0001f;

    // The next start spot, never the previous run's (for the process).
    static int GetRandomPlayerPosition();
    // The start cell for a level size.
    static Platform::Vector2Int GetRandomPlayerPosition(Platform::Vector2Int size);
    // The cell of a start spot index.
    static Platform::Vector2Int StartCell(int index, Platform::Vector2Int size);
    // For tests: the next run may start on any spot.
    static void ResetLastPlayerPosition() noexcept;

    // Places the piece (the description's Player under the root) at the start point.
    LabyrinthPlayerController(LabyrinthLocationControllerArgs& args, Platform::Vector2 startPoint);
    ~LabyrinthPlayerController();
    LabyrinthPlayerController(const LabyrinthPlayerController&) = delete;
    LabyrinthPlayerController& operator=(const LabyrinthPlayerController&) = delete;

    // The movement since the last report, z 0.
    Platform::Event<Platform::Vector3> PositionChanged;

    Platform::Vector2 Position() const;
    Platform::Rigidbody2D* Body() const { return _rigidBody.Get(); }
    void SetHighlight(float value);
    void ChangeDirection(Platform::Vector2 direction);
    void Stop();
    // Moves toward the point at 1 unit per second; the game does not use it.
    void MoveToPosition(Platform::Vector2 point);
    void Dispose();

private:
    void HandleUpdated();

    LabyrinthLocationControllerArgs& _args;
    Corvane::Services::EngineEventProxy* _engineProxy = nullptr;
    Platform::Ref<Platform::Rigidbody2D> _rigidBody;
    Platform::Vector2 _lastDirection = Platform::Vector2::zero;
    Platform::Vector2 _previousPosition = Platform::Vector2::zero;
    std::optional<Platform::Vector2> _targetPosition;
    Platform::EventToken _fixedToken{};
    bool _subscribed = false;
    static int _lastPlayerPositionIndex;
};

class LabyrinthSwipeController {
public:
    enum class Direction { Up = 0, Down = 1, Left = 2, Right = 3, Stop = 4 };
    static constexpr float MinDelta = 7.0f;

    static Direction GetDirection(Platform::Vector2 v, float least);
    // ArgumentOutOfRangeException ("direction") for a value outside the five.
    static Platform::Vector2 GetDirectionVector(Direction direction);

    // Attaches to the args' swipe panel.
    explicit LabyrinthSwipeController(LabyrinthLocationControllerArgs& args);
    ~LabyrinthSwipeController();
    LabyrinthSwipeController(const LabyrinthSwipeController&) = delete;
    LabyrinthSwipeController& operator=(const LabyrinthSwipeController&) = delete;

    Platform::Event<Platform::Vector2> OnDirectionChanged;
    Platform::Event<> OnStop;

    // A drag beginning on another proxy (a picture, a collect-bar entry) steers too; it gets no
    // pointer-down handling.
    void AddDragHandlers(PointerEventProxyComponent* proxy);
    void Dispose();

    // The pointer's handlers (also reached through the panel).
    void HandlePointerDown(Platform::PointerEventData& e);
    void HandleBeginDrag(Platform::PointerEventData& e);
    void HandleDrag(Platform::PointerEventData& e);
    void HandleEndDrag(Platform::PointerEventData& e);
    Direction ProcessDirection(Platform::Vector2 point, Platform::Vector2 delta);

    Platform::Vector2 StartPosition() const noexcept { return _startPosition; }
    Platform::SceneNode* Trail() const noexcept { return _trail.Get(); }

private:
    Platform::Vector3 WorldPoint(Platform::Vector2 screen) const;

    LabyrinthLocationControllerArgs& _args;
    MainCamera* _camera = nullptr;
    Platform::Ref<Platform::SceneNode> _trail;
    Platform::Vector2 _startPosition = Platform::Vector2::zero;
    float _minDelta = MinDelta;
    float _minDeltaSqr = MinDelta * MinDelta;
    Platform::Vector2 _lastDelta = Platform::Vector2::zero;
    Direction _lastDeltaDirection = Direction::Stop;
    Direction _lastDirection = Direction::Stop;
    ProxySubscriptions _panel;
    ProxySubscriptions _dragHandlers;
};

}  // namespace Parlorama
