/*
 * Runs as a chain of callbacks: the loader bundle arrives, the loading form opens, the cover fades
 * out, the task queue runs, and the end of the queue stops the state. Callbacks that wait on
 * outside work hold a weak pointer and do nothing once the state is gone, while the closing fade
 * holds a strong one because it still has cleaning up to do. Both kinds need the state to be owned
 * by a shared_ptr before it starts. The view, the 3D scene and the reporters can each be absent
 * when the state ends, so the cleanup tests each of them.
 */
#include "app/shell/states/LoadingBundlesState.h"

#include <exception>

#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/startup/AppContext.h"
#include "app/shell/state/IStateMachine.h"
#include "app/shell/states/LoadingState.h"
#include "app/shell/states/MainMenuState.h"
#include "app/shell/ui/UIController.h"
#include "foundation/engine/EngineUtil.h"
#include "foundation/engine/localization/Localizator.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "framework/ui/loading/LoadBundleTask.h"
#include "platform/engine/Debug.h"

namespace Parlorama {

namespace Tasks = Kestrel::Engine::Tasks;

// The old language has to be handed in, because StartLoading can read only the current one from
// Localizator.
LoadingBundlesState::LoadingBundlesState(std::string previousLanguage)
    : _assetsManager(&AppContext::GetService<Corvane::UI::AssetsManager>()), _previousLanguage(std::move(previousLanguage)) {}

LoadingBundlesState::~LoadingBundlesState() { ReleaseReporters(); }

// Runs from the closing fade and again from the destructor, and the pointers stay set in between,
// so Dispose must bear repeated calls. The tests cover a state that ends before StartLoading has
// created anything.
void LoadingBundlesState::ReleaseReporters() {
    if (_loadingStageWatcher) _loadingStageWatcher->Dispose();
    if (_loadingTroubleReporter) _loadingTroubleReporter->Dispose();
    // The queue's tasks share this context and may keep it alive, so the link to the reporter is
    // cut here and not left to their destruction.
    if (_networkTaskContext) _networkTaskContext->LoadingTroubleReporter.reset();
}

StateConfigBase* LoadingBundlesState::GetStateConfig() { return _stateConfig.Get(); }

void LoadingBundlesState::OnStart() {
    _stateConfig = StateMachine()->GetStateConfig<LoadingStateConfig>();
    _loaderBundleContainer = _assetsManager->GetStreamingAssetsBundle("loader");
    const std::weak_ptr<LoadingBundlesState> self = weak_from_this();
    _loaderBundleContainer->Start([self](Corvane::Services::IFileHandler&) {
        if (const auto state = self.lock()) state->HandleLoaderReady();
    });
    PlayBackgroundSound(GetBackSound());
}

void LoadingBundlesState::HandleLoaderReady() {
    // A set view or 3D scene shows that an earlier call got this far, so a repeated callback can't
    // build a second screen. A state stopped in the meantime builds none.
    if (!Enabled() || _view || _loader3DView) return;
    // A missing scene is only logged. The form still opens and loading goes on, and OnStop skips
    // the empty reference.
    if (const auto* loader = _assetsManager->LoadAsset<Platform::SceneNode>(LoadingState::Loader3DPath))
        _loader3DView = &Kestrel::Engine::EngineUtil::Clone(*loader, static_cast<Platform::Transform*>(nullptr), false);
    else
        Platform::Debug::LogError("[LoadingBundlesState] No 3D loading scene at " + std::string(LoadingState::Loader3DPath));
    const std::weak_ptr<LoadingBundlesState> self = weak_from_this();
    AppContext::UI().BeginCreateForm<LoadingViewInformer>(
        [self](LoadingViewInformer& view) {
            const auto state = self.lock();
            if (!state) return;
            // Stored before the fade is requested, because StartLoading leaves at once if it finds
            // no view.
            state->_view = &view;
            view.SetProgress(0.0f);
            if (AppContext::Account().UserId() != 0) AppContext::UI().SetUserIdVisible(true);
            AppContext::UI().FadeOutAll(
                [self] {
                    if (const auto owner = self.lock()) owner->StartLoading();
                },
                true);
        },
        {Corvane::UI::FormShowMode::Foreground});
}

void LoadingBundlesState::ReleasePreviousBundle() {
    const std::string previous = LoadingState::LocalizationBundleName(_previousLanguage);
    try {
        _assetsManager->GetAssetBundleHandler(previous)->MarkUnused();
    } catch (const std::exception& error) {
        // A manifest without the old bundle: nothing to release, the new one still loads.
        Platform::Debug::LogError("[LoadingBundlesState] " + std::string(error.what()));
    }
}

void LoadingBundlesState::StartLoading() {
    if (!Enabled()) return;
    LoadingViewInformer* view = _view.Get();
    if (view == nullptr) return;
    view->Init(-1.0f);
    ReleasePreviousBundle();
    _loadingStageWatcher = std::make_shared<Corvane::UI::LoadingStageWatcher>(MaxFreezeTimeout);
    _networkTaskContext = std::make_shared<Corvane::UI::NetworkTaskContext>();
    // The reporter takes the watcher, and the context takes the reporter, so the three are built
    // in this order before any task receives the context.
    _loadingTroubleReporter = std::make_shared<Corvane::UI::LoadingTroubleReporter>(_loadingStageWatcher);
    _networkTaskContext->LoadingTroubleReporter = _loadingTroubleReporter;

    _queue = std::make_shared<Tasks::ProgressQueue>("Loading", 1.0f);
    const auto language = Kestrel::Engine::Localization::Localizator::CurrentLanguage();
    // With "EN" as the previous language and "DE" as the current one, "loc-en" was released above
    // and "loc-de" is queued here.
    _queue->Add(std::make_shared<Corvane::UI::LoadBundleTask>(
        _networkTaskContext, LoadingState::LocalizationBundleName(language ? language->Name : std::string()), "LoadLocalizationBundleTask"));
    const std::weak_ptr<LoadingBundlesState> self = weak_from_this();
    _queue->ProgressChanged().Add([self](float progress) {
        const auto state = self.lock();
        if (!state) return;
        // Passed on unscaled: this queue fills the whole bar, whereas LoadingState keeps a share
        // of it for its closing progress.
        if (LoadingViewInformer* v = state->_view.Get()) v->SetProgress(progress);
    });
    _queue->Completed().Add([self] {
        if (const auto state = self.lock()) state->HandleQueueCompleted();
    });
    // Started last, so that no progress or completion event can come before its handler is
    // attached.
    view->StartRoutine(_queue->Process());
}

void LoadingBundlesState::HandleQueueCompleted() {
    if (_loadingStageWatcher) _loadingStageWatcher->Dispose();
    if (LoadingViewInformer* view = _view.Get()) view->SetInitializationCompleted();
    if (Enabled()) StateMachine()->StopState(this);
}

void LoadingBundlesState::OnStop() {
    // A second stop would start another fade and, at its end, another main menu.
    if (_stopped) return;
    _stopped = true;
    AppContext::UI().SetUserIdVisible(false);
    const auto& language = AppContext::Account().GameLanguage()->Value();
    Corvane::Analytics::StandardAnalyticTracker::TrackLanguageChange(language.value_or(""));
    // Keeps the state alive until the fade has ended and the cleanup below has run.
    const std::shared_ptr<LoadingBundlesState> self = shared_from_this();
    AppContext::UI().FadeInAll(
        [self] {
            if (LoadingViewInformer* view = self->_view.Get()) view->Close();
            self->ReleaseReporters();
            // The cloned scene goes before its bundle is marked unused, since the clone was made
            // from an asset of that bundle.
            if (Platform::SceneNode* loader = self->_loader3DView.Get()) Platform::EngineObject::Destroy(*loader);
            if (self->_loaderBundleContainer) self->_loaderBundleContainer->MarkUnused();
            self->_loaderBundleContainer.reset();
            AppContext::SM().StartState(std::make_shared<MainMenuState>());
        },
        true);
}

}  // namespace Parlorama
