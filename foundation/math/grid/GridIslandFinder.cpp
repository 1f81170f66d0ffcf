/*
 * Scans the area row by row from the bottom, extends or starts boundary runs tile by tile, and
 * emits polygons once the last row is done. Two row buffers carry the state: a tile reads its left
 * neighbour from the row being filled and its lower neighbours from the row before, and the
 * buffers swap after each row. Records hold raw pointers to lines and island pointers that the
 * used lists own until the next search clears them. Emission then follows the links from each
 * island's start lines and sorts the closed loops into one outline and its holes.
 */
#include "foundation/math/grid/GridIslandFinder.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/Arithmetic.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Grid {

namespace {

bool Has(SideFlags flags, SideFlags side) noexcept { return (flags & side) != SideFlags::None; }

// Clears the searching flag however the search ends.
class SearchScope {
public:
    explicit SearchScope(bool& searching) : searching_(searching) {
        // Throwing here leaves the flag set for the outer search, because the destructor does not
        // run for an object whose constructor threw.
        if (searching_) throw Platform::InvalidOperationException("An island search is already running.");
        searching_ = true;
    }
    // A copy would clear the flag when it died, while the search was still running.
    SearchScope(const SearchScope&) = delete;
    SearchScope& operator=(const SearchScope&) = delete;
    ~SearchScope() { searching_ = false; }

private:
    bool& searching_;
};

}  // namespace

// The factories capture this, so the pools are tied to this one object. The counter rises only
// when a factory runs, not when a pooled object is reused.
GridIslandFinder::GridIslandFinder()
    : _lineCache(
          [this](Pooling::ResourcePool<IslandLine>&) {
              ++_createdObjects;
              return std::make_shared<IslandLine>();
          },
          32, 0),
      _pointerCache(
          [this](Pooling::ResourcePool<IslandPointer>&) {
              ++_createdObjects;
              return std::make_shared<IslandPointer>();
          },
          32, 0),
      _islandCache(
          [this](Pooling::ResourcePool<IslandLines>&) {
              ++_createdObjects;
              return std::make_shared<IslandLines>(16);
          },
          32, 0) {}

GridIslandFinder& GridIslandFinder::Instance() {
    static GridIslandFinder instance;
    return instance;
}

// Columns outside the row read as a record with no island and no runs, so callers can ask for x -
// 1 or x + 1 without a bounds check. The shared empty record is static because the result is a
// reference.
const GridIslandFinder::QuadLines& GridIslandFinder::At(const std::vector<QuadLines>& row, std::int64_t x) noexcept {
    static const QuadLines none;
    if (x < 0 || x >= static_cast<std::int64_t>(row.size())) return none;
    return row[static_cast<std::size_t>(x)];
}

// ---- Search ----

void GridIslandFinder::Run(const Integer2& min, const Integer2& max, const TileChecker& tileChecker,
                           ActionCallback<GridPolygon>& polygonCallback, GridShapePool& gridShapePool) {
    // Rows are indexed by absolute x.
    if (min.X < 0) throw Platform::ArgumentOutOfRangeException("The area must not start left of column 0. (Parameter 'min')");
    SearchScope scope(_searching);
    // An empty area still clears the previous search's objects, and then reports nothing.
    const bool empty = max.X < min.X || max.Y < min.Y;
    // One spare entry past max.X, so that the records right of the last column read as empty.
    _updateSize(empty ? 0 : static_cast<std::int64_t>(max.X) + 2);
    _clearCache(static_cast<std::int64_t>(_currentRow.size()));
    if (!empty) Scan(min, max, tileChecker);
    _fillPolygonSet(gridShapePool, polygonCallback);
}

// Rows only grow, and both get the same length, which the swap after each row and the shared
// length in _clearCache rely on.
void GridIslandFinder::_updateSize(std::int64_t width) {
    if (static_cast<std::int64_t>(_currentRow.size()) >= width) return;
    _currentRow = std::vector<QuadLines>(static_cast<std::size_t>(width));
    _bottomRow = std::vector<QuadLines>(static_cast<std::size_t>(width));
}

