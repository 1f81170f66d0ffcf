/*
 * Checks the call piece by piece: the picker alone, the intro and zoom, the emojis, the end of the
 * call, and the component that writes a material's colour. Apart from the picker's test, these run
 * the app on the shared fixture. Some send a stage its message directly or dispose the intro's
 * conversation first, so that the sample content does not act in between. After StopGame the tests
 * look at the camera and the player locator, which outlive the game, to see that both were put
 * back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/conversation/views/ConversationServices.h"
#include "app/minigames/videocall/tests/VideoCallGameSupport.h"
#include "platform/engine/Material.h"
#include "platform/engine/SpriteRenderer.h"

namespace Parlorama::Testing {
namespace {

using Kestrel::Service::ServiceContainer;

// ---- Picker --------------------------------------------------------------------------------------

ConversationWithConditionSet& Set(ConversationDescription* conversation, bool passes) {
    // Passing and failing sets differ just in whether the entry has a condition list.
    auto& entry = Platform::DataAsset::Create<ConversationWithConditionDescription>();
    if (passes) entry.SetConditions(ConditionProperty());  // an empty list passes, a missing one does not
    entry.SetConversation(conversation);
    auto& set = Platform::DataAsset::Create<ConversationWithConditionSet>();
    set.SetConversations({Platform::Ref<ConversationWithConditionDescription>(&entry)});
    return set;
}

// Walks through the steps: the first hello set does not pass, so the second gives hello; the
// goodbye step has no passing set and gives null without falling back to another step.
TEST(VideoCallPicker, HelloQuestionsGoodbyeThenNoneAndAStepWithoutAPassingSetGivesNone) {
    // Creates assets without the fixture, so the engine is reset here and again at the end for the
    // tests that follow.
    Platform::Engine::Reset();
    auto& hello = Platform::DataAsset::Create<ConversationDescription>();
    auto& question = Platform::DataAsset::Create<ConversationDescription>();
    auto& bye = Platform::DataAsset::Create<ConversationDescription>();
    VideoCallConversations sets;
    sets.HelloConversationSets = {Platform::Ref<ConversationWithConditionSet>(&Set(nullptr, false)), Platform::Ref<ConversationWithConditionSet>(&Set(&hello, true))};
    sets.QuestionsConversationSets = {Platform::Ref<ConversationWithConditionSet>(&Set(&question, true))};
    sets.GoodByeConversationSets = {Platform::Ref<ConversationWithConditionSet>(&Set(&bye, false))};
    VideoCallConversationPicker picker(sets);
    EXPECT_EQ(picker.PickNext(), &hello);
    EXPECT_EQ(picker.PickNext(), &question);
    EXPECT_EQ(picker.PickNext(), nullptr);
    EXPECT_EQ(picker.PickNext(), nullptr);
    EXPECT_EQ(picker.Index(), 4);
    Platform::Engine::Reset();
}

// ---- Intro and zoom ------------------------------------------------------------------------------

TEST_F(VideoCallGameTest, ActivationMessagesAndTheirCallButton) {
    StartGame();
    ASSERT_NE(Intro(), nullptr);
    EXPECT_EQ(Intro()->Conversation()->Tag(), "VideoCall");
    // The seconds choose the branch below: 0 means active at once, a positive number a fade of
    // that length, and -1 that nothing may start.
    struct Case {
        const char* message;
        float seconds;  // -1: never active
    };
    const Case cases[] = {{"ActivateCallButton:0", 0.0f}, {"ActivateCallButton:2.5", 2.5f}, {"ActivateCallButton:abc", -1.0f},
                          {"ActivateCallButton", -1.0f},  {"ActivateCallButton:Infinity", -1.0f}, {"ActivateCallButton:NaN", -1.0f},
                          {"ActivateCallButton:-Infinity", -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case gets a fresh intro, since a button activated by one case would still be active
        // in the next.
        bed->StopGame();
        StartGame();
        // The sample's own intro activates the button itself later: stopped for the case.
        Intro()->Conversation()->Dispose();
        Intro()->HandleMessage(c.message);
        if (c.seconds == 0.0f) {
            EXPECT_TRUE(Intro()->CallButtonActivated());
            EXPECT_FALSE(Ui().DisabledCallButton->enabled());
        } else if (c.seconds > 0.0f) {
            EXPECT_FALSE(Intro()->CallButtonActivated());
            // Halfway through the fade, at 1.25 of 2.5 seconds, the disabled picture must be
            // partly transparent and the button still inactive.
            bed->RunSeconds(c.seconds / 2.0f);
            EXPECT_GT(Ui().DisabledCallButton->color().a, 0.0f);
            EXPECT_LT(Ui().DisabledCallButton->color().a, 1.0f);
            EXPECT_FALSE(Intro()->CallButtonActivated());
            // The extra 0.1 second leaves room for time passing in whole frames.
            bed->RunSeconds(c.seconds / 2.0f + 0.1f);
            EXPECT_TRUE(Intro()->CallButtonActivated());
        } else {
            EXPECT_FALSE(Intro()->Activating());
            // Longer than the longest fade in the table, 2.5 seconds, so a fade started by mistake
            // would have ended by now.
            bed->RunSeconds(3.0f);
            EXPECT_FALSE(Intro()->CallButtonActivated());
            EXPECT_TRUE(Ui().DisabledCallButton->enabled());
        }
    }
}

TEST_F(VideoCallGameTest, TheCallButtonZoomsInOnceActiveAndTheReportStartsTheConversation) {
    StartGame();
    // Must be in place before the zoom stage sets its trigger. At 1.5 seconds it outlasts the
    // camera's move of 1 second, which lets the test tell the two ends apart.
    AddZoomAnimation(1.5f);
    Intro()->Conversation()->Dispose();
    TapCallButton();
    ASSERT_NE(Intro(), nullptr) << "not active yet: nothing";
    Intro()->HandleMessage("ShowHint");
    EXPECT_TRUE(Ui().HintHand->activeSelf());
    Intro()->HandleMessage("ActivateCallButton:0");
    // Drops the lines recorded so far, so that a trigger found later comes from the tap.
    animators.Clear();
    TapCallButton();
    ASSERT_NE(Zoom(), nullptr);
    EXPECT_FALSE(Ui().HintHand->activeSelf());
    // Reaching the end of the list means that the intro has taken its skip button out of the menu.
    EXPECT_EQ(bed->DebugMenu().FindGroup("MainGroup")->Buttons.end(),
              std::find_if(bed->DebugMenu().FindGroup("MainGroup")->Buttons.begin(), bed->DebugMenu().FindGroup("MainGroup")->Buttons.end(),
                           [](const auto& b) { return b->Title() == "SkipIntro"; }));
    bool zoomed = false;
    for (const auto& line : animators.Lines()) zoomed = zoomed || line == "SetTrigger Zoom";
    EXPECT_TRUE(zoomed);
    // Half of the camera's one second, so the size lies between its start of 5 and its end of 2.
    bed->RunSeconds(0.5f);
    EXPECT_GT(Camera().GetOrthographicSize(), 2.0f);
    EXPECT_LT(Camera().GetOrthographicSize(), 5.0f);
    // Makes 1.1 seconds in all: the camera has arrived, while the animation reports at about
    // 1.485.
    bed->RunSeconds(0.6f);
    EXPECT_NEAR(Camera().GetOrthographicSize(), 2.0f, 1e-4f);
    const Platform::Vector3 p = Camera().Transform().position();
    EXPECT_NEAR(p.x, 2.88f, 1e-4f);
    EXPECT_NEAR(p.y, 0.45f, 1e-4f);
    EXPECT_NEAR(p.z, -15.0f, 1e-4f);
    EXPECT_NE(Zoom(), nullptr) << "the animation has not ended yet";
    // About 0.4 seconds are left until the report; one second is allowed for it.
    ASSERT_TRUE(RunUntil([&] { return Talk() != nullptr; }, 1.0f));
    // Comes from the Permanent layer and not from the game's own, so the reference can still be
    // read after StopGame.
    auto& locator = ServiceContainer::GetService<ConversationPlayerLocator>("Permanent");
    // The cast compares the interface part of the stage, whose address may differ from that of the
    // stage object.
    EXPECT_EQ(locator.ConversationPlayer, static_cast<IConversationPlayer*>(Talk()));
    EXPECT_EQ(Conversation(), "VideoCallHello");
    bed->StopGame();
    EXPECT_EQ(locator.ConversationPlayer, nullptr);
    EXPECT_FLOAT_EQ(Camera().GetOrthographicSize(), 5.0f);
    EXPECT_EQ(Camera().Transform().position(), startPosition);
}

TEST_F(VideoCallGameTest, SkipIntroCompletesTheIntro) {
    StartGame();
    for (const auto& button : bed->DebugMenu().FindGroup("MainGroup")->Buttons)
        if (button->Title() == "SkipIntro") {
            button->HandleButtonClick();
            // The loop is left right after the click, because the end of the intro takes the
            // button out of the list being walked.
            break;
        }
    // One frame lets the skip take effect before the stage is looked at.
    bed->RunFrames(1);
    EXPECT_NE(Zoom(), nullptr);
}

// ---- Emojis --------------------------------------------------------------------------------------

class VideoCallEmojiTest : public VideoCallGameTest {
protected:
    VideoCallEmojiTest() { refuseSpeechProbes = 100; }  // offline: the emoji conversations
    // Leaves each test in the first conversation stage, reached by the real call button and zoom.
    void SetUp() override {
        VideoCallGameTest::SetUp();
        StartGame();
        CallAndZoom();
    }
    // Runs until the emojis can be tapped.
    void WaitForEmojis() {
        // EmojisShown turns true while the emojis are still on their way, so Interactable has to
        // be waited for as well.
        ASSERT_TRUE(RunUntil([&] { return Talk()->EmojisShown() && !Talk()->Emojis().empty() && Talk()->Emojis()[0]->Interactable; }, 10.0f));
    }
    // With false it gives the first wrong emoji in the list, so two calls in a row give the same
    // one. Null when none fits.
    VideoCallEmojiController* Emoji(bool correct) const {
        for (const auto& emoji : Talk()->Emojis())
            if ((emoji->EmojiDescription() == Talk()->CorrectEmoji()) == correct) return emoji.get();
        return nullptr;
    }
};

TEST_F(VideoCallEmojiTest, TheCorrectEmojiAndTwoOthersAtShuffledPositionsOnceEvenWhenAskedTwice) {
    EXPECT_EQ(Conversation(), "VideoCallHelloOffline");
    ASSERT_TRUE(RunUntil([&] { return Talk()->EmojisShown(); }, 10.0f));
    ASSERT_EQ(Talk()->Emojis().size(), 3u);
    // The conversation has already shown its emojis, so this second request must leave the three
    // as they are.
    Talk()->HandleMessage("ShowEmojis");
    EXPECT_EQ(Talk()->Emojis().size(), 3u);
    const std::string expected = Talk()->Conversation()->Answers()->Tids.front();
    EXPECT_EQ(Talk()->CorrectEmoji()->Word->FirstNameTid(), expected);
    std::set<std::string> words;
    for (const auto& emoji : Talk()->Emojis()) words.insert(emoji->EmojiDescription()->Word->FirstNameTid());
    EXPECT_EQ(words.size(), 3u);
    std::set<std::pair<float, float>> places;
    for (const auto& emoji : Talk()->Emojis()) places.insert({emoji->Transform()->position().x, emoji->Transform()->localPosition().y});
    EXPECT_EQ(places.size(), 3u);
    // Before they have arrived a tap does nothing.
    EXPECT_FALSE(Talk()->Emojis()[0]->Interactable);
    // The right emoji is used on purpose: if the tap counted, the conversation would leave its
    // Wait step.
    TapAt(*Emoji(true)->Transform());
    EXPECT_EQ(Step(), "Wait");
    WaitForEmojis();
}

TEST_F(VideoCallEmojiTest, TwoWrongTapsAndAFailedConversationCountOneErrorAndTheRightOneEndsTheTaps) {
    WaitForEmojis();
    TapAt(*Emoji(false)->Transform());
    EXPECT_EQ(Step(), "TryAgain") << "NotCorrectSelected reached the conversation";
    EXPECT_TRUE(Talk()->HasMistake());
    // A wrong tap does not end the choice, so this one is heard as well and the count of clicks
    // reaches 2.
    TapAt(*Emoji(false)->Transform());
    EXPECT_EQ(Said("Clicked"), 2);
    // Kept in a variable because the same emoji is tapped once more after the choice has ended.
    VideoCallEmojiController* right = Emoji(true);
    TapAt(*right->Transform());
    EXPECT_EQ(Step(), "Right") << "CorrectSelected reached the conversation";
    EXPECT_FALSE(Talk()->EmojisShown());
    TapAt(*right->Transform());
    EXPECT_EQ(Said("Clicked"), 3) << "taps after the right one do nothing";
    VideoCallConversationStage* stage = Talk();
    // The wrong taps have already marked a mistake, and the failed end must not add a second one:
    // the count is 1, not 2 or 3. Completing also hands over to the next stage, so the old pointer
    // is just compared after this.
    stage->Conversation()->Complete(false);
    EXPECT_EQ(game->Context()->MistakeCount, 1);
    EXPECT_NE(Talk(), stage) << "the next conversation's stage";
}

TEST_F(VideoCallEmojiTest, EmojisThatCannotStandForTheAnswerAreLeftOutWithAWarning) {
    // Nola is still asking: the conversation's answers come with its next step.
    VideoCallConversationStage& stage = *Talk();
    ConversationController& conversation = *stage.Conversation();
    // The first case below needs a conversation without answers, so the test stops here if they
    // have already come.
    ASSERT_EQ(conversation.Answers(), nullptr);
    VideoCallDescription& description = *game->Context()->VideoCallDescription;
    // Copies, used to undo what a case spoils, since the running game reads the same description
    // and interface.
    const auto emojis = description.Emojis;
    const auto positions = Ui().EmojiPositions;
    const auto answer = [](const char* tid) {
        return std::make_shared<ConversationAnswers>(std::vector<std::string>{tid}, true, false, std::nullopt);
    };
    struct Case {
        std::string why;
        std::function<void()> spoil;
    };
    // The order matters: the first case holds only while no answers have been set, and the later
    // ones replace the answers of the case before.
    const Case cases[] = {
        {"the conversation has no answers set", [] {}},
        {"no emoji stands for Word_Cat", [&] { conversation.SetAnswers(answer("Word_Cat")); }},
        {"fewer than two other emojis", [&] {
             conversation.SetAnswers(answer("Word_Happy"));
             // Leaves Happy, which is the right one, and Sad: one other emoji where two are
             // needed.
             std::erase_if(description.Emojis, [](const auto& e) { return e->Word->FirstNameTid() != "Word_Happy" && e->Word->FirstNameTid() != "Word_Sad"; });
         }},
        {"too few emoji positions", [&] {
             conversation.SetAnswers(answer("Word_Happy"));
             // Two positions cannot hold three emojis.
             Ui().EmojiPositions.resize(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        c.spoil();
        stage.HandleMessage("ShowEmojis");
        EXPECT_EQ(bed->Lines("No emojis: " + c.why + "; the conversation goes on"), 1);
        EXPECT_FALSE(stage.EmojisShown());
        EXPECT_TRUE(stage.Emojis().empty());
        // Put back after each case, the last one too, so that the conversation can still show its
        // three emojis at the end.
        description.Emojis = emojis;
        Ui().EmojiPositions = positions;
    }
    // The conversation goes on and shows them itself.
    EXPECT_EQ(Talk(), &stage);
    WaitForEmojis();
    EXPECT_EQ(Talk()->Emojis().size(), 3u);
}

// ---- The end of the call -------------------------------------------------------------------------

class VideoCallOfflineTest : public VideoCallGameTest {
protected:
    // A single refusal makes the call start offline and lets a later probe bring speech back.
    VideoCallOfflineTest() { refuseSpeechProbes = 1; }
};

TEST_F(VideoCallOfflineTest, OfflineAtTheStartEveryConversationIsAnOfflineOneEvenWhenSpeechReturns) {
    StartGame();
    bed->RunFrames(2);
    ASSERT_TRUE(game->OfflineMode());
    // Time enough for another speech probe, after which the controller is no longer offline.
    bed->RunSeconds(11.0f);
    ASSERT_FALSE(game->OfflineMode());
    CallAndZoom();
    EXPECT_EQ(Conversation(), "VideoCallHelloOffline");
    // Completing hands over to the next stage with no frame run in between. That stage still gets
    // an offline conversation although speech is back, because the choice belongs to the start of
    // the call.
    Talk()->Conversation()->Complete(true);
    EXPECT_EQ(Conversation(), "VideoCallQuestionsOffline");
}

TEST_F(VideoCallGameTest, WithoutAPassingHelloTheCallCompletesRightAfterTheZoomAndLeavesAfterTheFade) {
    StartGame();
    // Swapped before the call button is pressed, as the conversation stage asks the picker after
    // the zoom. With empty lists the first PickNext already gives null, so the call is complete
    // without a conversation.
    game->Context()->ConversationPicker = std::make_shared<VideoCallConversationPicker>(VideoCallConversations{});
    CallAndZoom();
    EXPECT_EQ(bed->Counter("VideoCall", "Start"), 1);
    EXPECT_EQ(bed->Results(), std::vector<std::string>{"10"});
    EXPECT_TRUE(game->Leaving());
    EXPECT_EQ(bed->ExitCount(), 0) << "after the fade";
    // A debug complete during the fade adds nothing more; the frame's exit is the only one.
    for (const auto& button : bed->DebugMenu().FindGroup("MainGroup")->Buttons)
        if (button->Title() == "G:Complete") {
            button->HandleButtonClick();
            break;
        }
    EXPECT_EQ(bed->Results().size(), 1u);
    EXPECT_EQ(bed->Counter("VideoCall", "Start"), 1);
    ASSERT_TRUE(RunUntil([&] { return bed->ExitCount() > 0; }, 3.0f));
    // Runs on after the first exit, so that a second one would show in the count.
    bed->RunSeconds(2.0f);
    EXPECT_EQ(bed->ExitCount(), 1);
}

TEST_F(VideoCallGameTest, BackDuringAConversationFadesAndLeavesCountingNothing) {
    StartGame();
    CallAndZoom();
    game->HandleBackButtonClicked();
    // The second press falls into the fade and must not bring another exit.
    game->HandleBackButtonClicked();
    ASSERT_TRUE(RunUntil([&] { return bed->ExitCount() > 0; }, 3.0f));
    EXPECT_EQ(bed->ExitCount(), 1);
    EXPECT_TRUE(bed->Results().empty());
    EXPECT_EQ(bed->Counter("VideoCall", "Start"), 0);
    bed->StopGame();
    EXPECT_FLOAT_EQ(Camera().GetOrthographicSize(), 5.0f);
    EXPECT_EQ(Camera().Transform().position(), startPosition);
}

TEST_F(VideoCallGameTest, TheMaterialColourIsWrittenOnlyWhenItChanges) {
    Platform::SceneNode& node = Platform::SceneNode::Create("Screen");
    auto& renderer = node.AddComponent<Platform::SpriteRenderer>();
    auto& material = Platform::Material::Create("Screen");
    renderer.SetSharedMaterials({Platform::Ref<Platform::Material>(&material)});
    auto& changer = node.AddComponent<MaterialColorChanger>();
    bed->RunFrames(3);
    EXPECT_EQ(changer.Renderer(), &renderer) << "its own renderer, taken at the start";
    // Three frames have run but the starting colour was written once, so unchanged frames cost no
    // write.
    EXPECT_EQ(changer.Writes(), 1);
    EXPECT_EQ(material.GetColor("_Tint"), Platform::Color::white);
    // A new colour brings one more write, 2 in all, although three more frames run.
    changer.SetColor(Platform::Color::red);
    bed->RunFrames(3);
    EXPECT_EQ(changer.Writes(), 2);
    EXPECT_EQ(material.GetColor("_Tint"), Platform::Color::red);
}

}  // namespace
}  // namespace Parlorama::Testing
