/*
 * Shows the logo for a set time or until a tap, then moves on to LoadingState. Two shipped bundles
 * load side by side and report to one handler, which opens the view when both are ready; a timeout
 * competes with them, and _viewRequested lets only the first outcome count. Timer, tap and timeout
 * all leave through GoToNextState. OnStop then hides the screen, destroys the logo scene and,
 * after a short delay, releases the bundles and starts the next state.
 */
#include "app/shell/states/LogoState.h"

#include "app/shell/startup/AppContext.h"
#include "app/shell/state/IStateMachine.h"
#include "app/shell/states/LoadingState.h"
#include "app/shell/ui/UIController.h"
#include "foundation/engine/EngineUtil.h"
#include "framework/ui/audio/AudioService.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"

namespace Parlorama {

StateConfigBase* LogoState::GetStateConfig() { return _stateConfig.Get(); }

void LogoState::OnStart() {
    _stateConfig = StateMachine()->GetStateConfig<LogoStateConfig>();
    PlayBackgroundSound(GetBackSound());
    // The view can be tapped while the cover still fades.
    AppContext::UI().Informer()->FadeoutImage().SetRaycastTarget(false);

    _assetsManager = &AppContext::GetService<Corvane::UI::AssetsManager>();
    _logoBundleContainer = _assetsManager->GetStreamingAssetsBundle("logo");
    _generalBundleContainer = _assetsManager->GetStreamingAssetsBundle("general");
    const std::weak_ptr<LogoState> self = weak_from_this();
    // Both bundles get the same callback. The first to arrive finds the other not ready and
    // returns, and the second opens the view, so their order doesn't matter.
    const auto ready = [self](Corvane::Services::IFileHandler&) {
        if (const auto state = self.lock()) state->HandleBundleReady();
    };
    // A bundle that never comes would leave the child on a black screen for ever.
    _bundlesTimeout = Platform::Tweens::DelayedCall(
        BundlesTimeout,
        [self] {
            if (const auto state = self.lock()) state->HandleBundlesTimeout();
        },
        true);
    // Started only after both handlers and the timeout are stored, because HandleBundleReady uses
    // all three and a bundle may already be at hand.
    _generalBundleContainer->Start(ready);
    _logoBundleContainer->Start(ready);
}

void LogoState::HandleBundleReady() {
    if (!Enabled() || _viewRequested) return;
    if (!_generalBundleContainer->IsReady() || !_logoBundleContainer->IsReady()) return;
    // Set before the view is created, since creation finishes in a callback and another bundle
    // report could come in between.
    _viewRequested = true;
    _bundlesTimeout.Kill();
    if (const auto* logo = _assetsManager->LoadAsset<Platform::SceneNode>(Logo3DPath))
        _logo3DView = &Kestrel::Engine::EngineUtil::Clone(*logo, static_cast<Platform::Transform*>(nullptr), false);
    else
        Platform::Debug::LogError(std::string(LogPrefix) + "No 3D logo at " + std::string(Logo3DPath));
    ShowView();
}

void LogoState::HandleBundlesTimeout() {
    if (!Enabled() || _viewRequested) return;
    std::string names;
    // Collects only the bundles still missing: "general, logo" if neither came, "logo" if only
    // that one is late.
    for (const auto& [name, handler] : {std::pair{"general", _generalBundleContainer}, std::pair{"logo", _logoBundleContainer}}) {
        if (handler->IsReady()) continue;
        if (!names.empty()) names += ", ";
        names += name;
    }
    Platform::Debug::LogError(std::string(LogPrefix) + "Shipped bundles not ready: " + names);
    // A bundle that arrives after this point can no longer open the logo view.
    _viewRequested = true;
    GoToNextState();
}

void LogoState::ShowView() {
    const std::weak_ptr<LogoState> self = weak_from_this();
    AppContext::UI().BeginCreateForm<LogoViewInformer>(
        [self](LogoViewInformer& view) {
            const auto state = self.lock();
            if (!state) return;
            state->_view = &view;
            view.OnBackgroundClicked = [self] {
                if (const auto owner = self.lock()) owner->OnBackgroundClicked();
            };
            // Without a config the logo has no waiting time and no sound, and the state moves on
            // through the same timer.
            const float duration = state->_stateConfig ? state->_stateConfig->Duration : 0.0f;
            state->_awaitTween = Platform::Tweens::DelayedCall(
                duration,
                [self] {
                    if (const auto owner = self.lock()) owner->GoToNextState();
                },
                true);
            if (state->_stateConfig) state->_logoSound = AppContext::AudioService().PlaySound(state->_stateConfig->LogoSound);
        },
        {Corvane::UI::FormShowMode::Foreground});
}

void LogoState::OnBackgroundClicked() {
    if (!Enabled()) return;
    // The tap replaces the timer, which would otherwise still be pending when the state stops.
    _awaitTween.Kill();
    GoToNextState();
}

// The check makes late or doubled requests harmless, as only an enabled state is stopped.
void LogoState::GoToNextState() {
    if (Enabled()) StateMachine()->StopState(this);
}

void LogoState::OnStop() {
    // Both timers are cancelled here as well, because the state can be stopped without a tap or a
    // timeout.
    _awaitTween.Kill();
    _bundlesTimeout.Kill();
    if (_logoSound.IsPlaying()) _logoSound.Stop(SoundFade);
    // The machine lets go of a stopped state: the fade's callbacks keep it.
    const std::shared_ptr<LogoState> self = shared_from_this();
    AppContext::UI().FadeInAll(
        [self] {
            if (LogoViewInformer* view = self->_view.Get()) view->Close();
            if (Platform::SceneNode* logo = self->_logo3DView.Get()) {
                // The cameras are detached from their render target and switched off first, so
                // none is still drawing into it when the scene is destroyed.
                for (Platform::Camera* camera : logo->GetComponentsInChildren<Platform::Camera>(true)) {
                    camera->SetRenderTarget(nullptr);
                    camera->SetEnabled(false);
                }
                Platform::EngineObject::Destroy(*logo);
            }
            // The bundles are released a moment after the scene made from them is destroyed, and
            // only then does LoadingState start asking for its own.
            Platform::Tweens::DelayedCall(
                DelayBeforeLoading,
                [self] {
                    Platform::Debug::Log("MarkUnused. Start");
                    self->ReleaseBundles();
                    Platform::Debug::Log("MarkUnused. End");
                    AppContext::SM().StartState(std::make_shared<LoadingState>());
                },
                true);
        },
        true);
}

// Each handler is marked before its pointer is dropped. A second call finds empty pointers and
// does nothing.
void LogoState::ReleaseBundles() {
    if (_generalBundleContainer) _generalBundleContainer->MarkUnused();
    if (_logoBundleContainer) _logoBundleContainer->MarkUnused();
    _generalBundleContainer.reset();
    _logoBundleContainer.reset();
}

}  // namespace Parlorama
