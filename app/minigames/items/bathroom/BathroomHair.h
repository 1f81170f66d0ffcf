/*
 * Pairs a strip component, which owns its generated mesh, with a controller that decides how
 * curled each strip is. The controller reads the hierarchy's flags once at construction and
 * follows its events from then on. One number from 0 to MaxCurved links the two: the controller
 * keeps it per lock and hands it to the strip.
 */
#pragma once
// Hair: BathroomHairComponent draws a sprite as a 6 x 20 cell strip bent every frame by a cosine
// wave along its height (a lock that sways and curls). The hair-making activity curls the locks
// once the hair is wet; the child combs each lock straight, and the activity completes at the end
// of the drag after which no curled lock is left.

#include <memory>
#include <span>
#include <vector>

#include "app/minigames/items/bathroom/BathroomActivity.h"
#include "app/minigames/items/bathroom/BathroomTools.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Sprite.h"

namespace Corvane::Services {
class EngineEventProxy;
}

namespace Parlorama {

// Shows something only with a MeshFilter and a MeshRenderer on the same node; Build skips
// whichever is absent.
class BathroomHairComponent final : public Platform::ComponentT<BathroomHairComponent> {
    PLATFORM_CLASS(BathroomHairComponent, "Parlorama", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(_amplitude), PLATFORM_FIELD(_time),
                   PLATFORM_FIELD(_periods), PLATFORM_FIELD(_sprite), PLATFORM_FIELD(_angleDegrees), PLATFORM_FIELD(_curve),
                   PLATFORM_FIELD(_shader))

public:
    static constexpr int Columns = 6;
    // At the default _periods a fully curled strip has six waves over these rows, little more than
    // three rows a wave, so fewer rows would make the curl jagged.
    static constexpr int Rows = 20;
    static constexpr const char* DefaultShader = "Unlit/Transparent Cutout";

    BathroomHairComponent() = default;
    // Copies the settings and the curl but not the mesh or the build state, so the copy builds its
    // own mesh. With a shared one, both strips would bend it and the first destroyed would take it
    // from the other.
    BathroomHairComponent(const BathroomHairComponent& other);

    float _amplitude = 1.0f;
    // Phase of the wave, which repeats every 2 units. The class does not advance it, so with
    // constant values the strip holds its shape.
    float _time = 1.0f;
    // Counts half waves along a straight strip.
    float _periods = 4.0f;
    Platform::Ref<Platform::Sprite> _sprite;
    float _angleDegrees = 0.0f;
    // Weights the sideways swing by height from 0 to 1; where it is 0, that row does not swing.
    Platform::AnimationCurve _curve;
    Platform::Ref<Platform::Shader> _shader;

    // Not limited to a range, and visible from the next Refresh on.
    void SetCurved(float curved) noexcept { _curved = curved; }
    float Curved() const noexcept { return _curved; }
    // The point box grown over every point; the span must not be empty.
    static Platform::Bounds GetBounds(std::span<const Platform::Vector2> points);

