#pragma once
// Records that take their values by member name through a NamedSerializer.

#include <cstdint>
#include <string_view>

#include "foundation/engine/serialization/NamedSerializer.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Serialization {

class INamedSerializable {
public:
    PLATFORM_INTERFACE(INamedSerializable, "Kestrel.Serialization")

    virtual ~INamedSerializable() = default;
    virtual void WriteParameters(NamedSerializer& serializer) = 0;
    virtual void SetParameter(std::string_view name, NamedSerializer& serializer) = 0;

protected:
    INamedSerializable() = default;
    INamedSerializable(const INamedSerializable&) = default;
    INamedSerializable& operator=(const INamedSerializable&) = default;
};

// The same pair by member index; nothing implements it.
class IIndexedSerializable {
public:
    PLATFORM_INTERFACE(IIndexedSerializable, "Kestrel.Serialization")

    virtual ~IIndexedSerializable() = default;
    virtual void WriteParameters(NamedSerializer& serializer) = 0;
    virtual void SetParameter(std::int32_t index, NamedSerializer& serializer) = 0;

protected:
    IIndexedSerializable() = default;
    IIndexedSerializable(const IIndexedSerializable&) = default;
    IIndexedSerializable& operator=(const IIndexedSerializable&) = default;
};

class NamedSerializableBase : public Platform::Object, public virtual INamedSerializable {
    PLATFORM_CLASS(NamedSerializableBase, "Kestrel.Serialization", PLATFORM_INTERFACES(INamedSerializable))

public:
    // Writing records by name is not supported.
    void WriteParameters(NamedSerializer& serializer) override {
        (void)serializer;
        throw Platform::NotImplementedException("The method or operation is not implemented.");
    }

    // The serializer's setter by member name does the work.
    void SetParameter(std::string_view name, NamedSerializer& serializer) override { serializer.SetParameter(this, name); }
};

}  // namespace Kestrel::Serialization
