/*
 * Builds meshes whose vertices keep the order of the outline points, so triangle indices and uvs
 * can refer to points by position. Every builder that takes a transform ends in
 * CreateVertexAndTrianglesFromPath2D: quads and single polygons call it once, a path list once per
 * path, appending after the first. The inner shadow works on integer paths, clips them in two
 * passes and hands the pieces to the path list builder. Uvs are set last, because they are matched
 * to or computed from the finished vertices.
 */
#include "foundation/math/geometry/MeshHelper.h"

#include <algorithm>
#include <cmath>

#include "foundation/math/geometry/GeometryUtil.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Engine {

using Platform::Bounds;
using Platform::IntPath;
using Platform::IntPaths;
using Platform::IntPoint;
using Platform::Mesh;
using Platform::Vector2;
using Platform::Vector3;

namespace {

// Fewer vertices than the current indices use would be refused by the engine: the indices go
// first (the caller sets new ones).
void SetVerticesReplacing(Mesh& mesh, std::vector<Vector3>&& vertices) {
    // Growing from 4 to 6 vertices can keep the old indices, which stay in range; shrinking from 6
    // to 4 could leave an index 5 with no vertex.
    if (static_cast<std::size_t>(mesh.vertexCount()) > vertices.size()) mesh.SetTriangles(std::span<const int>());
    mesh.SetVertices(std::move(vertices));
}

// Maps each vertex linearly into the bounds: with x running from 2 to 6, a vertex at x 3 gets u =
// (3 - 2) / 4 = 0.25. GetBounds throws when the mesh has no vertices.
void AssignUVs(Mesh& mesh) {
    const std::vector<Vector3>& vertices = mesh.vertices();
    const Bounds bounds = MeshHelper::GetBounds(vertices);
    const Vector3 min = bounds.min();
    const Vector3 size = bounds.size();
    std::vector<Vector2> uvs;
    uvs.reserve(vertices.size());
    for (const Vector3& v : vertices) uvs.emplace_back((v.x - min.x) / size.x, (v.y - min.y) / size.y);
    mesh.SetUVs(std::move(uvs));
}

std::int64_t ToIntCoordinate(float value) {
    // The product in float, widened, truncated toward zero.
    const double scaled = static_cast<double>(value * MeshHelper::IntScale);
    constexpr double limit = 4611686018427387904.0;  // 2^62: every truncated value below fits
    // Written as a negated "less than" so that NaN, for which every such comparison is false, is
    // refused together with infinities and large values. The check must come before the cast,
    // which is undefined for values outside the 64-bit range.
    if (!(std::abs(scaled) < limit))
        throw Platform::ArgumentOutOfRangeException("The point lies outside the range of polygon clipping.");
    // 1.2345 scales to 1234.5 and becomes 1234; -1.2345 becomes -1234, so both signs move toward
    // zero.
    return static_cast<std::int64_t>(scaled);
}

}  // namespace

IntPoint MeshHelper::ToIntPoint(Vector2 point) { return {ToIntCoordinate(point.x), ToIntCoordinate(point.y)}; }

Vector2 MeshHelper::ToVector2(IntPoint point) {
    // Float holds whole numbers exactly only up to 2^24, so beyond about 16777 units the
    // thousandths start to be rounded.
    return {static_cast<float>(point.X) / IntScale, static_cast<float>(point.Y) / IntScale};
}

IntPath MeshHelper::ToIntPath(std::span<const Vector2> points) {
    IntPath path;
    path.reserve(points.size());
    for (const Vector2& p : points) path.push_back(ToIntPoint(p));
    return path;
}

Mesh& MeshHelper::CreateQuadMesh2D(const Transform& transform, const Bounds& worldBounds, bool assignUV) {
    const Vector3 min = worldBounds.min(), max = worldBounds.max();
    const Vector2 outline[] = {{min.x, min.y}, {min.x, max.y}, {max.x, max.y}, {max.x, min.y}};
    Mesh& mesh = Mesh::Create();
    CreateVertexAndTrianglesFromPath2D(mesh, transform, outline, false);
    if (assignUV) {
        // Paired with the corners by index, so this order must follow that of outline.
        const Vector2 uvs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        mesh.SetUVs(std::span<const Vector2>(uvs));
    }
    return mesh;
}

