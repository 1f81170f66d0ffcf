#pragma once
// The base of every mini-game controller: a service in the game's own layer, made by the game's
// app state with the header of the chosen menu item. Initialize takes the shared services, adds
// the two debug buttons, runs the game's OnInitialize, asks for the header's bundles and runs the
// game's OnBundlesLoaded once all are ready, where the game builds its scene. Exit hands control
// back to the app state, which then disposes the layer and with it the controller.
//
//   class BathroomController final : public MiniGameController {
//       void OnBundlesLoaded() override { BuildRoom(); }
//       void OnCompleteButtonClicked() override {}
//       void OnResetButtonClicked() override { for (auto& item : _items) ResetWordStatistic(*item->Word); }
//   };

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/minigames/frame/ItemSelectHelper.h"
#include "app/minigames/frame/MiniGameHeaderDescription.h"
#include "app/minigames/frame/WordDescription.h"
#include "foundation/core/services/ServiceBase.h"
#include "framework/services/files/IAssetBundleFileHandler.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Event.h"

namespace Corvane::UI {
class AssetsManager;
}  // namespace Corvane::UI

namespace Parlorama {

class DebugButtonController;
class DebugMenuController;
class GameCountersProvider;
class PlayerModel;
class RecognitionAvailabilityService;

class MiniGameController : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(MiniGameController, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase), PLATFORM_ABSTRACT)

public:
    static constexpr std::string_view StartCounterName = "Start";
    static constexpr std::string_view NextItemIndexCounterName = "NextItemIndex";
    static constexpr std::string_view CompleteButtonTitle = "G:Complete";
    static constexpr std::string_view ResetButtonTitle = "G:Reset[{0}]";
    static constexpr std::string_view DebugGroup = "MainGroup";

    explicit MiniGameController(Platform::Ref<MiniGameHeaderDescription> miniGameHeader);
    ~MiniGameController() override;
    MiniGameController(const MiniGameController&) = delete;
    MiniGameController& operator=(const MiniGameController&) = delete;

    // Raised once when the game leaves; the app state subscribes before the layer is initialized.
    Platform::Event<> Exit;

    void Initialize() override;

    MiniGameHeaderDescription* MiniGameHeader() const noexcept { return _miniGameHeader.Get(); }

    // The game's counters, keyed by the header's MiniGameName; 0 when not stored yet.
    int StartCounter() const;
    void SetStartCounter(int value);
    int NextItemIndex() const;
    void SetNextItemIndex(int value);
    // Whether speech turns are skipped: the player rests or cloud speech is not available. Read
    // anew each time.
    bool OfflineMode() const;

    // Raises Exit, at most once per controller (a debug complete of a game that also leaves, a
    // back press during an exit delay).
    void InvokeExit();
    // Logs the error and raises Exit in the next frame: never inside the app state's start, whose
    // fade would fight the stop fade. Games use it when there is nothing to build.
    void ExitWithError(const std::string& message);

    // Stores a completed run's choice of words: the rotation position, the lowered skip counts,
    // then a fresh skip count for each selected word.
    template <class T>
    void ApplySelection(const ItemSelectResult<T>& result);

protected:
    // The game's own set-up, after the frame's services and buttons exist, before the bundles
    // are asked for.
    virtual void OnInitialize() {}
    // Once every bundle of the header is ready (at once when it names none).
    virtual void OnBundlesLoaded() {}
    virtual void OnCompleteButtonClicked() = 0;
    virtual void OnResetButtonClicked() = 0;

    // Clears every statistic of the word (keyed by its first name text id).
    void ResetWordStatistic(const ::Parlorama::WordDescription& word);

    // The shared services, named as the games know them (the types are spelled out in full, as
    // each member bears its type's name).
    ::Corvane::UI::AssetsManager* AssetsManager = nullptr;
    ::Parlorama::WordStatisticProvider* WordStatisticProvider = nullptr;
    ::Parlorama::PlayerModel* PlayerModel = nullptr;
    ::Parlorama::RecognitionAvailabilityService* RecognitionAvailabilityService = nullptr;

private:
    void LoadBundles();
    void HandleBundleReady();
    void HandleCompleteClicked();
    void HandleResetClicked();
    std::string LogPrefix() const;

    Platform::Ref<MiniGameHeaderDescription> _miniGameHeader;
    GameCountersProvider* _gameCounters = nullptr;
    DebugMenuController* _debugMenuController = nullptr;
    std::vector<std::shared_ptr<Corvane::Services::IAssetBundleFileHandler>> _bundleHandlers;
    int _bundleLoadedCount = 0;
    // Expires with the controller: callbacks held by handlers and the proxy check it first.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _exitRaised = false;
    bool _exitScheduled = false;
};

template <class T>
void MiniGameController::ApplySelection(const ItemSelectResult<T>& result) {
    SetNextItemIndex(result.NextIndex);
    for (const auto& [tid, value] : result.NewSkipValue)
        WordStatisticProvider->SetParameter(tid, WordStatisticParameterName::SkipCount, value);
    for (const Platform::Ref<T>& item : result.UpdateSkipValueItems)
        if (const T* selected = item.Get(); selected != nullptr && selected->Word)
            WordStatisticProvider->UpdateSkipCount(selected->Word->FirstNameTid());
}

}  // namespace Parlorama
