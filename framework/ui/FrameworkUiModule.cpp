#include "framework/ui/FrameworkUiModule.h"

#include <string>

#include "foundation/components/ComponentsModule.h"
#include "framework/services/ServicesModule.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"

namespace Corvane {

// In the order of the folder's files, then of the declarations in each file.
void RegisterUiModule() {
    if (Platform::FindModule(UiModuleName) != nullptr) return;
    Platform::RegisterModule(std::string(UiModuleName), std::vector<const Platform::Type*>{});
}

void RegisterFrameworkModules() {
    Kestrel::RegisterComponentsModule();
    RegisterServicesModule();
    RegisterUiModule();
}

}  // namespace Corvane
