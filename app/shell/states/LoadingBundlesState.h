#pragma once
// After a language change in the settings: the loading screen over the 3D loader scene, the
// previous language's text bundle released, the new one loaded (checked against the manifest's
// hash by LoadBundleTask), then a new main menu.

#include <memory>
#include <string>

#include "app/shell/loading/LoadingViewInformer.h"
#include "app/shell/state/AppStateBase.h"
#include "foundation/engine/tasks/ProgressQueue.h"
#include "framework/services/files/IAssetBundleFileHandler.h"
#include "framework/ui/loading/LoadingStageWatcher.h"
#include "framework/ui/loading/NetworkTaskContext.h"
#include "framework/ui/loading/TroubleReporter.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"

namespace Corvane::UI {
class AssetsManager;
}  // namespace Corvane::UI

namespace Parlorama {

class LoadingBundlesState final : public AppStateBase, public std::enable_shared_from_this<LoadingBundlesState> {
public:
    static constexpr float MaxFreezeTimeout = 30.0f;

    // Takes the "Permanent" asset manager.
    explicit LoadingBundlesState(std::string previousLanguage);
    // Left unfinished (the app quits): the watcher and error windows stop.
    ~LoadingBundlesState() override;
    LoadingBundlesState(const LoadingBundlesState&) = delete;
    LoadingBundlesState& operator=(const LoadingBundlesState&) = delete;

    LoadingViewInformer* View() const { return _view.Get(); }
    const std::shared_ptr<Kestrel::Engine::Tasks::ProgressQueue>& Queue() const noexcept { return _queue; }
    Platform::SceneNode* Loader3DView() const { return _loader3DView.Get(); }
    const std::string& PreviousLanguage() const noexcept { return _previousLanguage; }

protected:
    void OnStart() override;
    void OnStop() override;
    StateConfigBase* GetStateConfig() override;

private:
    void HandleLoaderReady();
    void StartLoading();
    void ReleasePreviousBundle();
    void HandleQueueCompleted();
    void ReleaseReporters();

    Platform::Ref<LoadingViewInformer> _view;
    Platform::Ref<LoadingStateConfig> _stateConfig;
    Corvane::UI::AssetsManager* _assetsManager = nullptr;
    std::string _previousLanguage;
    std::shared_ptr<Corvane::Services::IAssetBundleFileHandler> _loaderBundleContainer;
    Platform::Ref<Platform::SceneNode> _loader3DView;
    std::shared_ptr<Corvane::UI::LoadingStageWatcher> _loadingStageWatcher;
    std::shared_ptr<Corvane::UI::LoadingTroubleReporter> _loadingTroubleReporter;
    std::shared_ptr<Corvane::UI::NetworkTaskContext> _networkTaskContext;
    std::shared_ptr<Kestrel::Engine::Tasks::ProgressQueue> _queue;
    bool _stopped = false;
};

}  // namespace Parlorama
