/*
 * Drives a mentor bubble through spoken lines and checks its events, sounds and show states. The
 * listeners append words to one journal, so a single string comparison proves both which events
 * came and in what order. Time passes only through RunFrame and RunFrames, which lets a test look
 * at the state right after a call and again once the one-second line has played out.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/engine/sound/tests/SoundPlayerTemplate.h"
#include "framework/ui/FrameworkUiModule.h"
#include "framework/ui/widgets/BubbleMentorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"

namespace Corvane::Testing {
namespace {

using UI::ShowState;

class BubbleMentor : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        RegisterFrameworkModules();
        Kestrel::Sound::Testing::CreateSoundPlayer();
        line = &Platform::AudioClip::Create("line", 1.0f);
        pop = &Platform::AudioClip::Create("pop", 0.1f);
        mentor = &Platform::SceneNode::Create("Mentor").AddComponent<UI::BubbleMentorController>();
        mentor->SetShowSound(pop);
        mentor->OnShow().AddListener([this] { journal += "show "; });
        mentor->OnStartSpeech().AddListener([this] { journal += "start "; });
        mentor->OnEndSpeech().AddListener([this] { journal += "end "; });
        mentor->OnHide().AddListener([this] { journal += "hide "; });
    }
    void TearDown() override { Platform::Engine::Reset(); }

    // Counts the Play entries for one clip name in the log; other events of the same clip do not
    // count.
    int Plays(const std::string& clip) const {
        int count = 0;
        for (const auto& entry : audio.entries())
            if (entry.clip == clip && entry.event == Platform::AudioLogEvent::Play) ++count;
        return count;
    }

    Platform::AudioLog audio;
    Platform::AudioClip* line = nullptr;
    Platform::AudioClip* pop = nullptr;
    UI::BubbleMentorController* mentor = nullptr;
    std::string journal;
};

// The second call comes while the bubble is Showing, so it adds a start but neither a show nor a
// second pop.
TEST_F(BubbleMentor, LinesInARowShowTheBubbleOnceAndEndAfterPlaying) {
    int ended = 0;
    mentor->PlayMentorSpeech(line, [&] { ++ended; });
    mentor->PlayMentorSpeech(line, [&] { ++ended; });
    EXPECT_EQ(Plays("pop"), 1);
    EXPECT_EQ(journal, "start show start ");
    EXPECT_TRUE(mentor->IsPlayingMentorSpeech());
    EXPECT_EQ(mentor->GetShowState(), ShowState::Showing);
    // 60 frames of 0.05 make 3 seconds, enough for both one-second lines.
    Platform::Engine::RunFrames(60, 0.05f);
    EXPECT_EQ(ended, 2);
    // Without auto-hide the bubble stays.
    EXPECT_EQ(journal, "start show start end end ");
    EXPECT_EQ(mentor->GetShowState(), ShowState::Showing);
}

// With no clip, start, show, end and hide all arrive inside the call, before any frame runs. No
// tween is handed over, so the state rests at Hiding.
TEST_F(BubbleMentor, ALineThatDoesNotPlayEndsAtOnce) {
    mentor->SetAutoHide(true);
    int ended = 0;
    mentor->PlayMentorSpeech(static_cast<Platform::AudioClip*>(nullptr), [&] { ++ended; });
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(journal, "start show end hide ");
    EXPECT_EQ(mentor->GetShowState(), ShowState::Hiding);
    // Starting while hiding shows again, without the appearance sound.
    mentor->PlayMentorSpeech(line);
    EXPECT_EQ(mentor->GetShowState(), ShowState::Showing);
    EXPECT_EQ(Plays("pop"), 1);
    mentor->Clear();
    Platform::Engine::RunFrame(0.05f);
    EXPECT_FALSE(mentor->IsPlayingMentorSpeech());
    EXPECT_EQ(mentor->GetShowState(), ShowState::Hiding);
}

// The show and the hide finish through the tween given to SetTween, and a later tween replaces the
// earlier one.
TEST_F(BubbleMentor, HandedTweensFinishTheShowAndTheHide) {
    mentor->SetAutoHide(true);
    mentor->PlayMentorSpeech(line);
    float alpha = 0;
    Platform::Tween first = Platform::Tweens::Value<float>(0.0f, 1.0f, 0.5f, [&](float a) { alpha = a; });
    mentor->SetTween(first);
    Platform::Tween second = Platform::Tweens::Value<float>(0.0f, 1.0f, 0.2f, [&](float a) { alpha = a; });
    mentor->SetTween(second);
    EXPECT_FALSE(first.IsActive());
    // 0.25 seconds outlast the second tween of 0.2, though not the replaced one of 0.5.
    Platform::Engine::RunFrames(5, 0.05f);
    EXPECT_EQ(mentor->GetShowState(), ShowState::Showed);
    // Another 1.5 seconds carry the clock past the end of the line, and auto-hide begins.
    Platform::Engine::RunFrames(30, 0.05f);
    EXPECT_EQ(mentor->GetShowState(), ShowState::Hiding);
    mentor->SetTween(Platform::Tweens::Value<float>(1.0f, 0.0f, 0.2f, [&](float a) { alpha = a; }));
    Platform::Engine::RunFrames(5, 0.05f);
    EXPECT_EQ(mentor->GetShowState(), ShowState::Hidden);
    // A tween that ends when the bubble is already Hidden leaves the state alone.
    mentor->SetTween(Platform::Tweens::Value<float>(1.0f, 0.0f, 0.2f, [&](float a) { alpha = a; }));
    Platform::Engine::RunFrames(5, 0.05f);
    EXPECT_EQ(mentor->GetShowState(), ShowState::Hidden);
}

}  // namespace
}  // namespace Corvane::Testing
