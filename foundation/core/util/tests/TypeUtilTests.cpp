#include "foundation/core/util/TypeUtil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/Members.h"

namespace Kestrel::Reflected {

class Marker : public Platform::Attribute {
    PLATFORM_CLASS(Marker, "Kestrel.Reflected", PLATFORM_BASE(Platform::Attribute))
public:
    explicit Marker(int level) : Level(level) {}
    int Level;
};

class IShape {
public:
    PLATFORM_INTERFACE(IShape, "Kestrel.Reflected")
    virtual ~IShape() = default;
};

class Base : public Platform::Object, public virtual IShape {
    PLATFORM_CLASS(Base, "Kestrel.Reflected", PLATFORM_INTERFACES(IShape), PLATFORM_FIELD(baseField, PLATFORM_PROTECTED),
                   PLATFORM_PROPERTY(Size, GetSize, SetSize))
public:
    int GetSize() const { return size_; }
    void SetSize(int value) { size_ = value; }

protected:
    int baseField = 0;

private:
    int size_ = 0;
};

class Derived : public Base {
    PLATFORM_CLASS(Derived, "Kestrel.Reflected", PLATFORM_BASE(Base),
                   PLATFORM_FIELD(Speed, PLATFORM_ATTRIBUTES(std::make_shared<Marker>(5))),
                   PLATFORM_FIELD(hidden_, PLATFORM_PRIVATE, PLATFORM_ATTRIBUTES(std::make_shared<Marker>(6))),
                   PLATFORM_READONLY_PROPERTY(Label, GetLabel, PLATFORM_ATTRIBUTES(std::make_shared<Marker>(7))),
                   PLATFORM_METHOD(Refresh, PLATFORM_ATTRIBUTES(std::make_shared<Marker>(8))), PLATFORM_METHOD(Plain),
                   PLATFORM_ATTRIBUTES(std::make_shared<Marker>(2)))
public:
    float Speed = 0;
    std::string GetLabel() const { return "d"; }
    void Refresh() {}
    void Plain() {}

private:
    double hidden_ = 0;
};

class Direct : public Platform::Object {
    PLATFORM_CLASS(Direct, "Kestrel.Reflected")
};

class AbstractMarked : public Platform::Object {
    PLATFORM_CLASS(AbstractMarked, "Kestrel.Reflected", PLATFORM_ABSTRACT, PLATFORM_ATTRIBUTES(std::make_shared<Marker>(1)))
};

template <class A, class B>
class Holder : public Platform::Object {
    PLATFORM_CLASS(Holder, "Kestrel.Reflected", PLATFORM_GENERIC_ARGS(A, B))
};

// A nested type of a generic class: generic, but its own name has no arity suffix.
template <class T>
class Inner : public Platform::Object {
    PLATFORM_CLASS(Inner, "Kestrel.Reflected", PLATFORM_GENERIC_ARGS(T), PLATFORM_NAME("Inner"))
};

class NoConstructor : public Platform::Object {
    PLATFORM_CLASS(NoConstructor, "Kestrel.Reflected")
public:
    explicit NoConstructor(int) {}
};

class Failing : public Platform::Object {
    PLATFORM_CLASS(Failing, "Kestrel.Reflected")
public:
    Failing() { throw std::runtime_error("constructor"); }
};

// Lives in a module with a platform name.
class EngineThing : public Platform::Object {
    PLATFORM_CLASS(EngineThing, "Platform.Engine", PLATFORM_ATTRIBUTES(std::make_shared<Marker>(9)))
};

}  // namespace Kestrel::Reflected

namespace Kestrel {
namespace {

using namespace Reflected;
using ::testing::ElementsAre;
using Platform::Type;
using Platform::TypeOf;

template <class Info>
std::vector<std::string> Names(const Platform::Sequence<const Info*>& items) {
    std::vector<std::string> out;
    for (const Info* item : items) out.push_back(item->Name());
    return out;
}

class TypeUtilModules : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::ResetModules();
        Platform::RegisterModule("Kestrel.Tests",
                                 {TypeOf<IShape>(), TypeOf<Base>(), TypeOf<Derived>(), TypeOf<Direct>(), TypeOf<AbstractMarked>(),
                                  TypeOf<Holder<int, std::string>>(), TypeOf<NoConstructor>()});
        Platform::RegisterModule("Platform.Engine.Core", {TypeOf<EngineThing>()});
    }
    void TearDown() override { Platform::ResetModules(); }
};

