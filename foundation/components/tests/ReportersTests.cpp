/*
 * Checks three things: reporters that turn a node's frame callbacks into events, parent assets
 * that list their children, and the registration of the components module. The tests on the
 * fixture create nodes and assets in an engine that is reset around each of them. The module test
 * uses no fixture, since it works on the module registry and resets that itself.
 */
#include "foundation/components/Reporters.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/components/ComponentsModule.h"
#include "foundation/components/ParentAsset.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/runtime/TypeRegistry.h"

namespace Kestrel::Components::Testing {

using Platform::SceneNode;
using ::testing::ElementsAre;

// Resets the engine before and after each test, so that nodes, assets and time settings do not
// carry over to the next one.
class ReporterTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Engine::Reset(); }
    void TearDown() override { Platform::Engine::Reset(); }
};

TEST_F(ReporterTest, GetAddsOneReporterWhoseEventRunsEachFrameWhileItsNodeIsActive) {
    SceneNode& node = SceneNode::Create("view");
    UpdateRepoter& reporter = Reporter<UpdateRepoter>::Get(node);
    // A second Get has to find the reporter already on the node and not add another.
    EXPECT_EQ(&Reporter<UpdateRepoter>::Get(node), &reporter);
    EXPECT_EQ(node.GetComponents<UpdateRepoter>().size(), 1u);

    int calls = 0;
    const Platform::EventToken token = reporter.UpdateEvent.Add([&calls] { ++calls; });
    Platform::Engine::RunFrames(3, 0.1f);
    EXPECT_EQ(calls, 3);

    // The two ways to silence a reporter are tried one at a time: first the node is inactive, then
    // the node is active again but the reporter is disabled.
    node.SetActive(false);
    Platform::Engine::RunFrames(2, 0.1f);
    EXPECT_EQ(calls, 3);
    node.SetActive(true);
    reporter.SetEnabled(false);
    Platform::Engine::RunFrame(0.1f);
    EXPECT_EQ(calls, 3);

    reporter.SetEnabled(true);
    // The failed removal must leave the real handler in place, which the next frame shows by
    // raising calls to 4.
    EXPECT_FALSE(reporter.UpdateEvent.Remove(Platform::EventToken{token.Id + 100}));  // never added: no change
    Platform::Engine::RunFrame(0.1f);
    EXPECT_EQ(calls, 4);
    // Fetched through Get again: the token is valid there because it is the same reporter.
    EXPECT_TRUE(Reporter<UpdateRepoter>::Get(node).UpdateEvent.Remove(token));
    Platform::Engine::RunFrame(0.1f);
    EXPECT_EQ(calls, 4);
}

TEST_F(ReporterTest, FixedUpdateReporterRunsOncePerPhysicsStepAndCopiesStartWithoutHandlers) {
    SceneNode& node = SceneNode::Create("body");
    FixedUpdateReporter& reporter = Reporter<FixedUpdateReporter>::Get(node);
    int steps = 0;
    reporter.FixedUpdateEvent.Add([&steps] { ++steps; });
    Platform::Time::SetFixedDeltaTime(0.02f);
    // A frame of zero length lets the node start without adding any time, so the step count below
    // comes from the next frame alone.
    Platform::Engine::RunFrame(0.0f);  // started
    // 0.1 seconds at a fixed step of 0.02 make 5 steps.
    Platform::Engine::RunFrame(0.1f);
    EXPECT_EQ(steps, 5);

    SceneNode& copy = Platform::EngineObject::Instantiate(node);
    ASSERT_NE(copy.GetComponent<FixedUpdateReporter>(), nullptr);
    // The copy has the component but not the lambda, so steps cannot be raised through the copy.
    EXPECT_EQ(copy.GetComponent<FixedUpdateReporter>()->FixedUpdateEvent.Count(), 0);
    // The original has no UpdateRepoter, so this Get adds a fresh one to the copy.
    EXPECT_EQ(Reporter<UpdateRepoter>::Get(copy).UpdateEvent.Count(), 0);
}

// The child type that LayoutSet expects.
class Layout : public Platform::DataAssetT<Layout, ChildAsset> {
    PLATFORM_CLASS(Layout, "Kestrel.Components.Testing")
};