Mesh& MeshHelper::CreateQuadMesh2D(const Bounds& localBounds) {
    const Vector3 min = localBounds.min(), max = localBounds.max();
    const Vector2 outline[] = {{min.x, min.y}, {min.x, max.y}, {max.x, max.y}, {max.x, min.y}};
    Mesh& mesh = Mesh::Create();
    // Same corner order as outline, since the triangle indices computed from outline are used on
    // these vertices.
    mesh.SetVertices(std::vector<Vector3>{{min.x, min.y, 0}, {min.x, max.y, 0}, {max.x, max.y, 0}, {max.x, min.y, 0}});
    mesh.SetTriangles(GeometryUtil::Triangulate(outline));
    mesh.RecalculateBounds();
    return mesh;
}

Mesh& MeshHelper::CreatePolygonMesh2D(const Transform& transform, std::span<const Vector2> worldPoints, bool assignUV) {
    Mesh& mesh = Mesh::Create();
    CreateVertexAndTrianglesFromPath2D(mesh, transform, worldPoints, false);
    if (assignUV) AssignUVs(mesh);
    return mesh;
}

Mesh& MeshHelper::CreatePolygonMesh2D(const Transform& transform, const IntPaths& pathes, bool assignUV) {
    // Checked before Mesh::Create, so a refused call leaves no mesh behind.
    if (pathes.empty()) throw Platform::ArgumentOutOfRangeException("pathes must hold at least one path.");
    Mesh& mesh = Mesh::Create();
    std::vector<Vector2> points;
    for (std::size_t i = 0; i < pathes.size(); ++i) {
        points.clear();
        for (const IntPoint& p : pathes[i]) points.push_back(ToVector2(p));
        // The first path replaces the mesh content and later ones append, each with its indices
        // shifted past the vertices already there.
        CreateVertexAndTrianglesFromPath2D(mesh, transform, points, i > 0);
    }
    // Done once after the last path, so the uvs span the bounds of all pieces together and not of
    // each piece.
    if (assignUV) AssignUVs(mesh);
    return mesh;
}

Mesh& MeshHelper::CreateInnerShadowPolygonMesh2D(const Transform& transform, std::span<const Vector2> worldPoints,
                                                 Vector2 scale, Vector2 offset) {
    const IntPath subject = ToIntPath(worldPoints);
    const Bounds bounds = GetBounds(worldPoints);
    const Vector2 c(bounds.center.x, bounds.center.y);
    std::vector<Vector2> moved;
    moved.reserve(worldPoints.size());
    // Scales about the centre, then shifts: with centre (5, 5), scale (0.5, 0.5) and offset (1,
    // 0), the point (10, 10) becomes (1, 0) + (5, 5) + (2.5, 2.5) = (8.5, 7.5).
    for (const Vector2& p : worldPoints) moved.push_back(offset + c + Vector2::Scale(p - c, scale));
    const IntPath clip = ToIntPath(moved);

    // The band first, then each half of it: clipping with the moved copy and a half together in
    // one even-odd pass would keep the part of the copy inside the half (overlapping clips cancel).
    IntPaths band;
    Platform::PolygonClipper clipper;
    clipper.AddPath(subject, Platform::PolyType::Subject, true);
    clipper.AddPath(clip, Platform::PolyType::Clip, true);
    IntPaths result;
    if (clipper.Execute(Platform::ClipType::Difference, band, Platform::PolyFillType::EvenOdd)) {
        IntPaths pieces;
        // Each pass subtracts one half, so what it keeps lies in the other: the upper box leaves
        // the part below the centre, the lower box the part above.
        for (const std::vector<Vector2>& half : GetHalfBoxes(bounds, c)) {
            Platform::PolygonClipper cut;
            // All paths of the band go into one clipper, so that under even-odd fill a hole inside
            // an outer path stays empty.
            for (const IntPath& path : band) cut.AddPath(path, Platform::PolyType::Subject, true);
            cut.AddPath(ToIntPath(half), Platform::PolyType::Clip, true);
            if (cut.Execute(Platform::ClipType::Difference, pieces, Platform::PolyFillType::EvenOdd))
                result.insert(result.end(), pieces.begin(), pieces.end());
        }
    }
    // The path list builder throws on an empty list, so a polygon fully covered by its copy, or a
    // failed clip, is answered here.
    if (result.empty()) return Mesh::Create();
    return CreatePolygonMesh2D(transform, result, false);
}

