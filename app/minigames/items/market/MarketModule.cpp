/*
 * Registers the market's reflected types as one module, so that they can be found under
 * MarketModuleName.
 */
#include "app/minigames/items/market/MarketModule.h"

#include <string>
#include <vector>

#include "app/minigames/items/market/MarketController.h"
#include "app/minigames/items/market/MarketDescription.h"
#include "platform/runtime/TypeRegistry.h"

namespace Parlorama {

void RegisterMarketModule() {
    using Platform::TypeOf;
    // The lookup by name makes repeated calls harmless: the second one finds the module and
    // returns before the type list is built.
    if (Platform::FindModule(MarketModuleName) != nullptr) return;
    const std::vector<const Platform::Type*> types = {
        &TypeOf<MarketGameMode>(),          &TypeOf<MarketLevelItemDescription>(), &TypeOf<MarketLevelLocation>(),
        &TypeOf<MarketLevelDescription>(),  &TypeOf<MarketTids>(),                 &TypeOf<MarketMaterials>(),
        &TypeOf<MarketDescription>(),       &TypeOf<MarketCartHierarchy>(),        &TypeOf<MarketItemHierarchy>(),
        &TypeOf<MarketShelvingHierarchy>(), &TypeOf<MarketTerminalHierarchy>(),    &TypeOf<MarketWindowHierarchy>(),
        &TypeOf<MarketController>(),
    };
    // The name is copied into a string here because the constant is a string_view.
    Platform::RegisterModule(std::string(MarketModuleName), types);
}

}  // namespace Parlorama
