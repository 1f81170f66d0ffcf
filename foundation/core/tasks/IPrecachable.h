#pragma once
// Something with warm-up work to run before it is first used.

#include "platform/engine/Routine.h"
#include "platform/runtime/Type.h"

namespace Kestrel {

class IPrecachable {
public:
    PLATFORM_INTERFACE(IPrecachable, "Kestrel")

    virtual ~IPrecachable() = default;
    // The warm-up steps (run one step a frame), or a null routine when there is nothing to do.
    virtual Platform::Routine Precache() = 0;

protected:
    IPrecachable() = default;
    IPrecachable(const IPrecachable&) = default;
    IPrecachable& operator=(const IPrecachable&) = default;
};

}  // namespace Kestrel
