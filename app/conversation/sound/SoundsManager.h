#pragma once
// Plays the app's voice and effect clips on two audio sources under the scene node
// "SoundsManager" (kept across scene loads): the main one routed to the mixer group "FX", the
// slow one to "Slow", whose playback-rate factor is the mixer's "slowPitch". Lists of clips play
// one after another as a tween sequence that callers extend and follow; one sequence is current
// at a time, and a new one, StopAll or Play(path) kills it. A killed or ended sequence is
// forgotten: appending then starts a new one, and a callback then has nowhere to go.
//
// A clip that does not load gets an error line and plays nothing; inside a sequence its step
// (the warning "[SoundsManager] Clip missing in sequence") takes no time but its gap.
// A "Permanent" service.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/services/ServiceBase.h"
#include "foundation/engine/assets/AssetReference.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Type.h"

namespace Corvane::UI {
class AssetsManager;
}

namespace Parlorama {

// Play, pause, stop and volume of one audio source.
class PlaybackController {
public:
    explicit PlaybackController(Platform::Ref<Platform::AudioSource> audioSource) : _audioSource(std::move(audioSource)) {}

    void Play();
    void Pause();
    void Stop();
    void SetVolume(float volume);
    Platform::AudioSource* AudioSource() const { return _audioSource.Get(); }

private:
    const Platform::Ref<Platform::AudioSource> _audioSource;
};

class SoundsManager : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(SoundsManager, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    static constexpr std::string_view SceneNodeName = "SoundsManager";
    // The pause after a clip, on top of its length: loaded clips, and clips by reference.
    static constexpr float ClipGap = 0.1f;
    static constexpr float ReferenceClipGap = 0.05f;

    // The asset manager of the "Permanent" layer, the two sources on the sound player's mixer
    // and its "slowPitch".
    void Initialize() override;

    // Stops all, then plays the clip at the bundle asset path on the main source.
    void Play(const std::string& path);
    void Play(const Kestrel::Engine::AudioClipReference& reference);
    // Kills (and forgets) the current sequence and plays the clip on the main source; the slow
    // source plays on.
    void Play(Platform::AudioClip* clip);
    // Both sources stop; the current sequence is killed and forgotten.
    void StopAll();
    // The main source only.
    void Pause();
    void UnPause();
    // Once on the main source, over whatever plays; a sequence goes on.
    void PlayOneShot(const Kestrel::Engine::AudioClipReference& reference);
    void PlayOneShot(Platform::AudioClip* clip);
    // A looping source of its own ("LoopSound" under the manager's node), not started.
    PlaybackController CreatePlayback(const Kestrel::Engine::AudioClipReference& reference);

    // Stop all, then a new sequence of the clips, each followed by a pause of its length + 0.05 s
    // (references, loaded now) or + 0.1 s (clips); on the slow source the length is divided by
    // "slowPitch".
    Platform::TweenSequence PlaySequence(std::span<const Kestrel::Engine::AudioClipReference> references);
    Platform::TweenSequence PlaySequence(std::span<Platform::AudioClip* const> clips);
    Platform::TweenSequence PlaySlowSequence(std::span<Platform::AudioClip* const> clips);
    // Appends to the current sequence, or starts one (stopping nothing) when none is live.
    Platform::TweenSequence AppendSequence(std::span<Platform::AudioClip* const> clips);
    Platform::TweenSequence AppendSlowSequence(std::span<Platform::AudioClip* const> clips);
    // A call at the end of the current sequence; nothing when none is live.
    void AppendCallBackToSequence(std::function<void()> callback);

    // The live current sequence; empty when there is none.
    Platform::TweenSequence CurrentSequence() const;
    Platform::AudioSource* MainSource() const { return _audioSource.Get(); }
    Platform::AudioSource* SlowSource() const { return _slowAudioSource.Get(); }
    float SlowPitch() const noexcept { return _slowPitch; }

private:
    Platform::AudioClip* LoadClip(const std::string& path) const;
    Platform::TweenSequence NewSequence();
    Platform::TweenSequence LiveSequenceOrNew();
    void AppendClip(Platform::TweenSequence& sequence, Platform::AudioClip* clip, const Platform::Ref<Platform::AudioSource>& source,
                    float lengthDivisor, float gap);

    const Corvane::UI::AssetsManager* _assetsManager = nullptr;
    Platform::Ref<Platform::SceneNode> _sceneNode;
    Platform::Ref<Platform::AudioSource> _audioSource;
    Platform::Ref<Platform::AudioSource> _slowAudioSource;
    Platform::TweenSequence _playSequence;
    float _slowPitch = 1.0f;
};

}  // namespace Parlorama
