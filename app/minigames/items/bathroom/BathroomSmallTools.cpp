/*
 * Runs four small grooming activities: cutting hair, cleaning with a cotton swab, spraying zones
 * and wiping a blot. Each wraps a draggable filler tool and follows one course: BeginDrag starts
 * the wait for a use hint, Fill decides whether the tool is over its target, the work is counted,
 * and the activity completes once all of it is done. Cut, spray and handkerchief complete on
 * release, the swab also when a target's reaction ends. EnabledChanged sets whether the tool can
 * be dragged. The SmallTool helpers share out the hint, tween and bone-following work.
 */
#include "app/minigames/items/bathroom/BathroomSmallTools.h"

#include <algorithm>
#include <cmath>

#include "app/conversation/avatar/AvatarController.h"
#include "app/minigames/items/bathroom/BathroomController.h"
#include "app/minigames/items/bathroom/BathroomHintController.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/Localizator.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/ui/widgets/SmallComponents.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace Parlorama {

using Corvane::Services::EngineEventProxy;
using Corvane::UI::TransformFollower;
using Kestrel::Service::ServiceContainer;
using Platform::Vector2;
using Platform::Vector3;

// The small tools' own helpers, named apart from those of the other activities.
namespace SmallTool {
namespace {

// The bathroom layer's proxy, held with the layer's own ownership: a follower stopped after the
// layer is disposed still reaches a live proxy.
std::shared_ptr<EngineEventProxy> BathroomLayerProxy() {
    auto& layer = ServiceContainer::GetLayer(BathroomController::LayerId);
    EngineEventProxy& proxy = layer.GetService<EngineEventProxy>();
    // GetService gives only a reference, so the shared pointer that owns the same object is looked
    // up among the layer's registrations.
    for (const auto& registration : layer.Services())
        if (auto owned = std::dynamic_pointer_cast<EngineEventProxy>(registration.Service); owned.get() == &proxy) return owned;
    // An aliasing pointer with an empty owner: it points at the proxy but does not keep it alive,
    // so in this case the layer has to outlive the user.
    return std::shared_ptr<EngineEventProxy>(std::shared_ptr<EngineEventProxy>(), &proxy);
}

// Null when the tool, its hierarchy or the item description is missing, so callers need a single
// check.
const BathroomLevelItemDescription* ItemOf(const BathroomFillerController* tool) {
    const BathroomFillerHierarchy* hierarchy = tool != nullptr ? tool->Hierarchy() : nullptr;
    return hierarchy != nullptr ? hierarchy->ItemDescription.Get() : nullptr;
}

void PlayInInterfaceLanguage(BathroomHintController* hints, const std::string& tid) {
    // Without a hint controller or with an empty id the phrase is left out, while the rest of the
    // hint goes on.
    if (hints != nullptr && !tid.empty()) hints->Play(tid, Kestrel::Engine::Localization::Localizator::CurrentLanguage(), 0.0f);
}

// The hint every small tool gives: ask for the tool and bounce it until it is pressed.
void AskForTool(BathroomFillerController* tool, BathroomHintController* hints) {
    if (tool == nullptr) return;
    // A tool without a description still bounces; only the spoken request is skipped.
    if (const BathroomLevelItemDescription* item = ItemOf(tool)) PlayInInterfaceLanguage(hints, item->TakeTid);
    tool->Highlight(-1);
}

// Clears the handle as well, so calling it for a tween that has ended or was never started is
// harmless.
void KillTween(Platform::Tween& tween) {
    if (tween.IsActive()) tween.Kill();
    tween = nullptr;
}

// The use phrase, once the tool has been carried for the description's delay without use.
Platform::Tween StartAfterTake(const BathroomDescription* description, BathroomHintController* hints, BathroomFillerController* tool,
                               const std::weak_ptr<bool>& alive) {
    // Two seconds stand in when there is no bathroom description.
    const float delay = description != nullptr ? description->HintAfterTakeDelaySec : 2.0f;
    return Platform::Tweens::DelayedCall(
        delay,
        [alive, hints, tool] {
            // Checked before tool is touched: the raw pointer belongs to the activity whose life
            // the token tracks.
            if (alive.expired()) return;
            if (const BathroomLevelItemDescription* item = ItemOf(tool)) PlayInInterfaceLanguage(hints, item->UseTid);
        },
        true);
}

// Keeps target on the avatar's bone from now on; null (with a warning) when either is missing.
std::unique_ptr<TransformFollower> Follow(Platform::Transform& target, const std::string& boneName, const AvatarController* avatar,
                                          const std::shared_ptr<EngineEventProxy>& proxy) {
    Platform::Transform* bone = avatar != nullptr ? avatar->GetBone(boneName) : nullptr;
    if (bone == nullptr) {
        Platform::Debug::LogWarning("[Bathroom] No avatar bone \"" + boneName + "\" to follow");
        return nullptr;
    }
    // Whoever receives the follower must keep it and dispose it; the activities do so in
    // OnDispose.
    auto follower = std::make_unique<TransformFollower>(target, *bone, proxy);
    follower->StartFollow();
    return follower;
}

// A checked tool is done and stays put whatever the activity's state.
void FollowEnabled(BathroomFillerController* tool, bool enabled) {
    if (tool != nullptr) tool->Draggable = enabled && !tool->Checked();
}

}  // namespace
}  // namespace SmallTool

