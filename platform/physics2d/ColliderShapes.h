#pragma once
// Internal to the 2D physics world: a collider's shape in the frame of the body it sits on, and
// the Box2D shapes made of it. Box2D takes only convex polygons of 3 to 8 corners with an area,
// so polygon paths (even-odd filled) are cut into triangles by the project's triangulator, and a
// shape it cannot take is reported with the reason instead of being handed over.

#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "platform/engine/Collider2D.h"
#include "platform/geometry/ConstrainedTriangulator.h"

namespace Platform::Physics2DInternal {

enum class ShapeKind { None, Box, Circle, Polygon, Edge };

// What a collider's shape is made from, in body space: the corners of a box, the centre of a
// circle, every point of the polygon paths or of the edge line, and the rounding radius.
struct ShapeOutline {
    ShapeKind kind = ShapeKind::None;
    std::vector<b2Vec2> points;
    std::vector<int> pathSizes;  // polygons: the point count of each path
    float radius = 0.0f;

    // Alike within rounding (coordinates within 1e-4); non-finite values match only themselves.
    bool SameAs(const ShapeOutline& other) const noexcept;
};

// Box2D's shapes for one outline.
struct ShapeParts {
    std::vector<b2PolygonShape> polygons;
    std::vector<b2CircleShape> circles;
    std::vector<b2EdgeShape> edges;

    void Clear() noexcept;
    template <class F>
    void ForEach(F&& f) const {
        for (const b2PolygonShape& s : polygons) f(static_cast<const b2Shape&>(s));
        for (const b2CircleShape& s : circles) f(static_cast<const b2Shape&>(s));
        for (const b2EdgeShape& s : edges) f(static_cast<const b2Shape&>(s));
    }
};

// The collider's outline in the frame (the world pose of its body).
ShapeOutline DescribeShape(const Collider2D& collider, const b2Transform& frame);

// Fills parts from outline; returns why Box2D cannot take the shape ("" when it can). A shape
// with non-finite values, a polygon path of under 3 points, no area (or, for an edge line, no
// length) or paths that cannot be triangulated gives no parts.
std::string BuildShape(const ShapeOutline& outline, ConstrainedTriangulator& triangulator, ShapeParts& parts);

}  // namespace Platform::Physics2DInternal