    // Builds when the sprite or shader changed, then bends.
    void Refresh();
    // Null until a build has had a sprite.
    Platform::Mesh* GeneratedMesh() const noexcept { return _mesh.Get(); }
    const std::vector<Platform::Vector3>& BaseVertices() const noexcept { return _verticesBase; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    void Bend();

    float _curved = 0.0f;
    Platform::Ref<Platform::Mesh> _mesh;
    Platform::Bounds _meshBounds;
    // Bend's output, which must stay as long as _verticesBase because both are indexed together.
    std::vector<Platform::Vector3> _vertices;
    std::vector<Platform::Vector3> _verticesBase;
    Platform::Ref<Platform::Sprite> _lastSprite;
    Platform::Ref<Platform::Shader> _lastShader;
    bool _built = false;
};

// The controller moves this node onto the avatar's bone, so the locks and the zone follow only if
// they lie beneath it.
class BathroomHairMakeTargetHierarchy final : public Platform::ComponentT<BathroomHairMakeTargetHierarchy> {
    PLATFORM_CLASS(BathroomHairMakeTargetHierarchy, "Parlorama", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(AvatarBoneName),
                   PLATFORM_FIELD(HairRoot), PLATFORM_FIELD(CutZoneCollider2D))

public:
    std::string AvatarBoneName;
    Platform::Ref<Platform::Transform> HairRoot;
    Platform::Ref<Platform::Collider2D> CutZoneCollider2D;
};

class BathroomHairMakeActivityHierarchy final : public Platform::ComponentT<BathroomHairMakeActivityHierarchy, BathroomActivityHierarchy> {
    PLATFORM_CLASS(BathroomHairMakeActivityHierarchy, "Parlorama", PLATFORM_BASE(BathroomActivityHierarchy), PLATFORM_FIELD(IsWet),
                   PLATFORM_FIELD(Comb), PLATFORM_FIELD(Target), PLATFORM_METHOD(SetWet, PLATFORM_ATTRIBUTES(Platform::Bindable())))

public:
    BathroomHairMakeActivityHierarchy() = default;
    // OnBecomeWet is left empty, so a clone does not call the source's listeners.
    BathroomHairMakeActivityHierarchy(const BathroomHairMakeActivityHierarchy& other)
        : ComponentT(other), IsWet(other.IsWet), Comb(other.Comb), Target(other.Target) {}

    Platform::Event<> OnBecomeWet;
    bool IsWet = false;
    Platform::Ref<BathroomFillerHierarchy> Comb;
    Platform::Ref<BathroomHairMakeTargetHierarchy> Target;

    // Wetness goes one way and is announced once. An IsWet set beforehand raises no event; the
    // controller reads it at construction and starts with curled locks.
    void SetWet() {
        if (IsWet) return;
        IsWet = true;
        OnBecomeWet.Invoke();
    }
};

class BathroomHairMakeActivityController final : public BathroomActivityBase<BathroomHairMakeActivityHierarchy> {
public:
    static constexpr float MaxCurved = 2.0f;
    static constexpr float CombStep = 0.1f;
    // A squared distance, compared without a square root; the comb reaches about 0.71 units.
    static constexpr float CombReachSqr = 0.5f;
    static constexpr float CurlSec = 0.5f;

    // The combed pose is read from the scene at construction and the curled one derived from it,
    // so later edits to a lock's transform are overwritten.
    struct BathroomHairData {
        Platform::Ref<BathroomHairComponent> Hair;
        Platform::Ref<Platform::Transform> Transform;
        Platform::Vector3 CombedRotation;
        Platform::Vector3 CurvedRotation;
        Platform::Vector3 CombedScale;
        Platform::Vector3 CurvedScale;
        float Curved = 0.0f;
    };

    explicit BathroomHairMakeActivityController(BathroomActivityBaseContext<BathroomHairMakeActivityHierarchy> context);
    ~BathroomHairMakeActivityController() override;

    std::string TypeName() const override { return "BathroomHairMakeActivityController"; }
    void SetAllHairCurved(float curved);
    static void UpdateCurved(BathroomHairData& hair);
    // The comb's drag step at a point (the hair area and the locks in reach).
    void CombAt(BathroomFillerController::FillArgs& args);
    const std::vector<BathroomHairData>& Hair() const noexcept { return _hair; }
    // Requires a hierarchy with a Comb; otherwise _comb is null and must not be dereferenced.
    BathroomFillerController& CombTool() noexcept { return *_comb; }

protected:
    void OnDispose() override;
    void OnPlayHint() override;

private:
    void FollowBone();
    void KillAfterTake();

    // Not owned, and used again in OnDispose, so the proxy has to outlive the controller.
    Corvane::Services::EngineEventProxy* _engineEvent;
    std::unique_ptr<BathroomFillerController> _comb;
    std::vector<BathroomHairData> _hair;
    Platform::Ref<Platform::Transform> _boneTransform;
    Platform::Tween _playHintAfterTake;
    Platform::Tween _curvedTween;
    Platform::EventToken _lateToken;
    bool _disposed = false;
    // Declared last so that it is destroyed first: a callback raised while the other members go
    // already finds it expired.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Parlorama
