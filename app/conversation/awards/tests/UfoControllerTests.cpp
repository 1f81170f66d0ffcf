// The saucer: its tilt by the direction of travel, the timing of a delivery and its sounds.
#include <gtest/gtest.h>

#include <cmath>

#include "app/conversation/awards/UfoController.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"

namespace Parlorama {
namespace {

// The fixture builds the saucer from bare nodes, with two looping sources standing for its fly and
// ray sounds. The path set at the end of SetUp runs from x 12.35 to x -12.35 at constant height
// and depth, so the tests below travel left.
class Ufo : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        Platform::SceneNode& node = Platform::SceneNode::Create("Ufo");
        hierarchy = &node.AddComponent<UfoHierarchy>();
        fly = &Platform::SceneNode::Create("Fly").AddComponent<Platform::AudioSource>();
        fly->SetClip(&Platform::AudioClip::Create("fly", 60));
        fly->SetLoop(true);
        fly->SetVolume(0.6f);
        ray = &Platform::SceneNode::Create("Ray").AddComponent<Platform::AudioSource>();
        ray->SetClip(&Platform::AudioClip::Create("ray", 60));
        ray->SetLoop(true);
        ray->SetVolume(0.9f);
        hierarchy->FlyAudioSource = fly;
        hierarchy->RayAudioSource = ray;
        ufo = std::make_unique<UfoController>(*hierarchy);
        ufo->SetStartAndFinishPositions({12.35f, 4.36f, -9.5f}, {-12.35f, 4.36f, -9.5f});
    }
    void TearDown() override {
        // The controller goes first, while the hierarchy it was built on still exists; the engine
        // reset comes after.
        ufo.reset();
        Platform::Engine::Reset();
    }
    static void Frames(float seconds) {
        // Rounding keeps the frame count exact where a float product may fall just under a whole
        // number: 1.05 s gives 63 frames, not 62.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) Platform::Engine::RunFrame(1.0f / 60.0f);
    }

    UfoHierarchy* hierarchy = nullptr;
    Platform::AudioSource* fly = nullptr;
    Platform::AudioSource* ray = nullptr;
    std::unique_ptr<UfoController> ufo;
};

TEST_F(Ufo, TheTiltFollowsTheHorizontalTravelUpToFiveDegrees) {
    // The tilt is -2.5 degrees for one unit to the right, so six units left would give 15 and are
    // held at 5. A purely vertical move gives none.
    EXPECT_FLOAT_EQ(UfoController::TiltAngle({3, 0, 0}, {-3, 0, 0}), 5.0f);
    EXPECT_FLOAT_EQ(UfoController::TiltAngle({0, 0, 0}, {1, 0, 0}), -2.5f);
    EXPECT_FLOAT_EQ(UfoController::TiltAngle({2, 0, 0}, {2, 7, 0}), 0.0f);
    EXPECT_FLOAT_EQ(UfoController::TiltAngle({-10, 0, 0}, {10, 0, 0}), -5.0f);
    EXPECT_EQ(hierarchy->transform().position(), Platform::Vector3(12.35f, 4.36f, -9.5f)) << "placed at the start";
}

TEST_F(Ufo, BringingDropsAtSevenTenthsAndEndsWithBothSoundsStopped) {
    Platform::Transform& box = Platform::SceneNode::Create("Box").transform();
    box.SetPosition({0, 0, -3});
    // A negative time means that the drop callback has not run yet.
    float droppedAt = -1;
    const float start = Platform::Time::time();
    Platform::TweenSequence sequence = ufo->DoBring(box, {0.2f, -1, -9.5f}, 3, [&] { droppedAt = Platform::Time::time() - start; });
    EXPECT_EQ(box.position(), Platform::Vector3(12.35f, 4.36f, -3)) << "under the saucer's start, keeping its depth";
    EXPECT_TRUE(fly->playing());
    EXPECT_TRUE(ray->playing());
    Frames(1.0f);
    // Travelling left: tilted towards +5 degrees.
    const float z = hierarchy->transform().eulerAngles().z;
    EXPECT_GT(z, 0.0f);
    EXPECT_LE(z, 5.0f + 1e-3f);
    // The frames add up to 2.05 s here, just before the drop due at 0.7 * 3 = 2.1 s. The next 0.1
    // s carries the run past it, to 2.15 s.
    Frames(1.05f);
    EXPECT_LT(droppedAt, 0.0f);
    Frames(0.1f);
    // The callback can run only on a frame, so the time may be off by one frame.
    EXPECT_NEAR(droppedAt, 2.1f, 1.0f / 60 + 1e-3f);
    EXPECT_EQ(box.position(), Platform::Vector3(0.2f, -1, -9.5f));
    EXPECT_TRUE(fly->playing());
    // This reaches 2.95 s, and the last step 3.05 s, so the two checks stand on either side of the
    // 3 s end.
    Frames(0.8f);
    EXPECT_TRUE(fly->playing()) << "still flying away before 3 s";
    Frames(0.1f);
    EXPECT_FALSE(fly->playing());
    EXPECT_FALSE(ray->playing());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(hierarchy->transform().position(), Platform::Vector3(-12.35f, 4.36f, -9.5f));
}

TEST_F(Ufo, TheEngineVolumeIsTheFactorTimesTheAskedVolume) {
    ufo->SetMaxFlyVolume(0.8f);
    ufo->SetFlySoundVolume(0.5f);
    // 0.8 * 0.5 = 0.4, which replaces the 0.6 given to the source in SetUp. No delivery was
    // started, yet the source is expected to play.
    EXPECT_FLOAT_EQ(fly->volume(), 0.4f);
    EXPECT_TRUE(fly->playing());
}

}  // namespace
}  // namespace Parlorama
