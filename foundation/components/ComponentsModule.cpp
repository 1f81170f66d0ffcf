#include "foundation/components/ComponentsModule.h"

#include <string>

#include "foundation/components/localization/LocalizationConfig.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"

namespace Kestrel {

// In the order of the folder's files, then of the declarations in each file.
void RegisterComponentsModule() {
    using Platform::TypeOf;
    namespace Localization = Brindlewick::Lib::Localization;
    if (Platform::FindModule(ComponentsModuleName) != nullptr) return;
    Platform::RegisterModule(std::string(ComponentsModuleName),
                             {
                                 TypeOf<Localization::LocalizationConfigBase>(),
                                 TypeOf<Localization::LocalizedFlags>(),
                                 TypeOf<Localization::LocalizationConfig>(),
                             });
}

}  // namespace Kestrel
