#pragma once
// Which conversation greets the child when the main menu opens: the first-start conversation
// until one has succeeded on this device, then one welcome per run, then at most one short
// after-game question per time-out. Completed tells the window the flow is over (or skipped).

#include <memory>
#include <string_view>

#include "app/conversation/runner/ConversationController.h"
#include "app/shell/debug/DebugMenuController.h"
#include "platform/runtime/Event.h"

namespace Parlorama {

class ConversationDescription;
class ConversationWithConditionDescription;
class GeneralDescriptionAccessor;
class IConversationTargetAvatar;
class PlayerModel;
class RecognitionAvailabilityService;
class SoundsManager;
class DebugMenuController;

class WelcomeConversationController {
public:
    static constexpr std::string_view MainMenuAnalyticTag = "MainMenu";
    static constexpr std::string_view MainMenuSkipConversation = "Skip Welcome";
    static constexpr std::string_view DebugGroup = "MainGroup";

    // Takes the sounds manager and the debug menu ("Permanent"; no debug menu, no skip button),
    // the description, the player and the availability ("Data"). resetWelcomePlayed forgets that
    // a welcome ran in this process.
    explicit WelcomeConversationController(bool resetWelcomePlayed = false);
    ~WelcomeConversationController();
    WelcomeConversationController(const WelcomeConversationController&) = delete;
    WelcomeConversationController& operator=(const WelcomeConversationController&) = delete;

    Platform::Event<> Completed;

    // Without an avatar only remembers that a start is due.
    void Start(std::shared_ptr<IConversationTargetAvatar> avatar);
    void StartIfNeeded(std::shared_ptr<IConversationTargetAvatar> avatar);
    void ResetStartConversationPlayed();
    // Stops every sound, disposes the running conversation and removes the debug button.
    void Dispose();

    bool StartNeeded() const noexcept { return _startNeeded; }
    const std::shared_ptr<ConversationController>& Running() const noexcept { return _welcomeConversation; }
    bool SkipButtonShown() const noexcept { return _skipConversationButtonCreated; }
    // The debug button's action.
    void Skip();

    // The process memory: whether the welcome ran and when the last after-game question began.
    static bool WelcomePlayed();
    static float LastQuestionTime();
    static void ResetStatics();

private:
    ConversationWithConditionDescription* FirstPassing(const std::vector<Platform::Ref<ConversationWithConditionDescription>>& entries) const;
    void PlayFirstStart(ConversationDescription& conversation);
    void Play(ConversationDescription& conversation);
    void Complete();
    void RemoveSkipButton();

    std::shared_ptr<IConversationTargetAvatar> _avatar;
    SoundsManager* _soundManager = nullptr;
    GeneralDescriptionAccessor* _generalDescription = nullptr;
    DebugMenuController* _debugMenuController = nullptr;
    PlayerModel* _player = nullptr;
    RecognitionAvailabilityService* _recognitionAvailability = nullptr;
    std::shared_ptr<ConversationController> _welcomeConversation;
    DebugButtonPtr _skipButton;
    bool _startNeeded = false;
    bool _skipConversationButtonCreated = false;
    bool _completed = false;
    bool _disposed = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Parlorama
