#pragma once
// A rectangular grid of tiles of any type, stored row after row: the tile at column x, row y
// is at flat index x + y * Width (y grows upward).
//
// Get, Set and Clear do not test coordinates against the grid (callers test with IsInside or
// read with TryGet), but every access tests the flat index against the storage, so a bad
// position raises an index error and never reaches memory outside the tiles. The visits that
// read tiles check their area, outline or disc centre before the first call: an area outside
// the grid would otherwise wrap onto other rows.
//
// Visits hand tiles to callbacks by reference and take either callback objects or callables
// (the callable's parameter types pick the form), so a visit allocates nothing.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/core/util/Callbacks.h"
#include "foundation/math/numbers/FInt.h"
#include "foundation/math/numbers/Integer2.h"
#include "platform/runtime/Arithmetic.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Grid {

namespace Detail {

// A stored callable that may be empty (a null function pointer, an empty std::function).
template <class F>
bool IsAbsent(const F& f) {
    if constexpr (requires { static_cast<bool>(f); }) return !static_cast<bool>(f);
    else return false;
}

// The outline of the rectangle min..max: the left column bottom to top, the right column
// bottom to top (both when max.Y >= min.Y), then the bottom row and the top row without their
// corners, left to right (when min.X + 1 < max.X). A one-column rectangle hands that column
// over twice, a one-row rectangle its inner tiles twice.
template <class V>
void ForOutline(const Integer2& min, const Integer2& max, V&& visit) {
    if (max.Y >= min.Y) {
        for (std::int32_t y = min.Y;; ++y) {
            visit(Integer2(min.X, y));
            if (y == max.Y) break;
        }
        for (std::int32_t y = min.Y;; ++y) {
            visit(Integer2(max.X, y));
            if (y == max.Y) break;
        }
    }
    if (static_cast<std::int64_t>(min.X) + 1 < max.X) {
        for (std::int32_t x = min.X + 1; x < max.X; ++x) visit(Integer2(x, min.Y));
        for (std::int32_t x = min.X + 1; x < max.X; ++x) visit(Integer2(x, max.Y));
    }
}

// Rows min.Y..max.Y, in each row columns min.X..max.X; stops at the first true of visit.
template <class V>
bool ForAreaUntil(const Integer2& min, const Integer2& max, V&& visit) {
    if (max.X < min.X || max.Y < min.Y) return false;
    for (std::int32_t y = min.Y;; ++y) {
        for (std::int32_t x = min.X;; ++x) {
            if (visit(Integer2(x, y))) return true;
            if (x == max.X) break;
        }
        if (y == max.Y) break;
    }
    return false;
}

template <class V>
void ForArea(const Integer2& min, const Integer2& max, V&& visit) {
    ForAreaUntil(min, max, [&visit](const Integer2& p) {
        visit(p);
        return false;
    });
}

}  // namespace Detail

template <class T>
class Grid {
public:
    // An empty grid: no storage, Width and Height 0, no tile inside.
    Grid() = default;
    explicit Grid(Integer2 size) { SetSize(size); }
    template <class F>
        requires std::convertible_to<std::invoke_result_t<F&, std::int32_t, std::int32_t>, T>
    Grid(Integer2 size, F&& createTile) {
        SetSize(size, std::forward<F>(createTile));
    }

    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;
    Grid(Grid&&) noexcept = default;
    Grid& operator=(Grid&&) noexcept = default;
    virtual ~Grid() = default;

    // ---- Size ----

    // Width = size.X, Height = size.Y, every tile default.
    void SetSize(Integer2 size) {
        auto tiles = Allocate(size);
        Commit(size, std::move(tiles));
    }

    // As above, then every tile set to createTile(row, column), rows from 0 and columns from 0
    // within a row. The grid changes only once every tile is made.
    template <class F>
        requires std::convertible_to<std::invoke_result_t<F&, std::int32_t, std::int32_t>, T>
    void SetSize(Integer2 size, F&& createTile) {
        auto tiles = Allocate(size);
        if (!Detail::IsAbsent(createTile)) {
            std::size_t i = 0;
            for (std::int32_t y = 0; y < size.Y; ++y)
                for (std::int32_t x = 0; x < size.X; ++x) tiles[i++] = createTile(y, x);
        }
        Commit(size, std::move(tiles));
    }

