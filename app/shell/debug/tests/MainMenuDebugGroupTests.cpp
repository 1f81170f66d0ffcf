// The main menu's debug groups on a thin stand-in of the menu's window: their buttons, the
// counters' captions, the conversations they start, the word conversations, and disposal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/conversation/runner/tests/ConversationTestSupport.h"
#include "app/conversation/steps/FlowSteps.h"
#include "app/conversation/steps/ListeningSteps.h"
#include "app/shell/debug/MainMenuDebugGroup.h"
#include "app/shell/debug/MainMenuTestWordsController.h"
#include "app/shell/menu/ShakeController.h"
#include "platform/kits/FakeMobileBackendKit.h"

namespace Parlorama {
namespace {

using Kestrel::Service::ServiceContainer;

// Writes each request into one list of plain texts, so a test can check both which calls came and
// their order across the different methods. The conversations it offers are those that the fixture
// puts in.
class FakeMenu final : public IMainMenuDebugTarget {
public:
    void StartConversation(ConversationDescription& conversation) override { calls.push_back("play " + conversation.name()); }
    void PlayNextWelcomeConversation() override { calls.push_back("next welcome"); }
    void ResetStartConversation() override { calls.push_back("reset start"); }
    std::vector<Platform::Ref<ConversationDescription>> MenuConversations() const override { return conversations; }

    std::vector<std::string> calls;
    std::vector<Platform::Ref<ConversationDescription>> conversations;
};

// Tests fill the general description through Header() and Word() as needed, call Load(), and only
// then construct the object under test, which adds its button groups to the debug menu. The
// buttons are then pressed directly, without any drawn menu.
class MainMenuDebug : public Testing::ConversationTest {
protected:
    // The base is set up first, since the conversations below are built with its helper. The shake
    // controller is registered under the main menu's layer, and the test keeps its own pointer to
    // it to listen for shakes.
    void SetUp() override {
        ConversationTest::SetUp();
        shake = std::make_shared<ShakeController>(ShakeController::DefaultTimeOut, ShakeController::DefaultMagnitudeThreshold);
        ServiceContainer::Add<ShakeController>("MainMenuLayer", shake);
        general = &Platform::DataAsset::Create<GeneralDescription>();
        menu = std::make_shared<FakeMenu>();
        for (const char* name : {"FirstStart", "Welcome1", "AfterGame1"}) menu->conversations.emplace_back(&Conversation(name, {}));
        debug = &ServiceContainer::PermanentServices().GetService<DebugMenuController>();
    }
    // Names are not checked for duplicates here, which lets a test add two headers for one game.
    void Header(const std::string& game) {
        auto& header = Platform::DataAsset::Create<MiniGameHeaderDescription>();
        header.MiniGameName = game;
        general->MiniGames.emplace_back(&header);
    }
    // The object's name becomes the button's title, while the text id is what the conversation's
    // answers carry: "Cat" on the button, "Word_Cat" in the answers.
    WordDescription& Word(const std::string& name, const std::string& tid) {
        auto& word = Platform::DataAsset::Create<WordDescription>();
        word.SetName(name);
        word.NameTextIds = {tid};
        general->Words.emplace_back(&word);
        return word;
    }
    // Hands the description over as already loaded, so headers and words are added before this
    // call.
    void Load() { accessor->SetLoadedForTests(general); }
    // An unknown group gives an empty list, so a comparison fails with a readable difference
    // instead of a crash.
    std::vector<std::string> Titles(const std::string& group) const {
        std::vector<std::string> titles;
        if (const DebugButtonGroup* found = debug->FindGroup(group))
            for (const DebugButtonPtr& button : found->Buttons) titles.push_back(button->Title());
        return titles;
    }
    // The group must exist, as its pointer is used unchecked. A title that is not found throws,
    // which fails the test at that point; of two equal titles the first is taken.
    DebugButtonController& Button(const std::string& group, const std::string& title) const {
        for (const DebugButtonPtr& button : debug->FindGroup(group)->Buttons)
            if (button->Title() == title) return *button;
        throw std::runtime_error("no button " + title);
    }
    // Recovers the order of removal from the log. The prefix is 25 characters long, so
    // "[DebugMenu] Remove group Menu" yields "Menu".
    std::vector<std::string> RemovedGroups() {
        std::vector<std::string> removed;
        for (const auto& entry : app.Log().entries())
            if (entry.message.rfind("[DebugMenu] Remove group ", 0) == 0) removed.push_back(entry.message.substr(25));
        return removed;
    }

