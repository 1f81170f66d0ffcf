#include "platform/runtime/RuntimeModule.h"

#include <cstdint>
#include <string>

#include "platform/runtime/Guid.h"
#include "platform/runtime/IDisposable.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"

namespace Platform {

void RegisterRuntimeModule() {
    if (FindModule(RuntimeModuleName) != nullptr) return;
    // Only char16_t stands for "System.Char": plain char has the same full name, and two types
    // of one name would make lookups by name depend on list order.
    RegisterModule(std::string(RuntimeModuleName),
                   {TypeOf<Object>(), TypeOf<Attribute>(), TypeOf<bool>(), TypeOf<char16_t>(), TypeOf<std::int8_t>(),
                    TypeOf<std::uint8_t>(), TypeOf<std::int16_t>(), TypeOf<std::uint16_t>(), TypeOf<std::int32_t>(),
                    TypeOf<std::uint32_t>(), TypeOf<std::int64_t>(), TypeOf<std::uint64_t>(), TypeOf<float>(),
                    TypeOf<double>(), TypeOf<std::string>(), TypeOf<IDisposable>(), TypeOf<Guid>()});
}

}  // namespace Platform
