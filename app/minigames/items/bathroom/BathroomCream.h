#pragma once
// Cream: zones on the avatar (cheeks, nose...) where cream belongs. The child drags the cream
// tool over a zone; each squeeze (the tool's action point) over a zone reveals its blobs one
// after another. When every zone is full the cream fades as if absorbed, and the activity
// completes at the end of that drag. The blobs are hair strips, so they sway.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/minigames/items/bathroom/BathroomActivity.h"
#include "app/minigames/items/bathroom/BathroomTools.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Tween.h"

namespace Corvane::UI {
class TransformFollower;
}

namespace Parlorama {

class BathroomHairComponent;

class BathroomCreamZoneHierarchy final : public Platform::ComponentT<BathroomCreamZoneHierarchy> {
    PLATFORM_CLASS(BathroomCreamZoneHierarchy, "Parlorama", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(CreamRoot),
                   PLATFORM_FIELD(ZoneCollider2D))

public:
    // Parent of the zone's blobs.
    Platform::Ref<Platform::Transform> CreamRoot;
    // The zone's area (any 2D collider shape).
    Platform::Ref<Platform::Collider2D> ZoneCollider2D;
};

class BathroomCreamTargetHierarchy final : public Platform::ComponentT<BathroomCreamTargetHierarchy> {
    PLATFORM_CLASS(BathroomCreamTargetHierarchy, "Parlorama", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(AvatarBoneName),
                   PLATFORM_FIELD(Zones))

public:
    std::string AvatarBoneName;
    // In filling order.
    std::vector<Platform::Ref<BathroomCreamZoneHierarchy>> Zones;
};

class BathroomCreamActivityHierarchy final : public Platform::ComponentT<BathroomCreamActivityHierarchy, BathroomActivityHierarchy> {
    PLATFORM_CLASS(BathroomCreamActivityHierarchy, "Parlorama", PLATFORM_BASE(BathroomActivityHierarchy), PLATFORM_FIELD(MaxFillElements),
                   PLATFORM_FIELD(DisappearanceDuration), PLATFORM_FIELD(Cream), PLATFORM_FIELD(Target))

public:
    // Blobs one squeeze may reveal; 0 for no limit.
    int MaxFillElements = 1;
    float DisappearanceDuration = 2.5f;
    Platform::Ref<BathroomFillerHierarchy> Cream;
    Platform::Ref<BathroomCreamTargetHierarchy> Target;
};

class BathroomCreamActivityController final : public BathroomActivityBase<BathroomCreamActivityHierarchy> {
public:
    using ZoneBlobs = std::pair<Platform::Ref<BathroomCreamZoneHierarchy>, std::vector<Platform::Ref<BathroomHairComponent>>>;

    // Throws when the bathroom layer has no engine-event proxy.
    explicit BathroomCreamActivityController(BathroomActivityBaseContext<BathroomCreamActivityHierarchy> context);
    ~BathroomCreamActivityController() override;
    BathroomCreamActivityController(const BathroomCreamActivityController&) = delete;
    BathroomCreamActivityController& operator=(const BathroomCreamActivityController&) = delete;

    std::string TypeName() const override { return "BathroomCreamActivityController"; }

    // Null when the hierarchy has no cream tool.
    BathroomFillerController* CreamTool() const noexcept { return _cream.get(); }
    // The zones not yet full with their hidden blobs, in zone order.
    const std::vector<ZoneBlobs>& NotCompletedCreamParts() const noexcept { return _notCompletedCreamParts; }
    const std::vector<Platform::Ref<BathroomHairComponent>>& CreamParts() const noexcept { return _creamParts; }
    bool Fading() const noexcept { return _finishSequence.IsActive(); }

protected:
    void OnDispose() override;
    void OnPlayHint() override;

private:
    void TestZones(BathroomFillerController::FillArgs& args);
    void RevealBlobs(BathroomFillerController::FillArgs& args);
    void StartFading();
    void SetBlobsAlpha(float alpha);
    void HandleEndDrag();
    void KillAfterTake();
    const BathroomLevelItemDescription* CreamItem() const;

    std::unique_ptr<BathroomFillerController> _cream;
    std::vector<Platform::Ref<BathroomCreamZoneHierarchy>> _creamZones;
    std::vector<ZoneBlobs> _notCompletedCreamParts;
    std::vector<Platform::Ref<BathroomHairComponent>> _creamParts;
    std::unique_ptr<Corvane::UI::TransformFollower> _transformFollower;
    Platform::Tween _playHintAfterTake;
    Platform::TweenSequence _finishSequence;
    bool _disposed = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Parlorama
