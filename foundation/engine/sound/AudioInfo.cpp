#include "foundation/engine/sound/AudioInfo.h"

#include <memory>

#include "foundation/engine/sound/AudioTask.h"
#include "platform/audio/AudioTweens.h"
#include "platform/engine/Tween.h"

namespace Kestrel::Sound {

namespace {

// Fades a source that no task owns (music, one-shots) and then stops it with its volume given
// back. Once the source holds another clip the fade is left to the new play: it ends without
// touching the source. Once the source stops sounding (ended or stopped elsewhere) it ends with
// the volume given back.
void FadeOutAndStop(Platform::AudioSource& source, const Platform::Ref<Platform::AudioClip>& clip, float seconds) {
    struct State {
        Platform::Ref<Platform::AudioSource> source;
        Platform::Ref<Platform::AudioClip> clip;
        float volume;  // given back at the end
        bool ended = false;

        bool Holds() const { return clip && source && source->clip() == clip.Get(); }
        void End(bool stop) {
            ended = true;
            if (stop) source->Stop();
            source->SetVolume(volume);
        }
    };
    auto state = std::make_shared<State>(State{source, clip, source.volume()});
    Platform::Tweens::To<float>([state] { return state->source ? state->source->volume() : 0.0f; },
                                [state](float v) {
                                    if (state->ended) return;
                                    if (!state->Holds()) state->ended = true;
                                    else if (!state->source->playing()) state->End(false);
                                    else state->source->SetVolume(v);
                                },
                                0.0f, seconds)
        .SetTarget(source)
        .OnComplete([state] {
            if (!state->ended && state->Holds()) state->End(true);
        });
}

}  // namespace

bool AudioInfo::IsPlaying() const {
    const Platform::AudioSource* source = Source.Get();
    if (source == nullptr || !Clip || source->clip() != Clip.Get()) return false;
    return source->playing() || (Task && Task->State() == Vask::TaskState::Active);
}

void AudioInfo::Stop(float fade) const {
    if (!IsPlaying()) return;
    Platform::AudioSource& source = Source.Value();
    if (fade != 0.0f) {
        if (Task) Task->Fade(fade);
        else FadeOutAndStop(source, Clip, fade);
        return;
    }
    source.Stop();
    if (Task) Task->Stop(false);
}

void AudioInfo::Parent(Platform::Transform& transform) const { Source->transform().SetParent(&transform); }

}  // namespace Kestrel::Sound
