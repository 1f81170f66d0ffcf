/*
 * Loads clips by path and plays them at once or as timed steps of a tween sequence. Initialize has
 * to run first, as it fetches the asset manager and creates both audio sources. The play methods
 * share _playSequence: the Play and PlaySequence families end the old one, while the Append family
 * extends it as long as it is active. Sources are held as references that are checked before use,
 * so calls after the node is gone do nothing.
 */
#include "app/conversation/sound/SoundsManager.h"

#include <cmath>

#include "foundation/engine/sound/SoundPlayer.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"

namespace Parlorama {

namespace {

const std::string Prefix = "[SoundsManager] ";

// The first group of the mixer's "Master" tree with that name; null when there is none.
Platform::AudioMixerGroup* FirstGroupNamed(const Platform::AudioMixer& mixer, std::string_view name) {
    // The search under "Master" can return several groups, so the exact name is compared here.
    for (Platform::AudioMixerGroup* group : mixer.FindGroups("Master"))
        if (group->name() == name) return group;
    return nullptr;
}

}  // namespace

// ---- PlaybackController -------------------------------------------------------------------------

void PlaybackController::Play() {
    // The source may be gone by the time the controller is used; the call then does nothing, as in
    // the methods below.
    if (Platform::AudioSource* source = _audioSource.Get()) source->Play();
}
void PlaybackController::Pause() {
    if (Platform::AudioSource* source = _audioSource.Get()) source->Pause();
}
void PlaybackController::Stop() {
    if (Platform::AudioSource* source = _audioSource.Get()) source->Stop();
}
void PlaybackController::SetVolume(float volume) {
    if (Platform::AudioSource* source = _audioSource.Get()) source->SetVolume(volume);
}

// ---- SoundsManager ------------------------------------------------------------------------------

void SoundsManager::Initialize() {
    _assetsManager = &PermanentServices().GetService<Corvane::UI::AssetsManager>();

    Platform::SceneNode& node = Platform::SceneNode::Create(std::string(SceneNodeName));
    Platform::EngineObject::KeepAcrossSceneLoads(node);
    _sceneNode = &node;
    // Ties the node to the service's disposal, since being kept across scene loads means no scene
    // change removes it.
    AddDisposable(Platform::Ref<Platform::SceneNode>(&node));
    _audioSource = &node.AddComponent<Platform::AudioSource>();
    _slowAudioSource = &node.AddComponent<Platform::AudioSource>();

    const Platform::AudioMixer* mixer = nullptr;
    if (Kestrel::Sound::SoundPlayer::IsInstantiated()) mixer = Kestrel::Sound::SoundPlayer::Instance().AudioMixer();
    // Without a mixer the sources still work, and _slowPitch keeps its default of 1.
    if (mixer == nullptr) {
        Platform::Debug::LogError(Prefix + "No sound player mixer: the sources play unrouted");
    } else {
        if (Platform::AudioMixerGroup* fx = FirstGroupNamed(*mixer, "FX")) _audioSource->SetOutputGroup(fx);
        else Platform::Debug::LogError(Prefix + "The mixer has no group FX");
        if (Platform::AudioMixerGroup* slow = FirstGroupNamed(*mixer, "Slow")) _slowAudioSource->SetOutputGroup(slow);
        else Platform::Debug::LogError(Prefix + "The mixer has no group Slow");
        // AppendClip divides clip lengths by this factor. The check below also turns away NaN,
        // which fails the comparison, and infinity, which would cut each length to 0 and leave
        // only the gap.
        float pitch = 1.0f;
        if (!mixer->GetFloat("slowPitch", pitch)) Platform::Debug::LogError(Prefix + "The mixer exposes no slowPitch");
        // A factor of 0 or less would make endless pauses.
        if (pitch > 0.0f && std::isfinite(pitch)) _slowPitch = pitch;
        else Platform::Debug::LogError(Prefix + "slowPitch is not a playback rate; 1 is used");
    }
    // Steps still waiting in the sequence must not fire after disposal, so it is killed along with
    // the service.
    AddDisposable([this] {
        _playSequence.Kill();
        _playSequence = nullptr;
    });
}

Platform::AudioClip* SoundsManager::LoadClip(const std::string& path) const {
    Platform::AudioClip* clip = _assetsManager != nullptr ? _assetsManager->LoadAsset<Platform::AudioClip>(path) : nullptr;
    if (clip == nullptr) Platform::Debug::LogError(Prefix + "No clip at " + path);
    return clip;
}

// The member can still hold a sequence that has run to its end, so activity is tested and not just
// whether the handle is set.
Platform::TweenSequence SoundsManager::CurrentSequence() const { return _playSequence.IsActive() ? _playSequence : nullptr; }

void SoundsManager::Play(const std::string& path) {
    // Runs before the load, so a path that yields no clip still silences both sources.
    StopAll();
    Play(LoadClip(path));
}

void SoundsManager::Play(const Kestrel::Engine::AudioClipReference& reference) { Play(reference.Path()); }

void SoundsManager::Play(Platform::AudioClip* clip) {
    // A live sequence would later put its next clip on the same source and cut this one off. The
    // kill comes before the null check, so a null clip ends the sequence too, while a clip already
    // sounding plays on.
    _playSequence.Kill();
    _playSequence = nullptr;
    Platform::AudioSource* source = _audioSource.Get();
    if (clip == nullptr || source == nullptr) return;
    source->SetClip(clip);
    source->Play();
}

void SoundsManager::StopAll() {
    if (Platform::AudioSource* source = _audioSource.Get()) source->Stop();
    if (Platform::AudioSource* source = _slowAudioSource.Get()) source->Stop();
    // Stopping the sources alone is not enough: the callbacks still waiting in the sequence would
    // start the next clip.
    _playSequence.Kill();
    _playSequence = nullptr;
}

void SoundsManager::Pause() {
    if (Platform::AudioSource* source = _audioSource.Get()) source->Pause();
}

void SoundsManager::UnPause() {
    if (Platform::AudioSource* source = _audioSource.Get()) source->Resume();
}

void SoundsManager::PlayOneShot(const Kestrel::Engine::AudioClipReference& reference) { PlayOneShot(LoadClip(reference.Path())); }

void SoundsManager::PlayOneShot(Platform::AudioClip* clip) {
    Platform::AudioSource* source = _audioSource.Get();
    if (clip == nullptr || source == nullptr) return;
    source->PlayOneShot(clip);
}

// Each call makes a new node with its own source, which StopAll and Pause do not reach; the caller
// controls it through the returned controller.
PlaybackController SoundsManager::CreatePlayback(const Kestrel::Engine::AudioClipReference& reference) {
    Platform::SceneNode& node = Platform::SceneNode::Create("LoopSound");
    if (Platform::SceneNode* parent = _sceneNode.Get()) node.transform().SetParent(&parent->transform());
    Platform::AudioSource& source = node.AddComponent<Platform::AudioSource>();
    source.SetClip(LoadClip(reference.Path()));
    source.SetLoop(true);
    return PlaybackController(&source);
}

Platform::TweenSequence SoundsManager::NewSequence() {
    // Replaces the handle without killing the old sequence, so callers first run StopAll or make
    // sure that none is active.
    _playSequence = Platform::Tweens::Sequence();
    return _playSequence;
}

Platform::TweenSequence SoundsManager::LiveSequenceOrNew() { return _playSequence.IsActive() ? _playSequence : NewSequence(); }

void SoundsManager::AppendClip(Platform::TweenSequence& sequence, Platform::AudioClip* clip,
                               const Platform::Ref<Platform::AudioSource>& source, float lengthDivisor, float gap) {
    if (clip == nullptr) {
        Platform::Debug::LogWarning(Prefix + "Clip missing in sequence");
        // The gap is still added, so the clips after a missing one keep their spacing.
        sequence.AppendInterval(gap);
        return;
    }
    const Platform::Ref<Platform::AudioClip> ref(clip);
    // Runs later, when the source or the clip may no longer exist, so it holds checked references
    // and not raw pointers. If one is gone the step is silent, but its interval still passes.
    sequence.AppendCallback([source, ref] {
        Platform::AudioSource* target = source.Get();
        if (target == nullptr || !ref) return;
        target->SetClip(ref);
        target->Play();
    });
    // Play returns at once, so this interval is what holds the next clip back. A 2 s clip with a
    // 0.1 s gap takes 2.1 s; on the slow source with a factor of 0.8 it takes 2 / 0.8 + 0.1 = 2.6
    // s.
    sequence.AppendInterval(clip->length() / lengthDivisor + gap);
}

Platform::TweenSequence SoundsManager::PlaySequence(std::span<const Kestrel::Engine::AudioClipReference> references) {
    // Has to come before NewSequence, which would otherwise drop the handle of a sequence that is
    // still running.
    StopAll();
    Platform::TweenSequence sequence = NewSequence();
    for (const Kestrel::Engine::AudioClipReference& reference : references)
        AppendClip(sequence, LoadClip(reference.Path()), _audioSource, 1.0f, ReferenceClipGap);
    return sequence;
}

Platform::TweenSequence SoundsManager::PlaySequence(std::span<Platform::AudioClip* const> clips) {
    StopAll();
    Platform::TweenSequence sequence = NewSequence();
    for (Platform::AudioClip* clip : clips) AppendClip(sequence, clip, _audioSource, 1.0f, ClipGap);
    return sequence;
}

Platform::TweenSequence SoundsManager::PlaySlowSequence(std::span<Platform::AudioClip* const> clips) {
    StopAll();
    Platform::TweenSequence sequence = NewSequence();
    for (Platform::AudioClip* clip : clips) AppendClip(sequence, clip, _slowAudioSource, _slowPitch, ClipGap);
    return sequence;
}

Platform::TweenSequence SoundsManager::AppendSequence(std::span<Platform::AudioClip* const> clips) {
    // With a live sequence the new clips wait behind the steps already in it; a new one begins
    // without stopping what is sounding.
    Platform::TweenSequence sequence = LiveSequenceOrNew();
    for (Platform::AudioClip* clip : clips) AppendClip(sequence, clip, _audioSource, 1.0f, ClipGap);
    return sequence;
}

Platform::TweenSequence SoundsManager::AppendSlowSequence(std::span<Platform::AudioClip* const> clips) {
    // The same sequence as AppendSequence uses, so normal and slow clips can follow one another in
    // a single chain.
    Platform::TweenSequence sequence = LiveSequenceOrNew();
    for (Platform::AudioClip* clip : clips) AppendClip(sequence, clip, _slowAudioSource, _slowPitch, ClipGap);
    return sequence;
}

void SoundsManager::AppendCallBackToSequence(std::function<void()> callback) {
    // The callback is dropped without a log line here, so code that depends on it should check
    // CurrentSequence first.
    if (!_playSequence.IsActive()) return;
    // It comes after the last clip's gap: behind a single 2 s clip from PlaySequence it runs at
    // about 2.1 s.
    _playSequence.AppendCallback(std::move(callback));
}

}  // namespace Parlorama
