/*
 * Returns a shape to its pool and supplies the checked pool and owner lookups that Polygon's
 * disposal uses too.
 */
#include "foundation/math/geometry/Shape.h"

#include "platform/runtime/Exceptions.h"

namespace Kestrel::Geometry {

Pooling::IPool& Shape::OwningPool() const {
    Pooling::IPool* pool = _pool.Get();
    if (pool == nullptr) throw Platform::InvalidOperationException("Only a shape made by a pool can be disposed");
    return *pool;
}

Platform::Any Shape::BoxedSelf() {
    // lock gives null when no std::shared_ptr owns the shape, for example one on the stack.
    std::shared_ptr<Shape> self = weak_from_this().lock();
    if (!self) throw Platform::InvalidOperationException("A pooled shape must be owned by a std::shared_ptr");
    return Platform::Any(std::move(self));
}

void Shape::Dispose() {
    Pooling::IPool& pool = OwningPool();
    // Taken before clearing, so a failed lookup leaves the points as they were.
    const Platform::Any self = BoxedSelf();
    Shape::Clear();
    pool.Return(self);
}

void Shape::Destroy() { throw Platform::NotImplementedException("The method or operation is not implemented."); }

}  // namespace Kestrel::Geometry
