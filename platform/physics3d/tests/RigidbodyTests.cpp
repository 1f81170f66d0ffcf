/*
 * Runs the engine frame by frame and compares bodies with values worked out by hand for the step's
 * order, velocity first and position second. The cases cover dynamic, kinematic and gravity-free
 * bodies, turning, inactive nodes, refused values and the reset of gravity.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/engine/tests/EngineTestSupport.h"
#include "platform/physics3d/Physics.h"
#include "platform/physics3d/Rigidbody.h"

using namespace Platform;

namespace {

using RigidbodyTest = Testing::EngineTest;

TEST_F(RigidbodyTest, DynamicBodiesFallAndKinematicOnesStay) {
    EXPECT_EQ(Physics::Gravity(), Vector3(0, -9.81f, 0));
    Rigidbody& body = SceneNode::Create("ball").AddComponent<Rigidbody>();
    body.SetVelocity(Vector3(1, 0, 0));
    Rigidbody& still = SceneNode::Create("still").AddComponent<Rigidbody>();
    still.SetIsKinematic(true);
    still.SetVelocity(Vector3(1, 0, 0));
    Rigidbody& floating = SceneNode::Create("floating").AddComponent<Rigidbody>();
    floating.SetUseGravity(false);
    floating.SetVelocity(Vector3(0, 0, 2));

    // The sums below count one step per frame, which needs the frame time to equal the fixed step.
    ASSERT_EQ(Time::fixedDeltaTime(), 0.02f);
    Engine::RunFrames(50, 0.02f);
    EXPECT_NEAR(body.position().x, 1.0f, 1e-4f);
    // After step n the speed is n * 0.1962, so the fall is 0.003924 * (1 + ... + 50) = 0.003924 *
    // 1275 = 5.0031, not the 4.905 of continuous motion.
    EXPECT_NEAR(body.position().y, -5.0031f, 1e-3f);
    EXPECT_NEAR(body.velocity().y, -9.81f, 1e-4f);
    EXPECT_EQ(still.position(), Vector3::zero);
    EXPECT_TRUE(Testing::Near(floating.position(), Vector3(0, 0, 2), 1e-4f));
}

TEST_F(RigidbodyTest, GravityIsSettableAndBodiesTurnAndSleepWhenInactive) {
    Physics::SetGravity(Vector3(0, 0, 0));
    Rigidbody& body = SceneNode::Create("wheel").AddComponent<Rigidbody>();
    body.SetAngularVelocity(Vector3(0, 0, FloatMath::PI));
    Engine::RunFrames(50, 0.02f);
    // Pi radians per second for 50 * 0.02 = 1 second is half a turn.
    EXPECT_TRUE(Testing::Near(body.transform().eulerAngles(), Vector3(0, 0, 180), 1e-2f));
    EXPECT_EQ(body.position(), Vector3::zero);

    Physics::SetGravity(Vector3(0, -1, 0));
    body.sceneNode().SetActive(false);
    Engine::RunFrames(10, 0.02f);
    // Gravity was already -1 during these ten frames, so a zero velocity shows that the inactive
    // body was not stepped.
    EXPECT_EQ(body.velocity(), Vector3::zero);
    body.sceneNode().SetActive(true);
    Engine::RunFrames(10, 0.02f);
    // Ten steps of -1 * 0.02 add up to -0.2.
    EXPECT_NEAR(body.velocity().y, -0.2f, 1e-5f);

    EXPECT_THROW(Physics::SetGravity(Vector3(0, FloatMath::Infinity, 0)), ArgumentOutOfRangeException);
    EXPECT_THROW(body.SetVelocity(Vector3(std::numeric_limits<float>::quiet_NaN(), 0, 0)), ArgumentOutOfRangeException);
    Engine::Reset();
    EXPECT_EQ(Physics::Gravity(), Physics::kDefaultGravity);
}

}  // namespace