void MeshHelper::CreateVertexAndTrianglesFromPath2D(Mesh& mesh, const Transform& transform,
                                                    std::span<const Vector2> worldPoints, bool additive) {
    // Using the node's own world z puts the outline in the plane through its position; for an
    // unrotated node the local z comes out as 0.
    const float z = transform.position().z;
    std::vector<Vector3> local;
    local.reserve(worldPoints.size());
    for (const Vector2& p : worldPoints) local.push_back(transform.InverseTransformPoint(Vector3(p.x, p.y, z)));
    // Triangulated from the world points, yet valid for local, which holds one vertex per world
    // point in the same order.
    std::vector<int> triangles = GeometryUtil::Triangulate(worldPoints);
    if (additive) {
        // Read before the vertices grow. With 4 vertices present, a new triangle 0, 1, 2 is stored
        // as 4, 5, 6.
        const int offset = mesh.vertexCount();
        std::vector<Vector3> vertices = mesh.vertices();
        vertices.insert(vertices.end(), local.begin(), local.end());
        // The longer vertex list must be in place before the indices that point into its new part
        // are set.
        mesh.SetVertices(std::move(vertices));
        std::vector<int> indices = mesh.triangles();
        indices.reserve(indices.size() + triangles.size());
        for (const int index : triangles) indices.push_back(index + offset);
        mesh.SetTriangles(std::move(indices));
    } else {
        SetVerticesReplacing(mesh, std::move(local));
        mesh.SetTriangles(std::move(triangles));
    }
    mesh.RecalculateBounds();
}

Bounds MeshHelper::GetBounds(std::span<const Vector3> vertices) {
    if (vertices.empty()) throw Platform::IndexOutOfRangeException("Index was outside the bounds of the array.");
    float minX = vertices[0].x, maxX = minX, minY = vertices[0].y, maxY = minY;
    for (const Vector3& v : vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    // x from 2 to 6 gives centre 4 and size 4. Bounds takes the full size here, not half of it.
    return Bounds(Vector3((minX + maxX) / 2.0f, (minY + maxY) / 2.0f, vertices[0].z),
                  Vector3(maxX - minX, maxY - minY, 0.0f));
}

Bounds MeshHelper::GetBounds(std::span<const Vector2> vertices) {
    if (vertices.empty()) throw Platform::IndexOutOfRangeException("Index was outside the bounds of the array.");
    Vector2 min = vertices[0], max = vertices[0];
    for (const Vector2& v : vertices) {
        min = Vector2::Min(min, v);
        max = Vector2::Max(max, v);
    }
    const Vector2 center = (min + max) / 2.0f;
    const Vector2 size = max - min;
    return Bounds(Vector3(center.x, center.y, 0.0f), Vector3(size.x, size.y, 0.0f));
}

// Only the height of point matters; the boxes span the full width. The upper one comes first. They
// wind in opposite directions, which even-odd clipping ignores.
std::array<std::vector<Vector2>, 2> MeshHelper::GetHalfBoxes(const Bounds& bounds, Vector2 point) {
    const Vector3 min = bounds.min(), max = bounds.max();
    return {std::vector<Vector2>{{min.x, point.y}, {max.x, point.y}, {max.x, max.y}, {min.x, max.y}},
            std::vector<Vector2>{{min.x, point.y}, {max.x, point.y}, {max.x, min.y}, {min.x, min.y}}};
}

}  // namespace Kestrel::Engine
