/*
 * Each activity is split in two: a hierarchy component that holds scene references and tuning
 * values, and a controller built from a context over that hierarchy, which holds the running
 * state. The controller owns its tool through a unique_ptr, takes the tool's FillArgs in private
 * handlers and overrides the dispose and hint hooks of BathroomActivityBase. Cutting and wiping
 * work per action, spraying adds up time in an update, and the swabs wait for an animation on each
 * target. All four controllers carry a disposed flag and a separately allocated alive flag.
 */
#pragma once
// The four short care activities with one tool each: clippers cutting locks of hair, a cotton
// swab in the ears, a spray over zones of the avatar and a handkerchief wiping a blot away. Each
// makes its tool from its hierarchy, counts what the child does with it and completes once.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/minigames/items/bathroom/BathroomActivity.h"
#include "app/minigames/items/bathroom/BathroomHair.h"
#include "app/minigames/items/bathroom/BathroomTools.h"
#include "foundation/components/animations/AnimatorStateReactorHandler.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Tween.h"

namespace Corvane::Services {
// Incomplete here, which is enough for the shared_ptr below: a shared_ptr takes its deleter where
// it is created.
class EngineEventProxy;
}
namespace Corvane::UI {
// Also incomplete here, but held by unique_ptr, which needs the full type wherever it deletes. The
// owning controllers therefore have to define their constructors and destructors in a source file
// that includes the real header.
class TransformFollower;
}

namespace Parlorama {

// ---- Cut ---------------------------------------------------------------------------------------

class BathroomCutterTargetHierarchy final : public Platform::ComponentT<BathroomCutterTargetHierarchy> {
    // The macro lists the fields by name, so a member added below has to be added here too, or it
    // stays unknown to the registration.
    PLATFORM_CLASS(BathroomCutterTargetHierarchy, "Parlorama", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(AvatarBoneName),
                   PLATFORM_FIELD(CutRoot), PLATFORM_FIELD(CutZoneCollider2D))

public:
    std::string AvatarBoneName;
    // Parent of the locks to cut.
    Platform::Ref<Platform::Transform> CutRoot;
    // The hair area.
    Platform::Ref<Platform::PolygonCollider2D> CutZoneCollider2D;
};

// Distance is already squared, so the default 0.7 stands for a length of about 0.84 units.
// Doubling that length takes four times the value, 2.8, not 1.4.
class BathroomCutActivityHierarchy final : public Platform::ComponentT<BathroomCutActivityHierarchy, BathroomActivityHierarchy> {
    PLATFORM_CLASS(BathroomCutActivityHierarchy, "Parlorama", PLATFORM_BASE(BathroomActivityHierarchy), PLATFORM_FIELD(MaxCutElements),
                   PLATFORM_FIELD(Distance), PLATFORM_FIELD(Cutter), PLATFORM_FIELD(Target))

public:
    // Locks one action may cut; 0 for no limit.
    int MaxCutElements = 0;
    // A squared distance in world units.
    float Distance = 0.7f;
    Platform::Ref<BathroomFillerHierarchy> Cutter;
    Platform::Ref<BathroomCutterTargetHierarchy> Target;
};

// Progress is kept as the shrinking list of uncut locks rather than as a counter.
class BathroomCutActivityController final : public BathroomActivityBase<BathroomCutActivityHierarchy> {
public:
    explicit BathroomCutActivityController(BathroomActivityBaseContext<BathroomCutActivityHierarchy> context);
    // Must not be defaulted in this header, because TransformFollower is incomplete here and
    // _transformFollower has to delete it.
    ~BathroomCutActivityController() override;
    // Deleting the copies also suppresses the implicit moves, so a controller keeps one address
    // for its whole life and a callback that captured it cannot end up pointing at a moved-from
    // object.
    BathroomCutActivityController(const BathroomCutActivityController&) = delete;
    BathroomCutActivityController& operator=(const BathroomCutActivityController&) = delete;

