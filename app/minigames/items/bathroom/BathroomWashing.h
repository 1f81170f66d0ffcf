#pragma once
// Washing: the avatar's body as a 20 x 20 grid of blocks, each Dirty, Foamed, Wet or Dry (or
// Disabled off the body). The foam tool foams blocks, the shower rinses the foam from the top
// down, the shared dryer dries the wet body; the activity's stage follows the shares of blocks.
// Foam and drops are emitted one particle at a time at random blocks of their state.

#include <array>
#include <memory>

#include "app/conversation/avatar/AvatarController.h"
#include "app/minigames/items/bathroom/BathroomActivity.h"
#include "app/minigames/items/bathroom/BathroomTools.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Vector2Int.h"

namespace Corvane::Services {
class EngineEventProxy;
}

namespace Parlorama {

class BathroomShowerController;
struct BathroomShowerFlowState;

enum class FillState { Disabled = 0, Dirty = 1, Foamed = 2, Wet = 3, Dry = 4 };
PLATFORM_ENUM(FillState, "Parlorama", Disabled, Dirty, Foamed, Wet, Dry)

struct FillBlock {
    FillState State = FillState::Disabled;
    Platform::Color Color{0.0f, 0.0f, 0.0f, 1.0f};
};

struct FillBlocks {
    static constexpr int Columns = 20;
    static constexpr int Rows = 20;

    // [x][y]; row 0 is the bottom.
    std::array<std::array<FillBlock, Rows>, Columns> Blocks{};
    Platform::Vector2 BlockSize;
    Platform::Vector2 BlockOffset;

    FillBlock& At(int x, int y) { return Blocks.at(static_cast<std::size_t>(x)).at(static_cast<std::size_t>(y)); }
    const FillBlock& At(int x, int y) const { return Blocks.at(static_cast<std::size_t>(x)).at(static_cast<std::size_t>(y)); }
    static bool Inside(int x, int y) noexcept { return x >= 0 && x < Columns && y >= 0 && y < Rows; }
    // Halves to even.
    Platform::Vector2Int BlockOf(Platform::Vector2 point) const;
    Platform::Vector2 PointOf(int x, int y) const;
    int Count(FillState state) const;
    // One frame of water on the columns x0 to x1 (those outside the grid skipped): from the top
    // down, passing over wet blocks, c taken off the first block's alpha, halving on each block
    // below, until it falls under c / 32. The blocks reached are added to touched.
    void Rinse(int x0, int x1, float c, std::vector<Platform::Vector2Int>& touched);
};

class FoamParticlesSpawnController {
public:
    FoamParticlesSpawnController(Platform::ParticleSystem* ps, FillBlocks& blocks, FillState state, float rateOverTime);
    virtual ~FoamParticlesSpawnController() = default;

    void SetBlockCounts(int count);
    void Spawn(float dt);
    int TotalMarkedBlocks() const noexcept { return _totalMarkedBlocks; }
    float Counter() const noexcept { return _foamParticlesEmitCounter; }

protected:
    virtual Platform::ParticleSystem::EmitParams GetEmitParams(int x, int y);
    Platform::Vector3 RandomPositionIn(int x, int y) const;

    float _foamParticlesEmitCounter = 0.0f;
    FillBlocks& _fillBlocks;
    FillState _fillState;
    Platform::Ref<Platform::ParticleSystem> _ps;
    float _rateOverTime;
    int _totalMarkedBlocks = 0;
};

class WetParticlesSpawnController final : public FoamParticlesSpawnController {
public:
    using FoamParticlesSpawnController::FoamParticlesSpawnController;

protected:
    Platform::ParticleSystem::EmitParams GetEmitParams(int x, int y) override;
};

class BathroomWashActivityHierarchy final : public Platform::ComponentT<BathroomWashActivityHierarchy, BathroomActivityHierarchy> {
    PLATFORM_CLASS(BathroomWashActivityHierarchy, "Parlorama", PLATFORM_BASE(BathroomActivityHierarchy), PLATFORM_FIELD(DirtyParts),
                   PLATFORM_FIELD(FoamFiller), PLATFORM_FIELD(Dryer), PLATFORM_FIELD(Zone), PLATFORM_FIELD(FoamParticleSystem),
                   PLATFORM_FIELD(DropsParticleSystem), PLATFORM_FIELD(OnFoamed), PLATFORM_FIELD(OnWet), PLATFORM_FIELD(Completed),
                   PLATFORM_FIELD(NotFoamedYetTid), PLATFORM_FIELD(LetsWashOffFoamTid))

public:
    BathroomWashActivityHierarchy() = default;
    BathroomWashActivityHierarchy(const BathroomWashActivityHierarchy&) = default;

