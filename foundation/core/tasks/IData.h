#pragma once
// A data record that is initialised after its values were read.

#include "platform/runtime/Type.h"

namespace Kestrel::Data {

class IData {
public:
    PLATFORM_INTERFACE(IData, "Kestrel.Data")

    virtual ~IData() = default;
    virtual void Initialize() = 0;

protected:
    IData() = default;
    IData(const IData&) = default;
    IData& operator=(const IData&) = default;
};

}  // namespace Kestrel::Data
