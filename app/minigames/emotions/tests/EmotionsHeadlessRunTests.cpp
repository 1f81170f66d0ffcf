/*
 * Plays whole runs of the game frame by frame, from StartGame to the exit, and then checks what
 * the run logged and stored. Play() makes the picture taps, while the answers scripted before
 * StartGame serve the listening turns. One test starts with new words and expects three choose
 * stages and no say stage; the other marks the words as known first and expects the reverse.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/minigames/emotions/tests/EmotionsGameSupport.h"

namespace Parlorama::Testing {
namespace {

// The sample game played as its app state starts it: the child's finger (the input driver) taps
// the picture whose word owns the animation the avatar shows, its voice (the recognition
// emulator) answers every listening turn.
class EmotionsHeadlessRun : public EmotionsGameTest {
protected:
    // The loop ends at the first exit or after 60 * 240 = 14400 frames, so a run that gets stuck
    // fails on the ExitCount check instead of hanging the test.
    void Play() {
        EmotionStageBase* tapped = nullptr;
        for (int frame = 0; frame < 60 * 240 && bed->ExitCount() == 0; ++frame) {
            bed->RunFrames(1);
            ChooseEmotionStage* stage = Choose();
            // A tap waits until no conversation is running and at least one cross-fade is
            // recorded, because back() below needs a list that is not empty. The comparison with
            // tapped keeps a stage from being answered twice while it winds down.
            if (stage == nullptr || stage == tapped || !Conversation().empty() || CrossFades().empty()) continue;
            const std::string shown = CrossFades().back();
            for (const auto& item : stage->Items()) {
                const auto& animations = item->Description()->Animations;
                const bool owns = std::any_of(animations.begin(), animations.end(), [&](const auto& a) { return a.Name == shown; });
                // Tapped once it has arrived.
                if (owns && item->Hierarchy()->sceneNode().activeSelf() && std::abs(item->Hierarchy()->transform().position().x - 3.2f) < 1e-3f) {
                    Tap(*item);
                    tapped = stage;
                    break;
                }
            }
        }
    }
};

TEST_F(EmotionsHeadlessRun, NewWordsArePickedNamedAndRepeatedAndTheRunIsStored) {
    bed->ScriptAnswers({}, MiniGameTestbed::Answer::Right, 0.5f);
    StartGame(3);
    ASSERT_NE(Choose(), nullptr);
    // Copied before Play(), because the statistics of these words are read after the game has
    // exited.
    const std::vector<Platform::Ref<EmotionsLevelItemDescription>> words = game->StageArgs()->Items;
    Play();
    EXPECT_EQ(bed->ExitCount(), 1);
    EXPECT_EQ(bed->Lines("HandleChooseStageCompleted"), 3);
    EXPECT_EQ(bed->Lines("[Emotions] Start SayEmotionStage"), 0);
    EXPECT_EQ(bed->Results(), std::vector<std::string>{"10"});
    EXPECT_EQ(bed->Counter("Emotions", "Start"), 1);
    EXPECT_EQ(bed->Counter("Emotions", "NextItemIndex"), 0);
    for (const auto& word : words) {
        const std::string tid = word->Word->FirstNameTid();
        EXPECT_EQ(bed->WordStatistic(tid, WordStatisticParameterName::TotalCorrectAnswers), 1) << tid;
        EXPECT_GT(bed->WordStatistic(tid, WordStatisticParameterName::SkipCount), 0) << tid;
    }
    EXPECT_EQ(bed->Lines("[EmotionsController] "), 0) << "no error of the game";
}

TEST_F(EmotionsHeadlessRun, KnownWordsAreSaidAndTheRunIsStored) {
    KnowAll();
    // The script holds a wrong answer on purpose: the run must still store the same result as one
    // without it.
    bed->ScriptAnswers({MiniGameTestbed::Answer::Right, MiniGameTestbed::Answer::Wrong}, MiniGameTestbed::Answer::Right, 0.5f);
    StartGame(3);
    ASSERT_NE(Say(), nullptr);
    Play();
    EXPECT_EQ(bed->ExitCount(), 1);
    EXPECT_EQ(bed->Lines("[Emotions] Start SayEmotionStage"), 3);
    EXPECT_EQ(bed->Lines("HandleChooseStageCompleted"), 0);
    // A wrong answer in a say stage is no error of the run.
    EXPECT_EQ(bed->Results(), std::vector<std::string>{"10"});
    EXPECT_EQ(bed->Counter("Emotions", "Start"), 1);
    // The rotation moves on to where this run's selection ended; after the run of new words above
    // the counter reads 0.
    EXPECT_EQ(bed->Counter("Emotions", "NextItemIndex"), game->Selection().NextIndex);
}

}  // namespace
}  // namespace Parlorama::Testing
