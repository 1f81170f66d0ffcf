/*
 * Starts a voice line and ties the bubble's show state to its start and end. Both PlayMentorSpeech
 * overloads store the playing audio in _mentorInfo first, since Speak reads it to decide whether
 * to wait for an end. Handlers of the show and hide events can pass their tween to SetTween, which
 * settles the state when the tween completes.
 */
#include "framework/ui/widgets/BubbleMentorController.h"

#include <memory>

#include "foundation/engine/sound/AudioTask.h"
#include "foundation/engine/sound/SoundUtil.h"

namespace Corvane::UI {

using Kestrel::Sound::SoundUtil;

void BubbleMentorController::PlayMentorSpeech(Kestrel::Sound::Sound* sound, std::function<void()> onEnd) {
    _mentorInfo = SoundUtil::PlayInstance(sound, std::nullopt, 0.0f, std::nullopt, 1.0f);
    Speak(std::move(onEnd));
}

void BubbleMentorController::PlayMentorSpeech(Platform::AudioClip* clip, std::function<void()> onEnd) {
    _mentorInfo = SoundUtil::PlayInstance(clip);
    Speak(std::move(onEnd));
}

void BubbleMentorController::Speak(std::function<void()> onEnd) {
    // Must come before StartSpeech, which leaves the Hidden state. A bubble caught while Hiding
    // returns without this sound.
    if (_mentorShowState == ShowState::Hidden) SoundUtil::PlayInstance(_mentorShowSound.Get());
    StartSpeech();
    if (!_mentorInfo.IsPlaying() || !_mentorInfo.Task) {
        // Nothing plays, so nothing will end it later.
        EndSpeech();
        if (onEnd) onEnd();
        return;
    }
    // The task goes back to its pool after this play: the subscription lasts one end only.
    auto task = _mentorInfo.Task;
    // AddEnd returns the token only after the handler is built, so both share a slot that is
    // filled afterwards.
    auto token = std::make_shared<Platform::EventToken>();
    Platform::Ref<BubbleMentorController> self(this);
    *token = task->AddEnd([self, token, task, onEnd = std::move(onEnd)](Vask::ITask&, const Platform::Any&, bool) {
        task->RemoveEnd(*token);
        // If the controller is gone by then, onEnd is not called either.
        if (!self) return;
        self->EndSpeech();
        if (onEnd) onEnd();
    });
}

void BubbleMentorController::StartSpeech() {
    _onStartSpeech.Invoke();
    if (_mentorShowState == ShowState::Hidden || _mentorShowState == ShowState::Hiding) {
        // Set before the event, so a handler that calls SetTween already finds Showing.
        _mentorShowState = ShowState::Showing;
        _onShow.Invoke();
    }
}

void BubbleMentorController::EndSpeech() {
    _onEndSpeech.Invoke();
    if (_autoHide && (_mentorShowState == ShowState::Showing || _mentorShowState == ShowState::Showed)) {
        _mentorShowState = ShowState::Hiding;
        _onHide.Invoke();
    }
}

void BubbleMentorController::SetTween(Platform::Tween tween) {
    _mentorTween.Kill();
    _mentorTween = tween;
    // The state at this moment fixes the goal: Showing leads to Showed, Hiding to Hidden. In a
    // settled state the tween gets no completion handler.
    const ShowState state = _mentorShowState;
    if (state != ShowState::Showing && state != ShowState::Hiding) return;
    const ShowState reached = state == ShowState::Showing ? ShowState::Showed : ShowState::Hidden;
    Platform::Ref<BubbleMentorController> self(this);
    _mentorTween.OnComplete([self, reached] {
        if (!self) return;
        self->_mentorShowState = reached;
        self->_mentorTween = nullptr;
    });
}

void BubbleMentorController::Clear() { _mentorInfo.Stop(); }

}  // namespace Corvane::UI
