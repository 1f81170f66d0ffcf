#pragma once

#include <cstdint>
#include <memory>

#include "foundation/engine/IPoolable.h"
#include "foundation/math/numbers/Integer2.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Grid {

// A closed polyline of tile positions; pooled and disposable.
class IGridShape : public virtual Pooling::IPoolable {
public:
    PLATFORM_INTERFACE(IGridShape, "Kestrel.Grid", PLATFORM_INTERFACES(Pooling::IPoolable))

    virtual std::int32_t PointCount() const = 0;
    virtual const Integer2& GetPoint(std::int32_t index) const = 0;
    // A copy that belongs to no pool.
    virtual std::shared_ptr<IGridShape> Clone() const = 0;
};

}  // namespace Kestrel::Grid
