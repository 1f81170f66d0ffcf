/*
 * Interface for objects that can be reset through one virtual call, whatever their class.
 */
#pragma once

#include "platform/runtime/Type.h"

namespace Kestrel::Service {

class IResettableService {
public:
    PLATFORM_INTERFACE(IResettableService, "Kestrel.Service")

    virtual ~IResettableService() = default;
    virtual void Reset() = 0;
};

}  // namespace Kestrel::Service
