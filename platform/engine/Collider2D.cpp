/*
 * Places 2D collider shapes in the world and answers two questions about them: their bounding box
 * and whether they contain a point. Each query rebuilds the world geometry from the current local
 * data, offset and node matrix, with nothing cached, so a moved node shows up in the next call.
 * OverlapPoint screens out inactive colliders, then asks the concrete shape, which tests a radius,
 * an even-odd crossing count, the distance to its edges, or the last two together. Setters that
 * reject input do so before storing, so a throwing call leaves the old value in place.
 */
#include "platform/engine/Collider2D.h"

#include <cmath>
#include <string>

#include "platform/engine/Physics2DListener.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"

namespace Platform {

namespace {

// Points this close to a boundary count as on it, absorbing the rounding of the transform.
constexpr float kBoundaryTolerance = 0.00001f;

void CheckNotNegative(float value, const char* what) {
    // Written as a negated >= so that NaN, which fails every ordered comparison, is rejected too;
    // isfinite then stops positive infinity.
    if (!(value >= 0.0f) || !std::isfinite(value))
        throw ArgumentOutOfRangeException(std::string(what) + " must be finite and not negative");
}

// Projects p onto the line through a and b and clamps to the ends. For p (2, 1), a (0, 0), b (1,
// 0), t is 2 clamped to 1, the nearest point is (1, 0) and the result is 1 + 1 = 2.
float SqrDistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 d = b - a;
    const float lengthSq = d.sqrMagnitude();
    // A segment of zero length has no direction; t = 0 avoids 0/0 and measures the distance to a.
    const float t = lengthSq > 0.0f ? FloatMath::Clamp01(Vector2::Dot(p - a, d) / lengthSq) : 0.0f;
    return (p - (a + d * t)).sqrMagnitude();
}

// Within radius of a closed outline's edges (open: of a polyline's).
bool NearOutline(std::span<const Vector2> points, Vector2 p, float radius, bool closed) {
    const std::size_t n = points.size();
    if (n == 0) return false;
    const float limit = (radius + kBoundaryTolerance) * (radius + kBoundaryTolerance);
    if (n == 1) return (p - points[0]).sqrMagnitude() <= limit;
    // A closed outline has one more edge, from the last point back to the first, which the modulo
    // below provides; for an open line i + 1 stays under n and nothing wraps.
    const std::size_t edges = closed ? n : n - 1;
    for (std::size_t i = 0; i < edges; ++i)
        if (SqrDistanceToSegment(p, points[i], points[(i + 1) % n]) <= limit) return true;
    return false;
}

// Flips inside at each edge that a ray from p towards +x crosses (the even-odd rule).
void CountCrossings(std::span<const Vector2> points, Vector2 p, bool& inside) {
    const std::size_t n = points.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 a = points[i], b = points[j];
        // The strict > on both ends gives a vertex level with p to just one side, so two edges
        // meeting there are not miscounted, and it skips horizontal edges, whose b.y - a.y would
        // be a zero divisor. For p at the centre of a unit square only the right edge flips
        // inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
}

// Appends the points moved by offset and carried to the world.
void AppendWorld(const Detail::Affine2D& m, std::span<const Vector2> points, Vector2 offset,
                 std::vector<Vector2>& out) {
    // The offset is added before the transform, so it turns and scales with the node.
    for (const Vector2& p : points) out.push_back(m(p + offset));
}

}  // namespace

float Detail::Affine2D::MaxScale() const {
    // The matrix columns are the images of the unit x and y axes, so their lengths are the axis
    // scales whatever the rotation or mirroring. Scales 2 and 3 turned by 90 degrees give columns
    // (0, 2) and (-3, 0), hence 3.
    return FloatMath::Max(Vector2(m00, m10).magnitude(), Vector2(m01, m11).magnitude());
}

// ---- Collider2D -----------------------------------------------------------------------------

