/*
 * Turns a sprite, a rectangle and a pixel density into quads, and maps points back to sprite
 * pixels for hit tests. Populate picks the builder for the image type; each builder works out
 * position and texture rectangles side by side and appends its quads to the buffer. Sliced, Tiled
 * and MapToSprite share AdjustedBorders, so that drawing and hit testing agree on where the
 * borders lie. The functions keep no state between calls; what they produce is in the buffer or
 * the return value.
 */
#include "platform/ui/ImageDrawing.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/FloatMath.h"
#include "platform/engine/Texture2D.h"

namespace Platform::ImageDrawing {

namespace {

// Most vertices one stream may hold (the renderer's 16-bit index limit).
constexpr double kMaxQuads = 65000.0 / 4.0 - 1.0;

// Clockwise order; next clockwise is +1.
enum Direction { kUp = 0, kRight = 1, kDown = 2, kLeft = 3 };

// Direction vectors with y pointing up. RadialFill steps through them by adding or subtracting 1
// modulo 4.
constexpr Vector2 Unit(int direction) {
    switch (direction) {
        case kUp: return {0.0f, 1.0f};
        case kRight: return {1.0f, 0.0f};
        case kDown: return {0.0f, -1.0f};
        default: return {-1.0f, 0.0f};
    }
}

// How far the unit square reaches from p in that direction.
float Reach(Vector2 p, int direction) {
    switch (direction) {
        case kUp: return 1.0f - p.y;
        case kRight: return 1.0f - p.x;
        case kDown: return p.y;
        default: return p.x;
    }
}

// The unit square's point as a vertex of the drawing rectangle v with the texture rectangle uv.
GraphicVertex At(Vector2 unit, const Vector4& v, const Vector4& uv, Color32 color) {
    GraphicVertex vertex = GraphicVertex::Default();
    // Position and texture coordinate are interpolated with the same fractions, so a point cut
    // anywhere in the unit square keeps its place in the picture. Unit point (0.5, 1) is the
    // middle of the top edge in both rectangles.
    vertex.position = Vector3(v.x + (v.z - v.x) * unit.x, v.y + (v.w - v.y) * unit.y, 0.0f);
    vertex.color = color;
    vertex.uv0 = Vector2(uv.x + (uv.z - uv.x) * unit.x, uv.y + (uv.w - uv.y) * unit.y);
    return vertex;
}

// Splits the sweep into quarter turns about the pivot and emits one quad for each quarter begun.
// Every quarter runs from one axis direction to the next, which keeps its outline simple: pivot,
// end of the first axis, an outer point, and the point where the ray leaves the unit square.
void RadialFill(VertexBuffer& vertices, const Vector4& v, const Vector4& uv, const ImageShape& shape, Color32 color) {
    static constexpr std::array<Vector2, 4> kCorners{Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)};
    static constexpr std::array<Vector2, 4> kEdgeMiddles{Vector2(0.5f, 0), Vector2(0, 0.5f), Vector2(0.5f, 1),
                                                         Vector2(1, 0.5f)};
    static constexpr std::array<int, 4> kRadial360Start{kDown, kRight, kUp, kLeft};
    // The value indexes the tables below, so anything outside 0 to 3 falls back to origin 0.
    const int origin = shape.fillOrigin >= 0 && shape.fillOrigin <= 3 ? shape.fillOrigin : 0;
    const bool clockwise = shape.fillClockwise;
    Vector2 pivot;
    int start;
    int quarters;
    switch (shape.fillMethod) {
        case FillMethod::Radial90:
            pivot = kCorners[static_cast<std::size_t>(origin)];
            // The start is the direction from which a sweep in the chosen sense crosses the
            // square. From the bottom left corner, clockwise starts up and turns right;
            // counterclockwise starts right and turns up.
            start = clockwise ? origin : (origin + 1) % 4;
            quarters = 1;
            break;
        case FillMethod::Radial180:
            pivot = kEdgeMiddles[static_cast<std::size_t>(origin)];
            // From an edge midpoint the sweep begins along that edge. For the bottom edge (origin
            // 0), clockwise gives 3, left, then passes up to right; counterclockwise gives 1,
            // right, and passes up to left.
            start = clockwise ? (origin + 3) % 4 : (origin + 1) % 4;
            quarters = 2;
            break;
        default:
            pivot = Vector2(0.5f, 0.5f);
            start = kRadial360Start[static_cast<std::size_t>(origin)];
            quarters = 4;
            break;
    }
    // Measured in quarter turns: a fill of 0.6 over 360 degrees gives 2.4, so the loop draws two
    // full quarters and one with part 0.4, then stops.
    const float sweep = FloatMath::Clamp01(shape.fillAmount) * static_cast<float>(quarters);
    for (int i = 0; i < quarters; ++i) {
        const float part = FloatMath::Clamp01(sweep - static_cast<float>(i));
        if (part <= 0.0f) break;
        // The remainder of a negative number is negative in C++, so 4 is added before the second
        // modulo. Counterclockwise from 0, step 1 gives -1 and ends as 3.
        const int from = ((clockwise ? start + i : start - i) % 4 + 4) % 4;
        const int to = ((clockwise ? from + 1 : from - 1) % 4 + 4) % 4;
        const Vector2 a = Unit(from), b = Unit(to);
        // Distances from the pivot to the square's border along both axes. From the centre both
        // are 0.5; from the middle of the bottom edge, up reaches 1 and left 0.5.
        const float la = Reach(pivot, from), lb = Reach(pivot, to);
        const float angle = part * FloatMath::PI * 0.5f;
        const Vector2 edgeEnd = pivot + a * la;
        Vector2 third, ray;
        // The arctangent is the angle at which the ray passes the corner of this quarter. Up to it
        // the ray ends on the side reached by the first axis, and third and ray coincide, so the
        // quad collapses to a triangle. From the centre, part 0.4 is 36 degrees, below the 45 of
        // the corner, and going from up to right the ray ends near (0.86, 1).
        if (angle <= std::atan2(lb, la)) {
            ray = edgeEnd + b * (la * std::tan(angle));
            third = ray;
        } else {
            // Past the corner the corner itself becomes the third point and the ray ends on the
            // adjoining side. Measuring from the second axis keeps the tangent finite: at a full
            // quarter it is tan(0), while tan(angle) would blow up near 90 degrees.
            third = edgeEnd + b * lb;
            ray = pivot + b * lb + a * (lb * std::tan(FloatMath::PI * 0.5f - angle));
        }
        const std::array<GraphicVertex, 4> quad{At(pivot, v, uv, color), At(edgeEnd, v, uv, color), At(third, v, uv, color),
                                                At(ray, v, uv, color)};
        vertices.AddQuad(quad);
    }
}

}  // namespace

