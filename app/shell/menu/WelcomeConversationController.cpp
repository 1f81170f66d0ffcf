/*
 * Picks the conversation that greets the player in the main menu, plays it and raises Completed
 * when the flow ends. Start tries the stages in a fixed order: the first-start conversation until
 * it has been played, then one welcome per process, then a random question once its timeout has
 * passed. A stage with nothing to play goes straight to Complete. The two file-level variables
 * outlive the controller, so the next one carries on from the stage the last one reached.
 */
#include "app/shell/menu/WelcomeConversationController.h"

#include "app/conversation/avatar/IConversationTargetAvatar.h"
#include "app/conversation/conditions/Conditions.h"
#include "app/conversation/progress/PlayerModel.h"
#include "app/conversation/recognition/RecognitionAvailabilityService.h"
#include "app/conversation/sound/SoundsManager.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "foundation/core/services/ServiceContainer.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Format.h"

namespace Parlorama {

namespace {

using Kestrel::Service::ServiceContainer;

// Memory for one run of the process.
bool welcomePlayed = false;
// Starting from zero holds back the first question as well: with a timeout of 60, a Start at
// second 40 ends without one, because 40 < 0 + 60.
float lastQuestionTime = 0.0f;

const std::string& Tag() {
    static const std::string tag(WelcomeConversationController::MainMenuAnalyticTag);
    return tag;
}

}  // namespace

bool WelcomeConversationController::WelcomePlayed() { return welcomePlayed; }
float WelcomeConversationController::LastQuestionTime() { return lastQuestionTime; }
void WelcomeConversationController::ResetStatics() {
    welcomePlayed = false;
    lastQuestionTime = 0.0f;
}

WelcomeConversationController::WelcomeConversationController(bool resetWelcomePlayed) {
    auto& permanent = ServiceContainer::PermanentServices();
    auto& data = ServiceContainer::DataServices();
    // These two services may be absent and are tested for null before use; the three data services
    // below are required and used without a test.
    _soundManager = permanent.TryGetService<SoundsManager>();
    _debugMenuController = permanent.TryGetService<DebugMenuController>();
    _generalDescription = &data.GetService<GeneralDescriptionAccessor>();
    _player = &data.GetService<PlayerModel>();
    _recognitionAvailability = &data.GetService<RecognitionAvailabilityService>();
    if (resetWelcomePlayed) welcomePlayed = false;
}

WelcomeConversationController::~WelcomeConversationController() { Dispose(); }

// Carries out a Start that came before there was an avatar. Without such an earlier call it does
// nothing.
void WelcomeConversationController::StartIfNeeded(std::shared_ptr<IConversationTargetAvatar> avatar) {
    if (_startNeeded) Start(std::move(avatar));
}

void WelcomeConversationController::Start(std::shared_ptr<IConversationTargetAvatar> avatar) {
    if (_disposed) return;
    if (!avatar) {
        // Only remembers the request: Completed is not raised, and the flow waits for
        // StartIfNeeded or another Start.
        _startNeeded = true;
        return;
    }
    _startNeeded = false;
    _avatar = std::move(avatar);
    if (_player->IsResting() || !_recognitionAvailability->Available()) {
        Complete();
        return;
    }
    if (_debugMenuController != nullptr && !_skipConversationButtonCreated) {
        // The button's callback may outlive this controller, so it tests the token before it
        // touches this.
        const std::weak_ptr<int> alive = _alive;
        _skipButton = _debugMenuController->AddButton(std::string(DebugGroup), std::string(MainMenuSkipConversation), [this, alive](DebugButtonController&) {
            if (!alive.expired()) Skip();
        });
        _skipConversationButtonCreated = true;
    }
    const GeneralDescription* general = _generalDescription->GetGeneralDescription();
    const WelcomeDescription* welcome = general != nullptr ? general->WelcomeDescription.Get() : nullptr;
    if (welcome == nullptr) {
        Platform::Debug::LogWarning("Welcome. No welcome description");
        Complete();
        return;
    }
    if (!_player->StartConversationPlayed()) {
        ConversationWithConditionDescription* entry = FirstPassing(welcome->FirstStartConversations);
        if (entry != nullptr && entry->Conversation() != nullptr) {
            PlayFirstStart(*entry->Conversation());
        } else {
            // With nothing to play the flag is set all the same; otherwise later Starts would keep
            // coming back to this branch and not reach the welcome.
            _player->SetStartConversationPlayed(true);
            Complete();
        }
        return;
    }
    if (!welcomePlayed) {
        // Set before playing, so a welcome that is skipped, or for which no entry passes, is not
        // tried again in this process.
        welcomePlayed = true;
        _avatar->SetTalk(false);
        ConversationWithConditionDescription* entry = FirstPassing(welcome->WelcomeConversations);
        if (entry != nullptr && entry->Conversation() != nullptr)
            Play(*entry->Conversation());
        else
            Complete();
        return;
    }
    const float now = Platform::Time::time();
    if (now < lastQuestionTime + welcome->WelcomeQuestionTimeoutSec) {
        Complete();
        return;
    }
    // An empty list would draw from nothing: the flow ends instead.
    const auto& questions = welcome->AfterGameConversations;
    if (questions.empty()) {
        Platform::Debug::LogWarning("Welcome. No after-game conversations");
        Complete();
        return;
    }
    // Stamped before the null test below, so a missing question uses up the timeout too.
    lastQuestionTime = now;
    // Relies on Range leaving out its upper bound: with three questions the index has to be 0, 1
    // or 2.
    ConversationDescription* question = questions[static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(questions.size())))].Get();
    if (question == nullptr) {
        Platform::Debug::LogWarning("Welcome. Missing after-game conversation");
        Complete();
        return;
    }
    Play(*question);
}

