#pragma once
// The base of plain data records that take their values by member name.

#include "foundation/core/tasks/IData.h"
#include "foundation/engine/serialization/NamedSerializableBase.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Data {

class DataBase : public Serialization::NamedSerializableBase, public virtual IData {
    PLATFORM_CLASS(DataBase, "Kestrel.Data", PLATFORM_BASE(Serialization::NamedSerializableBase),
                   PLATFORM_INTERFACES(IData))

public:
    void Initialize() override {}
};

}  // namespace Kestrel::Data
