/*
 * Checks which members a reflection lookup returns for each combination of binding flags. Root and
 * Leaf register their members through macros, and the lookups start from TypeOf<Leaf>(), so
 * results mix declared and inherited members. Expected lists are compared in order, which makes
 * the order of registration part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Lookup {

// Protected and private members state their access in the registration, and members without a
// marker are found as public. RootStatic has no marker for being static, yet lookups must still
// treat it as static.
class Root : public Platform::Object {
    PLATFORM_CLASS(Root, "Kestrel.Lookup", PLATFORM_FIELD(rootPublic), PLATFORM_FIELD(rootProtected, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(rootPrivate, PLATFORM_PRIVATE), PLATFORM_FIELD(RootStatic),
                   PLATFORM_READONLY_PROPERTY(Size, GetSize), PLATFORM_METHOD(Reset))
public:
    int rootPublic = 0;
    static int RootStatic;
    int GetSize() const { return 1; }
    void Reset() {}

protected:
    int rootProtected = 0;

private:
    int rootPrivate = 0;
};
int Root::RootStatic = 0;

class Leaf : public Root {
    PLATFORM_CLASS(Leaf, "Kestrel.Lookup", PLATFORM_FIELD(leafPrivate, PLATFORM_PRIVATE), PLATFORM_FIELD(LeafPublic),
                   PLATFORM_FIELD(LeafStatic))
public:
    int LeafPublic = 0;
    static int LeafStatic;

private:
    int leafPrivate = 0;
};
int Leaf::LeafStatic = 0;

}  // namespace Kestrel::Lookup

namespace {

using namespace Kestrel::Lookup;
using Platform::BindingFlags;
using Platform::TypeOf;

constexpr BindingFlags Instance = BindingFlags::Instance;
constexpr BindingFlags Static = BindingFlags::Static;
constexpr BindingFlags Public = BindingFlags::Public;
constexpr BindingFlags NonPublic = BindingFlags::NonPublic;

// Keeps the order of the lookup result, so comparing the names also checks the order.
template <class Info>
std::vector<std::string> Names(const std::vector<const Info*>& members) {
    std::vector<std::string> out;
    for (const auto* m : members) out.push_back(m->Name());
    return out;
}

TEST(BindingFlags, InheritedMembersExcludeBasePrivatesAndBaseStatics) {
    using V = std::vector<std::string>;
    // Leaf's own members come first in registration order, followed by the inherited ones. A
    // lookup needs at least one flag from each pair, Instance or Static and Public or NonPublic,
    // otherwise the result is empty.
    struct Case {
        BindingFlags flags;
        V names;
    } cases[] = {
        {Instance | Public | NonPublic, V{"leafPrivate", "LeafPublic", "rootPublic", "rootProtected"}},
        {Instance | Public | NonPublic | BindingFlags::DeclaredOnly, V{"leafPrivate", "LeafPublic"}},
        {Instance | Public, V{"LeafPublic", "rootPublic"}},
        {Instance | NonPublic, V{"leafPrivate", "rootProtected"}},
        {Static | Public, V{"LeafStatic"}},
        {Static | Public | BindingFlags::FlattenHierarchy, V{"LeafStatic", "RootStatic"}},
        {Public | NonPublic, V{}},  // neither instance nor static
        {Instance, V{}},            // neither public nor non-public
    };
    for (const auto& c : cases)
        EXPECT_EQ(Names(TypeOf<Leaf>().GetFields(c.flags)), c.names) << static_cast<unsigned>(c.flags);
}

TEST(BindingFlags, NamedLookupsHonourCaseAndKind) {
    const auto& leaf = TypeOf<Leaf>();
    // Asking for non-public members is not enough here: a base's private field is found only
    // through the base type itself.
    EXPECT_EQ(leaf.GetField("rootPrivate", Instance | Public | NonPublic), nullptr);
    EXPECT_NE(TypeOf<Root>().GetField("rootPrivate", Instance | NonPublic), nullptr);
    EXPECT_EQ(leaf.GetField("leafpublic", Instance | Public), nullptr);
    ASSERT_NE(leaf.GetField("leafpublic", Instance | Public | BindingFlags::IgnoreCase), nullptr);
    // An inherited property still reports Root, where it was declared.
    EXPECT_EQ(leaf.GetProperty("Size", Instance | Public)->DeclaringType(), TypeOf<Root>());

    // Fields come first, then properties, then methods. The static fields are missing because
    // Static was not asked for.
    EXPECT_EQ(Names(leaf.GetMembers(Instance | Public)), (std::vector<std::string>{"LeafPublic", "rootPublic", "Size", "Reset"}));
    const auto found = leaf.GetMember("RESET", Instance | Public | BindingFlags::IgnoreCase);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->MemberType(), Platform::MemberTypes::Method);
    // Size exists as a property, and a field lookup must not find it.
    EXPECT_EQ(leaf.GetField("Size", Instance | Public), nullptr);
}

}  // namespace