    std::string TypeName() const override { return "BathroomCutActivityController"; }
    // Null when the hierarchy has no clippers.
    BathroomFillerController* Cutter() const noexcept { return _cutter.get(); }
    // The locks not cut yet, in the engine's order.
    const std::vector<Platform::Ref<BathroomHairComponent>>& Hair() const noexcept { return _hair; }

protected:
    // Once the base destructor runs, this override can no longer be reached, so disposal has to be
    // triggered before then.
    void OnDispose() override;
    void OnPlayHint() override;

private:
    // The args arrive by non-const reference, so whatever a handler writes into them is seen by
    // the code that raised the call.
    void HandleFill(BathroomFillerController::FillArgs& args);
    void HandleAction(BathroomFillerController::FillArgs& args);
    void HandleEndDrag();
    // Distance has to be compared with the squared gap: a gap of 0.8 gives 0.64 and lies within
    // 0.7, while 0.9 gives 0.81 and does not.
    bool InReach(const BathroomHairComponent* lock, Platform::Vector2 point) const;

    std::unique_ptr<BathroomFillerController> _cutter;
    // Hair() returns this very vector by reference, so a caller must not loop over it while locks
    // are being removed.
    std::vector<Platform::Ref<BathroomHairComponent>> _hair;
    std::unique_ptr<Corvane::UI::TransformFollower> _transformFollower;
    Platform::Tween _playHintAfterTake;
    bool _disposed = false;
    // Allocated apart from the controller, so a callback holding a copy can still read it after
    // the controller is gone, which _disposed does not allow. A copied shared_ptr keeps the bool
    // in existence, so such a callback learns of the end from its value; a weak_ptr can also see
    // it expire. Being declared last, it is released before the other members.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// ---- Cotton swabs ------------------------------------------------------------------------------

class BathroomCottonSwabsTargetHierarchy final : public Platform::ComponentT<BathroomCottonSwabsTargetHierarchy> {
    PLATFORM_CLASS(BathroomCottonSwabsTargetHierarchy, "Parlorama", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(AvatarBoneName),
                   PLATFORM_FIELD(Zone), PLATFORM_FIELD(Animator), PLATFORM_FIELD(ActionReactor))

public:
    std::string AvatarBoneName;
    // The ear.
    Platform::Ref<Platform::Collider2D> Zone;
    // The type needs its namespace here, since a plain Animator inside this class means the
    // member.
    Platform::Ref<Platform::Animator> Animator;
    // Reacts when the swab animation reaches its end state.
    Platform::Ref<Kestrel::Components::AnimatorStateReactorHandler> ActionReactor;
};

class BathroomCottonSwabsActivityHierarchy final
    : public Platform::ComponentT<BathroomCottonSwabsActivityHierarchy, BathroomActivityHierarchy> {
    PLATFORM_CLASS(BathroomCottonSwabsActivityHierarchy, "Parlorama", PLATFORM_BASE(BathroomActivityHierarchy),
                   PLATFORM_FIELD(CottonSwab), PLATFORM_FIELD(Targets))

public:
    // A working point at each end.
    Platform::Ref<BathroomMultiFillerHierarchy> CottonSwab;
    std::vector<Platform::Ref<BathroomCottonSwabsTargetHierarchy>> Targets;
};

// A target passes from waiting to started to reacted. Starting takes its index out of _targets,
// but its entry stays in _all, where Reacted records the end of its animation.
class BathroomCottonSwabsActivityController final : public BathroomActivityBase<BathroomCottonSwabsActivityHierarchy> {
public:
    // Hashed once at program start and shared by every source file that includes this header. The
    // text has to match the parameter's name in the animator exactly. Code that runs during static
    // initialization elsewhere should not rely on it being set yet.
    static inline const int ActivateParameterName = Platform::Animator::NameHash("Activate");

    explicit BathroomCottonSwabsActivityController(BathroomActivityBaseContext<BathroomCottonSwabsActivityHierarchy> context);
    ~BathroomCottonSwabsActivityController() override;
    BathroomCottonSwabsActivityController(const BathroomCottonSwabsActivityController&) = delete;
    BathroomCottonSwabsActivityController& operator=(const BathroomCottonSwabsActivityController&) = delete;

