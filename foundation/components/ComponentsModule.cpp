#include "foundation/components/ComponentsModule.h"

#include <string>

#include "foundation/components/cameras/Anchor2Camera.h"
#include "foundation/components/cameras/BoundedBlickMover.h"
#include "foundation/components/cameras/BoundedCamera.h"
#include "foundation/components/cameras/BoundedDraggableObject.h"
#include "foundation/components/cameras/DraggableCamera.h"
#include "foundation/components/input/DragBehaviours.h"
#include "foundation/components/input/DraggableEventTrigger.h"
#include "foundation/components/input/DraggableObjects.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"

namespace Kestrel {

// In the order of the folder's files, then of the declarations in each file.
void RegisterComponentsModule() {
    using Platform::TypeOf;
    namespace Cameras = Corvane::Lib::Cameras;
    namespace Util = Corvane::Lib::Util;
    if (Platform::FindModule(ComponentsModuleName) != nullptr) return;
    Platform::RegisterModule(std::string(ComponentsModuleName),
                             {
                                 // cameras
                                 TypeOf<Cameras::Anchor2Camera>(),
                                 TypeOf<Cameras::BoundedBlickMover>(),
                                 TypeOf<Cameras::BoundedCamera>(),
                                 TypeOf<Cameras::BoundedDraggableObject>(),
                                 TypeOf<Cameras::DraggableCamera>(),
                                 // input
                                 TypeOf<Util::DraggableBehaviour>(),
                                 TypeOf<Util::SimpleDraggableBehaviour>(),
                                 TypeOf<Util::SimpleClickableBehaviour>(),
                                 TypeOf<Util::DraggableEventTrigger>(),
                                 TypeOf<Util::BaseDraggableObject>(),
                                 TypeOf<Util::DraggableObject>(),
                                 TypeOf<Util::DraggableObjectForButton>(),
                             });
}

}  // namespace Kestrel
