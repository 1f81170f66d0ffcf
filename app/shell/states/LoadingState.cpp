/*
 * Takes the app from the shipped loader bundle to an initialized data layer, each step started by
 * the callback of the one before. Ending takes two signals: the queue's completion leads to
 * HandleQueueCompleted, which starts the view's automatic progress, and the end of that progress
 * leads to EndLoading. The queue and the two waiting coroutines run as routines of the view, so
 * the view must exist before StartLoading. The stage watcher is fed from the queue's events and
 * later supplies the total time for analytics. OnStop then covers the screen, cleans up behind the
 * cover and starts the next state.
 */
#include "app/shell/states/LoadingState.h"

#include <cstdlib>

#include "app/conversation/progress/CustomizationModel.h"
#include "app/conversation/progress/GameCounters.h"
#include "app/conversation/progress/PlayerModel.h"
#include "app/conversation/progress/WordStatisticProvider.h"
#include "app/conversation/recognition/RecognitionAvailabilityService.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/conversation/views/RecordingView.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/minigames/frame/MiniGamesPlayHistoryModel.h"
#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/backend/ParloramaRemoteService.h"
#include "app/shell/loading/ParloramaNewsProvider.h"
#include "app/shell/startup/AppContext.h"
#include "app/shell/state/IStateMachine.h"
#include "app/shell/states/MainMenuState.h"
#include "app/shell/ui/UIController.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/EngineUtil.h"
#include "foundation/engine/localization/Localizator.h"
#include "foundation/engine/sound/SoundPlayer.h"
#include "foundation/engine/tasks/SimpleTasks.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/services/push/NotificationService.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "framework/ui/loading/LoadBundleTask.h"
#include "framework/ui/loading/LoadingTasks.h"
#include "framework/ui/loading/NetworkTaskContext.h"
#include "framework/ui/onboarding/OnBoardingService.h"
#include "framework/ui/permissions/AndroidPermissionChecker.h"
#include "platform/device/DeviceLocale.h"
#include "platform/engine/Debug.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Format.h"

