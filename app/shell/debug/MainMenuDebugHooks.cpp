/*
 * Connects the main menu's window to its debug features by filling three function slots in the
 * shared MainMenuHooks. One makes the debug button group, one makes the test-words controller, and
 * one plays a word through the controller the window holds. The window target passes the group's
 * requests on to the window and collects the conversations to list from the welcome description.
 */
#include "app/shell/debug/MainMenuDebugHooks.h"

#include <functional>
#include <utility>

#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/shell/debug/MainMenuTestWordsController.h"
#include "app/shell/menu/MainMenuHooks.h"
#include "app/shell/menu/MainMenuWindowController.h"
#include "foundation/core/services/ServiceContainer.h"

namespace Parlorama {

namespace {

using Kestrel::Service::ServiceContainer;

// Returns null both when the general description is not loaded and when it has no welcome part. It
// is looked up on each call, so a description loaded later is picked up by the next caller.
WelcomeDescription* MenuWelcome() {
    GeneralDescription* general = ServiceContainer::DataServices().GetService<GeneralDescriptionAccessor>().GetGeneralDescription();
    return general != nullptr ? general->WelcomeDescription.Get() : nullptr;
}

}  // namespace

// This and the two methods after it hand the call straight to the window and add no checks of
// their own.
void MainMenuWindowDebugTarget::StartConversation(ConversationDescription& conversation) { _window.StartConversation(conversation); }

void MainMenuWindowDebugTarget::PlayNextWelcomeConversation() { _window.PlayNextWelcomeConversation(); }

void MainMenuWindowDebugTarget::ResetStartConversation() { _window.ResetStartConversation(); }

// The order here is the order of the "P:" buttons. With no first-start conversation, welcome
// entries A, null and B, and an after-game C, the result is A, B, C. Repeats are kept and get a
// button each.
std::vector<Platform::Ref<ConversationDescription>> MainMenuWindowDebugTarget::MenuConversations() const {
    std::vector<Platform::Ref<ConversationDescription>> conversations;
    const WelcomeDescription* welcome = MenuWelcome();
    if (welcome == nullptr) return conversations;
    const auto add = [&conversations](ConversationDescription* conversation) {
        if (conversation != nullptr) conversations.emplace_back(conversation);
    };
    add(welcome->FirstStartConversation.Get());
    // The entry is tested before its conversation is asked for, and add then drops an entry that
    // has no conversation.
    for (const Platform::Ref<ConversationWithConditionDescription>& entry : welcome->WelcomeConversations)
        if (entry) add(entry->Conversation());
    for (const Platform::Ref<ConversationDescription>& conversation : welcome->AfterGameConversations) add(conversation.Get());
    return conversations;
}

// Assigns the slots anew, so calling it again just replaces them. The functions take the window as
// an argument and capture nothing, so they hold no window between calls.
void InstallMainMenuDebugHooks() {
    MainMenuHooks& hooks = MainMenuHooks::Current();
    hooks.DebugGroup = [](MainMenuWindowController& window) -> std::shared_ptr<Platform::IDisposable> {
        // The group shares ownership of the target, which therefore lives as long as the group
        // does.
        return std::make_shared<MainMenuDebugGroup>(std::make_shared<MainMenuWindowDebugTarget>(window));
    };
    hooks.TestWords = [](MainMenuWindowController&, std::shared_ptr<IConversationTargetAvatar> avatar,
                         std::function<void()> beforeStarted) -> std::shared_ptr<IMainMenuTestWords> {
        const WelcomeDescription* welcome = MenuWelcome();
        // Without a welcome description the controller is still made, with an empty conversation
        // reference.
        auto words = std::make_shared<MainMenuTestWordsController>(
            std::move(avatar), welcome != nullptr ? welcome->TestWordConversation : Platform::Ref<ConversationDescription>());
        // Adapts the caller's function, which takes no word, to the controller's callback. The
        // test matters because calling an empty std::function throws.
        words->BeforeWordConversationStarted = [beforeStarted = std::move(beforeStarted)](WordDescription&) {
            if (beforeStarted) beforeStarted();
        };
        return words;
    };
    hooks.WordConversation = [](MainMenuWindowController& window, WordDescription& word) {
        // The window may have no test words; the request is then logged as not available instead
        // of failing.
        if (IMainMenuTestWords* words = window.TestWords())
            words->StartConversation(word);
        else
            MainMenuHooks::LogNotAvailable("word conversations");
    };
}

}  // namespace Parlorama
