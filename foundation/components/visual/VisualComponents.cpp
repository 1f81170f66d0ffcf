/*
 * Drives node visuals from the component callbacks: Start or Awake finds the needed parts, and the
 * frame callbacks recompute what changes. Time-based effects scale by the frame's delta time, and
 * a missing renderer, mesh or collider makes a step return early. Some components write to shared
 * meshes or materials, so their effect reaches other users of the same object, while the texture
 * scroller and the collider mesh generator work on objects of their own.
 */
#include "foundation/components/visual/VisualComponents.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/math/geometry/GeometryUtil.h"
#include "foundation/math/geometry/MeshHelper.h"
#include "foundation/math/geometry/MeshUtil.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/FloatMath.h"
#include "platform/engine/Material.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"

namespace Corvane::Lib::Util {

using Platform::Ref;
using Platform::Vector2;
using Platform::Vector3;

// ---- Liquid -------------------------------------------------------------------------------------

void Liquid::Setup(Platform::LineRenderer* lineRenderer, Platform::Transform* endFlow, float lerpTime, int pointsCount) {
    _lineRenderer = Ref<Platform::LineRenderer>(lineRenderer);
    _endFlow = Ref<Platform::Transform>(endFlow);
    _lerpTime = lerpTime;
    _pointsCount = pointsCount;
}

// Besides storing the target, this restarts the lag: the end's x jumps back to this node's x and
// its height is read from the new target.
void Liquid::SetTargetTransform(Platform::Transform* target) {
    _targetTransform = Ref<Platform::Transform>(target);
    UpdateEnd();
}

void Liquid::Start() {
    _hasEndFlow = static_cast<bool>(_endFlow);
    UpdateEnd();
}

// Runs from Start and from SetTargetTransform, not each frame, so a target that moves later does
// not change the end's height until the next call.
void Liquid::UpdateEnd() {
    const Platform::Transform* target = _targetTransform.Get();
    if (target == nullptr) {
        // The flag limits the error to one per component, however often this runs without a
        // target.
        if (!_reportedNoTarget) Platform::Debug::LogError("Liquid " + name() + " has no target; nothing is drawn", this);
        _reportedNoTarget = true;
        return;
    }
    _currentEndPosition = Vector3(transform().position().x, target->position().y, 0.0f);
    _hasEnd = true;
    if (Platform::Transform* endFlow = _endFlow.Get()) endFlow->SetPosition(target->position());
}

// Running after the Update callbacks, it draws with the position the node has reached in this
// frame.
void Liquid::LateUpdate() {
    if (!_hasEnd) return;
    const Vector3 own = transform().position();
    // Only x lags. With a lerp time of 0.5 and a frame of 1 second, an end at x 0 under a node at
    // x 4 moves to 2.
    _currentEndPosition = Vector3(Platform::FloatMath::Lerp(_currentEndPosition.x, own.x, _lerpTime * Platform::Time::deltaTime()),
                                  _currentEndPosition.y, 0.0f);
    if (Platform::LineRenderer* line = _lineRenderer.Get()) {
        // Both ends need a point, so a count below 2 is raised to 2 and the loop for inner points
        // then has nothing to do.
        const int count = std::max(2, _pointsCount);
        if (line->positionCount() != count) line->SetPositionCount(count);
        line->SetPosition(0, _currentEndPosition);
        for (int i = 1; i <= count - 2; ++i)
            line->SetPosition(i, _currentEndPosition + (own - _currentEndPosition) * (static_cast<float>(i) / static_cast<float>(count)));
        line->SetPosition(count - 1, own);
    }
    if (_hasEndFlow) {
        if (Platform::Transform* endFlow = _endFlow.Get()) endFlow->SetPosition(_currentEndPosition);
    }
}

// ---- Textures and meshes ------------------------------------------------------------------------

void MaterialOffsetAnimator::Start() { _renderer = Ref<Platform::Renderer>(GetComponent<Platform::Renderer>()); }

void MaterialOffsetAnimator::Update() {
    Platform::Renderer* renderer = _renderer.Get();
    if (renderer == nullptr) return;
    Platform::Material& material = renderer->material();
    // Starts from the offset stored in the material, so an initial offset set there is kept and
    // scrolled on.
    Vector2 offset = material.mainTextureOffset() + _offsetSpeed * Platform::Time::deltaTime();
    for (float* axis : {&offset.x, &offset.y}) {
        // Takes off one whole turn, keeping the sign: 1.05 becomes 0.05 and -1.05 becomes -0.05. A
        // value of exactly 1 or -1 stays.
        if (*axis > 1.0f) *axis -= 1.0f;
        else if (*axis < -1.0f) *axis += 1.0f;
    }
    material.SetMainTextureOffset(offset);
}

void MeshVertexColorModifyer::Start() {
    _meshFilter = Ref<Platform::MeshFilter>(GetComponent<Platform::MeshFilter>());
    // Painting here is needed because both colours start out white, so LateUpdate would see no
    // change and leave the mesh unpainted.
    Animate();
}

void MeshVertexColorModifyer::LateUpdate() {
    if (!(_vertexColor == _lastColor)) Animate();
}

void MeshVertexColorModifyer::Animate() {
    const Platform::MeshFilter* filter = _meshFilter.Get();
    Platform::Mesh* mesh = filter == nullptr ? nullptr : filter->sharedMesh();
    if (mesh == nullptr) return;
    // Recorded only once a mesh is found; until then a changed colour stays pending and LateUpdate
    // tries again.
    _lastColor = _vertexColor;
    Kestrel::Engine::MeshUtil::SetAllVertexColors(*mesh, _vertexColor);
}

void RenderQueueSetter::Start() {
    const Platform::Renderer* renderer = sceneNode().GetComponentInChildren<Platform::Renderer>(true);
    if (renderer == nullptr) return;
    // Set on the shared material, so the other renderers that use it change their queue as well.
    if (Platform::Material* material = renderer->sharedMaterial()) material->SetRenderQueue(3000);
}

void Rotor3d::Update() { transform().Rotate(Speed * Platform::Time::deltaTime()); }

// Reads the public fields at the moment of the call; later changes to them show only after another
// call.
void RoundDistortedRectangle::Generate() {
    _meshFilter = Ref<Platform::MeshFilter>(GetComponent<Platform::MeshFilter>());
    Platform::MeshFilter* filter = _meshFilter.Get();
    if (filter == nullptr) return;
    if (filter->sharedMesh() == nullptr) filter->SetSharedMesh(Ref<Platform::Mesh>(&Kestrel::Engine::GeometryUtil::GetMesh()));
    const float xMin = rectangle.xMin();
    const float half = (rectangle.xMax() - xMin) / 2.0f;
    const float shift = RoundShift;
    Kestrel::Engine::GeometryUtil::Distortion bend;
    // A rectangle of no width has no middle to raise.
    if (half != 0.0f) {
        bend = [xMin, half, shift](Vector3 v) {
            // t is 0 at the left and right edges and 1 in the middle, so the shift follows a sine
            // arch. For x from 0 to 4 and a shift of 1, x = 1 gives t = 0.5 and a rise of about
            // 0.71, and x = 2 rises by the full 1.
            const float t = 1.0f - std::fabs((v.x - (xMin + half)) / half);
            return Vector3(v.x, v.y + shift * std::sin(t * 90.0f * Platform::FloatMath::Deg2Rad), v.z);
        };
    }
    // For a rectangle without width, bend is still empty here, which also avoids a division by a
    // zero half width.
    Kestrel::Engine::GeometryUtil::CreateSlicedQuad(*filter->sharedMesh(), xMin, rectangle.xMax(), rectangle.yMin(),
                                                  rectangle.yMax(), HorizontalSlices, VerticalSlices, uv.xMin(), uv.xMax(),
                                                  uv.yMin(), uv.yMax(), true, bend);
}

// The bounds are read once per call, so a renderer that changes size needs another call. A width
// of 4 with a coefficient of 0.5 gives a size of 2.
void CameraOrthographicSizeSetter::UpdateSize() {
    Platform::Camera* camera = GetComponent<Platform::Camera>();
    const Platform::Renderer* renderer = _renderer.Get();
    if (camera == nullptr || renderer == nullptr) {
        Platform::Debug::LogError("CameraOrthographicSizeSetter " + name() + " needs a camera on its node and a renderer", this);
        return;
    }
    camera->SetOrthographicSize(renderer->bounds().size().x * _coefficient);
}

}  // namespace Corvane::Lib::Util

