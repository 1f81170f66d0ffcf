#pragma once
// The bathroom's phrase player and inactivity hint: Play says one phrase (cutting off the one
// before; the avatar talks along in its English voice), ScheduleHint waits the game's delay and
// then plays the hint of the first activity that has one.

#include <memory>
#include <string>

#include "app/minigames/items/bathroom/BathroomActivity.h"
#include "foundation/engine/localization/LanguageInfo.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/IDisposable.h"

namespace Parlorama {

class PhraseProvider;
class SoundsManager;

class BathroomHintController final : public virtual Platform::IDisposable {
public:
    using Language = std::shared_ptr<const Kestrel::Engine::Localization::LanguageInfo>;

    // The list is the controller's own, read at each search (activities added later are seen).
    BathroomHintController(AvatarController* avatar, const BathroomActivityList& activities, float delay);
    ~BathroomHintController() override;
    BathroomHintController(const BathroomHintController&) = delete;
    BathroomHintController& operator=(const BathroomHintController&) = delete;

    // A phrase without a clip plays nothing.
    void Play(const std::string& phraseTid, const Language& language, float delay);
    void ScheduleHint();
    void StopHint();
    void PlayHint();
    void PlayHintImmediately() { PlayHint(); }
    void Dispose() override;

    bool HintPending() const noexcept { return _delayInactivityHintTween.IsActive(); }

private:
    PhraseProvider* _phraseProvider;
    AvatarController* _avatar;
    SoundsManager* _soundsManager;
    const BathroomActivityList& _activities;
    Platform::TweenSequence _delayInactivityHintTween;
    bool _disposedFlag = false;
    float _delay;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Parlorama
