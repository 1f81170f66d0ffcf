/*
 * Runs the island finder over small drawings and random grids and compares the polygons it reports
 * with known answers. Picture and IsFilled turn a drawing into tiles, Find searches it, and
 * Collector copies each reported polygon into plain point lists that outlive the search. Outlines
 * are expected counter-clockwise and holes clockwise, with vertices on filled tiles. Other tests
 * look at the state kept between searches: reuse of pooled objects, a callback that throws, and a
 * search started inside a callback. The last test links the finder's lines by hand and reads back
 * their loops.
 */
#include "foundation/math/grid/GridIslandFinder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/math/grid/GridShapePool.h"
#include "foundation/math/grid/tests/GridTestSupport.h"
#include "foundation/math/numbers/FastRandom.h"

using Kestrel::Integer2;
using Kestrel::Grid::GridIslandFinder;
using Kestrel::Grid::GridPolygon;
using Kestrel::Grid::GridShapePool;

namespace {

using Kestrel::Grid::Testing::Points;
using Kestrel::Grid::Testing::PointsOf;

struct Island {
    Points outline;
    std::vector<Points> holes;
};

// Copies points rather than keeping the polygon, because a polygon is pooled and gets cleared when
// it goes back. The orientation checks sit in the callback, so each test that collects islands
// also checks the turn of outlines and holes.
struct Collector : Kestrel::ActionCallback<GridPolygon> {
    std::vector<Island> islands;
    void Invoke(const GridPolygon& polygon) override {
        EXPECT_FALSE(polygon.IsClockwise());
        Island island{PointsOf(polygon), {}};
        for (int i = 0; i < polygon.HolesCount(); ++i) {
            // A hole comes out as an IGridShape, which has no orientation, so it must be cast to
            // GridShape before it can be asked. A failed cast gives null and fails the check
            // instead of crashing.
            const auto* hole = dynamic_cast<const Kestrel::Grid::GridShape*>(polygon.GetHole(i).get());
            EXPECT_TRUE(hole != nullptr && hole->IsClockwise());
            island.holes.push_back(PointsOf(*polygon.GetHole(i)));
        }
        islands.push_back(std::move(island));
    }
};

// Rows from the top down; '#' is a filled tile. Row 0 is the last string.
struct Picture {
    std::vector<std::string> rows;
    bool Filled(const Integer2& p) const {
        // Flips the row, since drawings are written top down while Y grows upwards. With the two
        // rows "#." and "##", Y = 1 gives string 0, "#.", and Y = 0 gives string 1, "##".
        const int y = static_cast<int>(rows.size()) - 1 - p.Y;
        // The tests on y must stand before the one that reads rows[y], or a bad row would index
        // outside the vector. A position outside the drawing, or past the end of a shorter row,
        // counts as empty.
        if (p.X < 0 || y < 0 || y >= static_cast<int>(rows.size()) || p.X >= static_cast<int>(rows[static_cast<std::size_t>(y)].size()))
            return false;
        return rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(p.X)] == '#';
    }
    // The inclusive far corner, taken from the width of the first string. The drawing must have at
    // least one row.
    Integer2 Max() const { return Integer2(static_cast<int>(rows[0].size()) - 1, static_cast<int>(rows.size()) - 1); }
};

bool IsFilled(const Integer2& p, const Picture& picture) { return picture.Filled(p); }

// The far corner comes from the drawing, so a test can only move the near one. Positions stay
// absolute when min is moved.
std::vector<Island> Find(const Picture& picture, Integer2 min = Integer2(0, 0)) {
    Collector collector;
    GridIslandFinder::Instance().FindIslands(min, picture.Max(), picture, IsFilled, collector);
    return collector.islands;
}

}  // namespace

