#pragma once
// SoundCycle: a start sound when enabled, then, once that has ended by itself, a cycle sound
// that follows the node, and an end sound when the component is destroyed, which also stops the
// cycle sound at once. Each enabling starts a new start sound; the cycle sound it leads to
// replaces (and first stops) the one playing. Disabling stops nothing. Destruction removes its
// handlers from start sounds still playing, so no cycle sound starts after it.

#include <vector>

#include "foundation/engine/sound/AudioInfo.h"
#include "foundation/engine/sound/AudioTask.h"
#include "foundation/engine/sound/Sound.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Farrow::Pouncefray {

class SoundCycle : public Platform::ComponentT<SoundCycle> {
    PLATFORM_CLASS(SoundCycle, "Farrow.Pouncefray", PLATFORM_BASE(Platform::Behaviour),
                   PLATFORM_FIELD(_startSound, PLATFORM_PRIVATE), PLATFORM_FIELD(_cycleSound, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_endSound, PLATFORM_PRIVATE))

public:
    SoundCycle() = default;
    // Copies the three sounds; nothing plays for the copy yet.
    SoundCycle(const SoundCycle& other);

    void SetSounds(Kestrel::Sound::Sound* start, Kestrel::Sound::Sound* cycle, Kestrel::Sound::Sound* end);
    // The cycle sound's handle; empty until one plays.
    const Kestrel::Sound::AudioInfo& CycleAudioInfo() const noexcept { return _cycleAudioInfo; }

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    // A start sound whose End may still start a cycle sound.
    struct PendingStart {
        Kestrel::Sound::AudioInfo start;
        Platform::EventToken token;
    };

    void StartCycle();

    Platform::Ref<Kestrel::Sound::Sound> _startSound;
    Platform::Ref<Kestrel::Sound::Sound> _cycleSound;
    Platform::Ref<Kestrel::Sound::Sound> _endSound;
    Kestrel::Sound::AudioInfo _cycleAudioInfo;
    std::vector<PendingStart> _pendingStarts;
};

}  // namespace Farrow::Pouncefray
