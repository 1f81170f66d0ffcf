/*
 * Turns a collider into Box2D shapes in two stages. DescribeShape reduces it to a plain outline in
 * the space of its body, and BuildShape checks that outline and fills ShapeParts from it, or
 * returns the reason it cannot. Keeping the outline apart lets a caller compare it with an earlier
 * one through SameAs and rebuild only on a real change. Boxes, circles and edge lines map
 * directly, while polygon paths go through Triangulate, which sorts them into outlines and holes
 * and yields triangles.
 */
#include "platform/physics2d/ColliderShapes.h"

#include <cmath>
#include <cstddef>

#include "platform/engine/Vector2.h"
#include "platform/runtime/Exceptions.h"

namespace Platform::Physics2DInternal {

namespace {

// Changes smaller than this in body space are rounding of the transforms, not edits.
constexpr float kOutlineTolerance = 0.0001f;
// Box2D welds corners closer than half its linear slop, and needs an area to find a centroid.
constexpr float kWeldDistanceSq = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
// With Box2D's usual slop of 0.005, corners nearer than 0.0025 count as welded and an area up to
// 0.000025 counts as none.
constexpr float kMinArea = b2_linearSlop * b2_linearSlop;

// The tolerance applies to finite pairs; with an infinity or NaN on either side the difference
// would be meaningless, so those go to an exact comparison. Values 1.00000 and 1.00005 are the
// same, 1.0 and 1.001 are not.
bool SameValue(float a, float b) noexcept {
    if (std::isfinite(a) && std::isfinite(b)) return std::fabs(a - b) <= kOutlineTolerance;
    return Detail::SameFloat(a, b);
}

bool Finite(b2Vec2 p) noexcept { return std::isfinite(p.x) && std::isfinite(p.y); }

// Shoelace sum over the edges j to i, taken relative to the first corner so that a small path far
// from the origin does not lose its area to rounding. The absolute value makes winding irrelevant:
// a unit square sums to 2 or -2 and gives 1.
float PathArea(const b2Vec2* path, int count) noexcept {
    float twiceArea = 0.0f;
    for (int i = 0, j = count - 1; i < count; j = i++) twiceArea += b2Cross(path[j] - path[0], path[i] - path[0]);
    return std::fabs(twiceArea) * 0.5f;
}

// A convex outline Box2D keeps as given: no corners it would weld, and an area.
bool TakesPolygon(const b2Vec2* points, int count) noexcept {
    // Compares all pairs, not just neighbours, since opposite corners of a thin shape can also
    // fall within the weld distance.
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (b2DistanceSquared(points[i], points[j]) < kWeldDistanceSq) return false;
    return PathArea(points, count) > kMinArea;
}

// The points must have passed TakesPolygon, as Set builds a convex hull and cannot work with a
// degenerate one. The hull also settles the winding, so mirrored outlines need no reordering. A
// radius of 0 leaves Box2D's own polygon skin in place.
void AddPolygon(const b2Vec2* points, int count, float radius, ShapeParts& parts) {
    b2PolygonShape& shape = parts.polygons.emplace_back();
    shape.Set(points, count);
    if (radius > 0.0f) shape.m_radius = radius;
}

// Even-odd inside test of p against one closed path.
bool PathContains(const b2Vec2* path, int count, b2Vec2 p) noexcept {
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const b2Vec2 a = path[i], b = path[j];
        // Flips for each edge crossed by a ray from p towards larger x. Testing y with > on both
        // ends counts a shared corner once and skips level edges, so the division cannot be by
        // zero. For the unit square and (0.5, 0.5), only the edge at x = 1 flips, giving inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// Even-odd paths as outlines with their holes: a path inside an even number of others is an
// outline, inside an odd number a hole of the outline around it. Paths without area add nothing.
std::string Triangulate(const ShapeOutline& outline, ConstrainedTriangulator& triangulator, ShapeParts& parts) {
    std::vector<const b2Vec2*> start;
    std::vector<int> sizes;
    // The offset advances in the loop header so that a path skipped by continue still moves it
    // past its points.
    for (std::size_t i = 0, offset = 0; i < outline.pathSizes.size(); offset += static_cast<std::size_t>(outline.pathSizes[i]), ++i) {
        const b2Vec2* path = outline.points.data() + offset;
        if (PathArea(path, outline.pathSizes[i]) <= kMinArea) continue;
        start.push_back(path);
        sizes.push_back(outline.pathSizes[i]);
    }
    const std::size_t count = start.size();
    if (count == 0) return "has no area";
    // The first corner of the inner path stands for the whole path, which holds as long as the
    // paths do not cross.
    auto contains = [&](std::size_t outer, std::size_t inner) { return PathContains(start[outer], sizes[outer], start[inner][0]); };
    // Counts how many other paths surround each one. Three nested squares get depths 0, 1 and 2:
    // the first is an outline, the second its hole, and the third a separate outline inside that
    // hole.
    std::vector<int> depth(count, 0);
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = 0; j < count; ++j)
            if (i != j && contains(j, i)) ++depth[i];

    std::vector<RealPoint> points;
    std::vector<int> rings, triangles;
    for (std::size_t shell = 0; shell < count; ++shell) {
        if (depth[shell] % 2 != 0) continue;
        points.clear();
        rings.clear();
        triangles.clear();
        auto addRing = [&](std::size_t path) {
            for (int k = 0; k < sizes[path]; ++k) points.push_back({start[path][k].x, start[path][k].y});
            rings.push_back(sizes[path]);
        };
        addRing(shell);
        // Depth must be exactly one more, because a shell also contains the holes of outlines
        // nested deeper; those are at depth 3 or beyond and belong to another shell.
        for (std::size_t hole = 0; hole < count; ++hole)
            if (depth[hole] == depth[shell] + 1 && contains(shell, hole)) addRing(hole);
        try {
            triangulator.Triangulate(points, rings, triangles);
        } catch (const Exception& e) {
            return "cannot be triangulated (" + e.Message() + ")";
        }
        // Slivers Box2D would weld away carry no area worth keeping.
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            // The check runs on the float corners Box2D will receive, since narrowing can bring
            // two corners together.
            b2Vec2 corners[3];
            for (std::size_t c = 0; c < 3; ++c) {
                const RealPoint& p = points[static_cast<std::size_t>(triangles[t + c])];
                corners[c].Set(static_cast<float>(p.X), static_cast<float>(p.Y));
            }
            if (TakesPolygon(corners, 3)) AddPolygon(corners, 3, 0.0f, parts);
        }
    }
    return parts.polygons.empty() ? "has no area" : "";
}

}  // namespace

