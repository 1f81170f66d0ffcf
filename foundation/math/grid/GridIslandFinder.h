#pragma once
// Finds the islands of a tile area (groups of filled tiles joined through their four
// orthogonal neighbours) and traces each island's outline and holes in one bottom-to-top scan.
//
// An outline is a closed polyline through tile positions: every vertex is a boundary tile at
// which a straight run of boundary begins. Outer outlines run counter-clockwise (y up), holes
// clockwise. Each island reaches the callback as a pooled GridPolygon that is valid only during
// the call. Lines, island pointers and island arrays come from pools and stay taken until the
// next search, so a steady stream of searches allocates nothing.
//
// One shared finder with shared buffers: searches must not overlap, and the callback must not
// start another search (InvalidOperationException).

#include <concepts>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/core/collections/Array.h"
#include "foundation/core/collections/RefPointer.h"
#include "foundation/core/util/Callbacks.h"
#include "foundation/engine/ResourcePool.h"
#include "foundation/math/grid/GridPolygon.h"
#include "foundation/math/grid/GridShapePool.h"
#include "foundation/math/numbers/Integer2.h"
#include "foundation/math/numbers/Side.h"

namespace Kestrel::Grid {

class GridIslandFinder {
public:
    // One straight run of boundary, linked into a closed loop. Setting a link links both ways.
    template <class T>
    class Line {
    public:
        // Where the run begins when the loop is followed along Next.
        T Start{};

        Line* Prev() const noexcept { return _prev; }
        Line* Next() const noexcept { return _next; }
        void SetPrev(Line* value) noexcept {
            _prev = value;
            if (value) value->_next = this;
        }
        void SetNext(Line* value) noexcept {
            _next = value;
            if (value) value->_prev = this;
        }

        // The Start of every run from this one around the loop. Ends at a missing link, and
        // where the walk runs into a cycle that does not come back here.
        std::vector<T> ToPoints() const {
            std::vector<T> points;
            const Line* slow = this;
            bool moveSlow = false;
            for (const Line* line = this; line != nullptr;) {
                points.push_back(line->Start);
                line = line->_next;
                if (line == this) break;
                if (moveSlow) slow = slow->_next;
                moveSlow = !moveSlow;
                if (line == slow) break;
            }
            return points;
        }

        void Clear() noexcept {
            _prev = nullptr;
            _next = nullptr;
        }

    private:
        friend class GridIslandFinder;

        Line* _prev = nullptr;
        Line* _next = nullptr;
        // The emission that last walked this line.
        std::uint64_t _mark = 0;
    };

    using IslandLine = Line<Integer2>;
    // An island's start lines: element 0 begins the outer outline, the rest are hole candidates.
    using IslandLines = Collections::Array<IslandLine*>;
    using IslandPointer = RefPointer<IslandLines>;

    // The scan's record of one tile.
    struct QuadLines {
        IslandPointer* Island = nullptr;
        // The filled neighbours.
        Kestrel::SideFlags SideFlags = Kestrel::SideFlags::None;
        // The boundary run on each side; none where the neighbour there is filled.
        IslandLine* Left = nullptr;
        IslandLine* Right = nullptr;
        IslandLine* Top = nullptr;
        IslandLine* Bottom = nullptr;
    };

    GridIslandFinder(const GridIslandFinder&) = delete;
    GridIslandFinder& operator=(const GridIslandFinder&) = delete;

    // The shared finder, made on first use.
    static GridIslandFinder& Instance();

    // Scans min..max (bounds included; 0 <= min.X, else ArgumentOutOfRangeException) and calls
    // polygonCallback once per island, in the order the islands were started. tileChecker
    // (position, context) tells whether a tile is filled and must answer the same every time.
    // Polygons and holes come from gridShapePool (the shared one when none is given). An error
    // of the callback propagates after the polygon went back to its pool; the remaining islands
    // are then not reported.
    template <class C, class F>
        requires std::predicate<F&, const Integer2&, C&>
    void FindIslands(const Integer2& min, const Integer2& max, C&& context, F&& tileChecker,
                     ActionCallback<GridPolygon>& polygonCallback, GridShapePool* gridShapePool = nullptr) {
        auto check = [&](const Integer2& p) { return static_cast<bool>(tileChecker(p, context)); };
        using Check = decltype(check);
        const TileChecker checker{&check, [](const void* target, const Integer2& p) { return (*static_cast<const Check*>(target))(p); }};
        Run(min, max, checker, polygonCallback, gridShapePool ? *gridShapePool : GridShapePool::Instance());
    }

    // How many lines, island pointers and island arrays the finder has made so far (its pools
    // make new ones only when a search needs more than any before).
    std::int64_t CreatedObjectCount() const noexcept { return _createdObjects; }

private:
    struct TileChecker {
        const void* target;
        bool (*call)(const void* target, const Integer2& position);
        bool operator()(const Integer2& p) const { return call(target, p); }
    };
    // A loop of one island found at emission.
    struct Loop {
        IslandLine* first;
        std::int64_t doubleArea;  // twice the signed area: > 0 counter-clockwise
    };

    GridIslandFinder();

    void Run(const Integer2& min, const Integer2& max, const TileChecker& tileChecker, ActionCallback<GridPolygon>& polygonCallback,
             GridShapePool& gridShapePool);
    void Scan(const Integer2& min, const Integer2& max, const TileChecker& tileChecker);
    void ScanTile(const Integer2& min, const Integer2& max, std::int32_t x, std::int32_t y, const TileChecker& tileChecker,
                  IslandPointer*& runIsland);

    void _updateSize(std::int64_t width);
    void _clearCache(std::int64_t rowLength);
    void _createOrProlongateHorizontal(QuadLines& quadLines, std::vector<QuadLines>& thisRow, std::vector<QuadLines>& bottomRow,
                                       std::int32_t x, std::int32_t y, bool isBottom);
    void _fillPolygonSet(GridShapePool& gridShapePool, ActionCallback<GridPolygon>& polygonCallback);
    void _fillShapeFromLine(GridShape& shape, IslandLine* line) const;
    bool _checkForBeforeShapes(IslandLine* candidate, std::int64_t& doubleArea);

    IslandLine* NewLine(const Integer2& start);
    IslandPointer* NewIsland();
    void Merge(IslandPointer* runIsland, IslandPointer* belowIsland, std::int32_t min, std::int32_t max, std::int32_t x);
    // Walks the loop from first along Next, marking each line with the current emission, until
    // it comes back to first (true), a link is missing, or it meets a line marked before.
    bool WalkLoop(IslandLine* first, std::int64_t& doubleArea);

    static const QuadLines& At(const std::vector<QuadLines>& row, std::int64_t x) noexcept;

    std::vector<QuadLines> _currentRow;
    std::vector<QuadLines> _bottomRow;
    Pooling::ResourcePool<IslandLine> _lineCache;
    Pooling::ResourcePool<IslandPointer> _pointerCache;
    Pooling::ResourcePool<IslandLines> _islandCache;
    Collections::Array<std::shared_ptr<IslandLine>> _usedLines{32};
    std::vector<std::shared_ptr<IslandPointer>> _usedPointers;
    std::vector<std::shared_ptr<IslandLines>> _usedIslands;

    std::vector<Loop> _loops;
    std::uint64_t _emission = 0;
    std::int64_t _createdObjects = 0;
    bool _searching = false;
};

}  // namespace Kestrel::Grid