    // The tiles in flat order; empty while the grid has no storage.
    std::span<T> Tiles() noexcept { return {tiles_.get(), tileCount_}; }
    std::span<const T> Tiles() const noexcept { return {tiles_.get(), tileCount_}; }
    // Replaces the storage; the size stays as it is (the flat index is still tested against
    // the new storage).
    void SetTiles(std::vector<T> tiles) {
        auto storage = std::make_unique<T[]>(tiles.size());
        for (std::size_t i = 0; i < tiles.size(); ++i) storage[i] = std::move(tiles[i]);
        tiles_ = std::move(storage);
        tileCount_ = tiles.size();
    }

    bool IsNull() const noexcept { return tiles_ == nullptr; }
    std::int32_t Width() const noexcept { return _width; }
    std::int32_t Height() const noexcept { return _height; }
    Integer2 Size() const noexcept { return {_width, _height}; }
    std::int32_t TileMaxX() const noexcept { return _tileMaxX; }
    std::int32_t TileMaxY() const noexcept { return _tileMaxY; }
    Integer2 Max() const noexcept { return {_tileMaxX, _tileMaxY}; }

    // ---- Access ----

    T& Get(std::int32_t x, std::int32_t y) { return Slot(x, y); }
    const T& Get(std::int32_t x, std::int32_t y) const { return Slot(x, y); }
    T& Get(const Integer2& position) { return Slot(position.X, position.Y); }
    const T& Get(const Integer2& position) const { return Slot(position.X, position.Y); }
    void Get(std::int32_t x, std::int32_t y, T& result) const { result = Slot(x, y); }
    void Get(const Integer2& position, T& result) const { result = Slot(position.X, position.Y); }

    // The only read that tests the coordinates: outside the grid, result becomes the default.
    bool TryGet(std::int32_t x, std::int32_t y, T& result) const {
        if (!IsInside(x, y)) {
            result = T();
            return false;
        }
        result = Slot(x, y);
        return true;
    }
    bool TryGet(const Integer2& position, T& result) const { return TryGet(position.X, position.Y, result); }

    void Set(std::int32_t x, std::int32_t y, T data) { Slot(x, y) = std::move(data); }
    void Set(const Integer2& position, T data) { Slot(position.X, position.Y) = std::move(data); }
    void Clear(const Integer2& position) { Slot(position.X, position.Y) = T(); }

    std::int32_t PositionToIndex(std::int32_t x, std::int32_t y) const noexcept {
        return Platform::WrapAdd(x, Platform::WrapMul(y, _width));
    }
    std::int32_t PositionToIndex(const Integer2& position) const noexcept { return PositionToIndex(position.X, position.Y); }

    bool IsInside(std::int32_t x, std::int32_t y) const noexcept { return x >= 0 && y >= 0 && x <= _tileMaxX && y <= _tileMaxY; }
    bool IsInside(const Integer2& pos) const noexcept { return IsInside(pos.X, pos.Y); }
    bool IsXInside(std::int32_t x) const noexcept { return x >= 0 && x < _width; }
    bool IsYInside(std::int32_t y) const noexcept { return y >= 0 && y < _height; }

    // "Grid`1:maxX|maxY".
    virtual std::string ToString() const {
        return "Grid`1:" + std::to_string(_tileMaxX) + "|" + std::to_string(_tileMaxY);
    }

    // ---- Every tile ----

    // callback(index, tile) in flat order, the tile read-only; or callback(x, y, tile) by rows,
    // the tile by reference.
    template <class F>
        requires std::invocable<F&, std::int32_t, std::int32_t, T&> || std::invocable<F&, std::int32_t, const T&>
    void ProcessTiles(F&& callback) {
        if constexpr (std::invocable<F&, std::int32_t, std::int32_t, T&>) {
            ForRows([&](const Integer2& p, T& tile) { callback(p.X, p.Y, tile); });
        } else {
            for (std::size_t i = 0; i < tileCount_; ++i) callback(static_cast<std::int32_t>(i), std::as_const(tiles_[i]));
        }
    }
    // Flat order, the tile by reference.
    void ProcessTiles(ActionCallbackRefP2<std::int32_t, T>& callback) {
        for (std::size_t i = 0; i < tileCount_; ++i) callback.Invoke(static_cast<std::int32_t>(i), tiles_[i]);
    }
    // By rows from row 0, each row from column 0.
    void ProcessTiles(ActionCallbackRefP2<Integer2, T>& callback) {
        ForRows([&callback](const Integer2& p, T& tile) { callback.Invoke(p, tile); });
    }
    // By rows: callback(position, context, tile).
    template <class C, class F>
        requires std::invocable<F&, Integer2, C&, T&>
    void ProcessTiles(C& context, F&& callback) {
        ForRows([&](const Integer2& p, T& tile) { callback(p, context, tile); });
    }