// List order is priority: the first entry whose conditions hold wins and later ones are not
// checked. Empty references are skipped, and null means that none passed.
ConversationWithConditionDescription* WelcomeConversationController::FirstPassing(
    const std::vector<Platform::Ref<ConversationWithConditionDescription>>& entries) const {
    for (const auto& ref : entries) {
        ConversationWithConditionDescription* entry = ref.Get();
        if (entry == nullptr) continue;
        const bool passed = entry->CheckConditions();
        Platform::Debug::Log(Platform::Format(Platform::Culture::Invariant(), "Welcome. Check {0} = {1}", entry->name(), passed ? "True" : "False"));
        if (passed) return entry;
    }
    return nullptr;
}

// Unlike Play, this does not follow a next scheduled conversation. A failed run leaves the
// player's flag unset, so the conversation is offered again on a later Start. The welcome counts
// as played either way, so a success is followed by questions and not by a second greeting.
void WelcomeConversationController::PlayFirstStart(ConversationDescription& conversation) {
    _welcomeConversation = ConversationController::Create(conversation, _avatar, Tag(), true);
    const std::weak_ptr<int> alive = _alive;
    _welcomeConversation->Completed.Add([this, alive](const ConversationCompleteResult& result) {
        if (alive.expired()) return;
        if (result.IsSuccess) _player->SetStartConversationPlayed(true);
        welcomePlayed = true;
        Complete();
    });
    // Started only after the handler is attached, so a conversation that ends at once is still
    // noticed.
    _welcomeConversation->Start();
}

// Plays a chain: if A names B as next and B names none, Completed is raised once, after B. The
// member is replaced at each step, so Skip and Dispose act on the conversation now running.
void WelcomeConversationController::Play(ConversationDescription& conversation) {
    _welcomeConversation = ConversationController::Create(conversation, _avatar, Tag(), true);
    const std::weak_ptr<int> alive = _alive;
    _welcomeConversation->Completed.Add([this, alive](const ConversationCompleteResult& result) {
        if (alive.expired()) return;
        if (ConversationDescription* next = result.NextScheduledConversation.Get()) {
            Play(*next);
            return;
        }
        Complete();
    });
    _welcomeConversation->Start();
}

void WelcomeConversationController::Skip() {
    if (_welcomeConversation) {
        // Moved out first, so the member is already empty if disposal leads back into this class,
        // and the same conversation is not disposed twice.
        const auto running = std::move(_welcomeConversation);
        running->Dispose();
    }
    Complete();
}

void WelcomeConversationController::Complete() {
    // Skip and a conversation's own end can both arrive here; only the first call gets through,
    // and none does after Dispose.
    if (_completed || _disposed) return;
    _completed = true;
    RemoveSkipButton();
    // Comes last, so handlers find the flow marked as finished and the skip button gone.
    Completed.Invoke();
}

void WelcomeConversationController::RemoveSkipButton() {
    if (!_skipConversationButtonCreated) return;
    _skipConversationButtonCreated = false;
    if (_debugMenuController != nullptr && _skipButton) _debugMenuController->RemoveButton(*_skipButton);
    _skipButton.reset();
}

// Leaves welcomePlayed alone. The next Start that gets past the earlier checks still takes the
// first-start branch, because that flag is tested first.
void WelcomeConversationController::ResetStartConversationPlayed() { _player->SetStartConversationPlayed(false); }

void WelcomeConversationController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // Has to precede the conversation's disposal: a completion raised from there then finds the
    // token expired and neither plays a next conversation nor marks anything as played.
    _alive.reset();
    if (_soundManager != nullptr) _soundManager->StopAll();
    if (_welcomeConversation) {
        const auto running = std::move(_welcomeConversation);
        running->Dispose();
    }
    RemoveSkipButton();
}

}  // namespace Parlorama
