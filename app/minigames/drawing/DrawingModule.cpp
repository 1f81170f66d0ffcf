/*
 * Puts the drawing types into the type registry under one module name. The types are collected
 * first and handed over in a single call, so the module appears with its whole list at once.
 */
#include "app/minigames/drawing/DrawingModule.h"

#include <string>
#include <vector>

#include "app/minigames/drawing/DrawingController.h"
#include "app/minigames/drawing/DrawingDataProvider.h"
#include "app/minigames/drawing/DrawingDescription.h"
#include "app/minigames/drawing/DrawingLevelController.h"
#include "app/minigames/drawing/DrawingMenuItem.h"
#include "app/minigames/drawing/DrawingPencil.h"
#include "app/minigames/drawing/PencilPanel.h"
#include "app/minigames/drawing/TakePhotoController.h"
#include "platform/runtime/TypeRegistry.h"

namespace Parlorama {

void RegisterDrawingModule() {
    using Platform::TypeOf;
    // Asks the registry instead of keeping a flag here, so the answer follows the registry's own
    // state. With the name already present, the function returns before building the list.
    if (Platform::FindModule(DrawingModuleName) != nullptr) return;
    const std::vector<const Platform::Type*> types = {
        &TypeOf<DrawingPencil>(),
        &TypeOf<DrawingPencilSetDescription>(),
        &TypeOf<DrawingLevelDescription>(),
        &TypeOf<DrawingDescription>(),
        &TypeOf<DrawingLevelPencilHierarchy>(),
        &TypeOf<DrawingPencilPanelHierarchy>(),
        &TypeOf<DrawingLevelHierarchy>(),
        &TypeOf<TakePhotoHierarchy>(),
        &TypeOf<DrawingMenuItemHierarchy>(),
        &TypeOf<DrawingMenuLocationHierarchy>(),
        &TypeOf<DrawingDataProvider>(),
        &TypeOf<DrawingController>(),
    };
    Platform::RegisterModule(std::string(DrawingModuleName), types);
}

}  // namespace Parlorama
