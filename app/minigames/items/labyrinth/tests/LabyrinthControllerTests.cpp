/*
 * Tests the labyrinth's controller: which level it picks for a player, which language its phrases
 * take, what is said and animated in which order, and how a run ends. The level choice is tested
 * on bare level records; the other tests start whole games on the fixture's test bed and compare
 * logs, results, exits and a timeline of clips and talk changes. The bed keeps counting across the
 * games of one test, so loops stop each game and either clear the log or compare with counts taken
 * beforehand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/minigames/items/labyrinth/tests/LabyrinthGameSupport.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace Parlorama::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The default size is one that ChooseLevel accepts, so tests that are not about sizes can leave it
// out.
LabyrinthLevelDescription& MakeLevel(const std::string& name, int offset, Platform::Vector2Int size = {10, 10}) {
    auto& level = Platform::DataAsset::Create<LabyrinthLevelDescription>();
    level.SetName(name);
    level.AvatarLevelOffset = offset;
    level.Size = size;
    return level;
}

// With a minimal level of 3, the offsets put A, B and C at player levels 3, 4 and 5. Level 6 would
// match Tiny exactly, but its size is refused and the choice falls back to C; 9 also ends at C,
// and 1, below them all, gets the lowest, A.
TEST(LabyrinthLevelChoice, ExactLevelElseGreatestBelowElseLowestAndTooSmallSizesRefused) {
    Platform::Engine::Reset();
    std::vector<Platform::Ref<LabyrinthLevelDescription>> levels{MakeLevel("A", 0), MakeLevel("B", 1), MakeLevel("C", 2),
                                                                MakeLevel("Tiny", 3, {4, 4}), MakeLevel("Flat", 4, {10, 3})};
    struct Case {
        int player;
        const char* expected;
    };
    for (const Case& c : {Case{3, "A"}, Case{4, "B"}, Case{5, "C"}, Case{6, "C"}, Case{9, "C"}, Case{1, "A"}}) {
        LabyrinthLevelDescription* chosen = LabyrinthController::ChooseLevel(levels, 3, c.player);
        ASSERT_NE(chosen, nullptr) << c.player;
        EXPECT_EQ(chosen->name(), c.expected) << c.player;
    }
    // The refused sizes are named once per choice.
    Platform::RecordingLogSink log;
    LabyrinthController::ChooseLevel(levels, 3, 6);
    int refused = 0;
    for (const auto& e : log.entries()) refused += e.message.find("refused") != std::string::npos ? 1 : 0;
    // Tiny and Flat, one message each.
    EXPECT_EQ(refused, 2);
    // With no acceptable size left there is no fallback, and the result is null.
    std::vector<Platform::Ref<LabyrinthLevelDescription>> onlyBad{MakeLevel("Tiny", 0, {5, 3})};
    EXPECT_EQ(LabyrinthController::ChooseLevel(onlyBad, 3, 3), nullptr);
    Platform::Engine::Reset();
}

TEST(LabyrinthLevelChoice, EqualLevelsAreChosenAtRandom) {
    Platform::Engine::Reset();
    // The fixed seed makes the draws repeatable, so the limits below cannot fail by chance from
    // one run to the next.
    Platform::Random::InitState(7);
    std::vector<Platform::Ref<LabyrinthLevelDescription>> levels{MakeLevel("A", 0), MakeLevel("B", 0), MakeLevel("Low", -1)};
    int a = 0;
    for (int i = 0; i < 200; ++i) a += LabyrinthController::ChooseLevel(levels, 3, 3)->name() == "A" ? 1 : 0;
    // An even choice gives about 100 of 200. The limits of 60 and 140 lie more than five standard
    // deviations (about 7 each) away, yet a choice stuck on one level, at 0 or 200, fails.
    EXPECT_GT(a, 60);
    EXPECT_LT(a, 140);
    // Below both: the greatest below is either equal one.
    std::vector<Platform::Ref<LabyrinthLevelDescription>> below{MakeLevel("A", 0), MakeLevel("B", 0)};
    int b = 0;
    for (int i = 0; i < 200; ++i) b += LabyrinthController::ChooseLevel(below, 3, 8)->name() == "B" ? 1 : 0;
    EXPECT_GT(b, 60);
    EXPECT_LT(b, 140);
    Platform::Engine::Reset();
}

using LabyrinthControllerTest = LabyrinthGameTest;

// The limit is exclusive: offsets 0 to 2 use native phrases, 3 and 4 do not.
TEST_F(LabyrinthControllerTest, NativePhrasesForTheFirstThreeLevelsOfTheGame) {
    for (int offset : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(offset);
        LabyrinthController& labyrinth = StartGame(LabyrinthMinimalLevel + offset);
        ASSERT_NE(labyrinth.Level(), nullptr);
        EXPECT_EQ(labyrinth.UseNativePhrases(), offset < 3);
        EXPECT_EQ(bed->Lines("Level selected "), 1);
        bed->StopGame();
        // Clearing the log lets the next round expect exactly one "Level selected" line again.
        bed->Log().Clear();
    }
}

TEST_F(LabyrinthControllerTest, MinimalLevelComesFromTheMenuEntryElseFromItsOwnHeader) {
    // The menu's entry says 3; a header of 0 does not change the phrase language.
    auto header = Header();
    // If this 0 counted, native phrases would end below player level 3, and the first expectation
    // would fail. The second part removes the menu's entry and expects just that.
    header->MinimalAvatarLevel = 0;
    EXPECT_TRUE(StartGame(LabyrinthMinimalLevel, header).UseNativePhrases());
    bed->StopGame();
    // Without the menu's entry the game's own header counts.
    Accessor().GetGeneralDescription()->MiniGames.clear();
    EXPECT_FALSE(StartGame(LabyrinthMinimalLevel, header).UseNativePhrases());
}

// Each case starts an item by hand and compares the whole timeline. In native mode the lead phrase
// is the _English clip, otherwise the _Gizmotalk one; the words' names are _Gizmotalk in both.
// From index 1 on, the previous target's name comes first, then the lead, then the new name.
TEST_F(LabyrinthControllerTest, AnnouncementFollowsTheTableInBothModes) {
    struct Case {
        int level;
        int index;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {3, 0, {"Say_Labirint_Intro_English", "Word_Cat_Gizmotalk", "Talk True", "Talk False"}},
        {6, 0, {"Say_Labirint_Intro_Gizmotalk", "Talk True", "Word_Cat_Gizmotalk", "Talk False"}},
        {3, 1, {"Word_Dog_Gizmotalk", "Talk True", "Say_Labirint_Pick_First_English", "Talk False", "Word_Cat_Gizmotalk", "Talk True",
                "Talk False"}},
        {6, 2, {"Word_Dog_Gizmotalk", "Talk True", "Say_Labirint_Pick_Second_Gizmotalk", "Word_Cat_Gizmotalk", "Talk False"}},
        // Fourth item: no lead phrase.
        {6, 3, {"Word_Dog_Gizmotalk", "Talk True", "Word_Cat_Gizmotalk", "Talk False"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.index));
        LabyrinthController& labyrinth = StartGame(c.level);
        bed->RunSeconds(1.0f);
        talk = "Talk False";
        labyrinth.StartItem(c.index, c.index == 0 ? std::string() : "Word_Dog", "Word_Cat");
        // English index 0: talk starts in the frame of the lead; native: with the name, after it.
        EXPECT_EQ(Timeline(8.0f), c.expected);
        EXPECT_EQ(labyrinth.UseNativePhrases(), c.level < 6);
        bed->StopGame();
    }
}

// Index 1 takes its lead from TidPickFirst, which is replaced here by an id the log reports as
// having no clip. The switch lasts beyond the phrase: UseNativePhrases itself turns false.
TEST_F(LabyrinthControllerTest, MissingNativeLeadSwitchesTheRunToEnglish) {
    LabyrinthController& labyrinth = StartGame(LabyrinthMinimalLevel);
    ASSERT_TRUE(labyrinth.UseNativePhrases());
    labyrinth.Description()->TidPickFirst = "Say_Labirint_Gizmotalk_Only";
    labyrinth.StartItem(1, "Word_Dog", "Word_Cat");
    EXPECT_FALSE(labyrinth.UseNativePhrases());
    EXPECT_EQ(bed->Lines("Clip not defined tid=Say_Labirint_Gizmotalk_Only"), 2);
}

TEST_F(LabyrinthControllerTest, WrongPictureIsAnErrorWithItsPhraseAndAnimation) {
    LabyrinthController& labyrinth = StartGame(LabyrinthMinimalLevel);
    bed->RunSeconds(0.5f);
    // Two wrong pictures directly after each other count as two errors, but the timeline below
    // holds the phrase only once.
    labyrinth.HandleWrongItemCollected("Word_Cat");
    labyrinth.HandleWrongItemCollected("Word_Cat");
    EXPECT_EQ(labyrinth.ErrorsCount(), 2);
    EXPECT_THAT(animators.Lines(), ::testing::Contains("SetInt AnswerVariant 0"));
    animators.Clear();
    EXPECT_EQ(Timeline(3.0f), (std::vector<std::string>{"Say_Market_WeDontNeed_English", "Talk True", "Talk False"}));
    // Errors alone do not end the game.
    EXPECT_EQ(bed->ExitCount(), 0);
}

// The number of errors sets the experience, the closing phrase and the last animation together:
// none gives 10, two give 6 and three give 3.
TEST_F(LabyrinthControllerTest, CompletionAddsTheRowAndLeavesInRealTime) {
    struct Case {
        int errors;
        const char* experience;
        const char* phrase;
        const char* answer;
    };
    for (const Case& c : {Case{0, "10", "Say_General_BestResult_English", "SetInt AnswerVariant 3"},
                          Case{2, "6", "Say_General_GoodResult_English", "SetInt AnswerVariant 2"},
                          Case{3, "3", "Say_General_BadResult_English", "SetInt AnswerVariant 1"}}) {
        SCOPED_TRACE(c.errors);
        // Exits and results add up over the three rounds, so each round compares with the counts
        // from before its start.
        const int exits = bed->ExitCount();
        const std::size_t results = bed->Results().size();
        LabyrinthController& labyrinth = StartGame(LabyrinthMinimalLevel);
        for (int i = 0; i < c.errors; ++i) labyrinth.HandleWrongItemCollected("Word_Cat");
        // Lets the reactions to the wrong pictures pass, so that the animator lines after the
        // clear belong to the completion alone.
        bed->RunSeconds(3.0f);
        animators.Clear();
        labyrinth.HandleLocationCompleted("Word_Cat");
        const std::vector<std::string> answers = animators.Lines();
        // Two answers are triggered at once: variant 4 comes first in each case, then the one that
        // depends on the errors.
        EXPECT_THAT(answers, ElementsAre("SetTrigger Answer", "SetInt AnswerVariant 4", "SetTrigger Answer", c.answer));
        ASSERT_EQ(bed->Results().size(), results + 1);
        EXPECT_EQ(bed->Results().back(), c.experience);
        // The last name, then the result phrase as the exit delay starts.
        std::vector<std::string> timeline;
        // Runs frame by frame up to the moment the exit delay becomes active. The cap of 300
        // frames makes a delay that never starts fail the test instead of hanging it.
        for (int frame = 0; frame < 300 && !labyrinth.DelayExitTween().IsActive(); ++frame) {
            const auto lines = Timeline(MiniGameTestbed::Frame);
            timeline.insert(timeline.end(), lines.begin(), lines.end());
        }
        EXPECT_THAT(timeline, ElementsAre("Word_Cat_Gizmotalk", c.phrase));
        // The delay runs in real time: a paused game still leaves.
        Platform::Time::SetTimeScale(0.0f);
        // Nothing may have left after 2.4 seconds, and the exit must have come by 2.6, all with
        // the game's time standing still.
        bed->RunSeconds(2.4f);
        EXPECT_EQ(bed->ExitCount(), exits);
        bed->RunSeconds(0.2f);
        EXPECT_EQ(bed->ExitCount(), exits + 1);
        // The time scale is global; left at 0 it would freeze the next round's game.
        Platform::Time::SetTimeScale(1.0f);
        bed->StopGame();
    }
}

TEST_F(LabyrinthControllerTest, BackLeavesAtOnceWithoutResult) {
    LabyrinthController& labyrinth = StartGame(LabyrinthMinimalLevel);
    ASSERT_NE(labyrinth.Window(), nullptr);
    labyrinth.Window()->BackButton->onClick.Invoke();
    EXPECT_EQ(bed->ExitCount(), 1);
    EXPECT_THAT(bed->Results(), IsEmpty());
    // A Ref turns null when its object is destroyed, which a plain pointer could not show. It is
    // taken before StopGame, while the controller can still be asked for its root.
    const Platform::Ref<Platform::SceneNode> root(labyrinth.Root());
    bed->StopGame();
    // Gives the engine one frame to carry out the destruction before the check.
    bed->RunFrames(1);
    EXPECT_FALSE(root);
}

}  // namespace
}  // namespace Parlorama::Testing