// ---- Cut ---------------------------------------------------------------------------------------

BathroomCutActivityController::BathroomCutActivityController(BathroomActivityBaseContext<BathroomCutActivityHierarchy> context)
    : BathroomActivityBase(context) {
    // The constructor body dereferences the hierarchy straight after this.
    Platform::ThrowIfNull(context.Hierarchy, "hierarchy");
    BathroomCutActivityHierarchy& hierarchy = *context.Hierarchy;
    const std::shared_ptr<EngineEventProxy> proxy = SmallTool::BathroomLayerProxy();
    std::weak_ptr<bool> alive = _alive;
    // The handler stays on the hierarchy's event, so the alive check is what silences it once this
    // controller is gone.
    hierarchy.EnabledChanged.Add([this, alive](bool enabled) {
        if (!alive.expired()) SmallTool::FollowEnabled(_cutter.get(), enabled);
    });

    if (BathroomFillerHierarchy* cutter = hierarchy.Cutter.Get()) {
        _cutter = std::make_unique<BathroomFillerController>(*cutter, context.HintController);
        _cutter->BeginDrag.Add([this, alive] {
            if (alive.expired()) return;
            // Each new drag starts the wait for the use hint from zero.
            SmallTool::KillTween(_playHintAfterTake);
            _playHintAfterTake = SmallTool::StartAfterTake(BathroomDescription(), HintController(), _cutter.get(), alive);
        });
        _cutter->Fill.Add([this, alive](BathroomFillerController::FillArgs& args) {
            if (!alive.expired()) HandleFill(args);
        });
        _cutter->Action.Add([this, alive](BathroomFillerController::FillArgs& args) {
            if (!alive.expired()) HandleAction(args);
        });
        _cutter->EndDrag.Add([this, alive] {
            if (!alive.expired()) HandleEndDrag();
        });
        // EnabledChanged reports only later changes, so the present state has to be copied here.
        _cutter->Draggable = hierarchy.Enabled;
    } else {
        Platform::Debug::LogWarning("[Bathroom] The cut activity has no clippers");
    }

    BathroomCutterTargetHierarchy* target = hierarchy.Target.Get();
    if (target != nullptr) {
        _transformFollower = SmallTool::Follow(target->transform(), target->AvatarBoneName, Avatar(), proxy);
        // The locks are gathered once; this list is the work left to do, and an empty one means
        // the cut is finished.
        if (Platform::Transform* root = target->CutRoot.Get())
            for (BathroomHairComponent* lock : root->sceneNode().GetComponentsInChildren<BathroomHairComponent>(true))
                _hair.emplace_back(*lock);
    } else {
        Platform::Debug::LogWarning("[Bathroom] The cut activity has no target");
    }
}

BathroomCutActivityController::~BathroomCutActivityController() {
    OnDispose();
    *_alive = false;
}

bool BathroomCutActivityController::InReach(const BathroomHairComponent* lock, Vector2 point) const {
    // A lock destroyed with its scene is simply out of reach, so callers may pass a Ref's result
    // unchecked.
    if (lock == nullptr) return false;
    return (Vector2(lock->transform().position()) - point).sqrMagnitude() < Hierarchy()->Distance;
}

