/*
 * Builds a flat grid from a sprite and rewrites its vertices on every update, then drives a set of
 * such strips as locks to be combed. Becoming wet raises each lock's Curved through a tween, and
 * the comb lowers it step by step. UpdateCurved passes the value to the lock's transform and
 * strip, and the strip shows it at its next Bend. A lock leaves _hair when it is combed out, so an
 * empty list at the end of a drag means the work is done.
 */
#include "app/minigames/items/bathroom/BathroomHair.h"

#include <algorithm>
#include <cmath>

#include "app/conversation/avatar/AvatarController.h"
#include "app/minigames/items/bathroom/BathroomController.h"
#include "app/minigames/items/bathroom/BathroomHintController.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/Localizator.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "platform/engine/Debug.h"
#include "platform/engine/FloatMath.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"

namespace Parlorama {

using Platform::FloatMath;
using Platform::Vector2;
using Platform::Vector3;

// ---- The strip ---------------------------------------------------------------------------------

BathroomHairComponent::BathroomHairComponent(const BathroomHairComponent& other)
    : ComponentT(other),
      _amplitude(other._amplitude),
      _time(other._time),
      _periods(other._periods),
      _sprite(other._sprite),
      _angleDegrees(other._angleDegrees),
      _curve(other._curve),
      _shader(other._shader),
      _curved(other._curved) {}

// The first point seeds the box, which is why an empty span throws, and why the origin is not
// drawn in. Points (2, 1) and (4, 5) give a box from (2, 1) to (4, 5) with centre (3, 3).
Platform::Bounds BathroomHairComponent::GetBounds(std::span<const Vector2> points) {
    if (points.empty()) throw Platform::ArgumentException("GetBounds needs at least one point");
    Platform::Bounds bounds(Vector3(points[0]), Vector3::zero);
    for (const Vector2& p : points) bounds.Encapsulate(Vector3(p));
    return bounds;
}

void BathroomHairComponent::Start() { Refresh(); }
void BathroomHairComponent::Update() { Refresh(); }

// The mesh was created by Build for this component alone, so it is destroyed with it.
void BathroomHairComponent::OnDestroy() {
    if (_mesh) Platform::EngineObject::Destroy(_mesh);
}

void BathroomHairComponent::Refresh() {
    if (!_built || _sprite.Get() != _lastSprite.Get() || _shader.Get() != _lastShader.Get()) {
        Build();
        // Recorded after Build, so if Build throws on a sprite without vertices, the next Refresh
        // tries again.
        _lastSprite = _sprite;
        _lastShader = _shader;
        _built = true;
    }
    Bend();
}

// Spans the sprite's bounding box with 7 x 21 = 147 vertices and stretches the uv box over them,
// so the sprite's own outline is not kept. The 120 cells take 12 indices each, 1440 in all.
void BathroomHairComponent::Build() {
    // Cleared before the sprite check: without a sprite, Bend finds no base vertices and leaves
    // the mesh alone.
    _vertices.clear();
    _verticesBase.clear();
    Platform::Sprite* sprite = _sprite.Get();
    if (sprite == nullptr) return;
    const auto spriteVertices = sprite->vertices();
    const auto spriteUvs = sprite->uv();
    const Platform::Bounds box = GetBounds(spriteVertices);
    const Platform::Bounds uvBox = GetBounds(spriteUvs);
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    vertices.reserve((Columns + 1) * (Rows + 1));
    for (int r = 0; r <= Rows; ++r) {
        for (int c = 0; c <= Columns; ++c) {
            // The cast comes before the division because the integer 3 / 6 would be 0. Column 3 of
            // row 5 lies at half the width and a quarter of the height.
            const float fc = static_cast<float>(c) / Columns;
            const float fr = static_cast<float>(r) / Rows;
            vertices.emplace_back(box.min().x + box.size().x * fc, box.min().y + box.size().y * fr, 0.0f);
            uvs.emplace_back(uvBox.min().x + uvBox.size().x * fc, uvBox.min().y + uvBox.size().y * fr);
        }
    }
    std::vector<int> triangles;
    triangles.reserve(Columns * Rows * 12);
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            // Vertices run row by row, 7 to a row. Cell r = 1, c = 2 has bl = 9, br = 10, tl = 16
            // and tr = 17.
            const int bl = r * (Columns + 1) + c, br = bl + 1, tl = bl + Columns + 1, tr = bl + Columns + 2;
            // Both sides are visible.
            triangles.insert(triangles.end(), {bl, tl, br, br, tl, tr, bl, br, tl, br, tr, tl});
        }
    }
    // Created once and refilled by later builds, so there is one mesh to destroy.
    if (!_mesh) _mesh = Platform::Mesh::Create("HairStrip");
    Platform::Mesh& mesh = *_mesh;
    mesh.Clear();
    mesh.SetVertices(vertices);
    mesh.SetUVs(uvs);
    mesh.SetTriangles(std::move(triangles));
    _vertices = vertices;
    _verticesBase = std::move(vertices);
    // The flat strip's bounds are kept because Bend recalculates the mesh's own. Measuring against
    // those would shift the wave with each frame's bend.
    _meshBounds = mesh.bounds();
    if (auto* filter = sceneNode().GetComponent<Platform::MeshFilter>()) filter->SetSharedMesh(_mesh);
    if (auto* renderer = sceneNode().GetComponent<Platform::MeshRenderer>()) {
        Platform::Material& material = Platform::Material::Create(_shader ? _shader->name() : std::string(DefaultShader));
        if (sprite->texture() != nullptr) material.SetMainTexture(Platform::Ref<Platform::EngineObject>(*sprite->texture()));
        renderer->SetSharedMaterial(material);
    }
}

