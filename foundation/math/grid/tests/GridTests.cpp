/*
 * Checks a grid of tiles stored row by row in one flat array: access, resizing, and the walks over
 * areas, outlines, neighbours and discs. Most walks come in a callback object form and a lambda
 * form, some with a context passed along, and the recorders below note the order of visits so that
 * it can be compared exactly. Numbered fills each tile with a value that tells its position, so a
 * wrong index shows up as a wrong number. Requests that cannot be met are expected to throw before
 * the first tile is visited or changed.
 */
#include "foundation/math/grid/Grid.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

using Kestrel::FInt;
using Kestrel::Integer2;
using Kestrel::Grid::Grid;

namespace {

using Visits = std::vector<std::pair<int, int>>;

// Adds one to each tile it visits, so a test can also see that the callback received the stored
// tile and not a copy.
struct Recorder : Kestrel::ActionCallbackRefP2<Integer2, int> {
    Visits visits;
    void Invoke(const Integer2& p, int& tile) override {
        visits.emplace_back(p.X, p.Y);
        ++tile;
    }
};

// Returning true asks for the next neighbour and false stops the walk. The visit is noted before
// the count is tested, so stopAfter = 1 records exactly one tile.
struct NeighbourRecorder : Kestrel::FuncCallbackRefP2<Integer2, int, bool> {
    Visits visits;
    // More than the eight neighbours a tile can have, so by default the walk is not cut short.
    int stopAfter = 100;
    bool Invoke(const Integer2& p, int&) override {
        visits.emplace_back(p.X, p.Y);
        return static_cast<int>(visits.size()) < stopAfter;
    }
};

// Row 1, column 3 holds 1003. Values stay distinct as long as there are fewer than 1000 columns.
Grid<int> Numbered(int w, int h) {
    return Grid<int>(Integer2(w, h), [](int row, int column) { return row * 1000 + column; });
}

// Every visited tile once, and how many.
std::size_t CountOnce(const Visits& v) {
    // The set drops repeats, so a tile visited twice makes it smaller than the list.
    std::set<std::pair<int, int>> unique(v.begin(), v.end());
    EXPECT_EQ(unique.size(), v.size()) << "a tile was visited twice";
    return v.size();
}

}  // namespace

TEST(Grid, SizeFactoryAndAccess) {
    Grid<int> empty;
    EXPECT_TRUE(empty.IsNull());
    EXPECT_EQ(empty.Width(), 0);
    EXPECT_FALSE(empty.IsInside(0, 0));
    int out = 5;
    EXPECT_FALSE(empty.TryGet(0, 0, out));
    EXPECT_THROW(empty.Get(0, 0), Platform::IndexOutOfRangeException);

    Grid<int> g = Numbered(4, 3);
    EXPECT_FALSE(g.IsNull());
    EXPECT_EQ(g.Get(3, 1), 1003);  // the factory sees (row, column)
    EXPECT_EQ(g.Get(Integer2(0, 2)), 2000);
    EXPECT_EQ(g.Size(), Integer2(4, 3));
    EXPECT_EQ(g.Max(), Integer2(3, 2));
    // The index is y * width + x, here 1 * 4 + 3 = 7.
    EXPECT_EQ(g.PositionToIndex(3, 1), 7);
    EXPECT_EQ(g.Tiles()[7], 1003);
    // The text shows the largest x and y, not the width and height.
    EXPECT_EQ(g.ToString(), "Grid`1:3|2");

    // Set to 7 first: a failed TryGet must overwrite it with the default value instead of leaving
    // it alone.
    out = 7;
    EXPECT_FALSE(g.TryGet(-1, 0, out));
    EXPECT_EQ(out, 0);
    EXPECT_FALSE(g.TryGet(Integer2(4, 0), out));
    EXPECT_TRUE(g.TryGet(2, 2, out));
    EXPECT_EQ(out, 2002);

    g.Set(Integer2(1, 1), 42);
    g.Get(1, 1, out);
    EXPECT_EQ(out, 42);
    g.Clear(Integer2(1, 1));
    EXPECT_EQ(g.Get(1, 1), 0);

    EXPECT_TRUE(g.IsXInside(3));
    EXPECT_FALSE(g.IsXInside(4));
    EXPECT_FALSE(g.IsYInside(-1));

    g.SetSize(Integer2(2, 2));
    EXPECT_EQ(g.Get(1, 1), 0);  // without a factory every tile is default
}