    // ---- Rectangles (min..max, bounds included, rows from min.Y, columns from min.X) ----

    // callback(position, tile): a callback taking the tile by reference may change it.
    template <class F>
        requires std::invocable<F&, Integer2, T&>
    void ProcessArea(const Integer2& min, const Integer2& max, F&& callback) {
        CheckArea(min, max);
        Detail::ForArea(min, max, [&](const Integer2& p) { callback(p, Slot(p.X, p.Y)); });
    }
    void ProcessArea(const Integer2& min, const Integer2& max, ActionCallbackRefP2<Integer2, T>& callback) {
        CheckArea(min, max);
        Detail::ForArea(min, max, [&](const Integer2& p) { callback.Invoke(p, Slot(p.X, p.Y)); });
    }
    // callback(position, context, tile), or else callback(position, tile read-only, context).
    // A callable that fits both (tile and context of one type) gets the first form.
    template <class C, class F>
        requires std::invocable<F&, Integer2, C&, T&> || std::invocable<F&, Integer2, const T&, C&>
    void ProcessArea(const Integer2& min, const Integer2& max, C&& context, F&& callback) {
        CheckArea(min, max);
        Detail::ForArea(min, max, [&](const Integer2& p) {
            T& tile = Slot(p.X, p.Y);
            if constexpr (std::invocable<F&, Integer2, C&, T&>) callback(p, context, tile);
            else callback(p, std::as_const(tile), context);
        });
    }

    // True at the first call that returns true (the rest of the area is not visited).
    template <class F>
        requires std::predicate<F&, Integer2, T&>
    bool IfAnyTile(const Integer2& min, const Integer2& max, F&& callback) {
        CheckArea(min, max);
        return Detail::ForAreaUntil(min, max, [&](const Integer2& p) { return static_cast<bool>(callback(p, Slot(p.X, p.Y))); });
    }
    bool IfAnyTile(const Integer2& min, const Integer2& max, FuncCallbackRefP2<Integer2, T, bool>& callback) {
        CheckArea(min, max);
        return Detail::ForAreaUntil(min, max, [&](const Integer2& p) { return callback.Invoke(p, Slot(p.X, p.Y)); });
    }
    // callback(position, context, tile); or callback(position, context), which reads no tile
    // and so may run over any area.
    template <class C, class F>
        requires std::predicate<F&, Integer2, C&, T&> || std::predicate<F&, Integer2, C&>
    bool IfAnyTile(const Integer2& min, const Integer2& max, C&& context, F&& callback) {
        if constexpr (std::predicate<F&, Integer2, C&, T&>) {
            CheckArea(min, max);
            return Detail::ForAreaUntil(min, max, [&](const Integer2& p) { return static_cast<bool>(callback(p, context, Slot(p.X, p.Y))); });
        } else {
            return Detail::ForAreaUntil(min, max, [&](const Integer2& p) { return static_cast<bool>(callback(p, context)); });
        }
    }

    // The rectangle's outline in the order of Detail::ForOutline.
    template <class F>
        requires std::invocable<F&, Integer2, T&>
    void ProcessOutline(const Integer2& min, const Integer2& max, F&& callback) {
        CheckOutline(min, max);
        Detail::ForOutline(min, max, [&](const Integer2& p) { callback(p, Slot(p.X, p.Y)); });
    }
    void ProcessOutline(const Integer2& min, const Integer2& max, ActionCallbackRefP2<Integer2, T>& callback) {
        CheckOutline(min, max);
        Detail::ForOutline(min, max, [&](const Integer2& p) { callback.Invoke(p, Slot(p.X, p.Y)); });
    }