// A child asset that is not a Layout, needed to make the typed Items() fail.
class Other : public Platform::DataAssetT<Other, ChildAsset> {
    PLATFORM_CLASS(Other, "Kestrel.Components.Testing")
};

// A parent whose typed Items() gives Layout pointers.
class LayoutSet : public Platform::DataAssetT<LayoutSet, ParentAsset<Layout>> {
    PLATFORM_CLASS(LayoutSet, "Kestrel.Components.Testing")

public:
    std::string DefaultChildName() const override { return "New Layout"; }
};

TEST_F(ReporterTest, ParentAssetViewsAndTypedCopiesOfTheChildren) {
    LayoutSet& parent = Platform::DataAsset::Create<LayoutSet>();
    EXPECT_EQ(parent.DefaultChildName(), "New Layout");
    const ParentAsset<>& untyped = parent;
    // Taken while the list is still empty, so that the count of 2 further down proves the view
    // reads the parent's list and holds no snapshot.
    const auto view = untyped.Items();
    EXPECT_EQ(view.Count(), 0);
    EXPECT_TRUE(parent.Items().empty());

    Layout& first = Platform::DataAsset::Create<Layout>();
    parent.Children.emplace_back(first);
    // An empty reference counts as an entry: it shows in the view's count and comes out as null in
    // the typed list.
    parent.Children.emplace_back(nullptr);
    EXPECT_EQ(view.Count(), 2);  // the view shows later changes
    EXPECT_EQ(view[0], &first);
    // With two entries, index 2 is the first one past the end.
    EXPECT_THROW(view[2], Platform::IndexOutOfRangeException);

    const std::vector<Layout*> typed = parent.Items();
    EXPECT_THAT(typed, ElementsAre(&first, nullptr));
    // Children accepts any child asset; the mismatch comes to light when Items() converts the
    // entries to Layout.
    parent.Children.emplace_back(Platform::DataAsset::Create<Other>());
    EXPECT_EQ(typed.size(), 2u);  // a copy
    EXPECT_THROW(parent.Items(), Platform::InvalidCastException);

    Platform::EngineObject::DestroyImmediate(parent);
    // The view depends on its parent, so even asking for the count throws once the parent is
    // destroyed.
    EXPECT_THROW(view.Count(), Platform::MissingReferenceException);
}

// Content sets the children by the member's name, as a list of references.
TEST_F(ReporterTest, TheChildrenAreARegisteredMember) {
    LayoutSet& parent = Platform::DataAsset::Create<LayoutSet>();
    Layout& child = Platform::DataAsset::Create<Layout>();
    const Platform::MemberInfo* member = parent.GetType().FindDataMember("Children");
    ASSERT_NE(member, nullptr);
    const Platform::Type& list = member->ValueType();
    ASSERT_TRUE(list.IsList());
    const Platform::Type& item = *list.GetElementType();
    // The references are made by the list's own element type, as the test knows the member just
    // through its type information. The null one checks that empty entries pass this way too.
    const Platform::Any items[] = {item.MakeReference(&child), item.MakeReference(nullptr)};
    member->SetValue(&parent, list.MakeList(items));
    EXPECT_THAT(parent.Items(), ElementsAre(&child, nullptr));
}

// Starts from an emptied registry and registers twice. The module being last in the list shows
// that it was added after those it builds on.
TEST(ComponentsModuleTest, RegistersAfterTheFoundationOnce) {
    Platform::ResetModules();
    RegisterComponentsModule();
    RegisterComponentsModule();
    const Platform::Module* module = Platform::FindModule(ComponentsModuleName);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(Platform::Modules().back(), module);
    EXPECT_EQ(Platform::FindType("Kestrel.Components.UpdateRepoter"), &Platform::TypeOf<UpdateRepoter>());
    // A type found by name is not enough; it must also be recorded as belonging to this module.
    EXPECT_EQ(Platform::TypeOf<UpdateRepoter>().DeclaringModule(), module);
    EXPECT_EQ(Platform::TypeOf<ParentAsset<>>().DeclaringModule(), module);
    Platform::ResetModules();
}

}  // namespace Kestrel::Components::Testing
