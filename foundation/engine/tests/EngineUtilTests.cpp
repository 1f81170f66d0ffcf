/*
 * Checks the EngineUtil helpers by building small scenes in the platform engine, calling a helper
 * and comparing the nodes, components, lists or log entries it leaves behind. The fixture resets
 * the engine around each test and supplies a parented template for cloning and a small named tree
 * for searches and walks. Expected walk results are written in visit order, so they depend on the
 * order in which that tree's siblings are created. Deferred destruction is observed through Ref
 * handles: a test takes the handle first, calls the helper, runs a frame, and only then expects
 * the handle to test false.
 */
#include "foundation/engine/EngineUtil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "foundation/engine/Pool.h"
#include "foundation/engine/SceneNodeContainer.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FloatMath.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/runtime/Arithmetic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace Kestrel::Engine::Testing {

using Platform::Bounds;
using Platform::EngineObject;
using Platform::FloatMath;
using Platform::LogType;
using Platform::Material;
using Platform::Quaternion;
using Platform::Ref;
using Platform::SceneNode;
using Platform::Transform;
using Platform::Vector2;
using Platform::Vector3;
using ::testing::ElementsAre;

// A minimal component for tests that need to find, copy or count something which no other code
// adds to a node.
class Marker : public Platform::ComponentT<Marker> {
    PLATFORM_CLASS(Marker, "Kestrel.Engine.Testing")

public:
    // Set to tell one instance from another: a clone must carry the template's number over, and
    // predicates can pick out a marker by it.
    int value = 0;
};

// Tests create nodes freely and do not clean up after themselves. They count on starting from an
// empty engine; the input test, for instance, makes its first call while no event system exists.
class EngineUtilTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Engine::Reset(); }
    void TearDown() override { Platform::Engine::Reset(); }

    // A marked node at local (1, 2, 3), turned and scaled, under a parent moved to (10, 0, 0).
    Marker& MakeTemplate() {
        SceneNode& parent = SceneNode::Create("parent");
        parent.transform().SetLocalPosition(Vector3(10, 0, 0));
        SceneNode& node = SceneNode::Create("template");
        // Passing false makes the local values count from the parent, so the node stands at (11,
        // 2, 3) in the world while its local position is (1, 2, 3). The cloning tests need these
        // two to differ, or they could not tell which one a copy took.
        node.transform().SetParent(&parent.transform(), false);
        node.transform().SetLocalPosition(Vector3(1, 2, 3));
        node.transform().SetLocalRotation(Quaternion::Euler(0, 0, 30));
        node.transform().SetLocalScale(Vector3(2, 2, 2));
        return node.AddComponent<Marker>();
    }

    // Returns the new child, so calls can be nested to build deeper levels. Children are appended
    // in call order, which is the sibling order the walks are expected to follow.
    static SceneNode& Child(SceneNode& parent, const std::string& name) {
        SceneNode& child = SceneNode::Create(name);
        child.transform().SetParent(&parent.transform(), false);
        return child;
    }

    // root { a { a1, a2 }, b { b1 } }
    SceneNode& MakeTree() {
        SceneNode& root = SceneNode::Create("root");
        SceneNode& a = Child(root, "a");
        Child(a, "a1");
        Child(a, "a2");
        // The inner call makes b and the outer one hangs b1 beneath it. This gives six nodes in
        // all, with a depth-first order of root, a, a1, a2, b, b1.
        Child(Child(root, "b"), "b1");
        return root;
    }

    // Turns node pointers into names, so a failed match prints readable text. Each pointer is
    // dereferenced, so the list must hold no null or destroyed node.
    static std::vector<std::string> Names(const std::vector<SceneNode*>& nodes) {
        std::vector<std::string> names;
        for (const SceneNode* node : nodes) names.push_back(node->name());
        return names;
    }
};

// ---- Cloning ------------------------------------------------------------------------------------

