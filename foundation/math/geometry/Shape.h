#pragma once
// A pooled outline of float 2D points. Disposing it empties it and hands it back to the pool
// that made it (ShapePool); the point storage keeps its capacity.

#include <memory>

#include "foundation/core/collections/Array.h"
#include "foundation/engine/IPool.h"
#include "foundation/engine/IPoolable.h"
#include "foundation/math/geometry/IShape.h"
#include "platform/engine/Vector2.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Geometry {

class Shape : public Platform::Object,
              public virtual IShape,
              public virtual Pooling::IPoolable,
              public std::enable_shared_from_this<Shape> {
    PLATFORM_CLASS(Shape, "Kestrel.Geometry", PLATFORM_INTERFACES(IShape, Pooling::IPoolable))

public:
    Shape() = default;
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;

    int PointCount() const override { return _points.Count; }
    // The index is checked against the storage, not the point count.
    const Platform::Vector2& GetPoint(int index) const override { return _points[index]; }
    // Empties the shape and hands it back to its pool. InvalidOperationException (and nothing
    // changes) for a shape that no pool made or whose pool is gone.
    void Dispose() override;
    void OnTaken() override {}
    // Pooled shapes are never destroyed: NotImplementedException.
    void Destroy() override;
    void OnCreated(Pooling::IPool& pool) override { _pool = pool.Handle(); }
    // Point count 0, capacity kept.
    virtual void Clear() { _points.Count = 0; }

    void AddPoint(const Platform::Vector2& point) { _points.Add(point); }
    // Drops the last point; nothing when there is none.
    void RemovePointLast() {
        if (_points.Count > 0) --_points.Count;
    }
    const Collections::Array<Platform::Vector2>& Points() const noexcept { return _points; }

protected:
    // InvalidOperationException unless a live pool made this shape.
    Pooling::IPool& OwningPool() const;
    // The owner of this shape, boxed for its pool; InvalidOperationException when no
    // std::shared_ptr owns it.
    Platform::Any BoxedSelf();

    Collections::Array<Platform::Vector2> _points{16};
    Pooling::PoolHandle _pool;
};

}  // namespace Kestrel::Geometry