    std::string TypeName() const override { return "BathroomCottonSwabsActivityController"; }
    // Lends the tool without giving up ownership; the pointer dangles once the controller lets go
    // of it.
    BathroomMultiFillerController* CottonSwab() const noexcept { return _cottonSwab.get(); }
    // Targets not started yet, in order.
    std::size_t WaitingTargets() const noexcept { return _targets.size(); }

protected:
    void OnDispose() override;
    void OnPlayHint() override;

private:
    struct Target {
        Platform::Ref<BathroomCottonSwabsTargetHierarchy> Hierarchy;
        // Kept beside Token because a token only has meaning for the object that issued it.
        Platform::Ref<Kestrel::Components::AnimatorStateReactorHandler> Reactor;
        Platform::EventToken Token{};
        // A flag per target rather than a shared count: setting it twice changes nothing, so a
        // repeated signal from one ear cannot stand in for the other.
        bool Reacted = false;
    };

    void HandleFill(BathroomFillerController::FillArgs& args);
    void HandleReacted(std::size_t index);
    // An empty _targets shows only that every target has started. The Reacted flags tell which
    // animations have reached their end.
    void TryComplete();
    void Start(std::size_t index);

    std::unique_ptr<BathroomMultiFillerController> _cottonSwab;
    // Held by pointer, so a follower keeps its address when the vector grows.
    std::vector<std::unique_ptr<Corvane::UI::TransformFollower>> _transformFollowers;
    // Every target, in order; _targets holds the indices of those not started yet.
    std::vector<Target> _all;
    // The values are places in _all, and they drift from their positions here once an entry
    // leaves. With three targets this begins as 0, 1, 2; after target 1 starts it is 0, 2, and
    // position 1 holds target 2.
    std::vector<std::size_t> _targets;
    Platform::Tween _playHintAfterTake;
    bool _used = false;
    bool _disposed = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// ---- Spray -------------------------------------------------------------------------------------

struct BathroomSprayActivityZone {
    // A plain struct stored by value in the hierarchy's Zones, not a component, so the controller
    // finds it again by index.
    PLATFORM_STRUCT(BathroomSprayActivityZone, "Parlorama", PLATFORM_FIELD(Collider), PLATFORM_FIELD(EffectParticleSystem),
                    PLATFORM_FIELD(BecomeTarget), PLATFORM_FIELD(BecomeCompleted))

    Platform::Ref<Platform::CircleCollider2D> Collider;
    // Played when the zone is done.
    Platform::Ref<Platform::ParticleSystem> EffectParticleSystem;
    // The zone is offered.
    Platform::EngineEvent<> BecomeTarget;
    // The zone is done.
    Platform::EngineEvent<> BecomeCompleted;
};

class BathroomSprayActivityHierarchy final : public Platform::ComponentT<BathroomSprayActivityHierarchy, BathroomActivityHierarchy> {
    PLATFORM_CLASS(BathroomSprayActivityHierarchy, "Parlorama", PLATFORM_BASE(BathroomActivityHierarchy), PLATFORM_FIELD(Spray),
                   PLATFORM_FIELD(Zones), PLATFORM_FIELD(SprayDuration))

public:
    Platform::Ref<BathroomFillerHierarchy> Spray;
    // ZoneData::Hierarchy stores places in this list, so reordering or shortening it while a
    // controller runs would pair progress with the wrong zone.
    std::vector<BathroomSprayActivityZone> Zones;
    // Seconds of spraying each zone needs.
    float SprayDuration = 2.0f;

    // The zones keep their references one level down, inside a vector of structs. When a zone
    // gains a new reference, check this override as well.
    void RemapReferences(Platform::ReferenceRemap& remap) override;
};

class BathroomSprayActivityController final : public BathroomActivityBase<BathroomSprayActivityHierarchy> {
public:
    // Running progress, kept apart from the authored zone. With SprayDuration at 2.0, a Filling of
    // 1.5 leaves half a second to spray.
    struct ZoneData {
        bool Completed = false;
        // Seconds sprayed on the zone.
        float Filling = 0.0f;
        // Its place in the hierarchy's Zones.
        std::size_t Hierarchy = 0;
    };

    explicit BathroomSprayActivityController(BathroomActivityBaseContext<BathroomSprayActivityHierarchy> context);
    ~BathroomSprayActivityController() override;
    BathroomSprayActivityController(const BathroomSprayActivityController&) = delete;
    BathroomSprayActivityController& operator=(const BathroomSprayActivityController&) = delete;

