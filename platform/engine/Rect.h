#pragma once
// Axis-aligned 2D rectangle of the engine: origin (x, y) at its minimum corner, then width and
// height (either may be negative). Comparison is exact.

#include <cstdint>
#include <string>

#include "platform/engine/Vector3.h"

namespace Platform {

struct Rect {
    PLATFORM_STRUCT(Rect, "Platform", PLATFORM_FIELD(x), PLATFORM_FIELD(y), PLATFORM_FIELD(width), PLATFORM_FIELD(height))

    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static const Rect zero;

    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    void Set(float x_, float y_, float width_, float height_) { *this = Rect(x_, y_, width_, height_); }

    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }

    void SetPosition(Vector2 p) { x = p.x; y = p.y; }
    void SetSize(Vector2 s) { width = s.x; height = s.y; }
    // Moves the rectangle so that its centre is c (size kept).
    void SetCenter(Vector2 c) { x = c.x - width / 2.0f; y = c.y - height / 2.0f; }
    // Setting one edge keeps the opposite one.
    void SetXMin(float v) { const float oldMax = xMax(); x = v; width = oldMax - x; }
    void SetYMin(float v) { const float oldMax = yMax(); y = v; height = oldMax - y; }
    void SetXMax(float v) { width = v - x; }
    void SetYMax(float v) { height = v - y; }
    void SetMin(Vector2 v) { SetXMin(v.x); SetYMin(v.y); }
    void SetMax(Vector2 v) { SetXMax(v.x); SetYMax(v.y); }

    // Minimum edges included, maximum edges excluded.
    constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // With allowInverse, a rectangle of negative width or height counts as its flipped self.
    constexpr bool Contains(Vector3 p, bool allowInverse) const {
        if (!allowInverse) return Contains(Vector2(p));
        const bool inX = (width < 0.0f && p.x <= xMin() && p.x > xMax()) || (width >= 0.0f && p.x >= xMin() && p.x < xMax());
        const bool inY = (height < 0.0f && p.y <= yMin() && p.y > yMax()) || (height >= 0.0f && p.y >= yMin() && p.y < yMax());
        return inX && inY;
    }
    // True when the interiors intersect (touching edges do not count).
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    constexpr bool Overlaps(const Rect& o, bool allowInverse) const {
        if (!allowInverse) return Overlaps(o);
        return OrderMinMax(*this).Overlaps(OrderMinMax(o));
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
    std::int32_t GetHashCode() const {
        return Detail::FloatHash(x) ^ ShiftLeft(Detail::FloatHash(width), 2) ^ ShiftRight(Detail::FloatHash(y), 2) ^
               ShiftRight(Detail::FloatHash(height), 1);
    }
    // "(x:0.00, y:0.00, width:1.00, height:1.00)".
    std::string ToString() const {
        return "(x:" + ValueText::Fixed(x, 2) + ", y:" + ValueText::Fixed(y, 2) + ", width:" + ValueText::Fixed(width, 2) +
               ", height:" + ValueText::Fixed(height, 2) + ")";
    }

private:
    static constexpr Rect OrderMinMax(Rect r) {
        if (r.width < 0.0f) r = {r.x + r.width, r.y, -r.width, r.height};
        if (r.height < 0.0f) r = {r.x, r.y + r.height, r.width, -r.height};
        return r;
    }
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace Platform