TEST_F(EngineUtilTest, CloneUnderParentTakesTheTemplatesLocalValuesOnlyWhenAsked) {
    Marker& blueprint = MakeTemplate();

    // With no parent to hang under, local and world position are the same for the copy, so x reads
    // 10 + 1 = 11.
    Marker& kept = EngineUtil::Clone(blueprint, nullptr, false);
    EXPECT_EQ(kept.transform().localPosition(), Vector3(11, 2, 3));  // the engine's copy keeps the world place

    // With the flag set, the template's local values are written to the copy although it has no
    // parent, which moves it from (11, 2, 3) to (1, 2, 3) in the world.
    Marker& reset = EngineUtil::Clone(blueprint, nullptr, true);
    EXPECT_NE(&reset, &blueprint);
    EXPECT_EQ(reset.transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(reset.transform().localRotation(), blueprint.transform().localRotation());
    EXPECT_EQ(reset.transform().localScale(), Vector3(2, 2, 2));

    SceneNode& holder = SceneNode::Create("holder");
    // The same local position now counts from the holder, so the copy's place in the world follows
    // its new parent and not the template's.
    Marker& child = EngineUtil::Clone(blueprint, holder, true);
    EXPECT_EQ(child.transform().parent(), &holder.transform());
    EXPECT_EQ(child.transform().localPosition(), Vector3(1, 2, 3));
}

TEST_F(EngineUtilTest, ClonePlacedAtALocalPositionKeepsTheTemplatesRotationAndScale) {
    Marker& blueprint = MakeTemplate();
    SceneNode& holder = SceneNode::Create("holder");
    // A scaled holder separates local from world scale: the copy's local scale must stay 2 even
    // though it appears 6 times its size in the world.
    holder.transform().SetLocalScale(Vector3(3, 3, 3));

    // With the last argument false, the given position replaces the template's own local position
    // outright.
    Marker& placed = EngineUtil::Clone(blueprint, holder, Vector3(5, 0, 0), false);
    EXPECT_EQ(placed.transform().parent(), &holder.transform());
    EXPECT_EQ(placed.transform().localPosition(), Vector3(5, 0, 0));
    EXPECT_EQ(placed.transform().localRotation(), blueprint.transform().localRotation());
    EXPECT_EQ(placed.transform().localScale(), Vector3(2, 2, 2));

    // With true, the position is an offset added to the template's local position: (1, 2, 3) + (5,
    // 0, 0) = (6, 2, 3). The cast selects the overload that takes a component as the parent
    // instead of a node.
    Marker& shifted = EngineUtil::Clone(blueprint, static_cast<const Platform::Component&>(holder.transform()), Vector3(5, 0, 0), true);
    EXPECT_EQ(shifted.transform().localPosition(), Vector3(6, 2, 3));

    // Here nothing of the template's transform survives: the copy sits at zero, unturned and at
    // scale one relative to the holder, while its components are still copied.
    SceneNode& unit = EngineUtil::CloneWithUnitTransform(blueprint.sceneNode(), &holder.transform());
    EXPECT_EQ(unit.transform().localPosition(), Vector3::zero);
    EXPECT_EQ(unit.transform().localRotation(), Quaternion::identity);
    EXPECT_EQ(unit.transform().localScale(), Vector3::one);
    EXPECT_NE(unit.GetComponent<Marker>(), nullptr);
}

TEST_F(EngineUtilTest, CloneAndGetComponentAndCloneArray) {
    Marker& blueprint = MakeTemplate();
    blueprint.value = 7;
    // Clones the whole node and returns the copy's component, not the template's. The copy has no
    // parent, although the template has one.
    Marker* copy = EngineUtil::CloneAndGetComponent<Marker>(blueprint.sceneNode());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->value, 7);
    EXPECT_EQ(copy->transform().parent(), nullptr);
    // A component type that the template lacks gives null and does not throw, so callers have to
    // test the result.
    EXPECT_EQ(EngineUtil::CloneAndGetComponent<Platform::MeshFilter>(blueprint.sceneNode()), nullptr);

    Material& red = Material::Create();
    red.SetColor(Platform::Color::red);
    const std::vector<Ref<Material>> materials{red, Material::Create()};
    const std::vector<Ref<Material>> copies = EngineUtil::CloneArray(materials);
    ASSERT_EQ(copies.size(), 2u);
    // The array copy is deep: each entry is a new material with the same colour, so changing a
    // copy leaves the source alone.
    EXPECT_NE(copies[0].Get(), &red);
    EXPECT_EQ(copies[0]->color(), Platform::Color::red);

    // A null entry is refused with an exception and is not carried over as null, so lists with
    // empty slots must be filtered before this call.
    EXPECT_THROW(EngineUtil::CloneArray(std::vector<Ref<Material>>{red, nullptr}), Platform::ArgumentException);
    Marker& made = EngineUtil::CreateSceneNodeWithComponent<Marker>();
    EXPECT_EQ(made.transform().parent(), nullptr);
}

TEST_F(EngineUtilTest, CloneUICopiesTheRectangleOfTheTemplate) {
    SceneNode& panel = SceneNode::Create("panel");
    Platform::RectTransform& holder = panel.AddComponent<Platform::RectTransform>();
    holder.SetSizeDelta(Vector2(400, 300));
    SceneNode& blueprint = SceneNode::Create("button");
    Platform::RectTransform& rect = blueprint.AddComponent<Platform::RectTransform>();
    rect.SetAnchorMin(Vector2(0, 1));
    rect.SetAnchorMax(Vector2(0, 1));
    rect.SetPivot(Vector2(0, 1));
    rect.SetSizeDelta(Vector2(80, 20));
    rect.SetAnchoredPosition(Vector2(10, -5));
    rect.SetLocalScale(Vector3(2, 2, 1));

    SceneNode& copy = EngineUtil::CloneUI(blueprint, &holder);
    // The copy's transform must itself be a RectTransform, as the rectangle values checked below
    // exist only on that type.
    Platform::RectTransform* made = Platform::AsRectTransform(copy.transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parent(), &holder);
    EXPECT_EQ(made->anchoredPosition(), Vector2(10, -5));
    EXPECT_EQ(made->sizeDelta(), Vector2(80, 20));
    EXPECT_EQ(made->pivot(), Vector2(0, 1));
    EXPECT_EQ(made->localScale(), Vector3(2, 2, 1));

    SceneNode& plain = SceneNode::Create("plain");
    // The child count is taken before the failing call, so a half-made copy left under the holder
    // would show up as one child too many.
    const int before = holder.childCount();
    EXPECT_THROW(EngineUtil::CloneUI(plain, &holder), Platform::InvalidCastException);
    EXPECT_EQ(holder.childCount(), before);  // refused before copying
}

TEST_F(EngineUtilTest, ScrollToPositionYSetsTheContentsAnchoredY) {
    SceneNode& viewNode = SceneNode::Create("view");
    Platform::RectTransform& viewRect = viewNode.AddComponent<Platform::RectTransform>();
    viewRect.SetSizeDelta(Vector2(200, 100));
    viewRect.SetPosition(Vector3(0, 50, 0));
    Platform::ScrollView& view = viewNode.AddComponent<Platform::ScrollView>();
    // Without content there is nothing to scroll, and the helper throws instead of returning
    // quietly.
    EXPECT_THROW(EngineUtil::ScrollToPositionY(view, Vector3::zero), Platform::InvalidOperationException);

    SceneNode& contentNode = SceneNode::Create("content");
    Platform::RectTransform& content = contentNode.AddComponent<Platform::RectTransform>();
    content.SetParent(&viewRect, false);
    content.SetSizeDelta(Vector2(200, 600));
    // The x of 7 is there to show that scrolling changes y alone.
    content.SetAnchoredPosition(Vector2(7, 30));
    view.SetContent(&content);

    // The content stands 30 above the view's origin, the point 20 below it.
    EngineUtil::ScrollToPositionY(view, Vector3(0, 30, 0));
    // The view stands at y 50, so the content is at 50 + 30 = 80 and the target point at 30.
    // Bringing that point to the view's origin takes another 20, so the anchored y goes from 30 to
    // 50.
    EXPECT_EQ(content.anchoredPosition(), Vector2(7, 50));
}