// Takes back everything the previous search held, including one that ended in an exception. The
// rows are wiped first, since their records point at the lines and pointers returned below.
void GridIslandFinder::_clearCache(std::int64_t rowLength) {
    const auto length = static_cast<std::ptrdiff_t>(rowLength);
    std::fill(_currentRow.begin(), _currentRow.begin() + length, QuadLines{});
    std::fill(_bottomRow.begin(), _bottomRow.begin() + length, QuadLines{});
    for (auto& pointer : _usedPointers) {
        // After a merge several pointers can share one array. They only drop their reference here;
        // the array itself goes back once, through _usedIslands.
        pointer->Item.reset();
        _pointerCache.Return(std::move(pointer));
    }
    for (auto& island : _usedIslands) {
        island->Clear();
        _islandCache.Return(std::move(island));
    }
    for (std::int32_t i = 0; i < _usedLines.Count; ++i) {
        _usedLines[i]->Clear();
        _lineCache.Return(_usedLines[i]);
    }
    _usedPointers.clear();
    _usedIslands.clear();
    _usedLines.Clear();
}

void GridIslandFinder::Scan(const Integer2& min, const Integer2& max, const TileChecker& tileChecker) {
    // Both loops test for the last index before incrementing, so a bound equal to the largest
    // 32-bit value neither overflows nor loops forever.
    for (std::int32_t y = min.Y;; ++y) {
        // The island of the current unbroken stretch of filled tiles in this row. An empty tile or
        // a new row resets it to null.
        IslandPointer* runIsland = nullptr;
        for (std::int32_t x = min.X;; ++x) {
            ScanTile(min, max, x, y, tileChecker, runIsland);
            if (x == max.X) break;
        }
        // The finished row becomes the row below. The other buffer still holds older records,
        // which the next row overwrites from left to right.
        std::swap(_currentRow, _bottomRow);
        if (y == max.Y) break;
    }
}

