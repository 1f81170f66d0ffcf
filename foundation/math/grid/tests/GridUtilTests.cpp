/*
 * Checks the tile arithmetic of GridUtil against exact results: conversions between tiles and
 * positions, walks over neighbours and outlines, the relation of a tile to a rectangle, and random
 * border tiles. Rectangles are given by their min and max tiles, both included. Several calls
 * write to a reused output variable, so an expectation must stay directly behind the call it
 * checks. The walks are compared in visiting order, so a reordered walk fails even when it reaches
 * the same tiles.
 */
#include "foundation/math/grid/GridUtil.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "foundation/math/numbers/Integer2Util.h"

using Kestrel::FastRandom;
using Kestrel::FInt;
using Kestrel::Integer2;
using Kestrel::Scalar2;
using Kestrel::Side;
using Kestrel::SideFlags;
using Kestrel::SideFlags8;
namespace GridUtil = Kestrel::Grid::GridUtil;

namespace {
Scalar2 S(double x, double y) { return Scalar2(FInt(x), FInt(y)); }
}  // namespace

TEST(GridUtil, CentresAndBounds) {
    EXPECT_EQ(GridUtil::GetTileCenter2(Integer2(2, -1)), Platform::Vector2(2.5f, -0.5f));
    EXPECT_EQ(GridUtil::GetTileCenter3(Integer2(2, 3)), Platform::Vector3(2.5f, 0.0f, 3.5f));

    // The centre is (tile + 0.5) * size + offset: tile (1, 2) of size 2 gives (3, 5), and the
    // offset 0.25 then shifts both axes.
    Scalar2 c;
    GridUtil::GetTileCenter(Integer2(1, 2), c);
    EXPECT_EQ(c, S(1.5, 2.5));
    const FInt size(2);
    GridUtil::GetTileCenter(1, 2, size, c);
    EXPECT_EQ(c, S(3, 5));
    GridUtil::GetTileCenter(Integer2(1, 2), FInt(2), FInt(0.25), c);
    EXPECT_EQ(c, S(3.25, 5.25));

    // The minimum is tile * size + offset and the maximum lies one size further: tile (1, 1) of
    // size 2 with offset (0.5, -1) starts at (2.5, 1) and ends at (4.5, 3).
    Scalar2 min, max;
    GridUtil::GetTileMinMax(Integer2(-1, 2), FInt(0.5), min, max);
    EXPECT_EQ(min, S(-0.5, 1));
    EXPECT_EQ(max, S(0, 1.5));
    GridUtil::GetTileMinMax(Integer2(1, 1), FInt(2), S(0.5, -1), min, max);
    EXPECT_EQ(min, S(2.5, 1));
    EXPECT_EQ(max, S(4.5, 3));
    GridUtil::GetTileMinMax(Integer2(1, 1), FInt(2), FInt(1), min, max);
    EXPECT_EQ(min, S(3, 3));

    Platform::Vector2 fmin, fmax;
    GridUtil::GetTileMinMax(Integer2(3, 1), 0.5f, fmin, fmax);
    EXPECT_EQ(fmin, Platform::Vector2(1.5f, 0.5f));
    EXPECT_EQ(fmax, Platform::Vector2(2.0f, 1.0f));

    // Tile (1, 2) spans (1, 2) to (2, 3). The translation makes that (11, 2) to (12, 3), and
    // dividing by w = 2 gives the expected corners. A transform without the divide would fail
    // here.
    Platform::Matrix4x4 m = Platform::Matrix4x4::identity;
    m.m03 = 10.0f;  // move along x
    m.m33 = 2.0f;   // and halve through the projective divide
    Platform::Vector3 wmin, wmax;
    GridUtil::GetTileMinMax(m, 1, 2, 1.0f, wmin, wmax);
    EXPECT_EQ(wmin, Platform::Vector3(5.5f, 1.0f, 0.0f));
    EXPECT_EQ(wmax, Platform::Vector3(6.0f, 1.5f, 0.0f));
}