TEST_F(EngineUtilTest, TurnOffGameInputForOneFrameDropsTheNextFramesInputOnly) {
    EngineUtil::TurnOffGameInputForOneFrame();  // no event system: nothing
    Platform::EventSystem& system = SceneNode::Create("EventSystem").AddComponent<Platform::EventSystem>();
    // The event system is switched off at once, not at the start of the next frame, so a press
    // made between this call and the frame is lost as well.
    EngineUtil::TurnOffGameInputForOneFrame();
    EXPECT_FALSE(system.enabled());
    // This press arrives while the system is off. The frame that follows must both ignore it and
    // switch the system back on, in that order; enabling first would let the press through.
    Platform::InputDriver::Press(0, Vector2(1, 1));
    Platform::Engine::RunFrame(0.1f);
    EXPECT_EQ(system.PointerData(0), nullptr);  // dropped
    EXPECT_TRUE(system.enabled());
    // A different pointer id is used so that this result cannot be confused with the dropped press
    // of pointer 0.
    Platform::InputDriver::Press(1, Vector2(1, 1));
    Platform::Engine::RunFrame(0.1f);
    EXPECT_NE(system.PointerData(1), nullptr);

    // Already disabled: nothing changes and nothing is enabled later.
    system.SetEnabled(false);
    // The helper must not schedule a re-enable for a system that somebody else had disabled, or it
    // would undo their choice. Two frames are run to catch a late one.
    EngineUtil::TurnOffGameInputForOneFrame();
    Platform::Engine::RunFrames(2, 0.1f);
    EXPECT_FALSE(system.enabled());

    // Destroyed before the next frame: nothing to enable.
    system.SetEnabled(true);
    EngineUtil::TurnOffGameInputForOneFrame();
    // The handle is taken before the destruction, because the plain reference must not be used
    // afterwards.
    Ref<Platform::EventSystem> ref = system;
    EngineObject::Destroy(system.sceneNode());
    Platform::Engine::RunFrames(2, 0.1f);
    EXPECT_FALSE(ref);
}

// ---- Destroying ---------------------------------------------------------------------------------

TEST_F(EngineUtilTest, ClearAndDestroySceneNodesSkipsDestroyedEntries) {
    SceneNode& a = SceneNode::Create("a");
    SceneNode& b = SceneNode::Create("b");
    Ref<SceneNode> aRef = a, bRef = b;
    std::vector<Ref<Marker>> list{&a.AddComponent<Marker>(), &b.AddComponent<Marker>()};
    // The entry for b now refers to a destroyed component, and the next line adds a plain null.
    // Both kinds of dead entry must be passed over without stopping the loop.
    EngineObject::DestroyImmediate(b);
    list.push_back(nullptr);

    // The list holds components, but their whole nodes are destroyed, and the list itself is
    // emptied, dead entries included.
    EngineUtil::ClearAndDestroySceneNodes(list);
    EXPECT_TRUE(list.empty());
    Platform::Engine::RunFrame(0.1f);
    EXPECT_FALSE(aRef);
    EXPECT_FALSE(bRef);

    std::vector<Marker*> empty;
    EngineUtil::ClearAndDestroySceneNodes(empty);
    EXPECT_TRUE(empty.empty());
}

TEST_F(EngineUtilTest, DestroyWithSceneNodeIgnoresAbsentComponents) {
    SceneNode& node = SceneNode::Create();
    Ref<SceneNode> ref = node;
    Marker& marker = node.AddComponent<Marker>();
    // The null needs a cast because a bare nullptr carries no component type to choose the
    // overload by.
    EngineUtil::DestroyWithSceneNode(static_cast<const Platform::Component*>(nullptr));
    EngineUtil::DestroyWithSceneNode(&marker);
    Platform::Engine::RunFrame(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(EngineUtilTest, DestroyingChildrenListsAndObjects) {
    SceneNode& root = MakeTree();
    // Handles are taken for both branches up front, since a branch cannot be looked up by path
    // once it has been destroyed.
    Ref<SceneNode> a = root.transform().Find("a")->sceneNode();
    Ref<SceneNode> b = root.transform().Find("b")->sceneNode();
    // The predicate names the children to destroy, not those to keep: b goes and a stays.
    EngineUtil::DestroyAllChildren(root.transform(), [](Transform& t) { return t.name() == "b"; });
    Platform::Engine::RunFrame(0.1f);
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    EngineUtil::DestroyAllChildren(root);
    Platform::Engine::RunFrame(0.1f);
    EXPECT_FALSE(a);
    EXPECT_EQ(root.transform().childCount(), 0);

    SceneNode& keep = SceneNode::Create("keep");
    SceneNode& drop = SceneNode::Create("drop");
    Ref<SceneNode> dropRef = drop;
    // This form searches the whole scene and not a subtree, so the predicate has to be narrow; the
    // nodes root and keep survive only because it rejects them.
    EngineUtil::DestroyAllObjects([](SceneNode& node) { return node.name() == "drop"; });
    Platform::Engine::RunFrame(0.1f);
    EXPECT_FALSE(dropRef);
    EXPECT_FALSE(keep.IsDestroyed());

    Material& m = Material::Create();
    std::vector<Ref<Material>> slots{m, nullptr};
    // A span cannot shrink, so the slots are set to null and the size stays 2. The vector form
    // used for scene nodes empties the list instead.
    EngineUtil::ClearAndDestroy(std::span<Ref<Material>>(slots));
    EXPECT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0], nullptr);
    std::vector<Ref<SceneNode>> nodes{keep};
    // The span is const, so its entries cannot be nulled by the helper. The Ref tests false
    // afterwards because its node is gone.
    EngineUtil::DestroySceneNodes(std::span<const Ref<SceneNode>>(nodes));
    Platform::Engine::RunFrame(0.1f);
    EXPECT_FALSE(nodes[0]);
}