// Appends without clearing, so builders can call it repeatedly after one Clear. Vertex attributes
// other than position, colour and uv0 keep their default values.
void AddQuad(VertexBuffer& vertices, Vector2 positionMin, Vector2 positionMax, Color32 color, Vector2 uvMin, Vector2 uvMax) {
    GraphicVertex v = GraphicVertex::Default();
    v.color = color;
    std::array<GraphicVertex, 4> quad{v, v, v, v};
    quad[0].position = Vector3(positionMin.x, positionMin.y, 0.0f);
    quad[0].uv0 = uvMin;
    quad[1].position = Vector3(positionMin.x, positionMax.y, 0.0f);
    quad[1].uv0 = Vector2(uvMin.x, uvMax.y);
    quad[2].position = Vector3(positionMax.x, positionMax.y, 0.0f);
    quad[2].uv0 = uvMax;
    quad[3].position = Vector3(positionMax.x, positionMin.y, 0.0f);
    quad[3].uv0 = Vector2(uvMax.x, uvMin.y);
    vertices.AddQuad(quad);
}

bool HasBorder(const Sprite* sprite) {
    if (sprite == nullptr) return false;
    const Vector4 b = sprite->border();
    return b.x != 0.0f || b.y != 0.0f || b.z != 0.0f || b.w != 0.0f;
}

