/*
 * Checks the rules of the game step by step: which level and words a run takes, whether it opens
 * with a say or a choose stage, what counts as an error and what is stored at the end. The tests
 * on EmotionsGameTest mostly walk through a run by hand: StartGame, Finish for the conversation
 * that is running, WaitForPictures before a tap, then Tap. Known words, stored counters and
 * refused speech probes are set up before StartGame, because the opening stage and the selection
 * depend on them. Two small fixtures differ from the base only in how many speech probes are
 * refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/conversation/progress/GameCounters.h"
#include "app/minigames/emotions/tests/EmotionsGameSupport.h"
#include "app/shell/debug/DebugMenuController.h"
#include "platform/engine/Time.h"

namespace Parlorama::Testing {
namespace {

// MaxStartCounter is an exclusive bound: with bounds 2 and 5, run count 1 still gives the first
// level and 2 already gives the second. From 5 on no bound lies above the count, so the last level
// stays in use. An empty list gives null.
TEST(EmotionsLevels, TheFirstLevelAboveTheRunCountElseTheLast) {
    auto& first = Platform::DataAsset::Create<EmotionsLevelDescription>();
    first.MaxStartCounter = 2;
    auto& second = Platform::DataAsset::Create<EmotionsLevelDescription>();
    second.MaxStartCounter = 5;
    const std::vector<Platform::Ref<EmotionsLevelDescription>> levels{first, second};
    const struct {
        int start;
        EmotionsLevelDescription* expected;
    } cases[] = {{0, &first}, {1, &first}, {2, &second}, {4, &second}, {5, &second}, {7, &second}};
    for (const auto& c : cases) EXPECT_EQ(EmotionsController::ChooseLevel(levels, c.start), c.expected) << c.start;
    EXPECT_EQ(EmotionsController::ChooseLevel({}, 0), nullptr);
}

TEST_F(EmotionsGameTest, ThreeKnownWordsWithSpeechStartWithASayStageOtherwiseWithAChooseStage) {
    KnowAll();
    StartGame();
    ASSERT_NE(Say(), nullptr);
    EXPECT_EQ(bed->Lines("[Emotions] Start SayEmotionStage"), 1);
    EXPECT_EQ(Conversation(), "SayEmotionIntro");
    EXPECT_TRUE(game->StageArgs()->AllWordsKnownAtStart);
    bed->StopGame();

    // One word of the three that is no longer known is enough to turn the opening from saying to
    // choosing.
    bed->WordStatistics().ResetStatistic("Word_Sad");
    StartGame();
    ASSERT_NE(Choose(), nullptr);
    EXPECT_FALSE(game->StageArgs()->AllWordsKnownAtStart);
}

TEST_F(EmotionsGameTest, TheRunsWordsComeFromTheSelectionAtTheStoredRotation) {
    KnowAll();
    // Must be stored before StartGame, since the selection reads its starting position when the
    // run is set up.
    bed->GameCounters().SetCounterValue("Emotions", "NextItemIndex", 1);
    StartGame();
    ASSERT_NE(game->Level(), nullptr);
    EXPECT_EQ(game->Level()->name(), "First");
    std::vector<std::string> words;
    for (const auto& item : game->StageArgs()->Items) words.push_back(item->Word->FirstNameTid());
    // All five known, skip counts 0: the walk starts at position 1.
    EXPECT_EQ(words, (std::vector<std::string>{"Word_Sad", "Word_Angry", "Word_Surprised"}));
    // The run took positions 1, 2 and 3, so the next one begins at 4.
    EXPECT_EQ(game->Selection().NextIndex, 4);
}

TEST_F(EmotionsGameTest, OnlyTheFirstChooseStagePlaysTheIntroAndPicturesComeInHighestFirst) {
    StartGame();
    ASSERT_NE(Choose(), nullptr);
    EXPECT_EQ(Conversation(), "EmotionsIntro");
    Finish();
    EXPECT_EQ(Conversation(), "WhatEmotionTobiShows");
    Finish();
    // The avatar turns in 0.2 s, then the pictures slide in 0.2 s apart, the highest first.
    std::vector<EmotionLocationItemController*> byHeight;
    for (const auto& item : Choose()->Items()) byHeight.push_back(item.get());
    // Sorted by height because the order of Items() need not be the order in which the pictures
    // come in.
    std::sort(byHeight.begin(), byHeight.end(), [](auto* a, auto* b) { return a->PositionY() > b->PositionY(); });
    // Counted from the end of the question, the pictures set off at about 0.2, 0.4 and 0.6 s. The
    // checks fall between these times: at 0.25 s the highest is active, at 0.35 s it alone has
    // moved, and at 0.55 s the second has moved while the third still waits.
    bed->RunSeconds(0.25f);
    EXPECT_TRUE(byHeight[0]->Hierarchy()->sceneNode().activeSelf());
    const auto x = [](EmotionLocationItemController* item) { return item->Hierarchy()->transform().position().x; };
    // The pictures wait 7 units to the right of their resting place, at x = 10.2, and slide left
    // to 3.2.
    const float restX = 3.2f;
    bed->RunSeconds(0.1f);
    EXPECT_LT(x(byHeight[0]), restX + 6.9f) << "the highest moves first";
    EXPECT_FLOAT_EQ(x(byHeight[1]), restX + 7.0f);
    EXPECT_FLOAT_EQ(x(byHeight[2]), restX + 7.0f);
    bed->RunSeconds(0.2f);
    EXPECT_LT(x(byHeight[1]), restX + 6.9f);
    EXPECT_FLOAT_EQ(x(byHeight[2]), restX + 7.0f);
    bed->RunSeconds(1.0f);
    for (auto* item : byHeight) EXPECT_NEAR(x(item), restX, 1e-4f);
    const std::vector<std::string> fades = CrossFades();
    ASSERT_EQ(fades.size(), 1u);
    // An item can own several animations, so the one shown is looked up among them instead of
    // being compared with a fixed name.
    const auto& animations = Choose()->CorrectItem()->Animations;
    EXPECT_TRUE(std::any_of(animations.begin(), animations.end(), [&](const auto& a) { return a.Name == fades[0]; }));

    // A right tap on a new word: named, then asked to repeat.
    EmotionsLevelItemDescription* first = Choose()->CorrectItem();
    // The tap itself puts the item into CompletedItems; the naming and the repeat come afterwards.
    Tap(*Picture(true));
    EXPECT_EQ(game->StageArgs()->CompletedItems.size(), 1u);
    EXPECT_EQ(Conversation(), "CorrectEmotionChosen");
    Finish();
    EXPECT_EQ(Conversation(), "ThisIs" + first->name());
    Finish();
    EXPECT_EQ(Conversation(), "RepeatEmotion");
    // Passing false ends the listening turn as a failed one. The failure costs one mistake, but
    // the word stays completed and the game goes on to another.
    Finish(false);
    EXPECT_EQ(game->StageArgs()->MistakesCount, 1) << "a failed repeat counts";
    // The second stage: no intro, a word not completed yet, the completed one among the pictures.
    ASSERT_NE(Choose(), nullptr);
    EXPECT_EQ(Conversation(), "WhatEmotionTobiShows");
    EXPECT_NE(Choose()->CorrectItem(), first);
    bool shown = false;
    for (const auto& item : Choose()->Items()) shown = shown || item->Description() == first;
    EXPECT_TRUE(shown);
}

// Errors are counted once per stage, not per tap: three wrong taps give a MistakesCount of 1. The
// tapped picture is marked as wrong and the stage stays open, so no item is completed.
TEST_F(EmotionsGameTest, ThreeWrongTapsInOneStageCountOneError) {
    StartGame();
    // The first Finish ends the intro and the second ends the question; the pictures come in after
    // that.
    Finish();
    Finish();
    WaitForPictures();
    EmotionLocationItemController* wrong = Picture(false);
    for (int i = 0; i < 3; ++i) Tap(*wrong);
    EXPECT_EQ(game->StageArgs()->MistakesCount, 1);
    EXPECT_TRUE(wrong->Hierarchy()->WrongBack->sceneNode().activeSelf());
    EXPECT_TRUE(game->StageArgs()->CompletedItems.empty());
}

TEST_F(EmotionsGameTest, AKnownWordCompletesWithoutHintNamingOrRepeat) {
    // Three words at level 2, one of them new: the run begins with choosing.
    Know("Word_Happy");
    Know("Word_Sad");
    StartGame(2);
    ASSERT_NE(Choose(), nullptr);
    Finish();  // the intro
    // The test does not rely on which word comes first. Stages that ask for the new word,
    // Word_Angry, are played through until a known one comes up, and the bound of three matches
    // the number of words in the run.
    for (int stage = 0; stage < 3 && Choose() != nullptr && Choose()->CorrectItem()->Word->FirstNameTid() == "Word_Angry"; ++stage) {
        Finish();
        WaitForPictures();
        Tap(*Picture(true));
        FinishStage();
    }
    ASSERT_NE(Choose(), nullptr);
    ASSERT_NE(Choose()->CorrectItem()->Word->FirstNameTid(), "Word_Angry");
    Finish();
    WaitForPictures();
    EXPECT_FALSE(Choose()->HintPending());
    // Compared with a count taken here instead of with 1, because a Word_Angry stage played in the
    // loop above has already logged its completion.
    const int completed = bed->Lines("HandleChooseStageCompleted");
    Tap(*Picture(true));
    ASSERT_EQ(Conversation(), "CorrectEmotionChosen");
    Finish();
    EXPECT_EQ(bed->Lines("HandleChooseStageCompleted"), completed + 1) << "no naming, no repeat";
}

TEST_F(EmotionsGameTest, AnUnknownWordsPictureIsHighlightedAfterTenSecondsOfRealTimeEvenWhenTimeStands) {
    StartGame();
    Finish();
    Finish();
    EXPECT_TRUE(Choose()->HintPending());
    // With the time scale at 0 a delay in game time would never run out. The picture is still
    // plain after 9.9 s and highlighted at 10.1 s, so the delay must follow real time.
    Platform::Time::SetTimeScale(0.0f);
    bed->RunSeconds(9.9f);
    EXPECT_FALSE(Picture(true)->Highlighted());
    bed->RunSeconds(0.2f);
    EXPECT_TRUE(Picture(true)->Highlighted());
    // The scale is set through a static call and not on this test's own objects, so the test puts
    // it back itself.
    Platform::Time::SetTimeScale(1.0f);
}

class EmotionsOfflineTest : public EmotionsGameTest {
protected:
    // The constructor runs before the fixture's set-up, so the refusals are in place when the game
    // first probes. A hundred of them, with probes 10 s apart, outlast the test and keep speech
    // away throughout.
    EmotionsOfflineTest() { refuseSpeechProbes = 100; }
};

TEST_F(EmotionsOfflineTest, OfflineTheStageCompletesAfterTheNaming) {
    StartGame();
    bed->RunFrames(2);
    Finish();
    Finish();
    WaitForPictures();
    Tap(*Picture(true));
    Finish();
    // rfind with position 0 is a test for the prefix: the name after "ThisIs" depends on which
    // item the stage picked.
    EXPECT_EQ(Conversation().rfind("ThisIs", 0), 0u);
    Finish();
    // The end of the naming completes the stage here; with speech the same Finish would lead on to
    // RepeatEmotion.
    EXPECT_EQ(bed->Lines("HandleChooseStageCompleted"), 1);
    EXPECT_NE(Conversation(), "RepeatEmotion");
}

TEST_F(EmotionsGameTest, OneWrongTapSkipsTheSayStagesAndStoresTheOneErrorRow) {
    KnowAll();
    StartGame(2);
    ASSERT_NE(Say(), nullptr);
    bed->StopGame();
    // One word new again: choosing, with one wrong tap in the first stage.
    bed->WordStatistics().ResetStatistic("Word_Angry");
    StartGame(2);
    // Drops the animator calls recorded so far, so that the AnswerVariant lines checked below come
    // from the rest of this second game.
    animators.Clear();
    Finish();  // the intro
    for (int stage = 0; stage < 3; ++stage) {
        ASSERT_NE(Choose(), nullptr) << stage;
        Finish();
        WaitForPictures();
        // A wrong tap leaves the stage open, so the right tap after it still completes the same
        // stage.
        if (stage == 0) Tap(*Picture(false));
        Tap(*Picture(true));
        FinishStage();
    }
    EXPECT_EQ(bed->Lines("[Emotions] Start SayEmotionStage"), 1) << "only the first game's";
    // One error in the run stores "6", where the headless runs without a counted error store "10".
    EXPECT_EQ(bed->Results(), std::vector<std::string>{"6"});
    EXPECT_EQ(bed->Counter("Emotions", "Start"), 1);
    EXPECT_EQ(bed->Counter("Emotions", "NextItemIndex"), game->Selection().NextIndex);
    ASSERT_FALSE(Lines("SetInt AnswerVariant").empty());
    EXPECT_EQ(Lines("SetInt AnswerVariant").back(), "SetInt AnswerVariant 1") << "Good: the neutral answer";
    ASSERT_NE(game->FinalConversation(), nullptr);
    EXPECT_EQ(game->FinalConversation()->Tag(), "Emotions");
    // Back during the final conversation: one exit, nothing more stored.
    game->HandleBackButtonClicked();
    game->HandleBackButtonClicked();
    // Gives anything still scheduled time to run, so that a late second exit or second store would
    // show up in the counts.
    bed->RunSeconds(5.0f);
    EXPECT_EQ(bed->ExitCount(), 1);
    EXPECT_EQ(bed->Results().size(), 1u);
    EXPECT_EQ(bed->Counter("Emotions", "Start"), 1);
}

class EmotionsSpeechReturnsTest : public EmotionsGameTest {
protected:
    // The first probe fails; the next, 10 s on, finds the service.
    EmotionsSpeechReturnsTest() { refuseSpeechProbes = 1; }
};

TEST_F(EmotionsSpeechReturnsTest, AllKnownWithoutSpeechAtTheStartGetsSayStagesOnceSpeechIsBack) {
    KnowAll();
    StartGame(2);
    bed->RunFrames(2);
    ASSERT_NE(Choose(), nullptr) << "speech unusable at the start: choosing";
    // Copied while the choose stages run, because the say stages that follow must use the same
    // words, though perhaps in another order.
    const std::vector<Platform::Ref<EmotionsLevelItemDescription>> chosen = game->StageArgs()->Items;
    Finish();  // the intro
    for (int stage = 0; stage < 3; ++stage) {
        ASSERT_NE(Choose(), nullptr);
        Finish();
        WaitForPictures();
        // The wait comes before the last tap, so speech is back by the time the final choose stage
        // ends and the game settles how to go on.
        if (stage == 2) bed->RunSeconds(10.0f);  // the next probe finds the speech service
        Tap(*Picture(true));
        Finish();  // known words: no naming
    }
    EXPECT_TRUE(RunUntil([&] { return Say() != nullptr; }, 1.0f));
    ASSERT_NE(Say(), nullptr);
    // This form of is_permutation takes no end for the second range, which must therefore hold at
    // least as many items as chosen.
    EXPECT_TRUE(std::is_permutation(chosen.begin(), chosen.end(), game->StageArgs()->Items.begin()));
    // The list starts empty again, so words completed by choosing are still asked for in the say
    // stages.
    EXPECT_TRUE(game->StageArgs()->CompletedItems.empty());
    EXPECT_EQ(Conversation(), "SayEmotionIntro");
    Finish();
    // The avatar shows the emotion for three times the animation's length, then asks.
    const std::string shown = CrossFades().back();
    const auto& animations = Say()->CorrectItem()->Animations;
    const auto it = std::find_if(animations.begin(), animations.end(), [&](const auto& a) { return a.Name == shown; });
    ASSERT_NE(it, animations.end());
    // For an animation of 2 s the show lasts 6 s: at 5.9 s nothing is said yet, and at 6.1 s the
    // question is running and the avatar is back in Idle1.
    bed->RunSeconds(it->Duration * 3.0f - 0.1f);
    EXPECT_TRUE(Conversation().empty());
    bed->RunSeconds(0.2f);
    EXPECT_EQ(Conversation(), "SayEmotion");
    EXPECT_EQ(CrossFades().back(), "Idle1");
    // A failed say turn still completes its word, so the next say stage follows without a mistake
    // being counted.
    Finish(false);
    EXPECT_EQ(game->StageArgs()->MistakesCount, 0) << "a failed say turn is no error";
    EXPECT_EQ(game->StageArgs()->CompletedItems.size(), 1u);
    ASSERT_NE(Say(), nullptr);
}

TEST_F(EmotionsGameTest, TheResetButtonClearsEveryItemsWordAboveThePlayersLevelToo) {
    KnowAll();
    StartGame(2);
    // The click clears the statistics and also leaves the game, hence the one exit. Five words are
    // checked although a run uses three, because the reset reaches past the run's own selection.
    Click("G:Reset[0]");
    EXPECT_EQ(bed->ExitCount(), 1);
    for (const char* tid : {"Word_Happy", "Word_Sad", "Word_Angry", "Word_Surprised", "Word_Scared"})
        EXPECT_EQ(bed->WordStatistic(tid, WordStatisticParameterName::TotalCorrectAnswers), 0) << tid;
}

// At level 1 the level offers 0 items, fewer than the 3 a run needs. The game leaves before it
// creates a stage, and the Start counter stays at 0, so the failed start does not count as a run.
TEST_F(EmotionsGameTest, FewerThanThreeWordsLeaveWithAnErrorAndStoreNothing) {
    StartGame(1);
    bed->RunFrames(2);
    EXPECT_EQ(bed->ExitCount(), 1);
    EXPECT_EQ(game->Stage(), nullptr);
    EXPECT_EQ(bed->Lines("Level First has 0 items to play; 3 are needed"), 1);
    EXPECT_TRUE(bed->Results().empty());
    EXPECT_EQ(bed->Counter("Emotions", "Start"), 0);
}

TEST_F(EmotionsGameTest, EmptyContentListsPlayNothingAndWaitNothing) {
    StartGame();
    // Taken by reference, so that clearing the lists changes the content the running game reads
    // and not a copy.
    EmotionsDescription& description = *game->Description();
    description.Conversations.WrongEmotionTids.clear();
    for (const auto& item : game->StageArgs()->Items) item->Animations.clear();
    Finish();
    Finish();
    WaitForPictures();
    EXPECT_TRUE(CrossFades().empty());
    // The missing animations are logged once, and the pictures still come in, so the stage can be
    // played without a cross-fade.
    EXPECT_EQ(bed->Lines("has no animations"), 1);
    EmotionLocationItemController& wrong = *Picture(false);
    Tap(wrong);
    EXPECT_TRUE(wrong.Hierarchy()->WrongBack->sceneNode().activeSelf()) << "shown wrong without a phrase";
    EXPECT_EQ(game->StageArgs()->MistakesCount, 1);
}

}  // namespace
}  // namespace Parlorama::Testing
