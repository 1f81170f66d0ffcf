/*
 * Runs one washing activity by laying a grid of blocks over its zone and taking it through Dirty,
 * Foamed, Wet and Dry. Foam tool, shower and towel each report through events, whose handlers
 * change blocks and then call TryActivateParticles, which recounts the grid and moves the activity
 * on when enough blocks have changed. The shared dryer knows all assigned activities, so the
 * shower is allowed once all are Foamed and the towel is freed once all are Wet. Apart from that,
 * an engine tick emits foam and drops from the blocks in the matching state.
 */
#include "app/minigames/items/bathroom/BathroomWashing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/conversation/sound/LocalizedAudio.h"
#include "app/minigames/items/bathroom/BathroomController.h"
#include "app/minigames/items/bathroom/BathroomHintController.h"
#include "app/minigames/items/bathroom/BathroomShower.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/Localizator.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "platform/engine/Debug.h"
#include "platform/engine/FloatMath.h"
#include "platform/engine/PhysicsLayers.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics2d/Physics2D.h"

namespace Parlorama {

using Platform::Vector2;
using Platform::Vector2Int;
using Platform::Vector3;

namespace {

auto Interface() { return Kestrel::Engine::Localization::Localizator::CurrentLanguage(); }

// Any missing link on the way from tool to item gives null, so callers need only one check before
// they speak.
const BathroomLevelItemDescription* ItemOf(const BathroomFillerController* tool) {
    const BathroomFillerHierarchy* hierarchy = tool != nullptr ? tool->Hierarchy() : nullptr;
    return hierarchy != nullptr ? hierarchy->ItemDescription.Get() : nullptr;
}

}  // namespace

// ---- The grid ----------------------------------------------------------------------------------

Vector2Int FillBlocks::BlockOf(Vector2 point) const {
    // Rounds to the nearest grid point rather than down to a cell. With offset 10 and block size
    // 2, a point at 13.2 gives 1.6 and so index 2, whose grid point is 14. The result can lie
    // outside the grid, so callers test Inside or clamp.
    return {Platform::FloatMath::RoundToInt((point.x - BlockOffset.x) / BlockSize.x),
            Platform::FloatMath::RoundToInt((point.y - BlockOffset.y) / BlockSize.y)};
}

Vector2 FillBlocks::PointOf(int x, int y) const {
    // Index 0 lies on the offset itself, the low corner of the zone, not in the middle of a block.
    return {BlockOffset.x + static_cast<float>(x) * BlockSize.x, BlockOffset.y + static_cast<float>(y) * BlockSize.y};
}

int FillBlocks::Count(FillState state) const {
    int n = 0;
    for (const auto& column : Blocks)
        for (const FillBlock& block : column)
            if (block.State == state) ++n;
    return n;
}

// Lets water run down each column from the top row. A block's alpha is the foam left on it, and c
// is what the first block that is not yet Wet loses in this call. Blocks already Wet let the water
// pass without weakening it, so the rinsed part grows downwards.
void FillBlocks::Rinse(int x0, int x1, float c, std::vector<Vector2Int>& touched) {
    // The flow can be wider than the zone, so its columns are cut to the grid.
    for (int x = std::max(x0, 0); x <= std::min(x1, Columns - 1); ++x) {
        float d = c;
        for (int y = Rows - 1; y >= 0; --y) {
            FillBlock& b = At(x, y);
            if (b.State == FillState::Wet) continue;
            b.Color.a = std::max(0.0f, b.Color.a - d);
            // The small tolerance keeps a trace of foam too thin to matter from holding the block
            // back.
            if (b.Color.a <= 0.001f) b.State = FillState::Wet;
            touched.emplace_back(x, y);
            // Each block takes half of what the one above it took, and the column ends once the
            // share falls below c / 32. For c = 0.32 the losses are 0.32, 0.16, 0.08, 0.04, 0.02
            // and 0.01, so at most six blocks per column change in one call.
            d *= 0.5f;
            if (d < c / 32.0f) break;
        }
    }
}

// ---- Particles ---------------------------------------------------------------------------------

FoamParticlesSpawnController::FoamParticlesSpawnController(Platform::ParticleSystem* ps, FillBlocks& blocks, FillState state,
                                                           float rateOverTime)
    : _fillBlocks(blocks), _fillState(state), _rateOverTime(rateOverTime) {
    if (ps != nullptr) _ps = *ps;
}

// Must be told the new count whenever blocks change state, because Spawn draws its random picks
// from it.
void FoamParticlesSpawnController::SetBlockCounts(int count) {
    _totalMarkedBlocks = count;
    Platform::ParticleSystem* ps = _ps.Get();
    if (ps == nullptr) return;
    if (count > 0 && !ps->isPlaying()) ps->Play();
    else if (count == 0 && ps->isPlaying()) ps->Stop();
    // The limit grows with the count but never drops below the particles now alive, so lowering it
    // cuts none off. At a rate of 2, ten blocks give 100; with 130 still alive the limit is 130.
    ps->SetMaxParticles(std::max(ps->particleCount(), Platform::FloatMath::RoundToInt(_rateOverTime * 5.0f * static_cast<float>(count))));
}

void FoamParticlesSpawnController::Spawn(float dt) {
    if (_totalMarkedBlocks == 0) {
        // Dropping the remainder lets the next foam or water start from a clean count.
        _foamParticlesEmitCounter = 0.0f;
        return;
    }
    // The rate is per block, so a larger area emits more and keeps the same density. Rounding up
    // emits at once and leaves a debt of less than one particle: adding 0.3 a frame emits on the
    // first frame, leaves -0.7, and emits again on the fourth frame after it, when the sum reaches
    // 0.5.
    _foamParticlesEmitCounter += _rateOverTime * static_cast<float>(_totalMarkedBlocks) * dt;
    const int k = static_cast<int>(std::ceil(_foamParticlesEmitCounter));
    _foamParticlesEmitCounter -= static_cast<float>(k);
    Platform::ParticleSystem* ps = _ps.Get();
    for (int i = 0; i < k; ++i) {
        // Picks the r-th block in the wanted state by walking the grid, so each marked block can
        // be drawn. If the grid holds fewer such blocks than the stored count, a high r finds none
        // and that particle is skipped.
        const int r = Platform::Random::Range(0, _totalMarkedBlocks);
        int seen = 0;
        bool emitted = false;
        for (int y = 0; y < FillBlocks::Rows && !emitted; ++y) {
            for (int x = 0; x < FillBlocks::Columns; ++x) {
                if (_fillBlocks.At(x, y).State != _fillState) continue;
                if (seen++ != r) continue;
                const Platform::ParticleSystem::EmitParams params = GetEmitParams(x, y);
                if (ps != nullptr) ps->Emit(params, 1);
                emitted = true;
                break;
            }
        }
    }
}

Vector3 FoamParticlesSpawnController::RandomPositionIn(int x, int y) const {
    // Spreads a full block to each side of the grid point, so neighbours overlap and no grid
    // pattern shows. With offset 0 and size 2, column 3 gives positions from 4 to 8.
    const float u = Platform::Random::Range(-1.0f, 1.0f);
    const float v = Platform::Random::Range(-1.0f, 1.0f);
    return {_fillBlocks.BlockOffset.x + _fillBlocks.BlockSize.x * (static_cast<float>(x) + u),
            _fillBlocks.BlockOffset.y + _fillBlocks.BlockSize.y * (static_cast<float>(y) + v), -9.0f};
}

Platform::ParticleSystem::EmitParams FoamParticlesSpawnController::GetEmitParams(int x, int y) {
    Platform::ParticleSystem::EmitParams params;
    params.position = RandomPositionIn(x, y);
    const Platform::Color grey(0.5f, 0.5f, 0.5f, 1.0f);
    // One random factor shifts red, green and blue alike, by -0.5 to 1, so shades vary more
    // towards bright than dark. A red of 0.4 can reach -0.1 or 1.4, which is why the channels are
    // clamped.
    Platform::Color c = _fillBlocks.At(x, y).Color + grey * Platform::Random::Range(-1.0f, 2.0f);
    c = {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a, 0.0f, 1.0f)};
    params.color = c;
    params.size = Platform::Random::Range(0.5f, 0.8f);
    params.rotation = Platform::Random::Range(0.0f, 360.0f);
    return params;
}