TEST(GridIslandFinder, ListedOutlines) {
    struct Case {
        const char* name;
        Picture picture;
        Points outline;
        std::vector<Points> holes;
    };
    // Vertices are tile positions, not tile corners, so a side along a single tile starts and ends
    // at the same point: one tile gives (0, 0) four times. The L with its foot right goes down to
    // (0, 0), right to (1, 0), up in place, left to (0, 0) and up to (0, 1), where the closing
    // side has no length. Hole vertices lie on the filled tiles around the gap, which is why the
    // ring's hole spans (0, 0) to (2, 2) although only (1, 1) is empty.
    const Case cases[] = {
        {"one tile", {{"#"}}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, {}},
        {"two tiles", {{"##"}}, {{0, 0}, {0, 0}, {1, 0}, {1, 0}}, {}},
        {"L with foot right", {{"#.", "##"}}, {{0, 1}, {0, 0}, {1, 0}, {1, 0}, {0, 0}, {0, 1}}, {}},
        {"L with arm on top", {{"##", "#."}}, {{0, 1}, {0, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 1}}, {}},
        {"2 x 2", {{"##", "##"}}, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}, {}},
        {"3 x 3", {{"###", "###", "###"}}, {{0, 2}, {0, 0}, {2, 0}, {2, 2}}, {}},
        {"3 x 3 ring", {{"###", "#.#", "###"}}, {{0, 2}, {0, 0}, {2, 0}, {2, 2}}, {{{0, 0}, {0, 2}, {2, 2}, {2, 0}}}},
        {"5 x 3 with two holes",
         {{"#####", "#.#.#", "#####"}},
         {{0, 2}, {0, 0}, {4, 0}, {4, 2}},
         {{{0, 0}, {0, 2}, {2, 2}, {2, 0}}, {{2, 0}, {2, 2}, {4, 2}, {4, 0}}}},
        {"U", {{"#.#", "#.#", "###"}}, {{0, 2}, {0, 0}, {2, 0}, {2, 2}, {2, 2}, {2, 0}, {0, 0}, {0, 2}}, {}},
        {"upside-down U", {{"###", "#.#", "#.#"}}, {{2, 2}, {2, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}, {0, 0}, {0, 2}}, {}},
    };
    for (const auto& c : cases) {
        const auto islands = Find(c.picture);
        // ASSERT leaves the test here on a wrong count, as the next lines read islands[0].
        ASSERT_EQ(islands.size(), 1u) << c.name;
        EXPECT_EQ(islands[0].outline, c.outline) << c.name;
        EXPECT_EQ(islands[0].holes, c.holes) << c.name;
    }
}

TEST(GridIslandFinder, SeveralIslandsInStartOrder) {
    EXPECT_TRUE(Find({{"...", "..."}}).empty());

    // Touching only at a corner: two islands.
    auto islands = Find({{".#", "#."}});
    // Tiles are joined through their sides only. The island holding the lower row's tile is
    // reported first.
    ASSERT_EQ(islands.size(), 2u);
    EXPECT_EQ(islands[0].outline, (Points{{0, 0}, {0, 0}, {0, 0}, {0, 0}}));
    EXPECT_EQ(islands[1].outline, (Points{{1, 1}, {1, 1}, {1, 1}, {1, 1}}));

    // A ring with a tile at its centre: the ring first, then the centre tile.
    islands = Find({{"#####", "#...#", "#.#.#", "#...#", "#####"}});
    ASSERT_EQ(islands.size(), 2u);
    EXPECT_EQ(islands[0].outline, (Points{{0, 4}, {0, 0}, {4, 0}, {4, 4}}));
    EXPECT_EQ(islands[0].holes, (std::vector<Points>{{{0, 0}, {0, 4}, {4, 4}, {4, 0}}}));
    EXPECT_EQ(islands[1].outline, (Points{{2, 2}, {2, 2}, {2, 2}, {2, 2}}));
    EXPECT_TRUE(islands[1].holes.empty());

    // Rows are indexed by absolute x: an area may start right of column 0.
    islands = Find({{".##", ".##"}}, Integer2(1, 0));
    // The vertices begin at x = 1, so they are grid positions and not offsets from the area's
    // corner.
    ASSERT_EQ(islands.size(), 1u);
    EXPECT_EQ(islands[0].outline, (Points{{1, 1}, {1, 0}, {2, 0}, {2, 1}}));

    // Tiles outside the area do not count.
    islands = Find({{"###", "###"}}, Integer2(1, 1));
    // The area is just (1, 1) to (2, 1). The filled tiles beside and below it would join this
    // island, but they must not lengthen its outline.
    ASSERT_EQ(islands.size(), 1u);
    EXPECT_EQ(islands[0].outline, (Points{{1, 1}, {1, 1}, {2, 1}, {2, 1}}));
}