TEST_F(EngineUtilTest, IsDestroyedIsTrueForALiveObject) {
    SceneNode& node = SceneNode::Create();
    const Ref<SceneNode> ref = node;
    EXPECT_TRUE(EngineUtil::IsDestroyed(&node));
    EXPECT_TRUE(EngineUtil::IsAlive(ref));
    EXPECT_FALSE(EngineUtil::IsDestroyed(nullptr));
    EngineObject::DestroyImmediate(node);
    EXPECT_FALSE(EngineUtil::IsDestroyed(ref));
    EXPECT_FALSE(EngineUtil::IsAlive(ref));
}

// ---- Hierarchy ----------------------------------------------------------------------------------

TEST_F(EngineUtilTest, ParentsAndRoots) {
    SceneNode& root = MakeTree();
    SceneNode& a1 = root.transform().Find("a/a1")->sceneNode();
    root.AddComponent<Marker>();
    EXPECT_EQ(&EngineUtil::Parent(a1.transform()), &root.transform().Find("a")->sceneNode());
    EXPECT_EQ(&EngineUtil::GetRoot(a1), &root);
    EXPECT_EQ(&EngineUtil::GetRoot(root), &root);
    // The type form climbs from the parent: a has no marker, so the search goes on to root.
    EXPECT_EQ(EngineUtil::FindParent<Marker>(a1), root.GetComponent<Marker>());
    EXPECT_EQ(EngineUtil::FindParent<Marker>(root), nullptr);  // from the parent up
    // The predicate form starts at the node itself, unlike the type form above. The name a1
    // already begins with "a", so the node a1 is returned and its parent a is never reached.
    EXPECT_EQ(EngineUtil::FindParent(a1, [](SceneNode& n) { return n.name().starts_with("a"); }), &a1);
    EXPECT_EQ(EngineUtil::FindParent(root, [](SceneNode& n) { return n.name() == "none"; }), nullptr);
    // Looks at the direct parent only. From a that is root, which holds the marker.
    EXPECT_EQ(EngineUtil::GetParentComponent<Marker>(root.transform().Find("a")->sceneNode().transform()),
              root.GetComponent<Marker>());
    // A root has no parent to return by reference, so both helpers throw here, where the climbing
    // searches return null.
    EXPECT_THROW(EngineUtil::Parent(root.transform()), Platform::InvalidOperationException);
    EXPECT_THROW(EngineUtil::GetParentComponent<Marker>(root.transform()), Platform::InvalidOperationException);
}

// The callback's return value steers this walk: true ends it at once and becomes the result, false
// lets it go on to the children and then the next sibling.
TEST_F(EngineUtilTest, ProcessWithChildrenStopsAtTheFirstAcceptedNode) {
    SceneNode& root = MakeTree();
    std::vector<std::string> visited;
    const bool stopped = EngineUtil::ProcessWithChildren(root, [&](SceneNode& node) {
        visited.push_back(node.name());
        return node.name() == "a1";
    });
    EXPECT_TRUE(stopped);
    EXPECT_THAT(visited, ElementsAre("root", "a", "a1"));

    visited.clear();
    EXPECT_FALSE(EngineUtil::ProcessWithChildren(root, [&](SceneNode& node) {
        visited.push_back(node.name());
        return false;
    }));
    EXPECT_THAT(visited, ElementsAre("root", "a", "a1", "a2", "b", "b1"));

    visited.clear();
    // The start node is left out here, so the list begins with a. The extra argument is handed to
    // the callback on each call, which lets a caller pass data without capturing it.
    EngineUtil::ProcessChildren(root, [&](SceneNode& node, const std::string& prefix) { visited.push_back(prefix + node.name()); },
                                std::string("-"));
    EXPECT_THAT(visited, ElementsAre("-a", "-a1", "-a2", "-b", "-b1"));
}

TEST_F(EngineUtilTest, ComponentSearchesGoDepthFirstFromTheNodeItself) {
    SceneNode& root = MakeTree();
    root.transform().Find("a")->sceneNode().SetActive(false);  // searches include inactive nodes
    // The markers with value 1 sit at two depths, so that a depth-first search and a breadth-first
    // one would give different first hits.
    for (const char* path : {"a/a2", "b", "b/b1"}) root.transform().Find(path)->sceneNode().AddComponent<Marker>().value = 1;
    root.AddComponent<Marker>().value = 0;

    const auto all = EngineUtil::GetListOfComponentsInChildren<Marker>(root);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], root.GetComponent<Marker>());
    EXPECT_EQ(all[1]->sceneNode().name(), "a2");

    // The root's marker has value 0 and is rejected. The search then goes down through a before it
    // looks at b, so a2 wins although b is nearer to the root.
    Marker* first = EngineUtil::GetComponentInChildren<Marker>(root, [](Marker& m) { return m.value == 1; });
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->sceneNode().name(), "a2");
    EXPECT_EQ(EngineUtil::GetComponentInChildren<Marker>(root.transform(), [](Marker&) { return true; }),
              root.GetComponent<Marker>());

    // Only direct children are candidates: the marker on root does not count, and the one on a2 is
    // too deep.
    Marker* child = EngineUtil::FindChildComponent<Marker>(root, [](Marker&) { return true; });
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->sceneNode().name(), "b");  // a has none; b1 is no direct child

    EXPECT_EQ(EngineUtil::FindChildInChildren(root, [](SceneNode& n) { return n.name() == "a1"; })->name(), "a1");
    // The trailing 1 reaches the predicate as its second argument, so this asks for a node with
    // exactly one child. Root and a have two, a1 and a2 have none, and b is the first match.
    EXPECT_EQ(EngineUtil::FindChildTransform(root, [](Transform& t, int depth) { return t.childCount() == depth; }, 1)->name(), "b");
    EXPECT_EQ(EngineUtil::FindChildInChildren(root, [](SceneNode&) { return false; }), nullptr);
}

