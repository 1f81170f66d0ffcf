#include "foundation/core/tasks/ScriptableDataBase.h"

#include "platform/runtime/Exceptions.h"

namespace Kestrel::Data {

void ScriptableDataBase::WriteParameters(Serialization::NamedSerializer& serializer) {
    static_cast<void>(serializer);
    throw Platform::NotImplementedException("The method or operation is not implemented.");
}

void ScriptableDataBase::SetParameter(std::string_view name, Serialization::NamedSerializer& serializer) {
    serializer.SetParameter(this, name);
}

}  // namespace Kestrel::Data
