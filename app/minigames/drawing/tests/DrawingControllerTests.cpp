/*
 * Runs the whole drawing game on a testbed, from the gallery through an opened page to the saved
 * files. A test first shapes the pages, the stored counter and the avatar's level, and then starts
 * the game, which reads them while it builds its tiles. From there it presses buttons and taps
 * zones, lets testbed time pass for fades and animations, and reads tiles, counters, files and log
 * lines. The counter and the saved pictures outlive a page or a run, which is what the restart and
 * reopen checks rely on.
 */
#include "app/minigames/drawing/DrawingController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/conversation/progress/GameCounters.h"
#include "app/conversation/progress/PlayerModel.h"
#include "app/minigames/drawing/tests/DrawingGameSupport.h"
#include "app/minigames/frame/WordDescription.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "platform/engine/Application.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/Files.h"

namespace Parlorama {
namespace {

using Kestrel::Service::ServiceContainer;
using State = DrawingMenuItemController::VisualState;
using namespace Parlorama::Testing;

// Call Pages, the counter setters and the avatar's level changes before Start; tiles are sorted
// and unlocked during the start, so later changes would come too late for these checks.
class DrawingControllerTest : public DrawingGameTest {
protected:
    // The description's pages replaced by striped pages whose words have these levels.
    void Pages(const std::vector<int>& levels) {
        description->Levels.clear();
        int n = 0;
        for (const int level : levels) {
            auto& word = Platform::DataAsset::Create<WordDescription>();
            word.AvatarLevel = level;
            auto& p = Platform::DataAsset::Create<DrawingLevelDescription>();
            // Ids follow the order of the argument, not the level: Pages({2, 1, 1}) makes Page1
            // with level 2 and then Page2 and Page3 with level 1. That lets a test see how the
            // game sorted them.
            p.Id = "Page" + std::to_string(++n);
            // Painting two zones is enough to earn the experience, which the experience test uses
            // on both of its pages.
            p.MinimalZonesDrawen = 2;
            p.Word = word;
            p.BorderSprite = Kestrel::Engine::SpriteReference("Stripes", "", StripesBorderPath);
            description->Levels.push_back(p);
        }
    }
    DrawingController& Start() {
        // Both services are registered under the game's layer before it starts, and anew for each
        // start, so a second run in one test gets fresh instances.
        ServiceContainer::Add<DrawingDataProvider>(std::string(DrawingController::LayerId), std::make_shared<DrawingDataProvider>());
        ServiceContainer::Add<Corvane::Services::EngineEventProxy>(std::string(DrawingController::LayerId),
                                                                  std::make_shared<Corvane::Services::EngineEventProxy>());
        auto header = MiniGameTestbed::Header("Drawing", {"drawing", "drawing-test"});
        header->MiniGameDescription = MiniGameDescriptionReference("DrawingDescription", "", DescriptionPath);
        DrawingController& game = bed->StartGame<DrawingController>(std::string(DrawingController::LayerId), header);
        // Two frames let the game build its gallery before a test looks at the tiles.
        bed->RunFrames(2);
        return game;
    }
    // Stops the running game and lets it wind down; the test itself calls Start for the next run.
    // Counters are kept in between.
    void Restart() {
        bed->StopGame();
        bed->RunFrames(2);
    }
    // The highest word level whose pages were already unlocked. Presetting it to the avatar's
    // level gives a start without the unlock animation.
    int Stored() const { return bed->Counter("Drawing", "LastLevelOpened"); }
    static std::vector<State> States(const DrawingController& game) {
        std::vector<State> states;
        for (const auto& tile : game.MenuItems()) states.push_back(tile->State());
        return states;
    }
    // Opens the tile's page through its tap and the screen fades.
    DrawingLevelController& Open(DrawingController& game, std::size_t tile) {
        Press(game.MenuItems()[tile]->Hierarchy()->Button.Get());
        // Long enough for the screen fades, after which the page is the current level. The tile
        // has to be open before the press, so tests preset the counter or wait for the unlock.
        bed->RunSeconds(1.5f);
        EXPECT_NE(game.CurrentLevel(), nullptr);
        return *game.CurrentLevel();
    }
};

TEST_F(DrawingControllerTest, PagesOpenByTheAvatarsLevelAndUnlockOnce) {
    // Word levels 2, 1, 1 (sorted stably: the two level-1 pages first), avatar level 1, counter 0.
    Pages({2, 1, 1});
    DrawingController& game = Start();
    ASSERT_EQ(game.MenuItems().size(), 4u);
    EXPECT_EQ(game.MenuItems()[0]->LevelDescription()->Id, "Page2");
    EXPECT_EQ(game.MenuItems()[1]->LevelDescription()->Id, "Page3");
    // Two pages already count as unlocked, yet their tiles still look locked until the animation
    // turns them. The fourth tile is the coming-soon one, which follows the pages.
    EXPECT_EQ(States(game), (std::vector<State>{State::Locked, State::Locked, State::Locked, State::ComingSoon}));
    EXPECT_EQ(game.UnlockedItems().size(), 2u);
    EXPECT_EQ(game.UnlockingItems().size(), 2u);
    // Storing at the start means that a player who leaves in the middle of the animation does not
    // see it again next time.
    EXPECT_EQ(Stored(), 1);  // at once, not at the end of the animation
    bed->RunSeconds(3.0f);
    EXPECT_EQ(States(game), (std::vector<State>{State::Open, State::Open, State::Locked, State::ComingSoon}));

    Restart();
    DrawingController& next = Start();
    EXPECT_EQ(States(next), (std::vector<State>{State::Open, State::Open, State::Locked, State::ComingSoon}));
    // Counter and avatar level are both 1 now, so nothing is new: the tiles open without an
    // animation and the counter stays.
    EXPECT_TRUE(next.UnlockingItems().empty());
    EXPECT_EQ(Stored(), 1);
}

// With avatar level 2 a stored 5 is cut to 2. Left at 5, it would hide the unlock animations of
// levels 3 to 5 when the avatar reaches them. Pages 1 and 2 open at once and page 3 stays locked.
TEST_F(DrawingControllerTest, AStoredCounterAboveTheAvatarsLevelIsLoweredAndUnlocksNothing) {
    Pages({1, 2, 3});
    bed->GameCounters().SetCounterValue("Drawing", "LastLevelOpened", 5);
    bed->Player().IncreaseAvatarLevel();  // level 2
    DrawingController& game = Start();
    EXPECT_EQ(Stored(), 2);
    EXPECT_TRUE(game.UnlockingItems().empty());
    EXPECT_EQ(States(game), (std::vector<State>{State::Open, State::Open, State::Locked, State::ComingSoon}));
}

// HandleChanged is called directly in place of the scroll view's value change. The copied sequence
// handles are compared to see whether the hint was replaced or left running.
TEST_F(DrawingControllerTest, AHandScrollRestartsTheHintPauseTheGamesOwnScrollsDoNot) {
    Pages({1, 1});
    DrawingController& game = Start();
    // The unlock scroll runs first: value changes during it keep the hint.
    const Platform::TweenSequence first = game.HintSequence();
    game.HandleChanged();
    EXPECT_TRUE(game.HintSequence() == first);
    // Lets the unlock animation finish, after which the same call counts as a scroll by hand and
    // starts the pause afresh with a new sequence.
    bed->RunSeconds(3.0f);
    game.HandleChanged();  // the child's scroll
    EXPECT_FALSE(game.HintSequence() == first);
    EXPECT_TRUE(game.HintSequence().IsActive());

    // A whole cycle without clips for the phrase: skipped, and the next cycle begins.
    const Platform::TweenSequence cycle = game.HintSequence();
    // Two pauses and two seconds more are enough for one cycle to end and the next to start. A
    // phrase without clips must not end the chain, so a different sequence has to be active.
    bed->RunSeconds(2.0f * description->HintTimeoutTid + 2.0f);
    EXPECT_TRUE(game.HintSequence().IsActive());
    EXPECT_FALSE(game.HintSequence() == cycle);
}

// A level 3 page with an avatar of level 1 leaves no page for the hint to point at, so no sequence
// may start.
TEST_F(DrawingControllerTest, NoOpenPageMeansNoHint) {
    Pages({3});
    DrawingController& game = Start();
    EXPECT_TRUE(game.UnlockedItems().empty());
    EXPECT_FALSE(game.HintSequence().IsActive());
}

TEST_F(DrawingControllerTest, ClosingAPageSavesItAndShowsItsThumbnail) {
    Pages({1});
    // Equal to the page's level, so the tile is open from the start and can be pressed at once.
    bed->GameCounters().SetCounterValue("Drawing", "LastLevelOpened", 1);
    DrawingController& game = Start();
    // Kept to prove below that closing the page swaps the tile's picture in the running gallery,
    // without a restart.
    Platform::Sprite* outline = game.MenuItems()[0]->Icon()->sprite();
    DrawingLevelController& level = Open(game, 0);
    // While a page is open the gallery is hidden and its hint stops, so neither runs under the
    // page. Closing brings both back.
    EXPECT_FALSE(game.Gallery()->sceneNode().activeSelf());
    EXPECT_FALSE(game.HintSequence().IsActive());
    TapZone(level, 3);
    bed->RunSeconds(1.0f);
    Press(level.Hierarchy()->CloseButton.Get());
    bed->RunFrames(2);
    EXPECT_EQ(game.CurrentLevel(), nullptr);
    EXPECT_TRUE(game.Gallery()->sceneNode().activeSelf());
    EXPECT_TRUE(game.HintSequence().IsActive());
    const auto folder = Platform::AppPaths::PersistentDataPath() / "Drawing";
    for (const char* file : {"Page1.png", "Page1_thumbnail.png", "Page1_custom.json"})
        EXPECT_TRUE(Platform::Files::Exists(folder / file)) << file;
    EXPECT_NE(game.MenuItems()[0]->Icon()->sprite(), outline);
    EXPECT_EQ(bed->Lines("Thumbnail assigned Page1="), 1);

    // Reopened: the saved colours come back.
    DrawingLevelController& again = Open(game, 0);
    // Exactly zone 3: the colours come from the saved file, and zones left empty are not reported
    // as drawn after loading.
    EXPECT_EQ(again.DrawnZones(), std::vector<int>{3});
}

// Two painted zones reach the minimum on each page, so both would earn the reward. The total may
// still rise by one reward, because the game remembers within a run that it was given.
TEST_F(DrawingControllerTest, ExperienceIsGivenOncePerRun) {
    Pages({1, 1});
    bed->GameCounters().SetCounterValue("Drawing", "LastLevelOpened", 1);
    DrawingController& game = Start();
    // Read after the start, so the difference covers the two pages and nothing given earlier.
    const auto before = bed->Player().Experience();
    for (std::size_t tile : {0u, 1u}) {
        DrawingLevelController& level = Open(game, tile);
        TapZone(level, 2);
        TapZone(level, 3);
        Press(level.Hierarchy()->CloseButton.Get());
        bed->RunFrames(2);
    }
    EXPECT_TRUE(game.Awarded());
    EXPECT_EQ(bed->Player().Experience(), before + description->Experience);
    EXPECT_EQ(bed->Counter("Drawing", "Start"), 0);
}

TEST_F(DrawingControllerTest, TheOpenPageIsSavedWhenTheAppGoesAwayAndAFailedWriteStillCloses) {
    Pages({1});
    bed->GameCounters().SetCounterValue("Drawing", "LastLevelOpened", 1);
    DrawingController& game = Start();
    DrawingLevelController& level = Open(game, 0);
    TapZone(level, 2);
    const auto folder = Platform::AppPaths::PersistentDataPath() / "Drawing";
    auto& proxy = ServiceContainer::GetService<Corvane::Services::EngineEventProxy>(std::string(DrawingController::LayerId));
    // Losing the focus saves the page while it stays open, so the drawing survives if the app is
    // ended in the background.
    proxy.ApplicationFocused.Invoke(false);
    EXPECT_TRUE(Platform::Files::Exists(folder / "Page1.png"));

    // A folder in the file's place makes the write fail. The file goes first, since a folder
    // cannot take a name that is in use.
    Platform::Files::Delete(folder / "Page1_thumbnail.png");
    Platform::Files::CreateFolders(folder / "Page1_thumbnail.png");  // the thumbnail cannot be written
    // The failed thumbnail must not trap the child on the page: it closes, the gallery returns,
    // and the log names the file.
    Press(level.Hierarchy()->CloseButton.Get());
    bed->RunFrames(2);
    EXPECT_EQ(game.CurrentLevel(), nullptr);
    EXPECT_TRUE(game.Gallery()->sceneNode().activeSelf());
    EXPECT_GE(bed->Lines("Page1_thumbnail.png"), 1);
}

// Pages is not called, so the game runs on the sample description itself, with its word levels 1
// and 2.
TEST_F(DrawingControllerTest, TheSampleBookRunsAndLeavesByItsBackButton) {
    DrawingController& game = Start();
    ASSERT_EQ(game.MenuItems().size(), 3u);  // two pages and the coming-soon tile
    // The level-1 page unlocks in the first run; the level-2 one stays locked.
    bed->RunSeconds(3.0f);
    EXPECT_EQ(States(game), (std::vector<State>{State::Open, State::Locked, State::ComingSoon}));
    DrawingLevelController& level = Open(game, 0);
    // The middle of the 64-pixel page, given as a pixel because the sample's zones are not the
    // stripes the other tests tap.
    TapPixel(level, 32, 32);
    bed->RunSeconds(1.0f);
    Press(level.Hierarchy()->CloseButton.Get());
    bed->RunFrames(2);
    ASSERT_NE(game.Window(), nullptr);
    game.Window()->BackButton->onClick.Invoke();
    // Leaving is reported once, after the page was closed and the gallery's own window took the
    // back press.
    EXPECT_EQ(bed->ExitCount(), 1);
}

}  // namespace
}  // namespace Parlorama