    std::shared_ptr<ShakeController> shake;
    GeneralDescription* general = nullptr;
    std::shared_ptr<FakeMenu> menu;
    DebugMenuController* debug = nullptr;
};

TEST_F(MainMenuDebug, TheMenuGroupsHoldTheirButtonsInOrderAndGoInOrder) {
    Header("Bathroom");
    Header("Market");
    // Set before the group is built, so its first caption must read the stored 3; Market has no
    // value yet and shows 0.
    counters->SetCounterValue("Bathroom", "Start", 3);
    Load();
    MainMenuDebugGroup group(menu);
    EXPECT_EQ(Titles("Menu"), (std::vector<std::string>{"Shake", "Conversations", "Game Counters", "R:Crash", "R:ThrowNonFatal"}));
    EXPECT_EQ(Titles("Conversations"), (std::vector<std::string>{"Back", "R:StartConversation", "PlayNextWelcomeConversation",
                                                                 "P:FirstStart", "P:Welcome1", "P:AfterGame1"}));
    EXPECT_EQ(Titles("Game Counters"), (std::vector<std::string>{"R:BathroomStart-[3]", "R:MarketStart-[0]"}));

    // Three kinds of button end in three different calls: a P: button plays the conversation it
    // names, while the R: one only resets the start conversation.
    Button("Conversations", "P:Welcome1").HandleButtonClick();
    Button("Conversations", "R:StartConversation").HandleButtonClick();
    Button("Conversations", "PlayNextWelcomeConversation").HandleButtonClick();
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"play Welcome1", "reset start", "next welcome"}));
    debug->SwitchGroup("Conversations");
    Button("Conversations", "Back").HandleButtonClick();
    EXPECT_EQ(debug->CurrentActiveGroup(), "Menu");

    int shakes = 0;
    Button("Menu", "Shake").HandleButtonClick();  // nobody listens: nothing raised
    shake->Shake.Add([&shakes] { ++shakes; });
    Button("Menu", "Shake").HandleButtonClick();
    EXPECT_EQ(shakes, 1);

    // The fake kit has to be in place before the press, because the report is read back from it.
    auto kit = std::make_shared<Platform::FakeMobileBackendKit>();
    Platform::MobileBackendKit::Install(kit);
    Button("Menu", "R:ThrowNonFatal").HandleButtonClick();
    EXPECT_EQ(kit->nonFatalReports(), std::vector<std::string>{"Test exception"});

    // The captions follow the counters, whoever changes them.
    Button("Game Counters", "R:BathroomStart-[3]").HandleButtonClick();
    EXPECT_EQ(counters->GetCounterValue("Bathroom", "Start"), 0);
    EXPECT_EQ(Titles("Game Counters")[0], "R:BathroomStart-[0]");
    counters->SetCounterValue("Market", "Start", 5);
    // Another counter of the same game must leave the caption alone: it stays at 5 and does not
    // become 7.
    counters->SetCounterValue("Market", "Other", 7);
    EXPECT_EQ(Titles("Game Counters"), (std::vector<std::string>{"R:BathroomStart-[0]", "R:MarketStart-[5]"}));

    // The two groups opened from Menu go first and Menu itself goes last.
    group.Dispose();
    EXPECT_EQ(RemovedGroups(), (std::vector<std::string>{"Conversations", "Game Counters", "Menu"}));
    EXPECT_EQ(debug->FindGroup("Menu"), nullptr);
    counters->SetCounterValue("Market", "Start", 6);  // no longer followed
    // A new visit builds them anew with the counters as they are.
    MainMenuDebugGroup again(menu);
    EXPECT_EQ(Titles("Game Counters"), (std::vector<std::string>{"R:BathroomStart-[0]", "R:MarketStart-[6]"}));
    again.Dispose();
}