TEST_F(EngineUtilTest, FindChildrenEnumeratesAfreshEachTime) {
    SceneNode& root = MakeTree();
    // The result is a query, not a list: the predicate runs again at each ToVector call. Only
    // direct children are tested, or a1 and a2 would appear too, since neither is named b.
    auto children = EngineUtil::FindChildren(root, [](SceneNode& n) { return n.name() != "b"; });
    EXPECT_THAT(Names(children.ToVector()), ElementsAre("a"));
    Child(root, "c");
    EXPECT_THAT(Names(children.ToVector()), ElementsAre("a", "c"));
    // The query outlives the node it was made from, and must then give an empty list without
    // touching the dead node.
    EngineObject::DestroyImmediate(root);
    EXPECT_TRUE(children.ToVector().empty());
}

TEST_F(EngineUtilTest, WalksVisitTheNodeAndItsDescendantsActiveOnesUnlessAsked) {
    SceneNode& root = MakeTree();
    root.transform().Find("a")->sceneNode().SetActive(false);
    std::vector<std::string> seen;
    const auto note = [&](SceneNode& n) { seen.push_back(n.name()); };

    // Skipping an inactive node skips its whole branch: a1 and a2 were never switched off
    // themselves, yet they are absent.
    EngineUtil::ForAllObjects(root, note, false);
    EXPECT_THAT(seen, ElementsAre("root", "b", "b1"));
    seen.clear();
    EngineUtil::ForAllObjects(root.transform(), note, true);
    EXPECT_THAT(seen, ElementsAre("root", "a", "a1", "a2", "b", "b1"));

    seen.clear();
    // Unlike the walk above, this one leaves out its start node, so only b1 is seen.
    EngineUtil::ForAllChildTransforms(root.transform().Find("b")->sceneNode().transform(),
                                      [&](Transform& t, char mark) { seen.push_back(t.name() + mark); }, '!', true);
    EXPECT_THAT(seen, ElementsAre("b1!"));

    seen.clear();
    EngineUtil::ForAllTransforms(root, [&](Transform& t) { seen.push_back(t.name()); }, false);
    EXPECT_THAT(seen, ElementsAre("root", "b", "b1"));
}

// The walks share one scratch list; a search started inside a walk's callback, or a walk inside
// a search's predicate, must leave the outer one intact.
TEST_F(EngineUtilTest, NestedWalksAndSearchesGiveTheirResultsAsAlone) {
    SceneNode& root = MakeTree();
    std::vector<std::string> outer;
    std::vector<std::string> found;
    EngineUtil::ForAllObjects(root, [&](SceneNode& node) {
        outer.push_back(node.name());
        // The inner search starts at the node itself and returns the first childless one, so root
        // and a both give a1, while a leaf such as a2 gives itself.
        SceneNode* last = EngineUtil::FindChildInChildren(node, [](SceneNode& n) { return n.transform().childCount() == 0; });
        found.push_back(last != nullptr ? last->name() : "-");
    }, true);
    EXPECT_THAT(outer, ElementsAre("root", "a", "a1", "a2", "b", "b1"));
    EXPECT_THAT(found, ElementsAre("a1", "a1", "a1", "a2", "b1", "b1"));

    std::vector<std::string> inner;
    // The reverse nesting: each predicate call runs a full walk that counts the node and its
    // descendants. The recorded text is the name followed by the count, so a11 means a1 with 1
    // node and a3 means a with 3. The search ends at b, the first node with a count of 2.
    Transform* hit = EngineUtil::FindChildTransform(root, [&](Transform& t) {
        int count = 0;
        EngineUtil::ForAllObjects(t.sceneNode(), [&](SceneNode&) { ++count; }, true);
        inner.push_back(t.name() + std::to_string(count));
        return count == 2;
    });
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "b");
    EXPECT_THAT(inner, ElementsAre("root6", "a3", "a11", "a21", "b2"));

    // Nothing is left in the shared list: a later walk sees exactly its own nodes.
    int count = 0;
    EngineUtil::ForAllObjects(root.transform().Find("b")->sceneNode(), [&](SceneNode&) { ++count; }, true);
    EXPECT_EQ(count, 2);
}

// Callbacks may destroy nodes that the walk has yet to reach. Such nodes must be skipped, and the
// walk must carry on with the living ones.
TEST_F(EngineUtilTest, WalksSkipNodesDestroyedByAnEarlierCallback) {
    SceneNode& root = MakeTree();
    std::vector<std::string> seen;
    EngineUtil::ForAllObjects(root, [&](SceneNode& node) {
        seen.push_back(node.name());
        // Destroying a takes a1 and a2 with it, so neither is visited, but its sibling b still is.
        // The name is recorded before the node is destroyed.
        if (node.name() == "a") EngineObject::DestroyImmediate(node);
    }, true);
    EXPECT_THAT(seen, ElementsAre("root", "a", "b", "b1"));

    seen.clear();
    // Only b and b1 remain below root. The callback removes b1 while standing on b, one step
    // before the walk would arrive there.
    EngineUtil::ProcessChildren(root, [&](SceneNode& node) {
        seen.push_back(node.name());
        if (node.name() == "b") EngineObject::DestroyImmediate(node.transform().GetChild(0).sceneNode());
    });
    EXPECT_THAT(seen, ElementsAre("b"));
}

