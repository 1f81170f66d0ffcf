#pragma once
// The second screen: behind the loading view it runs the weighted queue "Loading" (permissions,
// the onboarding status and the user id in the background, the backend start, the texts, the
// deep-link campaign, the sound setting, the time zone, the remote manifest, the language's text
// bundle and the customization bundle); once the queue and the view's closing progress are both
// over it fills and initializes the "Data" layer and hands over to the main menu.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/shell/loading/LoadingViewInformer.h"
#include "app/shell/state/AppStateBase.h"
#include "foundation/engine/tasks/ProgressQueue.h"
#include "foundation/engine/tasks/ProgressTaskBase.h"
#include "framework/services/files/IAssetBundleFileHandler.h"
#include "framework/ui/loading/LoadingStageWatcher.h"
#include "framework/ui/loading/NetworkTaskContext.h"
#include "framework/ui/loading/TroubleReporter.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "framework/services/backend/RemoteService.h"
#include "framework/services/debug/DebugFlags.h"
#include "platform/runtime/Object.h"

namespace Corvane::UI {
class AssetsManager;
class OnBoardingService;
}  // namespace Corvane::UI

namespace Parlorama {

// Testers' switches that end loading with a connection-error window instead of the menu.
class LoadingStateDebugFlags : public Platform::Object {
    PLATFORM_CLASS(LoadingStateDebugFlags, "Parlorama",
                   PLATFORM_FIELD(ShowCheckInternetWindow, PLATFORM_ATTRIBUTES(Corvane::Services::DebugFlag("Loading ends with the no-internet window"))),
                   PLATFORM_FIELD(ShowServiceUnavailableWindow,
                                  PLATFORM_ATTRIBUTES(Corvane::Services::DebugFlag("Loading ends with the service-unavailable window"))))

public:
    static inline bool ShowCheckInternetWindow = false;
    static inline bool ShowServiceUnavailableWindow = false;
};

// Sends the device's UTC offset as the user property "TimeZone".
class SendAPNTokenProgressTask : public Kestrel::Engine::Tasks::ProgressTaskBase {
    PLATFORM_CLASS(SendAPNTokenProgressTask, "Parlorama")

public:
    static constexpr std::string_view TaskName = "SendAPNToken";
    static constexpr std::string_view TimeZoneProperty = "TimeZone";

    SendAPNTokenProgressTask() : ProgressTaskBase(std::string(TaskName), 0.1f) {}

    // "+03:00", "-05:30", "+00:00".
    static std::string FormatUtcOffset(std::chrono::minutes offset);

protected:
    Platform::Routine Body() override;
};

class LoadingState : public AppStateBase, public std::enable_shared_from_this<LoadingState> {
public:
    static constexpr std::string_view Loader3DPath = "Assets/Bundle/Loader/LoaderView3D.blueprint";
    static constexpr float MaxFreezeTimeout = 30.0f;
    static constexpr float QueueShare = 0.85f;

    using StateFactory = std::function<std::shared_ptr<IState>()>;
    // What follows loading in tests that stop short of the main menu (the default). Engine::Reset
    // forgets it.
    static void SetNextStateFactory(StateFactory factory);
    // "loc-" and the language's name in lower case (invariant, per character).
    static std::string LocalizationBundleName(std::string_view language);

    LoadingState() = default;
    // A loading left unfinished (the app quits) stops its watchdog and error windows.
    ~LoadingState() override;
    LoadingState(const LoadingState&) = delete;
    LoadingState& operator=(const LoadingState&) = delete;

    LoadingViewInformer* View() const { return _view.Get(); }
    const std::shared_ptr<Kestrel::Engine::Tasks::ProgressQueue>& Queue() const noexcept { return _queue; }
    Platform::SceneNode* Loader3DView() const { return _loader3DView.Get(); }

    // The queue's tasks, in order, for a given network context (exposed for tests).
    std::shared_ptr<Kestrel::Engine::Tasks::ProgressQueue> BuildQueue();

protected:
    void OnStart() override;
    void OnStop() override;
    StateConfigBase* GetStateConfig() override;

private:
    void HandleFileWithBundleLoaded();
    void StartLoading();
    void ChangeProgress(float progress);
    void HandleQueueCompleted();
    void EndLoading();
    Platform::Routine WaitingForOnBoardingStatus();
    Platform::Routine WaitingForUserInitialized();
    Platform::Routine StartPrimaryServices(std::shared_ptr<Corvane::Services::LoadingRemoteDataContext> context);
    float ElapsedStageSeconds();
    // The watchdog keeps the last started task's report, the tasks the shared context, the context
    // the reporter and the reporter the watchdog: the reporter leaves the context when loading ends.
    void ReleaseReporters();

    Platform::Ref<LoadingViewInformer> _view;
    Platform::Ref<LoadingStateConfig> _stateConfig;
    Corvane::UI::AssetsManager* _assetsManager = nullptr;
    Corvane::UI::OnBoardingService* _onBoardingService = nullptr;
    std::shared_ptr<Corvane::Services::IAssetBundleFileHandler> _loaderBundleContainer;
    Platform::Ref<Platform::SceneNode> _loader3DView;
    std::shared_ptr<Corvane::UI::LoadingStageWatcher> _loadingStageWatcher;
    std::shared_ptr<Corvane::UI::LoadingTroubleReporter> _loadingTroubleReporter;
    std::shared_ptr<Kestrel::Engine::Tasks::ProgressQueue> _queue;
    std::shared_ptr<Corvane::UI::NetworkTaskContext> _networkTaskContext;
    std::chrono::steady_clock::time_point _swStart;
    float _swStartRealtime = 0.0f;
    bool _endLoadingStarted = false;
};

}  // namespace Parlorama
