#pragma once
// The pooled clone base of the grid shapes: GetNew supplies an empty instance of the same kind
// (from a pool), CopyTo fills it, CloneFromPool does both.

#include <memory>

#include "foundation/engine/Pooled.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Grid {

template <class T>
class CloneBase : public Pooling::Pooled {
    PLATFORM_CLASS(CloneBase, "Kestrel.Grid", PLATFORM_GENERIC_ARGS(T))

public:
    // A new or pooled empty instance of the same kind.
    virtual std::shared_ptr<T> GetNew() const = 0;
    // Copies this instance's content into clone.
    virtual void CopyTo(T& clone) const = 0;

    std::shared_ptr<T> CloneFromPool() const {
        std::shared_ptr<T> clone = GetNew();
        CopyTo(*clone);
        return clone;
    }
};

}  // namespace Kestrel::Grid
