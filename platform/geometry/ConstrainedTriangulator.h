#pragma once
// Constrained Delaunay triangulation of a polygon with holes (GEOS underneath). The outline and
// the hole outlines are the constraints; the triangles cover the inside of the outline minus the
// holes and use only the given points as corners.
//
//   points:    the outline's points, then each hole's points, in ring order
//   ringSizes: the outline's point count, then each hole's
//   ConstrainedTriangulator triangulator;
//   triangulator.Triangulate(points, ringSizes, triangles);  // three point numbers a triangle

#include <memory>
#include <span>
#include <vector>

namespace Platform {

struct RealPoint {
    double X = 0.0;
    double Y = 0.0;
};

class ConstrainedTriangulator {
public:
    ConstrainedTriangulator();
    ~ConstrainedTriangulator();
    ConstrainedTriangulator(ConstrainedTriangulator&&) noexcept;
    ConstrainedTriangulator& operator=(ConstrainedTriangulator&&) noexcept;
    ConstrainedTriangulator(const ConstrainedTriangulator&) = delete;
    ConstrainedTriangulator& operator=(const ConstrainedTriangulator&) = delete;

    // Appends three point numbers (indices into points) per triangle, each triangle counter-
    // clockwise with y up. Every ring is closed implicitly (last point back to the first).
    // ArgumentException when a ring has fewer than three points, the sizes do not add up to the
    // point count, a coordinate is not finite, or the rings do not form a polygon that can be
    // triangulated; triangles is then left as it was.
    void Triangulate(std::span<const RealPoint> points, std::span<const int> ringSizes, std::vector<int>& triangles);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Platform
