/*
 * Routes each play to one of three kinds of source: the shared default source, a pooled source of
 * its own for an instance, or the single music source cloned on first use. An instance play takes
 * a task from the pool, places it, starts the sound on its source, and only then executes the task
 * and hands it over in the AudioInfo. The pool is made in OnAwake, so instance plays need a player
 * that has awoken; music and plays on the default source do without it. Volume switches write
 * decibel values to the mixer by parameter name.
 */
#include "foundation/engine/sound/SoundPlayer.h"

#include "foundation/core/tasks/TaskHelper.h"
#include "foundation/engine/EngineUtil.h"
#include "platform/engine/Camera.h"
#include "platform/engine/FloatMath.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Sound {

using Platform::AudioClip;
using Platform::AudioSource;
using Platform::Vector3;

// Static, so the reset hook can drop the pool without holding a player.
std::shared_ptr<SoundPlayer::AudioTaskPool> SoundPlayer::_audioTaskPool;

namespace {

Vector3 MainCameraPosition() {
    const Platform::Camera* camera = Platform::Camera::Main();
    return camera != nullptr ? camera->transform().position() : Vector3::zero;
}

// Touches only the source's own node; the nodes above it are left as they are.
void Activate(AudioSource& source) {
    Platform::SceneNode& node = source.sceneNode();
    if (!node.activeSelf()) node.SetActive(true);
}

}  // namespace

void SoundPlayer::OnAwake() {
    // A second call must not replace the pool, because a new one would know nothing of the tasks
    // already handed out.
    if (_isSoundCached) return;
    _isSoundCached = true;
    // A function-local static is initialised once per process, so the hook is added once however
    // many players awake.
    static const bool resetRegistered = (Platform::FrameHooks::AddReset([] { _audioTaskPool.reset(); }), true);
    (void)resetRegistered;
    // Every take gives a task without a live source a copy of the instance template under
    // this player.
    Platform::Ref<SoundPlayer> player(this);
    // The factory makes tasks without a source; the last callback supplies one when a task is
    // taken.
    _audioTaskPool = std::make_shared<AudioTaskPool>(
        [](AudioTaskPool&) { return std::make_shared<AudioTask>(); }, 0, 0, [player](AudioTaskPool&, AudioTask& task) {
            // A reused task keeps its live source. A new task, or one whose source was destroyed,
            // goes on to get a fresh copy.
            if (Platform::IsPresent(task.AudioSource())) return;
            SoundPlayer& owner = player.Value();
            const AudioSource* blueprint = owner._defaultAudioInstanceBlueprint.Get();
            if (blueprint == nullptr)
                throw Platform::InvalidOperationException(LogPrefix + "the instance source template is missing");
            task.SetSource(Engine::EngineUtil::Clone(*blueprint, &owner.transform(), false));
        });
}

void SoundPlayer::RemapReferences(Platform::ReferenceRemap& remap) {
    SceneSingleton::RemapReferences(remap);
    // The music source is not in the class's field list, so it is passed to the remap by hand.
    remap(_musicAudioSource);
}

std::shared_ptr<AudioTask> SoundPlayer::TakeTask() {
    // The pool is empty before OnAwake and again after an engine reset; throwing here avoids
    // dereferencing a null pointer below.
    if (!_audioTaskPool) throw Platform::InvalidOperationException(LogPrefix + "the player was not created");
    return _audioTaskPool->Get();
}

AudioSource& SoundPlayer::SourceOrDefault(AudioSource* source) const {
    if (Platform::IsPresent(source)) return *source;
    return _defaultAudioSource.Value();
}

// ---- Plays ------------------------------------------------------------------------------------

AudioInfo SoundPlayer::PlaySound(Sound* sound, AudioSource* source, float time, bool isInstance) {
    if (!Platform::IsPresent(sound)) return {};
    // The overall volume is read at the moment of the call, so a change counts from the next play
    // on.
    return sound->Play(SourceOrDefault(source), OverallSoundVolume(), time, isInstance);
}

void SoundPlayer::PlaySound(AudioClip* clip, AudioSource* source) {
    if (!Platform::IsPresent(clip)) return;
    AudioSource& target = SourceOrDefault(source);
    Activate(target);
    // OverallSoundVolume plays no part on this path.
    target.PlayOneShot(clip);
}