namespace Parlorama {

namespace {

using Kestrel::Service::ServiceContainer;
using Corvane::Analytics::StandardAnalyticTracker;
using Corvane::UI::OnBoardingStatus;
namespace Tasks = Kestrel::Engine::Tasks;

// A value outside the three cases falls through to its number, so 7 would be logged as "7" and the
// log line never lacks a status.
std::string StatusName(OnBoardingStatus status) {
    switch (status) {
        case OnBoardingStatus::Wait: return "Wait";
        case OnBoardingStatus::Show: return "Show";
        case OnBoardingStatus::Pass: return "Pass";
    }
    return std::to_string(static_cast<int>(status));
}

// The factory lives in a function-local static, so it is constructed on first use and doesn't
// depend on the order in which static objects of other files are initialized.
LoadingState::StateFactory& NextStateFactory() {
    static LoadingState::StateFactory factory;
    return factory;
}

void ForgetNextState() { NextStateFactory() = nullptr; }

}  // namespace

void LoadingState::SetNextStateFactory(StateFactory factory) {
    // The initializer of a local static runs once, so the reset hook is registered on the first
    // call only, however often the factory is replaced. The comma expression is there just to give
    // the bool a value.
    static const bool hooked = (Platform::FrameHooks::AddReset(&ForgetNextState), true);
    static_cast<void>(hooked);
    NextStateFactory() = std::move(factory);
}

// "zh-TW" becomes "loc-zh-tw". Bytes outside A to Z, including those of multi-byte letters, pass
// through unchanged. LoadingBundlesState uses the same function for releasing and loading, so any
// change here must keep matching the bundle names in the manifest.
std::string LoadingState::LocalizationBundleName(std::string_view language) {
    std::string bundle = "loc-" + std::string(language);
    // ASCII only: the invariant rule, whatever the process locale.
    for (char& c : bundle)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return bundle;
}

// ---- The time-zone task.

std::string SendAPNTokenProgressTask::FormatUtcOffset(std::chrono::minutes offset) {
    const long long total = offset.count();
    // The sign is split off before dividing. An offset of -330 minutes gives 330, then 5 hours and
    // 30 minutes, so "-05:30". For -30 the hour part is 0 and would lose the minus if the sign
    // came from the division; here the result is "-00:30". Zero counts as positive.
    const long long magnitude = std::llabs(total);
    return Platform::Format(Platform::Culture::Invariant(), "{0}{1:00}:{2:00}", total < 0 ? "-" : "+", magnitude / 60, magnitude % 60);
}

Platform::Routine SendAPNTokenProgressTask::Body() {
    co_yield Platform::Routines::NextFrame;
    // The property is set before the update is scheduled, so that the scheduled update can include
    // it. The task reports itself complete without waiting for the sending.
    AppContext::UserPropertyUpdate(TimeZoneProperty, FormatUtcOffset(Platform::DeviceLocale::UtcOffset()));
    AppContext::RemoteService().ScheduleUserPropertiesUpdate();
    SetIsCompleted(true);
}

// ---- The state.

LoadingState::~LoadingState() { ReleaseReporters(); }

// Called at the end of the closing fade and from the destructor, so it can run twice on the same
// objects. The null tests cover a state that never reached StartLoading.
void LoadingState::ReleaseReporters() {
    if (_loadingStageWatcher) _loadingStageWatcher->Dispose();
    if (_loadingTroubleReporter) _loadingTroubleReporter->Dispose();
    if (_networkTaskContext) _networkTaskContext->LoadingTroubleReporter.reset();
}

StateConfigBase* LoadingState::GetStateConfig() { return _stateConfig.Get(); }

// Works as a lap timer: each call returns the time since the previous call and starts the next
// lap. With a start at 10.0, a call at 12.5 returns 2.5 and one at 13.0 returns 0.5. An extra call
// would therefore shorten the stage that is reported next.
float LoadingState::ElapsedStageSeconds() {
    const float now = Platform::Time::realtimeSinceStartup();
    const float elapsed = now - _swStartRealtime;
    _swStartRealtime = now;
    return elapsed;
}

void LoadingState::OnStart() {
    StandardAnalyticTracker::TrackLoadingStarted();
    _stateConfig = StateMachine()->GetStateConfig<LoadingStateConfig>();
    _assetsManager = &AppContext::GetService<Corvane::UI::AssetsManager>();
    _onBoardingService = &AppContext::GetService<Corvane::UI::OnBoardingService>();
    // The first lap starts before the bundle is requested, so the "LoadingBundleLoad" stage covers
    // the whole wait for it.
    _swStartRealtime = Platform::Time::realtimeSinceStartup();
    _loaderBundleContainer = _assetsManager->GetStreamingAssetsBundle("loader");
    const std::weak_ptr<LoadingState> self = weak_from_this();
    _loaderBundleContainer->Start([self](Corvane::Services::IFileHandler&) {
        if (const auto state = self.lock()) state->HandleFileWithBundleLoaded();
    });
    PlayBackgroundSound(GetBackSound());
}

void LoadingState::HandleFileWithBundleLoaded() {
    // The state may have been stopped while the bundle was loading, and a callback that comes
    // after the view exists must not open a second one.
    if (!Enabled() || _view) return;
    StandardAnalyticTracker::TrackLoadingStageCompleted("LoadingBundleLoad", ElapsedStageSeconds());
    // Without the scene the error is logged and loading continues with the form alone.
    if (const auto* loader = _assetsManager->LoadAsset<Platform::SceneNode>(Loader3DPath))
        _loader3DView = &Kestrel::Engine::EngineUtil::Clone(*loader, static_cast<Platform::Transform*>(nullptr), false);
    else
        Platform::Debug::LogError("[LoadingState] No 3D loading scene at " + std::string(Loader3DPath));
    const std::weak_ptr<LoadingState> self = weak_from_this();
    AppContext::UI().BeginCreateForm<LoadingViewInformer>(
        [self](LoadingViewInformer& view) {
            const auto state = self.lock();
            if (!state) return;
            // Set before the fade, because StartLoading takes the view by reference and needs it
            // to be there.
            state->_view = &view;
            view.SetProgress(0.0f);
            // An id of 0 means that no user is known yet. In that case WaitingForUserInitialized
            // shows the id later, once it has arrived.
            if (AppContext::Account().UserId() != 0) AppContext::UI().SetUserIdVisible(true);
            AppContext::UI().FadeOutAll(
                [self] {
                    if (const auto owner = self.lock()) owner->StartLoading();
                },
                true);
        },
        {Corvane::UI::FormShowMode::Foreground});
}

// The order of the tasks matters: the background waits are started before the backend, whose
// result they watch for, and the bundles come last. The asset manager must already be set, which
// OnStart does. The reporter is copied into the context as it stands, so StartLoading creates it
// first; a call without that step builds a context with no reporter.
std::shared_ptr<Tasks::ProgressQueue> LoadingState::BuildQueue() {
    auto queue = std::make_shared<Tasks::ProgressQueue>("Loading", 1.0f);
    auto context = std::make_shared<Corvane::UI::NetworkTaskContext>();
    context->LoadingTroubleReporter = _loadingTroubleReporter;
    // Kept as a member so that ReleaseReporters can later take the reporter out of the context the
    // tasks share.
    _networkTaskContext = context;
    // Evaluated whenever a task asks, not once while the queue is built. Only the primary services
    // and the localization task receive it.
    const std::function<bool()> canStartOffline = [] { return AppContext::CanStartOffline(); };
    const std::weak_ptr<LoadingState> self = weak_from_this();

    queue->Add(std::make_shared<Corvane::UI::AndroidReadWritePermissionChecker>());
    // The action only launches a coroutine on the view and then ends, so the queue moves on while
    // the status is still undecided. Waiting inside the queue would block it, since the status may
    // be settled only by the later "LoadPrimaryServicesTask".
    queue->Add(std::make_shared<Tasks::SimpleActionTask>("StartWaitOnBoardingStatus", [self] {
        const auto state = self.lock();
        if (!state || state->_onBoardingService->Status() == OnBoardingStatus::Pass) return;
        if (LoadingViewInformer* view = state->_view.Get()) view->StartRoutine(state->WaitingForOnBoardingStatus());
    }));
    // Launched in the same way, so a user id that is still 0 doesn't hold up the queue.
    queue->Add(std::make_shared<Tasks::SimpleActionTask>("StartWaitingForUserInitialized", [self] {
        const auto state = self.lock();
        if (!state) return;
        if (LoadingViewInformer* view = state->_view.Get()) view->StartRoutine(state->WaitingForUserInitialized());
    }));
    queue->Add(std::make_shared<Corvane::UI::LoadingRemoteDataTask>(
        "LoadPrimaryServicesTask",
        std::make_shared<const Corvane::UI::LoadingRemoteDataTask::LoadingRemoteDataTaskContext>(
            [self](std::shared_ptr<Corvane::Services::LoadingRemoteDataContext> remoteContext) -> Platform::Routine {
                const auto state = self.lock();
                // The caller needs a routine even when the state is gone, so it gets one that
                // finishes at once. The lambda captures nothing, so the coroutine doesn't refer to
                // the temporary closure after it is destroyed.
                if (!state) return []() -> Platform::Routine { co_return; }();
                return state->StartPrimaryServices(std::move(remoteContext));
            },
            context, canStartOffline),
        10.0f));
    queue->Add(std::make_shared<Corvane::UI::LoadLocalizationTask>(context, canStartOffline));
    queue->Add(std::make_shared<Corvane::UI::SendCampaignIdFromDynamicLinkTask>(context, "SendCampaignIdFromDynamicLink"));
    // The setting is read when the task runs, after the backend task, and not while the queue is
    // being built. If no player exists, nothing is done.
    queue->Add(std::make_shared<Tasks::SimpleActionTask>("SetSoundVolume", [] {
        if (Kestrel::Sound::SoundPlayer::IsInstantiated())
            Kestrel::Sound::SoundPlayer::Instance().SetMusicEnabled(AppContext::Account().IsSoundEnabled()->Value());
    }));
    queue->Add(std::make_shared<SendAPNTokenProgressTask>());
    // Queued before both bundle tasks, because LoadBundleTask checks a bundle against the hash in
    // the manifest.
    queue->Add(_assetsManager->GetCheckManifestTask(*context));
    // The name is fixed while the queue is built, so a language change during loading doesn't
    // alter which bundle this task fetches.
    const auto language = Kestrel::Engine::Localization::Localizator::CurrentLanguage();
    queue->Add(std::make_shared<Corvane::UI::LoadBundleTask>(context, LocalizationBundleName(language ? language->Name : std::string()),
                                                             "LoadLocalizationBundleTask"));
    queue->Add(std::make_shared<Corvane::UI::LoadBundleTask>(context, "customization", "LoadCustomizationBundleTask"));
    return queue;
}

Platform::Routine LoadingState::StartPrimaryServices(std::shared_ptr<Corvane::Services::LoadingRemoteDataContext> context) {
    // The status is looked at only after the backend's routine has ended, so a decision made
    // during the start takes precedence.
    co_yield AppContext::RemoteService().Start(context);
    // Offline, no user properties arrive to decide the onboarding; the bundle tasks wait for it.
    // Only an undecided status is decided here: a stored type other than Installation has Pass.
    if (_onBoardingService->Status() == OnBoardingStatus::Wait) _onBoardingService->UpdateStatusAfterUserLoad(false);
}

void LoadingState::StartLoading() {
    if (!Enabled()) return;
    StandardAnalyticTracker::TrackLoadingStageCompleted("CreateLoadingView", ElapsedStageSeconds());
    // The watcher comes first because the reporter is given it, and both must exist before
    // BuildQueue copies the reporter into the shared context.
    _loadingStageWatcher = std::make_shared<Corvane::UI::LoadingStageWatcher>(MaxFreezeTimeout);
    _loadingTroubleReporter = std::make_shared<Corvane::UI::LoadingTroubleReporter>(_loadingStageWatcher);
    LoadingViewInformer& view = _view.Value();
    const std::weak_ptr<LoadingState> self = weak_from_this();
    // This is the only path to EndLoading, so it is attached before the queue can start anything.
    // The view stores the callback, and the weak pointer keeps it from holding the state.
    view.AutoprogressCompleted = [self] {
        if (const auto state = self.lock()) state->EndLoading();
    };
    view.Init(-1.0f);
    if (!Corvane::Services::NotificationService::LastReceivedActionInNotification.empty())
        AppContext::NotificationService().ParseActions(Corvane::Services::NotificationService::LastReceivedActionInNotification);

    _queue = BuildQueue();
    _queue->Completed().Add([self] {
        if (const auto state = self.lock()) state->HandleQueueCompleted();
    });
    _queue->Started().Add([self](const Tasks::ProgressReport& args) {
        if (const auto state = self.lock(); state && state->_loadingStageWatcher) state->_loadingStageWatcher->TaskStarted(args);
    });
    // A plain pointer, used only to compare identity and never dereferenced. Capturing the shared
    // pointer in the queue's own event would make the queue keep itself alive.
    const Tasks::IProgressTask* queueTask = _queue.get();
    _queue->Finished().Add([self, queueTask](const Tasks::ProgressReport& args) {
        const auto state = self.lock();
        // Finished can also carry the report of the queue itself. That one is dropped, so the
        // watcher is told only about the tasks inside it. An empty report isn't filtered and goes
        // through.
        if (!state || !state->_loadingStageWatcher || (args && args->Task.get() == queueTask)) return;
        state->_loadingStageWatcher->TaskFinished(args);
    });
    _queue->ProgressChanged().Add([self](float progress) {
        const auto state = self.lock();
        if (!state) return;
        // Each change of progress counts as activity for the watcher, so a long task that still
        // advances isn't taken for a frozen one.
        if (state->_loadingStageWatcher) state->_loadingStageWatcher->ReportAction();
        state->ChangeProgress(progress);
    });
    view.StartRoutine(_queue->Process());
}

void LoadingState::ChangeProgress(float progress) {
    // The queue fills only the first 0.85 of the bar: half done shows 0.425 and completion shows
    // 0.85. The rest is left to the automatic progress started in HandleQueueCompleted.
    if (LoadingViewInformer* view = _view.Get()) view->SetProgress(QueueShare * progress);
}

// Checks the status once a frame and ends as soon as it is decided. StartPrimaryServices settles a
// status still waiting after the backend start, which ends this loop offline too.
Platform::Routine LoadingState::WaitingForOnBoardingStatus() {
    Platform::Debug::Log("OnBoarding. Start WaitingForOnBoardingStatus");
    while (_onBoardingService->Status() == OnBoardingStatus::Wait) co_yield Platform::WaitEndOfFrame{};
    Platform::Debug::LogWarning(Platform::Format(Platform::Culture::Invariant(), "OnBoarding. WaitingForOnBoardingStatus {0}",
                                                 StatusName(_onBoardingService->Status())));
    // The view is fetched after the wait, not before it, because it may have closed in the
    // meantime. Only Show opens the onboarding; Pass ends the routine quietly.
    if (LoadingViewInformer* view = _view.Get(); view != nullptr && _onBoardingService->Status() == OnBoardingStatus::Show) {
        Platform::Debug::Log("OnBoarding. Show");
        view->ShowOnBoarding(*_onBoardingService);
    }
}

Platform::Routine LoadingState::WaitingForUserInitialized() {
    while (AppContext::Account().UserId() == 0) co_yield Platform::WaitEndOfFrame{};
    // The id may arrive after the view has gone, and then the label stays as it is.
    if (_view) AppContext::UI().SetUserIdVisible(true);
}

void LoadingState::HandleQueueCompleted() {
    // No more tasks will report, so the watcher is stopped before the closing phase, in which a
    // pause is expected.
    if (_loadingStageWatcher) _loadingStageWatcher->Dispose();
    LoadingViewInformer* view = _view.Get();
    if (view == nullptr) return;
    view->SetInitializationCompleted();
    // If the onboarding is neither passed nor finished in the view, the closing progress isn't
    // started from here, and so this call doesn't lead to EndLoading.
    if (_onBoardingService->Status() != OnBoardingStatus::Pass && !view->OnBoardingFinished()) return;
    // WaitOnBoardingTime is a moment on the Time::time() clock, not a length: with 42 set and the
    // clock at 40, the progress lasts 2 seconds. When it isn't set, the configured duration
    // applies, or 0 without a config.
    const float duration = view->WaitOnBoardingTime > 0.0f ? view->WaitOnBoardingTime - Platform::Time::time()
                                                           : (_stateConfig ? _stateConfig->FakeLoadingDuration : 0.0f);
    view->StartAutoProgress(duration);
}

void LoadingState::EndLoading() {
    if (_endLoadingStarted || !Enabled()) return;
    // Set before any work, so that a repeated callback can't register the services twice or stop
    // the state again.
    _endLoadingStarted = true;
    // The watcher has been disposed by now but is still held, so GetTotalSeconds must keep working
    // after Dispose.
    StandardAnalyticTracker::TrackLoadingEnd(true, _loadingStageWatcher ? _loadingStageWatcher->GetTotalSeconds() : 0, "");
    auto& data = ServiceContainer::DataServices();
    data.Add<RecognitionAvailabilityService>(std::make_shared<RecognitionAvailabilityService>());
    data.Add<Corvane::Services::EngineEventProxy>(std::make_shared<Corvane::Services::EngineEventProxy>());
    data.Add<PlayerModel>(std::make_shared<PlayerModel>());
    data.Add<MiniGamesPlayHistoryModel>(std::make_shared<MiniGamesPlayHistoryModel>());
    data.Add<CustomizationModel>(std::make_shared<CustomizationModel>());
    data.Add<GeneralDescriptionAccessor>(std::make_shared<GeneralDescriptionAccessor>());
    data.Add<PhraseProvider>(std::make_shared<PhraseProvider>());
    data.Add<WordStatisticProvider>(std::make_shared<WordStatisticProvider>());
    data.Add<GameCountersProvider>(std::make_shared<GameCountersProvider>("Qzr.GameCounters"));
    data.Add<ThemePlaybackController>(std::make_shared<ThemePlaybackController>());
    data.Add<RecordingView>(std::make_shared<RecordingView>());
    data.Add<BalancedRandomProvider>(std::make_shared<BalancedRandomProvider>("Qzr.BalancedRandom"));
    data.Add<ParloramaNewsProvider>(std::make_shared<ParloramaNewsProvider>(std::string(ParloramaNewsProvider::StorageKey)));
    // Comes after all the registrations, so a service being initialized can find the others
    // whatever their order above. It also comes before the stop, because the next state may rely
    // on this layer.
    ServiceContainer::InitializeLayer(ServiceContainer::DataLayerId);
    StateMachine()->StopState(this);
}

void LoadingState::OnStop() {
    const auto& language = AppContext::Account().GameLanguage()->Value();
    StandardAnalyticTracker::TrackLanguageChange(language.value_or(""));
    // Both test switches return before the closing fade. The view, the 3D scene and the reporter
    // stay in place behind the error window, and no next state is started. The two differ only in
    // the code they pass, 0 or 401.
    if (LoadingStateDebugFlags::ShowCheckInternetWindow) {
        if (_loadingTroubleReporter) _loadingTroubleReporter->ShowConnectionError(0, "0:Test");
        return;
    }
    if (LoadingStateDebugFlags::ShowServiceUnavailableWindow) {
        if (_loadingTroubleReporter) _loadingTroubleReporter->ShowConnectionError(401, "401:Test");
        return;
    }
    // A strong pointer this time: the cleanup must run even if nothing else holds the state by the
    // end of the fade.
    const std::shared_ptr<LoadingState> self = shared_from_this();
    AppContext::UI().FadeInAll(
        [self] {
            if (LoadingViewInformer* view = self->_view.Get()) view->Close();
            self->ReleaseReporters();
            // The clone is destroyed before the bundle it was made from is marked unused.
            if (Platform::SceneNode* loader = self->_loader3DView.Get()) Platform::EngineObject::Destroy(*loader);
            if (self->_loaderBundleContainer) self->_loaderBundleContainer->MarkUnused();
            self->_loaderBundleContainer.reset();
            AppContext::UI().SetUserIdVisible(false);
            const StateFactory& next = NextStateFactory();
            // The factory is asked only now, when the old screen is gone, so a replacement state
            // isn't created early. An empty factory means the main menu.
            AppContext::SM().StartState(next ? next() : std::make_shared<MainMenuState>());
        },
        true);
}

}  // namespace Parlorama
