/*
 * Runs the same checks on the JSON and the binary serializer; the bool test parameter picks one
 * through Make. The tests save a Placement in a temporary folder, read it back and compare it
 * field by field. Others cut the file short, block a save or feed deep nesting, and check which
 * exception comes out and what is left on disk.
 */
#include "foundation/engine/serialization/ISerializer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/storage/Files.h"
#include "platform/storage/tests/TempFolder.h"

namespace Kestrel::Serialization {
namespace {

struct Placement {
    std::string name;
    Platform::Vector2 offset;
    Platform::Vector3 position;
    std::vector<int> steps;
    // The order of this tuple is the key order in the JSON text that SerializesToItsOwnForm
    // expects.
    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("name", &Placement::name), Member("offset", &Placement::offset),
                          Member("position", &Placement::position), Member("steps", &Placement::steps)};
    }
};

class SerializerFileTest : public ::testing::TestWithParam<bool> {
protected:
    void TearDown() override { Platform::Engine::Reset(); }

    std::unique_ptr<ISerializer> Make() const {
        if (GetParam()) return std::make_unique<BinarySerializer>();
        return std::make_unique<JsonSerializer>();
    }

    Platform::Testing::TempFolder folder;
    // The floats are exact binary fractions, so their JSON text carries no rounding digits.
    const Placement placement{"tree", {1.5f, -2.0f}, {3.0f, 4.25f, -5.0f}, {1, 2}};
};

void ExpectSame(const Placement& back, const Placement& placement) {
    EXPECT_EQ(back.name, placement.name);
    EXPECT_TRUE(back.offset.Equals(placement.offset));
    EXPECT_TRUE(back.position.Equals(placement.position));
    EXPECT_EQ(back.steps, placement.steps);
}

TEST_P(SerializerFileTest, SavesLoadsAndClearsAFile) {
    const auto serializer = Make();
    const auto path = folder / "placement.dat";
    // A missing file gives no value, whereas a damaged one raises JsonException.
    EXPECT_EQ(serializer->CreateFromFile<Placement>(path), std::nullopt);

    serializer->Save(path, Placement{});
    serializer->Save(path, placement);  // replaces the file whole
    // A single name in the listing also shows that the two saves left no temporary file behind.
    EXPECT_EQ(Platform::Files::ListFiles(folder.path()), (std::vector<std::string>{"placement.dat"}));
    const auto back = serializer->CreateFromFile<Placement>(path);
    ASSERT_TRUE(back.has_value());
    ExpectSame(*back, placement);

    serializer->Clear(path);
    EXPECT_FALSE(Platform::Files::Exists(path));
    // Clearing a file that is already gone is not an error.
    EXPECT_NO_THROW(serializer->Clear(path));
}

TEST_P(SerializerFileTest, AFileCutInHalfRaisesTheParsersError) {
    const auto serializer = Make();
    const auto path = folder / "placement.dat";
    serializer->Save(path, placement);
    auto bytes = Platform::Files::ReadBytes(path);
    bytes.resize(bytes.size() / 2);
    Platform::Files::WriteBytes(path, bytes);
    EXPECT_THROW(serializer->CreateFromFile<Placement>(path), Platform::JsonException);
    // Closed again: the file can be replaced and removed.
    serializer->Save(path, placement);
    serializer->Clear(path);
    EXPECT_FALSE(Platform::Files::Exists(path));
}

TEST_P(SerializerFileTest, AFailedSaveKeepsTheOldFile) {
    const auto serializer = Make();
    const auto path = folder / "placement.dat";
    serializer->Save(path, placement);
    const auto before = Platform::Files::ReadBytes(path);
    Platform::Files::CreateFolders(folder / "placement.dat.tmp");  // no temporary file can be made
    EXPECT_THROW(serializer->Save(path, Placement{}), Platform::IOException);
    // The refused save was for an empty Placement, so equal bytes show that the old file was not
    // touched.
    EXPECT_EQ(Platform::Files::ReadBytes(path), before);
}

TEST_P(SerializerFileTest, SerializesToItsOwnForm) {
    const auto serializer = Make();
    // Both outputs start with leftovers. Serialize has to empty the one its form does not use, or
    // a caller could take old content for output.
    std::string text = "stale";
    std::vector<std::uint8_t> bytes{9};
    serializer->Serialize(placement, text, bytes);
    if (GetParam()) {
        EXPECT_TRUE(text.empty());
        EXPECT_FALSE(bytes.empty());
    } else {
        EXPECT_TRUE(bytes.empty());
        EXPECT_EQ(text, R"({"name":"tree","offset":{"x":1.5,"y":-2.0},"position":{"x":3.0,"y":4.25,"z":-5.0},"steps":[1,2]})");
    }
    ExpectSame(serializer->Deserialize<Placement>(text, bytes), placement);
}

TEST_P(SerializerFileTest, NestingIsBoundedAt512Levels) {
    const auto serializer = Make();
    // Both forms nest the same number of arrays: nested(3) is 81 81 81 F6 in binary and "[[[]]]"
    // in JSON.
    const auto nested = [&](int depth) {
        std::string text;
        std::vector<std::uint8_t> bytes;
        if (GetParam()) {
            bytes.assign(static_cast<std::size_t>(depth), 0x81);  // an array of one item
            bytes.push_back(0xF6);                                // null
        } else {
            text = std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
        }
        return serializer->Deserialize<Platform::Json::Value>(text, bytes);
    };
    EXPECT_NO_THROW(nested(ISerializer::MaxDepth));
    EXPECT_THROW(nested(ISerializer::MaxDepth + 1), Platform::JsonException);
    // A depth this far past the limit has to end in the exception too, not in an exhausted stack.
    EXPECT_THROW(nested(200000), Platform::JsonException);
}

// Bool() runs the suite with false and true; the lambda puts the form's name into the test names.
INSTANTIATE_TEST_SUITE_P(Forms, SerializerFileTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Binary" : "Json"; });

}  // namespace
}  // namespace Kestrel::Serialization
