#pragma once

#include <optional>
#include <string>

#include "platform/runtime/Type.h"

namespace Kestrel {

// An object that names itself in log lines. No name (nullopt) means the class name in square
// brackets is used; an empty name is a name.
class ILogMessager {
public:
    PLATFORM_INTERFACE(ILogMessager, "Kestrel")

    virtual ~ILogMessager() = default;
    virtual std::optional<std::string> LogName() const = 0;
};

}  // namespace Kestrel
