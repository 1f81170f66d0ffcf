/*
 * Fills the "Words" debug group once, in the constructor; a click leads to StartConversation,
 * which replaces the running conversation with a new one made by the factory. The buttons belong
 * to the debug menu and can outlive this object, so each click first tests a weak token that both
 * Dispose and destruction drop. Dispose reaches the menu through a raw pointer, so it must be
 * called while the menu still exists.
 */
#include "app/shell/debug/MainMenuTestWordsController.h"

#include <algorithm>
#include <vector>

#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/shell/debug/DebugMenuController.h"
#include "foundation/core/services/ServiceContainer.h"
#include "platform/engine/Debug.h"

namespace Parlorama {

namespace {
using Kestrel::Service::ServiceContainer;
}

MainMenuTestWordsController::MainMenuTestWordsController(std::shared_ptr<IConversationTargetAvatar> avatar,
                                                         Platform::Ref<ConversationDescription> testWordConversation,
                                                         ConversationFactory factory)
    : _avatar(std::move(avatar)), _testWordConversation(std::move(testWordConversation)), _factory(std::move(factory)) {
    // An empty factory is replaced here, so StartConversation can call `_factory` without testing
    // it.
    if (!_factory) _factory = [](ConversationDescription& description, std::shared_ptr<IConversationTargetAvatar> target, std::string tag,
                                 bool completeOnNetworkError) {
        return ConversationController::Create(description, std::move(target), std::move(tag), completeOnNetworkError);
    };
    _debugMenuController = &ServiceContainer::PermanentServices().GetService<DebugMenuController>();
    _descriptionAccessor = &ServiceContainer::DataServices().GetService<GeneralDescriptionAccessor>();
    const std::string group(WordsGroupName);
    // Added before the description is tested: without a description the group stays in the menu,
    // empty, until Dispose.
    _debugMenuController->AddGroup(group, std::string(DebugMenuController::DebugMainGroup));
    GeneralDescription* general = _descriptionAccessor->GetGeneralDescription();
    if (general == nullptr) {
        Platform::Debug::LogError("[MainMenuTestWords] The general description is not loaded: no word buttons");
        return;
    }
    std::vector<Platform::Ref<WordDescription>> words;
    // Null entries are dropped because the sort and the buttons dereference each word.
    for (const Platform::Ref<WordDescription>& word : general->Words)
        if (word) words.push_back(word);
    // Sorts the local copy, so the description keeps its own order; words with equal names stay in
    // that order.
    std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a->name() < b->name(); });
    for (const Platform::Ref<WordDescription>& word : words)
        _debugMenuController->AddButton(group, word->name(), [this, alive = std::weak_ptr<int>(_alive), word](DebugButtonController&) {
            // The token is tested before `this` is used.
            if (alive.lock() && word) StartConversation(*word);
        });
}

// Undisposed, the buttons stay but do nothing: the services may already be gone.
MainMenuTestWordsController::~MainMenuTestWordsController() {
    if (_wordConversation) _wordConversation->Dispose();
}

// The listener runs first, then the old conversation is disposed, so a missing test-word
// conversation still stops what was playing.
void MainMenuTestWordsController::StartConversation(WordDescription& word) {
    if (_disposed) return;
    const Platform::Ref<WordDescription> kept(&word);
    if (BeforeWordConversationStarted) BeforeWordConversationStarted(word);
    if (_wordConversation) {
        _wordConversation->Dispose();
        _wordConversation.reset();
    }
    if (!kept) return;
    ConversationDescription* description = _testWordConversation.Get();
    if (description == nullptr) {
        Platform::Debug::LogError("[MainMenuTestWords] No test-word conversation: " + word.name() + " is not played");
        return;
    }
    std::shared_ptr<ConversationController> conversation = _factory(*description, _avatar, std::string(Tag), true);
    // The word's name text ids become the answers, set before Start.
    conversation->SetAnswers(std::make_shared<ConversationAnswers>(word.NameTextIds, true, false, std::nullopt));
    // Stored before Start, so a Dispose called while Start runs finds it.
    _wordConversation = conversation;
    // The listener holds a copy of the name and needs neither the word nor this controller.
    const std::string name = word.name();
    conversation->Completed.Add([name](const ConversationCompleteResult& result) {
        Platform::Debug::Log("Completed " + name + " " + (result.IsSuccess ? "True" : "False") + " " + result.AnswerTid.value_or(std::string()));
    });
    conversation->Start();
}

void MainMenuTestWordsController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // From here on a click does nothing, even while its button still exists.
    _alive.reset();
    if (_wordConversation) {
        _wordConversation->Dispose();
        _wordConversation.reset();
    }
    const std::string group(WordsGroupName);
    // RemoveGroup throws for an unknown name, hence the lookup first.
    if (_debugMenuController->FindGroup(group) != nullptr) _debugMenuController->RemoveGroup(group);
}

}  // namespace Parlorama