TEST_F(EngineUtilTest, SetActiveOnLiveComponents) {
    SceneNode& a = SceneNode::Create("a");
    SceneNode& b = SceneNode::Create("b");
    // The null between two live entries shows that it is skipped and does not end the loop.
    std::vector<Marker*> markers{&a.AddComponent<Marker>(), nullptr, &b.AddComponent<Marker>()};
    EngineUtil::SetActive(markers, false);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
}

// ---- Components ---------------------------------------------------------------------------------

TEST_F(EngineUtilTest, GetOrAddComponentAddsOnlyWhenMissing) {
    SceneNode& node = SceneNode::Create();
    Marker& first = EngineUtil::GetOrAddComponent<Marker>(node);
    EXPECT_EQ(&EngineUtil::GetOrAddComponent<Marker>(node.transform()), &first);
    // The count includes the node's transform, so 2 means that a single marker was added by the
    // two calls.
    EXPECT_EQ(node.componentCount(), 2);

    Ref<Marker> field;
    // This overload writes its result into the caller's Ref and takes the component type from it.
    EngineUtil::GetOrAddComponent(node.transform(), field);
    EXPECT_EQ(field.Get(), &first);

    // The runtime type decides what is looked up, while the template argument is only the type of
    // the returned reference, so a base class may be asked for.
    EXPECT_EQ(&EngineUtil::GetOrAddComponent<Platform::Component>(node, Platform::TypeOf<Marker>()), &first);
    EXPECT_THROW(EngineUtil::GetOrAddComponent<Marker>(node, Platform::TypeOf<Platform::MeshFilter>()),
                 Platform::InvalidCastException);
    EXPECT_EQ(node.GetComponent<Platform::MeshFilter>(), nullptr);  // refused before adding
    Platform::Component& filter = EngineUtil::GetOrAddComponent<Platform::Component>(node, Platform::TypeOf<Platform::MeshFilter>());
    EXPECT_EQ(&filter, node.GetComponent<Platform::MeshFilter>());
}

TEST_F(EngineUtilTest, MeshComponentHelpers) {
    Platform::MeshFilter* filter = nullptr;
    Platform::MeshRenderer* renderer = nullptr;
    SceneNode& plain = SceneNode::Create();
    // Both pointers are out parameters. The components are added, but no mesh is assigned.
    EngineUtil::AddMeshFilterAndMesh(plain, filter, renderer);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(renderer, plain.GetComponent<Platform::MeshRenderer>());
    EXPECT_EQ(filter->sharedMesh(), nullptr);

    SceneNode& meshed = SceneNode::Create();
    // This variant also creates a mesh, which is present but empty. The same two pointers are
    // reused and now refer to the second node's components.
    EngineUtil::CreateMeshFilterWithMeshAndRenderer(meshed, filter, renderer);
    ASSERT_NE(filter->sharedMesh(), nullptr);
    EXPECT_EQ(filter->sharedMesh()->vertexCount(), 0);
    EXPECT_EQ(renderer, meshed.GetComponent<Platform::MeshRenderer>());
}

