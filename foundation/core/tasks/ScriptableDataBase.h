#pragma once
// The base of data records kept as configuration assets that take their values by member name.

#include <string_view>

#include "foundation/core/tasks/IData.h"
#include "foundation/engine/serialization/NamedSerializableBase.h"
#include "foundation/engine/serialization/NamedSerializer.h"
#include "platform/engine/DataAsset.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Data {

class ScriptableDataBase : public Platform::DataAsset,
                           public virtual IData,
                           public virtual Serialization::INamedSerializable {
    PLATFORM_CLASS(ScriptableDataBase, "Kestrel.Data", PLATFORM_BASE(Platform::DataAsset),
                   PLATFORM_INTERFACES(IData, Serialization::INamedSerializable))

public:
    void Initialize() override {}
    // Not supported: NotImplementedException.
    void WriteParameters(Serialization::NamedSerializer& serializer) override;
    // The serializer stores the value in the member of that name.
    void SetParameter(std::string_view name, Serialization::NamedSerializer& serializer) override;

protected:
    ScriptableDataBase() = default;
    ScriptableDataBase(const ScriptableDataBase&) = default;
};

}  // namespace Kestrel::Data