// Counts and path sizes are compared first, so the loop can index both point lists alike.
bool ShapeOutline::SameAs(const ShapeOutline& other) const noexcept {
    if (kind != other.kind || points.size() != other.points.size() || pathSizes != other.pathSizes ||
        !SameValue(radius, other.radius))
        return false;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (!SameValue(points[i].x, other.points[i].x) || !SameValue(points[i].y, other.points[i].y)) return false;
    return true;
}

void ShapeParts::Clear() noexcept {
    polygons.clear();
    circles.clear();
    edges.clear();
}

// Each point takes the offset in local space, goes to world space, and then through the inverse of
// the frame. With a body at (10, 0) and no rotation, a world point (11, 0) becomes (1, 0). A
// collider type not handled here keeps kind None and no points.
ShapeOutline DescribeShape(const Collider2D& collider, const b2Transform& frame) {
    const Detail::Affine2D m = collider.LocalToWorld2D();
    const Vector2 offset = collider.offset();
    ShapeOutline outline;
    auto add = [&](Vector2 local) {
        const Vector2 world = m(local + offset);
        outline.points.push_back(b2MulT(frame, b2Vec2(world.x, world.y)));
    };
    if (const auto* box = dynamic_cast<const BoxCollider2D*>(&collider)) {
        outline.kind = ShapeKind::Box;
        // The corners go round the box; a crossed order would make the area sum cancel out. The
        // edge radius is taken unscaled, unlike a circle's radius.
        const Vector2 h = box->size() * 0.5f;
        add({-h.x, -h.y});
        add({h.x, -h.y});
        add({h.x, h.y});
        add({-h.x, h.y});
        outline.radius = box->edgeRadius();
    } else if (const auto* circle = dynamic_cast<const CircleCollider2D*>(&collider)) {
        outline.kind = ShapeKind::Circle;
        add(Vector2::zero);
        // A circle cannot become an ellipse in Box2D, so uneven scaling uses the largest scale:
        // radius 0.5 at a scale of 3 gives 1.5.
        outline.radius = circle->radius() * m.MaxScale();
    } else if (const auto* polygon = dynamic_cast<const PolygonCollider2D*>(&collider)) {
        outline.kind = ShapeKind::Polygon;
        outline.points.reserve(static_cast<std::size_t>(polygon->GetTotalPointCount()));
        for (int p = 0; p < polygon->pathCount(); ++p) {
            const std::vector<Vector2>& path = polygon->GetPath(p);
            for (const Vector2& point : path) add(point);
            outline.pathSizes.push_back(static_cast<int>(path.size()));
        }
    } else if (const auto* edge = dynamic_cast<const EdgeCollider2D*>(&collider)) {
        outline.kind = ShapeKind::Edge;
        for (const Vector2& point : edge->points()) add(point);
        outline.radius = edge->edgeRadius();
    }
    return outline;
}

std::string BuildShape(const ShapeOutline& outline, ConstrainedTriangulator& triangulator, ShapeParts& parts) {
    parts.Clear();
    if (!std::isfinite(outline.radius)) return "has values that are not finite";
    for (const b2Vec2& p : outline.points)
        if (!Finite(p)) return "has values that are not finite";

    switch (outline.kind) {
        case ShapeKind::Box:
            if (!TakesPolygon(outline.points.data(), 4)) return "has no area";
            AddPolygon(outline.points.data(), 4, outline.radius, parts);
            return "";
        case ShapeKind::Circle: {
            if (!(outline.radius > 0.0f)) return "has no area";
            b2CircleShape& circle = parts.circles.emplace_back();
            circle.m_p = outline.points[0];
            circle.m_radius = outline.radius;
            return "";
        }
        case ShapeKind::Polygon:
            if (outline.pathSizes.empty()) return "has no area";
            // Checked before triangulating, as the containment test there reads the first point of
            // a path and an area needs three.
            for (const int size : outline.pathSizes)
                if (size < 3) return "has a path of under 3 points";
            return Triangulate(outline, triangulator, parts);
        case ShapeKind::Edge:
            // A line of n points gives up to n - 1 separate segments; writing the bound as i + 1
            // keeps an empty list from wrapping round.
            for (std::size_t i = 0; i + 1 < outline.points.size(); ++i) {
                const b2Vec2 a = outline.points[i], b = outline.points[i + 1];
                if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) continue;  // no direction to hit
                b2EdgeShape& shape = parts.edges.emplace_back();
                // Two-sided segments are hit from either side, so the direction in which the
                // points run does not matter.
                shape.SetTwoSided(a, b);
                if (outline.radius > 0.0f) shape.m_radius = outline.radius;
            }
            return parts.edges.empty() ? "has no length" : "";
        case ShapeKind::None:
            break;
    }
    return "is not a shape the world knows";
}

}  // namespace Platform::Physics2DInternal
