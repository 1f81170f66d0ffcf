#pragma once
// When the child lingers in the main menu, scrolls the carousel to a game (one a level-up just
// opened, else a random playable one), shows the hint arrows over it and has the avatar invite the
// child to try it in English, then a while later in the child's own language. Any scroll or
// conversation disposes it; one hint per controller.

#include <memory>
#include <string>
#include <vector>

#include "app/shell/menu/MainMenuItemSwipePanel.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Tween.h"

namespace Parlorama {

class GeneralDescription;
class IConversationTargetAvatar;
class MiniGamesPlayHistoryModel;
class PhraseProvider;
class SoundsManager;

class MainMenuHintController {
public:
    static constexpr std::string_view PhraseTid = "Say_Drawing_LetsTryThis";
    static constexpr float PriorityDelaySeconds = 5.0f;

    // Takes the sounds manager ("Permanent"), the phrases and the play history ("Data"); hides
    // the arrows.
    MainMenuHintController(const GeneralDescription& generalDescription, IConversationTargetAvatar* avatar, Platform::SceneNode* hintArrows,
                           std::vector<MainMenuItemController*> items, MainMenuItemSwipePanel& swipePanel);
    ~MainMenuHintController();
    MainMenuHintController(const MainMenuHintController&) = delete;
    MainMenuHintController& operator=(const MainMenuHintController&) = delete;

    void Start();
    // Kills both sequences (a phrase being said stops) and hides the arrows.
    void Dispose();

    // The priority game's active item, else a random active one; null when none is active.
    MainMenuItemController* ChooseTarget() const;
    bool ArrowsShown() const noexcept { return _arrowsShown; }
    const Platform::TweenSequence& HintSequence() const noexcept { return _hintSequence; }

private:
    void ShowHint();
    void SayPhrase(bool native);

    Platform::Ref<GeneralDescription> _generalDescription;
    IConversationTargetAvatar* _avatar = nullptr;
    Platform::Ref<Platform::SceneNode> _hintArrows;
    std::vector<MainMenuItemController*> _needsViews;
    SoundsManager* _soundsManager = nullptr;
    PhraseProvider* _phraseProvider = nullptr;
    MiniGamesPlayHistoryModel* _playHistory = nullptr;
    MainMenuItemSwipePanel* _swipePanel = nullptr;
    std::vector<std::string> _priorityGames;
    Platform::TweenSequence _hintSequence;
    Platform::TweenSequence _saySequence;
    bool _arrowsShown = false;
    bool _disposed = false;
};

}  // namespace Parlorama
