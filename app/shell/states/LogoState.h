#pragma once
// The first screen: loads the two shipped bundles the app needs first ("logo" and "general"),
// shows the logo view over the 3D logo with the logo sound, and after the configured time or a
// tap fades out and starts the loading state.

#include <memory>
#include <string>

#include "app/shell/state/AppStateBase.h"
#include "app/shell/states/LogoViewInformer.h"
#include "foundation/engine/sound/AudioInfo.h"
#include "framework/services/files/IAssetBundleFileHandler.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Tween.h"

namespace Corvane::UI {
class AssetsManager;
}

namespace Parlorama {

class LogoState : public AppStateBase, public std::enable_shared_from_this<LogoState> {
public:
    static constexpr std::string_view Logo3DPath = "Assets/Bundle/Logo/LogoView3D.blueprint";
    static constexpr std::string_view LogPrefix = "[LogoState] ";
    // Real seconds the shipped bundles may take before the logo is given up.
    static constexpr float BundlesTimeout = 10.0f;
    static constexpr float SoundFade = 0.3f;
    static constexpr float DelayBeforeLoading = 0.5f;

    // Tests look at these.
    LogoViewInformer* View() const { return _view.Get(); }
    Platform::SceneNode* Logo3DView() const { return _logo3DView.Get(); }
    const Kestrel::Sound::AudioInfo& LogoSound() const noexcept { return _logoSound; }

    void OnBackgroundClicked();

protected:
    void OnStart() override;
    void OnStop() override;
    StateConfigBase* GetStateConfig() override;

private:
    void HandleBundleReady();
    void HandleBundlesTimeout();
    void ShowView();
    void GoToNextState();
    void ReleaseBundles();

    Platform::Ref<LogoStateConfig> _stateConfig;
    Platform::Ref<LogoViewInformer> _view;
    Platform::Tween _awaitTween;
    Platform::Tween _bundlesTimeout;
    Kestrel::Sound::AudioInfo _logoSound;
    Corvane::UI::AssetsManager* _assetsManager = nullptr;
    std::shared_ptr<Corvane::Services::IAssetBundleFileHandler> _generalBundleContainer;
    std::shared_ptr<Corvane::Services::IAssetBundleFileHandler> _logoBundleContainer;
    Platform::Ref<Platform::SceneNode> _logo3DView;
    bool _viewRequested = false;
};

}  // namespace Parlorama
