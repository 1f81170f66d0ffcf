#pragma once
// The base of the app's screens that have music: starting plays the state's background sound,
// or stops the music when its configuration has none.

#include <optional>

#include "app/shell/state/IState.h"
#include "app/shell/state/StateConfig.h"
#include "framework/ui/audio/AudioService.h"

namespace Parlorama {

class AppStateBase : public StateBase {
protected:
    // The permanent audio service, fetched each time.
    static Corvane::UI::AudioService& AudioService();

    // States that override OnStart call PlayBackgroundSound(GetBackSound()) themselves, once
    // their configuration is fetched.
    void OnStart() override { PlayBackgroundSound(GetBackSound()); }
    void OnStop() override {}

    // The state's configuration; null when it has none.
    virtual StateConfigBase* GetStateConfig() = 0;
    virtual std::optional<Corvane::UI::AudioService::Sound> GetBackSound();

    // No sound, or one without a clip, stops (fades out) the music; else it loops as the music.
    static void PlayBackgroundSound(const std::optional<Corvane::UI::AudioService::Sound>& sound);
};

}  // namespace Parlorama
