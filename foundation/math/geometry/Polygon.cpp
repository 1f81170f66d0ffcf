/*
 * Keeps a polygon's holes and triangle indices beside the outline inherited from Shape, and
 * returns the whole tree to its pools on disposal.
 */
#include "foundation/math/geometry/Polygon.h"

#include "platform/runtime/Exceptions.h"

namespace Kestrel::Geometry {

void Polygon::Dispose() {
    // Pool and owner are fetched first because both calls can throw, and nothing has changed yet.
    // The boxed owner also keeps the polygon alive until it is returned.
    Pooling::IPool& pool = OwningPool();
    const Platform::Any self = BoxedSelf();
    // Must run before Clear, which drops the list of holes without disposing them.
    for (const std::shared_ptr<IShape>& hole : _holes) hole->Dispose();
    Clear();
    pool.Return(self);
}

void Polygon::Clear() {
    Shape::Clear();
    _holes.clear();
    _triangles.clear();
    CombinedPoints.Count = 0;
}

void Polygon::AddTriangle(const TriangleIndices& triangle) {
    // Stored flat: triangle t occupies entries 3t to 3t + 2.
    _triangles.push_back(triangle.Point0);
    _triangles.push_back(triangle.Point1);
    _triangles.push_back(triangle.Point2);
}

void Polygon::AddTriangles(std::span<const TriangleIndices> triangles) {
    static_cast<void>(triangles);
    throw Platform::NotImplementedException("The method or operation is not implemented.");
}

const Platform::Vector2& Polygon::GetSteinerPoint(int index) const {
    static_cast<void>(index);
    throw Platform::ArgumentOutOfRangeException("index");
}

const std::shared_ptr<IShape>& Polygon::GetHole(int index) const {
    if (index < 0 || index >= HolesCount()) throw Platform::ArgumentOutOfRangeException("index");
    return _holes[static_cast<std::size_t>(index)];
}

void Polygon::AddHole(std::shared_ptr<IShape> hole) {
    Platform::ThrowIfNull(hole, "hole");
    _holes.push_back(std::move(hole));
}

}  // namespace Kestrel::Geometry
