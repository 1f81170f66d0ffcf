/*
 * Checks the registry of modules that the platform and foundation libraries fill: which modules it
 * holds and in what order, which types they list, and what lookups and reflection queries return
 * from it. The registry is shared by the whole process, so the fixture empties it and registers
 * the foundation before a test, then empties it again afterwards. The tests walk
 * Platform::Modules() and the Types() of a module, and compare types by address, so equal names on
 * two different Type objects do not count as a match. ModuleNames() and Snapshot() capture the
 * registry's state for those comparisons.
 */
#include "foundation/engine/FoundationEngineModule.h"

#include <cxxabi.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/CoreModule.h"
#include "foundation/core/tasks/DurationTask.h"
#include "foundation/core/tasks/ITask.h"
#include "foundation/core/tasks/Task.h"
#include "foundation/core/util/TypeUtil.h"
#include "foundation/engine/IPoolable.h"
#include "foundation/engine/Pooled.h"
#include "foundation/engine/effects/VisualEffect.h"
#include "foundation/math/MathModule.h"
#include "foundation/math/geometry/Rope2D.h"
#include "foundation/math/grid/GridShape.h"
#include "foundation/math/numbers/Side.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineModule.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/runtime/RuntimeModule.h"
#include "platform/runtime/Type.h"
#include "platform/runtime/TypeRegistry.h"

