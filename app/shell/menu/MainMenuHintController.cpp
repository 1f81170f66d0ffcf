/*
 * Runs a timed hint on tweens: after a delay it picks a menu item, has the swipe panel scroll to
 * it, and after that scroll shows the arrows and says the phrase, which is repeated after a
 * further delay. Start builds this chain. The arrows-shown flag links its two halves, because
 * SayPhrase stays silent until the scroll has ended.
 */
#include "app/shell/menu/MainMenuHintController.h"

#include <limits>

#include "app/conversation/avatar/IConversationTargetAvatar.h"
#include "app/conversation/sound/LocalizedAudio.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/conversation/sound/SoundsManager.h"
#include "app/minigames/frame/GeneralDescription.h"
#include "app/minigames/frame/MiniGamesPlayHistoryModel.h"
#include "foundation/core/services/ServiceContainer.h"
#include "platform/engine/Random.h"

namespace Parlorama {

namespace {
using Kestrel::Service::ServiceContainer;
}

MainMenuHintController::MainMenuHintController(const GeneralDescription& generalDescription, IConversationTargetAvatar* avatar,
                                               Platform::SceneNode* hintArrows, std::vector<MainMenuItemController*> items,
                                               MainMenuItemSwipePanel& swipePanel)
    : _generalDescription(const_cast<GeneralDescription*>(&generalDescription)),
      _avatar(avatar),
      _hintArrows(hintArrows),
      _needsViews(std::move(items)),
      _swipePanel(&swipePanel) {
    _soundsManager = &ServiceContainer::PermanentServices().GetService<SoundsManager>();
    _phraseProvider = &ServiceContainer::DataServices().GetService<PhraseProvider>();
    _playHistory = &ServiceContainer::DataServices().GetService<MiniGamesPlayHistoryModel>();
    if (Platform::SceneNode* arrows = _hintArrows.Get()) arrows->SetActive(false);
}

MainMenuHintController::~MainMenuHintController() { Dispose(); }

// The priority games are read here, so ChooseTarget called earlier knows none and picks at random.
// A non-empty list shortens or lengthens the wait to 5 seconds even if none of its games turns out
// to be active.
void MainMenuHintController::Start() {
    _priorityGames = _playHistory->GetPriorityPlayGames();
    const GeneralDescription& general = _generalDescription.Value();
    const float delay = _priorityGames.empty() ? general.MainMenuHintDelaySeconds : PriorityDelaySeconds;
    _hintSequence.Kill();
    _hintSequence = Platform::Tweens::Sequence();
    _hintSequence.SetUnscaled();
    _hintSequence.AppendInterval(delay);
    _hintSequence.AppendCallback([this] { ShowHint(); });
    // Counted from the ShowHint callback, not from the end of the scroll or of the first phrase.
    _hintSequence.AppendInterval(general.MainMenuHintRepeatDelaySeconds);
    _hintSequence.AppendCallback([this] { SayPhrase(true); });
}

// Priority names are tried in their order. With A locked and B active, A's item is found but
// skipped and B's is returned; a name without a header or an item is passed over too.
MainMenuItemController* MainMenuHintController::ChooseTarget() const {
    const GeneralDescription& general = _generalDescription.Value();
    for (const std::string& name : _priorityGames) {
        const MiniGameHeaderDescription* header = nullptr;
        for (const auto& candidate : general.MiniGames)
            if (candidate && candidate->MiniGameName == name) {
                header = candidate.Get();
                break;
            }
        if (header == nullptr) continue;
        for (MainMenuItemController* item : _needsViews)
            if (item->MiniGameType() == header->MiniGameType()) {
                if (item->IsActive()) return item;
                break;
            }
    }
    // Each active item draws a random key and the lowest wins, which gives all of them the same
    // chance in one pass without collecting them first. Starting from infinity makes the first
    // active item a candidate whatever it draws.
    MainMenuItemController* chosen = nullptr;
    float lowest = std::numeric_limits<float>::infinity();
    for (MainMenuItemController* item : _needsViews) {
        if (!item->IsActive()) continue;
        const float key = Platform::Random::value();
        if (key < lowest) {
            lowest = key;
            chosen = item;
        }
    }
    return chosen;
}

// Without a target the flag stays false, so the later repeat says nothing either.
void MainMenuHintController::ShowHint() {
    MainMenuItemController* target = ChooseTarget();
    if (target == nullptr) return;
    Platform::TweenSequence move = _swipePanel->FocusOnItem(*target);
    move.AppendCallback([this, target] {
        if (_disposed) return;
        if (Platform::SceneNode* arrows = _hintArrows.Get()) {
            arrows->transform().SetPosition(target->GetPosition());
            arrows->SetActive(true);
        }
        _arrowsShown = true;
        SayPhrase(false);
    });
}

void MainMenuHintController::SayPhrase(bool native) {
    if (!_arrowsShown) return;
    const auto language = native ? nullptr : LocalizatorQzr::Gizmotalk();
    Platform::AudioClip* clip = _phraseProvider->GetClip(std::string(PhraseTid), language);
    Platform::AudioClip* const clips[] = {clip};
    // The old phrase is ended before the new one starts, so its kill callback lowers the avatar's
    // talk flag before it can be raised again.
    _saySequence.Kill();
    // A missing clip is passed as an empty list, not as a null entry.
    _saySequence = _soundsManager->PlaySequence(std::span<Platform::AudioClip* const>(clips, clip != nullptr ? 1 : 0));
    // The avatar is animated for the first phrase only; the repeat is just heard.
    if (!native && _avatar != nullptr) {
        IConversationTargetAvatar* avatar = _avatar;
        avatar->SetTalk(true);
        _saySequence.OnKill([avatar] { avatar->SetTalk(false); });
    }
}

void MainMenuHintController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _hintSequence.Kill();
    _saySequence.Kill();
    if (Platform::SceneNode* arrows = _hintArrows.Get()) arrows->SetActive(false);
}

}  // namespace Parlorama