Platform::ParticleSystem::EmitParams WetParticlesSpawnController::GetEmitParams(int x, int y) {
    Platform::ParticleSystem::EmitParams params;
    // Only the position is set: unlike foam, drops take no colour, size or rotation from here.
    params.position = RandomPositionIn(x, y);
    return params;
}

// ---- The hierarchy -----------------------------------------------------------------------------

void BathroomWashActivityHierarchy::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    OnFoamed.RemapReferences(remap);
    OnWet.RemapReferences(remap);
    Completed.RemapReferences(remap);
}

// ---- The activity ------------------------------------------------------------------------------

BathroomWashController::BathroomWashController(BathroomWashActivityHierarchy& hierarchy, BathroomHintController* hintController,
                                               AvatarController* avatar, std::shared_ptr<BathroomDryerController> dryer,
                                               BathroomShowerController* showerController, BathroomDescription* bathroomDescription)
    : _hierarchy(hierarchy),
      _hintController(hintController),
      _dryer(std::move(dryer)),
      _engineEvent(&Kestrel::Service::ServiceContainer::GetService<Corvane::Services::EngineEventProxy>(BathroomController::LayerId)),
      _showerController(showerController),
      _avatar(avatar) {
    State = FillState::Dirty;
    _avatarMask = Platform::PhysicsLayers::Mask({"Avatar"});
    // Without a description the thresholds and the timeout keep the values they already have.
    if (bathroomDescription != nullptr) {
        _foamFillPercentage = bathroomDescription->FoamCompletePercentage;
        _towelFillPercentage = bathroomDescription->TowelDryPercentage;
        _takeTimeout = bathroomDescription->HintAfterTakeDelaySec;
    }
    std::weak_ptr<bool> alive = _alive;
    // The token is kept so that Dispose can stop the tick.
    _tickToken = _engineEvent->Updated.Add([this, alive] {
        if (!alive.expired()) SpawnParticles(Platform::Time::deltaTime());
    });

    if (Platform::Collider2D* zone = hierarchy.Zone.Get()) {
        const Platform::Bounds bounds = zone->bounds();
        const Vector2 size(bounds.size());
        const Vector2 center(bounds.center);
        // The blocks divide the zone's bounds evenly, and the offset is their low corner: a zone 8
        // wide centred at 5 gives an x offset of 1 for any number of columns.
        _fillBlocks.BlockSize = {size.x / static_cast<float>(FillBlocks::Columns), size.y / static_cast<float>(FillBlocks::Rows)};
        _fillBlocks.BlockOffset = {center.x - _fillBlocks.BlockSize.x * FillBlocks::Columns * 0.5f,
                                   center.y - _fillBlocks.BlockSize.y * FillBlocks::Rows * 0.5f};
    } else {
        Platform::Debug::LogWarning("[Bathroom] A washing activity has no zone");
        // A size of 1 keeps BlockOf from dividing by zero. With no zone the loop below marks all
        // blocks Disabled, so foam and towel find nothing to work on.
        _fillBlocks.BlockSize = {1.0f, 1.0f};
    }
    _foamSpawnController = std::make_unique<FoamParticlesSpawnController>(hierarchy.FoamParticleSystem.Get(), _fillBlocks, FillState::Foamed, FoamRate);
    _wetSpawnController = std::make_unique<WetParticlesSpawnController>(hierarchy.DropsParticleSystem.Get(), _fillBlocks, FillState::Wet, DropRate);

    // Each grid point is tested against the avatar's colliders once, here, so the avatar must
    // already be in place. Points that miss it are Disabled and left out of _enabledBlocksCount,
    // the total that all later shares are measured against.
    for (int y = 0; y < FillBlocks::Rows; ++y) {
        for (int x = 0; x < FillBlocks::Columns; ++x) {
            FillBlock& block = _fillBlocks.At(x, y);
            const bool onAvatar = hierarchy.Zone && Platform::Physics2D::OverlapPoint(_fillBlocks.PointOf(x, y), _avatarMask) != nullptr;
            block.State = onAvatar ? FillState::Dirty : FillState::Disabled;
            block.Color = {0.0f, 0.0f, 0.0f, 1.0f};
            if (onAvatar) ++_enabledBlocksCount;
        }
    }
    if (_enabledBlocksCount == 0) Platform::Debug::LogWarning("[Bathroom] A washing zone covers no part of the avatar");

    // The listeners put on the shower and the dryer are not removed in Dispose. Those objects can
    // outlive this activity, so each listener tests the weak pointer before it touches this.
    if (_showerController != nullptr) {
        _showerController->BeginDragWithoutFlow.Add([this, alive] {
            if (!alive.expired() && _dryer && _dryer->IsAnyWashControllerInState(FillState::Foamed)) _showerController->HighlightLambs();
        });
        _showerController->Flow.Add([this, alive](const BathroomShowerFlowState& flow) {
            if (!alive.expired()) DoFlow(flow);
        });
    }

    if (BathroomFillerHierarchy* foam = hierarchy.FoamFiller.Get()) {
        // The tool gets no hint controller because its hint events are wired right here. Passing
        // one would run both sets, and a tap would ask for the name twice.
        _foamFiller = std::make_unique<BathroomFillerController>(*foam, nullptr);
        BathroomFillerController& tool = *_foamFiller;
        tool.PointerDown.Add([this, alive] {
            if (!alive.expired() && _hintController) _hintController->StopHint();
        });
        tool.Clicked.Add([this, alive] {
            if (alive.expired() || !_hintController) return;
            const BathroomLevelItemDescription* item = ItemOf(_foamFiller.get());
            if (item != nullptr && item->Word) _hintController->Play(item->Word->FirstNameTid(), LocalizatorQzr::Gizmotalk(), 0.5f);
        });
        tool.PointerUp.Add([this, alive] {
            if (!alive.expired() && _hintController) _hintController->ScheduleHint();
        });
        tool.BeginDrag.Add([this, alive] {
            if (!alive.expired()) BeginFillSession();
        });
        tool.EndDrag.Add([this, alive] {
            // The reminder is for a child who did put foam on in this drag but let go too early. A
            // drag that never touched the body stays silent here.
            if (alive.expired() || State != FillState::Dirty || !_filledThisSession || !_hintController) return;
            _hintController->Play(_hierarchy->NotFoamedYetTid, Interface(), 0.0f);
        });
        tool.Fill.Add([this, alive](BathroomFillerController::FillArgs& args) {
            if (!alive.expired()) Foam(args);
        });
        tool.TryDragNotDraggable.Add([this, alive] {
            if (!alive.expired() && _hintController) _hintController->PlayHint();
        });
        // Replaces the true set by the tool's constructor, so a disabled activity starts with a
        // locked tool.
        tool.Draggable = hierarchy.Enabled;
    }
    hierarchy.EnabledChanged.Add([this, alive](bool enabled) {
        if (!alive.expired() && _foamFiller) _foamFiller->Draggable = enabled;
    });

    // The towel is shared, so one stroke reaches each activity that subscribed here, and each one
    // maps the position to its own grid. Used comes back true if at least one of them was hit.
    if (_dryer) {
        _dryer->BeginDrag.Add([this, alive] {
            if (!alive.expired()) BeginFillSession();
        });
        _dryer->Fill.Add([this, alive](BathroomFillerController::FillArgs& args) {
            if (!alive.expired()) DryAt(args);
        });
        // Stays locked until OnWetReached finds all activities Wet.
        _dryer->Draggable = false;
        _dryer->Assign(this);
        _dryer->TryDragNotDraggable.Add([this, alive] {
            if (alive.expired()) return;
            // Names the earliest step still open: foam if any activity is Dirty, the shower if all
            // are Foamed. A mix of Foamed and Wet gets no phrase.
            if (_dryer->IsAnyWashControllerInState(FillState::Dirty)) _dryer->HighlightAndPlayTakePhrase();
            else if (_dryer->IsAllWashControllerInState(FillState::Foamed)) PlayShowerPhrase();
        });
    }

    // Spawn emits by hand at chosen blocks, so the systems' own steady emission is turned off;
    // otherwise particles would also appear away from the foam.
    if (Platform::ParticleSystem* ps = hierarchy.FoamParticleSystem.Get()) ps->SetEmissionRate(0.0f);
    if (Platform::ParticleSystem* ps = hierarchy.DropsParticleSystem.Get()) ps->SetEmissionRate(0.0f);
    // With no block foamed or wet yet, this first count stops either system if it is already
    // playing.
    TryActivateParticles();
}