// Reports whether the clippers are in use at this point: inside the cut zone or near any remaining
// lock. The second test lets a lock that hangs outside the collider be cut too. Once in use, the
// reminder is no longer needed.
void BathroomCutActivityController::HandleFill(BathroomFillerController::FillArgs& args) {
    const BathroomCutterTargetHierarchy* target = Hierarchy()->Target.Get();
    const Platform::Collider2D* zone = target != nullptr ? target->CutZoneCollider2D.Get() : nullptr;
    args.Used = zone != nullptr && zone->OverlapPoint(args.Position);
    Platform::Debug::Log(std::string("Fill ") + (args.Used ? "True" : "False"));
    if (std::ranges::any_of(_hair, [&](const auto& lock) { return InReach(lock.Get(), args.Position); })) args.Used = true;
    if (args.Used) SmallTool::KillTween(_playHintAfterTake);
}

// Cuts the locks in reach, up to MaxCutElements per action; 0 or less means no limit. With a limit
// of 3 and five locks in reach, three go now and two wait for the next action. SuccessAction is
// set only if something was cut.
void BathroomCutActivityController::HandleAction(BathroomFillerController::FillArgs& args) {
    const int limit = Hierarchy()->MaxCutElements;
    int cut = 0;
    for (auto it = _hair.begin(); it != _hair.end();) {
        if (limit > 0 && cut >= limit) break;
        BathroomHairComponent* lock = it->Get();
        if (lock == nullptr) {
            // Destroyed with its scene: nothing left to cut there.
            it = _hair.erase(it);
            // Dropping a dead entry does not count towards the limit.
            continue;
        }
        if (!InReach(lock, args.Position)) {
            ++it;
            continue;
        }
        args.SuccessAction = true;
        // A cut lock is hidden, not destroyed, and leaves the list so it cannot be cut twice.
        lock->sceneNode().SetActive(false);
        it = _hair.erase(it);
        ++cut;
    }
}

// Completion waits for the release, even when the last lock fell in mid-drag. With no locks from
// the start, the first release completes the activity.
void BathroomCutActivityController::HandleEndDrag() {
    SmallTool::KillTween(_playHintAfterTake);
    if (!_hair.empty() || IsCompleted()) return;
    Complete();
    if (_cutter) {
        _cutter->SetChecked(true);
        // FollowEnabled would keep a checked tool still, but it runs only when the enabled state
        // changes, so the tool is locked here directly.
        _cutter->Draggable = false;
    }
}

void BathroomCutActivityController::OnPlayHint() { SmallTool::AskForTool(_cutter.get(), HintController()); }

void BathroomCutActivityController::OnDispose() {
    // The destructor also calls this, so the body has to run only once.
    if (_disposed) return;
    _disposed = true;
    if (_cutter) _cutter->Dispose();
    SmallTool::KillTween(_playHintAfterTake);
    if (_transformFollower) _transformFollower->Dispose();
}

// ---- Cotton swabs ------------------------------------------------------------------------------