Vector4 DrawingDimensions(const Sprite& sprite, Rect r, Vector2 pivot, bool preserveAspect) {
    const Vector4 padding = sprite.padding();
    const Vector2 size = sprite.rect().size();
    const float w = FloatMath::Round(size.x), h = FloatMath::Round(size.y);
    // The padding becomes fractions of the sprite size, which still apply after the rectangle has
    // been resized for the aspect. A left padding of 10 on a sprite 100 wide gives 0.1. A sprite
    // of zero size uses the whole rectangle, avoiding a division by zero.
    const Vector4 fraction = w > 0.0f && h > 0.0f
                                 ? Vector4(padding.x / w, padding.y / h, (w - padding.z) / w, (h - padding.w) / h)
                                 : Vector4(0.0f, 0.0f, 1.0f, 1.0f);
    if (preserveAspect && size.x > 0.0f && size.y > 0.0f && r.width > 0.0f && r.height > 0.0f) {
        const float spriteRatio = size.x / size.y;
        const float rectRatio = r.width / r.height;
        // The sprite is relatively wider, so the width stays and the height shrinks. A 100 x 50
        // sprite in a 200 x 200 rectangle gets height 100; with pivot.y 0.5 half of the freed 100
        // goes below it, moving y up by 50.
        if (spriteRatio > rectRatio) {
            const float oldHeight = r.height;
            r.height = r.width / spriteRatio;
            r.y += (oldHeight - r.height) * pivot.y;
        } else {
            const float oldWidth = r.width;
            r.width = r.height * spriteRatio;
            r.x += (oldWidth - r.width) * pivot.x;
        }
    }
    return {r.x + r.width * fraction.x, r.y + r.height * fraction.y, r.x + r.width * fraction.z,
            r.y + r.height * fraction.w};
}

// After scaling, the two borders meet exactly and never overlap: 20 and 40 on a size of 30 become
// 10 and 20. The sum test keeps an axis without borders from dividing by zero.
Vector4 AdjustedBorders(Vector4 border, Rect rect) {
    for (int axis = 0; axis < 2; ++axis) {
        const float size = axis == 0 ? rect.width : rect.height;
        float& low = axis == 0 ? border.x : border.y;
        float& high = axis == 0 ? border.z : border.w;
        const float sum = low + high;
        if (sum != 0.0f && size < sum) {
            const float scale = size / sum;
            low *= scale;
            high *= scale;
        }
    }
    return border;
}

void Simple(VertexBuffer& vertices, const Sprite& sprite, Rect rect, Vector2 pivot, bool preserveAspect, Color32 color) {
    const Vector4 v = DrawingDimensions(sprite, rect, pivot, preserveAspect);
    const Vector4 uv = sprite.outerUV();
    vertices.Clear();
    AddQuad(vertices, {v.x, v.y}, {v.z, v.w}, color, {uv.x, uv.y}, {uv.z, uv.w});
}

void Sliced(VertexBuffer& vertices, const Sprite& sprite, Rect rect, float pixelsPerUnit, bool fillCenter, Color32 color) {
    if (!HasBorder(&sprite)) {
        // The pivot matters only when the aspect is preserved, so zero has no effect here.
        Simple(vertices, sprite, rect, Vector2::zero, false, color);
        return;
    }
    const Vector4 outer = sprite.outerUV();
    const Vector4 inner = sprite.innerUV();
    const Vector4 padding = sprite.padding() / pixelsPerUnit;
    const Vector4 border = AdjustedBorders(sprite.border() / pixelsPerUnit, rect);
    // Four stops per axis bound three columns and three rows, and the texture stops below pair
    // with them by index. In a rectangle from 0 to 100 with borders of 10 pixels at 2 pixels per
    // unit and no padding, the stops are 0, 5, 95 and 100. Squeezed borders still show their full
    // texture part, only smaller.
    const std::array<float, 4> xs{rect.x + padding.x, rect.x + border.x, rect.x + rect.width - border.z,
                                  rect.x + rect.width - padding.z};
    const std::array<float, 4> ys{rect.y + padding.y, rect.y + border.y, rect.y + rect.height - border.w,
                                  rect.y + rect.height - padding.w};
    const std::array<float, 4> us{outer.x, inner.x, inner.z, outer.z};
    const std::array<float, 4> vs{outer.y, inner.y, inner.w, outer.w};
    vertices.Clear();
    for (std::size_t x = 0; x < 3; ++x)
        for (std::size_t y = 0; y < 3; ++y) {
            if (!fillCenter && x == 1 && y == 1) continue;
            AddQuad(vertices, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, color, {us[x], vs[y]}, {us[x + 1], vs[y + 1]});
        }
}