BathroomWashController::~BathroomWashController() {
    Dispose();
    *_alive = false;
}

std::string BathroomWashController::TidTakeFiller() const {
    const BathroomLevelItemDescription* item = ItemOf(_foamFiller.get());
    return item != nullptr ? item->TakeTid : std::string();
}

// Without a hierarchy all parts count, rather than none.
DirtyParts BathroomWashController::DirtyParts() const {
    const BathroomWashActivityHierarchy* hierarchy = _hierarchy.Get();
    return hierarchy != nullptr ? hierarchy->DirtyParts : ::Parlorama::DirtyParts::All;
}

bool BathroomWashController::IsEnabled() const {
    const BathroomWashActivityHierarchy* hierarchy = _hierarchy.Get();
    return hierarchy != nullptr && hierarchy->Enabled;
}

void BathroomWashController::HighlightFoamFiller() {
    if (IsEnabled() && _foamFiller) _foamFiller->Highlight(-1);
}

bool BathroomWashController::HasHint() const { return IsEnabled() && State != FillState::Dry; }

// Begins with each drag of the foam tool or the towel. The flags are shared by both tools, so they
// describe only the latest drag.
void BathroomWashController::BeginFillSession() {
    _fillSessionStartTime = Platform::Time::time();
    _filledThisSession = false;
    _fillExpiredPlayed = false;
}

