/*
 * Drives a running game through its panel, item triggers and buttons, and checks steering, item
 * placing, collecting, tap hints and delayed hints. Location() starts the game on first use and
 * the other fixture helpers go through it, so a test can begin with any of them. Pointer and
 * trigger calls reach the controllers at once, while movement, holding, fading and delays need
 * frames from the testbed. Results are mostly collected by handlers added to the controllers'
 * events. Two tests need no game and call static functions directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "app/minigames/items/labyrinth/LabyrinthLocation.h"
#include "app/minigames/items/labyrinth/LabyrinthUfo.h"
#include "app/minigames/items/labyrinth/tests/LabyrinthGameSupport.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace Parlorama::Testing {
namespace {

using Direction = LabyrinthSwipeController::Direction;

class LabyrinthPlayTest : public LabyrinthGameTest {
protected:
    // One level above the minimum. The first call also runs the loading frames, so a test's own
    // timing starts after it.
    LabyrinthLocationController& Location() {
        if (game == nullptr) StartGame(LabyrinthMinimalLevel + 1);
        return *game->Location();
    }
    // A pointer event on the location's swipe panel.
    void Down(Platform::Vector2 at) {
        // The position is remembered because Move and Up must send absolute positions that agree
        // with the deltas sent before.
        pointer = at;
        Platform::PointerEventData e;
        e.position = at;
        Location().Hierarchy()->SwipePanel->PointerDown.Invoke(e);
        Location().Hierarchy()->SwipePanel->BeginDrag.Invoke(e);
    }
    // Sends both the step and the new position; Down has to come first, or the position continues
    // from an old drag.
    void Move(Platform::Vector2 delta) {
        pointer += delta;
        Platform::PointerEventData e;
        e.position = pointer;
        e.delta = delta;
        e.dragging = true;
        Location().Hierarchy()->SwipePanel->Drag.Invoke(e);
    }
    void Up() {
        Platform::PointerEventData e;
        e.position = pointer;
        Location().Hierarchy()->SwipePanel->EndDrag.Invoke(e);
    }
    LabyrinthItemHierarchy& ItemAt(int index) { return *Location().Items()[static_cast<std::size_t>(index)]->Hierarchy(); }

    Platform::Vector2 pointer;
};

// ---- Steering -----------------------------------------------------------------------------------

TEST_F(LabyrinthPlayTest, SwipesTurnIntoDirectionsFromPixelDeltas) {
    LabyrinthLocationController& location = Location();
    std::vector<Platform::Vector2> reported;
    location.Swipe()->OnDirectionChanged.Add([&reported](Platform::Vector2 d) { reported.push_back(d); });
    Down({100, 100});
    // Five pixels are too few for a direction. The next three make it 8 from the press at (100,
    // 100), so the distance adds up over several events.
    Move({5, 0});
    EXPECT_TRUE(reported.empty());
    Move({3, 0});
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported.back(), Platform::Vector2(1, 0));
    // Four pixels up change nothing; eight turn the piece upwards. The start is then expected at
    // (108, 100), the point where the first direction was reported, and not where the pointer now
    // is.
    Move({0, 4});
    EXPECT_EQ(reported.back(), Platform::Vector2(1, 0));
    Move({0, 4});
    EXPECT_EQ(reported.back(), Platform::Vector2(0, 1));
    EXPECT_EQ(location.Swipe()->StartPosition(), Platform::Vector2(108, 100));
    // The piece moves at 2 units along the reported direction, and ending the drag stops it.
    EXPECT_EQ(location.Player()->Body()->velocity(), Platform::Vector2(0, 2));
    Up();
    EXPECT_EQ(location.Player()->Body()->velocity(), Platform::Vector2::zero);
    // A diagonal of equal parts is vertical.
    Down({300, 300});
    Move({6, 6});
    EXPECT_EQ(reported.back(), Platform::Vector2(0, 1));
    EXPECT_EQ(LabyrinthSwipeController::GetDirection({-6, -6}, 0), Direction::Down);
    // A value outside the enumeration is refused and does not fall back to a zero vector.
    EXPECT_THROW(LabyrinthSwipeController::GetDirectionVector(static_cast<Direction>(9)), Platform::ArgumentOutOfRangeException);
    // One trail per drag, kept under the root.
    EXPECT_NE(location.Swipe()->Trail(), nullptr);
}

TEST(LabyrinthStartSpots, FiveSpotsNeverTheSameTwiceInARow) {
    Platform::Engine::Reset();
    // The last spot is static and outlives a test, so it is cleared before and after; otherwise
    // the draws would depend on what ran earlier.
    LabyrinthPlayerController::ResetLastPlayerPosition();
    const std::vector<Platform::Vector2Int> spots{{4, 4}, {0, 0}, {8, 0}, {6, 8}, {0, 8}};
    // For size 10 the last playable index is 8. The upper right spot is (6, 8) because (7, 8) and
    // (8, 8) form the closed pocket.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(LabyrinthPlayerController::StartCell(i, {10, 10}), spots[static_cast<std::size_t>(i)]);
    int previous = LabyrinthPlayerController::GetRandomPlayerPosition();
    std::set<int> seen{previous};
    // Two hundred draws make it practically certain that all five spots turn up, so the check
    // after the loop does not depend on a seed.
    for (int i = 0; i < 200; ++i) {
        const int next = LabyrinthPlayerController::GetRandomPlayerPosition();
        ASSERT_NE(next, previous);
        seen.insert(next);
        previous = next;
    }
    EXPECT_EQ(seen.size(), 5u);
    LabyrinthPlayerController::ResetLastPlayerPosition();
}

TEST_F(LabyrinthPlayTest, ThePieceMovesAtTwoUnitsAndReportsFromTheOrigin) {
    LabyrinthLocationController& location = Location();
    LabyrinthPlayerController& player = *location.Player();
    player.ChangeDirection({1, 0});
    EXPECT_EQ(player.Body()->velocity(), Platform::Vector2(2, 0));
    player.Stop();
    EXPECT_EQ(player.Body()->velocity(), Platform::Vector2::zero);
    // A new piece: its first physics step reports the whole way from the world origin.
    LabyrinthLocationControllerArgs args;
    args.Root = game->Root();
    args.GameDescription = game->Description();
    // Made directly and not by the location, so the handler can be added before any physics step
    // has run.
    LabyrinthPlayerController piece(args, {-3.0f, 2.0f});
    std::vector<Platform::Vector3> moves;
    piece.PositionChanged.Add([&moves](Platform::Vector3 d) { moves.push_back(d); });
    // A frame need not contain a physics step, so up to five are run, stopping at the first
    // report.
    for (int i = 0; i < 5 && moves.empty(); ++i) bed->RunFrames(1);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], Platform::Vector3(-3.0f, 2.0f, 0.0f));
    // The UFO rides on the game's piece.
    ASSERT_NE(game->Ufo(), nullptr);
    EXPECT_EQ(game->Ufo()->Transform()->parent(), &player.Body()->transform());
}

// ---- The location -------------------------------------------------------------------------------

TEST_F(LabyrinthPlayTest, GeometryAndPlacingOfTheDefaultSize) {
    LabyrinthLocationController& location = Location();
    const LabyrinthGeometry& g = location.Geometry();
    // A size of 10 has 9 playable columns and rows, hence the division by 9. Both cell sizes are
    // 1.19 times their scale: 1.19 x 11 / 9 = 1.4544 and 1.19 x 7 / 9 = 0.9256.
    EXPECT_NEAR(g.Scale.x, 11.0f / 9.0f, 1e-5f);
    EXPECT_NEAR(g.Scale.y, 7.0f / 9.0f, 1e-5f);
    EXPECT_NEAR(g.CellSize.x, 1.4544f, 1e-4f);
    EXPECT_NEAR(g.CellSize.y, 0.9256f, 1e-4f);
    // The piece takes the smaller scale on both axes, so it is not stretched as the cells are.
    EXPECT_EQ(g.PlayerScale, Platform::Vector3(7.0f / 9.0f, 7.0f / 9.0f, 1.0f));
    EXPECT_NEAR(location.GetCellWorldPosition(0, 0).x, -5.8328f, 1e-4f);
    EXPECT_NEAR(location.GetCellWorldPosition(0, 0).y, -4.2772f, 1e-4f);
    // Cell nodes are found by the name "x:y" under the cells' root.
    Platform::SceneNode* cell = location.CellsRoot()->transform().Find("3:7") ? &location.CellsRoot()->transform().Find("3:7")->sceneNode() : nullptr;
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->transform().position(), location.GetCellWorldPosition(3, 7));

    const auto& items = location.Items();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(location.ItemsCount(), 3);
    std::set<std::pair<int, int>> cells;
    int lastTarget = 0;
    // The first three items are the targets, ordered by distance from the start; the two
    // distractors after them are no nearer than the last target.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Platform::Vector2Int p = items[i]->Position();
        EXPECT_NE(p, location.StartCell());
        // The pocket cannot be reached, so an item there could not be collected.
        EXPECT_FALSE(p == Platform::Vector2Int(8, 8) || p == Platform::Vector2Int(7, 8));
        // insert reports false for a cell already taken, so no two items may share one.
        EXPECT_TRUE(cells.insert({p.x, p.y}).second);
        const int d = location.Cells().At(p.x, p.y).DistanceFromStart;
        if (i < 3) {
            EXPECT_GE(d, lastTarget);
            lastTarget = d;
        } else {
            EXPECT_GE(d, lastTarget);
        }
        EXPECT_EQ(items[i]->Hierarchy()->transform().position(), location.GetCellWorldPosition(p.x, p.y));
    }
}

TEST_F(LabyrinthPlayTest, CollectingTheRightAndAWrongPicture) {
    LabyrinthLocationController& location = Location();
    std::vector<std::string> events;
    location.CollectItemStarted.Add([&events](Platform::Vector3) { events.push_back("started"); });
    std::vector<float> progress;
    location.CollectItem.Add([&progress](float p) { progress.push_back(p); });
    location.CollectItemFinished.Add([&events] { events.push_back("finished"); });
    location.WrongItemCollected.Add([&events](const std::string& tid) { events.push_back("wrong " + tid); });
    std::vector<std::string> started;
    location.ItemStarted.Add([&started](int index, const std::string& previous, const std::string& name) {
        started.push_back(std::to_string(index) + " " + previous + " " + name);
    });
    int completed = 0;
    location.Completed.Add([&completed](const std::string&) { ++completed; });
    const std::string first = location.Items()[0]->NameTextTid();
    const std::string second = location.Items()[1]->NameTextTid();

    // Leaving early: finished only; re-entering starts again at 0.
    ItemAt(0).TriggerEnter.Invoke();
    // The 0 is reported inside the trigger call, before any frame has run.
    EXPECT_EQ(progress, std::vector<float>{0.0f});
    bed->RunSeconds(0.5f);
    EXPECT_GT(progress.size(), 10u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    ItemAt(0).TriggerExit.Invoke();
    EXPECT_EQ(events, (std::vector<std::string>{"started", "finished"}));
    progress.clear();
    ItemAt(0).TriggerEnter.Invoke();
    bed->RunFrames(2);
    ASSERT_GE(progress.size(), 2u);
    // Half a second of holding came before, so a value under 0.1 shows that the earlier progress
    // was dropped and not resumed.
    EXPECT_LT(progress[1], 0.1f);
    ItemAt(0).TriggerExit.Invoke();

    // A distractor held: one wrong collection, nothing more until re-entered.
    events.clear();
    ItemAt(4).TriggerEnter.Invoke();
    bed->RunSeconds(3.0f);
    // The event carries the name of the target still wanted, not that of the distractor held.
    EXPECT_EQ(events, (std::vector<std::string>{"started", "finished", "wrong " + first}));
    ItemAt(4).TriggerExit.Invoke();
    // The hold has already finished, so leaving must not report "finished" again.
    EXPECT_EQ(events.size(), 3u);

    // The target: its bar entry checked, the picture fades and is closed, the next one named.
    events.clear();
    ItemAt(0).TriggerEnter.Invoke();
    bed->RunSeconds(2.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "finished"}));
    // The parts are the new index, the name just collected and the name wanted next.
    EXPECT_EQ(started.back(), "1 " + first + " " + second);
    LabyrinthLocationCollectItemController& entry = *location.CollectItems()[0];
    EXPECT_TRUE(entry.Hierarchy()->CheckMark->activeSelf());
    // The closed collider keeps a collected picture from being entered again.
    EXPECT_FALSE(ItemAt(0).Collider2d->enabled());
    // The fade goes on after the hold is complete, so its end values are checked only 2.55 seconds
    // after entering.
    bed->RunSeconds(0.45f);
    EXPECT_FLOAT_EQ(entry.SilhouetteLerp(), 1.0f);
    EXPECT_FLOAT_EQ(ItemAt(0).SpriteRenderer->color().a, 0.0f);
    ItemAt(0).TriggerExit.Invoke();
    EXPECT_EQ(events.size(), 2u);

    // The last two: Completed once, then holding a picture does nothing.
    for (int i = 1; i <= 2; ++i) {
        ItemAt(i).TriggerEnter.Invoke();
        bed->RunSeconds(2.1f);
    }
    EXPECT_EQ(completed, 1);
    events.clear();
    // Item 3 is a distractor and would count as wrong in a running round; after completion even
    // "started" is not reported.
    ItemAt(3).TriggerEnter.Invoke();
    bed->RunSeconds(2.5f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(completed, 1);
}

TEST_F(LabyrinthPlayTest, TapsAskForNamesOnlyOnceTheTargetIsNamed) {
    LabyrinthLocationController& location = Location();
    std::vector<std::string> hints;
    location.ClickHint.Add([&hints](const std::string& tid) { hints.push_back(tid); });
    Platform::PointerEventData tap;
    // Sent before the first target has been announced, so it must be ignored. The same tap 8
    // seconds later gives the hint.
    ItemAt(1).Button->PointerUp.Invoke(tap);
    EXPECT_TRUE(hints.empty());
    bed->RunSeconds(8.0f);
    ASSERT_TRUE(location.ClickHintsEnabled());
    ItemAt(1).Button->PointerUp.Invoke(tap);
    EXPECT_EQ(hints, std::vector<std::string>{location.Items()[1]->NameTextTid()});
    // The end of a drag is no tap.
    Platform::PointerEventData drag;
    // Hints are enabled by now, so only the dragging flag can hold this one back.
    drag.dragging = true;
    location.CollectItems()[0]->Hierarchy()->Button->PointerUp.Invoke(drag);
    EXPECT_EQ(hints.size(), 1u);
}

TEST_F(LabyrinthPlayTest, LevelLimitsAreCutWithAWarningAndALevelWithoutTargetsIsRefused) {
    // Called only to start the game, whose root and description the built arguments use.
    Location();
    // Returns separate arguments with their own level, so the shared sample level stays unchanged.
    // The caller keeps them alive while the location exists.
    const auto build = [this](int maxItems, int items) {
        auto& level = Platform::DataAsset::Create<LabyrinthLevelDescription>();
        level.Size = {5, 4};
        level.MaxItemsCount = maxItems;
        level.ItemsCount = items;
        auto args = std::make_unique<LabyrinthLocationControllerArgs>();
        args->Root = Platform::Ref<Platform::SceneNode>(game->Root());
        args->Level = level;
        args->GameDescription = game->Description();
        args->GeneralDescription = &Accessor();
        args->Player = &bed->Player();
        return args;
    };
    auto args = build(100, 9);
    // Cleared first, so the counts below include only the warnings of this one location.
    bed->Log().Clear();
    {
        LabyrinthLocationController location(*args);
        // The three cells taken off are the start and the two pocket cells.
        EXPECT_EQ(location.Items().size(), 9u);  // (5 - 1) x (4 - 1) - 3 free cells
        EXPECT_EQ(location.ItemsCount(), 5);    // the collect bar's entries
    }
    EXPECT_EQ(bed->Lines("cut to the 9 free cells"), 1);
    EXPECT_EQ(bed->Lines("cut to the 5 collect-bar entries"), 1);
    // With no targets the round could not be completed, so construction throws and does not adjust
    // the count.
    auto none = build(3, 0);
    EXPECT_THROW(LabyrinthLocationController location(*none), Platform::InvalidOperationException);
}

// ---- Hints --------------------------------------------------------------------------------------

TEST(LabyrinthRayHint, PointsRunFromAboveThePieceTowardTheTarget) {
    const auto points = LabyrinthLocationDelayHintController::RayPoints({1.0f, 3.0f}, {3.0f, 3.194f, 0.0f});
    // The line starts 0.194 above the piece. The target is given at that same height, which keeps
    // the line level and the numbers simple.
    EXPECT_EQ(points[0], Platform::Vector3(1.0f, 3.194f, 0.0f));
    // 20/21 of the line extended by 0.1: here the target itself.
    EXPECT_NEAR(points[20].x, 1.0f + 2.1f * 20.0f / 21.0f, 1e-5f);
    EXPECT_NEAR(points[20].y, 3.194f, 1e-5f);
    // Point i lies i / 21 along the line of length 2 + 0.1, so point 10 is at x = 2 and point 20
    // at x = 3.
    EXPECT_NEAR(points[10].x, 1.0f + 2.1f * 10.0f / 21.0f, 1e-5f);
}

TEST_F(LabyrinthPlayTest, SwipeAndRayHintsAppearAfterTheirDelays) {
    LabyrinthLocationController& location = Location();
    LabyrinthLocationDelayHintController& hints = *location.Hints();
    // The two waits enclose the delay: nothing after 9.5 seconds, shown by 10.1.
    bed->RunSeconds(9.5f);
    EXPECT_FALSE(hints.SwipeHintShown());
    bed->RunSeconds(0.6f);
    EXPECT_TRUE(hints.SwipeHintShown());
    Down({100, 100});
    Move({10, 0});
    EXPECT_FALSE(hints.SwipeHintShown());
    Up();
    EXPECT_FALSE(hints.RayHintShown());
    // The swipe above makes the ray hint the next one due; it also waits before it appears.
    bed->RunSeconds(10.0f);
    EXPECT_TRUE(hints.RayHintShown());
    // Time scale 0: the delays still run.
    Down({100, 100});
    Move({0, 10});
    Up();
    EXPECT_FALSE(hints.SwipeHintShown());
    // Frames go on while scaled time stands still, so a delay counted in scaled time would not end
    // here.
    Platform::Time::SetTimeScale(0.0f);
    bed->RunSeconds(10.1f);
    EXPECT_TRUE(hints.SwipeHintShown());
    Platform::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace Parlorama::Testing