TEST(GridIslandFinder, JoinThroughAHoleKeepsTheOuterOutlineFirst) {
    // A column hangs from the top bar into the ring's hole. It starts as its own island, and the
    // ring joins it in the top row, so the joined island's first line lies on the hole.
    const auto islands = Find({{"#####", "#.#.#", "#.#.#", "#...#", "#####"}});
    ASSERT_EQ(islands.size(), 1u);
    // The order in which lines were found must not decide which loop is the outline. Taking the
    // first line's loop would swap outline and hole here.
    EXPECT_EQ(islands[0].outline, (Points{{0, 4}, {0, 0}, {4, 0}, {4, 4}}));
    ASSERT_EQ(islands[0].holes.size(), 1u);
    // The hole runs clockwise from the top of the column, down it and back, round the ring.
    EXPECT_EQ(islands[0].holes[0], (Points{{2, 4}, {2, 2}, {2, 2}, {2, 4}, {4, 4}, {4, 0}, {0, 0}, {0, 4}}));
}

TEST(GridIslandFinder, BadAreasAndRepeatedSearches) {
    Collector collector;
    const Picture picture{{"##"}};
    EXPECT_THROW(GridIslandFinder::Instance().FindIslands(Integer2(-1, 0), Integer2(1, 0), picture, IsFilled, collector),
                 Platform::ArgumentOutOfRangeException);
    // Min.X is greater than Max.X, so the area is empty. That is a valid search which reports
    // nothing, unlike the negative corner above, which throws.
    GridIslandFinder::Instance().FindIslands(Integer2(1, 0), Integer2(0, 0), picture, IsFilled, collector);
    EXPECT_TRUE(collector.islands.empty());

    // After the first search the pools hold enough of everything.
    const Picture busy{{"#.#.#", "#####", "#.#.#", "##.##", "#...#", "#####"}};
    GridShapePool shapes;
    GridIslandFinder::Instance().FindIslands(Integer2(0, 0), busy.Max(), busy, IsFilled, collector, &shapes);
    // The finder is shared with the other tests, so this number may include objects made for them.
    // Only a change after this point matters.
    const auto created = GridIslandFinder::Instance().CreatedObjectCount();
    const auto first = collector.islands;
    for (int i = 0; i < 3; ++i) {
        // Collector appends, so old islands must go before the sizes are compared.
        collector.islands.clear();
        GridIslandFinder::Instance().FindIslands(Integer2(0, 0), busy.Max(), busy, IsFilled, collector, &shapes);
        EXPECT_EQ(collector.islands.size(), first.size());
        EXPECT_EQ(collector.islands[0].outline, first[0].outline);
    }
    EXPECT_EQ(GridIslandFinder::Instance().CreatedObjectCount(), created);
}

// The callback throws on the first of two islands. The exception has to reach the caller
// unchanged, and the polygon must not be lost from the pool on the way.
TEST(GridIslandFinder, CallbackErrorReturnsThePolygonAndStops) {
    struct Throwing : Kestrel::ActionCallback<GridPolygon> {
        const GridPolygon* seen = nullptr;
        int calls = 0;
        void Invoke(const GridPolygon& polygon) override {
            // Kept only to compare addresses. The points behind it are gone once the polygon is
            // cleared.
            seen = &polygon;
            ++calls;
            throw Platform::InvalidOperationException("stop");
        }
    } throwing;
    GridShapePool shapes;
    const Picture two{{"#.#"}};
    EXPECT_THROW(GridIslandFinder::Instance().FindIslands(Integer2(0, 0), two.Max(), two, IsFilled, throwing, &shapes),
                 Platform::InvalidOperationException);
    EXPECT_EQ(throwing.calls, 1);  // the second island is not reported
    // The polygon went back to its pool, cleared: the pool hands out the same one next.
    const auto polygon = shapes.GetPolygon();
    // The pool still owns the returned polygon, so an equal address means reuse and not a new
    // object that happened to land in the same place.
    EXPECT_EQ(polygon.get(), throwing.seen);
    EXPECT_EQ(polygon->PointCount(), 0);
}