// Explains how to use the tool when a drag has gone on past the timeout without a hit, at most
// once per drag. With a timeout of 3 s, nothing is said at 2.9 and the phrase comes at the first
// drag step after 3. It runs after the blocks are updated, so a hit in the same step prevents it.
void BathroomWashController::PlayUseAfterTimeout(const BathroomFillerHierarchy* tool) {
    if (_fillExpiredPlayed || _filledThisSession) return;
    if (Platform::Time::time() - _fillSessionStartTime <= _takeTimeout) return;
    const BathroomLevelItemDescription* item = tool != nullptr ? tool->ItemDescription.Get() : nullptr;
    if (item != nullptr && _hintController) _hintController->Play(item->UseTid, Interface(), 0.0f);
    _fillExpiredPlayed = true;
}

void BathroomWashController::Foam(BathroomFillerController::FillArgs& args) {
    const Vector2Int block = _fillBlocks.BlockOf(args.Position);
    // Remembered even when the step hits nothing, because the last foam colour also fills the gaps
    // when the activity becomes Foamed.
    _lastFoamColor = args.Color;
    // Covers two by two blocks around the rounded grid point: for (5, 7), columns 4 and 5 and rows
    // 6 and 7.
    for (int x = block.x - 1; x <= block.x; ++x) {
        for (int y = block.y - 1; y <= block.y; ++y) {
            if (!FillBlocks::Inside(x, y)) continue;
            FillBlock& b = _fillBlocks.At(x, y);
            if (b.State == FillState::Disabled) continue;
            // Wet and Dry blocks take foam again too; only Disabled ones are passed over.
            b.State = FillState::Foamed;
            b.Color = _lastFoamColor;
            // Tells the tool that the step counted, which starts its sound and its fill events.
            args.Used = true;
            _filledThisSession = true;
        }
    }
    TryActivateParticles();
    PlayUseAfterTimeout(_foamFiller ? _foamFiller->Hierarchy() : nullptr);
}

