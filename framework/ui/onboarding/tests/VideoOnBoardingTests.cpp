/*
 * Plays registered test videos in the onboarding window with simulated frames, then checks which
 * events were reported and whether the window closed. Open builds player, informer and controller
 * on one scene node, and Run moves time forward until the window closes or the time is up. Events
 * are read back as text lines through Calls, which adds up over a whole test, so some checks look
 * at the last line alone. The stage table at the end needs no window, since it calls static
 * functions of the informer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/onboarding/VideoOnBoardingView.h"
#include "framework/ui/onboarding/tests/OnBoardingFixture.h"
#include "framework/ui/windows/ControllerFactory.h"
#include "platform/video/VideoMediaCatalog.h"

namespace Corvane::Testing {
namespace {

using Strings = std::vector<std::string>;
constexpr const char* kVideo = "https://video.test/intro.mp4";
constexpr float kFrame = 0.1f;

class VideoOnBoarding : public OnBoardingTest {
protected:
    void SetUp() override {
        OnBoardingTest::SetUp();
        Start();
    }

    // Opens the window on a player set up with the address; the media lasts seconds.
    void Open(const std::string& address, double seconds, Platform::VideoLocation location = Platform::VideoLocation::AbsolutePathOrUrl) {
        // The catalog takes milliseconds. With 0 seconds nothing is registered, so the address is
        // either missing or keeps the entry the test added itself.
        if (seconds > 0) Platform::VideoMediaCatalog::Add({address, seconds * 1000.0});
        Platform::SceneNode& node = Platform::SceneNode::Create("VideoOnBoardingView");
        player = &node.AddComponent<Platform::VideoPlayer>();
        player->SetLocation(location);
        player->SetPath(address);
        informer = &node.AddComponent<UI::VideoOnBoardingViewInformer>();
        informer->SetPlayer(player);
        window = Informers::ControllerFactory::Create<UI::VideoOnBoardingViewController>(*informer);
        window->Initialize();
    }
    // Frames of kFrame until the time has passed or the window closed.
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 22.5 / 0.1 gives 225 frames even if the
        // float quotient lands just below.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f) && !window->IsClosed(); ++i) Platform::Engine::RunFrame(kFrame);
    }

    // A second Open replaces all three members, so they describe the latest window.
    Platform::VideoPlayer* player = nullptr;
    UI::VideoOnBoardingViewInformer* informer = nullptr;
    std::shared_ptr<UI::VideoOnBoardingViewController> window;
};

TEST_F(VideoOnBoarding, WatchedToTheEndReportsEachQuarterThenTheEnd) {
    Open(kVideo, 40.0);
    Run(45.0f);
    EXPECT_EQ(Calls("event VideoOnBoardingWatched"),
              (Strings{"event VideoOnBoardingWatched {Stage=int:0}", "event VideoOnBoardingWatched {Stage=int:25}",
                       "event VideoOnBoardingWatched {Stage=int:50}", "event VideoOnBoardingWatched {Stage=int:75}",
                       "event VideoOnBoardingWatched {Stage=int:100}"}));
    EXPECT_TRUE(window->IsClosed());
}

TEST_F(VideoOnBoarding, TheEndBeforeTheCheckOfTheLastQuarterSendsNoHundred) {
    Open(kVideo, 40.0);
    Run(22.5f);
    // 22.5 s of 40 s is 56 %, so 50 has been sent and 75 is due next.
    ASSERT_EQ(informer->NextProgressEventSent(), 75);
    // 50 ms before the end is less than one frame: the video ends before the next check, and
    // neither 75 nor 100 is sent.
    player->Seek(39950.0);
    Run(1.0f);
    EXPECT_TRUE(window->IsClosed());
    EXPECT_EQ(Calls("event VideoOnBoardingWatched").back(), "event VideoOnBoardingWatched {Stage=int:50}");
}

TEST_F(VideoOnBoarding, SkipReportsTheWatchedQuarterAndCloses) {
    Open(kVideo, 40.0);
    // About 13 s of 40 s is 32 %, which counts as the 25 stage.
    Run(13.05f);
    informer->SkipButtonClickHandler();
    EXPECT_EQ(Calls("event VideoOnBoardingSkipped"), Strings{"event VideoOnBoardingSkipped {Stage=int:25}"});
    EXPECT_TRUE(window->IsClosed());
}

TEST_F(VideoOnBoarding, AVideoUnderOneSecondCountsAsNothingWatched) {
    Open(kVideo, 0.8);
    Run(0.5f);
    // 0.5 s of 0.8 s would be 62 %, but a length under one second gives 0.
    EXPECT_EQ(informer->GetVideoProgressPercent(), 0);
    informer->SkipButtonClickHandler();
    EXPECT_EQ(Calls("event VideoOnBoardingSkipped"), Strings{"event VideoOnBoardingSkipped {Stage=int:0}"});
}

TEST_F(VideoOnBoarding, AMissingFileOrAFailingPlayerReportsTheErrorAndCloses) {
    Open("/nonexistent/missing.mp4", 0.0);
    Platform::Engine::RunFrame(kFrame);
    EXPECT_TRUE(window->IsClosed());
    EXPECT_EQ(Calls("event VideoOnBoardingError"), Strings{"event VideoOnBoardingError {ErrorCode=text:LoadFailed}"});

    Platform::VideoMediaCatalog::Add({"https://video.test/broken.mp4", 20000.0, 1, false, 5000.0});
    Open("https://video.test/broken.mp4", 0.0);
    // The entry lasts 20 s, so a window that closes within 8 s was closed by the failure and not
    // by the end.
    Run(8.0f);
    EXPECT_TRUE(window->IsClosed());
    EXPECT_EQ(Calls("event VideoOnBoardingError").back(), "event VideoOnBoardingError {ErrorCode=text:DecodeFailed}");
    EXPECT_EQ(Calls("event VideoOnBoardingError").size(), 2u);
}

TEST(VideoOnBoardingStages, NextReportAndStageTable) {
    struct Case {
        int percent, stage, next;
    };
    // After 100 comes 110, which no percentage reaches, so nothing follows the last stage.
    for (const Case& c : std::vector<Case>{{0, 0, 25}, {24, 0, 25}, {25, 25, 50}, {74, 50, 75}, {99, 75, 100}, {100, 100, 110}}) {
        EXPECT_EQ(UI::VideoOnBoardingViewInformer::GetCurrentProgressEventPercent(c.percent), c.stage) << c.percent;
        EXPECT_EQ(UI::VideoOnBoardingViewInformer::NextReportAfter(c.percent), c.next) << c.percent;
    }
}

}  // namespace
}  // namespace Corvane::Testing
