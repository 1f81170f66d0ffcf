// The frame every game runs on: services, debug buttons, bundles, counters, exit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/conversation/progress/GameCounters.h"
#include "app/conversation/progress/PlayerModel.h"
#include "app/conversation/recognition/RecognitionAvailabilityService.h"
#include "app/minigames/frame/MiniGameController.h"
#include "app/minigames/frame/MiniGameResultUtils.h"
#include "app/minigames/frame/tests/support/MiniGameTestbed.h"
#include "app/shell/debug/DebugMenuController.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/testing/Frames.h"

namespace Parlorama {

// Notes what the frame asks of it in one journal shared with the test.
class JournalGame final : public MiniGameController {
    PLATFORM_CLASS(JournalGame, "Parlorama.Testing", PLATFORM_BASE(MiniGameController))

public:
    explicit JournalGame(Platform::Ref<MiniGameHeaderDescription> header) : MiniGameController(std::move(header)) {}

    // The journal is static, so it outlives the game and OnDispose can still be read after the
    // controller is gone. It also carries over between tests, which is why SetUp clears it.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    // What the game does when its bundles are ready; nothing by default.
    static std::function<void(JournalGame&)>& WhenLoaded() {
        // Must be set before the game starts: without bundles, OnBundlesLoaded runs inside the
        // start itself.
        static std::function<void(JournalGame&)> action;
        return action;
    }

    using MiniGameController::AssetsManager;
    using MiniGameController::PlayerModel;

protected:
    void OnInitialize() override { Journal().push_back("OnInitialize"); }
    void OnBundlesLoaded() override {
        // Noted before the action runs, so entries the action causes come after this one.
        Journal().push_back("OnBundlesLoaded");
        if (WhenLoaded()) WhenLoaded()(*this);
    }
    void OnCompleteButtonClicked() override { Journal().push_back("OnCompleteButtonClicked"); }
    void OnResetButtonClicked() override { Journal().push_back("OnResetButtonClicked"); }
    void OnDispose() override { Journal().push_back("OnDispose"); }
};

namespace {

using Testing::MiniGameTestbed;
using ::testing::ElementsAre;

constexpr const char* Layer = "TestLayer";

// Holds a testbed with three shipped bundles. The bed is not started here, because some tests
// first change the backend or the bundle list.
class MiniGameFrame : public ::testing::Test {
protected:
    void SetUp() override {
        JournalGame::Journal().clear();
        JournalGame::WhenLoaded() = nullptr;
        bed = std::make_unique<MiniGameTestbed>();
        bed->Ship("one", {{"Assets/Bundle/One/Note.txt", "one"}});
        bed->Ship("two", {{"Assets/Bundle/Two/Note.txt", "two"}});
        bed->Ship("three", {{"Assets/Bundle/Three/Note.txt", "three"}});
    }
    void TearDown() override {
        // The bed goes first, so the action is still in place while a running game is torn down.
        // It is dropped afterwards because it may refer to locals of the finished test.
        bed.reset();
        JournalGame::WhenLoaded() = nullptr;
    }
    // The name becomes the header's game name, under which the counters are kept.
    JournalGame& Start(std::vector<std::string> bundles, const std::string& name = "Test") {
        return bed->StartGame<JournalGame>(Layer, MiniGameTestbed::Header(name, std::move(bundles)));
    }
    Corvane::UI::AssetsManager& Assets() const {
        return Kestrel::Service::ServiceContainer::GetService<Corvane::UI::AssetsManager>("Permanent");
    }
    // Matches by prefix because the reset button's title ends in a count, as in "G:Reset[3]".
    // Gives null when no button matches.
    DebugButtonController* Button(std::string_view prefix) const {
        for (const auto& button : bed->DebugMenu().FindGroup("MainGroup")->Buttons)
            if (button->Title().starts_with(prefix)) return button.get();
        return nullptr;
    }