void BathroomWashController::DryAt(BathroomFillerController::FillArgs& args) {
    const Vector2Int block = _fillBlocks.BlockOf(args.Position);
    // Once rinsed the body stays rinsed: foam put on again dries like the rest, since the shower
    // that could rinse it has stopped for good.
    const bool rinsed = State == FillState::Wet || State == FillState::Dry;
    // The towel is far larger than the foam tool, 8 columns by 12 rows: for (5, 7), columns 1 to 8
    // and rows 1 to 12.
    for (int x = block.x - 4; x <= block.x + 3; ++x) {
        for (int y = block.y - 6; y <= block.y + 5; ++y) {
            if (!FillBlocks::Inside(x, y)) continue;
            FillBlock& b = _fillBlocks.At(x, y);
            if (b.State == FillState::Disabled) continue;
            // Wiping foam off before the rinse undoes the work. A single such block sends the
            // whole activity back to Dirty and frees the foam tool again through SetChecked.
            if (b.State == FillState::Foamed && !rinsed) {
                b.State = FillState::Dirty;
                State = FillState::Dirty;
                if (_foamFiller) _foamFiller->SetChecked(false);
            } else {
                b.State = FillState::Dry;
            }
            // Full alpha again, as in the constructor, so the block no longer carries what an
            // earlier rinse left.
            b.Color = {0.0f, 0.0f, 0.0f, 1.0f};
            args.Used = true;
            _filledThisSession = true;
        }
    }
    TryActivateParticles();
    PlayUseAfterTimeout(_dryer ? _dryer->Hierarchy() : nullptr);
}

