/*
 * Speaks phrases by id and runs a one-shot timer that ends in a hint. ScheduleHint arms the timer
 * if some activity has a hint, and the timer calls PlayHint, which searches the same list again.
 * StopHint cancels the wait, and after Dispose no new wait can be armed. The delayed callbacks
 * hold a weak reference to _alive, so one that fires after the controller is gone does nothing.
 */
#include "app/minigames/items/bathroom/BathroomHintController.h"

#include <span>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/sound/LocalizedAudio.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/conversation/sound/SoundsManager.h"
#include "foundation/core/services/ServiceContainer.h"
#include "platform/engine/Debug.h"

namespace Parlorama {

BathroomHintController::BathroomHintController(AvatarController* avatar, const BathroomActivityList& activities, float delay)
    : _phraseProvider(&Kestrel::Service::ServiceContainer::DataServices().GetService<PhraseProvider>()),
      _avatar(avatar),
      _soundsManager(&Kestrel::Service::ServiceContainer::PermanentServices().GetService<SoundsManager>()),
      _activities(activities),
      _delay(delay) {}

BathroomHintController::~BathroomHintController() { *_alive = false; }

void BathroomHintController::Play(const std::string& phraseTid, const Language& language, float delay) {
    Platform::Debug::Log("Play " + phraseTid);
    Platform::AudioClip* clip = _phraseProvider->GetClip(phraseTid, language);
    if (clip == nullptr) return;
    Platform::AudioClip* const clips[] = {clip};
    Platform::TweenSequence sequence = _soundsManager->PlaySequence(std::span<Platform::AudioClip* const>(clips));
    const auto english = LocalizatorQzr::Gizmotalk();
    if (_avatar != nullptr && english && language.get() == english.get()) {
        std::weak_ptr<bool> alive = _alive;
        AvatarController* avatar = _avatar;
        auto talk = [alive, avatar](bool on) {
            if (!alive.expired()) avatar->SetTalk(on);
        };
        sequence.PrependCallback([talk] { talk(true); });
        sequence.AppendCallback([talk] { talk(false); });
        // The mouth is closed in two places: the appended callback covers a phrase that runs to
        // its end, OnKill one that is cut short.
        sequence.OnKill([talk] { talk(false); });
    }
    // Prepended last, so the wait goes ahead of the callback that starts the talking; otherwise
    // the mouth would move during the delay.
    if (delay > 0.0f) sequence.PrependInterval(delay);
}

void BathroomHintController::ScheduleHint() {
    if (_disposedFlag) return;
    // An earlier timer is dropped first, so each call restarts the full wait.
    StopHint();
    for (const auto& activity : _activities) {
        if (!activity || !activity->HasHint()) continue;
        Platform::Debug::Log("Has hint in " + activity->TypeName());
        std::weak_ptr<bool> alive = _alive;
        _delayInactivityHintTween = Platform::Tweens::Sequence();
        _delayInactivityHintTween.AppendInterval(_delay);
        // The activity found here is not remembered. PlayHint goes through the list again when the
        // time is up, so a hint used up meanwhile gives way to the next one.
        _delayInactivityHintTween.AppendCallback([this, alive] {
            if (!alive.expired()) PlayHint();
        });
        return;
    }
}

void BathroomHintController::StopHint() {
    if (_delayInactivityHintTween.IsActive()) _delayInactivityHintTween.Kill();
    _delayInactivityHintTween = nullptr;
}

void BathroomHintController::PlayHint() {
    for (const auto& activity : _activities) {
        if (activity && activity->PlayHint()) {
            Platform::Debug::Log("Play hint in " + activity->TypeName());
            return;
        }
    }
}

void BathroomHintController::Dispose() {
    // Turns later ScheduleHint calls into no-ops, so a late pointer event cannot arm the timer
    // again.
    _disposedFlag = true;
    StopHint();
    _soundsManager->StopAll();
}

}  // namespace Parlorama
