/*
 * Registers the bathroom's description, hierarchy, component and state types with the platform's
 * type registry as one named module. RegisterBathroomModule looks the name up, builds a list of
 * type descriptors and hands name and list over together. Whether it has already run is read from
 * the registry, with no flag kept here.
 */
#include "app/minigames/items/bathroom/BathroomModule.h"

#include <string>
#include <vector>

#include "app/minigames/items/bathroom/BathroomController.h"
#include "app/minigames/items/bathroom/BathroomCream.h"
#include "app/minigames/items/bathroom/BathroomDescription.h"
#include "app/minigames/items/bathroom/BathroomHair.h"
#include "app/minigames/items/bathroom/BathroomShower.h"
#include "app/minigames/items/bathroom/BathroomSmallTools.h"
#include "app/minigames/items/bathroom/BathroomTools.h"
#include "app/minigames/items/bathroom/BathroomWashing.h"
#include "app/minigames/items/bathroom/ToothCleaning.h"
#include "platform/runtime/TypeRegistry.h"

namespace Parlorama {

void RegisterBathroomModule() {
    using Platform::TypeOf;
    // The name is the key of the repeat check, so it has to be the same constant that is
    // registered below.
    if (Platform::FindModule(BathroomModuleName) != nullptr) return;
    // TypeOf yields a reference and the list keeps its address, so the type objects themselves are
    // passed on, not copies. The enums FillState and WaterState stand in the list beside the
    // classes.
    const std::vector<const Platform::Type*> types = {
        &TypeOf<BathroomLevelItemDescription>(), &TypeOf<BathroomActivityDescription>(), &TypeOf<BathroomLevelDescription>(),
        &TypeOf<BathroomDescription>(),          &TypeOf<BathroomActivityHierarchy>(),   &TypeOf<BathroomConveyorHierarchy>(),
        &TypeOf<BathroomLocationHierarchy>(),    &TypeOf<BathroomWindowHierarchy>(),     &TypeOf<BathroomItemHierarchy>(),
        &TypeOf<BathroomElementHierarchy>(),     &TypeOf<BathroomController>(),
        &TypeOf<BathroomFillerHierarchy>(),      &TypeOf<BathroomMultiFillerHierarchy>(), &TypeOf<BathroomToothbrushHierarchy>(),
        &TypeOf<BathroomMixerLambHierarchy>(),   &TypeOf<BathroomShowerHierarchy>(),     &TypeOf<BathroomWashActivityHierarchy>(),
        &TypeOf<ToothCleaningActivityHierarchy>(), &TypeOf<BathroomHairComponent>(),     &TypeOf<BathroomHairMakeTargetHierarchy>(),
        &TypeOf<BathroomHairMakeActivityHierarchy>(), &TypeOf<FillState>(),            &TypeOf<WaterState>(),
        &TypeOf<BathroomCutterTargetHierarchy>(), &TypeOf<BathroomCutActivityHierarchy>(),
        &TypeOf<BathroomCottonSwabsTargetHierarchy>(), &TypeOf<BathroomCottonSwabsActivityHierarchy>(),
        &TypeOf<BathroomSprayActivityZone>(), &TypeOf<BathroomSprayActivityHierarchy>(),
        &TypeOf<HandkerchiefBathroomActivityHierarchy>(),
        &TypeOf<BathroomCreamZoneHierarchy>(), &TypeOf<BathroomCreamTargetHierarchy>(), &TypeOf<BathroomCreamActivityHierarchy>(),
    };
    // The name constant is a string_view, hence the explicit std::string.
    Platform::RegisterModule(std::string(BathroomModuleName), types);
}

}  // namespace Parlorama