TEST_F(MainMenuDebug, ASecondHeaderOfAGameGetsNoButtonButALine) {
    Header("Bathroom");
    Header("Bathroom");
    Load();
    MainMenuDebugGroup group(menu);
    // The duplicate neither throws nor replaces the first header: one button stays, and the log
    // gets one line about it.
    EXPECT_EQ(Titles("Game Counters"), std::vector<std::string>{"R:BathroomStart-[0]"});
    EXPECT_EQ(Lines("A second mini-game header named Bathroom"), 1);
    group.Dispose();
}

TEST_F(MainMenuDebug, CrashLogsThenEndsTheProcess) {
    // In this style googletest runs the test binary again for the death check and repeats the test
    // up to that statement, instead of going on from a bare fork, where locks held by other
    // threads could hang the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Load();
    MainMenuDebugGroup group(menu);
    // The empty pattern accepts any error output, so only the end of the process is checked. The
    // press happens in the child; the parent goes on to Dispose.
    EXPECT_DEATH(Button("Menu", "R:Crash").HandleButtonClick(), "");
    group.Dispose();
}

TEST_F(MainMenuDebug, WordsRunTheTestConversationOneAtATime) {
    Word("Cat", "Word_Cat");
    Word("Apple", "Word_Apple");
    Word("Bee", "Word_Bee");
    Load();
    // Only Cat gets a text, as it is the only word answered in this test.
    Text("Gizmotalk", "Word_Cat", "Cat");
    // The shortest conversation that waits for speech: an accepted answer leads to a final step
    // marked successful, which gives the True in the completion line below.
    auto& listen = Step<ConversationListeningStep>("Listen");
    auto& done = Step<ConversationCompeteStep>("Done");
    done.SetSuccessful(true);
    listen.AnsweredStep = &done;
    ConversationDescription& test = Conversation("TestWord", {&listen});
    std::vector<std::shared_ptr<ConversationController>> made;
    std::vector<std::string> tags;
    // This factory notes the tag and the network flag of each run and keeps every controller in
    // made, so a run can still be examined after the words controller has gone on to the next.
    MainMenuTestWordsController words(avatar, &test, [&](ConversationDescription& d, auto target, std::string tag, bool onNetwork) {
        tags.push_back(tag + (onNetwork ? " completes on network errors" : ""));
        made.push_back(std::make_shared<ConversationController>(d, target, tag, onNetwork, Services()));
        return made.back();
    });
    std::vector<std::string> before;
    // The running conversation is asked for inside the callback, so the note shows whether the
    // earlier run was still held at that moment. For Bee there is none; for Cat it is Bee's.
    words.BeforeWordConversationStarted = [&](WordDescription& word) {
        before.push_back(word.name() + (words.WordConversation() ? " over a running one" : ""));
    };
    // The words were added as Cat, Apple, Bee; the buttons come in alphabetical order.
    EXPECT_EQ(Titles("Words"), (std::vector<std::string>{"Apple", "Bee", "Cat"}));

    Button("Words", "Bee").HandleButtonClick();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FALSE(made[0]->Finished());
    // Bee's run is still waiting for an answer here, so this press has to end it before Cat's can
    // take its place.
    Button("Words", "Cat").HandleButtonClick();
    EXPECT_EQ(before, (std::vector<std::string>{"Bee", "Cat over a running one"}));
    EXPECT_TRUE(made[0]->Finished()) << "Bee's run is disposed first";
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(tags, (std::vector<std::string>{"MainMenu completes on network errors", "MainMenu completes on network errors"}));
    // The answers hold the pressed word's own text id and nothing of the other words.
    const ConversationAnswers& answers = *made[1]->Answers();
    EXPECT_EQ(answers.Tids, std::vector<std::string>{"Word_Cat"});
    EXPECT_TRUE(answers.AllowNative);
    EXPECT_FALSE(answers.ExactEntryOnly);
    EXPECT_FALSE(answers.WrongAnswerTids.has_value());

    // The phrase has more in it than the word's text "Cat" and is still accepted, in line with
    // ExactEntryOnly being false. The log line gives the word, the result and the matched id.
    recognizer->Answer("a cat");
    EXPECT_EQ(Lines("Completed Cat True Word_Cat"), 1);

    words.Dispose();
    EXPECT_EQ(RemovedGroups(), std::vector<std::string>{"Words"});
    EXPECT_TRUE(made[1]->Finished());
}

}  // namespace
}  // namespace Parlorama
