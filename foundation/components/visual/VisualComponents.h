#pragma once
// Small components that change how their node looks: a liquid stream drawn as a line, a
// scrolling texture, a mesh tinted by vertex colours, a mesh built from a polygon collider, a
// render-queue setter, a rotor, a rounded rectangle mesh and a camera sized to a renderer.
// Missing optional parts (renderer, mesh filter, shared mesh) are skipped; a missing required
// part (Liquid's target, the camera setter's camera or renderer) logs one error and does nothing.

#include "platform/engine/Camera.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Corvane::Lib::Util {

// A line from a lagging end (at the target's height) to this node's position. Inner point i of
// N lies i / N of the way (N, not N - 1: the last segment spans the rest).
class Liquid : public Platform::ComponentT<Liquid> {
    PLATFORM_CLASS(Liquid, "Corvane.Lib.Util", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(_lineRenderer, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_targetTransform, PLATFORM_PRIVATE), PLATFORM_FIELD(_endFlow, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_lerpTime, PLATFORM_PRIVATE), PLATFORM_FIELD(_pointsCount, PLATFORM_PRIVATE))

public:
    Liquid() = default;
    Liquid(const Liquid&) = default;

    void Setup(Platform::LineRenderer* lineRenderer, Platform::Transform* endFlow, float lerpTime, int pointsCount);

    Platform::Transform* TargetTransform() const noexcept { return _targetTransform.Get(); }
    // Also moves the end to the target's height.
    void SetTargetTransform(Platform::Transform* target);

    Platform::Vector3 CurrentEndPosition() const noexcept { return _currentEndPosition; }

    void Start() override;
    void LateUpdate() override;

private:
    void UpdateEnd();

    Platform::Ref<Platform::LineRenderer> _lineRenderer;
    Platform::Ref<Platform::Transform> _targetTransform;
    Platform::Ref<Platform::Transform> _endFlow;
    float _lerpTime = 0.0f;
    int _pointsCount = 2;
    Platform::Vector3 _currentEndPosition;
    bool _hasEndFlow = false;
    // Whether an end was set (it needs a target); nothing is drawn before.
    bool _hasEnd = false;
    bool _reportedNoTarget = false;
};

// Scrolls the main texture of its renderer's own material, wrapping each axis into -1 … 1.
class MaterialOffsetAnimator : public Platform::ComponentT<MaterialOffsetAnimator> {
    PLATFORM_CLASS(MaterialOffsetAnimator, "Corvane.Lib.Util", PLATFORM_BASE(Behaviour),
                   PLATFORM_FIELD(_offsetSpeed, PLATFORM_PRIVATE))

public:
    MaterialOffsetAnimator() = default;
    MaterialOffsetAnimator(const MaterialOffsetAnimator&) = default;

    void SetOffsetSpeed(Platform::Vector2 speed) noexcept { _offsetSpeed = speed; }

    void Start() override;
    void Update() override;

private:
    Platform::Vector2 _offsetSpeed;
    Platform::Ref<Platform::Renderer> _renderer;
};

// Paints every vertex of its shared mesh (and so of every user of that mesh), again whenever the
// colour changes.
class MeshVertexColorModifyer : public Platform::ComponentT<MeshVertexColorModifyer> {
    PLATFORM_CLASS(MeshVertexColorModifyer, "Corvane.Lib.Util", PLATFORM_BASE(Behaviour),
                   PLATFORM_FIELD(_vertexColor, PLATFORM_PRIVATE))

public:
    MeshVertexColorModifyer() = default;
    MeshVertexColorModifyer(const MeshVertexColorModifyer&) = default;

    Platform::Color VertexColor() const noexcept { return _vertexColor; }
    void SetVertexColor(Platform::Color color) noexcept { _vertexColor = color; }

    void Animate();
    void Start() override;
    void LateUpdate() override;

private:
    Platform::Color _vertexColor = Platform::Color::white;
    Platform::Color _lastColor = Platform::Color::white;
    Platform::Ref<Platform::MeshFilter> _meshFilter;
};

class RenderQueueSetter : public Platform::ComponentT<RenderQueueSetter> {
    PLATFORM_CLASS(RenderQueueSetter, "Corvane.Lib.Util", PLATFORM_BASE(Behaviour))

public:
    RenderQueueSetter() = default;
    RenderQueueSetter(const RenderQueueSetter&) = default;

