#pragma once
// An ordered outline of float 2D points; disposing it hands it back to its pool.

#include "foundation/core/services/IDisposable.h"
#include "platform/engine/Vector2.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Geometry {

class IShape : public virtual Disposable::IDisposable {
public:
    PLATFORM_INTERFACE(IShape, "Kestrel.Geometry", PLATFORM_INTERFACES(Disposable::IDisposable))

    virtual int PointCount() const = 0;
    virtual const Platform::Vector2& GetPoint(int index) const = 0;
};

}  // namespace Kestrel::Geometry
