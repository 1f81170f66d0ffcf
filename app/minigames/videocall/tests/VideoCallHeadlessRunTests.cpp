/*
 * Plays whole calls to their exit and then checks the results, the counter and the log. Play looks
 * at the current stage once per frame and reacts with taps, so the tests do not steer the stages
 * themselves. The online run takes its answers from scripted speech, while the offline one relies
 * on the emojis that Play taps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/minigames/videocall/tests/VideoCallGameSupport.h"

namespace Parlorama::Testing {
namespace {

// The sample call played as its app state starts it: the child's finger (the input driver)
// presses the call button once it is active and taps the emoji whose word's first name is the
// running conversation's first answer; its voice (the recognition emulator) answers the turns.
class VideoCallHeadlessRun : public VideoCallGameTest {
protected:
    void Play(bool firstEmojiWrong) {
        // Starts as true when no wrong tap is wanted. Otherwise the first pass taps an emoji with
        // right == false and sets the flag, and the next pass matches the right emoji.
        bool wrongTapped = !firstEmojiWrong;
        const VideoCallConversationStage* tapped = nullptr;
        // Gives up after 7200 frames, so a call that hangs fails on the exit count.
        for (int frame = 0; frame < 60 * 120 && bed->ExitCount() == 0; ++frame) {
            bed->RunFrames(1);
            if (IntroVideoCallStage* intro = Intro(); intro != nullptr && intro->CallButtonActivated()) {
                TapCallButton();
                continue;
            }
            VideoCallConversationStage* talk = Talk();
            if (talk == nullptr || talk == tapped || !talk->EmojisShown() || talk->Emojis().empty() || !talk->Emojis()[0]->Interactable) continue;
            const std::string expected = talk->Conversation()->Answers()->Tids.front();
            for (const auto& emoji : talk->Emojis()) {
                const bool right = emoji->EmojiDescription()->Word->FirstNameTid() == expected;
                if (right == wrongTapped) {
                    TapAt(*emoji->Transform());
                    // Set for the right tap alone, so the same stage is tapped again after a wrong
                    // one.
                    if (right) tapped = talk;
                    wrongTapped = true;
                    break;
                }
            }
        }
    }
};

TEST_F(VideoCallHeadlessRun, AnOnlineCallIsAnsweredByVoiceAndStored) {
    bed->ScriptAnswers({}, MiniGameTestbed::Answer::Right, 0.5f);
    StartGame();
    Play(false);
    EXPECT_EQ(bed->ExitCount(), 1);
    EXPECT_EQ(Said("Completed"), 3) << "hello, questions, goodbye";
    EXPECT_EQ(bed->Results(), std::vector<std::string>{"10"});
    EXPECT_EQ(bed->Counter("VideoCall", "Start"), 1);
    EXPECT_EQ(bed->Lines("[VideoCallController] "), 0) << "no error of the game";
    bed->StopGame();
    EXPECT_FLOAT_EQ(Camera().GetOrthographicSize(), 5.0f);
    EXPECT_EQ(Camera().Transform().position(), startPosition);
}

class VideoCallOfflineRun : public VideoCallHeadlessRun {
protected:
    VideoCallOfflineRun() { refuseSpeechProbes = 100; }
};

TEST_F(VideoCallOfflineRun, AnOfflineCallIsAnsweredWithEmojisAndAWrongOneCountsOnce) {
    StartGame();
    bed->RunFrames(2);
    Play(true);
    EXPECT_EQ(bed->ExitCount(), 1);
    EXPECT_EQ(Said("Clicked"), 3) << "one wrong, then the right one in each emoji conversation";
    EXPECT_EQ(bed->Results(), std::vector<std::string>{"6"}) << "one error";
    EXPECT_EQ(bed->Counter("VideoCall", "Start"), 1);
}

}  // namespace
}  // namespace Parlorama::Testing
