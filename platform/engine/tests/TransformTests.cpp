/*
 * Exercises the transform hierarchy: conversion between local and world space, reparenting,
 * sibling order, rotation, and copying of whole node trees. Most cases build a small tree through
 * SceneNode, change one transform and compare the world values that follow for its relatives. The
 * copy tests add components, because a copied tree must point its references at its own members
 * before Awake runs. Positions are compared with a tolerance where rotations pass through float
 * arithmetic.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/FloatMath.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tests/EngineTestSupport.h"

namespace Platform {
namespace {

class Transforms : public Testing::EngineTest {};

// Compares component by component, so a failure names the axis that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Holds references, so a structured binding of a returned Pair works on the live transforms and
// not on copies.
struct Pair {
    Transform& parent;
    Transform& child;
};

// A parent at (1, 2, 3) turned 90 degrees about z, with a child at local (1, 0, 0).
Pair RotatedParentWithChild() {
    Transform& parent = SceneNode::Create("parent").transform();
    parent.SetPosition(Vector3(1, 2, 3));
    parent.SetRotation(Quaternion::AngleAxis(90, Vector3::forward));
    Transform& child = SceneNode::Create("child").transform();
    // With false the local values are kept through the reparenting; the local position is then set
    // explicitly in the parent's turned space.
    child.SetParent(&parent, false);
    child.SetLocalPosition(Vector3(1, 0, 0));
    return {parent, child};
}

TEST_F(Transforms, ChildOfARotatedParentHasTheRotatedWorldPosition) {
    auto [parent, child] = RotatedParentWithChild();
    // The quarter turn takes the local offset (1, 0, 0) to (0, 1, 0), and adding the parent's (1,
    // 2, 3) gives (1, 3, 3).
    ExpectNear(child.position(), Vector3(1, 3, 3));
    ExpectNear(parent.InverseTransformPoint(child.position()), Vector3(1, 0, 0));
    ExpectNear(child.localToWorldMatrix().MultiplyPoint3x4(Vector3::zero), Vector3(1, 3, 3));
    ExpectNear(child.worldToLocalMatrix().MultiplyPoint3x4(Vector3(1, 3, 3)), Vector3::zero);
    ExpectNear(parent.TransformDirection(Vector3::right), Vector3::up);
    ExpectNear(parent.InverseTransformDirection(Vector3::up), Vector3::right);
    ExpectNear(child.right(), Vector3::up);
}

TEST_F(Transforms, ScaleEntersPointsAndVectorsButNotDirections) {
    auto [parent, child] = RotatedParentWithChild();
    parent.SetLocalScale(Vector3(2, 2, 2));
    // The scaled offset is 2 long and turned upwards, so y becomes 2 + 2 = 4.
    ExpectNear(child.position(), Vector3(1, 4, 3));
    ExpectNear(child.lossyScale(), Vector3(2, 2, 2));
    ExpectNear(parent.TransformVector(Vector3::right), Vector3(0, 2, 0));
    ExpectNear(parent.InverseTransformVector(Vector3(0, 2, 0)), Vector3::right);
    // Same input as TransformVector above, but the result keeps length 1: a direction is rotated
    // and not scaled.
    ExpectNear(parent.TransformDirection(Vector3::right), Vector3::up);
    ExpectNear(parent.InverseTransformPoint(Vector3(1, 4, 3)), Vector3(1, 0, 0));
}

TEST_F(Transforms, SetParentKeepsWorldOrLocalValues) {
    auto [parent, child] = RotatedParentWithChild();
    Transform& other = SceneNode::Create("other").transform();
    other.SetPosition(Vector3(10, 0, 0));

    // With true the world pose stays, so the local position is recomputed against the unrotated
    // new parent: (1, 3, 3) - (10, 0, 0) = (-9, 3, 3).
    child.SetParent(&other, true);
    ExpectNear(child.position(), Vector3(1, 3, 3));
    ExpectNear(child.localPosition(), Vector3(-9, 3, 3));
    EXPECT_NEAR(Quaternion::Angle(child.rotation(), parent.rotation()), 0.0f, 1e-3f);

    // With false the local numbers stay, and for a root they are the world position. The child
    // thus jumps from (1, 3, 3) to (-9, 3, 3).
    child.SetParent(nullptr, false);
    ExpectNear(child.position(), Vector3(-9, 3, 3));
    EXPECT_EQ(child.parent(), nullptr);
    EXPECT_EQ(other.childCount(), 0);
}

TEST_F(Transforms, SetParentRefusesCycles) {
    auto [parent, child] = RotatedParentWithChild();
    // Refused are a descendant as parent, the transform itself, and a live parent for a template.
    // The last check shows that the failed calls left the hierarchy alone.
    EXPECT_THROW(parent.SetParent(&child), InvalidOperationException);
    EXPECT_THROW(parent.SetParent(&parent), InvalidOperationException);
    Transform& tmpl = SceneNode::CreateTemplate("t").transform();
    EXPECT_THROW(tmpl.SetParent(&parent), InvalidOperationException);
    EXPECT_EQ(child.parent(), &parent);
}

TEST_F(Transforms, SiblingOrderOperations) {
    Transform& parent = SceneNode::Create("p").transform();
    auto add = [&](const char* name) -> Transform& {
        Transform& t = SceneNode::Create(name).transform();
        t.SetParent(&parent);
        return t;
    };
    Transform& a = add("a");
    Transform& b = add("b");
    Transform& c = add("c");
    // Joins the children's names in index order, which makes a whole ordering readable as one
    // string.
    auto order = [&] {
        std::string s;
        for (int i = 0; i < parent.childCount(); ++i) s += parent.GetChild(i).sceneNode().name();
        return s;
    };
    EXPECT_EQ(order(), "abc");
    EXPECT_EQ(c.GetSiblingIndex(), 2);
    c.SetAsFirstSibling();
    EXPECT_EQ(order(), "cab");
    c.SetAsLastSibling();
    EXPECT_EQ(order(), "abc");
    // The index counts after the move: a leaves slot 0, b slides down, and a lands in slot 1.
    a.SetSiblingIndex(1);
    EXPECT_EQ(order(), "bac");
    b.SetSiblingIndex(99);  // clamped
    EXPECT_EQ(order(), "acb");
    EXPECT_THROW(parent.GetChild(3), IndexOutOfRangeException);
    EXPECT_THROW(parent.GetChild(-1), IndexOutOfRangeException);
    EXPECT_EQ(parent.Find("b"), &b);
    EXPECT_EQ(parent.Find("x"), nullptr);
    EXPECT_TRUE(b.IsChildOf(parent));
    EXPECT_EQ(&b.root(), &parent);
    // Roots are ordered within their scene.
    EXPECT_EQ(parent.GetSiblingIndex(), 0);
    Transform& root2 = SceneNode::Create("r2").transform();
    root2.SetAsFirstSibling();
    EXPECT_EQ(parent.GetSiblingIndex(), 1);
}

TEST_F(Transforms, LookAtAndRotate) {
    Transform& t = SceneNode::Create("t").transform();
    t.SetPosition(Vector3(1, 1, 1));
    t.LookAt(Vector3(1, 1, 5));
    ExpectNear(t.forward(), Vector3::forward);
    // The target lies at (3, 0, 0) relative to the position, so forward must turn from the z axis
    // to the x axis.
    t.LookAt(Vector3(4, 1, 1));
    ExpectNear(t.forward(), Vector3::right);

    Transform& r = SceneNode::Create("r").transform();
    r.Rotate(Vector3(0, 0, 90));
    ExpectNear(r.right(), Vector3::up);
    // Both turns are about z, one in own space and one in world space, so -90 cancels the 90.
    r.Rotate(Vector3::forward, -90, Space::World);
    ExpectNear(r.right(), Vector3::right);

    Transform& orbit = SceneNode::Create("o").transform();
    orbit.SetPosition(Vector3(2, 0, 0));
    // The orbit turns the object itself along with its position, which the Translate below relies
    // on.
    orbit.RotateAround(Vector3::zero, Vector3::forward, 90);
    ExpectNear(orbit.position(), Vector3(0, 2, 0));
    orbit.Translate(Vector3(1, 0, 0));  // along its own right, which now points up
    ExpectNear(orbit.position(), Vector3(0, 3, 0));
}

// Holds a reference to a child of its node and one to a node outside.
class Linker : public ComponentT<Linker> {
public:
    // Notes whether the reference was set when Awake ran, so the test can tell that remapping came
    // first.
    void Awake() override { awokenWithChild = static_cast<bool>(child); }
    // Each stored reference has to be handed over here. Those pointing into the copied tree are
    // switched to their copies, those pointing elsewhere are kept.
    void RemapReferences(ReferenceRemap& remap) override {
        remap(child);
        remap(outside);
        remap(list);
    }
    Ref<Transform> child;
    Ref<SceneNode> outside;
    std::vector<Ref<Linker>> list;
    bool awokenWithChild = false;
};

TEST_F(Transforms, InstantiateRemapsReferencesIntoTheCopiedHierarchy) {
    SceneNode& outside = SceneNode::Create("outside");
    SceneNode& original = SceneNode::Create("root");
    SceneNode& child = SceneNode::Create("child");
    child.transform().SetParent(&original.transform());
    child.transform().SetLocalPosition(Vector3(0, 1, 0));
    Linker& link = original.AddComponent<Linker>();
    link.child = child.transform();
    link.outside = outside;
    // A reference to the component itself, inside a vector, covers both the self reference and the
    // container case.
    link.list = {Ref<Linker>(link)};

    // Copying a component copies its whole node with the children and returns the matching
    // component of the new tree.
    Linker& copy = EngineObject::Instantiate(link);
    SceneNode& copyRoot = copy.sceneNode();
    EXPECT_NE(&copyRoot, &original);
    EXPECT_EQ(copyRoot.name(), "root(Clone)");
    ASSERT_EQ(copyRoot.transform().childCount(), 1);
    EXPECT_EQ(copy.child.Get(), &copyRoot.transform().GetChild(0));
    EXPECT_EQ(copyRoot.transform().GetChild(0).sceneNode().name(), "child");
    EXPECT_EQ(copy.outside.Get(), &outside);  // outside the copy: kept
    EXPECT_EQ(copy.list[0].Get(), &copy);
    EXPECT_TRUE(copy.awokenWithChild);  // remapped before Awake
    // The original still points at its own child; remapping touched the copy alone.
    EXPECT_EQ(link.child.Get(), &child.transform());

    Transform& parent = SceneNode::Create("parent").transform();
    parent.SetPosition(Vector3(5, 0, 0));
    // Without the flag the local values are kept below the new parent, so the grandchild lands at
    // (5, 0, 0) + (0, 1, 0).
    SceneNode& placed = EngineObject::Instantiate(original, &parent);
    EXPECT_EQ(placed.transform().parent(), &parent);
    ExpectNear(placed.transform().GetChild(0).position(), Vector3(5, 1, 0));
    // With true the copy keeps its world position, the origin, although its parent stands at x 5.
    SceneNode& kept = EngineObject::Instantiate(original, &parent, true);
    ExpectNear(kept.transform().position(), Vector3::zero);
    SceneNode& posed = EngineObject::Instantiate(original, Vector3(0, 0, 7), Quaternion::identity);
    ExpectNear(posed.transform().position(), Vector3(0, 0, 7));
}

TEST_F(Transforms, InstantiateOfATemplateAwakensOnlyTheCopy) {
    SceneNode& tmpl = SceneNode::CreateTemplate("T");
    // A component added to a template runs neither Awake nor OnEnable, hence the empty journal.
    Testing::Probe& p = tmpl.AddComponent<Testing::Probe>("t");
    EXPECT_TRUE(Testing::Journal().empty());
    EXPECT_FALSE(tmpl.activeInHierarchy());
    Testing::Probe& copy = EngineObject::Instantiate(p);
    EXPECT_EQ(Testing::Journal(), (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
    EXPECT_TRUE(copy.sceneNode().activeInHierarchy());
    EXPECT_FALSE(copy.sceneNode().isTemplate());
    EXPECT_EQ(copy.sceneNode().scene(), SceneManager::GetActiveScene());

    SceneNode& inactive = SceneNode::CreateTemplate("I");
    // Inactivity is copied too, so Awake and OnEnable wait until the copy is switched on.
    inactive.SetActive(false);
    inactive.AddComponent<Testing::Probe>("i");
    Testing::Journal().clear();
    SceneNode& sleeping = EngineObject::Instantiate(inactive);
    EXPECT_TRUE(Testing::Journal().empty());
    sleeping.SetActive(true);
    EXPECT_EQ(Testing::Journal(), (std::vector<std::string>{"i.Awake", "i.OnEnable"}));

    bool refused = false;
    // Destroying and copying happen within one frame phase. The flag carries the outcome out of
    // the hook, where it can be checked once the frame is over.
    ScopedFrameHook hook(FramePhase::Gui, [&] {
        EngineObject::DestroyImmediate(tmpl);
        try {
            EngineObject::Instantiate(tmpl);
        } catch (const ArgumentException&) {
            refused = true;
        }
    });
    Engine::RunFrame(0.005f);
    EXPECT_TRUE(refused);
}

}  // namespace
}  // namespace Platform
