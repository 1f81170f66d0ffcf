#pragma once
// 2D colliders: the shapes of the 2D physics world, in their node's x-y plane. A collider
// belongs to the nearest Rigidbody2D on its node or above (attachedRigidbody), or stands still
// in the world without one. The Box2D world of platform/physics2d gives each collider on an
// active node its fixtures on the b2Body of its attached body (see Rigidbody2D.h) and answers
// ray casts, point queries and trigger contacts through them; the shapes and their world tests
// live here.
//
// Shapes are given in the node's local space, moved by offset, and carried to the world by the
// node's transform projected onto x-y. bounds and OverlapPoint answer for the shape as placed
// now; boundaries count as inside. A collider that is not enabled on an active node overlaps
// nothing.

#include <span>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/Vector2.h"
#include "platform/runtime/Members.h"

namespace Platform {

namespace Detail {
// The node's local-to-world transform restricted to the x-y plane.
struct Affine2D {
    float m00 = 1, m01 = 0, m02 = 0;
    float m10 = 0, m11 = 1, m12 = 0;

    Vector2 operator()(Vector2 p) const { return {m00 * p.x + m01 * p.y + m02, m10 * p.x + m11 * p.y + m12}; }
    // The larger of the two axis scales.
    float MaxScale() const;
};
}  // namespace Detail

class Collider2D : public Behaviour {
    PLATFORM_CLASS(Collider2D, "Platform", PLATFORM_BASE(Behaviour), PLATFORM_PROPERTY(offset, offset, SetOffset),
                   PLATFORM_PROPERTY(isTrigger, isTrigger, SetIsTrigger))

public:
    Vector2 offset() const noexcept { return offset_; }
    void SetOffset(Vector2 offset) noexcept { offset_ = offset; }
    // Triggers report contacts but do not push.
    bool isTrigger() const noexcept { return isTrigger_; }
    void SetIsTrigger(bool trigger) noexcept { isTrigger_ = trigger; }

    // The Rigidbody2D on this node or the nearest parent; null when there is none.
    Rigidbody2D* attachedRigidbody() const;

    // The world box around the shape (z: the node's z, no depth); at the node's position with
    // zero size for an empty shape.
    virtual Bounds bounds() const = 0;
    // Whether the world point lies in the shape.
    bool OverlapPoint(Vector2 point) const;

    // The node's local-to-world transform restricted to x-y (the offset not applied).
    Detail::Affine2D LocalToWorld2D() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2D() = default;
    Collider2D(const Collider2D&) = default;

    // The box around points grown by radius on each side, at the node's z.
    Bounds BoundsOf(std::span<const Vector2> worldPoints, float radius) const;
    virtual bool ShapeContains(Vector2 worldPoint) const = 0;

private:
    Vector2 offset_;
    bool isTrigger_ = false;
};

class BoxCollider2D final : public ComponentT<BoxCollider2D, Collider2D> {
    PLATFORM_CLASS(BoxCollider2D, "Platform", PLATFORM_PROPERTY(size, size, SetSize),
                   PLATFORM_PROPERTY(edgeRadius, edgeRadius, SetEdgeRadius))

public:
    // (1, 1) at first; each side >= 0 (ArgumentOutOfRangeException otherwise).
    Vector2 size() const noexcept { return size_; }
    void SetSize(Vector2 size);
    // Rounds the corners: the box grows by this radius on every side (in world units).
    float edgeRadius() const noexcept { return edgeRadius_; }
    void SetEdgeRadius(float radius);

    Bounds bounds() const override;

protected:
    bool ShapeContains(Vector2 worldPoint) const override;

private:
    std::vector<Vector2> WorldCorners() const;

    Vector2 size_{1.0f, 1.0f};
    float edgeRadius_ = 0.0f;
};

class CircleCollider2D final : public ComponentT<CircleCollider2D, Collider2D> {
    PLATFORM_CLASS(CircleCollider2D, "Platform", PLATFORM_PROPERTY(radius, radius, SetRadius))

public:
    // 0.5 at first; >= 0 (ArgumentOutOfRangeException otherwise). Scaled by the larger axis
    // scale of the node.
    float radius() const noexcept { return radius_; }
    void SetRadius(float radius);

    Bounds bounds() const override;

protected:
    bool ShapeContains(Vector2 worldPoint) const override;

private:
    float radius_ = 0.5f;
};

// One or more closed outlines (paths); together they fill by the even-odd rule, so a path inside
// another is a hole.
class PolygonCollider2D final : public ComponentT<PolygonCollider2D, Collider2D> {
    PLATFORM_CLASS(PolygonCollider2D, "Platform")

public:
    // One empty path at first. New paths are empty; ArgumentOutOfRangeException below 0.
    int pathCount() const noexcept { return static_cast<int>(paths_.size()); }
    void SetPathCount(int count);
    // ArgumentOutOfRangeException outside 0..pathCount-1.
    const std::vector<Vector2>& GetPath(int index) const;
    void SetPath(int index, std::span<const Vector2> points);
    int GetTotalPointCount() const noexcept;

    // Path 0 (empty when there are no paths); setting it makes a path when there is none.
    const std::vector<Vector2>& points() const noexcept;
    void SetPoints(std::span<const Vector2> points);

    Bounds bounds() const override;

protected:
    bool ShapeContains(Vector2 worldPoint) const override;

private:
    void CheckPath(int index) const;

    std::vector<std::vector<Vector2>> paths_{1};
};

// An open polyline of at least two points.
class EdgeCollider2D final : public ComponentT<EdgeCollider2D, Collider2D> {
    PLATFORM_CLASS(EdgeCollider2D, "Platform", PLATFORM_PROPERTY(edgeRadius, edgeRadius, SetEdgeRadius))

public:
    // (-0.5, 0), (0.5, 0) at first. Fewer than two points: ArgumentException.
    const std::vector<Vector2>& points() const noexcept { return points_; }
    void SetPoints(std::span<const Vector2> points);
    int pointCount() const noexcept { return static_cast<int>(points_.size()); }
    int edgeCount() const noexcept { return pointCount() - 1; }
    // The line's thickness on each side (in world units); >= 0.
    float edgeRadius() const noexcept { return edgeRadius_; }
    void SetEdgeRadius(float radius);

    Bounds bounds() const override;

protected:
    bool ShapeContains(Vector2 worldPoint) const override;

private:
    std::vector<Vector2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    float edgeRadius_ = 0.0f;
};

}  // namespace Platform