    // The eight neighbours of (x, y) inside the grid: below, right, above, left, then
    // bottom-left, bottom-right, top-right, top-left. Stops at the first call returning false.
    void ForEachNeighbour(std::int32_t x, std::int32_t y, FuncCallbackRefP2<Integer2, T, bool>& callback) {
        static constexpr std::int32_t Offsets[8][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& o : Offsets) {
            const std::int64_t nx = static_cast<std::int64_t>(x) + o[0];
            const std::int64_t ny = static_cast<std::int64_t>(y) + o[1];
            if (nx < 0 || ny < 0 || nx > _tileMaxX || ny > _tileMaxY) continue;
            const Integer2 p(static_cast<std::int32_t>(nx), static_cast<std::int32_t>(ny));
            if (!callback.Invoke(p, Slot(p.X, p.Y))) return;
        }
    }

    // ---- Discs (the centre must be a tile of the grid; each tile inside is visited once) ----

    // The midpoint disc of the radius, clipped to the grid.
    void ProcessCircle(std::int32_t x0, std::int32_t y0, std::int32_t radius, ActionCallbackRefP2<Integer2, T>& callback) {
        CheckCircle(x0, y0, radius);
        WalkCircle(x0, y0, radius, nullptr, [&](const Integer2& p) { callback.Invoke(p, Slot(p.X, p.Y)); });
    }
    // callback(position, context); reads no tile.
    template <class C, class F>
        requires std::invocable<F&, Integer2, C&>
    void ProcessCircle(std::int32_t x0, std::int32_t y0, std::int32_t radius, C& context, F&& callback) {
        CheckCircle(x0, y0, radius);
        WalkCircle(x0, y0, radius, nullptr, [&](const Integer2& p) { callback(p, context); });
    }
    // The same walk with the fixed-point radius, which also takes the diagonal tiles out to
    // (radius + 1) * 0.7071.
    void ProcessCircle(std::int32_t x0, std::int32_t y0, FInt radius, ActionCallbackRefP2<Integer2, T>& callback) {
        const std::int32_t r = radius.Int();
        CheckCircle(x0, y0, r);
        const FInt limit = (radius + FInt(1)) * _cos45;
        WalkCircle(x0, y0, r, &limit, [&](const Integer2& p) { callback.Invoke(p, Slot(p.X, p.Y)); });
    }
    // A float radius would silently pick the whole-number disc; say which one is meant.
    void ProcessCircle(std::int32_t, std::int32_t, double, ActionCallbackRefP2<Integer2, T>&) = delete;

private:
    // 0.7071 in fixed point.
    static constexpr FInt _cos45 = FInt::FromRaw(23170);

    static std::unique_ptr<T[]> Allocate(const Integer2& size) {
        if (size.X < 0 || size.Y < 0) throw Platform::ArgumentOutOfRangeException("size");
        const std::int64_t count = static_cast<std::int64_t>(size.X) * size.Y;
        if (count > INT32_MAX) throw Platform::OverflowException("The grid has more tiles than an array can hold.");
        return std::make_unique<T[]>(static_cast<std::size_t>(count));
    }

    void Commit(const Integer2& size, std::unique_ptr<T[]> tiles) noexcept {
        tiles_ = std::move(tiles);
        tileCount_ = static_cast<std::size_t>(size.X) * static_cast<std::size_t>(size.Y);
        _width = size.X;
        _height = size.Y;
        _tileMaxX = size.X - 1;
        _tileMaxY = size.Y - 1;
    }

    T& Slot(std::int32_t x, std::int32_t y) const {
        const std::int64_t index = x + static_cast<std::int64_t>(y) * _width;
        Platform::CheckIndex(index, tileCount_);
        return tiles_[static_cast<std::size_t>(index)];
    }

    template <class V>
    void ForRows(V&& visit) {
        for (std::int32_t y = 0; y < _height; ++y)
            for (std::int32_t x = 0; x < _width; ++x) visit(Integer2(x, y), Slot(x, y));
    }