void BathroomWashController::DoFlow(const BathroomShowerFlowState& flow) {
    // A weak flow counts as none and also re-arms the highlight below for the next start.
    if (flow.Volume < MinVolume) {
        _flowBiggerZero = false;
        return;
    }
    // Runs once per start of the flow, not on each flow report: water on an activity that still
    // lacks foam points the child to the foam tool.
    if (!_flowBiggerZero) {
        _flowBiggerZero = true;
        if (State == FillState::Dirty && _foamFiller) _foamFiller->Highlight(-1);
    }
    const float w = _fillBlocks.BlockSize.x;
    // Uses the same rounding as BlockOf. With offset 0, block width 2, the root at 10 and radius
    // 2, columns 4 to 6 are rinsed. Only the root's x matters, since Rinse treats the water as
    // falling through the whole column.
    const int x0 = Platform::FloatMath::RoundToInt((flow.RootPosition.x - flow.Radius - _fillBlocks.BlockOffset.x) / w);
    const int x1 = Platform::FloatMath::RoundToInt((flow.RootPosition.x + flow.Radius - _fillBlocks.BlockOffset.x) / w);
    // Scaling by the frame time makes the rinse speed independent of the frame rate.
    const float c = flow.Volume * RinseFactor * Platform::Time::deltaTime();
    std::vector<Vector2Int> touched;
    _fillBlocks.Rinse(x0, x1, c, touched);
    PushFoamDown(touched);
    TryActivateParticles();
}

// Makes foam near rinsed blocks slide down. The particles are read into a list, changed there and
// written back, so the last call is what makes the push take effect.
void BathroomWashController::PushFoamDown(const std::vector<Vector2Int>& touched) {
    BathroomWashActivityHierarchy* hierarchy = _hierarchy.Get();
    Platform::ParticleSystem* ps = hierarchy != nullptr ? hierarchy->FoamParticleSystem.Get() : nullptr;
    if (ps == nullptr || touched.empty() || ps->particleCount() == 0) return;
    std::vector<Platform::Particle> particles;
    ps->ReadParticles(particles);
    const float dt = Platform::Time::deltaTime();
    for (Platform::Particle& p : particles) {
        const Vector2Int block = _fillBlocks.BlockOf(Vector2(p.position));
        for (const Vector2Int& t : touched) {
            // Two blocks of margin to each side catch foam that has spread beyond its own block.
            // The break gives a particle one push however many touched blocks are near; at 0.02 s
            // a frame that is 0.08 downwards.
            if (std::abs(t.x - block.x) <= 2 && std::abs(t.y - block.y) <= 2) {
                p.velocity += Vector3(0.0f, -4.0f, 0.0f) * dt;
                break;
            }
        }
    }
    ps->WriteParticles(particles);
}