// Works from the flat base vertices, not from the last result, so offsets do not add up over
// frames.
void BathroomHairComponent::Bend() {
    Platform::Mesh* mesh = _mesh.Get();
    if (mesh == nullptr || _verticesBase.empty()) return;
    const Platform::Bounds& b = _meshBounds;
    const Vector3 size = b.size();
    const float angleSign = FloatMath::Sign(_angleDegrees);
    for (std::size_t i = 0; i < _verticesBase.size(); ++i) {
        const Vector3 v = _verticesBase[i];
        // Runs from 0 at the bottom to 1 at the top; a strip without height gets 0 instead of a
        // division by zero.
        const float t = size.y != 0.0f ? (v.y - b.min().y) / size.y : 0.0f;
        const float xn = b.extents.x != 0.0f ? (v.x - b.center.x) / b.extents.x : 0.0f;
        // The phase grows with height, and _curved adds waves. With _periods 4, a straight lock
        // spans 4 half waves, or two full ones; at _curved 2 the factor is 3, which gives six.
        const float sideways = _amplitude * _curve.Evaluate(t) * std::cos(FloatMath::PI * (_time + t * _periods * (_curved + 1.0f)));
        // Lowers the top most and the bottom not at all: with _amplitude 1 the top edge drops by
        // 2.
        const float down = t * std::abs(2.0f * _amplitude);
        // Folds the side edges out of the plane, strongest at the bottom, while the centre column
        // stays put. At 45 degrees the cosine at the edge is 0, so the bottom corners move by the
        // full width. Cosine ignores the sign of the angle, so angleSign supplies the direction.
        const float depth =
            (1.0f - t) * size.x * angleSign * (1.0f - std::cos(std::abs(xn) * _angleDegrees * 2.0f * FloatMath::PI / 180.0f));
        _vertices[i] = Vector3(v.x + sideways, v.y - down, v.z + depth);
    }
    mesh->SetVertices(std::span<const Vector3>(_vertices));
    mesh->RecalculateBounds();
}

// ---- The activity ------------------------------------------------------------------------------