AudioInfo SoundPlayer::PlaySoundInstance(Sound* sound, std::optional<Vector3> position, float time,
                                         std::optional<float> duration) {
    if (!Platform::IsPresent(sound)) return {};
    const Vector3 at = position ? *position : MainCameraPosition();
    std::shared_ptr<AudioTask> task = TakeTask();
    task->Transform()->SetPosition(at);
    AudioInfo info = PlaySound(sound, task->AudioSource(), time, true);
    // No source in the handle means the sound did not start. The task has not been executed at
    // this point, so it is disposed here by hand.
    if (!info.Source) {
        task->Dispose();
        return {};
    }
    // Unlike in the clip overload, a duration of 0 or less is ignored here: -1 neither sets a
    // limit nor makes the sound loop.
    if (duration && *duration > 0.0f) task->Duration = duration;
    // Runs after the sound has started and the duration is set, because the task ends with the
    // sound or after that duration.
    Vask::TaskHelper::Execute(*task);
    info.Task = std::move(task);
    return info;
}

AudioInfo SoundPlayer::PlaySoundInstance(AudioClip* clip, Vector3 position, std::optional<float> duration,
                                         bool isLooping, std::optional<float> startTime, float volume) {
    if (!Platform::IsPresent(clip)) return {};
    std::shared_ptr<AudioTask> task = TakeTask();
    task->Transform()->SetPosition(position);
    AudioSource& source = *task->AudioSource();
    Activate(source);
    // A pooled source may still carry the settings of its last play, so clip, loop flag and volume
    // are written on every play.
    source.SetClip(clip);
    // A duration given with the loop flag is not used; one of 0 or less means "until stopped".
    bool loop = isLooping || (duration && *duration <= 0.0f);
    if (!isLooping && duration && *duration > 0.0f) task->Duration = duration;
    source.SetLoop(loop);
    source.SetVolume(volume);
    // The start time is a position within the clip, so it is set after the clip and before
    // playing.
    if (startTime) source.SetTime(*startTime);
    source.Play();
    Vask::TaskHelper::Execute(*task);
    AudioInfo info(clip, source, loop);
    info.Task = std::move(task);
    return info;
}

// Drops the handle, so the caller cannot stop or watch this play.
void SoundPlayer::Play(Sound* sound, std::optional<Vector3> position) {
    Instance().PlaySoundInstance(sound, position, 0.0f, std::nullopt);
}

// The position is read once; the instance does not follow the transform afterwards.
AudioInfo SoundPlayer::PlayInstance(Sound* sound, Platform::Transform& transform) {
    return Instance().PlaySoundInstance(sound, transform.position(), 0.0f, std::nullopt);
}

AudioInfo SoundPlayer::PlayInstance(Sound* sound, std::optional<Vector3> position, std::optional<float> duration) {
    return Instance().PlaySoundInstance(sound, position, 0.0f, duration);
}

AudioInfo SoundPlayer::PlayInstance(AudioClip* clip, Vector3 position, std::optional<float> duration, bool isLooping,
                                    std::optional<float> startTime, float volume) {
    return Instance().PlaySoundInstance(clip, position, duration, isLooping, startTime, volume);
}

AudioInfo SoundPlayer::PlayMusic(Sound* sound, float volume) {
    // Nothing to name the source after: nothing plays, as for every empty play.
    if (!Platform::IsPresent(sound)) return {};
    if (!_musicAudioSource) {
        AudioSource& music = Engine::EngineUtil::Clone(_defaultMusicAudioSourceBlueprint.Value());
        Platform::EngineObject::KeepAcrossSceneLoads(music);
        _musicAudioSource = music;
    }
    AudioSource& music = *_musicAudioSource;
    // A sound named "theme" gives the node name "Music:theme".
    music.sceneNode().SetName("Music:" + sound->name());
    // The given volume goes straight to the sound; OverallSoundVolume does not scale music.
    return sound->Play(music, volume, 0.0f, true);
}

// ---- Mixer switches ---------------------------------------------------------------------------

void SoundPlayer::SetParameter(const std::string& name, float value) const { _mixer->SetFloat(name, value); }

// Switching on writes 0 dB whatever the level was before; an earlier level is not restored.
void SoundPlayer::SetMusicEnabled(bool enabled) {
    SetParameter(_musicVolumeParameterName, enabled ? kOnDecibels : kOffDecibels);
}

void SoundPlayer::SetSoundEnabled(bool enabled) {
    SetParameter(_fxVolumeParameterName, enabled ? kOnDecibels : kOffDecibels);
}

void SoundPlayer::ApplySettings(bool isMusicEnabled, bool isSoundEnabled) {
    SetSoundEnabled(isSoundEnabled);
    SetMusicEnabled(isMusicEnabled);
}

void SoundPlayer::ApplyMasterVolume(float value) {
    // The blend is linear in decibels, not in loudness: 0.5 gives -40 dB and 0.75 gives -20 dB.
    SetParameter(_masterVolume, Platform::FloatMath::Lerp(kOffDecibels, kOnDecibels, value));
}

}  // namespace Kestrel::Sound