Rigidbody2D* Collider2D::attachedRigidbody() const { return GetComponentInParent<Rigidbody2D>(true); }

// The active check belongs to this query alone: bounds still answers for a disabled collider.
bool Collider2D::OverlapPoint(Vector2 point) const { return isActiveAndEnabled() && ShapeContains(point); }

void Collider2D::OnEnable() { Detail::NotifyPhysics2DJoined(*this); }
void Collider2D::OnDisable() { Detail::NotifyPhysics2DLeft(*this); }

Detail::Affine2D Collider2D::LocalToWorld2D() const {
    const Matrix4x4 m = transform().localToWorldMatrix();
    // Leaves out the matrix's z row and z column, so a node tilted out of the plane gets a
    // foreshortened shape: 60 degrees about y halves its width.
    return {m.m00, m.m01, m.m03, m.m10, m.m11, m.m13};
}

Bounds Collider2D::BoundsOf(std::span<const Vector2> worldPoints, float radius) const {
    const float z = transform().position().z;
    // Must come before worldPoints[0] is read. The box sits at the node's position, without the
    // collider's offset.
    if (worldPoints.empty()) return Bounds(transform().position(), Vector3::zero);
    Vector2 lo = worldPoints[0], hi = worldPoints[0];
    for (const Vector2& p : worldPoints) {
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    const Vector2 r{radius, radius};
    Bounds b;
    b.SetMinMax(Vector3(lo - r) + Vector3(0.0f, 0.0f, z), Vector3(hi + r) + Vector3(0.0f, 0.0f, z));
    return b;
}

// ---- BoxCollider2D --------------------------------------------------------------------------

void BoxCollider2D::SetSize(Vector2 size) {
    CheckNotNegative(size.x, "BoxCollider2D.size.x");
    CheckNotNegative(size.y, "BoxCollider2D.size.y");
    size_ = size;
}

void BoxCollider2D::SetEdgeRadius(float radius) {
    CheckNotNegative(radius, "BoxCollider2D.edgeRadius");
    edgeRadius_ = radius;
}

std::vector<Vector2> BoxCollider2D::WorldCorners() const {
    const Detail::Affine2D m = LocalToWorld2D();
    const Vector2 lo = offset() - size_ * 0.5f, hi = offset() + size_ * 0.5f;
    // The corners go round the outline, since the helpers join neighbours; listing them in another
    // order could make the edges cross.
    return {m(lo), m({lo.x, hi.y}), m(hi), m({hi.x, lo.y})};
}

Bounds BoxCollider2D::bounds() const { return BoundsOf(WorldCorners(), edgeRadius_); }

bool BoxCollider2D::ShapeContains(Vector2 worldPoint) const {
    const std::vector<Vector2> corners = WorldCorners();
    bool inside = false;
    CountCrossings(corners, worldPoint, inside);
    // The edge test adds the rounded rim and also catches boxes with a zero side, which have no
    // interior to count. A unit box at the origin with edge radius 0.5 does not contain (0.9,
    // 0.9), about 0.57 from its corner, although bounds covers that point.
    return inside || NearOutline(corners, worldPoint, edgeRadius_, true);
}

// ---- CircleCollider2D -----------------------------------------------------------------------

void CircleCollider2D::SetRadius(float radius) {
    CheckNotNegative(radius, "CircleCollider2D.radius");
    radius_ = radius;
}

Bounds CircleCollider2D::bounds() const {
    const Detail::Affine2D m = LocalToWorld2D();
    const Vector2 center[] = {m(offset())};
    // The shape stays a circle under uneven scale: radius 0.5 on a node scaled (2, 3) becomes 1.5
    // both ways.
    return BoundsOf(center, radius_ * m.MaxScale());
}

bool CircleCollider2D::ShapeContains(Vector2 worldPoint) const {
    const Detail::Affine2D m = LocalToWorld2D();
    const float r = radius_ * m.MaxScale() + kBoundaryTolerance;
    return (worldPoint - m(offset())).sqrMagnitude() <= r * r;
}

// ---- PolygonCollider2D ----------------------------------------------------------------------

void PolygonCollider2D::SetPathCount(int count) {
    if (count < 0) throw ArgumentOutOfRangeException("PolygonCollider2D.pathCount: " + std::to_string(count) + " is negative");
    // Growing appends empty paths and shrinking drops the last ones; either can invalidate
    // references handed out by GetPath or points.
    paths_.resize(static_cast<std::size_t>(count));
}

void PolygonCollider2D::CheckPath(int index) const {
    if (index < 0 || index >= pathCount())
        throw ArgumentOutOfRangeException("PolygonCollider2D: path " + std::to_string(index) + " outside 0.." +
                                          std::to_string(pathCount() - 1));
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    CheckPath(index);
    return paths_[static_cast<std::size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::span<const Vector2> points) {
    CheckPath(index);
    paths_[static_cast<std::size_t>(index)].assign(points.begin(), points.end());
}

int PolygonCollider2D::GetTotalPointCount() const noexcept {
    std::size_t total = 0;
    for (const auto& path : paths_) total += path.size();
    return static_cast<int>(total);
}

const std::vector<Vector2>& PolygonCollider2D::points() const noexcept {
    // Gives the returned reference something to refer to when there is no path; it lives until the
    // program ends.
    static const std::vector<Vector2> none;
    return paths_.empty() ? none : paths_[0];
}

void PolygonCollider2D::SetPoints(std::span<const Vector2> points) {
    if (paths_.empty()) paths_.resize(1);
    paths_[0].assign(points.begin(), points.end());
}

Bounds PolygonCollider2D::bounds() const {
    const Detail::Affine2D m = LocalToWorld2D();
    std::vector<Vector2> world;
    world.reserve(static_cast<std::size_t>(GetTotalPointCount()));
    for (const auto& path : paths_) AppendWorld(m, path, offset(), world);
    return BoundsOf(world, 0.0f);
}

bool PolygonCollider2D::ShapeContains(Vector2 worldPoint) const {
    const Detail::Affine2D m = LocalToWorld2D();
    // inside is shared by the paths, so a point within an outline and its hole flips twice and
    // ends up outside. onEdge is kept apart so that a later path cannot flip an edge hit away,
    // which makes a hole's rim part of the shape.
    bool inside = false, onEdge = false;
    std::vector<Vector2> world;
    for (const auto& path : paths_) {
        world.clear();
        AppendWorld(m, path, offset(), world);
        if (world.empty()) continue;
        CountCrossings(world, worldPoint, inside);
        onEdge = onEdge || NearOutline(world, worldPoint, 0.0f, true);
    }
    return inside || onEdge;
}

// ---- EdgeCollider2D -------------------------------------------------------------------------

void EdgeCollider2D::SetPoints(std::span<const Vector2> points) {
    if (points.size() < 2)
        throw ArgumentException("EdgeCollider2D.points: " + std::to_string(points.size()) + " points, at least 2 needed");
    points_.assign(points.begin(), points.end());
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
    CheckNotNegative(radius, "EdgeCollider2D.edgeRadius");
    edgeRadius_ = radius;
}

Bounds EdgeCollider2D::bounds() const {
    const Detail::Affine2D m = LocalToWorld2D();
    std::vector<Vector2> world;
    world.reserve(points_.size());
    AppendWorld(m, points_, offset(), world);
    return BoundsOf(world, edgeRadius_);
}

bool EdgeCollider2D::ShapeContains(Vector2 worldPoint) const {
    const Detail::Affine2D m = LocalToWorld2D();
    std::vector<Vector2> world;
    world.reserve(points_.size());
    AppendWorld(m, points_, offset(), world);
    // No crossing count here: a line whose ends meet still has no interior, just its thickness.
    return NearOutline(world, worldPoint, edgeRadius_, false);
}

}  // namespace Platform
