#pragma once
// Serializable classes of the stream serializer tests and a registry of them.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/engine/serialization/EngineStreamSerializer.h"
#include "foundation/engine/serialization/ISerializable.h"
#include "foundation/engine/serialization/SerializableEvent.h"
#include "foundation/engine/serialization/TypeCreatorStream.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Engine.h"
#include "platform/runtime/Members.h"

namespace Kestrel::Serialization::StreamTesting {

using Stream = EngineStreamSerializer;
using Bytes = std::vector<std::uint8_t>;

// The stream's number of an object.
class Numbered : public Platform::Object, public virtual ISerializable<Stream> {
    PLATFORM_CLASS(Numbered, "Kestrel.Serialization.StreamTesting", PLATFORM_INTERFACES(ISerializable<Stream>))
public:
    std::int32_t BufferIndex() const override { return index_; }
    void SetBufferIndex(std::int32_t value) override { index_ = value; }
    void CollectLinks(ISerializationLinker<Stream>&) override {}

private:
    std::int32_t index_ = 0;
};

// No members: type id 1.
class Empty : public Numbered {
    PLATFORM_CLASS(Empty, "Kestrel.Serialization.StreamTesting")
public:
    std::int32_t TypeID() const override { return 1; }
    void Write(Stream&) override {}
    void Read(Stream&) override {}
};

// A configuration asset, made through the engine: type id 3.
class Config : public Platform::DataAssetT<Config>, public virtual ISerializable<Stream> {
    PLATFORM_CLASS(Config, "Kestrel.Serialization.StreamTesting", PLATFORM_INTERFACES(ISerializable<Stream>))
public:
    float Volume = 0;
    std::int32_t BufferIndex() const override { return index_; }
    void SetBufferIndex(std::int32_t value) override { index_ = value; }
    std::int32_t TypeID() const override { return 3; }
    void Write(Stream& s) override { s.WriteFloat(Volume); }
    void Read(Stream& s) override { Volume = s.ReadFloat(); }
    void CollectLinks(ISerializationLinker<Stream>&) override {}

private:
    std::int32_t index_ = 0;
};

// Where handlers of the read objects report, in call order.
inline std::vector<std::string>& CallLog() {
    static std::vector<std::string> log;
    return log;
}

// Type id 2: a number, a name, a reference to the next node, an asset and an event.
class Node : public Numbered {
    PLATFORM_CLASS(Node, "Kestrel.Serialization.StreamTesting", PLATFORM_METHOD(OnHit), PLATFORM_METHOD(OnOther),
                   PLATFORM_METHOD(Count))
public:
    std::int32_t Value = 0;
    std::string Name;
    std::shared_ptr<Node> Next;
    Platform::Ref<Config> Asset;
    SerializableEvent<int> Hit;

    std::int32_t TypeID() const override { return 2; }
    void Write(Stream& s) override {
        s.WriteInt(Value);
        s.WriteString(Name);
        s.WriteObject(Next);
        s.WriteObject(Asset);
        s.WriteEvent(Hit);
    }
    void Read(Stream& s) override {
        Value = s.ReadInt();
        Name = s.ReadString();
        Next = s.Read<Node>();
        Asset = s.Read<Config>();
        Hit = s.ReadEvent<SerializableEvent<int>>();
    }
    void CollectLinks(ISerializationLinker<Stream>& linker) override { linker.AddLink(Next); }

    void OnHit(int amount) { CallLog().push_back(Name + ".OnHit " + std::to_string(amount)); }
    void OnOther(int amount) { CallLog().push_back(Name + ".OnOther " + std::to_string(amount)); }
    // Not a handler of SerializableEvent<int>: it returns a value.
    int Count(int amount) { return amount; }
};

// Type id 4: fails in the middle of writing.
class Thrower : public Numbered {
    PLATFORM_CLASS(Thrower, "Kestrel.Serialization.StreamTesting")
public:
    std::int32_t TypeID() const override { return 4; }
    void Write(Stream& s) override {
        s.WriteInt(7);
        throw std::runtime_error("write failed");
    }
    void Read(Stream&) override {}
};

// No type id of its own: it has a generic registration (id 5) that writes Extra after Value.
template <class V>
class Box : public Numbered {
    PLATFORM_CLASS(Box, "Kestrel.Serialization.StreamTesting", PLATFORM_GENERIC_ARGS(V))
public:
    V Value{};
    V Extra{};
    std::int32_t TypeID() const override { return 0; }
    void Write(Stream& s) override { s.WriteInt(Value); }
    void Read(Stream& s) override { Value = s.ReadInt(); }
};

// A type id above the 15 bits of the header.
class Huge : public Empty {
    PLATFORM_CLASS(Huge, "Kestrel.Serialization.StreamTesting")
public:
    std::int32_t TypeID() const override { return 40000; }
};

inline std::shared_ptr<TypeCreatorStreamEngine<Stream>> MakeTypes() {
    auto types = std::make_shared<TypeCreatorStreamEngine<Stream>>();
    types->AddType<Empty>(1);
    types->AddType<Node>(2);
    types->AddType(3, Platform::TypeOf<Config>(), [] { return Platform::Any(std::make_shared<Empty>()); });
    types->AddType<Thrower>(4);
    types->AddGenericType<Box<int>>(
        5, [](Stream& s, ISerializable<Stream>& o) { s.WriteInt(dynamic_cast<Box<int>&>(o).Extra); },
        [](Stream& s, ISerializable<Stream>& o) { dynamic_cast<Box<int>&>(o).Extra = s.ReadInt(); });
    return types;
}

inline std::shared_ptr<Node> MakeNode(std::int32_t value, std::string name) {
    auto node = std::make_shared<Node>();
    node->Value = value;
    node->Name = std::move(name);
    return node;
}

class StreamTest : public ::testing::Test {
protected:
    void TearDown() override {
        CallLog().clear();
        Platform::Engine::Reset();
    }

    std::shared_ptr<TypeCreatorStreamEngine<Stream>> types = MakeTypes();
    Stream stream{types, 16};
};

}  // namespace Kestrel::Serialization::StreamTesting
