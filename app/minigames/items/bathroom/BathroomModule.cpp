#include "app/minigames/items/bathroom/BathroomModule.h"

#include <string>
#include <vector>

#include "app/minigames/items/bathroom/BathroomController.h"
#include "app/minigames/items/bathroom/BathroomDescription.h"
#include "platform/runtime/TypeRegistry.h"

namespace Parlorama {

void RegisterBathroomModule() {
    using Platform::TypeOf;
    if (Platform::FindModule(BathroomModuleName) != nullptr) return;
    const std::vector<const Platform::Type*> types = {
        &TypeOf<BathroomLevelItemDescription>(), &TypeOf<BathroomActivityDescription>(), &TypeOf<BathroomLevelDescription>(),
        &TypeOf<BathroomDescription>(),          &TypeOf<BathroomActivityHierarchy>(),   &TypeOf<BathroomConveyorHierarchy>(),
        &TypeOf<BathroomLocationHierarchy>(),    &TypeOf<BathroomWindowHierarchy>(),     &TypeOf<BathroomItemHierarchy>(),
        &TypeOf<BathroomElementHierarchy>(),     &TypeOf<BathroomController>(),
    };
    Platform::RegisterModule(std::string(BathroomModuleName), types);
}

}  // namespace Parlorama
