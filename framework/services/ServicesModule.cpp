#include "framework/services/ServicesModule.h"

#include <string>

#include "framework/services/debug/DebugFlags.h"
#include "framework/services/debug/ItemData.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/services/engine/EngineEventProxyComponent.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"

namespace Corvane {

// In the order of the folder's files, then of the declarations in each file.
void RegisterServicesModule() {
    using Platform::TypeOf;
    if (Platform::FindModule(ServicesModuleName) != nullptr) return;
    Platform::RegisterModule(std::string(ServicesModuleName),
                             {
                                 // debug
                                 TypeOf<Services::DebugFlagAttribute>(),
                                 TypeOf<Services::ItemData>(),
                                 TypeOf<Services::ItemData::ItemType>(),
                                 // engine
                                 TypeOf<Services::EngineEventProxy>(),
                                 TypeOf<Services::EngineEventProxy::PeriodicalUpdater>(),
                                 TypeOf<Services::EngineEventProxyComponent>(),
                             });
}

}  // namespace Corvane