void Tiled(VertexBuffer& vertices, const Sprite& sprite, Rect rect, float pixelsPerUnit, bool fillCenter, Color32 color) {
    const Vector4 outer = sprite.outerUV();
    const Vector4 inner = sprite.innerUV();
    const Vector4 pixels = sprite.border();
    const bool hasBorder = HasBorder(&sprite);
    // The tile is the sprite without its borders, taken from the unadjusted pixel borders:
    // squeezing the borders into a small rectangle does not change the tile size.
    float tileWidth = (sprite.rect().width - pixels.x - pixels.z) / pixelsPerUnit;
    float tileHeight = (sprite.rect().height - pixels.y - pixels.w) / pixelsPerUnit;
    const Vector4 border = AdjustedBorders(pixels / pixelsPerUnit, rect);
    // From here on coordinates count from the rectangle's lower left corner; the offset o is added
    // when quads are emitted.
    const float xMin = border.x, xMax = rect.width - border.z;
    const float yMin = border.y, yMax = rect.height - border.w;
    if (tileWidth <= 0.0f) tileWidth = xMax - xMin;
    if (tileHeight <= 0.0f) tileHeight = yMax - yMin;
    vertices.Clear();

    const auto count = [](float span, float tile) {
        // Rounding up includes the cut last tile: a span of 95 with tiles of 30 needs 4. Counts
        // stay in double because huge ones may not fit an int before the tiles have grown.
        return span > 0.0f && tile > 0.0f ? std::ceil(static_cast<double>(span) / static_cast<double>(tile)) : 0.0;
    };
    double columns = count(xMax - xMin, tileWidth), rows = count(yMax - yMin, tileHeight);
    const auto quads = [&] {
        // Matches what is emitted below: the centre tiles, two edge quads per column and per row,
        // and four corners. Edges of zero width are emitted too, so they count. The capture by
        // reference makes each call see the current counts.
        return (fillCenter ? columns * rows : 0.0) + (hasBorder ? 2.0 * (columns + rows) + 4.0 : 0.0);
    };
    // Both axes grow, so the square root brings the product down to the limit. For 200 x 200 tiles
    // without border, 40000 quads against 16249 give a factor of about 1.585, hence 127 x 127 =
    // 16129 after one round. Rounding up can leave the count too high, which the rising extra
    // percentage works against; the guard bounds the number of rounds.
    for (int guard = 0; quads() > kMaxQuads && guard < 64; ++guard) {
        // Larger tiles, fewer of them: grow by the root of the excess (a little more each round).
        const double grow = std::sqrt(quads() / kMaxQuads) * (1.0 + 0.01 * (guard + 1));
        tileWidth = static_cast<float>(tileWidth * grow);
        tileHeight = static_cast<float>(tileHeight * grow);
        columns = count(xMax - xMin, tileWidth);
        rows = count(yMax - yMin, tileHeight);
    }
    const int nx = static_cast<int>(columns), ny = static_cast<int>(rows);
    const Vector2 o = rect.position();
    const Vector2 uvMin(inner.x, inner.y), uvMax(inner.z, inner.w);
    // The cut end of tile i along one axis: its far edge and texture coordinate.
    const auto cut = [](int i, float low, float high, float tile, float uLow, float uHigh, float& end, float& uEnd) {
        // The texture is cut by the same share as the tile. With tiles of 30 from 0 to 95, tile 3
        // begins at 90 and ends at 95, so its texture coordinate stops a sixth of the way.
        const float begin = low + static_cast<float>(i) * tile;
        end = std::min(begin + tile, high);
        uEnd = uLow + (uHigh - uLow) * (end - begin) / tile;
        return begin;
    };
    if (fillCenter)
        for (int j = 0; j < ny; ++j) {
            float y2, v2;
            const float y1 = cut(j, yMin, yMax, tileHeight, uvMin.y, uvMax.y, y2, v2);
            for (int i = 0; i < nx; ++i) {
                float x2, u2;
                const float x1 = cut(i, xMin, xMax, tileWidth, uvMin.x, uvMax.x, x2, u2);
                AddQuad(vertices, o + Vector2(x1, y1), o + Vector2(x2, y2), color, uvMin, {u2, v2});
            }
        }
    if (!hasBorder) return;
    for (int j = 0; j < ny; ++j) {
        float y2, v2;
        const float y1 = cut(j, yMin, yMax, tileHeight, uvMin.y, uvMax.y, y2, v2);
        // Left and right edges span the border's width once and repeat along y with the same cuts
        // as the centre rows, so their pattern lines up with the tiles. The bottom and top edges
        // do likewise along x.
        AddQuad(vertices, o + Vector2(0.0f, y1), o + Vector2(xMin, y2), color, {outer.x, uvMin.y}, {inner.x, v2});
        AddQuad(vertices, o + Vector2(xMax, y1), o + Vector2(rect.width, y2), color, {inner.z, uvMin.y}, {outer.z, v2});
    }
    for (int i = 0; i < nx; ++i) {
        float x2, u2;
        const float x1 = cut(i, xMin, xMax, tileWidth, uvMin.x, uvMax.x, x2, u2);
        AddQuad(vertices, o + Vector2(x1, 0.0f), o + Vector2(x2, yMin), color, {uvMin.x, outer.y}, {u2, inner.y});
        AddQuad(vertices, o + Vector2(x1, yMax), o + Vector2(x2, rect.height), color, {uvMin.x, inner.w}, {u2, outer.w});
    }
    AddQuad(vertices, o, o + Vector2(xMin, yMin), color, {outer.x, outer.y}, {inner.x, inner.y});
    AddQuad(vertices, o + Vector2(xMax, 0.0f), o + Vector2(rect.width, yMin), color, {inner.z, outer.y}, {outer.z, inner.y});
    AddQuad(vertices, o + Vector2(0.0f, yMax), o + Vector2(xMin, rect.height), color, {outer.x, inner.w},
            {inner.x, outer.w});
    AddQuad(vertices, o + Vector2(xMax, yMax), o + rect.size(), color, {inner.z, inner.w}, {outer.z, outer.w});
}

