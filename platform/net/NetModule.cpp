#include "platform/net/NetModule.h"

#include <string>

#include "platform/net/HttpRequest.h"
#include "platform/net/TextureRequest.h"
#include "platform/net/WebRequest.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"

namespace Platform {

// In the order of the folder's files, then of the declarations in each file.
void RegisterNetModule() {
    if (FindModule(EngineNetModuleName) != nullptr) return;
    RegisterModule(std::string(EngineNetModuleName), {TypeOf<HttpRequest>(), TypeOf<TextureRequest>(), TypeOf<WebRequest>()});
}

}  // namespace Platform
