#pragma once

#include "foundation/core/services/IDisposable.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Pooling {

class IPool;

// An object that a Pool makes and takes back. The pool calls OnCreated once per object it
// makes and OnTaken on every reuse; Dispose hands the object back to its pool; Destroy ends it
// for good.
class IPoolable : public virtual Disposable::IDisposable {
public:
    PLATFORM_INTERFACE(IPoolable, "Kestrel.Pooling", PLATFORM_INTERFACES(Disposable::IDisposable))

    virtual void OnTaken() = 0;
    virtual void Destroy() = 0;
    virtual void OnCreated(IPool& pool) = 0;
};

}  // namespace Kestrel::Pooling