void Filled(VertexBuffer& vertices, const Sprite& sprite, Rect rect, Vector2 pivot, const ImageShape& shape, Color32 color) {
    // Clearing precedes the early return, so an almost empty fill leaves an empty buffer and not
    // the previous stream.
    vertices.Clear();
    const float amount = FloatMath::Clamp01(shape.fillAmount);
    // The negated comparison also holds for a NaN amount, which then draws nothing.
    if (!(amount >= 0.001f)) return;
    Vector4 v = DrawingDimensions(sprite, rect, pivot, shape.preserveAspect);
    Vector4 uv = sprite.outerUV();
    if (shape.fillMethod != FillMethod::Horizontal && shape.fillMethod != FillMethod::Vertical) {
        RadialFill(vertices, v, uv, shape, color);
        return;
    }
    // Cut the far side off along the axis; origin 1 (right, top) keeps the far side instead.
    const int axis = shape.fillMethod == FillMethod::Horizontal ? 0 : 1;
    // Position and texture rectangles are cut by the same fraction, so the picture is uncovered,
    // not squeezed. Index axis is the low side and axis + 2 the high side. With x from 0 to 200
    // and amount 0.25, origin 0 keeps 0 to 50 and origin 1 keeps 150 to 200; other origins act as
    // 0.
    for (Vector4* box : {&v, &uv}) {
        Vector4& b = *box;
        if (shape.fillOrigin == 1) b[axis] = b[axis + 2] - (b[axis + 2] - b[axis]) * amount;
        else b[axis + 2] = b[axis] + (b[axis + 2] - b[axis]) * amount;
    }
    AddQuad(vertices, {v.x, v.y}, {v.z, v.w}, color, {uv.x, uv.y}, {uv.z, uv.w});
}

void Populate(VertexBuffer& vertices, const ImageShape& shape, Rect rect, Vector2 pivot, Color32 color) {
    if (shape.sprite == nullptr) {
        vertices.Clear();
        AddQuad(vertices, rect.min(), rect.max(), color, Vector2::zero, Vector2::one);
        return;
    }
    const Sprite& sprite = *shape.sprite;
    switch (shape.type) {
        case ImageType::Simple: Simple(vertices, sprite, rect, pivot, shape.preserveAspect, color); break;
        case ImageType::Sliced: Sliced(vertices, sprite, rect, shape.pixelsPerUnit, shape.fillCenter, color); break;
        case ImageType::Tiled: Tiled(vertices, sprite, rect, shape.pixelsPerUnit, shape.fillCenter, color); break;
        case ImageType::Filled: Filled(vertices, sprite, rect, pivot, shape, color); break;
    }
}

float PreferredWidth(const Sprite* sprite, ImageType type, float pixelsPerUnit) {
    if (sprite == nullptr) return 0.0f;
    // The borders alone are the least width at which AdjustedBorders need not shrink them: 10 and
    // 20 pixels at 2 pixels per unit give 15. With no borders such an image asks for 0.
    if (type == ImageType::Sliced || type == ImageType::Tiled)
        return (sprite->border().x + sprite->border().z) / pixelsPerUnit;
    return sprite->rect().width / pixelsPerUnit;
}