BathroomHairMakeActivityController::BathroomHairMakeActivityController(BathroomActivityBaseContext<BathroomHairMakeActivityHierarchy> context)
    : BathroomActivityBase(context),
      _engineEvent(&Kestrel::Service::ServiceContainer::GetService<Corvane::Services::EngineEventProxy>(BathroomController::LayerId)) {
    BathroomHairMakeActivityHierarchy& hierarchy = *context.Hierarchy;
    // The callbacks capture this and may outlive the controller. The weak pointer expires when
    // _alive is destroyed, and they return before touching any member.
    std::weak_ptr<bool> alive = _alive;
    // Whatever the new value; a combed-out (checked) comb stays put.
    hierarchy.EnabledChanged.Add([this, alive](bool enabled) {
        if (!alive.expired() && _comb) _comb->Draggable = enabled && !_comb->Checked();
    });
    hierarchy.OnBecomeWet.Add([this, alive] {
        if (alive.expired()) return;
        // Two running tweens would both write Curved.
        if (_curvedTween.IsActive()) _curvedTween.Kill();
        _curvedTween = Platform::Tweens::Value(0.0f, MaxCurved, CurlSec, [this, alive](float v) {
            if (!alive.expired()) SetAllHairCurved(v);
        });
    });

    if (BathroomFillerHierarchy* comb = hierarchy.Comb.Get()) {
        _comb = std::make_unique<BathroomFillerController>(*comb, context.HintController);
        _comb->BeginDrag.Add([this, alive] {
            if (alive.expired()) return;
            KillAfterTake();
            const float delay = BathroomDescription() != nullptr ? BathroomDescription()->HintAfterTakeDelaySec : 2.0f;
            _playHintAfterTake = Platform::Tweens::DelayedCall(
                delay,
                [this, alive] {
                    if (alive.expired() || HintController() == nullptr) return;
                    const BathroomLevelItemDescription* item = _comb->Hierarchy() ? _comb->Hierarchy()->ItemDescription.Get() : nullptr;
                    if (item != nullptr)
                        HintController()->Play(item->UseTid, Kestrel::Engine::Localization::Localizator::CurrentLanguage(), 0.0f);
                },
                true);
        });
        _comb->Fill.Add([this, alive](BathroomFillerController::FillArgs& args) {
            if (!alive.expired()) CombAt(args);
        });
        _comb->EndDrag.Add([this, alive] {
            if (alive.expired()) return;
            KillAfterTake();
            // A drag that leaves curled locks changes nothing here. With no locks from the start,
            // the first drag's end completes the activity.
            if (!_hair.empty() || IsCompleted()) return;
            Complete();
            _comb->SetChecked(true);
            _comb->Draggable = false;
        });
        // EnabledChanged does not fire for the starting value, so it is applied here.
        _comb->Draggable = hierarchy.Enabled;
    }

    BathroomHairMakeTargetHierarchy* target = hierarchy.Target.Get();
    if (target != nullptr && Avatar() != nullptr)
        if (Platform::Transform* bone = Avatar()->GetBone(target->AvatarBoneName)) _boneTransform = *bone;
    // The late update lets the target copy the bone's pose after the frame's ordinary updates.
    _lateToken = _engineEvent->LateUpdated.Add([this, alive] {
        if (!alive.expired()) FollowBone();
    });

    float maxScaleY = 0.0f;
    if (target != nullptr && target->HairRoot) {
        for (BathroomHairComponent* lock : target->HairRoot->sceneNode().GetComponentsInChildren<BathroomHairComponent>(true)) {
            BathroomHairData data;
            data.Hair = *lock;
            data.Transform = lock->transform();
            Vector3 euler = lock->transform().localEulerAngles();
            // Turns 330 into -30, so that blending towards the curled angle takes the short way.
            if (euler.z > 180.0f) euler.z -= 360.0f;
            data.CombedRotation = euler;
            // Curled locks hang up to 30 degrees closer to upright: 50 becomes 20, -50 becomes
            // -20, and 20 becomes 0.
            const float z = std::abs(euler.z) < 30.0f ? 0.0f : (std::abs(euler.z) - 30.0f) * FloatMath::Sign(euler.z);
            data.CurvedRotation = Vector3(euler.x, euler.y, z);
            data.CombedScale = lock->transform().localScale();
            maxScaleY = std::max(maxScaleY, data.CombedScale.y);
            _hair.push_back(data);
        }
    }
    if (_hair.empty()) Platform::Debug::LogWarning("[Bathroom] The hair to make has no locks");
    // A second pass, because the tallest lock is known only after the first. With heights 1.0 and
    // 0.8, both locks curl to 0.5.
    for (BathroomHairData& data : _hair) {
        data.CurvedScale = data.CombedScale;
        data.CurvedScale.y = maxScaleY * 0.5f;
    }
    SetAllHairCurved(hierarchy.Enabled || hierarchy.IsWet ? MaxCurved : 0.0f);
}

// Disposing here covers an owner that did not do so; _disposed makes a second call harmless.
BathroomHairMakeActivityController::~BathroomHairMakeActivityController() {
    OnDispose();
    *_alive = false;
}

