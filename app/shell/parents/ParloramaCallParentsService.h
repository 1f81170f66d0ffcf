#pragma once
// The app's parental gate: the framework's gate with a recorded voice asking the child to call a
// grown-up. The voice starts after a wait (the server's per-reason wait for the settings and for
// another app's store page, else 0.1 s) on unscaled time, so a paused game does not hold it.
// One voice at most: a new start drops the pending one and silences a playing one, and a stop
// fades the voice out. The pending call and the voice are shared by all instances; Engine::Reset
// forgets them.

#include <optional>
#include <string>

#include "foundation/engine/sound/AudioInfo.h"
#include "framework/services/parental/CallParentsService.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

class ParloramaCallParentsService : public Corvane::Services::CallParentsService {
    PLATFORM_CLASS(ParloramaCallParentsService, "Parlorama", PLATFORM_BASE(Corvane::Services::CallParentsService))

public:
    static constexpr float DefaultWaitSeconds = 0.1f;
    static constexpr float StopFadeSeconds = 0.3f;

    ParloramaCallParentsService();

    std::optional<std::string> LogName() const override { return "ParloramaCallParentsService"; }

    void CallParentStart(Corvane::Services::CallParentsReference reference) override;
    void CallParentStop() override;

    // The wait before the voice for a reference, from the stored platform settings.
    static float WaitFor(Corvane::Services::CallParentsReference reference);
    // The voice now playing (empty when none).
    static const Kestrel::Sound::AudioInfo& Voice() noexcept;
    static bool HasPendingCall() noexcept;

private:
    static void PlayVoice();
};

}  // namespace Parlorama
