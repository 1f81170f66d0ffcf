#pragma once
// Meshes for a scene node from flat outlines given in world coordinates (a bounds rectangle, one
// or several polygons, the inner-shadow band of a polygon), with the vertices in the node's local
// space at the z of its world position. Outlines are triangulated by ear clipping.
//
// Integer paths (for polygon clipping) hold coordinates times 1000: a float point p becomes
// (p.x * 1000, p.y * 1000) truncated toward zero, an integer point (X / 1000, Y / 1000).

#include <array>
#include <span>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/geometry/PolygonClipper.h"

namespace Kestrel::Engine {

struct MeshHelper {
    using Vector2 = Platform::Vector2;
    using Vector3 = Platform::Vector3;
    using Mesh = Platform::Mesh;
    using Transform = Platform::Transform;

    MeshHelper() = delete;

    static constexpr float IntScale = 1000.0f;

    // The outline (min.x, min.y), (min.x, max.y), (max.x, max.y), (max.x, min.y) of the world
    // bounds; with assignUV uvs (0, 0), (0, 1), (1, 1), (1, 0).
    static Mesh& CreateQuadMesh2D(const Transform& transform, const Platform::Bounds& worldBounds, bool assignUV);
    // The same corners of local bounds at z 0, no transform, no uvs.
    static Mesh& CreateQuadMesh2D(const Platform::Bounds& localBounds);
    // With assignUV each vertex gets its place within the bounds of all local vertices as uv.
    static Mesh& CreatePolygonMesh2D(const Transform& transform, std::span<const Vector2> worldPoints, bool assignUV);
    // Every path its own triangulated piece of the one mesh, in list order.
    // ArgumentOutOfRangeException for an empty list.
    static Mesh& CreatePolygonMesh2D(const Transform& transform, const Platform::IntPaths& pathes, bool assignUV);
    // The band of the polygon that its copy, scaled about the centre of its bounds and moved by
    // offset, does not cover; cut at the centre's height into pieces without holes. No uvs; an
    // empty mesh when no band is left.
    static Mesh& CreateInnerShadowPolygonMesh2D(const Transform& transform, std::span<const Vector2> worldPoints,
                                                Vector2 scale, Vector2 offset);
    // Sets (additive: appends) the local vertices and the triangles of one world outline, then
    // recalculates the bounds.
    static void CreateVertexAndTrianglesFromPath2D(Mesh& mesh, const Transform& transform,
                                                   std::span<const Vector2> worldPoints, bool additive);

    // Over x and y (z of the first vertex, no depth). IndexOutOfRangeException when empty.
    static Platform::Bounds GetBounds(std::span<const Vector3> vertices);
    // At z 0, no depth. IndexOutOfRangeException when empty.
    static Platform::Bounds GetBounds(std::span<const Vector2> vertices);
    // The halves of the bounds above and below point.y, four corners each.
    static std::array<std::vector<Vector2>, 2> GetHalfBoxes(const Platform::Bounds& bounds, Vector2 point);

    // ArgumentOutOfRangeException for a point that does not fit the clipping range (or is not
    // finite).
    static Platform::IntPoint ToIntPoint(Vector2 point);
    static Vector2 ToVector2(Platform::IntPoint point);
    static Platform::IntPath ToIntPath(std::span<const Vector2> points);
};

}  // namespace Kestrel::Engine
