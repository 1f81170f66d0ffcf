/*
 * Registers the rigid body type under the module's name, looking the name up first so that
 * repeated calls register it once.
 */
#include "platform/physics3d/Physics3DModule.h"

#include <string>

#include "platform/physics3d/Rigidbody.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"

namespace Platform {

void RegisterPhysics3DModule() {
    if (FindModule(EnginePhysics3DModuleName) == nullptr)
        RegisterModule(std::string(EnginePhysics3DModuleName), {TypeOf<Rigidbody>()});
}

}  // namespace Platform
