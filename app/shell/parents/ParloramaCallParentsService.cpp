/*
 * Turns the opening of a gate into a delayed sound. A start looks up the wait and schedules a
 * tween; when that fires, the clip for the stored game language is chosen and played. The tween
 * and the sound handle sit in one static state, so a start or stop through any instance acts on
 * the same prompt. Start and stop both kill the pending tween first, which keeps a prompt from
 * following a gate that has closed.
 */
#include "app/shell/parents/ParloramaCallParentsService.h"

#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/config/ParloramaConfig.h"
#include "app/shell/startup/AppContext.h"
#include "framework/ui/audio/AudioService.h"
#include "platform/engine/Debug.h"
#include "platform/engine/FrameHooks.h"

namespace Parlorama {

namespace {

using Corvane::Services::CallParentsReference;

struct Shared {
    Platform::Tween pending;
    Kestrel::Sound::AudioInfo voice;
};

Shared& State() {
    static Shared state;
    // Runs once, at the first call of State(), so the reset hook is added a single time. The hook
    // calls State() itself, but only at a reset, when this initialization is long over.
    static const bool forgetOnReset = (Platform::FrameHooks::AddReset([] { State() = Shared{}; }), true);
    static_cast<void>(forgetOnReset);
    return state;
}

}  // namespace

// Touching the state here registers the reset hook before the first prompt.
ParloramaCallParentsService::ParloramaCallParentsService() { static_cast<void>(State()); }

float ParloramaCallParentsService::WaitFor(CallParentsReference reference) {
    // Settings may be absent at any of the three levels; each gap leads to the default wait.
    const auto settings = AppContext::Account().PlatformSettings()->Value();
    if (!settings || !settings->GlobalPlatformSettings || !settings->GlobalPlatformSettings->CallParentsSettings)
        return DefaultWaitSeconds;
    const CallParentsSettings& wait = *settings->GlobalPlatformSettings->CallParentsSettings;
    switch (reference) {
        case CallParentsReference::Settings: return wait.SettingsWaitDuration;
        case CallParentsReference::CrossApp: return wait.CrossPromoWaitDuration;
        default: return DefaultWaitSeconds;
    }
}

void ParloramaCallParentsService::CallParentStart(CallParentsReference reference) {
    Shared& state = State();
    // A gate opened while another prompt waits or plays replaces it: one voice at most.
    if (state.pending) state.pending.Kill();
    state.voice.Stop();
    state.voice = {};
    state.pending = Platform::Tweens::DelayedCall(WaitFor(reference), [] {
        // Cleared first, so that HasPendingCall is false as soon as the voice begins and a later
        // stop finds no spent tween to kill.
        State().pending = {};
        PlayVoice();
    }, true);
}

void ParloramaCallParentsService::CallParentStop() {
    Shared& state = State();
    if (state.pending) state.pending.Kill();
    state.pending = {};
    state.voice.Stop(StopFadeSeconds);
}

void ParloramaCallParentsService::PlayVoice() {
    const ParloramaConfig* config = ParloramaConfig::Instance();
    const LocalizedAudioSound* sounds = config != nullptr ? config->CallParentsSounds() : nullptr;
    const std::optional<std::string> language = AppContext::Account().GameLanguage()->Value();
    const auto sound = sounds != nullptr ? sounds->GetLocalizedSound(language.value_or(std::string())) : std::nullopt;
    if (!sound || !sound->Clip) {
        // The gate still works; only the prompt is missing.
        Platform::Debug::LogError(config == nullptr ? "[ParloramaCallParentsService] No ParloramaConfig: the gate has no voice"
                                                    : "[ParloramaCallParentsService] No call-parents clip: the gate has no voice");
        return;
    }
    // The handle is kept so that a later start or stop can silence this voice. On the failing path
    // above it stays empty, as CallParentStart left it.
    State().voice = AppContext::AudioService().PlaySound(*sound);
}

const Kestrel::Sound::AudioInfo& ParloramaCallParentsService::Voice() noexcept { return State().voice; }

bool ParloramaCallParentsService::HasPendingCall() noexcept { return static_cast<bool>(State().pending) && State().pending.IsActive(); }

}  // namespace Parlorama