BathroomCottonSwabsActivityController::BathroomCottonSwabsActivityController(
    BathroomActivityBaseContext<BathroomCottonSwabsActivityHierarchy> context)
    : BathroomActivityBase(context) {
    Platform::ThrowIfNull(context.Hierarchy, "hierarchy");
    BathroomCottonSwabsActivityHierarchy& hierarchy = *context.Hierarchy;
    const std::shared_ptr<EngineEventProxy> proxy = SmallTool::BathroomLayerProxy();
    std::weak_ptr<bool> alive = _alive;
    hierarchy.EnabledChanged.Add([this, alive](bool enabled) {
        if (!alive.expired()) SmallTool::FollowEnabled(_cottonSwab.get(), enabled);
    });

    if (BathroomMultiFillerHierarchy* swab = hierarchy.CottonSwab.Get()) {
        _cottonSwab = std::make_unique<BathroomMultiFillerController>(*swab, context.HintController);
        _cottonSwab->BeginDrag.Add([this, alive] {
            if (alive.expired()) return;
            SmallTool::KillTween(_playHintAfterTake);
            _playHintAfterTake = SmallTool::StartAfterTake(BathroomDescription(), HintController(), _cottonSwab.get(), alive);
            // One drag gets one successful step; the swab must be taken up again to start the
            // targets still waiting.
            _used = false;
        });
        _cottonSwab->Fill.Add([this, alive](BathroomFillerController::FillArgs& args) {
            if (!alive.expired()) HandleFill(args);
        });
        _cottonSwab->EndDrag.Add([this, alive] {
            if (alive.expired()) return;
            SmallTool::KillTween(_playHintAfterTake);
            // Only a swab without any target completes here.
            TryComplete();
        });
        _cottonSwab->Draggable = hierarchy.Enabled;
    } else {
        Platform::Debug::LogWarning("[Bathroom] The cotton swab activity has no swab");
    }

    for (const auto& ref : hierarchy.Targets) {
        BathroomCottonSwabsTargetHierarchy* target = ref.Get();
        if (target == nullptr) {
            Platform::Debug::LogWarning("[Bathroom] A cotton swab target is not set");
            continue;
        }
        // A target listed twice is taken once; a second entry would start it and wait for its
        // reaction again.
        if (std::ranges::any_of(_all, [target](const Target& t) { return t.Hierarchy.Get() == target; })) continue;
        // A missing bone costs only the following: the target is still entered below and can be
        // cleaned where it stands.
        if (auto follower = SmallTool::Follow(target->transform(), target->AvatarBoneName, Avatar(), proxy))
            _transformFollowers.push_back(std::move(follower));
        Target entry;
        entry.Hierarchy = *target;
        // The reactor callback keeps the index, not a pointer: _all may move while it grows, but
        // entries are not removed, so the index stays good.
        const std::size_t index = _all.size();
        if (auto* reactor = target->ActionReactor.Get()) {
            entry.Reactor = *reactor;
            entry.Token = reactor->AddReacted([this, alive, index] {
                if (!alive.expired()) HandleReacted(index);
            });
        } else {
            Platform::Debug::LogWarning("[Bathroom] A cotton swab target without a reactor counts as done once started");
        }
        _all.push_back(std::move(entry));
        // _targets holds the indices still waiting to be started, while _all keeps every entry for
        // the reactions.
        _targets.push_back(index);
    }
    // With no targets, TryComplete finds nothing outstanding and the first release completes the
    // activity.
    if (_all.empty()) Platform::Debug::LogWarning("[Bathroom] The cotton swab activity has no target");
}

BathroomCottonSwabsActivityController::~BathroomCottonSwabsActivityController() {
    OnDispose();
    *_alive = false;
}

void BathroomCottonSwabsActivityController::HandleFill(BathroomFillerController::FillArgs& args) {
    // After a successful step the rest of this drag starts nothing more.
    if (_used || !_cottonSwab) return;
    // Every waiting target is tested once: both ends may start both ears in one step.
    const std::vector<std::size_t> waiting = _targets;
    for (const std::size_t index : waiting) {
        const BathroomCottonSwabsTargetHierarchy* target = _all[index].Hierarchy.Get();
        const Platform::Collider2D* zone = target != nullptr ? target->Zone.Get() : nullptr;
        if (zone == nullptr || !_cottonSwab->FillCenterInZone(*zone)) continue;
        SmallTool::KillTween(_playHintAfterTake);
        // Set inside the loop without leaving it, so a second target touched in the same step
        // still starts.
        _used = true;
        args.Used = true;
        // Start erases the index from _targets, which is why the loop walks a copy.
        Start(index);
    }
}

// Moves a target from waiting to started and triggers its animation. The reactor later reports the
// end; a target without one is counted as reacted at once, or the activity could not finish.
void BathroomCottonSwabsActivityController::Start(std::size_t index) {
    std::erase(_targets, index);
    Target& target = _all[index];
    if (BathroomCottonSwabsTargetHierarchy* hierarchy = target.Hierarchy.Get())
        if (Platform::Animator* animator = hierarchy->Animator.Get()) animator->SetTrigger(ActivateParameterName);
    if (!target.Reactor) HandleReacted(index);
}

void BathroomCottonSwabsActivityController::HandleReacted(std::size_t index) {
    if (index >= _all.size()) return;
    // Start has normally removed the index already; erasing again has no effect then, and a
    // reaction from a target that was not started takes it off the waiting list.
    std::erase(_targets, index);
    _all[index].Reacted = true;
    TryComplete();
}

void BathroomCottonSwabsActivityController::TryComplete() {
    // Done once no target waits and every started one has played to its end.
    if (IsCompleted() || !_targets.empty()) return;
    // With two targets started, _targets is empty but the first reaction still fails here; the
    // second one completes the activity.
    if (!std::ranges::all_of(_all, [](const Target& t) { return t.Reacted; })) return;
    Complete();
    if (_cottonSwab) {
        _cottonSwab->SetChecked(true);
        _cottonSwab->Draggable = false;
        // Completion can come from a reactor with the swab already put down, so the mark is
        // refreshed here and not left to the drag.
        _cottonSwab->UpdateCheckMark();
    }
}