    // The first renderer of the node or its children (inactive ones too) gets queue 3000 on its
    // shared material.
    void Start() override;
};

// Turns by Speed degrees per second about the local axes.
class Rotor3d : public Platform::ComponentT<Rotor3d> {
    PLATFORM_CLASS(Rotor3d, "Corvane.Lib.Util", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(Speed))

public:
    Rotor3d() = default;
    Rotor3d(const Rotor3d&) = default;

    Platform::Vector3 Speed;

    void Update() override;
};

// A sliced quad whose top and bottom edges bend by RoundShift at the middle; a rectangle of no
// width stays flat.
class RoundDistortedRectangle : public Platform::ComponentT<RoundDistortedRectangle> {
    PLATFORM_CLASS(RoundDistortedRectangle, "Corvane.Lib.Util", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(rectangle),
                   PLATFORM_FIELD(uv), PLATFORM_FIELD(RoundShift), PLATFORM_FIELD(HorizontalSlices),
                   PLATFORM_FIELD(VerticalSlices))

public:
    RoundDistortedRectangle() = default;
    RoundDistortedRectangle(const RoundDistortedRectangle&) = default;

    Platform::Rect rectangle;
    Platform::Rect uv = Platform::Rect(0, 0, 1, 1);
    float RoundShift = 0.0f;
    int HorizontalSlices = 5;
    int VerticalSlices = 5;

    // Fills the mesh filter's shared mesh (one from the shared reusable meshes when it has none).
    void Generate();
    void Awake() override { Generate(); }

private:
    Platform::Ref<Platform::MeshFilter> _meshFilter;
};

// The camera on its node gets the renderer's bounds width times the coefficient as its
// orthographic size.
class CameraOrthographicSizeSetter : public Platform::ComponentT<CameraOrthographicSizeSetter> {
    PLATFORM_CLASS(CameraOrthographicSizeSetter, "Corvane.Lib.Util", PLATFORM_BASE(Behaviour),
                   PLATFORM_FIELD(_renderer, PLATFORM_PRIVATE), PLATFORM_FIELD(_coefficient, PLATFORM_PRIVATE))

public:
    CameraOrthographicSizeSetter() = default;
    CameraOrthographicSizeSetter(const CameraOrthographicSizeSetter&) = default;

    void Setup(Platform::Renderer* renderer, float coefficient) {
        _renderer = Platform::Ref<Platform::Renderer>(renderer);
        _coefficient = coefficient;
    }
    void UpdateSize();
    void Start() override { UpdateSize(); }

private:
    Platform::Ref<Platform::Renderer> _renderer;
    float _coefficient = 1.0f;
};

}  // namespace Corvane::Lib::Util

namespace Corvane::Lib::Effects {

// A mesh from its polygon collider's outline, made on start and, with the update flag, each
// frame. Each regeneration destroys the mesh the one before made.
class PolygonCollider2DMeshGenerator : public Platform::ComponentT<PolygonCollider2DMeshGenerator> {
    PLATFORM_CLASS(PolygonCollider2DMeshGenerator, "Corvane.Lib.Effects", PLATFORM_BASE(Behaviour),
                   PLATFORM_FIELD(_updateInPlay, PLATFORM_PRIVATE), PLATFORM_FIELD(_polygonCollider, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_meshFilter, PLATFORM_PRIVATE))

public:
    PolygonCollider2DMeshGenerator() = default;
    // A copy makes its own meshes.
    PolygonCollider2DMeshGenerator(const PolygonCollider2DMeshGenerator& other)
        : ComponentT(other), _updateInPlay(other._updateInPlay), _polygonCollider(other._polygonCollider),
          _meshFilter(other._meshFilter) {}

    Platform::PolygonCollider2D* PolygonCollider() const noexcept { return _polygonCollider.Get(); }
    Platform::MeshFilter* MeshFilter() const noexcept { return _meshFilter.Get(); }
    void SetUpdateInPlay(bool value) noexcept { _updateInPlay = value; }

    void RegenerateInvoke() { RegenerateMeshes(false); }
    // fromUpdate changes nothing. Nothing without a collider or a mesh filter.
    void RegenerateMeshes(bool fromUpdate);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool _updateInPlay = false;
    Platform::Ref<Platform::PolygonCollider2D> _polygonCollider;
    Platform::Ref<Platform::MeshFilter> _meshFilter;
    Platform::Ref<Platform::Mesh> _madeMesh;
};

}  // namespace Corvane::Lib::Effects
