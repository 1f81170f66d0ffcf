/*
 * Registers the framework's modules and then the app's, and checks that the app's follow and that
 * registering them again changes nothing. It then gathers the types of all modules and checks that
 * none is listed twice and that each base, interface and generic argument is listed too. The
 * module registry is global, so the test resets it before and after.
 */
#include "app/shell/AppModule.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/ui/FrameworkUiModule.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"

namespace Parlorama {
namespace {

using Platform::Module;
using Platform::Type;

std::vector<std::string> ModuleNames() {
    std::vector<std::string> names;
    for (const Module* m : Platform::Modules()) names.push_back(m->FullName());
    return names;
}

TEST(AppModules, FollowTheFrameworkOnceWithEveryBaseListedBefore) {
    Platform::ResetModules();
    Corvane::RegisterFrameworkModules();
    const std::size_t framework = ModuleNames().size();
    RegisterAppModules();
    const std::vector<std::string> first = ModuleNames();
    RegisterAppModules();
    EXPECT_EQ(ModuleNames(), first);
    ASSERT_GT(first.size(), framework);
    // The framework's count is also the index of the first app module.
    EXPECT_EQ(first[framework], AppModuleName);

    std::set<const Type*> seen;
    for (const Module* m : Platform::Modules())
        for (const Type* t : m->Types()) EXPECT_TRUE(seen.insert(t).second) << t->FullName() << " is listed twice";
    // Runs only after all types are gathered, so a type is found whichever module lists it.
    for (const Type* t : seen) {
        if (t->BaseType() != nullptr) {
            EXPECT_TRUE(seen.contains(t->BaseType())) << t->BaseType()->FullName() << " of " << t->FullName();
        }
        for (const Type* i : t->GetInterfaces()) EXPECT_TRUE(seen.contains(i)) << i->FullName() << " of " << t->FullName();
        for (const Type* g : t->GenericArguments()) EXPECT_TRUE(seen.contains(g)) << g->FullName() << " of " << t->FullName();
    }
    Platform::ResetModules();
}

}  // namespace
}  // namespace Parlorama
