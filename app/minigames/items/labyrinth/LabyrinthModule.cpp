/*
 * Makes the labyrinth's content records, scene hierarchies and controller known to the type
 * registry as one module, and ties the piece's start-spot memory to the frame reset.
 */
#include "app/minigames/items/labyrinth/LabyrinthModule.h"

#include <string>
#include <vector>

#include "app/minigames/items/labyrinth/LabyrinthController.h"
#include "app/minigames/items/labyrinth/LabyrinthDescription.h"
#include "app/minigames/items/labyrinth/LabyrinthHierarchies.h"
#include "app/minigames/items/labyrinth/LabyrinthPlayer.h"
#include "platform/engine/FrameHooks.h"
#include "platform/runtime/TypeRegistry.h"

namespace Parlorama {

void RegisterLabyrinthModule() {
    using Platform::TypeOf;
    // A second call while the module is registered ends here. Without this check the types would
    // be registered and the reset hook added again on each call; a doubled hook would only write
    // the same -1 twice.
    if (Platform::FindModule(LabyrinthModuleName) != nullptr) return;
    const std::vector<const Platform::Type*> types = {
        &TypeOf<LabyrinthLevelDescription>(),
        &TypeOf<LabyrinthDescription>(),
        &TypeOf<LabyrinthWindowHierarchy>(),
        &TypeOf<LabyrinthCellHierarchy>(),
        &TypeOf<LabyrinthDecorationHierarchy>(),
        &TypeOf<LabyrinthLocationHierarchy>(),
        &TypeOf<LabyrinthItemHierarchy>(),
        &TypeOf<LabyrinthLocationCollectItemHierarchy>(),
        &TypeOf<LabyrinthController>(),
    };
    Platform::RegisterModule(std::string(LabyrinthModuleName), types);
    // The start spot of the previous run lives for the process; a reset starts afresh.
    Platform::FrameHooks::AddReset([] { LabyrinthPlayerController::ResetLastPlayerPosition(); });
}

}  // namespace Parlorama