// The finder keeps state during a search, so a second search from inside its callback must throw
// rather than overwrite that state.
TEST(GridIslandFinder, NestedSearchIsRefused) {
    struct Nested : Kestrel::ActionCallback<GridPolygon> {
        bool refused = false;
        void Invoke(const GridPolygon&) override {
            Collector inner;
            const Picture p{{"#"}};
            // Caught inside the callback, so the outer search sees a normal return and runs to its
            // end.
            try {
                GridIslandFinder::Instance().FindIslands(Integer2(0, 0), Integer2(0, 0), p, IsFilled, inner);
            } catch (const Platform::InvalidOperationException&) {
                refused = true;
            }
        }
    } nested;
    const Picture p{{"#"}};
    GridIslandFinder::Instance().FindIslands(Integer2(0, 0), Integer2(0, 0), p, IsFilled, nested);
    EXPECT_TRUE(nested.refused);
    // Fails if either the refusal or the outer search left the finder marked as busy.
    EXPECT_EQ(Find(p).size(), 1u);  // and the finder works afterwards
}

namespace {

// Twice the signed area by the shoelace sum: positive for counter-clockwise, negative for
// clockwise, with Y upwards. The hole (0, 0), (0, 2), (2, 2), (2, 0) sums 0 - 4 - 4 + 0 = -8.
// Leaving out the division by two keeps it in whole numbers.
std::int64_t DoubleArea(const Points& points) {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Integer2& a = points[i];
        // The remainder wraps the last vertex to the first, which closes the loop.
        const Integer2& b = points[(i + 1) % points.size()];
        sum += static_cast<std::int64_t>(a.X) * b.Y - static_cast<std::int64_t>(b.X) * a.Y;
    }
    return sum;
}

// Four-connected components, numbered in scan order.
int CountIslands(const std::vector<std::vector<bool>>& filled, std::vector<std::vector<int>>& label) {
    // Needs at least one row, since the width is read from row 0. A label of -1 means not reached
    // yet.
    const int h = static_cast<int>(filled.size());
    const int w = static_cast<int>(filled[0].size());
    label.assign(static_cast<std::size_t>(h), std::vector<int>(static_cast<std::size_t>(w), -1));
    int count = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!filled[y][x] || label[y][x] >= 0) continue;
            // A flood fill with its own stack, written apart from the finder so that both can be
            // compared.
            std::vector<std::pair<int, int>> stack{{x, y}};
            // Labelled when pushed, not when popped, so no tile is stacked twice. The neighbours
            // below follow the same rule.
            label[y][x] = count;
            while (!stack.empty()) {
                const auto [cx, cy] = stack.back();
                stack.pop_back();
                // Sides only, no diagonals, to match the finder's idea of an island.
                const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const auto& o : d) {
                    const int nx = cx + o[0], ny = cy + o[1];
                    // The range tests come first, because the label and tile reads after them are
                    // only valid inside the grid.
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || !filled[ny][nx] || label[ny][nx] >= 0) continue;
                    label[ny][nx] = count;
                    stack.emplace_back(nx, ny);
                }
            }
            ++count;
        }
    return count;
}

}  // namespace

