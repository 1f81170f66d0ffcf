#pragma once

#include "platform/runtime/Type.h"

namespace Kestrel {

// Something whose logging can be switched on and off.
class ILogger {
public:
    PLATFORM_INTERFACE(ILogger, "Kestrel")

    virtual ~ILogger() = default;
    virtual bool IsLogging() const = 0;
    virtual void SetIsLogging(bool isLogging) = 0;
};

}  // namespace Kestrel
