/*
 * Hands out the current attribution kit from a function-local slot that first use constructs.
 */
#include "platform/kits/AttributionKit.h"

#include "platform/kits/KitSlot.h"

namespace Platform {

std::shared_ptr<AttributionKit> AttributionKit::Current() {
    static Detail::KitSlot<AttributionKit> slot([] { return std::make_shared<AttributionKit>(); });
    return slot.Current();
}

}  // namespace Platform