void GridIslandFinder::ScanTile(const Integer2& min, const Integer2& max, std::int32_t x, std::int32_t y,
                                const TileChecker& tileChecker, IslandPointer*& runIsland) {
    const auto at = static_cast<std::size_t>(x);
    if (!tileChecker(Integer2(x, y))) {
        // The entry must be overwritten even for an empty tile, or the neighbours would read a
        // record left from two rows below.
        _currentRow[at] = QuadLines{};
        runIsland = nullptr;
        return;
    }
    QuadLines q;
    // The bounds are tested before the checker is asked, so neighbours outside the area count as
    // empty and every island is closed along the area's edge.
    if (x < max.X && tileChecker(Integer2(x + 1, y))) q.SideFlags |= SideFlags::Right;
    if (y < max.Y && tileChecker(Integer2(x, y + 1))) q.SideFlags |= SideFlags::Top;
    if (x > min.X && tileChecker(Integer2(x - 1, y))) q.SideFlags |= SideFlags::Left;
    if (y > min.Y && tileChecker(Integer2(x, y - 1))) q.SideFlags |= SideFlags::Bottom;
    const bool left = Has(q.SideFlags, SideFlags::Left);
    const bool right = Has(q.SideFlags, SideFlags::Right);

    // A filled tile below means this tile belongs to that island. If the stretch so far belongs to
    // another one, the two meet here and are merged. Arrays are compared, not pointers, because
    // different pointers may already share an array after an earlier merge.
    if (Has(q.SideFlags, SideFlags::Bottom)) {
        const QuadLines& below = At(_bottomRow, x);
        if (below.Island == nullptr) throw Platform::InvalidOperationException("The tile checker changed its answer for a tile.");
        if (runIsland == nullptr) {
            q.Island = below.Island;
        } else if (runIsland->Item == below.Island->Item) {
            q.Island = runIsland;
        } else {
            Merge(runIsland, below.Island, min.X, max.X, x);
            q.Island = runIsland;
        }
        runIsland = q.Island;
        if (!left) {
            if (below.Left != nullptr) {
                q.Left = below.Left;  // a left run grows upward; it starts at its top tile
                q.Left->Start.Y = y;
            } else {
                // The tile below has a filled left neighbour whose top is exposed, so the boundary
                // turns here. With (0,0), (1,0) and (1,1) filled, the left run starts at (1,1) and
                // leads into the top run of (0,0), whose start moves to (1,0).
                q.Left = NewLine(Integer2(x, y));
                if (IslandLine* top = At(_bottomRow, static_cast<std::int64_t>(x) - 1).Top) {
                    q.Left->SetNext(top);
                    top->Start.X = x;
                }
            }
        }
        if (!right) {
            if (below.Right != nullptr) {
                q.Right = below.Right;  // a right run starts at its bottom tile
            } else {
                // The mirrored corner: the top run of the tile at lower right leads into a new
                // right run that starts one row down. With (0,0), (1,0) and (0,1) filled, it
                // starts at (0,0). This corner may lie on the outline as well as on a hole, which
                // is decided at emission.
                q.Right = NewLine(Integer2(x, y - 1));
                if (IslandLine* top = At(_bottomRow, static_cast<std::int64_t>(x) + 1).Top) q.Right->SetPrev(top);
                q.Island->Item->Add(q.Right);  // a hole candidate
            }
        }
    } else {
        // A stretch with nothing below its first tile begins as its own island, even if a later
        // tile of the stretch joins it to one below.
        if (runIsland == nullptr) runIsland = NewIsland();
        q.Island = runIsland;
        if (!left) {
            q.Left = NewLine(Integer2(x, y));
            q.Island->Item->Add(q.Left);  // the first line of a new island
        }
        if (!right) q.Right = NewLine(Integer2(x, y));
    }

    // The vertical runs must be settled first, because the horizontal runs link to q.Left and
    // q.Right. The record is stored last, when all four sides are known.
    if (!Has(q.SideFlags, SideFlags::Top)) _createOrProlongateHorizontal(q, _currentRow, _bottomRow, x, y, false);
    if (!Has(q.SideFlags, SideFlags::Bottom)) _createOrProlongateHorizontal(q, _currentRow, _bottomRow, x, y, true);
    _currentRow[at] = q;
}

void GridIslandFinder::_createOrProlongateHorizontal(QuadLines& quadLines, std::vector<QuadLines>& thisRow,
                                                     std::vector<QuadLines>& bottomRow, std::int32_t x, std::int32_t y,
                                                     bool isBottom) {
    QuadLines& q = quadLines;
    const QuadLines& previous = At(thisRow, static_cast<std::int64_t>(x) - 1);
    if (!isBottom) {
        if (x >= 1 && previous.Top != nullptr) {
            q.Top = previous.Top;  // a top run grows rightward; it starts at its rightmost tile
            q.Top->Start.X = x;
        } else {
            q.Top = NewLine(Integer2(x, y));
            // Without a left run here, the tile to the left continues upward, and the next row
            // links this run to the right run that starts there.
            if (q.Left != nullptr) q.Top->SetNext(q.Left);
        }
        if (q.Right != nullptr) q.Top->SetPrev(q.Right);
        return;
    }
    if (x >= 1 && previous.Bottom != nullptr) {
        q.Bottom = previous.Bottom;  // a bottom run starts at its leftmost tile
    } else if (q.Left != nullptr) {
        q.Bottom = NewLine(Integer2(x, y));
        q.Bottom->SetPrev(q.Left);
    } else {
        // The left neighbour has a filled tile below it, so the boundary comes up that tile's
        // right side and turns right. With (0,0), (0,1) and (1,1) filled, the bottom run of (1,1)
        // starts at (0,1), after the right run of (0,0).
        q.Bottom = NewLine(Integer2(x - 1, y));
        q.Bottom->SetPrev(At(bottomRow, static_cast<std::int64_t>(x) - 1).Right);
    }
    if (q.Right != nullptr) {
        // The run ends at this tile if the right side is exposed, or if the tile at lower right is
        // filled; then the boundary turns down that tile's left run, whose top moves up to y.
        // Otherwise the next tile prolongs it.
        q.Bottom->SetNext(q.Right);
    } else if (IslandLine* rightLeft = At(bottomRow, static_cast<std::int64_t>(x) + 1).Left) {
        q.Bottom->SetNext(rightLeft);
        rightLeft->Start.Y = y;
    }
}