// Has to run after each change to the blocks. It refreshes both counts and then moves the activity
// on by at most one state per call, because only the case for the present State runs.
void BathroomWashController::TryActivateParticles() {
    _foamedBlocksCount = _fillBlocks.Count(FillState::Foamed);
    _wetBlockCount = _fillBlocks.Count(FillState::Wet);
    _foamSpawnController->SetBlockCounts(_foamedBlocksCount);
    _wetSpawnController->SetBlockCounts(_wetBlockCount);
    const float enabled = static_cast<float>(_enabledBlocksCount);
    switch (State) {
        case FillState::Dirty:
            // The share must be above the threshold, not equal to it. With 200 enabled blocks and
            // a threshold of 0.9, 180 foamed blocks are not enough and 181 are.
            if (_foamedBlocksCount >= 1 && static_cast<float>(_foamedBlocksCount) / enabled > _foamFillPercentage) {
                State = FillState::Foamed;
                // The tool is normally still in the child's hand here; its mark appears after it
                // has flown home.
                if (_foamFiller) _foamFiller->SetChecked(true);
                // The remaining Dirty blocks are foamed as well, so no bare patch is left and the
                // rinse starts from a fully covered body.
                for (auto& column : _fillBlocks.Blocks)
                    for (FillBlock& b : column)
                        if (b.State == FillState::Dirty) {
                            b.State = FillState::Foamed;
                            b.Color = _lastFoamColor;
                        }
                // Filling the gaps raised the count, so the spawner needs the new one before its
                // next pick.
                _foamedBlocksCount = _fillBlocks.Count(FillState::Foamed);
                _foamSpawnController->SetBlockCounts(_foamedBlocksCount);
                if (BathroomWashActivityHierarchy* h = _hierarchy.Get()) h->OnFoamed.Invoke();
                // State is already Foamed at this point, which matters because the method asks the
                // dryer about all activities, this one included.
                OnFoamedReached();
            }
            break;
        case FillState::Foamed:
            // The last tenth rinses off by itself. Of 200 enabled blocks, 20 with foam keep the
            // activity Foamed and 19 end it.
            if (static_cast<float>(_foamedBlocksCount) / enabled < 0.1f) {
                for (auto& column : _fillBlocks.Blocks)
                    for (FillBlock& b : column)
                        if (b.State != FillState::Disabled) b.State = FillState::Wet;
                State = FillState::Wet;
                _foamedBlocksCount = 0;
                _foamSpawnController->SetBlockCounts(0);
                OnWetReached();
            }
            break;
        case FillState::Wet:
            // The threshold is the share still wet, not the share dried. At 0.2 with 200 enabled
            // blocks, 40 wet ones keep the towel working, while at 39 the rest dries at once.
            if (static_cast<float>(_wetBlockCount) / enabled < _towelFillPercentage) {
                for (auto& column : _fillBlocks.Blocks)
                    for (FillBlock& b : column)
                        if (b.State != FillState::Disabled) b.State = FillState::Dry;
                _wetBlockCount = 0;
                _wetSpawnController->SetBlockCounts(0);
                // Set before OnDryReached, which asks whether all activities are Dry and would
                // otherwise not count this one.
                State = FillState::Dry;
                OnDryReached();
                // Raised for each activity that dries, while _completed waits for all of them.
                if (BathroomWashActivityHierarchy* h = _hierarchy.Get()) h->Completed.Invoke();
            }
            break;
        default:
            break;
    }
}

