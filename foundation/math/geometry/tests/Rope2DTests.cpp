/*
 * Builds ropes of hinged links from a template and checks where the links sit, what each is
 * connected to and when they are replaced. The fixture sets up three links ending at (0, -3), so a
 * step is (0, -1) unless a test changes the count or the end. Settings take effect only when
 * Generate or UpdateRope is called afterwards. Tests that count children or read the drawn line
 * run an engine frame first.
 */
#include "foundation/math/geometry/Rope2D.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/math/geometry/Rope2DLineRenderer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"

namespace Kestrel::Components {
namespace {

using Platform::HingeJoint2D;
using Platform::Rigidbody2D;
using Platform::SceneNode;
using Platform::Vector2;
using Platform::Vector3;

class Rope2DTest : public ::testing::Test {
protected:
    // The members are initialised in the order they are declared, and body and rope are both added
    // to node, so node has to stay first.
    Rope2DTest()
        : node(SceneNode::Create("Rope")),
          body(node.AddComponent<Rigidbody2D>()),
          rope(node.AddComponent<Rope2D>()) {
        SceneNode& link = SceneNode::CreateTemplate("Link");
        // Each link after the first hinges to the body of the link before it, so the template
        // needs a Rigidbody2D of its own.
        link.AddComponent<Rigidbody2D>();
        blueprint = &link.AddComponent<HingeJoint2D>();
        rope.SetLinkBlueprint(*blueprint);
        rope.SetLinks(3);
        rope.SetRopeEnd(Vector2(0.0f, -3.0f));
    }
    // The nodes made by a test live in the engine, which outlasts the fixture, so it is reset
    // before the next test.
    ~Rope2DTest() override { Platform::Engine::Reset(); }

    // Looks the link up anew on each call, because Generate and a rebuilding UpdateRope replace
    // the hinges. An index past the end throws from at().
    HingeJoint2D& Link(int i) const { return rope.RopeHinges().at(static_cast<std::size_t>(i)).Value(); }

    SceneNode& node;
    Rigidbody2D& body;
    Rope2D& rope;
    HingeJoint2D* blueprint = nullptr;
};

TEST_F(Rope2DTest, GenerateHingesEvenlySpacedLinks) {
    rope.Generate();
    ASSERT_EQ(rope.RopeHinges().size(), 3u);
    // The template's name followed by a number that counts from 1, while the list index counts
    // from 0.
    const char* const names[] = {"Link link:1", "Link link:2", "Link link:3"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        HingeJoint2D& link = Link(i);
        EXPECT_EQ(link.name(), names[i]);
        EXPECT_EQ(link.transform().parent(), &node.transform());
        EXPECT_EQ(link.transform().localPosition(), Vector3(0.0f, -1.0f - static_cast<float>(i), 0.0f));
        // The anchor is one step in the space of the body before it, so it is equal for all three
        // links while the positions add up.
        EXPECT_EQ(link.connectedAnchor(), Vector2(0.0f, -1.0f));
        // The first link hangs on the rope's own body, the others on their predecessor.
        const Rigidbody2D* expected = i == 0 ? &body : Link(i - 1).GetComponent<Rigidbody2D>();
        EXPECT_EQ(link.connectedBody(), expected);
    }
}

TEST_F(Rope2DTest, RopeEndFollowsTheRopesRotationAndScale) {
    node.transform().SetLocalScale(Vector3(2.0f, 2.0f, 1.0f));
    node.transform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, 90.0f));
    rope.SetLinks(2);
    rope.SetRopeEnd(Vector2(0.0f, -2.0f));
    rope.Generate();
    // (0, -1) scaled to (0, -2), turned a quarter counter-clockwise.
    EXPECT_EQ(Link(0).transform().localPosition(), Vector3(2.0f, 0.0f, 0.0f));
    // Two steps of (2, 0) from the rope's origin.
    EXPECT_EQ(Link(1).transform().localPosition(), Vector3(4.0f, 0.0f, 0.0f));
}

TEST_F(Rope2DTest, GeneratingAgainReplacesTheLinks) {
    rope.Generate();
    const Platform::Ref<HingeJoint2D> old = rope.RopeHinges()[0];
    rope.Generate();
    // The frame lets pending destruction finish; the node must then have 3 children, not 6.
    Platform::Engine::RunFrame(0.0f);
    EXPECT_FALSE(old);
    EXPECT_EQ(rope.RopeHinges().size(), 3u);
    EXPECT_EQ(node.transform().childCount(), 3);

    rope.SetLinks(0);
    rope.Generate();
    EXPECT_TRUE(rope.RopeHinges().empty());
}

