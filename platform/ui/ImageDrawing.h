#pragma once
// How the UI draws a sprite: the builders of the standard image's vertex streams, its layout
// sizes and its hit mapping, as free functions over a sprite, a drawing rectangle and a pixel
// density. Image uses them with its own pixels per unit; other sprite graphics (such as a
// sliceable image with a density of its own) call them with theirs.
//
// Conventions: positions are in the graphic's own space (its pivot at the origin), z is 0;
// pixelsPerUnit is sprite pixels per canvas unit (the sprite's own density over the canvas's
// reference pixels per unit); borders and padding are (left, bottom, right, top). A quad from
// (xMin, yMin) to (xMax, yMax) with texture coordinates (uMin, vMin) to (uMax, vMax) is four
// vertices, (xMin, yMin), (xMin, yMax), (xMax, yMax), (xMax, yMin), with the matching
// coordinates, then the triangles (k, k+1, k+2) and (k+2, k+3, k).

#include "platform/engine/Camera.h"
#include "platform/engine/Color.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector4.h"
#include "platform/runtime/Type.h"
#include "platform/ui/VertexBuffer.h"

namespace Platform {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
PLATFORM_ENUM(ImageType, "Platform", Simple, Sliced, Tiled, Filled)
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
PLATFORM_ENUM(FillMethod, "Platform", Horizontal, Vertical, Radial90, Radial180, Radial360)
// The meaning of a fill origin for each method.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

// Everything an image draws besides the rectangle.
struct ImageShape {
    const Sprite* sprite = nullptr;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    int fillOrigin = 0;
    float pixelsPerUnit = 1.0f;
};

namespace ImageDrawing {

// Appends a quad (the convention above).
void AddQuad(VertexBuffer& vertices, Vector2 positionMin, Vector2 positionMax, Color32 color, Vector2 uvMin, Vector2 uvMax);

// (xMin, yMin, xMax, yMax) of the sprite in the drawing rectangle: the rectangle narrowed (or
// flattened) to the sprite's aspect when preserving it, keeping the pivot's relative place, then
// shrunk by the sprite's padding in proportion to its size in whole pixels.
Vector4 DrawingDimensions(const Sprite& sprite, Rect rect, Vector2 pivot, bool preserveAspect);
// Per axis: when the two borders of the axis sum to more than the rectangle's size on it (and
// not to 0), both are scaled by size / sum.
Vector4 AdjustedBorders(Vector4 border, Rect rect);

// The vertex streams of the four image types (each clears the buffer first):
// - simple: one quad over DrawingDimensions with the sprite's outer texture rectangle;
// - sliced: nine quads (eight without the centre), column by column from the left, each from the
//   bottom, the borders border / pixelsPerUnit adjusted to the rectangle, the outer edges inset
//   by the padding; a sprite without border is drawn simple, aspect not preserved;
// - tiled: the inner part repeated at its size / pixelsPerUnit (a size of 0 or less: the
//   rectangle's), the last tiles cut, the borders tiled along the edges and the corners drawn
//   once; tiles grow so that the stream stays under 65,000 vertices;
// - filled: horizontal or vertical (cut from the origin's side), or radial over 90, 180 or 360
//   degrees: a ray about the origin corner, edge midpoint or centre sweeps fillAmount of the
//   span, clockwise or not, its angles measured in the rectangle's unit square; one quad per
//   quarter turn started. Nothing below a fill of 0.001.
void Simple(VertexBuffer& vertices, const Sprite& sprite, Rect rect, Vector2 pivot, bool preserveAspect, Color32 color);
void Sliced(VertexBuffer& vertices, const Sprite& sprite, Rect rect, float pixelsPerUnit, bool fillCenter, Color32 color);
void Tiled(VertexBuffer& vertices, const Sprite& sprite, Rect rect, float pixelsPerUnit, bool fillCenter, Color32 color);
void Filled(VertexBuffer& vertices, const Sprite& sprite, Rect rect, Vector2 pivot, const ImageShape& shape, Color32 color);
// The stream of the shape's type; with no sprite, a plain quad over the rectangle.
void Populate(VertexBuffer& vertices, const ImageShape& shape, Rect rect, Vector2 pivot, Color32 color);

// Layout sizes in canvas units: 0 without sprite; the border sizes for sliced and tiled images,
// the sprite's size otherwise; divided by pixelsPerUnit.
float PreferredWidth(const Sprite* sprite, ImageType type, float pixelsPerUnit);
float PreferredHeight(const Sprite* sprite, ImageType type, float pixelsPerUnit);

// A point of the rectangle (from its lower-left corner) as a pixel of the sprite's rectangle
// (from its lower-left corner): through the borders for sliced and tiled images (the inner part
// stretched, or repeated), by plain scaling for the others.
Vector2 MapToSprite(const Sprite& sprite, ImageType type, Rect rect, Vector2 point, float pixelsPerUnit);
// The alpha hit test of a sprite graphic: with a threshold of 1 or more, or without sprite, every
// point hits; otherwise the point (in the graphic's space) hits when the sprite's texture alpha
// there, sampled bilinearly, is at least the threshold. A texture that cannot be read logs an
// error (context: the graphic) and counts as a hit.
bool AlphaHit(const Sprite* sprite, ImageType type, Rect rect, Vector2 localPoint, float pixelsPerUnit, float threshold,
              const EngineObject* context);
// True when the sprite has a border of any width.
bool HasBorder(const Sprite* sprite);

}  // namespace ImageDrawing

}  // namespace Platform