void BathroomCottonSwabsActivityController::OnPlayHint() { SmallTool::AskForTool(_cottonSwab.get(), HintController()); }

void BathroomCottonSwabsActivityController::OnDispose() {
    if (_disposed) return;
    _disposed = true;
    if (_cottonSwab) _cottonSwab->Dispose();
    SmallTool::KillTween(_playHintAfterTake);
    for (auto& follower : _transformFollowers) follower->Dispose();
    // The reactors belong to the scene and may already be gone; the Ref yields null for those.
    for (Target& target : _all)
        if (auto* reactor = target.Reactor.Get()) reactor->RemoveReacted(target.Token);
}

// ---- Spray -------------------------------------------------------------------------------------

void BathroomSprayActivityHierarchy::RemapReferences(Platform::ReferenceRemap& remap) {
    // The base handles the component itself; the two events sit inside the elements of Zones and
    // are passed on one by one.
    ComponentT::RemapReferences(remap);
    for (BathroomSprayActivityZone& zone : Zones) {
        zone.BecomeTarget.RemapReferences(remap);
        zone.BecomeCompleted.RemapReferences(remap);
    }
}

BathroomSprayActivityController::BathroomSprayActivityController(BathroomActivityBaseContext<BathroomSprayActivityHierarchy> context)
    : BathroomActivityBase(context) {
    Platform::ThrowIfNull(context.Hierarchy, "hierarchy");
    BathroomSprayActivityHierarchy& hierarchy = *context.Hierarchy;
    // Kept as a member because the spray subscribes and unsubscribes with each drag, and
    // LeaveUpdate may run during disposal.
    _engineEvent = SmallTool::BathroomLayerProxy();
    std::weak_ptr<bool> alive = _alive;
    hierarchy.EnabledChanged.Add([this, alive](bool enabled) {
        if (!alive.expired()) SmallTool::FollowEnabled(_spray.get(), enabled);
    });

    if (BathroomFillerHierarchy* spray = hierarchy.Spray.Get()) {
        _spray = std::make_unique<BathroomFillerController>(*spray, context.HintController);
        _spray->BeginDrag.Add([this, alive] {
            if (!alive.expired()) HandleBeginDrag();
        });
        _spray->Fill.Add([this, alive](BathroomFillerController::FillArgs& args) {
            if (!alive.expired()) HandleFill(args);
        });
        _spray->EndDrag.Add([this, alive] {
            if (!alive.expired()) HandleEndDrag();
        });
        _spray->Draggable = hierarchy.Enabled;
    } else {
        Platform::Debug::LogWarning("[Bathroom] The spray activity has no spray");
    }

    for (std::size_t i = 0; i < hierarchy.Zones.size(); ++i) {
        ZoneData zone;
        // The zone's position in the hierarchy's list, not a pointer, so a change of that list
        // cannot leave it dangling; ZoneOf checks the range.
        zone.Hierarchy = i;
        _zones.push_back(zone);
    }
}

BathroomSprayActivityController::~BathroomSprayActivityController() {
    OnDispose();
    *_alive = false;
}

BathroomSprayActivityZone* BathroomSprayActivityController::ZoneOf(const ZoneData& zone) const {
    BathroomSprayActivityHierarchy* hierarchy = Hierarchy();
    return zone.Hierarchy < hierarchy->Zones.size() ? &hierarchy->Zones[zone.Hierarchy] : nullptr;
}

// Resets the reminder but not the zones' filling, so spraying done in earlier drags still counts.
void BathroomSprayActivityController::HandleBeginDrag() {
    _fillTime = 0.0f;
    _hintAfterTakePlayed = false;
    // A second BeginDrag without an EndDrag must not subscribe twice, or time would be counted
    // double.
    if (!_updating) {
        std::weak_ptr<bool> alive = _alive;
        _updateToken = _engineEvent->Updated.Add([this, alive] {
            if (!alive.expired()) Update();
        });
        _updating = true;
    }
    // Only zones still unfinished announce themselves as targets.
    for (const ZoneData& zone : _zones)
        if (!zone.Completed)
            if (BathroomSprayActivityZone* z = ZoneOf(zone)) z->BecomeTarget.Invoke();
}