// The returned raw pointer stays valid because _usedLines keeps the line until the next search
// clears it.
GridIslandFinder::IslandLine* GridIslandFinder::NewLine(const Integer2& start) {
    std::shared_ptr<IslandLine> line = _lineCache.Get();
    line->Clear();
    line->Start = start;
    IslandLine* raw = line.get();
    _usedLines.Add(std::move(line));
    return raw;
}

GridIslandFinder::IslandPointer* GridIslandFinder::NewIsland() {
    std::shared_ptr<IslandPointer> pointer = _pointerCache.Get();
    std::shared_ptr<IslandLines> island = _islandCache.Get();
    pointer->Item = island;
    _usedIslands.push_back(std::move(island));
    IslandPointer* raw = pointer.get();
    _usedPointers.push_back(std::move(pointer));
    return raw;
}

// The run island joins the island below: the island below keeps its place and its lines come
// first, and every record of the run island now refers to the run island's pointer, which
// holds the joined array.
void GridIslandFinder::Merge(IslandPointer* runIsland, IslandPointer* belowIsland, std::int32_t min, std::int32_t max,
                             std::int32_t x) {
    // Keeps the run island's array alive and identifiable after its pointer is switched to the
    // joined one.
    std::shared_ptr<IslandLines> old = runIsland->Item;
    runIsland->Item = belowIsland->Item;
    runIsland->Item->AddRange(*old);
    for (std::int32_t i = min;; ++i) {
        QuadLines& record = _bottomRow[static_cast<std::size_t>(i)];
        if (record.Island != nullptr && record.Island->Item == old) record.Island = runIsland;
        if (i == max) break;
    }
    // Only columns left of x belong to this row so far; the rest of the buffer is older data that
    // is about to be overwritten.
    for (std::int32_t i = min; i < x; ++i) {
        QuadLines& record = _currentRow[static_cast<std::size_t>(i)];
        if (record.Island != nullptr && record.Island->Item == old) record.Island = runIsland;
    }
    // The emptied array must leave the list before it returns to the pool, or it would be returned
    // a second time by the next _clearCache.
    if (const auto it = std::find(_usedIslands.begin(), _usedIslands.end(), old); it != _usedIslands.end()) _usedIslands.erase(it);
    old->Clear();
    _islandCache.Return(std::move(old));
}

// ---- Emission ----