TEST(GridUtil, TileUnderPosition) {
    EXPECT_EQ(GridUtil::GetTileCoordinates(S(2.5, 0.0)), Integer2(2, 0));
    Integer2 t;
    const FInt half(0.5);
    GridUtil::GetTileCoordinates(S(0.99, 3.0), half, t);
    EXPECT_EQ(t, Integer2(1, 6));
    GridUtil::GetTileCoordinates(S(7.9, 0.1), t);
    EXPECT_EQ(t, Integer2(7, 0));

    // Negative positions land in the tile whose bounds hold them.
    EXPECT_EQ(GridUtil::GetTileCoordinates(S(-0.5, -1.0)), Integer2(-1, -1));
    // -0.25 / 0.5 is -0.5, which must floor to -1; truncation toward zero would give 0.
    GridUtil::GetTileCoordinates(S(-0.25, -1.0), half, t);
    EXPECT_EQ(t, Integer2(-1, -2));
    // Just below -3 in tiles of 3 is tile -2, although the fixed-point quotient rounds to -1.
    GridUtil::GetTileCoordinates(Scalar2(FInt::FromRaw(-98305), FInt(0)), FInt(3), t);
    // -98305 is one raw step below -3, which is -98304 raw. A third of it is -32768.33 raw, and
    // losing the fraction leaves exactly -1, so flooring the rounded quotient would name the wrong
    // tile.
    EXPECT_EQ(t, Integer2(-2, 0));
    EXPECT_THROW(GridUtil::GetTileCoordinates(S(1, 1), FInt(0), t), Platform::DivideByZeroException);

    // A local position is (position + offset) / size, here (3 + 1) / 2 and (1 + 1) / 2. GetTile
    // floors the same quotient, so 3.5 / 2 gives 1 and -0.5 / 2 gives -1.
    Scalar2 local;
    GridUtil::GetLocalPosition(S(3, 1), FInt(2), S(1, 1), local);
    EXPECT_EQ(local, S(2, 1));
    GridUtil::GetLocalPosition(S(3, 1), FInt(2), FInt(-1), local);
    EXPECT_EQ(local, S(1, 0));
    EXPECT_EQ(GridUtil::GetTile(S(3, 1), FInt(2), S(0.5, 0.5)), Integer2(1, 0));
    EXPECT_EQ(GridUtil::GetTile(S(3, 1), FInt(2), FInt(-1.5)), Integer2(0, -1));
    // The offset comes before the division: the centre of tile (1, 0) with offset 1 is not
    // read back as tile (1, 0).
    Scalar2 centre;
    // The centre is (4, 2), as the offset is added once here. GetTile adds it again, and (5, 3) /
    // 2 floors to (2, 1).
    GridUtil::GetTileCenter(Integer2(1, 0), FInt(2), FInt(1), centre);
    EXPECT_EQ(GridUtil::GetTile(centre, FInt(2), FInt(1)), Integer2(2, 1));

    // World x and z select the tile; the height of 99 has no influence. 4.9 / 0.5 is 9.8, hence 9.
    EXPECT_EQ(GridUtil::GetTileFromWorldPosition(Platform::Vector3(2.5f, 99.0f, 4.9f), FInt(0.5)), Integer2(5, 9));
}

TEST(GridUtil, NeighbourWalks) {
    // A callback that returns true ends the walk and becomes its result. The walk starts at the
    // left and runs clockwise with Y pointing up, so stopping at Top leaves three visits.
    std::vector<std::pair<Integer2, SideFlags8>> seen;
    EXPECT_TRUE(GridUtil::ForNeighbors(Integer2(5, 5), [&seen](Integer2 p, SideFlags8 s) {
        seen.emplace_back(p, s);
        return s == SideFlags8::Top;
    }));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], std::make_pair(Integer2(4, 5), SideFlags8::Left));
    EXPECT_EQ(seen[1], std::make_pair(Integer2(4, 6), SideFlags8::TopLeft));
    EXPECT_EQ(seen[2], std::make_pair(Integer2(5, 6), SideFlags8::Top));

    std::vector<SideFlags8> all;
    EXPECT_FALSE(GridUtil::ForNeighbors(Integer2(0, 0), all, [](Integer2, SideFlags8 s, std::vector<SideFlags8>& out) {
        out.push_back(s);
        return false;
    }));
    EXPECT_EQ(all, (std::vector<SideFlags8>{SideFlags8::Left, SideFlags8::TopLeft, SideFlags8::Top, SideFlags8::TopRight,
                                            SideFlags8::Right, SideFlags8::BottomRight, SideFlags8::Bottom, SideFlags8::BottomLeft}));

    std::vector<std::pair<Integer2, Side>> ortho;
    EXPECT_FALSE(GridUtil::ForOrthoNeighbors(Integer2(1, 1), ortho, [](Integer2 p, Side s, auto& out) {
        out.emplace_back(p, s);
        return false;
    }));
    EXPECT_EQ(ortho, (std::vector<std::pair<Integer2, Side>>{
                         {{0, 1}, Side::Left}, {{1, 2}, Side::Top}, {{2, 1}, Side::Right}, {{1, 0}, Side::Bottom}}));

    EXPECT_TRUE(GridUtil::IsThisOrNeighbour(Integer2(3, 3), Integer2(3, 3)));
    EXPECT_TRUE(GridUtil::IsThisOrNeighbour(Integer2(3, 3), Integer2(2, 4)));
    EXPECT_FALSE(GridUtil::IsThisOrNeighbour(Integer2(3, 3), Integer2(5, 3)));
    // The X difference wraps to 1 in 32 bits, so a plain wrapping subtraction would call these
    // opposite extremes neighbours.
    EXPECT_FALSE(GridUtil::IsThisOrNeighbour(Integer2(INT32_MIN, 0), Integer2(INT32_MAX, 0)));
}