    std::unique_ptr<MiniGameTestbed> bed;
};

TEST_F(MiniGameFrame, WithoutBundlesTheGameIsBuiltInsideInitialize) {
    bed->Start();
    JournalGame& game = Start({});
    // No frame has run since the start, so both hooks were called within it.
    EXPECT_THAT(JournalGame::Journal(), ElementsAre("OnInitialize", "OnBundlesLoaded"));
    EXPECT_NE(game.AssetsManager, nullptr);
    EXPECT_NE(Button("G:Complete"), nullptr);
    EXPECT_NE(Button("G:Reset[0]"), nullptr);
}

// Two bundles are ready beforehand and the third is not, so several reports reach the game but
// only the last may build it.
TEST_F(MiniGameFrame, TheGameIsBuiltOnceAtTheLastReadyReport) {
    bed->Start();
    // Two bundles are ready before the game asks for them.
    auto one = Assets().GetAssetBundleHandler("one");
    auto two = Assets().GetAssetBundleHandler("two");
    one->Start(nullptr);
    two->Start(nullptr);
    ASSERT_TRUE(Platform::Testing::RunFramesUntil([&] { return one->IsReady() && two->IsReady(); }, 200));

    Start({"one", "two", "three"});
    // The reports of the two ready bundles alone must not build the game while "three" is still
    // loading.
    EXPECT_THAT(JournalGame::Journal(), ElementsAre("OnInitialize"));
    ASSERT_TRUE(Platform::Testing::RunFramesUntil([] { return JournalGame::Journal().size() > 1; }, 200));
    // Ten more frames give a repeated report the chance to build the game a second time.
    bed->RunFrames(10);
    EXPECT_THAT(JournalGame::Journal(), ElementsAre("OnInitialize", "OnBundlesLoaded"));
    EXPECT_EQ(bed->ExitCount(), 0);
}

TEST_F(MiniGameFrame, DisposalReleasesTheBundlesAndButtonsAndALateReportBuildsNothing) {
    bed->Start();
    Start({"one", "two"});
    // No frame runs between start and stop, so the bundles are still loading when the game is
    // disposed.
    bed->StopGame();  // before the bundles reported
    EXPECT_THAT(JournalGame::Journal(), ElementsAre("OnInitialize", "OnDispose"));
    // The prefix "G:" fits the complete and the reset button, so null means that neither is left.
    EXPECT_EQ(Button("G:"), nullptr) << "both buttons removed";
    // Time for the bundles to finish loading; a report that still reached the disposed game would
    // add OnBundlesLoaded to the journal.
    bed->RunFrames(60);
    EXPECT_THAT(JournalGame::Journal(), ElementsAre("OnInitialize", "OnDispose"));
    EXPECT_EQ(bed->ExitCount(), 0);
}

// One bundle exists and the other is unknown. The unknown one is logged at once, but the exit
// waits for a frame.
TEST_F(MiniGameFrame, ABundleTheManifestLacksLeavesTheGameInTheNextFrame) {
    bed->Start();
    Start({"one", "nope"});
    EXPECT_EQ(bed->Lines("Bundle 'nope' not found in manifest"), 1);
    EXPECT_EQ(bed->ExitCount(), 0) << "never inside the state's start";
    bed->RunFrames(1);
    EXPECT_EQ(bed->ExitCount(), 1);
    // Enough frames for "one" to get ready as well, which must neither build the game nor cause a
    // second exit.
    bed->RunFrames(60);
    EXPECT_EQ(bed->ExitCount(), 1);
    EXPECT_THAT(JournalGame::Journal(), ElementsAre("OnInitialize"));
}

TEST_F(MiniGameFrame, AFailedDownloadBeforeTheGameIsBuiltLeavesItOnce) {
    // Listed before the bed starts, as are the bundles shipped in SetUp.
    bed->ListUnreachable("remote");
    bed->Start();
    Start({"one", "remote"});
    bed->RunSeconds(10);  // the handler retries, reporting each failure
    EXPECT_EQ(bed->ExitCount(), 1);
    // A lower bound, since every retry may log again, while the number of exits stays at exactly
    // 1.
    EXPECT_GE(bed->Lines("Bundle loading failed"), 1);
    EXPECT_THAT(JournalGame::Journal(), ElementsAre("OnInitialize"));
}

TEST_F(MiniGameFrame, ResetZeroesBothCountersRunsTheHookAndLeavesOnce) {
    bed->Start();
    // Both counters are filled before the game starts, so the reset has something to clear and the
    // button title shows 3.
    bed->GameCounters().SetCounterValue("Test", "Start", 3);
    bed->GameCounters().SetCounterValue("Test", "NextItemIndex", 2);
    JournalGame& game = Start({});
    DebugButtonController* reset = Button("G:Reset[");
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->Title(), "G:Reset[3]");
    reset->HandleButtonClick();
    EXPECT_EQ(game.StartCounter(), 0);
    EXPECT_EQ(game.NextItemIndex(), 0);
    EXPECT_EQ(bed->ExitCount(), 1);
    // Later clicks still reach the hooks, as the journal below shows, but the controller has
    // already used its one exit.
    reset->HandleButtonClick();
    Button("G:Complete")->HandleButtonClick();
    EXPECT_EQ(bed->ExitCount(), 1) << "one Exit per controller";
    EXPECT_THAT(JournalGame::Journal(), ElementsAre("OnInitialize", "OnBundlesLoaded", "OnResetButtonClicked",
                                                    "OnResetButtonClicked", "OnCompleteButtonClicked"));
    // A new controller showing 0 in its title proves that the reset was stored and not just
    // applied to the old game.
    bed->StopGame();
    Start({});
    EXPECT_NE(Button("G:Reset[0]"), nullptr);
}

TEST_F(MiniGameFrame, CountersAreKeptPerGameNameAndOfflineModeIsReadAnew) {
    // Exactly one speech probe is refused, so the second one succeeds.
    bed->App().Backend().RefuseSpeech(1);
    bed->Start();
    JournalGame& game = Start({}, "Laundry");
    EXPECT_EQ(game.StartCounter(), 0);
    game.SetStartCounter(2);
    game.SetNextItemIndex(5);
    EXPECT_EQ(bed->Counter("Laundry", "Start"), 2);
    EXPECT_EQ(bed->Counter("Laundry", "NextItemIndex"), 5);

    // The first speech probe found no server; the next one, 10 s on, does.
    bed->RunFrames(2);
    EXPECT_TRUE(game.OfflineMode());
    // Eleven seconds take the test past the 10 s to the next probe. The same game object then
    // gives a different answer, so it does not keep the value from its start.
    bed->RunSeconds(11);
    EXPECT_FALSE(game.OfflineMode());
}

TEST_F(MiniGameFrame, ExitWithErrorLogsAndLeavesOnceInTheNextFrame) {
    bed->Start();
    // The error is raised inside OnBundlesLoaded, and so still within the start of the game.
    JournalGame::WhenLoaded() = [](JournalGame& game) { game.ExitWithError("Nothing to build"); };
    JournalGame& game = Start({});
    EXPECT_EQ(bed->Lines("[JournalGame] Nothing to build"), 1);
    // The line is logged at once but the exit is put off to a later frame, so the game is not left
    // during its own start.
    EXPECT_EQ(bed->ExitCount(), 0);
    // A second error before the exit has happened, and the direct InvokeExit() after it, must not
    // add another exit.
    game.ExitWithError("Again");
    bed->RunFrames(3);
    EXPECT_EQ(bed->ExitCount(), 1);
    game.InvokeExit();
    EXPECT_EQ(bed->ExitCount(), 1);
}

// Plays a whole run inside OnBundlesLoaded: look up the row, hand it to the player model, raise
// the start counter, leave.
TEST_F(MiniGameFrame, ARunHandsTheRowItsErrorsEarnToThePlayerModelAndLeaves) {
    bed->Start();
    const std::vector<MiniGameResult> table{{0, MiniGameResultStatus::Excellent, 30}, {2, MiniGameResultStatus::Good, 20}};
    // Capturing the table by reference works because the action runs inside Start(), while the
    // table is alive.
    JournalGame::WhenLoaded() = [&table](JournalGame& game) {
        // Three errors reach the threshold 2 of the second row, which is worth 20; this is the
        // "20" expected below.
        game.PlayerModel->AddResult(MiniGameResultUtils::GetResultByMistakeCount(table, 3));
        game.SetStartCounter(game.StartCounter() + 1);
        game.InvokeExit();
    };
    Start({}, "Laundry");
    EXPECT_THAT(bed->Results(), ElementsAre("20"));
    EXPECT_EQ(bed->Counter("Laundry", "Start"), 1);
    // No frame has run, so InvokeExit() leaves at once, unlike ExitWithError().
    EXPECT_EQ(bed->ExitCount(), 1);
}

}  // namespace
}  // namespace Parlorama
