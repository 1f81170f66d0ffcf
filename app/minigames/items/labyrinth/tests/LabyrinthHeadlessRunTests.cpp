/*
 * Plays whole games through pointer events and checks how often the game exits and which result it
 * leaves. Play starts the game one level above the minimum and visits the targets in order; GoTo
 * asks Path for a route and turns each cell of it into a Swipe, frames until the centre is
 * reached, and a Lift. The piece is not placed by hand, so its cell is read back from its position
 * after each step. The helpers read the game started by the base fixture, so StartGame has to come
 * first.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "app/minigames/items/labyrinth/LabyrinthLocation.h"
#include "app/minigames/items/labyrinth/tests/LabyrinthGameSupport.h"

namespace Parlorama::Testing {
namespace {

// A robot plays the sample game as its app state starts it: it swipes the piece along the
// breadth-first path through the maze's walls, cell by cell, and rests on each picture.
class LabyrinthHeadlessRun : public LabyrinthGameTest {
protected:
    LabyrinthLocationController& Location() { return *game->Location(); }

    // The cast drops the fraction, which gives the right cell only while the piece is right of
    // Left and above Bottom. With a cell width of 1.4544, a piece 3 units right of Left is in
    // column 2.
    Platform::Vector2Int PieceCell() {
        const Platform::Vector2 p = Location().Player()->Position();
        const LabyrinthGeometry& g = Location().Geometry();
        return {static_cast<int>((p.x - LabyrinthGeometry::Left) / g.CellSize.x), static_cast<int>((p.y - LabyrinthGeometry::Bottom) / g.CellSize.y)};
    }

    // The result leaves out the start and ends with the goal, so it is empty when the two are
    // equal. An unreachable goal has no predecessor, and previous.at throws std::out_of_range.
    std::vector<Platform::Vector2Int> Path(Platform::Vector2Int from, Platform::Vector2Int to) {
        const LabyrinthGrid& g = Location().Cells();
        std::map<std::pair<int, int>, Platform::Vector2Int> previous;
        std::deque<Platform::Vector2Int> queue{from};
        previous[{from.x, from.y}] = from;
        while (!queue.empty()) {
            const Platform::Vector2Int c = queue.front();
            queue.pop_front();
            if (c == to) break;
            const Platform::Vector2Int next[] = {{c.x - 1, c.y}, {c.x + 1, c.y}, {c.x, c.y - 1}, {c.x, c.y + 1}};
            for (Platform::Vector2Int n : next) {
                // Playable cells end at size - 2, because the last column and row only carry the
                // border walls: a grid of 10 is walked from 0 to 8.
                if (n.x < 0 || n.y < 0 || n.x > g.SizeX() - 2 || n.y > g.SizeY() - 2 || previous.contains({n.x, n.y})) continue;
                // A shared wall is stored in the cell with the larger coordinate: the wall between
                // (2, 3) and (3, 3) is WallLeft of (3, 3).
                const bool open = n.x == c.x ? !g.At(c.x, std::max(c.y, n.y)).WallBottom : !g.At(std::max(c.x, n.x), c.y).WallLeft;
                if (!open) continue;
                previous[{n.x, n.y}] = c;
                queue.push_back(n);
            }
        }
        std::vector<Platform::Vector2Int> path;
        for (Platform::Vector2Int c = to; c != from; c = previous.at({c.x, c.y})) path.insert(path.begin(), c);
        return path;
    }

    // Leaves the drag open, so the piece keeps moving until Lift ends it.
    void Swipe(Platform::Vector2 direction) {
        PointerEventProxyComponent& panel = *Location().Hierarchy()->SwipePanel;
        Platform::PointerEventData e;
        e.position = {400, 300};
        panel.PointerDown.Invoke(e);
        panel.BeginDrag.Invoke(e);
        e.delta = direction * 10.0f;
        e.position += e.delta;
        e.dragging = true;
        panel.Drag.Invoke(e);
    }
    void Lift() {
        Platform::PointerEventData e;
        Location().Hierarchy()->SwipePanel->EndDrag.Invoke(e);
    }

    // Drives the piece to the cell's centre along open passages.
    void GoTo(Platform::Vector2Int target) {
        for (Platform::Vector2Int cell : Path(PieceCell(), target)) {
            const Platform::Vector3 centre = Location().GetCellWorldPosition(cell.x, cell.y);
            const Platform::Vector2 from = Location().Player()->Position();
            const Platform::Vector2 direction = Platform::Vector2(centre.x - from.x, centre.y - from.y).normalized();
            // The piece is rarely exactly on a centre line, so the larger part decides the axis:
            // (0.99, -0.1) becomes (1, 0).
            const Platform::Vector2 axis = std::abs(direction.x) > std::abs(direction.y) ? Platform::Vector2(direction.x > 0 ? 1.f : -1.f, 0)
                                                                                          : Platform::Vector2(0, direction.y > 0 ? 1.f : -1.f);
            Swipe(axis);
            for (int frame = 0; frame < 120; ++frame) {
                const Platform::Vector2 p = Location().Player()->Position();
                // The dot product is the signed distance left along the axis. It turns negative
                // past the centre, so overshooting in one frame ends the loop too.
                if (Platform::Vector2::Dot(Platform::Vector2(centre.x, centre.y) - p, axis) < 0.02f) break;
                bed->RunFrames(1);
            }
            Lift();
            bed->RunFrames(1);
            ASSERT_EQ(PieceCell(), cell) << "stuck on the way to " << cell.x << ":" << cell.y;
        }
    }

    void Play(bool distractorFirst) {
        StartGame(LabyrinthMinimalLevel + 1);
        ASSERT_NE(game->Location(), nullptr);
        // The first announcement.
        bed->RunSeconds(6.0f);
        // Targets come first in Items, so the last entry is a distractor.
        if (distractorFirst) {
            GoTo(Location().Items().back()->Position());
            bed->RunSeconds(2.5f);
            ASSERT_EQ(game->ErrorsCount(), 1);
        }
        for (int target = 0; target < Location().ItemsCount(); ++target) {
            GoTo(Location().Items()[static_cast<std::size_t>(target)]->Position());
            for (int frame = 0; frame < 300 && Location().ItemIndex() == target; ++frame) bed->RunFrames(1);
            ASSERT_EQ(Location().ItemIndex(), target + 1);
            bed->RunSeconds(5.0f);
        }
        for (int frame = 0; frame < 600 && bed->ExitCount() == 0; ++frame) bed->RunFrames(1);
    }
};

TEST_F(LabyrinthHeadlessRun, TheRobotFetchesEveryTargetAndTheGameLeavesWithTheBestRow) {
    Play(false);
    EXPECT_EQ(bed->ExitCount(), 1);
    EXPECT_EQ(bed->Results(), std::vector<std::string>{"10"});
    EXPECT_EQ(bed->Lines("LabyrinthController] "), 0) << "no error of the game";
}

TEST_F(LabyrinthHeadlessRun, HoldingADistractorFirstGivesTheOneErrorRow) {
    Play(true);
    EXPECT_EQ(bed->ExitCount(), 1);
    EXPECT_EQ(bed->Results(), std::vector<std::string>{"6"});
}

}  // namespace
}  // namespace Parlorama::Testing
