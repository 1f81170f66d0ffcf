#include "platform/bundles/BundlesModule.h"

#include <string>

#include "platform/bundles/BundleRequest.h"
#include "platform/bundles/ContentBundle.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"

namespace Platform {

// In the order of the folder's files, then of the declarations in each file.
void RegisterBundlesModule() {
    if (FindModule(EngineBundlesModuleName) != nullptr) return;
    RegisterModule(std::string(EngineBundlesModuleName), {TypeOf<BundleRequest>(), TypeOf<ContentBundle>()});
}

}  // namespace Platform