TEST(Grid, BadPositionsNeverLeaveTheStorage) {
    Grid<int> g = Numbered(3, 2);
    // Coordinates are not tested, but the flat index is.
    EXPECT_EQ(g.Get(-1, 1), 2);  // flat index 2: (2, 0)
    // The flat index is 1 * 3 + 3 = 6, the first one past six tiles.
    EXPECT_THROW(g.Get(3, 1), Platform::IndexOutOfRangeException);
    EXPECT_THROW(g.Set(0, -1, 1), Platform::IndexOutOfRangeException);
    // The product does not fit in 32 bits. It must not wrap round to an index that looks valid.
    EXPECT_THROW(g.Get(INT32_MAX, INT32_MAX), Platform::IndexOutOfRangeException);

    g.SetTiles({1, 2});  // storage shorter than the size
    // By size, (0, 1) is a tile of this 3 x 2 grid, but its flat index 3 lies past the two stored
    // values. The check therefore has to use the storage and not the size.
    EXPECT_THROW(g.Get(0, 1), Platform::IndexOutOfRangeException);

    EXPECT_THROW(g.SetSize(Integer2(-1, -1)), Platform::ArgumentOutOfRangeException);
    // 65536 * 65536 is 2 to the power of 32, which would wrap to 0 in 32 bits and leave a huge
    // grid without storage.
    EXPECT_THROW(g.SetSize(Integer2(1 << 16, 1 << 16)), Platform::OverflowException);
}

TEST(Grid, ZeroDimensionHasNoInsideTile) {
    Grid<int> g(Integer2(0, 5));
    // A grid with a size but no tiles is not null; only one that was never given a size is.
    EXPECT_FALSE(g.IsNull());
    EXPECT_TRUE(g.Tiles().empty());
    // The largest x is -1, so no x can lie between 0 and it, even though the height is 5.
    EXPECT_EQ(g.TileMaxX(), -1);
    for (int y = -1; y < 6; ++y)
        for (int x = -1; x < 2; ++x) EXPECT_FALSE(g.IsInside(x, y));
}

TEST(Grid, ThrowingFactoryLeavesTheGridAsItWas) {
    Grid<int> g = Numbered(2, 2);
    EXPECT_THROW(g.SetSize(Integer2(3, 3), [](int row, int) -> int {
        // Rows 0 and 1 succeed and row 2 fails, so part of the new tiles may exist by then.
        // Neither the old size nor the old tiles may be replaced until every new tile is ready.
        if (row == 2) throw Platform::InvalidOperationException("no");
        return 1;
    }),
                 Platform::InvalidOperationException);
    EXPECT_EQ(g.Size(), Integer2(2, 2));
    EXPECT_EQ(g.Get(1, 1), 1001);
}

TEST(Grid, BoolTilesAreHandedOutByReference) {
    Grid<bool> g(Integer2(2, 2));
    // The lambda takes a bool&, which a std::vector<bool> cannot give for its packed bits. The
    // grid must store real bools for this to compile.
    g.ProcessArea(Integer2(0, 0), Integer2(1, 0), [](Integer2, bool& tile) { tile = true; });
    EXPECT_TRUE(g.Get(1, 0));
    EXPECT_FALSE(g.Get(1, 1));
}

