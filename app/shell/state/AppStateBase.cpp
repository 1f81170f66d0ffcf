/*
 * Turns a state's configuration into a request to the permanent audio service, which plays or
 * stops the music.
 */
#include "app/shell/state/AppStateBase.h"

#include "app/shell/startup/AppContext.h"

namespace Parlorama {

Corvane::UI::AudioService& AppStateBase::AudioService() { return AppContext::AudioService(); }

std::optional<Corvane::UI::AudioService::Sound> AppStateBase::GetBackSound() {
    const StateConfigBase* config = GetStateConfig();
    // Leads to StopMusic in PlayBackgroundSound, just as a configured sound without a clip does.
    if (config == nullptr) return std::nullopt;
    return config->BackgroundSound;
}

void AppStateBase::PlayBackgroundSound(const std::optional<Corvane::UI::AudioService::Sound>& sound) {
    Corvane::UI::AudioService& audio = AudioService();
    if (!sound || !sound->Clip) {
        audio.StopMusic();
        return;
    }
    audio.PlayMusic(*sound);
}

}  // namespace Parlorama