void BathroomHairMakeActivityController::KillAfterTake() {
    if (_playHintAfterTake.IsActive()) _playHintAfterTake.Kill();
    _playHintAfterTake = nullptr;
}

// Reaches only locks still in _hair, so combed-out ones stay straight.
void BathroomHairMakeActivityController::SetAllHairCurved(float curved) {
    for (BathroomHairData& data : _hair) {
        data.Curved = curved;
        UpdateCurved(data);
    }
}

void BathroomHairMakeActivityController::UpdateCurved(BathroomHairData& hair) {
    // 0 is the combed pose and 1 the curled one. Curved 0.5 gives 0.25, which turns a height
    // between 1.0 and 0.5 into 0.875.
    const float k = hair.Curved / MaxCurved;
    if (Platform::Transform* t = hair.Transform.Get()) {
        t->SetLocalEulerAngles(Vector3::LerpUnclamped(hair.CombedRotation, hair.CurvedRotation, k));
        t->SetLocalScale(Vector3::LerpUnclamped(hair.CombedScale, hair.CurvedScale, k));
    }
    if (BathroomHairComponent* component = hair.Hair.Get()) component->SetCurved(hair.Curved);
}

void BathroomHairMakeActivityController::CombAt(BathroomFillerController::FillArgs& args) {
    const BathroomHairMakeTargetHierarchy* target = Hierarchy()->Target.Get();
    const Platform::Collider2D* zone = target != nullptr ? target->CutZoneCollider2D.Get() : nullptr;
    // Being inside the zone counts as use even when no lock is in reach; a lock in reach counts
    // even outside it.
    args.Used = zone != nullptr && zone->OverlapPoint(args.Position);
    Platform::Debug::Log(std::string("Fill ") + (args.Used ? "True" : "False"));
    for (std::size_t i = 0; i < _hair.size();) {
        BathroomHairData& data = _hair[i];
        const Platform::Transform* t = data.Transform.Get();
        if (t != nullptr && (Vector2(t->position()) - args.Position).sqrMagnitude() < CombReachSqr) {
            args.Used = true;
            data.Curved -= CombStep;
            // A lock that lands exactly on 0 stays listed until the next step takes it below.
            if (data.Curved < 0.0f) {
                data.Curved = 0.0f;
                // The straight pose is applied before erase, after which data would refer to the
                // next lock or past the end.
                UpdateCurved(data);
                _hair.erase(_hair.begin() + static_cast<std::ptrdiff_t>(i));
                // The next lock has moved into slot i, so the index must not advance.
                continue;
            }
            UpdateCurved(data);
        }
        ++i;
    }
    if (args.Used) KillAfterTake();
}

void BathroomHairMakeActivityController::FollowBone() {
    Platform::Transform* bone = _boneTransform.Get();
    const BathroomHairMakeTargetHierarchy* target = Hierarchy() != nullptr ? Hierarchy()->Target.Get() : nullptr;
    if (bone == nullptr || target == nullptr) return;
    Platform::Transform& t = const_cast<BathroomHairMakeTargetHierarchy*>(target)->transform();
    t.SetPositionAndRotation(bone->position(), bone->rotation());
    // The bone's world scale becomes a local scale, so the sizes match when the target's parent
    // has scale 1.
    t.SetLocalScale(bone->lossyScale());
}

// Asks for the comb to be taken, whereas the delayed call in BeginDrag explains its use. The
// highlight comes even without an item or hint controller.
void BathroomHairMakeActivityController::OnPlayHint() {
    if (!_comb) return;
    const BathroomLevelItemDescription* item = _comb->Hierarchy() ? _comb->Hierarchy()->ItemDescription.Get() : nullptr;
    if (item != nullptr && HintController() != nullptr)
        HintController()->Play(item->TakeTid, Kestrel::Engine::Localization::Localizator::CurrentLanguage(), 0.0f);
    _comb->Highlight(-1);
}

void BathroomHairMakeActivityController::OnDispose() {
    if (_disposed) return;
    _disposed = true;
    if (_comb) _comb->Dispose();
    KillAfterTake();
    // The event proxy is a shared service, so the subscription has to be taken back by its token.
    if (_lateToken) _engineEvent->LateUpdated.Remove(_lateToken);
    _lateToken = {};
    if (_curvedTween.IsActive()) _curvedTween.Kill();
    _curvedTween = nullptr;
}

}  // namespace Parlorama