    // A visit that reads tiles needs its whole (non-empty) area inside the grid.
    void CheckArea(const Integer2& min, const Integer2& max) const {
        if (max.X < min.X || max.Y < min.Y) return;
        if (!IsInside(min) || !IsInside(max)) throw Platform::ArgumentOutOfRangeException("The area lies outside the grid.");
    }
    void CheckOutline(const Integer2& min, const Integer2& max) const {
        const bool any = max.Y >= min.Y || static_cast<std::int64_t>(min.X) + 1 < max.X;
        if (any && (!IsInside(min) || !IsInside(max)))
            throw Platform::ArgumentOutOfRangeException("The outline lies outside the grid.");
    }
    void CheckCircle(std::int32_t x0, std::int32_t y0, std::int32_t radius) const {
        if (!IsInside(x0, y0)) throw Platform::ArgumentOutOfRangeException("The disc's centre lies outside the grid.");
        if (radius < 0) throw Platform::ArgumentOutOfRangeException("radius");
    }

    static std::int32_t ClampTo(std::int64_t v, std::int32_t max) noexcept {
        return static_cast<std::int32_t>(v < 0 ? 0 : v > max ? max : v);
    }

    // visit(position) for the disc: the centre row and column first, then the midpoint walk
    // filling four sectors per step. With a fixed-point limit the walk runs while y < limit
    // and a step past the diagonal takes only its diagonal tiles.
    template <class V>
    void WalkCircle(std::int32_t x0, std::int32_t y0, std::int32_t r, const FInt* limit, V&& visit) const {
        for (std::int32_t x = ClampTo(static_cast<std::int64_t>(x0) - r, _tileMaxX), end = ClampTo(static_cast<std::int64_t>(x0) + r, _tileMaxX);;
             ++x) {
            visit(Integer2(x, y0));
            if (x == end) break;
        }
        const std::int32_t top = ClampTo(static_cast<std::int64_t>(y0) + r, _tileMaxY);
        for (std::int32_t y = top; y > y0; --y) visit(Integer2(x0, y));
        const std::int32_t bottom = ClampTo(static_cast<std::int64_t>(y0) - r, _tileMaxY);
        for (std::int32_t y = y0 - 1; y >= bottom; --y) visit(Integer2(x0, y));

        std::int64_t x = r;
        std::int64_t y = 0;
        std::int64_t d = 1 - static_cast<std::int64_t>(r);
        for (;;) {
            ++y;
            if (d < 0) {
                d += 2 * y + 1;
            } else {
                --x;
                d += 2 * (y - x) + 2;
            }
            if (limit ? !(FInt(static_cast<std::int32_t>(y)) < *limit) : y >= x) return;
            const bool diagonalOnly = y >= x;
            FillSector(x0, y0, x, y, 1, 1, diagonalOnly, visit);
            FillSector(x0, y0, x, y, -1, 1, diagonalOnly, visit);
            FillSector(x0, y0, x, y, 1, -1, diagonalOnly, visit);
            FillSector(x0, y0, x, y, -1, -1, diagonalOnly, visit);
        }
    }

    template <class V>
    void FillSector(std::int32_t x0, std::int32_t y0, std::int64_t x, std::int64_t y, std::int32_t sx, std::int32_t sy,
                    bool diagonalOnly, V& visit) const {
        const std::int64_t dx = x0 + sx * y;
        const std::int64_t dy = y0 + sy * y;
        if (dx < 0 || dy < 0 || dx > _tileMaxX || dy > _tileMaxY) return;
        const Integer2 d(static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy));
        visit(d);
        if (diagonalOnly) return;
        const std::int32_t fx = ClampTo(x0 + sx * x, _tileMaxX);
        const std::int32_t fy = ClampTo(y0 + sy * x, _tileMaxY);
        // The far end lies beyond the diagonal tile in the sector's direction (or on it).
        if (fx != d.X && d.X != 0 && d.X != _tileMaxX)
            for (std::int32_t i = d.X + sx;; i += sx) {
                visit(Integer2(i, d.Y));
                if (i == fx) break;
            }
        if (fy != d.Y && d.Y != 0 && d.Y != _tileMaxY)
            for (std::int32_t i = d.Y + sy;; i += sy) {
                visit(Integer2(d.X, i));
                if (i == fy) break;
            }
    }

    std::unique_ptr<T[]> tiles_;
    std::size_t tileCount_ = 0;
    std::int32_t _width = 0;
    std::int32_t _height = 0;
    // -1 without storage as well: no tile is inside a grid that has none.
    std::int32_t _tileMaxX = -1;
    std::int32_t _tileMaxY = -1;
};

}  // namespace Kestrel::Grid
