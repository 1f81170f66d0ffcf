/*
 * Checks that changes made by code between steps take effect in the next one: layer pairs, body
 * type, velocity, impulses, a moved parent and a collider's trigger flag. The fixture installs two
 * named layers that do not collide and turns gravity off, so a body keeps the velocity it is given
 * and positions can be worked out from the 0.02 step. The test that needs weight turns gravity
 * back on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/PhysicsLayers.h"
#include "platform/physics2d/tests/Physics2DTestSupport.h"

using namespace Platform;
using Platform::Testing::Journal;
using Platform::Testing::TriggerProbe;

namespace {

using Lines = std::vector<std::string>;

// The market's layers: "MarketItems" do not touch "MarketCollectItems".
class SwitchTest : public Testing::Physics2DTest {
protected:
    // The base goes first because it installs the world. The pair refers to its layers by name, so
    // the names must match those in the list.
    void SetUp() override {
        Physics2DTest::SetUp();
        PhysicsLayerSettings& settings = DataAsset::Create<PhysicsLayerSettings>();
        settings.layers = {{8, "MarketItems"}, {9, "MarketCollectItems"}};
        settings.pairs = {{"MarketItems", "MarketCollectItems", false}};
        PhysicsLayers::Apply(settings);
        Physics2D::SetGravity(Vector2::zero);
    }
    // Returns the node it was given, so it can be nested inside Box and Body calls.
    static SceneNode& On(const std::string& layer, SceneNode& node) {
        node.SetLayer(PhysicsLayers::Find(layer));
        return node;
    }
};

TEST_F(SwitchTest, LayersThatDoNotTouchLetBodiesPassAndKeepTriggersSilent) {
    Box(On("MarketCollectItems", Node("basket", {0, 0})), {4, 1});
    Rigidbody2D& item = Body(On("MarketItems", Node("item", {0, 3})));
    Box(item.sceneNode());
    // 50 steps of 0.02 at speed 10 carry the item from y = 3 to about -7; a solid basket would
    // stop it near y = 1.
    item.SetVelocity({0, -10});
    SceneNode& zone = On("MarketCollectItems", Node("zone", {10, 0}));
    Box(zone, {2, 2}, true);
    zone.AddComponent<TriggerProbe>();
    Rigidbody2D& dragged = Body(On("MarketItems", Node("dragged", {10, 5})), RigidbodyType2D::Kinematic);
    Box(dragged.sceneNode(), Vector2::one, true);

    Steps(50);
    EXPECT_LT(item.position().y, -3.0f);  // through the basket
    // Puts the box in the middle of the zone, so only the layers can keep the probe silent.
    dragged.SetPosition({10, 0});
    Steps(2);
    EXPECT_TRUE(Journal().empty());

    // Queries filter by the named mask.
    EXPECT_EQ(Physics2D::OverlapPointAll({10, 0}, PhysicsLayers::Mask({"MarketItems"})).size(), 1u);
    // Both triggers are found: pairs that do not collide have no bearing on queries, only the mask
    // has.
    EXPECT_EQ(Physics2D::OverlapPointAll({10, 0}).size(), 2u);

    Physics2D::SetLayersCollide(8, 9, true);
    EXPECT_TRUE(PhysicsLayers::Collide(9, 8));
    // Nothing moves here: the overlap that already stands is reported once its layers may touch.
    // Only the zone has a probe, hence one line.
    Steps(1);
    EXPECT_EQ(Journal(), (Lines{"zone enter dragged"}));
}

// Switches made by code go in before the next step, from where the body is.
TEST_F(SwitchTest, BodyTypeVelocityAndImpulseSwitchesKeepThePose) {
    Rigidbody2D& body = Body(Node("garment", {1, 2}), RigidbodyType2D::Kinematic);
    Box(body.sceneNode());
    Steps(2);
    body.SetBodyType(RigidbodyType2D::Dynamic);
    body.SetVelocity({2, 0});
    Steps(1);
    EXPECT_NEAR(body.position().x, 1.0f + 2.0f * 0.02f, 1e-4f);
    EXPECT_NEAR(body.position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 2.0f, 1e-4f);

    body.SetMass(2);
    body.AddForce({2, 4}, ForceMode2D::Impulse);  // at once: impulse / mass
    // (2, 0) + (2, 4) / 2 = (3, 2), readable before any step.
    EXPECT_TRUE(body.velocity() == Vector2(3, 2));
    Steps(1);
    // The step must not add the impulse a second time.
    EXPECT_NEAR(body.velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().y, 2.0f, 1e-4f);

    const Vector2 at = body.position();
    body.SetBodyType(RigidbodyType2D::Static);
    Steps(3);
    EXPECT_TRUE(body.position() == at);
    EXPECT_TRUE(body.velocity() == Vector2::zero);
}

TEST_F(SwitchTest, ABodyUnderAMovedParentStartsTheStepFromThere) {
    SceneNode& basket = Node("basket", {0, 0});
    SceneNode& garment = Node("garment", {0, 1});
    garment.transform().SetParent(&basket.transform(), true);
    Rigidbody2D& body = Body(garment);
    Box(garment);
    body.SetVelocity({1, 0});
    Steps(1);
    basket.transform().SetPosition(Vector3(3, 0, 0));
    Steps(1);
    // The first step brings x to 0.02, the parent's move to 3.02 and the second step to 3.04. Had
    // the body kept its own pose, x would be 0.04.
    EXPECT_NEAR(body.position().x, 3.0f + 2.0f * 0.02f, 1e-4f);
    EXPECT_NEAR(body.position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f);  // kept
}

TEST_F(SwitchTest, ATriggerSwitchLetsAResterFallThroughAtTheNextStep) {
    Physics2D::SetGravity({0, -9.81f});
    BoxCollider2D& floor = Box(Node("floor", {0, 0}), {10, 1});
    Rigidbody2D& crate = Body(Node("crate", {0, 1}));
    Box(crate.sceneNode());
    Steps(50);
    // The floor's top is at 0.5 and the crate's half-height is 0.5, so it rests at 1.
    EXPECT_NEAR(crate.position().y, 1.0f, 0.05f);  // resting
    // The crate has settled by now, and must still start falling when its support goes.
    floor.SetIsTrigger(true);
    Steps(50);
    EXPECT_LT(crate.position().y, -1.0f);
    // A collider's world bounds follow its node.
    EXPECT_TRUE(floor.bounds().size() == Vector3(10, 1, 0));
}

}  // namespace
