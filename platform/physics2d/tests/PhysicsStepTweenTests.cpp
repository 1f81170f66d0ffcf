#include <gtest/gtest.h>

#include "platform/engine/Tween.h"
#include "platform/physics2d/tests/Physics2DTestSupport.h"

using namespace Platform;

namespace {

using PhysicsStepTweenTest = Testing::Physics2DTest;

// The world is installed before the tween runner exists: the step order must not hang on which
// registered first.
TEST_F(PhysicsStepTweenTest, AVelocitySetByAPhysicsStepTweenActsInThatStep) {
    Physics2D::SetGravity(Vector2::zero);
    SceneNode& node = Node("ball", {0, 0});
    Rigidbody2D& body = Body(node);
    Box(node);
    int updates = 0;
    Tweens::DelayedCall(1.0f, [] {})
        .SetClock(TweenClock::PhysicsStep)
        .OnUpdate([&] {
            if (++updates == 1) body.SetVelocity({10, 0});
        });
    Steps(1);
    EXPECT_EQ(updates, 1);
    EXPECT_NEAR(body.position().x, 10.0f * Time::fixedDeltaTime(), 1e-4f);
}

}  // namespace