namespace Kestrel::Testing {
namespace {

using Platform::Module;
using Platform::Type;
using Platform::TypeOf;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Keeps the registry's own order, so a comparison with LoadOrder checks sequence as well as
// membership.
std::vector<std::string> ModuleNames() {
    std::vector<std::string> names;
    for (const Module* m : Platform::Modules()) names.push_back(m->FullName());
    return names;
}

// Each module with the identities of its types, to compare registrations.
std::vector<std::pair<const Module*, std::vector<const Type*>>> Snapshot() {
    // The type lists stored here belong to the snapshot, so they can still be compared after the
    // registry has been reset. After a reset the tests use only these lists and the size, not the
    // module pointers.
    std::vector<std::pair<const Module*, std::vector<const Type*>>> out;
    for (const Module* m : Platform::Modules()) out.emplace_back(m, m->Types());
    return out;
}

// Gives the C++ name rather than the reflected one: a std::string is reflected as System.String,
// but its C++ name starts with std::.
std::string CppName(const Type& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so the owner has to release it with free,
    // not delete.
    std::unique_ptr<char, decltype(&std::free)> text(
        abi::__cxa_demangle(type.TypeIndex().name(), nullptr, nullptr, &status), &std::free);
    // A failed demangling falls back to the raw name. That name has no readable namespace prefix,
    // so the prefix checks of the caller then report the type instead of reading a null pointer.
    return status == 0 && text ? std::string(text.get()) : std::string(type.TypeIndex().name());
}

// The expected order, matched position by position: thirteen platform modules, then the three of
// the foundation. A newly registered module needs an entry here at the place where it is
// registered.
const std::vector<std::string> LoadOrder = {
    "Platform.Runtime",      "Platform.Engine.Core",      "Platform.Engine.Rendering", "Platform.Engine.Physics2D",
    "Platform.Engine.Audio", "Platform.Engine.Animation", "Platform.Engine.Physics3D", "Platform.Engine.Input",
    "Platform.Engine.UI",    "Platform.Engine.Net",       "Platform.Engine.Video",     "Platform.Engine.Bundles",
    "Platform.Engine.Gui",   "Kestrel.Core",              "Kestrel.Math",              "Kestrel.Engine",
};

class FoundationModules : public ::testing::Test {
protected:
    // The reset comes first because registration adds to what is already there; modules left by an
    // earlier test in the same process would otherwise keep their place and change the order.
    void SetUp() override {
        Platform::ResetModules();
        RegisterFoundationModules();
    }
    void TearDown() override { Platform::ResetModules(); }
};

TEST_F(FoundationModules, ListsTheLibrariesInLoadOrderEachTypeOnce) {
    EXPECT_THAT(ModuleNames(), ElementsAreArray(LoadOrder));
    // Both sets live outside the module loop, so a type listed by two different modules is caught
    // as well as one listed twice by the same module.
    std::set<const Type*> seen;
    std::set<std::string> fullNames;
    for (const Module* m : Platform::Modules()) {
        EXPECT_FALSE(m->Types().empty()) << m->FullName();
        for (const Type* t : m->Types()) {
            // insert() reports false in its second member when the address was already present.
            EXPECT_TRUE(seen.insert(t).second) << t->FullName() << " is listed twice";
            // Instantiations of one generic share its name and differ by their arguments.
            std::string identity = t->FullName();
            // Without the arguments, two instantiations of Vask.IClonable`1 would look like a
            // clash. With them, the identity is that name, a comma and the argument's full name.
            for (const Type* g : t->GenericArguments()) identity += "," + g->FullName();
            EXPECT_TRUE(fullNames.insert(identity).second) << "two types named " << identity;
            // The link from a type back to its module must agree with the list in which the type
            // was found.
            EXPECT_EQ(t->DeclaringModule(), m) << t->FullName();
        }
    }
    // Every base, interface and generic argument of a listed type is listed too: a declaration
    // left out of its library's list shows up here as soon as a listed type names it.
    for (const Type* t : seen) {
        // This pass has to wait until the set is complete, since a type may name one that a later
        // module lists. Types without a base return null and are skipped.
        if (t->BaseType() != nullptr) {
            EXPECT_TRUE(seen.contains(t->BaseType())) << t->BaseType()->FullName();
        }
        for (const Type* i : t->GetInterfaces()) EXPECT_TRUE(seen.contains(i)) << i->FullName() << " of " << t->FullName();
        for (const Type* g : t->GenericArguments()) EXPECT_TRUE(seen.contains(g)) << g->FullName() << " of " << t->FullName();
    }
}

TEST_F(FoundationModules, RegisteringAgainAddsNothingAndResetStartsOver) {
    const auto before = Snapshot();
    RegisterFoundationModules();
    Platform::RegisterRuntimeModule();
    Platform::RegisterEngineModules();
    Platform::RegisterAudioModule();
    RegisterCoreModule();
    RegisterMathModule();
    RegisterEngineModule();
    // The comparison covers module pointers as well as type pointers, so replacing a module by an
    // equal new one would fail here too.
    EXPECT_EQ(Snapshot(), before);

    Platform::ResetModules();
    EXPECT_TRUE(Platform::Modules().empty());
    // The Type object itself outlives the reset and merely loses its module. That is why the lists
    // in the earlier snapshot can be compared with the new ones below.
    EXPECT_EQ(TypeOf<Vask::Task>().DeclaringModule(), nullptr);
    RegisterFoundationModules();
    EXPECT_THAT(ModuleNames(), ElementsAreArray(LoadOrder));
    // An assertion rather than an expectation, because the loop below indexes the new module list
    // by the old size.
    ASSERT_EQ(Platform::Modules().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(Platform::Modules()[i]->Types(), before[i].second);

    // Libraries registered by hand first keep their place; the entry point adds the rest.
    Platform::ResetModules();
    // The list is now filled in two stages, and the result must still equal the order that a
    // single call gives.
    Platform::RegisterRuntimeModule();
    Platform::RegisterEngineModules();
    RegisterFoundationModules();
    EXPECT_THAT(ModuleNames(), ElementsAreArray(LoadOrder));
}

TEST_F(FoundationModules, FindsATypeOfEachLibraryInItsModule) {
    struct Case {
        // A reference, so that taking its address below yields the very object that the registry
        // should return.
        const Type& type;
        std::string_view fullName;
        std::string_view module;
    };
    const Case cases[] = {
        {TypeOf<Platform::Object>(), "System.Object", "Platform.Runtime"},
        {TypeOf<std::string>(), "System.String", "Platform.Runtime"},
        {TypeOf<Platform::SceneNode>(), "Platform.SceneNode", "Platform.Engine.Core"},
        {TypeOf<Platform::MeshRenderer>(), "Platform.MeshRenderer", "Platform.Engine.Rendering"},
        {TypeOf<Platform::Rigidbody2D>(), "Platform.Rigidbody2D", "Platform.Engine.Physics2D"},
        {TypeOf<Platform::AudioSource>(), "Platform.AudioSource", "Platform.Engine.Audio"},
        {TypeOf<Platform::Animator>(), "Platform.Animator", "Platform.Engine.Animation"},
        {TypeOf<Platform::Rigidbody>(), "Platform.Rigidbody", "Platform.Engine.Physics3D"},
        {TypeOf<Vask::Task>(), "Vask.Task", "Kestrel.Core"},
        {TypeOf<Vask::IClonable<Vask::ITask>>(), "Vask.IClonable`1", "Kestrel.Core"},
        {TypeOf<Platform::IDisposable>(), "System.IDisposable", "Platform.Runtime"},
        {TypeOf<Grid::GridShape>(), "Kestrel.Grid.GridShape", "Kestrel.Math"},
        {TypeOf<SideFlags>(), "Kestrel.SideFlags", "Kestrel.Math"},
        {TypeOf<Pooling::Pooled>(), "Kestrel.Pooling.Pooled", "Kestrel.Engine"},
        {TypeOf<Engine::Effects::VisualEffect>(), "Kestrel.Engine.Effects.VisualEffect", "Kestrel.Engine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fullName));
        // Looking up by name must lead to the same object as TypeOf; "System.String", for
        // instance, has to return the Type of std::string.
        EXPECT_EQ(Platform::FindType(c.fullName), &c.type);
        // Stops the test before the next line would dereference a null module.
        ASSERT_NE(c.type.DeclaringModule(), nullptr);
        EXPECT_EQ(c.type.DeclaringModule()->FullName(), c.module);
        EXPECT_EQ(Platform::FindModule(c.module), c.type.DeclaringModule());
    }
    // An unknown module name gives null and does not throw.
    EXPECT_EQ(Platform::FindModule("Kestrel.Missing"), nullptr);
}

TEST_F(FoundationModules, ReflectionQueriesSeeOnlyTheFoundationModules) {
    std::vector<std::string> kept;
    for (const Module* m : TypeUtil::ListAssemblies()) kept.push_back(m->FullName());
    // Of the sixteen registered modules, the thirteen platform ones are filtered out and the
    // remaining three keep their load order.
    EXPECT_THAT(kept, ElementsAre("Kestrel.Core", "Kestrel.Math", "Kestrel.Engine"));

    // The predicate accepts everything, so whatever is missing from the result was left out by
    // GetAllRealTypes itself: abstract types and those of the platform.
    const auto real = TypeUtil::GetAllRealTypes([](const Type&) { return true; }).ToVector();
    EXPECT_THAT(real, ::testing::Contains(&TypeOf<Vask::WaitTask>()));
    EXPECT_THAT(real, ::testing::Contains(&TypeOf<Pooling::Pooled>()));
    for (const Type* t : real) {
        SCOPED_TRACE(t->FullName());
        EXPECT_FALSE(t->IsAbstract());
        EXPECT_FALSE(t->DeclaringModule()->FullName().starts_with("Platform."));
    }
    // Derived from an engine class, but only the foundation's own kinds are reported.
    const auto behaviours = TypeUtil::GetAllRealTypes<Platform::Behaviour>().ToVector();
    EXPECT_THAT(behaviours, ::testing::Contains(&TypeOf<Components::Rope2D>()));
    EXPECT_THAT(behaviours, ::testing::Not(::testing::Contains(&TypeOf<Platform::SpriteRenderer>())));
}

// The platform's modules hold the platform's C++ types (and the built-in ones), the foundation's
// hold its own; reflected names of the engine layer and of the task model point the same way.
TEST_F(FoundationModules, EachTypeSitsInTheModuleOfItsLibrary) {
    for (const Module* m : Platform::Modules()) {
        const bool platform = m->FullName().starts_with("Platform.");
        for (const Type* t : m->Types()) {
            const std::string cpp = CppName(*t);
            SCOPED_TRACE(m->FullName() + ": " + cpp);
            const bool foundationCpp =
                cpp.starts_with("Kestrel::") || cpp.starts_with("Vask::") || cpp.starts_with("Code::Lib::Kestrel::");
            if (platform) {
                EXPECT_FALSE(foundationCpp);
                // Built-in types such as int have no Platform:: prefix in C++, so they are
                // admitted by their reflected namespace, System.
                EXPECT_TRUE(cpp.starts_with("Platform::") || t->Namespace() == "System");
            } else {
                EXPECT_TRUE(foundationCpp);
            }
            // These three checks read as "if the first part is false, the second must hold". A
            // type in namespace Platform must sit in a Platform.Engine module, while a type in any
            // other namespace passes this line unexamined.
            EXPECT_TRUE(t->Namespace() != "Platform" || m->FullName().starts_with("Platform.Engine."));
            EXPECT_TRUE(t->Namespace() != "Vask" || m->FullName() == "Kestrel.Core");
            // Runs the other way round from the two before it: being in the runtime module demands
            // the namespace System, but a System type may also live elsewhere.
            EXPECT_TRUE(m->FullName() != "Platform.Runtime" || t->Namespace() == "System");
        }
    }
}

}  // namespace
}  // namespace Kestrel::Testing
