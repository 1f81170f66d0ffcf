/*
 * Runs two independent delayed hints. The swipe hint appears when its delay passes without a
 * Restart; the ray hint waits for its own delay, then redraws a line from the piece to a target on
 * each engine update until it is hidden. The delayed calls and the update subscription capture
 * this object, so Dispose, also run by the destructor, has to end them.
 */
#include "app/minigames/items/labyrinth/LabyrinthHints.h"

#include "app/minigames/items/labyrinth/LabyrinthController.h"
#include "app/minigames/items/labyrinth/LabyrinthPlayer.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "platform/engine/EngineObject.h"

namespace Parlorama {

using Platform::Vector3;

namespace {

void SetActive(const Platform::Ref<Platform::SceneNode>& node, bool active) {
    if (Platform::SceneNode* n = node.Get()) n->SetActive(active);
}

void Kill(Platform::Tween& tween) {
    if (tween.IsActive()) tween.Kill();
    tween = nullptr;
}

}  // namespace

// The line starts StartHeight above the piece and is stretched past the target by Overshoot.
// Dividing by PointCount rather than PointCount - 1 leaves the last point one step short of the
// stretched end: four points would lie at 0, 1/4, 1/2 and 3/4 of that length.
std::array<Vector3, LabyrinthLocationDelayHintController::PointCount> LabyrinthLocationDelayHintController::RayPoints(Platform::Vector2 piece,
                                                                                                                       Vector3 end) {
    const Vector3 start(piece.x, piece.y + StartHeight, 0.0f);
    const Vector3 v = end - start;
    const Vector3 step = (v + v.normalized() * Overshoot) / static_cast<float>(PointCount);
    std::array<Vector3, PointCount> points{};
    for (int i = 0; i < PointCount; ++i) points[static_cast<std::size_t>(i)] = start + step * static_cast<float>(i);
    return points;
}

LabyrinthLocationDelayHintController::LabyrinthLocationDelayHintController(LabyrinthLocationDelayHintArgs args) : _args(std::move(args)) {
    if (Platform::SceneNode* ray = _args.RayHintSceneNode.Get())
        if (Platform::LineRenderer* line = ray->GetComponentInChildren<Platform::LineRenderer>(true)) _rayHintLineRenderer = *line;
    SetActive(_args.SwipeHintSceneNode, false);
    SetActive(_args.RayHintSceneNode, false);
    _eventService = &Kestrel::Service::ServiceContainer::GetService<Corvane::Services::EngineEventProxy>(std::string(LabyrinthController::LayerId));
    // RayPoints returns a fixed number of points, so the line's count is set once and later
    // updates only replace positions.
    if (Platform::LineRenderer* line = _rayHintLineRenderer.Get()) line->SetPositionCount(PointCount);
}

LabyrinthLocationDelayHintController::~LabyrinthLocationDelayHintController() { Dispose(); }

void LabyrinthLocationDelayHintController::StartSwipeDelay() {
    // The pending call is killed first, so repeated restarts leave one timer running, counted from
    // the latest call.
    Kill(_swipeHintSequence);
    _swipeHintSequence = Platform::Tweens::DelayedCall(_args.SwipeHintDelay, [this] { ShowHint(); }, true);
}

void LabyrinthLocationDelayHintController::Start() { StartSwipeDelay(); }

void LabyrinthLocationDelayHintController::ShowHint() { SetActive(_args.SwipeHintSceneNode, true); }

void LabyrinthLocationDelayHintController::Restart() {
    SetActive(_args.SwipeHintSceneNode, false);
    StartSwipeDelay();
}

// A new target cancels the previous ray, whether it is still waiting or already shown, and the
// full delay begins again.
void LabyrinthLocationDelayHintController::StartRayHint(Vector3 endPosition) {
    HideRayHint();
    _endPosition = endPosition;
    UpdatePositions();
    _rayHintSequence = Platform::Tweens::DelayedCall(_args.RayHintDelay, [this] {
        SetActive(_args.RayHintSceneNode, true);
        if (!_following) {
            _updateToken = _eventService->Updated.Add([this] { UpdatePositions(); });
            _following = true;
        }
        // The piece may have moved during the delay, so the points are refreshed at once instead
        // of waiting for the next update.
        UpdatePositions();
    }, true);
}

void LabyrinthLocationDelayHintController::Unsubscribe() {
    // The flag pairs each subscription with one removal, which lets HideRayHint and Dispose call
    // this even when the ray was not shown.
    if (!_following) return;
    _following = false;
    _eventService->Updated.Remove(_updateToken);
}

void LabyrinthLocationDelayHintController::HideRayHint() {
    Kill(_rayHintSequence);
    SetActive(_args.RayHintSceneNode, false);
    Unsubscribe();
}

void LabyrinthLocationDelayHintController::UpdatePositions() {
    const ::Parlorama::LabyrinthPlayerController* player = _args.LabyrinthPlayerController;
    // Without a player the line keeps its last points.
    if (player == nullptr) return;
    _positions = RayPoints(player->Position(), _endPosition);
    if (Platform::LineRenderer* line = _rayHintLineRenderer.Get()) line->SetPositions(_positions);
}

bool LabyrinthLocationDelayHintController::SwipeHintShown() const {
    const Platform::SceneNode* n = _args.SwipeHintSceneNode.Get();
    return n != nullptr && n->activeSelf();
}

bool LabyrinthLocationDelayHintController::RayHintShown() const {
    const Platform::SceneNode* n = _args.RayHintSceneNode.Get();
    return n != nullptr && n->activeSelf();
}

void LabyrinthLocationDelayHintController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (Platform::SceneNode* n = _args.RayHintSceneNode.Get()) Platform::EngineObject::Destroy(*n);
    if (Platform::SceneNode* n = _args.SwipeHintSceneNode.Get()) Platform::EngineObject::Destroy(*n);
    Kill(_swipeHintSequence);
    Kill(_rayHintSequence);
    Unsubscribe();
}

}  // namespace Parlorama
