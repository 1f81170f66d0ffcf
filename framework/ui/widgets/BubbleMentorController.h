#pragma once
// A mentor in a speech bubble: plays a voice line, shows the bubble (with a short appearance
// sound) when a line starts and, with auto-hide, hides it when the line ends. The look of
// showing and hiding is wired in the editor through four events; the show state keeps
// overlapping lines from showing the bubble twice. A line that does not play ends at once.

#include <functional>

#include "foundation/engine/sound/AudioInfo.h"
#include "foundation/engine/sound/Sound.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"

namespace Corvane::UI {

enum class ShowState { Hidden = 0, Showing = 1, Showed = 2, Hiding = 3 };
PLATFORM_ENUM(ShowState, "Corvane.UI", Hidden, Showing, Showed, Hiding)

class BubbleMentorController : public Platform::ComponentT<BubbleMentorController> {
    PLATFORM_CLASS(BubbleMentorController, "Corvane.UI", PLATFORM_FIELD(_animator, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_mentorShowSound, PLATFORM_PRIVATE), 
                   PLATFORM_FIELD(_autoHide, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_mentorShowState, PLATFORM_PRIVATE), PLATFORM_METHOD(StartSpeech), PLATFORM_METHOD(EndSpeech),
                   PLATFORM_METHOD(Clear))

public:
    void PlayMentorSpeech(Kestrel::Sound::Sound* sound, std::function<void()> onEnd = {});
    void PlayMentorSpeech(Platform::AudioClip* clip, std::function<void()> onEnd = {});
    void StartSpeech();
    void EndSpeech();
    // The tween of the current show or hide; its completion finishes that change.
    void SetTween(Platform::Tween tween);
    // Stops the line at once.
    void Clear();
    void SetShowStateForce(ShowState showState) noexcept { _mentorShowState = showState; }

    Platform::Animator* Animator() const noexcept { return _animator.Get(); }
    bool IsPlayingMentorSpeech() const { return _mentorInfo.IsPlaying(); }
    const Kestrel::Sound::AudioInfo& MentorInfo() const noexcept { return _mentorInfo; }
    ShowState GetShowState() const noexcept { return _mentorShowState; }

    Platform::EngineEvent<>& OnShow() noexcept { return _onShow; }
    Platform::EngineEvent<>& OnStartSpeech() noexcept { return _onStartSpeech; }
    Platform::EngineEvent<>& OnEndSpeech() noexcept { return _onEndSpeech; }
    Platform::EngineEvent<>& OnHide() noexcept { return _onHide; }
    void SetAutoHide(bool autoHide) noexcept { _autoHide = autoHide; }
    void SetShowSound(Platform::AudioClip* clip) { _mentorShowSound = clip; }

private:
    void Speak(std::function<void()> onEnd);

    Platform::Ref<Platform::Animator> _animator;
    Platform::Ref<Platform::AudioClip> _mentorShowSound;
    Platform::EngineEvent<> _onShow;
    Platform::EngineEvent<> _onStartSpeech;
    Platform::EngineEvent<> _onEndSpeech;
    Platform::EngineEvent<> _onHide;
    bool _autoHide = false;
    ShowState _mentorShowState = ShowState::Hidden;
    Kestrel::Sound::AudioInfo _mentorInfo;
    Platform::Tween _mentorTween;
};

}  // namespace Corvane::UI