TEST(GridIslandFinder, RandomGridsGiveCounterClockwiseOutlinesAndClockwiseHoles) {
    // A fixed seed, so a failing round number can be run again with the same grid.
    Kestrel::FastRandom random(20240611);
    for (int round = 0; round < 400; ++round) {
        const int w = random.Next(1, 13), h = random.Next(1, 13);
        const double density = 0.35 + 0.5 * random.NextDouble();
        std::vector<std::vector<bool>> filled(static_cast<std::size_t>(h), std::vector<bool>(static_cast<std::size_t>(w)));
        for (auto& row : filled)
            for (std::size_t x = 0; x < row.size(); ++x) row[x] = random.NextDouble() < density;
        // Has no range test of its own, so the searched area must match the grid exactly.
        auto checker = [](const Integer2& p, const std::vector<std::vector<bool>>& f) { return f[p.Y][p.X]; };

        Collector collector;
        GridIslandFinder::Instance().FindIslands(Integer2(0, 0), Integer2(w - 1, h - 1), filled, checker, collector);

        std::vector<std::vector<int>> label;
        const int expected = CountIslands(filled, label);
        ASSERT_EQ(static_cast<int>(collector.islands.size()), expected) << "round " << round;
        for (int i = 0; i < expected; ++i) {
            const Island& island = collector.islands[static_cast<std::size_t>(i)];
            // Zero is allowed: an island one tile wide goes out and back over the same tiles and
            // encloses no area. A hole surrounds at least one empty tile, so its sum below must be
            // strictly negative.
            ASSERT_GE(DoubleArea(island.outline), 0) << "round " << round << " island " << i;
            // Every vertex is a tile of this island.
            const int id = label[island.outline[0].Y][island.outline[0].X];
            for (const auto& p : island.outline) ASSERT_EQ(label[p.Y][p.X], id) << "round " << round;
            for (const auto& hole : island.holes) {
                ASSERT_LT(DoubleArea(hole), 0) << "round " << round << " island " << i;
                for (const auto& p : hole) ASSERT_EQ(label[p.Y][p.X], id) << "round " << round;
            }
        }
    }
}

TEST(GridIslandFinder, LongHoleOutlineIsStillAHole) {
    // A comb-shaped hole whose outline has far more than a thousand runs.
    const int w = 801;
    std::vector<std::string> rows(4, std::string(static_cast<std::size_t>(w), '#'));
    // Odd columns 1 to 799 open upwards, which leaves 399 filled tiles hanging between them. Each
    // adds four vertices to the hole and the ends add four more, about 1600 in all.
    for (int x = 1; x < w - 1; ++x) {
        rows[2][static_cast<std::size_t>(x)] = '.';                  // row 1: the slot
        if (x % 2 == 1) rows[1][static_cast<std::size_t>(x)] = '.';  // row 2: the teeth
    }
    const auto islands = Find(Picture{rows});
    ASSERT_EQ(islands.size(), 1u);
    ASSERT_EQ(islands[0].holes.size(), 1u);
    EXPECT_GT(islands[0].holes[0].size(), 1000u);
    EXPECT_LT(DoubleArea(islands[0].holes[0]), 0);
    EXPECT_EQ(islands[0].outline, (Points{{0, 3}, {0, 0}, {w - 1, 0}, {w - 1, 3}}));
}

TEST(GridIslandFinder, LineLinksBothWaysAndListsItsLoop) {
    using Line = GridIslandFinder::IslandLine;
    Line a, b, c;
    a.Start = Integer2(0, 0);
    b.Start = Integer2(1, 0);
    c.Start = Integer2(1, 1);
    // SetNext and SetPrev each set both ends of a link, so three calls close the loop a, b, c and
    // every other link follows from them.
    a.SetNext(&b);
    c.SetPrev(&b);
    c.SetNext(&a);
    EXPECT_EQ(b.Prev(), &a);
    EXPECT_EQ(b.Next(), &c);
    EXPECT_EQ(a.Prev(), &c);
    // The list starts at the line that is asked and ends before coming back to it.
    EXPECT_EQ(b.ToPoints(), (Points{{1, 0}, {1, 1}, {0, 0}}));

    // A missing link ends the list; so does a cycle that never comes back.
    c.Clear();
    // Clearing c cuts its link onwards, but b still leads to it and its Start is kept, so the walk
    // ends after (1, 1).
    EXPECT_EQ(a.ToPoints(), (Points{{0, 0}, {1, 0}, {1, 1}}));
    Line d;
    d.Start = Integer2(9, 9);
    d.SetNext(&b);
    c.SetNext(&b);  // b -> c -> b, never back to d
    // The walk enters b, c, b without meeting d again, so looking for the starting line alone
    // would not stop it. Only a bound on the length is checked, not the exact place where the walk
    // is cut.
    const Points rho = d.ToPoints();
    EXPECT_LE(rho.size(), 8u);
    EXPECT_EQ(rho[0], Integer2(9, 9));
}
