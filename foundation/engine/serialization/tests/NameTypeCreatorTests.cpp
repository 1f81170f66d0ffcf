/*
 * Tests the two creators that turn a type name into an object. The default creator looks the name
 * up among the known types and, if that fails, asks an optional function for other names; the
 * callback creator leaves the whole job to a function. In both, Create returns the object and
 * hands back its type through a reference argument. An unknown name gives an empty value, while a
 * known type that is not of the kind asked for throws.
 */
#include "foundation/engine/serialization/NameTypeCreator.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/engine/serialization/tests/SerializationTestTypes.h"

namespace Kestrel::Serialization {
namespace {

using Testing::A;
using Testing::Record;

class NameTypeCreatorTest : public Testing::SerializationTest {};

TEST_F(NameTypeCreatorTest, CreatesTheSerializableTypesByShortName) {
    DefaultNamedTypeCreator creator;
    const Platform::Type* type = nullptr;
    // On success type points to the type found. The failed lookup below sets it back to null, so a
    // caller never sees the type of an earlier call.
    const Platform::Any a = creator.Create<INamedSerializable>("A", type);
    EXPECT_EQ(type, &Platform::TypeOf<A>());
    EXPECT_NE(ObjectAs<A>(a), nullptr);
    EXPECT_FALSE(creator.Create<INamedSerializable>("Missing", type).HasValue());
    EXPECT_EQ(type, nullptr);
    // Known, but not of the type asked for.
    EXPECT_THROW(creator.Create<Testing::Box>("A", type), Platform::InvalidCastException);
    EXPECT_THROW(creator.GetName(Platform::TypeOf<A>()), Platform::NotImplementedException);
    EXPECT_FALSE(creator.CreationError());
}

TEST_F(NameTypeCreatorTest, AdditionalNameCheckIsAskedUntilItGivesAKnownNameOrNothing) {
    DefaultNamedTypeCreator creator;
    std::vector<std::int32_t> counters;
    // The counter is passed by reference and kept between the calls for one name, so the function
    // itself has to advance it to offer something new.
    creator.AdditionalNameCheck = [&](std::string_view name, std::int32_t& counter) -> std::optional<std::string> {
        counters.push_back(counter);
        const char* alternatives[] = {"Missing", "Other", "B"};
        // For "b" the calls offer Missing, Other and then B, which is known and ends the search,
        // so the counters seen are 0, 1 and 2. The limit of 3 keeps the index inside the array,
        // and giving nothing ends the search without a result.
        if (name != "b" || counter >= 3) return std::nullopt;
        return std::string(alternatives[counter++]);
    };
    const Platform::Type* type = nullptr;
    EXPECT_TRUE(IsOfType(creator.Create<Record>("b", type), Platform::TypeOf<Testing::B>()));
    EXPECT_EQ(type, &Platform::TypeOf<Testing::B>());
    EXPECT_EQ(counters, (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_FALSE(creator.Create<Record>("c", type).HasValue());
    EXPECT_EQ(type, nullptr);
}

TEST_F(NameTypeCreatorTest, ATypeWithoutParameterlessConstructorIsReported) {
    DefaultNamedTypeCreator creator;
    const Platform::Type* type = nullptr;
    EXPECT_FALSE(creator.Create<INamedSerializable>("NoDefault", type).HasValue());  // nothing to report to
    std::vector<std::string> reports;
    creator.SetCreationError([&](const Platform::Exception* error, const std::string& text) {
        // Nothing was thrown here, so the exception is null and the text carries the whole
        // message. A handler has to allow for that.
        EXPECT_EQ(error, nullptr);
        reports.push_back(text);
    });
    EXPECT_FALSE(creator.Create<INamedSerializable>("NoDefault", type).HasValue());
    // The type is handed back even though no object could be made, unlike an unknown name, which
    // gives null.
    EXPECT_EQ(type, &Platform::TypeOf<Testing::NoDefault>());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "Type NoDefault doesn't have default constructor with no arguments!\nExisting constructors:");
}

TEST_F(NameTypeCreatorTest, ConfigurationAssetsComeFromTheEngine) {
    DefaultNamedTypeCreator creator;
    const Platform::Type* type = nullptr;
    // The handle does not own the asset, which is why IsObject is false although the object can be
    // reached.
    const Platform::Any made = creator.Create<INamedSerializable>("Settings", type);
    auto* settings = ObjectAs<Testing::Settings>(made);
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(made.IsObject());
    EXPECT_TRUE(IsOfType(made, Platform::TypeOf<Data::ScriptableDataBase>()));
    Platform::Engine::Reset();  // the engine owns it
    EXPECT_EQ(ObjectOf(made), nullptr);
    // The type test looks at the living object, so it also fails once the engine has let go of the
    // asset.
    EXPECT_FALSE(IsOfType(made, Platform::TypeOf<Data::ScriptableDataBase>()));
}

TEST_F(NameTypeCreatorTest, CallbackCreatorAsksItsFunction) {
    CallbackNamedTypeCreator creator([](std::string_view name, const Platform::Type*& type) -> Platform::Any {
        // The function has two duties: to return the object and to set type. Create still checks
        // the result against the type asked for, so asking for a Box below throws.
        if (name != "A") return {};
        type = &Platform::TypeOf<A>();
        return Platform::Any(std::make_shared<A>());
    });
    const Platform::Type* type = nullptr;
    EXPECT_TRUE(IsOfType(creator.Create<Record>("A", type), Platform::TypeOf<A>()));
    EXPECT_EQ(type, &Platform::TypeOf<A>());
    EXPECT_FALSE(creator.Create<Record>("B", type).HasValue());
    EXPECT_THROW(creator.Create<Testing::Box>("A", type), Platform::InvalidCastException);
    EXPECT_FALSE(creator.CreationError());
    EXPECT_THROW(creator.GetName(Platform::TypeOf<A>()), Platform::NotImplementedException);
    // A missing function is refused on construction, not at the first Create.
    EXPECT_THROW(CallbackNamedTypeCreator(nullptr), Platform::ArgumentNullException);
}

}  // namespace
}  // namespace Kestrel::Serialization
