/*
 * Registers the laundry's content and scene types as one named module, from a fixed list of type
 * descriptors.
 */
#include "app/minigames/items/laundry/LaundryModule.h"

#include <string>
#include <vector>

#include "app/minigames/items/laundry/LaundryController.h"
#include "app/minigames/items/laundry/LaundryDescription.h"
#include "app/minigames/items/laundry/LaundryItemController.h"
#include "platform/runtime/TypeRegistry.h"

namespace Parlorama {

void RegisterLaundryModule() {
    using Platform::TypeOf;
    // The module's presence in the registry is the guard, so no separate flag has to be kept in
    // step with it.
    if (Platform::FindModule(LaundryModuleName) != nullptr) return;
    // Holds addresses of the descriptors, not copies. A new laundry type has to be added here to
    // become part of the module.
    const std::vector<const Platform::Type*> types = {
        &TypeOf<LaundryLevelItemDescription>(), &TypeOf<LaundryLevelDescription>(),    &TypeOf<LaundrySounds>(),
        &TypeOf<LaundryDescription>(),          &TypeOf<LaundryWindowHierarchy>(),     &TypeOf<LaundryWallHangerHierarchy>(),
        &TypeOf<LaundryBasketHierarchy>(),      &TypeOf<LaundryDryerHierarchy>(),      &TypeOf<LaundryLocationHierarchy>(),
        &TypeOf<LaundryItemHierarchy>(),        &TypeOf<LaundryController>(),          &TypeOf<WashingMachineHierarchy>(),
        &TypeOf<WashingPowderHierarchy>(),
    };
    Platform::RegisterModule(std::string(LaundryModuleName), types);
}

}  // namespace Parlorama