    std::string TypeName() const override { return "BathroomSprayActivityController"; }
    BathroomFillerController* Spray() const noexcept { return _spray.get(); }
    const std::vector<ZoneData>& Zones() const noexcept { return _zones; }
    // The zone under the spray; -1 for none.
    int CurrentZoneIndex() const noexcept { return _currentZoneIndex; }

protected:
    void OnDispose() override;
    void OnPlayHint() override;

private:
    // The result points into the hierarchy's own vector, so use it at once and do not keep it
    // across a change to Zones.
    BathroomSprayActivityZone* ZoneOf(const ZoneData& zone) const;
    void HandleBeginDrag();
    void HandleFill(BathroomFillerController::FillArgs& args);
    void HandleEndDrag();
    void Update();
    void LeaveUpdate();

    std::unique_ptr<BathroomFillerController> _spray;
    std::vector<ZoneData> _zones;
    // Shared ownership keeps the event source in existence for as long as _updateToken may have to
    // be handed back to it.
    std::shared_ptr<Corvane::Services::EngineEventProxy> _engineEvent;
    // Signed so that -1 can mean none. Test for that before indexing: converted to size_t, -1
    // becomes the largest possible value.
    int _currentZoneIndex = -1;
    // Seconds of spraying beside every zone in this drag.
    float _fillTime = 0.0f;
    // A plain flag, where the other three activities keep a tween handle.
    bool _hintAfterTakePlayed = false;
    Platform::EventToken _updateToken{};
    bool _updating = false;
    bool _disposed = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// ---- Handkerchief ------------------------------------------------------------------------------

class HandkerchiefBathroomActivityHierarchy final
    : public Platform::ComponentT<HandkerchiefBathroomActivityHierarchy, BathroomActivityHierarchy> {
    PLATFORM_CLASS(HandkerchiefBathroomActivityHierarchy, "Parlorama", PLATFORM_BASE(BathroomActivityHierarchy),
                   PLATFORM_FIELD(WipeCount), PLATFORM_FIELD(Handkerchief), PLATFORM_FIELD(BlotTransform),
                   PLATFORM_FIELD(BlotSpriteRenderer), PLATFORM_FIELD(WipeZone))

public:
    // Wipes needed.
    int WipeCount = 4;
    Platform::Ref<BathroomFillerHierarchy> Handkerchief;
    Platform::Ref<Platform::Transform> BlotTransform;
    Platform::Ref<Platform::SpriteRenderer> BlotSpriteRenderer;
    // Where wiping counts.
    Platform::Ref<Platform::CircleCollider2D> WipeZone;
};

// With the default WipeCount of 4, BlotAlpha gives 0 for the fourth wipe and for any later one. It
// is static and works from its two arguments alone, so it can be checked without building a
// controller.
class HandkerchiefBathroomActivityController final : public BathroomActivityBase<HandkerchiefBathroomActivityHierarchy> {
public:
    explicit HandkerchiefBathroomActivityController(BathroomActivityBaseContext<HandkerchiefBathroomActivityHierarchy> context);
    ~HandkerchiefBathroomActivityController() override;
    HandkerchiefBathroomActivityController(const HandkerchiefBathroomActivityController&) = delete;
    HandkerchiefBathroomActivityController& operator=(const HandkerchiefBathroomActivityController&) = delete;

    std::string TypeName() const override { return "HandkerchiefBathroomActivityController"; }
    BathroomFillerController* Handkerchief() const noexcept { return _handkerchief.get(); }
    // Wipes made so far, counted from 0; the hierarchy's field of the same name is the number
    // needed.
    int WipeCount() const noexcept { return _wipeCount; }
    // The blot's alpha after this many wipes of needed: none left at or past the count.
    static float BlotAlpha(int wipes, int needed) noexcept;

protected:
    void OnDispose() override;
    void OnPlayHint() override;

private:
    void HandleAction(BathroomFillerController::FillArgs& args);
    void HandleEndDrag();

    std::unique_ptr<BathroomFillerController> _handkerchief;
    Platform::Tween _playHintAfterTake;
    int _wipeCount = 0;
    bool _disposed = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Parlorama
