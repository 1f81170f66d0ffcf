/*
 * Installs the input hooks, then registers the input library's types as one module under
 * EngineInputModuleName, unless a module of that name is found.
 */
#include "platform/input/InputModule.h"

#include <string>

#include "platform/input/EventHandlers.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/input/Physics2DRaycaster.h"
#include "platform/input/Raycaster.h"
#include "platform/runtime/TypeRegistry.h"

namespace Platform {

// In the order of the folder's files, then of the declarations in each file.
void RegisterInputModule() {
    // Comes before the early return, so the hooks are in place even when the module was registered
    // already; InstallInput does nothing on a repeated call.
    InstallInput();
    // Lets start-up code call this more than once without registering the name twice.
    if (FindModule(EngineInputModuleName) != nullptr) return;
    RegisterModule(std::string(EngineInputModuleName),
                   {
                       TypeOf<IPointerEnterHandler>(),
                       TypeOf<IPointerExitHandler>(),
                       TypeOf<IPointerDownHandler>(),
                       TypeOf<IPointerUpHandler>(),
                       TypeOf<IPointerClickHandler>(),
                       TypeOf<IPotentialDragHandler>(),
                       TypeOf<IBeginDragHandler>(),
                       TypeOf<IDragHandler>(),
                       TypeOf<IEndDragHandler>(),
                       TypeOf<ISelectHandler>(),
                       TypeOf<IDeselectHandler>(),
                       TypeOf<EventSystem>(),
                       TypeOf<Physics2DRaycaster>(),
                       TypeOf<Raycaster>(),
                   });
}

}  // namespace Platform
