#include "foundation/components/ComponentsModule.h"

#include <string>

#include "foundation/components/ParentAsset.h"
#include "foundation/components/Reporters.h"
#include "foundation/engine/FoundationEngineModule.h"
#include "foundation/components/localization/LocalizationConfig.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"

namespace Kestrel {

// In the order of the folder's files, then of the declarations in each file.
void RegisterComponentsModule() {
    using Platform::TypeOf;
    namespace Localization = Brindlewick::Lib::Localization;
    RegisterFoundationModules();
    if (Platform::FindModule(ComponentsModuleName) != nullptr) return;
    Platform::RegisterModule(std::string(ComponentsModuleName),
                             {
                                 TypeOf<Localization::LocalizationConfigBase>(),
                                 TypeOf<Localization::LocalizedFlags>(),
                                 TypeOf<Localization::LocalizationConfig>(),
                                 TypeOf<Components::ChildAsset>(),
                                 TypeOf<Components::ParentAsset<>>(),
                                 TypeOf<Components::Reporter<Components::UpdateRepoter>>(),
                                 TypeOf<Components::UpdateRepoter>(),
                                 TypeOf<Components::Reporter<Components::FixedUpdateReporter>>(),
                                 TypeOf<Components::FixedUpdateReporter>(),
                             });
}

}  // namespace Kestrel
