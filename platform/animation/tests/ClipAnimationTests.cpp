/*
 * Takes a ClipAnimation through its life on one node: autoplay on activation, the end of a clip
 * that does not loop, switching between clips, stopping, and activation again.
 */
#include <gtest/gtest.h>

#include "platform/animation/ClipAnimation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/tests/EngineTestSupport.h"

using namespace Platform;

namespace {

using ClipAnimationTest = Testing::EngineTest;

TEST_F(ClipAnimationTest, PlaysOneClipAtATimeAndOneThatDoesNotLoopEndsAtItsLength) {
    SceneNode& node = SceneNode::Create("door");
    // Adding the component to an inactive node holds autoplay back until the default clip has been
    // set.
    node.SetActive(false);
    ClipAnimation& animation = node.AddComponent<ClipAnimation>();
    animation.SetClip(&AnimationClip::Create("Open", 0.5f));
    animation.AddClip(&AnimationClip::Create("Shake", 0.25f, true), "Shake");
    EXPECT_FALSE(animation.isPlaying());

    node.SetActive(true);  // plays the default clip
    EXPECT_TRUE(animation.IsPlaying("Open"));
    Engine::RunFrames(3, 0.125f);
    EXPECT_TRUE(animation.IsPlaying("Open"));
    EXPECT_EQ(animation.time(), 0.375f);
    // The fourth frame reaches 0.5 s, the length of Open, and playing ends in that same frame.
    Engine::RunFrame(0.125f);
    EXPECT_FALSE(animation.isPlaying());

    EXPECT_TRUE(animation.Play("Shake"));
    // Five frames are 0.625 s, more than two passes of the 0.25 s clip, so only looping keeps it
    // playing.
    Engine::RunFrames(5, 0.125f);
    EXPECT_TRUE(animation.IsPlaying("Shake"));
    EXPECT_FALSE(animation.IsPlaying("Open"));
    // A name that is not found returns false and leaves the playing clip alone.
    EXPECT_FALSE(animation.Play("Missing"));
    EXPECT_TRUE(animation.IsPlaying("Shake"));
    EXPECT_TRUE(animation.Play("Open"));
    EXPECT_FALSE(animation.IsPlaying("Shake"));
    EXPECT_EQ(animation.time(), 0.0f);
    animation.Stop();
    EXPECT_FALSE(animation.isPlaying());

    // Each activation starts the default clip again; without autoplay nothing starts.
    animation.Play("Shake");
    // Deactivation forgets Shake, so the next activation begins with Open and not with the clip
    // that was interrupted.
    node.SetActive(false);
    EXPECT_FALSE(animation.isPlaying());
    node.SetActive(true);
    EXPECT_TRUE(animation.IsPlaying("Open"));
    animation.SetPlayAutomatically(false);
    node.SetActive(false);
    node.SetActive(true);
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_THROW(animation.AddClip(nullptr, "none"), ArgumentNullException);
}

}  // namespace