// Only notes which zone the spray is over; Update adds up the time. Where zones overlap the first
// in the list wins, and a point exactly on the rim is outside.
void BathroomSprayActivityController::HandleFill(BathroomFillerController::FillArgs& args) {
    // Cleared first, so leaving all zones stops the filling.
    _currentZoneIndex = -1;
    args.Used = false;
    for (std::size_t i = 0; i < _zones.size(); ++i) {
        const BathroomSprayActivityZone* zone = ZoneOf(_zones[i]);
        const Platform::CircleCollider2D* collider = zone != nullptr ? zone->Collider.Get() : nullptr;
        if (collider == nullptr) continue;
        if (Vector2::Distance(args.Position, Vector2(collider->transform().position())) < collider->radius()) {
            args.Used = true;
            _currentZoneIndex = static_cast<int>(i);
            return;
        }
    }
}

// Spends each frame on one of two clocks. Outside the zones it counts towards the use hint, played
// at most once per drag; inside one it adds to that zone's filling.
void BathroomSprayActivityController::Update() {
    const float dt = Platform::Time::deltaTime();
    if (_currentZoneIndex < 0 || static_cast<std::size_t>(_currentZoneIndex) >= _zones.size()) {
        if (_hintAfterTakePlayed) return;
        _fillTime += dt;
        const float delay = BathroomDescription() != nullptr ? BathroomDescription()->HintAfterTakeDelaySec : 2.0f;
        if (_fillTime > delay) {
            if (const BathroomLevelItemDescription* item = SmallTool::ItemOf(_spray.get()))
                SmallTool::PlayInInterfaceLanguage(HintController(), item->UseTid);
            _hintAfterTakePlayed = true;
        }
        return;
    }
    // Reaching a zone restarts the wait for the hint, so it counts unbroken time away from the
    // zones.
    _fillTime = 0.0f;
    ZoneData& zone = _zones[static_cast<std::size_t>(_currentZoneIndex)];
    // Time adds up over visits: with a SprayDuration of 1, visits of 0.4 s and 0.7 s are enough.
    zone.Filling += dt;
    if (zone.Filling <= Hierarchy()->SprayDuration) return;
    zone.Completed = true;
    BathroomSprayActivityZone* z = ZoneOf(zone);
    if (z == nullptr) return;
    z->BecomeCompleted.Invoke();
    if (Platform::ParticleSystem* effect = z->EffectParticleSystem.Get())
        if (!effect->isPlaying()) effect->Play();
}

// May be called repeatedly, as both the end of a drag and disposal do; only the first call after a
// subscription removes it.
void BathroomSprayActivityController::LeaveUpdate() {
    if (!_updating) return;
    if (_engineEvent) _engineEvent->Updated.Remove(_updateToken);
    _updating = false;
}

void BathroomSprayActivityController::HandleEndDrag() {
    // Unsubscribed before the completion test, so no zone fills while the spray is put down.
    LeaveUpdate();
    _currentZoneIndex = -1;
    if (IsCompleted()) return;
    const float duration = Hierarchy()->SprayDuration;
    // All zones must have had their full time, though not in one drag. With no zones the test
    // holds and the first release completes.
    if (!std::ranges::all_of(_zones, [duration](const ZoneData& zone) { return zone.Filling >= duration; })) return;
    if (_spray) _spray->SetChecked(true);
    Complete();
}

void BathroomSprayActivityController::OnPlayHint() { SmallTool::AskForTool(_spray.get(), HintController()); }

void BathroomSprayActivityController::OnDispose() {
    if (_disposed) return;
    _disposed = true;
    if (_spray) _spray->Dispose();
    LeaveUpdate();
}

// ---- Handkerchief ------------------------------------------------------------------------------