TEST_F(Rope2DTest, UpdateRopeWithZeroLinksDropsThemInsteadOfSpacingByZero) {
    rope.Generate();
    rope.SetLinks(0);
    // Three links still exist here while the count is already zero, and (0, -3) divided by zero
    // gives no usable step.
    rope.UpdateRope();
    EXPECT_TRUE(rope.RopeHinges().empty());
}

TEST_F(Rope2DTest, NoBlueprintBuildsNothing) {
    rope.SetLinkBlueprint(nullptr);
    rope.Generate();
    rope.UpdateRope();
    EXPECT_TRUE(rope.RopeHinges().empty());
    // Building without a blueprint does nothing quietly, but attaching needs a last link and so
    // throws.
    EXPECT_THROW(rope.AttachToEnd(body), Platform::InvalidOperationException);
}

TEST_F(Rope2DTest, UpdateRopeRespacesOrRebuilds) {
    rope.Generate();
    Link(1).transform().SetLocalPosition(Vector3(5.0f, 5.0f, 0.0f));
    // The new step is (0, -6) / 3 = (0, -2), which must also overwrite the position link 1 was
    // moved to by hand.
    rope.SetRopeEnd(Vector2(0.0f, -6.0f));
    rope.UpdateRope();
    EXPECT_EQ(Link(0).transform().localPosition(), Vector3(0.0f, -2.0f, 0.0f));
    EXPECT_EQ(Link(1).transform().localPosition(), Vector3(0.0f, -4.0f, 0.0f));
    EXPECT_EQ(Link(1).connectedAnchor(), Vector2(0.0f, -1.0f));  // re-spacing keeps the anchors

    // One dead entry in the list is enough to make UpdateRope build all links again instead of
    // re-spacing them.
    Platform::EngineObject::DestroyImmediate(Link(1).sceneNode());
    rope.UpdateRope();
    ASSERT_EQ(rope.RopeHinges().size(), 3u);
    for (const auto& link : rope.RopeHinges()) EXPECT_TRUE(link);
    // The rebuilt anchor has the new step; a surviving old link would still show (0, -1).
    EXPECT_EQ(Link(2).connectedAnchor(), Vector2(0.0f, -2.0f));
    Platform::Engine::RunFrame(0.0f);
    EXPECT_EQ(node.transform().childCount(), 3);
}

TEST_F(Rope2DTest, AttachToEndHingesTheLastLink) {
    rope.Generate();
    SceneNode& weight = SceneNode::Create("Weight");
    Rigidbody2D& weightBody = weight.AddComponent<Rigidbody2D>();
    rope.AttachToEnd(weightBody);
    EXPECT_EQ(Link(2).connectedBody(), &weightBody);
}

TEST_F(Rope2DTest, LineRunsThroughStartLinksAndEnd) {
    auto& line = node.AddComponent<Platform::LineRenderer>();
    SceneNode& end = SceneNode::Create("End");
    end.transform().SetPosition(Vector3(1.0f, -4.0f, 0.0f));
    auto& drawer = node.AddComponent<Rope2DLineRenderer>();
    drawer.SetEndTransform(end.transform());
    // The links are children of the node, so the line follows it to x = 10, whereas the end point
    // keeps the world position it was given.
    node.transform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    rope.Generate();

    Platform::Engine::RunFrame(0.0f);
    const std::vector<Vector3> expected = {{10, 0, 0}, {10, -1, 0}, {10, -2, 0}, {10, -3, 0}, {1, -4, 0}};
    EXPECT_EQ(line.positionCount(), 5);
    EXPECT_EQ(line.GetPositions(), expected);

    rope.SetLinks(1);
    rope.Generate();
    Platform::Engine::RunFrame(0.0f);
    EXPECT_EQ(line.positionCount(), 3);
    // A single link takes the whole rope end as its step, and the line shrinks to start, link and
    // end.
    EXPECT_EQ(line.GetPosition(1), Vector3(10.0f, -3.0f, 0.0f));
}

}  // namespace
}  // namespace Kestrel::Components