TEST(GridUtil, OutlineWalks) {
    using Visits = std::vector<Integer2>;
    // Both columns come first, corners included, then the bottom and top rows without their
    // corners. That way each of the 8 outline tiles is visited once.
    const Visits expected{{0, 0}, {0, 1}, {3, 0}, {3, 1}, {1, 0}, {2, 0}, {1, 1}, {2, 1}};
    Visits plain;
    GridUtil::ProcessOutline(Integer2(0, 0), Integer2(3, 1), plain, [](Integer2 p, Visits& out) { out.push_back(p); });
    EXPECT_EQ(plain, expected);

    Visits two;
    int calls = 0;
    GridUtil::ProcessOutline(Integer2(0, 0), Integer2(3, 1), two, calls, [](Integer2 p, Visits& out, int& n) {
        out.push_back(p);
        ++n;
    });
    EXPECT_EQ(two, expected);
    EXPECT_EQ(calls, 8);

    // X is the column and Y the row, so tile (3, 1) holds 13. The values therefore show that the
    // walk hands over the tile belonging to the position.
    Kestrel::Grid::Grid<int> grid(Integer2(4, 2), [](int row, int column) { return row * 10 + column; });
    std::vector<int> tiles;
    GridUtil::ProcessOutline(grid, Integer2(0, 0), Integer2(3, 1), tiles, [](Integer2, int& tile, std::vector<int>& out) {
        out.push_back(tile);
        tile = -1;
    });
    EXPECT_EQ(tiles, (std::vector<int>{0, 10, 3, 13, 1, 2, 11, 12}));
    // The callback gets a reference into the grid, so its write must be visible afterwards.
    EXPECT_EQ(grid.Get(2, 1), -1);
    // The grid is 4 wide, so column 4 is the first one outside.
    EXPECT_THROW(GridUtil::ProcessOutline(grid, Integer2(0, 0), Integer2(4, 1), tiles, [](Integer2, int&, std::vector<int>&) {}),
                 Platform::ArgumentOutOfRangeException);
}

