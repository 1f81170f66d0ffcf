#pragma once
// Data classes the serializer tests read into, registered in a module of their own so that the
// default type creator finds them by name.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/core/tasks/ScriptableDataBase.h"
#include "foundation/engine/serialization/FonSerializer.h"
#include "foundation/engine/serialization/NameTypeCreator.h"
#include "foundation/engine/serialization/NamedSerializableBase.h"
#include "foundation/engine/serialization/NamedStringValueSerializer.h"
#include "foundation/math/numbers/FInt.h"
#include "foundation/math/numbers/RangeFloat.h"
#include "foundation/math/numbers/RangeInt.h"
#include "foundation/math/numbers/RangedProperty.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Engine.h"
#include "platform/runtime/Guid.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/TypeRegistry.h"

namespace Kestrel::Serialization::Testing {

enum class Colors : std::int32_t { None = 0, Red = 1, Green = 2, Blue = 4 };
PLATFORM_FLAGS_ENUM(Colors, "Kestrel.Serialization.Testing", None, Red, Green, Blue)

// A value type no read operation knows.
struct Point {
    PLATFORM_STRUCT(Point, "Kestrel.Serialization.Testing")
    std::int32_t X = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// A member of every kind the readers set.
class Record : public NamedSerializableBase {
    PLATFORM_CLASS(Record, "Kestrel.Serialization.Testing", PLATFORM_FIELD(Count), PLATFORM_FIELD(Speed),
                   PLATFORM_FIELD(Title), PLATFORM_PROPERTY(Title, GetTitle, SetTitle), PLATFORM_READONLY_PROPERTY(Id, GetId),
                   PLATFORM_PROPERTY(Label, GetLabel, SetLabel), PLATFORM_FIELD(Tint), PLATFORM_FIELD(Where),
                   PLATFORM_FIELD(Numbers), PLATFORM_FIELD(Names), PLATFORM_FIELD(Small), PLATFORM_FIELD(Span),
                   PLATFORM_FIELD(Steps), PLATFORM_FIELD(Stat), PLATFORM_FIELD(Key), PLATFORM_FIELD(Flag),
                   PLATFORM_FIELD(Scalar), PLATFORM_FIELD(Big), PLATFORM_FIELD(Child), PLATFORM_FIELD(Children))
public:
    std::int32_t Count = 7;
    float Speed = 1.5f;
    std::string Title = "title";
    Colors Tint = Colors::None;
    Point Where{3};
    std::vector<std::int32_t> Numbers{9};
    std::vector<std::string> Names;
    std::uint8_t Small = 1;
    RangeFloat Span{4.0f, 8.0f};
    RangeInt Steps{1, 2};
    RangedProperty Stat;
    Platform::Guid Key;
    bool Flag = false;
    FInt Scalar;
    std::int64_t Big = 0;
    std::shared_ptr<Record> Child;
    std::vector<std::shared_ptr<Record>> Children;

    std::string GetTitle() const { return "property"; }
    void SetTitle(const std::string&) { titleSetByProperty = true; }
    int GetId() const { return 42; }
    const std::string& GetLabel() const { return label; }
    void SetLabel(const std::string& value) { label = value; }

    bool titleSetByProperty = false;
    std::string label;
};

// Names the Fon and CSV texts use.
class A : public Record {
    PLATFORM_CLASS(A, "Kestrel.Serialization.Testing", PLATFORM_FIELD(x), PLATFORM_FIELD(n))
public:
    std::string x;
    std::int32_t n = 0;
};
class B : public Record {
    PLATFORM_CLASS(B, "Kestrel.Serialization.Testing")
};

// Takes what a chaining symbol puts inside it.
class Box : public Record, public virtual Fon::IFonContainer {
    PLATFORM_CLASS(Box, "Kestrel.Serialization.Testing", PLATFORM_INTERFACES(Fon::IFonContainer))
public:
    void SetContent(const Platform::Any& content, Fon::FonSerializer& serializer) override {
        if (auto items = serializer.TryGetValidArrayContents<Record>(content)) contents = *items;
    }
    ObjectList contents;
};

// Known by name but not creatable.
class NoDefault : public NamedSerializableBase {
    PLATFORM_CLASS(NoDefault, "Kestrel.Serialization.Testing")
public:
    explicit NoDefault(int) {}
};

// A configuration asset read by name.
class Settings : public Platform::DataAssetT<Settings, Data::ScriptableDataBase> {
    PLATFORM_CLASS(Settings, "Kestrel.Serialization.Testing", PLATFORM_BASE(Data::ScriptableDataBase), PLATFORM_FIELD(Volume))
public:
    float Volume = 1;
};

// Fresh engine and a module holding the test types, for each test.
class SerializationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        Platform::ResetModules();
        Platform::RegisterModule("Kestrel.Serialization.Testing",
                                 {Platform::TypeOf<Record>(), Platform::TypeOf<A>(), Platform::TypeOf<B>(),
                                  Platform::TypeOf<Box>(), Platform::TypeOf<NoDefault>(), Platform::TypeOf<Settings>()});
    }
    void TearDown() override {
        Platform::ResetModules();
        Platform::Engine::Reset();
    }
};

inline Platform::Any Text(const char* text) { return Platform::Any(std::string(text)); }

// One member of a fresh record set from one text: the error the serializer records and a check of
// what the record holds afterwards.
struct TextCase {
    const char* name;
    const char* text;
    NamedSerializer::ErrorCode error;
    std::function<bool(const Record&)> holds;
};

inline void ExpectTextCases(std::span<const TextCase> cases) {
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + c.text);
        Record record;
        NamedStringValueSerializer serializer;
        serializer.SetCurrentStringValue(c.text);
        serializer.SetParameter(&record, c.name);
        EXPECT_EQ(serializer.Error, c.error);
        EXPECT_TRUE(c.holds(record));
    }
}

}  // namespace Kestrel::Serialization::Testing
