#pragma once
// The two timed hints of a stuck child: the swipe hint after SwipeHintDelay seconds without
// steering or taps (hidden by the next one), and the ray hint RayHintDelay seconds after each
// target is named, a line from just above the piece toward the target's picture that follows
// the piece every frame of the "LabyrinthLayer" proxy. Both delays run in real time.

#include <array>

#include "platform/engine/LineRenderer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Event.h"

namespace Corvane::Services {
class EngineEventProxy;
}  // namespace Corvane::Services

namespace Parlorama {

class LabyrinthPlayerController;

struct LabyrinthLocationDelayHintArgs {
    float SwipeHintDelay = 10.0f;
    Platform::Ref<Platform::SceneNode> SwipeHintSceneNode;
    float RayHintDelay = 20.0f;
    Platform::Ref<Platform::SceneNode> RayHintSceneNode;
    ::Parlorama::LabyrinthPlayerController* LabyrinthPlayerController = nullptr;
};

class LabyrinthLocationDelayHintController {
public:
    static constexpr int PointCount = 21;
    static constexpr float StartHeight = 0.194f;
    static constexpr float Overshoot = 0.1f;

    // The line's points from just above the piece at start toward end.
    static std::array<Platform::Vector3, PointCount> RayPoints(Platform::Vector2 piece, Platform::Vector3 end);

    explicit LabyrinthLocationDelayHintController(LabyrinthLocationDelayHintArgs args);
    ~LabyrinthLocationDelayHintController();
    LabyrinthLocationDelayHintController(const LabyrinthLocationDelayHintController&) = delete;
    LabyrinthLocationDelayHintController& operator=(const LabyrinthLocationDelayHintController&) = delete;

    void Start();
    // Steering or a tap: the swipe hint hides and its delay starts again.
    void Restart();
    void ShowHint();
    void StartRayHint(Platform::Vector3 endPosition);
    void HideRayHint();
    void UpdatePositions();
    void Dispose();

    bool SwipeHintShown() const;
    bool RayHintShown() const;

private:
    void StartSwipeDelay();
    void Unsubscribe();

    LabyrinthLocationDelayHintArgs _args;
    Platform::Ref<Platform::LineRenderer> _rayHintLineRenderer;
    Corvane::Services::EngineEventProxy* _eventService = nullptr;
    Platform::Tween _swipeHintSequence;
    Platform::Tween _rayHintSequence;
    std::array<Platform::Vector3, PointCount> _positions{};
    Platform::Vector3 _endPosition;
    Platform::EventToken _updateToken{};
    bool _following = false;
    bool _disposed = false;
};

}  // namespace Parlorama