float PreferredHeight(const Sprite* sprite, ImageType type, float pixelsPerUnit) {
    if (sprite == nullptr) return 0.0f;
    if (type == ImageType::Sliced || type == ImageType::Tiled)
        return (sprite->border().y + sprite->border().w) / pixelsPerUnit;
    return sprite->rect().height / pixelsPerUnit;
}

// Runs the drawing backwards, one axis at a time: it finds whether the point lies in the low
// border, the high border or the middle, and converts with that zone's own scale. The result is
// not clamped, so a point outside the rectangle can map outside the sprite.
Vector2 MapToSprite(const Sprite& sprite, ImageType type, Rect rect, Vector2 point, float pixelsPerUnit) {
    const Vector2 spriteSize = sprite.rect().size();
    Vector2 result;
    if ((type == ImageType::Sliced || type == ImageType::Tiled) && HasBorder(&sprite)) {
        const Vector4 pixels = sprite.border();
        const Vector4 adjusted = AdjustedBorders(pixels / pixelsPerUnit, rect);
        for (int axis = 0; axis < 2; ++axis) {
            const float size = rect.size()[axis], p = point[axis];
            const float low = adjusted[axis], high = adjusted[axis + 2];
            const float lowPixels = pixels[axis], highPixels = pixels[axis + 2];
            float s;
            if (p < low) {
                // Dividing by the adjusted border undoes any squeezing: when a 10 pixel border is
                // drawn 5 units wide, a point at 2.5 maps to pixel 5.
                s = low > 0.0f ? p / low * lowPixels : 0.0f;
            } else if (p > size - high) {
                // The high border is measured back from the far edge, since its pixels end at the
                // sprite's far edge.
                s = spriteSize[axis] - (high > 0.0f ? (size - p) / high * highPixels : 0.0f);
            } else {
                const float middle = size - low - high;
                const float innerPixels = spriteSize[axis] - lowPixels - highPixels;
                if (type == ImageType::Sliced) {
                    // For a sprite 100 wide with borders of 10 at 1 pixel per unit in a rectangle
                    // 300 wide, point 150 is halfway through the middle of 280 and maps to 10 +
                    // 0.5 * 80 = 50.
                    s = lowPixels + (middle > 0.0f ? (p - low) / middle * innerPixels : 0.0f);
                } else {
                    const float tile = innerPixels / pixelsPerUnit;
                    // The remainder is the place within one tile. In the same example the tile is
                    // 80, so point 150 leaves 140 mod 80 = 60 and maps to 70. An empty inner part
                    // maps to its low edge.
                    s = lowPixels + (tile > 0.0f ? std::fmod(p - low, tile) * pixelsPerUnit : 0.0f);
                }
            }
            result[axis] = s;
        }
        return result;
    }
    for (int axis = 0; axis < 2; ++axis) {
        const float size = rect.size()[axis];
        result[axis] = size > 0.0f ? point[axis] / size * spriteSize[axis] : 0.0f;
    }
    return result;
}

bool AlphaHit(const Sprite* sprite, ImageType type, Rect rect, Vector2 localPoint, float pixelsPerUnit, float threshold,
              const EngineObject* context) {
    if (threshold >= 1.0f || sprite == nullptr) return true;
    // MapToSprite counts from the rectangle's corner while localPoint is relative to the pivot,
    // hence the subtraction.
    const Vector2 inSprite = MapToSprite(*sprite, type, rect, localPoint - rect.position(), pixelsPerUnit);
    try {
        const Texture2D* texture = sprite->texture();
        // Thrown into the handler below, so a missing texture and a failing read are logged and
        // answered in the same way.
        if (texture == nullptr) throw InvalidOperationException("The sprite has no texture.");
        // The sprite may be a part of a larger texture, so its offset is added before normalising.
        // Pixel 32 of a sprite that starts at 64 in a texture 256 wide gives u = 96 / 256 = 0.375.
        const Vector2 pixel = sprite->rect().position() + inSprite;
        const float u = pixel.x / static_cast<float>(texture->width());
        const float v = pixel.y / static_cast<float>(texture->height());
        return texture->SampleBilinear(u, v).a >= threshold;
    } catch (const Exception& error) {
        Debug::LogError("Using clickAlphaThreshold lower than 1 on Image whose sprite texture cannot be read. " +
                            error.Message() + " Also make sure to disable sprite packing for this sprite.",
                        context);
        // Counting the failure as a hit keeps the graphic reachable by pointers over its whole
        // rectangle.
        return true;
    }
}

}  // namespace Platform::ImageDrawing
