/*
 * Checks the maze generator and the wall drawing without starting a game. The generator tests
 * flood the finished grid with their own breadth-first search, built from Open, Neighbours and
 * Distances, and compare the outcome with what the creator stored. The drawing tests build bare
 * cell nodes, let DrawWalls switch their pictures on or off and count the active ones. Random
 * numbers are seeded or scripted where a result depends on particular draws.
 */
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "app/minigames/items/labyrinth/LabyrinthCreator.h"
#include "app/minigames/items/labyrinth/LabyrinthWalls.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Exceptions.h"

namespace Parlorama {
namespace {

// The defaulted comparison orders by x, then y, which is what lets std::set hold cells.
struct Cell {
    int x, y;
    auto operator<=>(const Cell&) const = default;
};

// Whether the wall between two side-by-side cells is open.
bool Open(const LabyrinthGrid& g, Cell a, Cell b) {
    if (a.x == b.x) return !g.At(a.x, std::max(a.y, b.y)).WallBottom;
    return !g.At(std::max(a.x, b.x), a.y).WallLeft;
}

// Stays inside the playable area, columns 0 to X - 2 and rows 0 to Y - 2. The range test stands
// before Open, so Open is not asked about a neighbour outside the grid.
std::vector<Cell> Neighbours(const LabyrinthGrid& g, Cell c) {
    std::vector<Cell> out;
    const int X = g.SizeX(), Y = g.SizeY();
    for (Cell n : {Cell{c.x - 1, c.y}, Cell{c.x + 1, c.y}, Cell{c.x, c.y - 1}, Cell{c.x, c.y + 1}})
        if (n.x >= 0 && n.y >= 0 && n.x <= X - 2 && n.y <= Y - 2 && Open(g, c, n)) out.push_back(n);
    return out;
}

// Breadth-first distances over open walls of the playable area; -1 where unreachable.
std::vector<std::vector<int>> Distances(const LabyrinthGrid& g, Cell start) {
    // Indexed as d[x][y] over the whole grid. The border column and row stay at -1 because
    // Neighbours does not return them.
    std::vector<std::vector<int>> d(static_cast<std::size_t>(g.SizeX()), std::vector<int>(static_cast<std::size_t>(g.SizeY()), -1));
    std::deque<Cell> queue{start};
    d[start.x][start.y] = 0;
    while (!queue.empty()) {
        const Cell c = queue.front();
        queue.pop_front();
        for (Cell n : Neighbours(g, c))
            if (d[n.x][n.y] < 0) {
                // Set when the cell is queued, not when it is taken out, so a cell enters the
                // queue once and keeps its shortest distance.
                d[n.x][n.y] = d[c.x][c.y] + 1;
                queue.push_back(n);
            }
    }
    return d;
}

class LabyrinthMaze : public ::testing::Test {
protected:
    void SetUp() override { Platform::Engine::Reset(); }
    void TearDown() override { Platform::Engine::Reset(); }
};

TEST_F(LabyrinthMaze, EverySupportedSizeIsOneTreeWithAClosedPocketAndStandingEdges) {
    for (int X = 5; X <= 20; ++X)
        for (int Y = 4; Y <= 20; ++Y)
            for (int seed : {1, 2, 3}) {
                SCOPED_TRACE(std::to_string(X) + "x" + std::to_string(Y) + " seed " + std::to_string(seed));
                // X * 31 + Y is at most 640 and Y stays below 31, so no two combinations share a
                // seed. Size 5x4 with seed 1 gives 1159.
                Platform::Random::InitState(seed * 1000 + X * 31 + Y);
                // The start stays below row Y - 2, where the two pocket cells are. From inside the
                // pocket the rest of the maze could not be reached.
                const Cell start{Platform::Random::Range(0, X - 1), Platform::Random::Range(0, Y - 3)};
                const LabyrinthGrid g = LabyrinthCreator(X, Y, start.x, start.y).Create();
                const std::set<Cell> pocket{{X - 2, Y - 2}, {X - 3, Y - 2}};
                int cells = 0, open = 0;
                for (int x = 0; x <= X - 2; ++x)
                    for (int y = 0; y <= Y - 2; ++y) {
                        if (pocket.contains({x, y})) continue;
                        ++cells;
                        // A passage is counted only from its lower or left cell; without the
                        // comparison it would be counted twice.
                        for (Cell n : Neighbours(g, {x, y}))
                            if (!pocket.contains(n) && (n.x > x || n.y > y)) ++open;
                    }
                // A connected graph with one passage fewer than cells has no loops. The count
                // alone does not prove a tree; the distances checked below add that the cells are
                // connected. Size 5x4 has 4 x 3 - 2 = 10 cells and so 9 passages.
                ASSERT_EQ(open, cells - 1);
                const auto d = Distances(g, start);
                for (int x = 0; x < X; ++x)
                    for (int y = 0; y < Y; ++y) {
                        const bool playable = x <= X - 2 && y <= Y - 2 && !pocket.contains({x, y});
                        if (playable) {
                            ASSERT_GE(d[x][y], 0) << x << ":" << y;
                            ASSERT_EQ(g.At(x, y).DistanceFromStart, d[x][y]) << x << ":" << y;
                        } else {
                            // Pocket and border cells keep 0, the same value as the start, so a
                            // distance of 0 does not identify the start.
                            ASSERT_EQ(g.At(x, y).DistanceFromStart, 0) << x << ":" << y;
                        }
                    }
                // The pocket: open inside, closed outside.
                EXPECT_TRUE(Open(g, {X - 3, Y - 2}, {X - 2, Y - 2}));
                // Flooding from inside the pocket must reach its two cells and no others, which
                // shows that the walls around it stand.
                const auto inPocket = Distances(g, {X - 2, Y - 2});
                int reached = 0;
                for (const auto& column : inPocket)
                    for (int v : column) reached += v >= 0 ? 1 : 0;
                EXPECT_EQ(reached, 2);
                // Column X - 1 is not playable, but its left walls are the right edge of the maze.
                // Row Y - 1 closes the top in the same way with its bottom walls.
                for (int y = 0; y <= Y - 2; ++y) {
                    EXPECT_TRUE(g.At(0, y).WallLeft);
                    EXPECT_TRUE(g.At(X - 1, y).WallLeft);
                }
                for (int x = 0; x <= X - 2; ++x) {
                    EXPECT_TRUE(g.At(x, 0).WallBottom);
                    EXPECT_TRUE(g.At(x, Y - 1).WallBottom);
                }
                EXPECT_FALSE(g.At(X - 1, Y - 1).WallLeft);
                EXPECT_FALSE(g.At(X - 1, Y - 1).WallBottom);
            }
}

TEST_F(LabyrinthMaze, OneSeedOneGridAndTheDefaultSizeWalksAllItsCells) {
    // Seeding happens inside the lambda, so each grid starts from a known random state whatever
    // was drawn before it.
    const auto make = [](int seed) {
        Platform::Random::InitState(seed);
        return LabyrinthCreator(10, 10, 8, 0).Create();
    };
    const LabyrinthGrid a = make(5), b = make(5), c = make(6);
    bool same = true, differs = false;
    int removed = 0, visited = 0;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) {
            same = same && a.At(x, y).WallLeft == b.At(x, y).WallLeft && a.At(x, y).WallBottom == b.At(x, y).WallBottom &&
                   a.At(x, y).DistanceFromStart == b.At(x, y).DistanceFromStart;
            differs = differs || a.At(x, y).WallLeft != c.At(x, y).WallLeft || a.At(x, y).WallBottom != c.At(x, y).WallBottom;
            if (x <= 8 && y <= 8) {
                // Walls at x = 0 and y = 0 belong to the outer edge and are left out, so the sum
                // counts inner walls only, once each.
                removed += (x > 0 && !a.At(x, y).WallLeft ? 1 : 0) + (y > 0 && !a.At(x, y).WallBottom ? 1 : 0);
                visited += a.At(x, y).Visited ? 1 : 0;
            }
        }
    EXPECT_TRUE(same);
    EXPECT_TRUE(differs);
    // 81 playable cells: 79 outside the pocket, 78 walls between them and the pocket's own.
    EXPECT_EQ(removed, 78 + 1);
    // The two pocket cells are not marked as visited, hence 81 - 2.
    EXPECT_EQ(visited, 79);
}

TEST_F(LabyrinthMaze, TooSmallSizesAndStartsOutsideTheMazeAreRefused) {
    // The smallest size is 5 wide and 4 high; each pair falls short in at least one direction, and
    // (4, 10) shows that height does not make up for width.
    for (auto [x, y] : {std::pair{4, 4}, {5, 3}, {3, 2}, {4, 10}})
        EXPECT_THROW(LabyrinthCreator(x, y, 0, 0), Platform::ArgumentException) << x << "x" << y;
    // Column 9 of a 10-wide grid is the border, so the last start column is 8.
    EXPECT_THROW(LabyrinthCreator(10, 10, 9, 0), Platform::ArgumentException);
    EXPECT_THROW(LabyrinthCreator(10, 10, 0, -1), Platform::ArgumentException);
    // (3, 2) is the far corner of the playable area of 5x4, X - 2 and Y - 2. Only the constructor
    // is checked here; Create is not called.
    EXPECT_NO_THROW(LabyrinthCreator(5, 4, 3, 2));
}

// ---- Drawing --------------------------------------------------------------------------------

class LabyrinthWallDrawing : public LabyrinthMaze {
protected:
    // Builds a new cell with its own child nodes for each call, so pictures switched by an earlier
    // drawing cannot affect the next count. The groups have separate nodes, which lets a test tell
    // which kind of picture was chosen.
    LabyrinthCellHierarchy& MakeCell() {
        Platform::SceneNode& root = Platform::SceneNode::Create("Cell");
        auto& h = root.AddComponent<LabyrinthCellHierarchy>();
        const auto child = [&root](const std::string& name) {
            Platform::SceneNode& n = Platform::SceneNode::Create(name);
            n.transform().SetParent(&root.transform());
            return Platform::Ref<Platform::SceneNode>(&n);
        };
        const auto group = [&child](const std::string& name) {
            return LabyrinthNodeGroup{child(name + "0"), child(name + "1"), child(name + "2")};
        };
        h.WallLeft = child("WallLeft");
        h.WallBottom = child("WallBottom");
        h.StandardLeftWallVariants = group("StdLeft");
        h.NoConnectionUpLeftWallVariants = group("Up");
        h.NoConnectionDownLeftWallVariants = group("Down");
        h.StandardBottomWallVariants = group("StdBottom");
        h.BottomWallDecorVariants = group("Decor");
        return h;
    }
    // Gives 0 when the whole group is hidden and 1 when a single variant was picked.
    static int Shown(const LabyrinthNodeGroup& group) {
        int n = 0;
        for (const auto& node : group) n += node->activeSelf() ? 1 : 0;
        return n;
    }
    // Every wall standing: a closed grid.
    static LabyrinthGrid Closed(int X, int Y) {
        // A new grid already has both walls standing in its cells, so only the positions are
        // filled in.
        LabyrinthGrid g(X, Y);
        for (int x = 0; x < X; ++x)
            for (int y = 0; y < Y; ++y) g.At(x, y).Position = {x, y};
        return g;
    }
};

TEST_F(LabyrinthWallDrawing, EdgeWallsShowNoPictures) {
    LabyrinthGrid g = Closed(6, 6);
    // In a 6x6 grid, 0 and 5 are the first and the border index, so the four cells cover the left,
    // right, bottom and top edges. The walls themselves stay active; only their pictures are
    // missing.
    for (auto [x, y] : {std::pair{0, 2}, {5, 2}, {2, 0}, {2, 5}}) {
        SCOPED_TRACE(std::to_string(x) + ":" + std::to_string(y));
        LabyrinthCellHierarchy& h = MakeCell();
        // With probability 1 an inner cell would get a decoration, so a count of 0 here comes from
        // the edge rule and not from the draw.
        LabyrinthWalls::DrawWalls(g, h, x, y, 1.0f);
        EXPECT_TRUE(h.WallLeft->activeSelf());
        EXPECT_TRUE(h.WallBottom->activeSelf());
        if (x == 0 || x == 5) {
            EXPECT_EQ(Shown(h.StandardLeftWallVariants) + Shown(h.NoConnectionUpLeftWallVariants) + Shown(h.NoConnectionDownLeftWallVariants), 0);
        }
        if (y == 0 || y == 5) {
            EXPECT_EQ(Shown(h.StandardBottomWallVariants), 0);
            EXPECT_EQ(Shown(h.BottomWallDecorVariants), 0);
        }
    }
}

TEST_F(LabyrinthWallDrawing, ALoneInnerLeftWallShowsBothFreeEnds) {
    LabyrinthGrid g = Closed(6, 6);
    // Open space around the left wall of (2, 2): no walls meet either end.
    for (int x = 1; x <= 2; ++x)
        for (int y = 1; y <= 3; ++y) {
            // The upper end of the wall touches the left wall of (2, 3) and the bottom walls of
            // (1, 3) and (2, 3). The lower end touches the left wall of (2, 1) and the bottom
            // walls of (1, 2) and (2, 2). The block covers all six.
            g.At(x, y).WallLeft = false;
            g.At(x, y).WallBottom = false;
        }
    g.At(2, 2).WallLeft = true;
    // PicturesOf gives the choice without any nodes, so the rule is checked apart from its effect
    // on the cell below.
    const LabyrinthWallPictures p = LabyrinthWalls::PicturesOf(g, 2, 2);
    EXPECT_TRUE(p.FreeUpperEnd);
    EXPECT_TRUE(p.FreeLowerEnd);
    EXPECT_FALSE(p.StandardLeft);
    LabyrinthCellHierarchy& h = MakeCell();
    LabyrinthWalls::DrawWalls(g, h, 2, 2, 0.8f);
    EXPECT_EQ(Shown(h.StandardLeftWallVariants), 0);
    EXPECT_EQ(Shown(h.NoConnectionUpLeftWallVariants), 1);
    EXPECT_EQ(Shown(h.NoConnectionDownLeftWallVariants), 1);
    // The loop above also opened the bottom wall of (2, 2), so its node has to be switched off.
    EXPECT_FALSE(h.WallBottom->activeSelf());
    // Closed in: the standard picture only.
    LabyrinthCellHierarchy& closed = MakeCell();
    LabyrinthWalls::DrawWalls(Closed(6, 6), closed, 2, 2, 0.8f);
    EXPECT_EQ(Shown(closed.StandardLeftWallVariants), 1);
    EXPECT_EQ(Shown(closed.NoConnectionUpLeftWallVariants) + Shown(closed.NoConnectionDownLeftWallVariants), 0);
    EXPECT_EQ(Shown(closed.StandardBottomWallVariants), 1);
}

TEST_F(LabyrinthWallDrawing, DecorationFollowsItsProbability) {
    const LabyrinthGrid g = Closed(6, 6);
    for (int i = 0; i < 20; ++i) {
        LabyrinthCellHierarchy& never = MakeCell();
        LabyrinthWalls::DrawWalls(g, never, 2, 2, 0.0f);
        EXPECT_EQ(Shown(never.BottomWallDecorVariants), 0);
        LabyrinthCellHierarchy& always = MakeCell();
        LabyrinthWalls::DrawWalls(g, always, 2, 2, 1.0f);
        EXPECT_EQ(Shown(always.BottomWallDecorVariants), 1);
    }
    // The drawn value exactly 1 is not below a probability of 1. Draws: three left groups, the
    // standard bottom group, then the value.
    auto script = Platform::Random::Script({0, 0, 0, 0, 0}, {1.0f});
    LabyrinthCellHierarchy& edge = MakeCell();
    LabyrinthWalls::DrawWalls(g, edge, 2, 2, 1.0f);
    EXPECT_EQ(Shown(edge.BottomWallDecorVariants), 0);
}

TEST_F(LabyrinthWallDrawing, TheBorderCornerHasNeitherWall) {
    Platform::Random::InitState(3);
    // A created maze is needed here: Closed would leave both walls of the corner (5, 5) standing,
    // while Create takes them down.
    const LabyrinthGrid g = LabyrinthCreator(6, 6, 0, 0).Create();
    LabyrinthCellHierarchy& h = MakeCell();
    LabyrinthWalls::DrawWalls(g, h, 5, 5, 0.8f);
    EXPECT_FALSE(h.WallLeft->activeSelf());
    EXPECT_FALSE(h.WallBottom->activeSelf());
}

}  // namespace
}  // namespace Parlorama