bool GridIslandFinder::WalkLoop(IslandLine* first, std::int64_t& doubleArea) {
    doubleArea = 0;
    const Integer2 origin = first->Start;
    // A proper loop has no more runs than the search made.
    const std::int64_t limit = _usedLines.Count;
    IslandLine* line = first;
    for (std::int64_t steps = 0;; ++steps) {
        line->_mark = _emission;
        IslandLine* next = line->_next;
        if (next == nullptr || steps >= limit) return false;
        // Coordinates are taken relative to the first vertex, which leaves the area of a closed
        // loop unchanged but keeps the products small.
        const std::int64_t ax = static_cast<std::int64_t>(line->Start.X) - origin.X;
        const std::int64_t ay = static_cast<std::int64_t>(line->Start.Y) - origin.Y;
        const std::int64_t bx = static_cast<std::int64_t>(next->Start.X) - origin.X;
        const std::int64_t by = static_cast<std::int64_t>(next->Start.Y) - origin.Y;
        // Sums the cross products of consecutive vertices. The hole loop (0,0), (0,2), (2,2),
        // (2,0) around one empty tile gives 0 - 4 - 4 + 0 = -8, negative because it runs
        // clockwise.
        doubleArea = Platform::WrapAdd(doubleArea, Platform::WrapSub(Platform::WrapMul(ax, by), Platform::WrapMul(bx, ay)));
        if (next == first) return true;
        if (next->_mark == _emission) return false;
        line = next;
    }
}

// A candidate starts a hole when its loop closes without meeting the outline or a loop of an
// earlier candidate (a hole is reported once, from its first candidate).
bool GridIslandFinder::_checkForBeforeShapes(IslandLine* candidate, std::int64_t& doubleArea) {
    if (candidate->_mark == _emission) return false;
    return WalkLoop(candidate, doubleArea);
}

// Adds each vertex once; the first is not repeated at the end. The step limit stops a chain that
// never returns to its start.
void GridIslandFinder::_fillShapeFromLine(GridShape& shape, IslandLine* line) const {
    const std::int64_t limit = _usedLines.Count;
    IslandLine* current = line;
    for (std::int64_t steps = 0; current != nullptr && steps <= limit; ++steps) {
        shape.AddPoint(current->Start);
        current = current->_next;
        if (current == line) break;
    }
}

void GridIslandFinder::_fillPolygonSet(GridShapePool& gridShapePool, ActionCallback<GridPolygon>& polygonCallback) {
    for (std::size_t i = 0; i < _usedIslands.size(); ++i) {
        IslandLines& island = *_usedIslands[i];
        if (island.Count == 0) continue;
        // A new number makes all earlier marks stale at once, so lines need no reset, even when
        // they come back from the pool with an old mark. Marks start at 0 and the first emission
        // is 1.
        ++_emission;
        _loops.clear();
        std::int64_t doubleArea = 0;
        // This loop is walked before the others so that its lines are marked and candidates lying
        // on it are refused.
        WalkLoop(island[0], doubleArea);
        _loops.push_back({island[0], doubleArea});
        for (std::int32_t j = 1; j < island.Count; ++j)
            if (_checkForBeforeShapes(island[j], doubleArea)) _loops.push_back({island[j], doubleArea});

        // The first line usually begins the outer outline; after some joins it lies on a hole
        // (a clockwise loop), and the outline is then the first counter-clockwise loop.
        std::size_t outer = 0;
        // Zero is not treated as a hole: a single tile or a straight row of tiles has an outline
        // that encloses no area, and it stays the outline.
        if (_loops[0].doubleArea < 0) {
            for (std::size_t k = 1; k < _loops.size(); ++k)
                if (_loops[k].doubleArea > 0) {
                    outer = k;
                    break;
                }
        }

        std::shared_ptr<GridPolygon> polygon = gridShapePool.GetPolygon();
        polygon->SetIsClockwise(false);
        _fillShapeFromLine(*polygon, _loops[outer].first);
        for (std::size_t k = 0; k < _loops.size(); ++k) {
            if (k == outer) continue;
            std::shared_ptr<GridShape> hole = gridShapePool.GetShape();
            hole->SetIsClockwise(true);
            _fillShapeFromLine(*hole, _loops[k].first);
            polygon->AddHole(std::move(hole));
        }
        try {
            polygonCallback.Invoke(*polygon);
        } catch (...) {
            // The polygon is released on both paths, and the exception then leaves the loop before
            // the next island is built.
            polygon->Dispose();
            throw;
        }
        polygon->Dispose();
    }
}

}  // namespace Kestrel::Grid
