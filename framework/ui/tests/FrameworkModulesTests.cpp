/*
 * Registers the framework modules twice and checks the registry they leave behind: the second call
 * must change nothing, the last three modules have a fixed order, and every type that a listed
 * type refers to is listed too. The fixture resets the registry on both sides of the test.
 */
#include "framework/ui/FrameworkUiModule.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"

namespace Corvane::Testing {
namespace {

using Platform::Module;
using Platform::Type;

std::vector<std::string> ModuleNames() {
    std::vector<std::string> names;
    for (const Module* m : Platform::Modules()) names.push_back(m->FullName());
    return names;
}

class FrameworkModules : public ::testing::Test {
protected:
    void SetUp() override { Platform::ResetModules(); }
    void TearDown() override { Platform::ResetModules(); }
};

TEST_F(FrameworkModules, FollowTheFoundationOnceEachWithEveryBaseListedBefore) {
    RegisterFrameworkModules();
    const std::vector<std::string> first = ModuleNames();
    RegisterFrameworkModules();
    EXPECT_EQ(ModuleNames(), first);
    // Fewer than three modules must stop the test here, because end() - 3 below would then point
    // before the first name.
    ASSERT_GE(first.size(), 3u);
    EXPECT_THAT(std::vector<std::string>(first.end() - 3, first.end()),
                ::testing::ElementsAre("Kestrel.Components", "Corvane.Services", "Corvane.UI"));

    // A type's base, interfaces and generic arguments come from its own or an earlier module.
    std::set<const Type*> seen;
    for (const Module* m : Platform::Modules()) {
        for (const Type* t : m->Types()) {
            // insert reports false for a pointer already in the set, so a type listed twice by one
            // module, or once each by two, fails here.
            EXPECT_TRUE(seen.insert(t).second) << t->FullName() << " is listed twice";
            EXPECT_EQ(t->DeclaringModule(), m) << t->FullName();
        }
    }
    for (const Type* t : seen) {
        // A type without a base returns null and has nothing to look up.
        if (t->BaseType() != nullptr) {
            EXPECT_TRUE(seen.contains(t->BaseType())) << t->BaseType()->FullName() << " of " << t->FullName();
        }
        for (const Type* i : t->GetInterfaces()) EXPECT_TRUE(seen.contains(i)) << i->FullName() << " of " << t->FullName();
        for (const Type* g : t->GenericArguments()) EXPECT_TRUE(seen.contains(g)) << g->FullName() << " of " << t->FullName();
    }
}

}  // namespace
}  // namespace Corvane::Testing
