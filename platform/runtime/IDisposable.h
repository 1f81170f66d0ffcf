#pragma once

#include "platform/runtime/Type.h"

namespace Platform {

// The standard disposable interface. Implementations inherit it virtually, so that a class
// reaching it through several interfaces has one.
class IDisposable {
public:
    PLATFORM_INTERFACE(IDisposable, "System")

    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace Platform