TEST(GridUtil, RelationsToAnArea) {
    const Integer2 min(2, 2), max(5, 4);
    struct Case {
        Integer2 tile;
        SideFlags side;
        Integer2 closest, vector;
    };
    // The closest tile clamps each axis to the area. The vector holds only the sign of the way
    // from there to the tile: (7, 0) is (2, -2) away from (5, 2) but yields (1, -1).
    const Case cases[] = {
        {{1, 5}, SideFlags::TopLeft, {2, 4}, {-1, 1}},      {{3, 3}, SideFlags::None, {3, 3}, {0, 0}},
        {{7, 0}, SideFlags::BottomRight, {5, 2}, {1, -1}},  {{3, 9}, SideFlags::Top, {3, 4}, {0, 1}},
        {{0, 3}, SideFlags::Left, {2, 3}, {-1, 0}},         {{6, 3}, SideFlags::Right, {5, 3}, {1, 0}},
        {{4, -3}, SideFlags::Bottom, {4, 2}, {0, -1}},      {{-1, -1}, SideFlags::BottomLeft, {2, 2}, {-1, -1}},
        {{9, 9}, SideFlags::TopRight, {5, 4}, {1, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GridUtil::QualifyTileWithArea(min, max, c.tile.X, c.tile.Y), c.side) << c.tile.ToString();
        EXPECT_EQ(GridUtil::ClosestTileInArea(min, max, c.tile), c.closest);
        // Starting from a value no case expects makes an output left unwritten fail, also for the
        // inside tile, whose vector is zero.
        Integer2 v(7, 7);
        EXPECT_EQ(GridUtil::ClosestTileInArea(min, max, c.tile, v), c.closest);
        EXPECT_EQ(v, c.vector) << c.tile.ToString();
    }
    EXPECT_EQ(static_cast<int>(GridUtil::QualifyTileWithArea(min, max, 1, 5)), 9);

    // The outer rectangle is the ring one tile outside the area, here X 1 to 6 and Y 1 to 5,
    // corners included. Tiles inside the area or two steps away do not belong to it.
    EXPECT_FALSE(GridUtil::IsOuterRectangleTile(Integer2(3, 3), min, max));
    EXPECT_TRUE(GridUtil::IsOuterRectangleTile(Integer2(6, 5), min, max));
    EXPECT_TRUE(GridUtil::IsOuterRectangleTile(Integer2(1, 3), min, max));
    EXPECT_FALSE(GridUtil::IsOuterRectangleTile(Integer2(7, 3), min, max));
    EXPECT_FALSE(GridUtil::IsOuterRectangleTile(Integer2(3, 6), min, max));
}

TEST(GridUtil, ClosestRectangleTileMeasuresFromTheAreaCentre) {
    struct Case {
        Integer2 min, max, position, expected;
    };
    // In the notes, a is the vertical and b the horizontal offset from the centre. For (9, 3) and
    // centre (5, 2) they are 1 and 4, so X moves to the edge and Y stays.
    const Case cases[] = {
        {{0, 0}, {10, 4}, {9, 3}, {10, 3}},   // a = 1, b = 4
        {{0, 0}, {10, 4}, {1, 3}, {0, 3}},    // b = -4
        {{0, 0}, {10, 4}, {5, 1}, {5, 0}},    // a = -1, b = 0
        {{0, 0}, {4, 4}, {3, 3}, {3, 4}},     // a tie goes to the vertical axis
        // Away from the origin the offsets are taken from the centre (15, 12).
        {{10, 10}, {20, 14}, {19, 12}, {20, 12}},
        {{10, 10}, {20, 14}, {11, 12}, {10, 12}},
        {{10, 10}, {20, 14}, {15, 11}, {15, 10}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GridUtil::ClosestRectangleTile(c.min, c.max, c.position), c.expected) << c.position.ToString();
    // The outer variant chooses the side in the same way but ends one tile beyond it: X 9 instead
    // of 10, Y 15 instead of 14.
    EXPECT_EQ(GridUtil::ClosestOuterRectangleTile(Integer2(10, 10), Integer2(20, 14), Integer2(11, 12)), Integer2(9, 12));
    EXPECT_EQ(GridUtil::ClosestOuterRectangleTile(Integer2(10, 10), Integer2(20, 14), Integer2(15, 14)), Integer2(15, 15));
}

TEST(GridUtil, RandomBorderTilesAreUniformWithOneDraw) {
    struct Case {
        Integer2 min, max;
        int borderTiles;
    };
    // A 4 by 3 rectangle has 12 tiles less 2 inner ones, so 10. Rectangles one tile wide or high
    // consist of border only, and 2 * (width + height) - 4 would miscount them.
    const Case cases[] = {{{0, 0}, {3, 2}, 10}, {{5, 5}, {5, 5}, 1}, {{1, 0}, {1, 3}, 4}, {{0, 7}, {4, 7}, 5}, {{-2, -2}, {-1, -1}, 4}};
    for (const auto& c : cases) {
        FastRandom random(11);
        std::map<std::pair<int, int>, int> hits;
        const int draws = 400 * c.borderTiles;
        for (int i = 0; i < draws; ++i) {
            // The copy keeps the state from before the call. After one step of its own, it agrees
            // with the tested generator if the call consumed one draw.
            FastRandom probe = random;
            const Integer2 t = GridUtil::RandomRectangleTile(c.min, c.max, random);
            probe.Next();
            ASSERT_EQ(probe.Next(), random.Next()) << "not exactly one draw";
            ASSERT_TRUE(Kestrel::Integer2Util::AABRContains(t, c.min, c.max));
            ASSERT_TRUE(t.X == c.min.X || t.X == c.max.X || t.Y == c.min.Y || t.Y == c.max.Y);
            ++hits[{t.X, t.Y}];
        }
        EXPECT_EQ(static_cast<int>(hits.size()), c.borderTiles) << c.min.ToString() << " " << c.max.ToString();
        // Every tile expects 400 hits with a standard deviation below 20, so 120 leaves ample
        // room. Corners counted twice in the 4 by 3 case would get about 571 and fail.
        for (const auto& [tile, n] : hits) EXPECT_NEAR(n, 400, 120) << tile.first << "," << tile.second;
    }

    // The ring around a single tile: its eight neighbours.
    FastRandom random(5);
    std::map<std::pair<int, int>, int> ring;
    for (int i = 0; i < 800; ++i) {
        const Integer2 t = GridUtil::RandomOuterRectangleTile(Integer2(3, 3), Integer2(3, 3), random);
        ASSERT_TRUE(GridUtil::IsOuterRectangleTile(t, Integer2(3, 3), Integer2(3, 3))) << t.ToString();
        ++ring[{t.X, t.Y}];
    }
    EXPECT_EQ(ring.size(), 8u);

    // A minimum above the maximum on one axis is rejected, even though the other axis is valid.
    EXPECT_THROW(GridUtil::RandomRectangleTile(Integer2(2, 0), Integer2(1, 0), random), Platform::ArgumentException);
}