void BathroomWashController::OnFoamedReached() {
    if (_avatar != nullptr) _avatar->SetDirtyBody(false, 0.5f, DirtyParts());
    // Only the last activity to be foamed opens the shower; the earlier ones ask for the tools of
    // those still Dirty. With two activities, the first leads to the other's take phrase and the
    // second allows the shower.
    if (_dryer && _dryer->IsAllWashControllerInState(FillState::Foamed)) {
        if (_hintController) _hintController->Play(_hierarchy->LetsWashOffFoamTid, Interface(), 0.0f);
        if (_showerController != nullptr) _showerController->AllowEnable = true;
    } else if (_dryer) {
        _dryer->PlayTakePhrase();
    }
    if (_hintController) _hintController->ScheduleHint();
}

void BathroomWashController::OnWetReached() {
    // The towel is freed and the shower stopped only when no activity is left to rinse. Until then
    // this one just raises its own OnWet and schedules a hint.
    if (_dryer && _dryer->IsAllWashControllerInState(FillState::Wet)) {
        _dryer->Draggable = true;
        if (const BathroomLevelItemDescription* item = ItemOf(_dryer.get()); item != nullptr && _hintController)
            _hintController->Play(item->UseTid, Interface(), 0.0f);
        if (_showerController != nullptr) _showerController->StopAndCheck();
    }
    if (BathroomWashActivityHierarchy* h = _hierarchy.Get()) h->OnWet.Invoke();
    if (_hintController) _hintController->ScheduleHint();
}

void BathroomWashController::OnDryReached() {
    // Activities that dry earlier leave here, and a Dry activity does not pass this way again, so
    // with a shared dryer _completed comes from the last one to dry. Without a dryer each activity
    // raises its own.
    if (_dryer && !_dryer->IsAllWashControllerInState(FillState::Dry)) return;
    if (_dryer) _dryer->SetChecked(true);
    // Listeners of _completed are told once at most.
    if (_completedRaised) return;
    _completedRaised = true;
    _completed.Invoke();
}

// Chooses between two phrases: how to use the shower when it is enabled, otherwise how to get it
// going, with the lambs highlighted.
void BathroomWashController::PlayShowerPhrase() {
    if (_showerController == nullptr || _hintController == nullptr) return;
    const BathroomLevelItemDescription* item = _showerController->ShowerItem();
    if (_showerController->Enabled()) {
        if (item != nullptr) _hintController->Play(item->UseTid, Interface(), 0.0f);
    } else {
        _showerController->HighlightLambs();
        if (item != nullptr) _hintController->Play(item->TakeTid, Interface(), 0.0f);
    }
}

// Returns true only when a step was found to point at. The tests follow the order of the work,
// foam, shower, towel. With one activity Foamed and another Wet none of them matches, so the
// answer is false and nothing is played.
bool BathroomWashController::PlayHint() {
    if (!IsEnabled() || State == FillState::Dry || !_dryer) return false;
    if (_dryer->IsAnyWashControllerInState(FillState::Dirty)) {
        _dryer->HighlightAndPlayTakePhrase();
        return true;
    }
    if (_dryer->IsAllWashControllerInState(FillState::Foamed)) {
        PlayShowerPhrase();
        return true;
    }
    if (_dryer->IsAllWashControllerInState(FillState::Wet)) {
        if (const BathroomLevelItemDescription* item = ItemOf(_dryer.get()); item != nullptr && _hintController)
            _hintController->Play(item->TakeTid, Interface(), 0.0f);
        // Bounces without end until the towel is pressed or its motion is stopped in some other
        // way.
        _dryer->Highlight(-1);
        return true;
    }
    return false;
}

void BathroomWashController::SpawnParticles(float dt) {
    _foamSpawnController->Spawn(dt);
    _wetSpawnController->Spawn(dt);
}

void BathroomWashController::Dispose() {
    // The destructor calls this too, so an earlier explicit call must make the second one do
    // nothing.
    if (_disposed) return;
    _disposed = true;
    if (_tickToken) _engineEvent->Updated.Remove(_tickToken);
    _tickToken = {};
    if (_foamFiller) _foamFiller->Dispose();
    // The dryer is shared and gets this call from each activity; it ignores repeats itself.
    if (_dryer) _dryer->Dispose();
}

}  // namespace Parlorama
