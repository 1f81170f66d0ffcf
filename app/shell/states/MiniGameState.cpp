/*
 * Carries a mini-game through one visit: starting subscribes to the application's quit and pause
 * events, fills the game's layer and uncovers the screen; stopping undoes this and starts a new
 * main menu. Play time is reported in stretches, at each pause, on quit and at the stop, all
 * measured from one shared start tick. The stopped flag makes the teardown and the last report
 * happen once.
 */
#include "app/shell/states/MiniGameState.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "app/shell/startup/AppContext.h"
#include "app/shell/startup/ParloramaStarter.h"
#include "app/shell/state/IStateMachine.h"
#include "app/shell/states/MainMenuState.h"
#include "app/shell/ui/UIController.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "platform/engine/Time.h"

namespace Parlorama {

MiniGameState::MiniGameState(Platform::Ref<MiniGameHeaderDescription> description)
    : _miniGameHeaderDescription(std::move(description)) {}

MiniGameState::~MiniGameState() { Unsubscribe(); }

StateConfigBase* MiniGameState::GetStateConfig() { return _stateConfig.Get(); }

void MiniGameState::OnStart() {
    _stateConfig = StateMachine()->GetStateConfig<MainMenuStateConfig>();
    PlayBackgroundSound(GetBackSound());
    // Taken before the services are made, so their setup counts as play time.
    _gameStartTime = Platform::Clock::TickCount();
    const std::weak_ptr<MiniGameState> self = weak_from_this();
    _quitToken = ParloramaStarter::ApplicationQuit.Add([self] {
        if (const auto state = self.lock()) state->HandleApplicationQuit();
    });
    _pauseToken = ParloramaStarter::ApplicationPause.Add([self](bool isPaused) {
        if (const auto state = self.lock()) state->HandleApplicationPause(isPaused);
    });
    _subscribed = true;
    const std::string layerId(MiniGameLayerId());
    AddServices(Kestrel::Service::ServiceContainer::GetLayerSafe(layerId));
    Kestrel::Service::ServiceContainer::InitializeLayer(layerId);
    AppContext::UI().FadeOutAll(nullptr, true);
}

void MiniGameState::ExitOn(Platform::Event<>& exit) {
    const std::weak_ptr<MiniGameState> self = weak_from_this();
    exit.Add([self] {
        if (const auto state = self.lock()) state->BackToMainMenu();
    });
}

void MiniGameState::BackToMainMenu() {
    // One stop per visit: a second exit (a game raising it again, a back press during the fade)
    // must not track, fade or dispose once more.
    if (_stopped || !Enabled()) return;
    AppContext::SM().StopState(this);
}

// Reports the stretch since the start tick and begins a new one, so no time is reported twice.
// From tick 10000 to 75400 is 65400 ms, reported as 65 seconds; the remaining 400 ms are dropped.
// The result is capped to fit 32 bits.
void MiniGameState::TrackPlaytime() {
    const std::int64_t now = Platform::Clock::TickCount();
    const std::int64_t elapsed = now > _gameStartTime ? now - _gameStartTime : 0;
    _gameStartTime = now;
    const std::int64_t seconds = elapsed / 1000;
    Corvane::Analytics::StandardAnalyticTracker::TrackPlaytime(std::string(MiniGameLayerId()),
                                                                static_cast<std::int32_t>(std::min<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::max())));
}

void MiniGameState::HandleApplicationQuit() {
    if (_stopped) return;
    TrackPlaytime();
}

// Resuming moves the start tick forward, which leaves the paused time out of the next report.
void MiniGameState::HandleApplicationPause(bool isPaused) {
    if (_stopped) return;
    if (isPaused)
        TrackPlaytime();
    else
        _gameStartTime = Platform::Clock::TickCount();
}

// Called by both OnStop and the destructor; the flag lets the tokens be removed only once.
void MiniGameState::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    ParloramaStarter::ApplicationQuit.Remove(_quitToken);
    ParloramaStarter::ApplicationPause.Remove(_pauseToken);
}

void MiniGameState::OnStop() {
    if (_stopped) return;
    _stopped = true;
    Unsubscribe();
    TrackPlaytime();
    // Keeps the state alive until the fade ends, since the callback still needs its layer id.
    const std::shared_ptr<MiniGameState> self = shared_from_this();
    AppContext::UI().FadeInAll(
        [self] {
            Kestrel::Service::ServiceContainer::Dispose(self->MiniGameLayerId());
            AppContext::SM().StartState(std::make_shared<MainMenuState>());
        },
        true);
}

}  // namespace Parlorama