TEST_F(EngineUtilTest, SceneNodeContainerDeactivatesOnReturnAndDestroysItsNode) {
    Pooling::Pool<SceneNodeContainer> pool([](Pooling::Pool<SceneNodeContainer>&) { return std::make_shared<SceneNodeContainer>(); });
    auto container = pool.Get();
    SceneNode& node = SceneNode::Create("held");
    container->SetSceneNode(&node);
    EXPECT_EQ(container->Transform(), &node.transform());

    // Disposing a container returns it to its pool with its node switched off but still held, so
    // the next Get hands back the same container.
    container->Dispose();
    EXPECT_FALSE(node.activeSelf());
    EXPECT_EQ(pool.Get(), container);

    Ref<SceneNode> ref = node;
    // Destroys the held node, not the container, which stays usable and reports null for its node
    // afterwards.
    container->Destroy();
    Platform::Engine::RunFrame(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(container->SceneNode(), nullptr);
    container->Dispose();  // the node is gone: nothing to deactivate
}

// ---- Particles ----------------------------------------------------------------------------------

TEST_F(EngineUtilTest, ParticleHelpersSkipAbsentSystemsWhereTheySaySo) {
    Platform::ParticleSystem& a = SceneNode::Create("a").AddComponent<Platform::ParticleSystem>();
    Platform::ParticleSystem& b = SceneNode::Create("b").AddComponent<Platform::ParticleSystem>();
    // The limit is raised well above the counts used here, so that it cannot cut the emitted
    // numbers short.
    a.SetMaxParticles(100);
    b.SetMaxParticles(100);
    std::vector<Ref<Platform::ParticleSystem>> systems{a, b};
    EngineUtil::CallEmit(systems, 3);
    // Without a count, each system emits as many particles as it already has: 3 + 3 = 6. A system
    // with none would therefore gain none.
    EngineUtil::CallEmit(systems);  // each doubles
    EXPECT_EQ(a.particleCount(), 6);

    systems.emplace_back(nullptr);
    // The first flag switches emission and the second clears existing particles, which is why the
    // count drops to 0. The null entry is skipped.
    EngineUtil::SetEmitForParticleSystems(systems, false, true);
    EXPECT_EQ(a.particleCount(), 0);
    EXPECT_FALSE(b.emissionEnabled());
    EngineUtil::SetEmitForParticleSystems(systems, true, false);
    EXPECT_TRUE(a.emissionEnabled());
    // Emitting does not skip null entries, unlike the switch above, so the null is removed before
    // the next calls.
    EXPECT_THROW(EngineUtil::CallEmit(systems, 1), Platform::MissingReferenceException);
    systems.pop_back();
    EngineUtil::CallPlayForParticleSystems(systems);
    EXPECT_TRUE(b.isPlaying());
    EngineUtil::CallEmit(systems, 2);
    EngineUtil::ClearParticleSystems(systems);
    EXPECT_EQ(b.particleCount(), 0);
}

// ---- Bounds, angles and layers ------------------------------------------------------------------

TEST_F(EngineUtilTest, AnglesLayersAndBoundsTable) {
    constexpr float pi = FloatMath::PI;
    // Angles are brought into the half turn on either side of zero: 1.5 pi - 2 pi = -0.5 pi.
    EXPECT_NEAR(EngineUtil::RadNormalize(1.5f * pi), -0.5f * pi, 1e-5f);
    EXPECT_NEAR(EngineUtil::RadNormalize(-1.5f * pi), 0.5f * pi, 1e-5f);
    EXPECT_NEAR(EngineUtil::RadNormalize(0.25f), 0.25f, 1e-6f);
    // A difference of exactly half a turn stays positive.
    EXPECT_NEAR(EngineUtil::DeltaAngle(0, pi), pi, 1e-5f);
    EXPECT_NEAR(EngineUtil::DeltaAngle(0, 1.5f * pi), -0.5f * pi, 1e-5f);
    // The raw difference is 0.2 - 2 pi. Adding a full turn gives 0.2, the short way across zero.
    EXPECT_NEAR(EngineUtil::DeltaAngle(2 * pi - 0.1f, 0.1f), 0.2f, 1e-5f);

    struct LayerCase {
        std::int32_t mask;
        int layer;
    };
    // The layer is the index of the highest set bit: 6 is binary 110 and gives 2. The last case
    // has the sign bit set, so the shift must not be misled by a negative mask. A mask of 0 gives
    // 31, the same as that top bit.
    for (const LayerCase c : {LayerCase{6, 2}, {0, 31}, {1, 0}, {1 << 30, 30}, {static_cast<std::int32_t>(0x80000001u), 31}})
        EXPECT_EQ(EngineUtil::ToLayer(c.mask), c.layer) << c.mask;

    SceneNode& node = SceneNode::Create();
    node.transform().SetLocalPosition(Vector3(1, 0, 0));
    node.transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    // The box has extents (1, 2, 0). A quarter turn swaps them to (2, 1, 0) and moves the centre
    // from (1, 0, 0) to (0, 1, 0); adding the node's position gives (1, 1, 0).
    const Bounds world = EngineUtil::TransformBounds(node.transform(), Bounds(Vector3(1, 0, 0), Vector3(2, 4, 0)));
    EXPECT_EQ(world.extents, Vector3(2, 1, 0));
    EXPECT_EQ(world.center, Vector3(1, 1, 0));
}

TEST_F(EngineUtilTest, SmoothDampAngleTurnsTheShortWay) {
    float velocity = 0.0f;
    // The target is numerically far above the start but only 0.2 below it around the circle, so
    // both the velocity and the next angle must go down.
    const float next = EngineUtil::SmoothDampAngle(0.1f, 2 * FloatMath::PI - 0.1f, velocity, 0.3f, FloatMath::Infinity, 0.02f);
    EXPECT_LT(velocity, 0.0f);
    EXPECT_LT(next, 0.1f);

    // Each call updates the velocity it is given, so it is cleared here and the two calls compared
    // below use separate variables that both start at zero.
    velocity = 0.0f;
    Platform::Engine::RunFrame(0.05f);  // the short form takes the frame's step
    float viaFrame = 0.0f;
    EXPECT_EQ(EngineUtil::SmoothDampAngle(0.1f, -0.1f, viaFrame, 0.3f), EngineUtil::SmoothDampAngle(0.1f, -0.1f, velocity, 0.3f, FloatMath::Infinity, Platform::Time::deltaTime()));

    Vector2 v2;
    const Vector2 moved = EngineUtil::SmoothDampVec2(Vector2(0, 0), Vector2(10, 0), v2, 0.3f);
    EXPECT_GT(moved.x, 0.0f);
    EXPECT_GT(v2.x, 0.0f);
}

TEST_F(EngineUtilTest, RenderBoundsEncloseVisibleEnabledRenderers) {
    SceneNode& root = SceneNode::Create("root");
    root.transform().SetPosition(Vector3(5, 5, 0));
    Platform::SpriteRenderer& near = Child(root, "near").AddComponent<Platform::SpriteRenderer>();
    near.transform().SetPosition(Vector3(1, 0, 0));
    Platform::SpriteRenderer& far = Child(root, "far").AddComponent<Platform::SpriteRenderer>();
    far.transform().SetPosition(Vector3(-3, 0, 0));

    Bounds bounds;
    // The sprite renderers have no sprite and count as points. Enclosing the root at (5, 5, 0)
    // with x values of 1 and -3 gives the corners below.
    EXPECT_TRUE(EngineUtil::CalculateRenderBounds(root, bounds));  // no own renderer: starts at the node
    EXPECT_EQ(bounds.min(), Vector3(-3, 0, 0));
    EXPECT_EQ(bounds.max(), Vector3(5, 5, 0));

    far.SetVisibleForTests(false);
    // The result is false because far is not visible, yet the bounds are still filled in: near and
    // the root's position remain, so the lower x is 1.
    EXPECT_FALSE(EngineUtil::CalculateRenderBounds(root, bounds));
    EXPECT_EQ(bounds.min(), Vector3(1, 0, 0));

    Bounds grown(Vector3(0, 0, 0), Vector3::zero);
    far.SetVisibleForTests(true);
    far.SetEnabled(false);
    // Extends the bounds passed in and does not start afresh. The root's own position is not
    // added, or the upper corner would be (5, 5, 0), and the disabled far at -3 is left out.
    EngineUtil::AddToRenderBounds(root, grown);
    EXPECT_EQ(grown.min(), Vector3(0, 0, 0));
    EXPECT_EQ(grown.max(), Vector3(1, 0, 0));

    EXPECT_EQ(EngineUtil::CombineRenderBounds(std::vector<Platform::Renderer*>{}), Bounds());
    far.SetEnabled(true);
    // Takes the renderers from a list, with no node as a starting point: x runs from -3 to 1, a
    // width of 4.
    const Bounds both = EngineUtil::CombineRenderBounds(std::vector<Ref<Platform::SpriteRenderer>>{near, far});
    EXPECT_EQ(both.size(), Vector3(4, 0, 0));
}

// ---- Materials, animation and checks ------------------------------------------------------------

TEST_F(EngineUtilTest, ReplaceMaterialReplacesInPlaceOnlyWhenSomethingMatches) {
    Platform::MeshRenderer& renderer = SceneNode::Create().AddComponent<Platform::MeshRenderer>();
    Material& a = Material::Create();
    Material& b = Material::Create();
    Material& c = Material::Create();
    renderer.SetSharedMaterials({a, b, a});

    EngineUtil::ReplaceMaterial(renderer, &c, &b);  // nothing matches
    EXPECT_THAT(renderer.sharedMaterials(), ElementsAre(Ref<Material>(a), Ref<Material>(b), Ref<Material>(a)));
    // The second argument is the material to look for and the third its replacement. Both slots
    // holding a change, and the order of the list is kept.
    EngineUtil::ReplaceMaterial(renderer, &a, &c);
    EXPECT_THAT(renderer.sharedMaterials(), ElementsAre(Ref<Material>(c), Ref<Material>(b), Ref<Material>(c)));
}

// The predicate form copies the list, never the materials: rejected materials stay the very
// objects they were, and no material is made per call.
TEST_F(EngineUtilTest, ReplaceMaterialByPredicateKeepsRejectedMaterials) {
    Platform::MeshRenderer& renderer = SceneNode::Create().AddComponent<Platform::MeshRenderer>();
    Material& keep = Material::Create();
    Material& swap = Material::Create();
    Material& with = Material::Create();
    renderer.SetSharedMaterials({keep, swap});
    // Read after the last material is made. The final check expects the next ID to be one higher,
    // so creating any object between here and there would break it.
    const int before = with.GetInstanceID();

    EngineUtil::ReplaceMaterial(renderer, [&](Material* m) { return m == &swap; }, &with);
    EXPECT_THAT(renderer.sharedMaterials(), ElementsAre(Ref<Material>(keep), Ref<Material>(with)));
    EngineUtil::ReplaceMaterial(renderer, [](Material*) { return false; }, &with);
    EXPECT_THAT(renderer.sharedMaterials(), ElementsAre(Ref<Material>(keep), Ref<Material>(with)));
    EXPECT_EQ(Material::Create().GetInstanceID(), before + 1);  // nothing was copied in between
}

TEST_F(EngineUtilTest, MaterialHashAndAnimationClipLookup) {
    Material& m = Material::Create();
    const Platform::Color red = Platform::Color::red, blue = Platform::Color::blue;
    EXPECT_EQ(EngineUtil::MaterialHash(m, red, blue), m.GetInstanceID() ^ Platform::WrapAdd(red.GetHashCode(), blue.GetHashCode()));
    // The colour hashes are added before being combined with the ID, and addition ignores order,
    // so swapping the two colours gives the same hash.
    EXPECT_EQ(EngineUtil::MaterialHash(m, red, blue), EngineUtil::MaterialHash(m, blue, red));

    auto& controller = Platform::DataAsset::Create<Platform::AnimatorController>();
    auto& layer = controller.AddLayer("Main Layer");
    layer.AddState("Idle", &Platform::AnimationClip::Create("idle", 1.0f, true));
    layer.AddState("Jump", &Platform::AnimationClip::Create("jump", 0.5f));
    Platform::Animator& animator = SceneNode::Create().AddComponent<Platform::Animator>();
    animator.SetController(&controller);
    ASSERT_NE(EngineUtil::GetAnimationClip(animator, "jump"), nullptr);
    EXPECT_EQ(EngineUtil::GetAnimationClip(animator, "jump")->length(), 0.5f);
    // Clips are found by the clip's own name, with case respected. "Jump" is the name of the state
    // that plays the clip, and it finds nothing.
    EXPECT_EQ(EngineUtil::GetAnimationClip(animator, "Jump"), nullptr);
    EXPECT_EQ(EngineUtil::PlatformName(), "Android");
}

TEST_F(EngineUtilTest, CheckRangeLogsWithoutThrowing) {
    // The sink has to exist before the calls below, since it can record only what is logged during
    // its lifetime.
    Platform::RecordingLogSink log;
    SceneNode& context = SceneNode::Create();
    // The form with two numbers expects the first not to exceed the second: 1.5 against 1 is
    // logged, while 1 against 2 is not.
    EngineUtil::CheckRange(1.5f, 1.0f, "volume", &context);
    EngineUtil::CheckRange(1, 2, "fine", nullptr);
    // The form with three numbers checks the first against the range given by the other two, so 5
    // lies outside 0 to 3.
    EngineUtil::CheckRange(5, 0, 3, "index", nullptr);
    EngineUtil::CheckRange(2, 0, 3, "fine", nullptr);
    ASSERT_EQ(log.Count(LogType::Error), 2u);
    // The messages are compared character by character, spacing included, and numbers print
    // without trailing zeros, so 1.0 appears as 1.
    EXPECT_EQ(log.entries()[0].message, "Error in min:1.5max:1 - volume");
    EXPECT_EQ(log.entries()[0].contextId, context.GetInstanceID());
    EXPECT_EQ(log.entries()[1].message, "5is out of range (0 - 3) - index");
}

}  // namespace Kestrel::Engine::Testing
