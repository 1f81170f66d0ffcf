// The menu's start queue and the view's blinking icons.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/shell/menu/MainMenuView.h"
#include "app/shell/menu/tests/MenuSupport.h"
#include "platform/device/PhoneBridge.h"
#include "platform/device/RuntimePermissions.h"
#include "platform/engine/Time.h"

namespace Parlorama::Testing {
namespace {

// An empty component, there only to give the starter a host whose node a test can destroy.
struct StarterHost : Platform::ComponentT<StarterHost> {};

class Starter : public MenuTest {
protected:
    // The permission is granted and the volume is up before the data starts, so neither of these
    // steps finds a reason to show a window.
    void SetUp() override {
        MenuTest::SetUp();
        Platform::RuntimePermissions::SetGranted("android.permission.RECORD_AUDIO", true);
        Platform::PhoneBridge::SetMusicStreamVolume(10);
        StartWithData();
    }
};

TEST_F(Starter, WithNothingToShowTheWindowStepsTakeAFrameEachAndTheLastRaisesCompleted) {
    auto& host = Platform::SceneNode::Create("Host").AddComponent<StarterHost>();
    MainMenuStarter starter;
    int completed = 0;
    int completedFrame = -1;
    // Subscribed before Start, so a completion raised early would not be missed.
    starter.Completed.Add([&] {
        ++completed;
        completedFrame = Platform::Time::frameCount();
    });
    starter.Start(host);
    std::vector<std::pair<std::string, int>> finished;
    // The queue reports its own end through the same event. That report and null ones are left
    // out, so the list holds only the steps, each with the frame it ended in.
    starter.Queue()->Finished().Add([&](const Kestrel::Engine::Tasks::ProgressReport& report) {
        if (report && report->Task.get() != starter.Queue().get()) finished.emplace_back(report->FullName, Platform::Time::frameCount());
    });
    app.RunSeconds(1.0f);
    ASSERT_EQ(completed, 1);
    std::vector<std::string> names;
    for (const auto& [name, frame] : finished) names.push_back(name);
    // This guards the iterator arithmetic below, which needs seven entries. Only the last seven
    // names are compared, so steps may be added at the front of the queue without a change here.
    ASSERT_GE(names.size(), 7u);
    const std::vector<std::string> tail(names.end() - 7, names.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"MainMenuBeforeStartQueue.CheckSoundVolume", "MainMenuBeforeStartQueue.WaitCheckSoundVolume",
                                              "MainMenuBeforeStartQueue.ShowEmailSharing", "MainMenuBeforeStartQueue.WaitEmailSharingClosed",
                                              "MainMenuBeforeStartQueue.ShowEmailSharing", "MainMenuBeforeStartQueue.WaitEmailSharingClosed",
                                              "MainMenuBeforeStartQueue.StartMainMenu"}));
    // Steps 4 to 7 need no window: each ends within its task's first frames (a step task begins a
    // frame after the one before it ends, and a wait checks its token in the frame after).
    const std::size_t four = finished.size() - 5;
    // With exactly seven records the start index is 7 - 5 = 2, the first ShowEmailSharing, and the
    // loop compares 2 with 3, 3 with 4 and 4 with 5. The gap before StartMainMenu is not checked.
    for (std::size_t i = four; i + 1 < four + 4; ++i) EXPECT_LE(finished[i + 1].second - finished[i].second, 2) << finished[i + 1].first;
    EXPECT_TRUE(MainMenuStarter::SoundVolumeChecked());
}

TEST_F(Starter, AStarterWhoseHostGoesNeverCompletes) {
    auto& host = Platform::SceneNode::Create("Host").AddComponent<StarterHost>();
    MainMenuStarter starter;
    int completed = 0;
    starter.Completed.Add([&] { ++completed; });
    starter.Start(host);
    // The host goes before a single frame has run, while the starter itself lives on to the end of
    // the test, so only the loss of the host can keep Completed from being raised.
    Platform::EngineObject::Destroy(host.sceneNode());
    app.RunSeconds(1.0f);
    EXPECT_EQ(completed, 0);
}

TEST(MainMenuViewBlink, TheNextIconIsTheDrawUnlessItRepeatsTheLast) {
    struct Case {
        int count, last, draw, expected;
    };
    // A draw equal to the last icon moves on by one and wraps: of three icons, last 0 and draw 0
    // give 1, last 2 and draw 2 give 0. A different draw stands: last 2 and draw 1 give 1.
    for (const Case& c : {Case{1, 0, 0, 0}, Case{3, 0, 0, 1}, Case{3, 1, 1, 2}, Case{3, 2, 2, 0}, Case{3, 2, 1, 1}, Case{2, 0, 1, 1}}) {
        EXPECT_EQ(MainMenuViewInformer::NextBlinkIndex(c.count, c.last, c.draw), c.expected) << c.count << " " << c.last << " " << c.draw;
        // A single icon has no other to change to, so there the repeat is right.
        if (c.count > 1) {
            EXPECT_NE(MainMenuViewInformer::NextBlinkIndex(c.count, c.last, c.draw), c.last);
        }
    }
}

}  // namespace
}  // namespace Parlorama::Testing