TEST(TypeUtil, GetAllBaseTypesStopsBelowTheRoot) {
    struct Case {
        const Type& type;
        bool includingCurrent;
        std::vector<std::string> names;
    } cases[] = {
        {TypeOf<Direct>(), false, {"Direct"}},
        {TypeOf<Direct>(), true, {"Direct"}},
        {TypeOf<Derived>(), true, {"Derived", "Base"}},
        {TypeOf<Derived>(), false, {"Base"}},
        {TypeOf<IShape>(), true, {"IShape"}},
        {TypeOf<IShape>(), false, {}},
        {TypeOf<Platform::Object>(), true, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(TypeUtil::GetAllBaseTypes(c.type, c.includingCurrent)), c.names) << c.type.Name();
}

TEST(TypeUtil, GetBaseTypesAndInterfacesListsInterfacesThenBasesRootLast) {
    EXPECT_THAT(Names(TypeUtil::GetBaseTypesAndInterfaces(&TypeOf<Derived>())), ElementsAre("IShape", "Base", "Object"));
    EXPECT_TRUE(Names(TypeUtil::GetBaseTypesAndInterfaces(nullptr)).empty());
}

TEST(TypeUtil, FieldsAndPropertiesWalkTheBaseClasses) {
    EXPECT_THAT(Names(TypeUtil::GetFieldsIncludingBaseClasses(TypeOf<Derived>())), ElementsAre("Speed", "hidden_", "baseField"));
    EXPECT_THAT(Names(TypeUtil::GetFieldsIncludingBaseClasses(TypeOf<Derived>(), &TypeOf<Base>())),
                ElementsAre("Speed", "hidden_"));
    // Without declared-only, the base's visible fields come again under the derived level.
    const auto all = Platform::BindingFlags::Instance | Platform::BindingFlags::Public | Platform::BindingFlags::NonPublic;
    EXPECT_THAT(Names(TypeUtil::GetFieldsIncludingBaseClasses(TypeOf<Derived>(), nullptr, all)),
                ElementsAre("Speed", "hidden_", "baseField", "baseField"));
    EXPECT_THAT(Names(TypeUtil::GetPropertiesIncludingBaseClasses(TypeOf<Derived>())), ElementsAre("Label", "Size"));
}

TEST_F(TypeUtilModules, RealTypesAreConcreteAndFromKeptModulesOnly) {
    EXPECT_THAT(Names(TypeUtil::GetAllRealTypes<IShape>()), ElementsAre("Base", "Derived"));
    EXPECT_THAT(Names(TypeUtil::GetAllRealTypes<Platform::Object>()),
                ElementsAre("Base", "Derived", "Direct", "Holder`2", "NoConstructor"));
    EXPECT_THAT(Names(TypeUtil::GetAllRealTypes([](const Type& t) { return t.Name().starts_with("D"); })),
                ElementsAre("Derived", "Direct"));
    ASSERT_EQ(TypeUtil::ListAssemblies().size(), 1u);
    EXPECT_EQ(TypeUtil::ListAssemblies().front()->FullName(), "Kestrel.Tests");
    EXPECT_EQ(TypeUtil::ListAssemblies([](const Platform::Module&) { return true; }).size(), 2u);
    EXPECT_THROW(TypeUtil::ListAssemblies(TypeUtil::ModuleFilter()), Platform::ArgumentNullException);
}

TEST_F(TypeUtilModules, TypesWithAttributeIncludeAbstractOnes) {
    EXPECT_THAT(Names(TypeUtil::GetTypesWithAttribute<Marker>()), ElementsAre("Derived", "AbstractMarked"));
    EXPECT_THAT(Names(TypeUtil::GetTypesWithAttribute<Marker>([](const Marker& m) { return m.Level > 1; })),
                ElementsAre("Derived"));
    std::vector<int> levels;
    for (const auto& [type, marker] : TypeUtil::GetTypesWithAttributeStore<Marker>()) levels.push_back(marker->Level);
    EXPECT_THAT(levels, ElementsAre(2, 1));

    // The platform module is read only when given.
    const Platform::Module& engine = *Platform::Modules().back();
    EXPECT_THAT(Names(TypeUtil::GetTypesWithAttribute<Marker>(engine)), ElementsAre("EngineThing"));
}

TEST_F(TypeUtilModules, SequencesReadTheRegistryAtEachEnumeration) {
    const auto types = TypeUtil::GetAllRealTypes<Direct>();
    Platform::ResetModules();
    EXPECT_TRUE(Names(types).empty());
    Platform::RegisterModule("Kestrel.Later", {TypeOf<Direct>()});
    EXPECT_THAT(Names(types), ElementsAre("Direct"));
    auto enumerator = types.GetEnumerator();
    EXPECT_THROW(enumerator.Reset(), Platform::NotSupportedException);
}

TEST(TypeUtil, MembersWithAttributeAndNamedMemberQueries) {
    const Type& derived = TypeOf<Derived>();
    std::vector<std::string> found;
    for (const auto& pair : TypeUtil::GetMembersWithAttribute<Marker>(derived))
        found.push_back(pair.A->Name() + std::to_string(pair.B->Level));
    EXPECT_THAT(found, ElementsAre("Speed5", "Label7", "Refresh8"));

    const auto nonPublic = Platform::BindingFlags::Instance | Platform::BindingFlags::NonPublic;
    found.clear();
    for (const auto& pair : TypeUtil::GetMembersWithAttribute<Marker>(derived, nonPublic)) found.push_back(pair.A->Name());
    EXPECT_THAT(found, ElementsAre("hidden_"));
    EXPECT_EQ(TypeUtil::GetMethodsWithAttribute<Marker>(derived).ToVector().size(), 1u);
    EXPECT_EQ(TypeUtil::GetFieldsWithAttribute<Marker>(derived).ToVector().front().B->Level, 5);
    EXPECT_EQ(TypeUtil::GetPropertiesWithAttribute<Marker>(derived).ToVector().front().A->Name(), "Label");

    EXPECT_EQ(TypeUtil::MemberAttribute<Marker>(derived, "HIDDEN_")->Level, 6);
    EXPECT_EQ(TypeUtil::MemberAttribute<Marker>(derived, "Plain"), nullptr);
    EXPECT_EQ(TypeUtil::MemberAttribute<Marker>(derived, "missing"), nullptr);

    EXPECT_EQ(TypeUtil::GetFieldOrPropertyType(derived, "hidden_"), &TypeOf<double>());
    EXPECT_EQ(TypeUtil::GetFieldOrPropertyType(derived, "baseField"), &TypeOf<int>());
    EXPECT_EQ(TypeUtil::GetFieldOrPropertyType(derived, "Label"), &TypeOf<std::string>());
    EXPECT_EQ(TypeUtil::GetFieldOrPropertyType(derived, "Refresh"), nullptr);
}

TEST(TypeUtil, ReadableNamesSpellGenericArguments) {
    EXPECT_EQ(TypeUtil::ReadableName(TypeOf<Holder<int, std::vector<std::string>>>()), "Holder<Int32,List<String>>");
    EXPECT_EQ(TypeUtil::ReadableName(TypeOf<Inner<float>>()), "Inner<Single>");
    EXPECT_EQ(TypeUtil::ReadableName(TypeOf<Direct>()), "Direct");
    EXPECT_EQ(TypeUtil::ReadableMainName(TypeOf<Holder<int, int>>()), "Holder");
    EXPECT_EQ(TypeUtil::ReadableMainName(TypeOf<Inner<int>>()), "Inner");
}

TEST(TypeUtil, NewGivesNoneOnEveryFailure) {
    EXPECT_NE(TypeUtil::New<IShape>(TypeOf<Derived>()), nullptr);
    EXPECT_EQ(TypeUtil::New<Derived>(TypeOf<Base>()), nullptr);  // not a Derived
    EXPECT_EQ(TypeUtil::New<Platform::Object>(TypeOf<NoConstructor>()), nullptr);
    EXPECT_EQ(TypeUtil::New<Platform::Object>(TypeOf<Failing>()), nullptr);
    EXPECT_EQ(TypeUtil::New<Platform::Object>(TypeOf<AbstractMarked>()), nullptr);
}

TEST(TypeUtil, FieldInfoComparerMatchesDeclaringTypeAndName) {
    const TypeUtil::FieldInfoComparer comparer;
    const auto& speed = *TypeOf<Derived>().GetField("Speed");
    const auto& baseField = *TypeOf<Derived>().GetField("baseField");
    EXPECT_TRUE(comparer.Equals(speed, *TypeOf<Derived>().DeclaredFields().data()));
    EXPECT_FALSE(comparer.Equals(speed, baseField));
    EXPECT_EQ(comparer.GetHashCode(speed), comparer.GetHashCode(*TypeOf<Derived>().GetField("Speed")));
}

}  // namespace
}  // namespace Kestrel
