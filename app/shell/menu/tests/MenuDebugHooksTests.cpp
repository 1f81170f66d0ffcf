// The menu's debug buttons and test words as the app module installs them over the real window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/debug/DebugMenuController.h"
#include "app/shell/debug/MainMenuDebugGroup.h"
#include "app/shell/debug/MainMenuDebugHooks.h"
#include "app/shell/debug/MainMenuTestWordsController.h"
#include "app/shell/menu/tests/MenuSupport.h"

namespace Parlorama::Testing {
namespace {

// Checks the debug buttons that the installed hooks add to the permanent debug menu while a menu
// window is open. SetUp installs the hooks, then starts the app with its data; each test fills in
// the welcome description before OpenWindow, finds buttons by group and title, and looks at the
// conversation that results. Disposing the window must remove its groups and end the word
// conversation.
class MenuDebugHooks : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Has to follow the base SetUp, which resets the hooks and would undo the installation.
        InstallMainMenuDebugHooks();
        StartWithData();
        Welcome().FirstStartConversations.clear();
        Welcome().WelcomeConversations.clear();
        // The debug menu is a permanent service, so it can be fetched only after the app has
        // started, and it outlives the window.
        debug = &ServiceContainer::PermanentServices().GetService<DebugMenuController>();
    }
    // A missing group gives an empty list, the same as a group without buttons.
    std::vector<std::string> Titles(const std::string& group) const {
        std::vector<std::string> titles;
        if (const DebugButtonGroup* found = debug->FindGroup(group))
            for (const DebugButtonPtr& button : found->Buttons) titles.push_back(button->Title());
        return titles;
    }
    // Presses the first button with this title and stops there. The group must exist; a missing
    // title fails the test.
    void Click(const std::string& group, const std::string& title) const {
        for (const DebugButtonPtr& button : debug->FindGroup(group)->Buttons)
            if (button->Title() == title) return button->HandleButtonClick();
        FAIL() << "no button " << title;
    }

    DebugMenuController* debug = nullptr;
};

TEST_F(MenuDebugHooks, TheConversationButtonsFollowTheWelcomeDescriptionAndPlayOnTheWindow) {
    Welcome().FirstStartConversation = &Waiting("First");
    // "Unmet" has no conditions and so would not pass, yet its button is expected: the list is
    // made without asking the conditions.
    Welcome().WelcomeConversations = {&Guarded(Waiting("Hello"), true), &Guarded(Waiting("Unmet"), false)};
    Welcome().AfterGameConversations = {&Waiting("After"), nullptr};
    OpenWindow();
    ASSERT_NE(window->DebugGroup(), nullptr);
    std::vector<std::string> played;
    // The group also holds command buttons such as PlayNextWelcomeConversation; the "P:" prefix
    // picks out those that play one conversation.
    for (const std::string& title : Titles(std::string(MainMenuDebugGroup::DebugMainMenuConversationsGroupName)))
        if (title.starts_with("P:")) played.push_back(title);
    EXPECT_EQ(played, (std::vector<std::string>{"P:First", "P:Hello", "P:Unmet", "P:After"}))
        << "every welcome entry, its conditions unasked; absent ones left out";

    Click(std::string(MainMenuDebugGroup::DebugMainMenuConversationsGroupName), "P:After");
    ASSERT_TRUE(window->CustomConversation());
    EXPECT_EQ(window->CustomConversation()->Description()->name(), "After");
    Click(std::string(MainMenuDebugGroup::DebugMainMenuConversationsGroupName), "PlayNextWelcomeConversation");
    EXPECT_FALSE(window->CustomConversation()) << "the next welcome ends the debug conversation";
    EXPECT_NE(window->Welcome(), nullptr);

    window->Dispose();
    EXPECT_EQ(debug->FindGroup(std::string(MainMenuDebugGroup::DebugMainMenuGroupName)), nullptr) << "gone with the window";
    EXPECT_EQ(debug->FindGroup(std::string(MainMenuTestWordsController::WordsGroupName)), nullptr);
}

TEST_F(MenuDebugHooks, AWordPlaysTheTestConversationAfterTheMenusOwnEnds) {
    Welcome().TestWordConversation = &Waiting("TestWord");
    auto& word = Platform::DataAsset::Create<WordDescription>();
    // The name and the text id differ on purpose: the expected title "apple" shows that the button
    // takes the name.
    word.SetName("apple");
    word.NameTextIds = {"apple_tid"};
    General().Words = {&word};  // the shipped words aside
    OpenWindow();
    // The window exposes its test words through a more general type; the cast proves that the
    // installed hook supplied this controller.
    auto* words = dynamic_cast<MainMenuTestWordsController*>(window->TestWords());
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(Titles(std::string(MainMenuTestWordsController::WordsGroupName)), (std::vector<std::string>{"apple"}));

    // A waiting conversation is running when the word is chosen, so the test can see it end before
    // the word's own begins.
    window->StartConversation(Waiting("Menu"));
    ASSERT_TRUE(window->CustomConversation());
    window->StartWordConversation(word);
    EXPECT_FALSE(window->CustomConversation()) << "the menu's conversation ends first";
    ASSERT_TRUE(words->WordConversation());
    EXPECT_EQ(words->WordConversation()->Description()->name(), "TestWord");
    // The message belongs to a window without a word controller; none logged means that the call
    // reached the installed one.
    EXPECT_EQ(app.Lines("[MainMenu] word conversations not available yet"), 0);
    window->Dispose();
    EXPECT_FALSE(words->WordConversation()) << "disposed with the window";
}

}  // namespace
}  // namespace Parlorama::Testing