HandkerchiefBathroomActivityController::HandkerchiefBathroomActivityController(
    BathroomActivityBaseContext<HandkerchiefBathroomActivityHierarchy> context)
    : BathroomActivityBase(context) {
    Platform::ThrowIfNull(context.Hierarchy, "hierarchy");
    HandkerchiefBathroomActivityHierarchy& hierarchy = *context.Hierarchy;
    std::weak_ptr<bool> alive = _alive;
    hierarchy.EnabledChanged.Add([this, alive](bool enabled) {
        if (!alive.expired()) SmallTool::FollowEnabled(_handkerchief.get(), enabled);
    });

    if (BathroomFillerHierarchy* handkerchief = hierarchy.Handkerchief.Get()) {
        _handkerchief = std::make_unique<BathroomFillerController>(*handkerchief, context.HintController);
        _handkerchief->BeginDrag.Add([this, alive] {
            if (alive.expired()) return;
            SmallTool::KillTween(_playHintAfterTake);
            _playHintAfterTake = SmallTool::StartAfterTake(BathroomDescription(), HintController(), _handkerchief.get(), alive);
        });
        _handkerchief->Fill.Add([this, alive](BathroomFillerController::FillArgs& args) {
            if (alive.expired()) return;
            // Read from the hierarchy at each step; without a wipe zone the handkerchief is not
            // used anywhere.
            const Platform::CircleCollider2D* zone = Hierarchy()->WipeZone.Get();
            args.Used = zone != nullptr && zone->OverlapPoint(args.Position);
            if (args.Used) SmallTool::KillTween(_playHintAfterTake);
        });
        _handkerchief->Action.Add([this, alive](BathroomFillerController::FillArgs& args) {
            if (!alive.expired()) HandleAction(args);
        });
        _handkerchief->EndDrag.Add([this, alive] {
            if (!alive.expired()) HandleEndDrag();
        });
        _handkerchief->Draggable = hierarchy.Enabled;
    } else {
        Platform::Debug::LogWarning("[Bathroom] The handkerchief activity has no handkerchief");
    }

    Platform::Transform* blot = hierarchy.BlotTransform.Get();
    Platform::Transform* root = Avatar() != nullptr ? Avatar()->Root() : nullptr;
    if (blot != nullptr && root != nullptr) {
        // Parented first, because the local position then counts from the avatar's root. The blot
        // moves along as a child and needs no follower.
        blot->SetParent(root);
        blot->SetLocalPosition(Vector3::zero);
    } else {
        Platform::Debug::LogWarning("[Bathroom] The handkerchief's blot cannot be put on the avatar");
    }
}

HandkerchiefBathroomActivityController::~HandkerchiefBathroomActivityController() {
    OnDispose();
    *_alive = false;
}

// The blot fades in equal steps: 1 wipe of 4 leaves 0.75, 4 of 4 leave 0, and further wipes are
// held at 0. A needed count of 0 or less gives 0 at once, which also avoids a division by zero.
float HandkerchiefBathroomActivityController::BlotAlpha(int wipes, int needed) noexcept {
    if (needed <= 0) return 0.0f;
    return std::clamp(1.0f - static_cast<float>(wipes) / static_cast<float>(needed), 0.0f, 1.0f);
}

// Counts a wipe and repaints the blot from the total. The total carries over between drags, and
// without a renderer the wipe still counts.
void HandkerchiefBathroomActivityController::HandleAction(BathroomFillerController::FillArgs& args) {
    ++_wipeCount;
    if (Platform::SpriteRenderer* renderer = Hierarchy()->BlotSpriteRenderer.Get()) {
        Platform::Color color = renderer->color();
        color.a = BlotAlpha(_wipeCount, Hierarchy()->WipeCount);
        renderer->SetColor(color);
    }
    // Unlike with the clippers, each wipe is a success.
    args.SuccessAction = true;
}

void HandkerchiefBathroomActivityController::HandleEndDrag() {
    SmallTool::KillTween(_playHintAfterTake);
    // A count of 0 or less still needs the one wipe that hid the blot.
    if (IsCompleted() || _wipeCount < std::max(Hierarchy()->WipeCount, 1)) return;
    Complete();
    if (_handkerchief) {
        // Checked as well as locked, so that enabling the activity again does not free the tool.
        _handkerchief->SetChecked(true);
        _handkerchief->Draggable = false;
    }
}

void HandkerchiefBathroomActivityController::OnPlayHint() { SmallTool::AskForTool(_handkerchief.get(), HintController()); }

void HandkerchiefBathroomActivityController::OnDispose() {
    if (_disposed) return;
    _disposed = true;
    if (_handkerchief) _handkerchief->Dispose();
    // Stops a reminder still waiting from a drag that was cut off by disposal.
    SmallTool::KillTween(_playHintAfterTake);
}

}  // namespace Parlorama