    ::Parlorama::DirtyParts DirtyParts = ::Parlorama::DirtyParts::All;
    Platform::Ref<BathroomFillerHierarchy> FoamFiller;
    // Used from the first washing hierarchy of the game only.
    Platform::Ref<BathroomFillerHierarchy> Dryer;
    // Its bounds are the grid's area.
    Platform::Ref<Platform::Collider2D> Zone;
    Platform::Ref<Platform::ParticleSystem> FoamParticleSystem;
    Platform::Ref<Platform::ParticleSystem> DropsParticleSystem;
    Platform::EngineEvent<> OnFoamed;
    Platform::EngineEvent<> OnWet;
    Platform::EngineEvent<> Completed;
    std::string NotFoamedYetTid = "Say_Bathroom_LittleMore";
    std::string LetsWashOffFoamTid = "Say_Bathroom_Wash";

    void RemapReferences(Platform::ReferenceRemap& remap) override;
};

class BathroomWashController final : public IBathroomActivityController {
public:
    static constexpr Platform::Vector2Int FillAreaSize{FillBlocks::Columns, FillBlocks::Rows};
    static constexpr float FoamRate = 2.0f;
    static constexpr float DropRate = 0.5f;
    static constexpr float RinseFactor = 25.0f;
    static constexpr float MinVolume = 0.01f;

    BathroomWashController(BathroomWashActivityHierarchy& hierarchy, BathroomHintController* hintController, AvatarController* avatar,
                           std::shared_ptr<BathroomDryerController> dryer, BathroomShowerController* showerController,
                           BathroomDescription* bathroomDescription);
    ~BathroomWashController() override;
    BathroomWashController(const BathroomWashController&) = delete;
    BathroomWashController& operator=(const BathroomWashController&) = delete;

    Platform::Event<>& Completed() override { return _completed; }
    bool IsCompleted() const override { return State == FillState::Dry; }
    bool PlayHint() override;
    bool HasHint() const override;
    std::string TypeName() const override { return "BathroomWashController"; }
    void Dispose() override;

    FillState State = FillState::Dirty;
    std::string TidTakeFiller() const;
    ::Parlorama::DirtyParts DirtyParts() const;
    bool IsEnabled() const;
    void HighlightFoamFiller();

    // For tests and the benchmark: the grid, the rinse of one flow report, the counts.
    FillBlocks& Blocks() noexcept { return _fillBlocks; }
    void DoFlow(const BathroomShowerFlowState& flow);
    void Foam(BathroomFillerController::FillArgs& args);
    void DryAt(BathroomFillerController::FillArgs& args);
    void TryActivateParticles();
    int EnabledBlocksCount() const noexcept { return _enabledBlocksCount; }
    BathroomFillerController& FoamFiller() noexcept { return *_foamFiller; }
    FoamParticlesSpawnController& FoamSpawner() noexcept { return *_foamSpawnController; }
    FoamParticlesSpawnController& WetSpawner() noexcept { return *_wetSpawnController; }
    void SpawnParticles(float dt);

private:
    void BeginFillSession();
    void PlayUseAfterTimeout(const BathroomFillerHierarchy* tool);
    void OnFoamedReached();
    void OnWetReached();
    void OnDryReached();
    void PlayShowerPhrase();
    void PushFoamDown(const std::vector<Platform::Vector2Int>& touched);

    Platform::Event<> _completed;
    Platform::Ref<BathroomWashActivityHierarchy> _hierarchy;
    BathroomHintController* _hintController;
    int _foamedBlocksCount = 0;
    int _wetBlockCount = 0;
    int _enabledBlocksCount = 0;
    int _avatarMask = 0;
    FillBlocks _fillBlocks;
    std::unique_ptr<BathroomFillerController> _foamFiller;
    std::shared_ptr<BathroomDryerController> _dryer;
    Corvane::Services::EngineEventProxy* _engineEvent;
    float _foamFillPercentage = 0.8f;
    float _towelFillPercentage = 0.8f;
    float _takeTimeout = 2.0f;
    std::unique_ptr<FoamParticlesSpawnController> _foamSpawnController;
    std::unique_ptr<WetParticlesSpawnController> _wetSpawnController;
    BathroomShowerController* _showerController;
    AvatarController* _avatar;
    Platform::Color _lastFoamColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool _flowBiggerZero = false;
    float _fillSessionStartTime = 0.0f;
    bool _filledThisSession = false;
    bool _fillExpiredPlayed = false;
    bool _completedRaised = false;
    bool _disposed = false;
    Platform::EventToken _tickToken;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Parlorama