TEST(Grid, ProcessTilesOrders) {
    Grid<int> g = Numbered(3, 2);
    std::vector<int> flat;
    // Packs index and value into one number: index 3 is tile (0, 1) with value 1000, which gives
    // 31000.
    g.ProcessTiles([&flat](int index, const int& tile) { flat.push_back(index * 10000 + tile); });
    EXPECT_EQ(flat, (std::vector<int>{0, 10001, 20002, 31000, 41001, 51002}));

    Visits xy;
    g.ProcessTiles([&xy](int x, int y, int& tile) {
        xy.emplace_back(x, y);
        tile = -tile;
    });
    EXPECT_EQ(xy, (Visits{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(g.Get(2, 1), -1002);

    Recorder byPosition;
    g.ProcessTiles(byPosition);
    EXPECT_EQ(byPosition.visits, xy);
    // The walk before left -1002 here and the recorder added one.
    EXPECT_EQ(g.Get(2, 1), -1001);

    struct ByIndex : Kestrel::ActionCallbackRefP2<int, int> {
        int sum = 0;
        void Invoke(const int& i, int& tile) override {
            sum += i;
            tile = 0;
        }
    } byIndex;
    g.ProcessTiles(byIndex);
    // 0 + 1 + 2 + 3 + 4 + 5 = 15, so each index was seen.
    EXPECT_EQ(byIndex.sum, 15);
    EXPECT_EQ(g.Get(2, 1), 0);

    int calls = 0;
    // The context goes in by reference, so the lambda can change calls without capturing it.
    g.ProcessTiles(calls, [](Integer2, int& context, int&) { ++context; });
    EXPECT_EQ(calls, 6);
}

TEST(Grid, AreaVisits) {
    Grid<int> g = Numbered(4, 4);
    Visits v;
    // Both corners belong to the area, and x runs faster than y.
    g.ProcessArea(Integer2(1, 2), Integer2(2, 3), [&v](Integer2 p, int) { v.emplace_back(p.X, p.Y); });
    EXPECT_EQ(v, (Visits{{1, 2}, {2, 2}, {1, 3}, {2, 3}}));

    int sum = 0;
    // The context stands before the tile here. The other form, tested next, takes the tile before
    // the context.
    g.ProcessArea(Integer2(0, 1), Integer2(1, 1), sum, [](Integer2, int& total, int& tile) { total += tile; });
    EXPECT_EQ(sum, 1000 + 1001);
    // The (position, tile, context) form.
    std::vector<int> seen;
    g.ProcessArea(Integer2(3, 0), Integer2(3, 1), seen, [](Integer2, const int& tile, std::vector<int>& out) { out.push_back(tile); });
    EXPECT_EQ(seen, (std::vector<int>{3, 1003}));

    Recorder r;
    g.ProcessArea(Integer2(0, 0), Integer2(0, 0), r);
    EXPECT_EQ(g.Get(0, 0), 1);

    // Empty areas visit nothing; areas that would read outside the grid are refused up front.
    Recorder none;
    // Min.X is greater than Max.X, which makes the area empty, so it is not an error.
    g.ProcessArea(Integer2(2, 0), Integer2(1, 3), none);
    EXPECT_TRUE(none.visits.empty());
    EXPECT_THROW(g.ProcessArea(Integer2(-1, 0), Integer2(1, 1), none), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(g.ProcessArea(Integer2(3, 0), Integer2(4, 0), none), Platform::ArgumentOutOfRangeException);
    // Areas that stick out partly are refused as a whole: not even the tiles inside the grid were
    // visited.
    EXPECT_TRUE(none.visits.empty());
}

TEST(Grid, IfAnyTileStopsAtFirstTrue) {
    Grid<int> g = Numbered(3, 3);
    int calls = 0;
    EXPECT_TRUE(g.IfAnyTile(Integer2(0, 0), Integer2(2, 2), [&calls](Integer2, int& tile) {
        ++calls;
        return tile == 1000;
    }));
    // The walk sees 0, 1 and 2 in row 0, then 1000 at (0, 1), and stops there after four calls.
    EXPECT_EQ(calls, 4);

    struct Probe : Kestrel::FuncCallbackRefP2<Integer2, int, bool> {
        int calls = 0;
        // Stays false for nine tiles, so the whole area is walked and the result is false.
        bool Invoke(const Integer2&, int&) override { return ++calls > 100; }
    } probe;
    EXPECT_FALSE(g.IfAnyTile(Integer2(0, 0), Integer2(2, 2), probe));
    EXPECT_EQ(probe.calls, 9);
    EXPECT_FALSE(g.IfAnyTile(Integer2(2, 0), Integer2(1, 2), probe));
    EXPECT_FALSE(g.IfAnyTile(Integer2(0, 2), Integer2(2, 1), probe));
    // Still nine: the two empty areas above, one in x and one in y, did not call the probe.
    EXPECT_EQ(probe.calls, 9);

    int limit = 2001;
    EXPECT_TRUE(g.IfAnyTile(Integer2(0, 0), Integer2(2, 2), limit, [](Integer2, int& l, int& tile) { return tile >= l; }));
    // The position-only form reads no tile, so any area is fine.
    EXPECT_TRUE(g.IfAnyTile(Integer2(-5, -5), Integer2(-4, -4), limit, [](Integer2 p, int&) { return p == Integer2(-4, -5); }));
}

TEST(Grid, OutlineOrder) {
    Grid<int> g = Numbered(5, 5);
    struct Case {
        Integer2 min, max;
        Visits expected;
    };
    // The left column comes first, then the right one, both with their corners, then the inner
    // tiles of the bottom row and of the top row. When two of these sides fall together, their
    // tiles are visited twice, so a callback that changes tiles acts twice on them.
    const Case cases[] = {
        {{1, 1}, {3, 2}, {{1, 1}, {1, 2}, {3, 1}, {3, 2}, {2, 1}, {2, 2}}},
        {{2, 2}, {2, 2}, {{2, 2}, {2, 2}}},                               // min = max: twice
        {{0, 0}, {0, 2}, {{0, 0}, {0, 1}, {0, 2}, {0, 0}, {0, 1}, {0, 2}}},  // one column twice
        {{0, 4}, {3, 4}, {{0, 4}, {3, 4}, {1, 4}, {2, 4}, {1, 4}, {2, 4}}},  // one row: inner twice
    };
    for (const auto& c : cases) {
        Recorder r;
        g.ProcessOutline(c.min, c.max, r);
        EXPECT_EQ(r.visits, c.expected) << c.min.ToString() << " " << c.max.ToString();
        Visits lambda;
        g.ProcessOutline(c.min, c.max, [&lambda](Integer2 p, int&) { lambda.emplace_back(p.X, p.Y); });
        EXPECT_EQ(lambda, c.expected);
    }
    Recorder r;
    EXPECT_THROW(g.ProcessOutline(Integer2(3, 3), Integer2(5, 3), r), Platform::ArgumentOutOfRangeException);
    // The area was refused before the left column, which does lie inside the grid, was visited.
    EXPECT_TRUE(r.visits.empty());
}

TEST(Grid, NeighboursInOrderSkippingOutsideAndStopping) {
    Grid<int> g = Numbered(3, 3);
    NeighbourRecorder all;
    g.ForEachNeighbour(1, 1, all);
    // The four side neighbours come before the four diagonal ones.
    EXPECT_EQ(all.visits, (Visits{{1, 0}, {2, 1}, {1, 2}, {0, 1}, {0, 0}, {2, 0}, {2, 2}, {0, 2}}));

    NeighbourRecorder corner;
    g.ForEachNeighbour(0, 0, corner);
    // Positions outside the grid are skipped without ending the walk, and the rest keep their
    // order.
    EXPECT_EQ(corner.visits, (Visits{{1, 0}, {0, 1}, {1, 1}}));

    NeighbourRecorder stop;
    stop.stopAfter = 1;
    g.ForEachNeighbour(2, 2, stop);
    EXPECT_EQ(stop.visits, (Visits{{2, 1}}));

    NeighbourRecorder far;
    // x + 1 does not fit in 32 bits here, and no neighbour may wrap round into the grid.
    g.ForEachNeighbour(INT32_MAX, 0, far);
    EXPECT_TRUE(far.visits.empty());
}

TEST(Grid, DiscTileCounts) {
    // From the centre (10, 10), a radius of 4 stays well inside 21 x 21, so no count is reduced by
    // clipping.
    Grid<int> g(Integer2(21, 21));
    const int whole[] = {1, 5, 21, 33, 57};
    for (int r = 0; r <= 4; ++r) {
        Recorder rec;
        g.ProcessCircle(10, 10, r, rec);
        EXPECT_EQ(CountOnce(rec.visits), static_cast<std::size_t>(whole[r])) << "radius " << r;
    }
    // The fixed-point form covers four more tiles than the whole-number form at each of these
    // radii, for example 9 instead of 5 at radius 1. The two forms cannot replace each other.
    const int fixed[] = {9, 25, 37, 61};
    for (int r = 1; r <= 4; ++r) {
        Recorder rec;
        g.ProcessCircle(10, 10, FInt(r), rec);
        EXPECT_EQ(CountOnce(rec.visits), static_cast<std::size_t>(fixed[r - 1])) << "radius " << r;
    }
}

TEST(Grid, DiscShapeAndOrder) {
    Grid<int> g(Integer2(9, 9));
    Recorder rec;
    g.ProcessCircle(4, 4, 3, rec);
    // The centre row comes first, then the column above and below the centre.
    const Visits head{{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {4, 7}, {4, 6}, {4, 5}, {4, 3}, {4, 2}, {4, 1}};
    // Guards the iterator range below, which would run past the end of a shorter list.
    ASSERT_GE(rec.visits.size(), head.size());
    EXPECT_EQ(Visits(rec.visits.begin(), rec.visits.begin() + static_cast<long>(head.size())), head);
    std::map<int, std::set<int>> rows;
    for (const auto& [x, y] : rec.visits) rows[y].insert(x);
    for (int dy = -3; dy <= 3; ++dy) {
        // Rows up to one away from the centre are seven tiles wide and the outer ones three: 3 * 7
        // + 4 * 3 = 33, the count listed for radius 3.
        const int half = std::abs(dy) <= 1 ? 3 : 1;
        std::set<int> expected;
        for (int x = 4 - half; x <= 4 + half; ++x) expected.insert(x);
        EXPECT_EQ(rows[4 + dy], expected) << "row " << 4 + dy;
    }

    // The context form walks the same tiles in the same order.
    Visits context;
    g.ProcessCircle(4, 4, 3, context, [](Integer2 p, Visits& out) { out.emplace_back(p.X, p.Y); });
    EXPECT_EQ(context, rec.visits);
}

TEST(Grid, DiscNearEdgesIsClippedAndVisitsEachTileOnce) {
    Grid<int> g(Integer2(6, 5));
    struct Case {
        int x, y, r;
    };
    // Two opposite corners, a spot at the top edge, a radius far larger than the grid, and a small
    // disc in a corner.
    for (const Case c : {Case{0, 0, 3}, Case{5, 4, 4}, Case{1, 4, 2}, Case{0, 2, 10}, Case{5, 0, 1}}) {
        Recorder whole;
        g.ProcessCircle(c.x, c.y, c.r, whole);
        // The unclipped disc, walked on a big grid around the same centre, then cut to the grid.
        std::size_t expected = 0;
        // Centre 20 leaves 20 tiles on each side, enough for the largest radius here, 10, so this
        // disc is not clipped.
        Grid<int> big(Integer2(41, 41));
        Recorder full;
        big.ProcessCircle(20, 20, c.r, full);
        for (const auto& [x, y] : full.visits) {
            // Moves the disc from centre (20, 20) to the case's centre: for centre (5, 4), the
            // tile (21, 20) becomes (6, 4), which is cut off.
            const int gx = x - 20 + c.x, gy = y - 20 + c.y;
            if (gx >= 0 && gy >= 0 && gx < 6 && gy < 5) ++expected;
        }
        EXPECT_EQ(CountOnce(whole.visits), expected) << c.x << "," << c.y << " r" << c.r;
        for (const auto& [x, y] : whole.visits) EXPECT_TRUE(g.IsInside(x, y));

        Recorder fixed;
        g.ProcessCircle(c.x, c.y, FInt(c.r), fixed);
        // Only repeats are checked for the fixed-point form; the number of tiles is not compared.
        CountOnce(fixed.visits);
    }
}

TEST(Grid, DiscRefusesCentreOutsideAndNegativeRadius) {
    Grid<int> g(Integer2(3, 3));
    Recorder r;
    // The centre must be a tile of the grid, even where part of the disc would reach inside. Both
    // radius forms hold to this.
    EXPECT_THROW(g.ProcessCircle(3, 0, 1, r), Platform::ArgumentOutOfRangeException);
    EXPECT_THROW(g.ProcessCircle(0, -1, FInt(1), r), Platform::ArgumentOutOfRangeException);
    // Radius 0 is still valid and covers just the centre, so the limit lies below zero.
    EXPECT_THROW(g.ProcessCircle(1, 1, -1, r), Platform::ArgumentOutOfRangeException);
    EXPECT_TRUE(r.visits.empty());
}
