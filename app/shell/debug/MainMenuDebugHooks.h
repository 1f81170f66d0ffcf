#pragma once
// Puts the menu's debug buttons and test-word conversations into the main menu's hooks, over
// the menu's window.

#include <memory>
#include <vector>

#include "app/shell/debug/MainMenuDebugGroup.h"

namespace Parlorama {

class MainMenuWindowController;

// The debug group's view of the menu's window. The window disposes the group before it goes, so
// the reference does not outlive it.
class MainMenuWindowDebugTarget final : public IMainMenuDebugTarget {
public:
    explicit MainMenuWindowDebugTarget(MainMenuWindowController& window) : _window(window) {}

    void StartConversation(ConversationDescription& conversation) override;
    void PlayNextWelcomeConversation() override;
    void ResetStartConversation() override;
    std::vector<Platform::Ref<ConversationDescription>> MenuConversations() const override;

private:
    MainMenuWindowController& _window;
};

void InstallMainMenuDebugHooks();

}  // namespace Parlorama
