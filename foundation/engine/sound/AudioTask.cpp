/*
 * Decides when a sound instance is over: Update polls for the set time or a silent source, while a
 * fade reports through its tween's completion. Both routes call Stop. OnDisposed then clears what
 * the run left behind, since task and source are reused together.
 */
#include "foundation/engine/sound/AudioTask.h"

#include <memory>

#include "platform/audio/AudioTweens.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"

namespace Kestrel::Sound {

void AudioTask::SetSource(Platform::AudioSource& source) {
    _audioSource = source;
    SetSceneNode(&source.sceneNode());
    source.sceneNode().SetActive(false);
}

void AudioTask::Fade(float seconds) {
    if (IsStopping) return;
    Platform::AudioSource& source = _audioSource.Value();
    IsStopping = true;
    // A weak reference keeps the tween, which the task itself stores, from holding the task alive.
    std::weak_ptr<Pooled> self = weak_from_this();
    _fade = Platform::AudioTweens::Fade(source, 0.0f, seconds).OnComplete([self] {
        if (std::shared_ptr<Pooled> task = self.lock()) static_cast<AudioTask&>(*task).Stop(true);
    });
}

void AudioTask::StopPlayAndClearEndEvent() {
    if (Platform::AudioSource* source = AudioSource(); source != nullptr && source->playing()) source->Stop();
    ClearEndEvent();
}

void AudioTask::Update() {
    if (Duration) {
        _elapsedTime += Platform::Time::deltaTime();
        if (_elapsedTime >= *Duration) Stop(false);
        return;
    }
    const Platform::AudioSource* source = AudioSource();
    if (source == nullptr || !source->playing()) Stop(false);
}

void AudioTask::OnDisposed() {
    // Killed first, so no later fade step can overwrite the volume restored below.
    _fade.Kill();
    _fade = {};
    if (Platform::AudioSource* source = AudioSource()) source->SetVolume(1.0f);
    Duration.reset();
    IsStopping = false;
    _elapsedTime = 0.0f;
    ContainerTask::OnDisposed();
}

}  // namespace Kestrel::Sound
