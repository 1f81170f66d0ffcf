#pragma once
// A mini-game (or the avatar customizer) as an app state: the main menu's music plays on; the
// game's services are made and put in the game's own layer (the exit subscribed before the layer
// is initialized), the cover fades out; the exit stops the state, which tracks the play time,
// fades the cover in, disposes the layer and starts a new main menu.
//
// Play time ("Playtime" with the game's layer as "Where") is counted on the steady tick count,
// so a change of the device's clock never gives negative or inflated seconds; time spent paused
// is not counted.

#include <cstdint>
#include <memory>
#include <string_view>

#include "app/minigames/frame/MiniGameHeaderDescription.h"
#include "app/shell/state/AppStateBase.h"
#include "foundation/core/services/ServiceContainerLayer.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Event.h"

namespace Parlorama {

class MiniGameState : public AppStateBase, public std::enable_shared_from_this<MiniGameState> {
public:
    ~MiniGameState() override;
    MiniGameState(const MiniGameState&) = delete;
    MiniGameState& operator=(const MiniGameState&) = delete;

    // Null for the customizer.
    MiniGameHeaderDescription* HeaderDescription() const noexcept { return _miniGameHeaderDescription.Get(); }
    // The game's layer.
    virtual std::string_view MiniGameLayerId() const = 0;

    // Stops this state; once stopped, a further call does nothing.
    void BackToMainMenu();

    // The start-up's quit and pause notifications.
    void HandleApplicationQuit();
    void HandleApplicationPause(bool isPaused);

protected:
    explicit MiniGameState(Platform::Ref<MiniGameHeaderDescription> description);

    void OnStart() override;
    void OnStop() override;
    StateConfigBase* GetStateConfig() override;

    // Makes the game's services, subscribes the exit (ExitOn) and adds them to the layer in order.
    virtual void AddServices(Kestrel::Service::ServiceContainerLayer& layer) = 0;
    // BackToMainMenu on the event; left when the state is destroyed.
    void ExitOn(Platform::Event<>& exit);
    Platform::Ref<MiniGameHeaderDescription> Description() const { return _miniGameHeaderDescription; }

private:
    void TrackPlaytime();
    void Unsubscribe();

    Platform::Ref<MiniGameHeaderDescription> _miniGameHeaderDescription;
    Platform::Ref<MainMenuStateConfig> _stateConfig;
    // Milliseconds of the steady count where the current stretch of play began.
    std::int64_t _gameStartTime = 0;
    Platform::EventToken _quitToken;
    Platform::EventToken _pauseToken;
    bool _subscribed = false;
    bool _stopped = false;
};

// The video theater's two games.
class VideoMiniGameState : public MiniGameState {
public:
    virtual MiniGameType Type() const = 0;

protected:
    explicit VideoMiniGameState(Platform::Ref<MiniGameHeaderDescription> description) : MiniGameState(std::move(description)) {}
};

}  // namespace Parlorama