namespace Corvane::Lib::Effects {

using Platform::Ref;
using Platform::Vector2;
using Platform::Vector3;

// References that are already set are kept; only empty ones are looked up on this node.
void PolygonCollider2DMeshGenerator::Awake() {
    if (!_polygonCollider) _polygonCollider = Ref<Platform::PolygonCollider2D>(GetComponent<Platform::PolygonCollider2D>());
    if (!_meshFilter) _meshFilter = Ref<Platform::MeshFilter>(GetComponent<Platform::MeshFilter>());
}

void PolygonCollider2DMeshGenerator::Start() {
    if (Platform::Application::isPlaying()) RegenerateMeshes(false);
}

// Outside play mode the mesh is rebuilt on each update whatever the flag says; in play the flag
// decides.
void PolygonCollider2DMeshGenerator::Update() {
    if (_updateInPlay || !Platform::Application::isPlaying()) RegenerateMeshes(true);
}

void PolygonCollider2DMeshGenerator::RegenerateMeshes(bool) {
    const Platform::PolygonCollider2D* collider = _polygonCollider.Get();
    Platform::MeshFilter* filter = _meshFilter.Get();
    if (collider == nullptr || filter == nullptr) return;
    const Platform::Transform& placed = collider->transform();
    std::vector<Vector2> world;
    world.reserve(collider->points().size());
    for (const Vector2 p : collider->points()) {
        // The offset is added before the transform, so it turns and scales with the collider's
        // node: point (0, 0) with offset (1, 0) on an unrotated, unscaled node at x 10 lands at x
        // 11.
        const Vector3 w = placed.TransformPoint(Vector3(p + collider->offset()));
        world.emplace_back(w.x, w.y);
    }
    Platform::Mesh& mesh = Kestrel::Engine::MeshHelper::CreatePolygonMesh2D(placed, world, true);
    // Only the mesh made here before: the filter's first mesh may be shared content.
    if (Platform::Mesh* previous = _madeMesh.Get(); previous != nullptr && previous != &mesh)
        Platform::EngineObject::Destroy(previous);
    // Must follow the check above, which still needs the old reference to find the mesh to
    // destroy.
    _madeMesh = Ref<Platform::Mesh>(&mesh);
    filter->SetMesh(_madeMesh);
}

}  // namespace Corvane::Lib::Effects
