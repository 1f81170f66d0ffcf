/*
 * Drives particle systems by engine frames and by direct Emit calls, then checks particle counts,
 * the values particles start with, and the box their renderer reports. Counting tests use a small
 * system that emits one particle a frame, so the frame number tells how many exist and how old
 * they are. Tests of start values stop the system first, so that Emit is the only source of
 * particles. Random values are checked against their ranges, or repeated by seeding the shared
 * generator again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/animation/ParticleSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tests/EngineTestSupport.h"

using namespace Platform;

namespace {

// At 8 particles per second a frame of 0.125 s yields exactly one, and a lifetime of 1 s is eight
// frames.
constexpr float kFrame = 0.125f;

class ParticleSystemTest : public Testing::EngineTest {
protected:
    // 8 per second, lifetime 1 s, at most 5.
    ParticleSystem& Small(SceneNode& node) {
        ParticleSystem& s = node.AddComponent<ParticleSystem>();
        s.SetEmissionRate(8.0f);
        s.SetStartLifetime(1.0f);
        s.SetMaxParticles(5);
        return s;
    }
};

// A particle does not age in the frame that emits it: the one from frame 1 reaches 1 s in frame 9,
// and the one from frame 5 in frame 13. Stop ends emission but lets existing particles live out
// their time, and IsAlive stays true until the last is gone.
TEST_F(ParticleSystemTest, ParticlesAreEmittedAgeAndExpire) {
    ParticleSystem& s = Small(SceneNode::Create("sparks"));
    EXPECT_TRUE(s.isPlaying()) << "plays on activation";
    Engine::RunFrames(5, kFrame);
    EXPECT_EQ(s.particleCount(), 5);

    s.Stop();
    EXPECT_TRUE(s.IsAlive());
    Engine::RunFrames(3, kFrame);
    EXPECT_EQ(s.particleCount(), 5);
    Engine::RunFrame(kFrame);  // the ninth: the first one is 1 s old
    EXPECT_EQ(s.particleCount(), 4);
    Engine::RunFrames(3, kFrame);
    EXPECT_EQ(s.particleCount(), 1);
    EXPECT_TRUE(s.IsAlive());
    Engine::RunFrame(kFrame);  // the thirteenth
    EXPECT_EQ(s.particleCount(), 0);
    EXPECT_FALSE(s.IsAlive());

    // Emit works on a stopped system too. Of these seven particles the two beyond the maximum of 5
    // are lost, without an error.
    s.Emit(4);
    s.Emit(3);
    EXPECT_EQ(s.particleCount(), 5) << "beyond the maximum is dropped";
}

// isPlaying and IsAlive can differ. With emission switched off a looping system goes on playing
// although nothing is left alive, while a system that does not loop stops playing when its last
// particle expires.
TEST_F(ParticleSystemTest, EmissionOffOrADurationOverEndsTheSystem) {
    ParticleSystem& s = Small(SceneNode::Create("sparks"));
    Engine::RunFrames(2, kFrame);
    s.SetEmissionEnabled(false);
    EXPECT_FALSE(s.isEmitting());
    EXPECT_TRUE(s.IsAlive());
    Engine::RunFrames(8, kFrame);
    EXPECT_EQ(s.particleCount(), 0);
    EXPECT_FALSE(s.IsAlive());
    EXPECT_TRUE(s.isPlaying());

    // Without looping, emission ends with the duration, playing once the last particle is gone.
    ParticleSystem& once = Small(SceneNode::Create("once"));
    once.SetLoop(false);
    once.SetDuration(0.25f);
    // The duration of 0.25 s covers two frames, so the third adds no particle. The second particle
    // expires in frame 10, which is where the seven further frames end.
    Engine::RunFrames(3, kFrame);
    EXPECT_EQ(once.particleCount(), 2);
    EXPECT_FALSE(once.isEmitting());
    EXPECT_TRUE(once.isPlaying());
    Engine::RunFrames(7, kFrame);
    EXPECT_EQ(once.particleCount(), 0);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_FALSE(once.IsAlive());
}

TEST_F(ParticleSystemTest, EmittedParticlesTakeTheShapeTheRangesAndTheParamsGiven) {
    SceneNode& node = SceneNode::Create("sparks");
    node.transform().SetPosition(Vector3(1, 2, 3));
    ParticleSystem& s = node.AddComponent<ParticleSystem>();
    s.SetPlayOnAwake(false);
    // The system began to play when it was added to the active node, so turning off play-on-awake
    // is not enough and it has to be stopped as well.
    s.Stop();
    s.SetShapeRadius(0.5f);
    s.SetStartSpeed(2.0f);
    s.SetStartSize(0.25f);
    s.SetStartColorRange(Color::black, Color::white);
    s.SetStartRotationMin(10.0f);
    s.SetStartRotationMax(20.0f);
    s.Emit(50);
    for (const Particle& p : s.particles()) {
        EXPECT_LE((p.position - Vector3(1, 2, 3)).magnitude(), 0.5f + 1e-5f);
        EXPECT_NEAR(p.velocity.magnitude(), 2.0f, 1e-4f);
        EXPECT_EQ(p.size, 0.25f);
        EXPECT_GE(p.rotation, 10.0f);
        EXPECT_LE(p.rotation, 20.0f);
        // Equal channels show that one random draw blends the whole colour between black and
        // white, instead of one draw per channel.
        EXPECT_EQ(p.color.r, p.color.g);
        EXPECT_EQ(p.remainingLifetime, 5.0f);
    }
    EXPECT_NE(s.particles()[0].position, s.particles()[1].position);

    // The same draws give the same particles.
    Random::InitState(7);
    s.Clear();
    s.Emit(2);
    const std::vector<Particle> first = s.particles();
    // Seeding with the same number repeats the draws, and Clear puts the new particles at the same
    // indexes as before.
    Random::InitState(7);
    s.Clear();
    s.Emit(2);
    EXPECT_EQ(s.particles()[1].position, first[1].position);

    ParticleSystem::EmitParams params;
    // Fields set here replace the system's own values, and the rest, such as the size of 0.25,
    // still come from the system. The position is taken as it stands: the node at (1, 2, 3) is not
    // added to it.
    params.position = Vector3(5, 0, 0);
    params.velocity = Vector3(0, 1, 0);
    params.color = Color::red;
    s.Clear();
    s.Emit(params, 1);
    ASSERT_EQ(s.particleCount(), 1);
    EXPECT_EQ(s.particles()[0].position, Vector3(5, 0, 0));
    EXPECT_EQ(s.particles()[0].color, Color::red);
    EXPECT_EQ(s.particles()[0].size, 0.25f);
    Engine::RunFrame(0.5f);
    EXPECT_EQ(s.particles()[0].position, Vector3(5, 0.5f, 0));
    EXPECT_THROW(s.Emit(-1), ArgumentOutOfRangeException);
}

// Drops leave a garment's outline: points of its sprite's rectangle as the garment is placed.
TEST_F(ParticleSystemTest, ASpriteRendererShapeEmitsFromItsSpriteInTheWorld) {
    SceneNode& garment = SceneNode::Create("garment");
    garment.transform().SetPosition(Vector3(10, 0, 0));
    garment.transform().SetLocalScale(Vector3(2, 1, 1));
    SpriteRenderer& renderer = garment.AddComponent<SpriteRenderer>();
    // 2 x 1 units with the pivot at its bottom-left corner.
    renderer.SetSprite(Sprite::Create(Texture2D::Create(200, 100), Rect(0, 0, 200, 100), Vector2::zero));
    SceneNode& drops = SceneNode::Create("drops");
    drops.transform().SetParent(&garment.transform(), false);
    ParticleSystem& s = drops.AddComponent<ParticleSystem>();
    s.SetPlayOnAwake(false);
    s.Stop();
    s.SetMaxParticles(200);
    s.SetShapeSpriteRenderer(renderer);
    s.Emit(200);
    float left = 100, right = -100, bottom = 100, top = -100;
    for (const Particle& p : s.particles()) {
        left = FloatMath::Min(left, p.position.x);
        right = FloatMath::Max(right, p.position.x);
        bottom = FloatMath::Min(bottom, p.position.y);
        top = FloatMath::Max(top, p.position.y);
        // The garment's scale stretches the places particles start from but not their speed.
        EXPECT_NEAR(p.velocity.magnitude(), 5.0f, 1e-4f);
    }
    EXPECT_GE(left, 10.0f);
    EXPECT_LE(right, 14.0f);
    EXPECT_GE(bottom, 0.0f);
    EXPECT_LE(top, 1.0f);
    EXPECT_GT(right - left, 3.0f);  // spread over the rectangle
    EXPECT_GT(top - bottom, 0.7f);

    // Mirrored about the pivot; a copy of the hierarchy emits from its own renderer.
    renderer.SetFlipX(true);
    // The flip turns the rectangle over its pivot, so x now runs from 6 to 10.
    s.Clear();
    s.Emit(50);
    for (const Particle& p : s.particles()) EXPECT_LE(p.position.x, 10.0f);
    SceneNode& copy = EngineObject::Instantiate(garment);
    ParticleSystem& copied = *copy.transform().GetChild(0).sceneNode().GetComponent<ParticleSystem>();
    EXPECT_EQ(copied.shapeSpriteRenderer(), copy.GetComponent<SpriteRenderer>());

    // Gone or without a sprite: the sphere again.
    renderer.SetSprite(nullptr);
    // With radius 0 the sphere shrinks to the node's own position, which can be compared exactly.
    s.SetShapeRadius(0.0f);
    s.Clear();
    s.Emit(1);
    EXPECT_EQ(s.particles()[0].position, drops.transform().position());
    ASSERT_NE(TypeOf<ParticleSystem>().FindDataMember("shapeSpriteRenderer"), nullptr);
}

TEST_F(ParticleSystemTest, ParticlesCanBeReadAndWritten) {
    ParticleSystem& s = Small(SceneNode::Create("sparks"));
    s.Stop();
    s.Emit(3);
    std::vector<Particle> read;
    EXPECT_EQ(s.ReadParticles(read), 3);
    ASSERT_EQ(read.size(), 3u);
    read[0].remainingLifetime = 0.0f;
    read[1].position = Vector3(9, 9, 9);
    // The list now has seven particles for room of five, so the last two are left out.
    read.insert(read.end(), 4, read[2]);
    s.WriteParticles(read);
    EXPECT_EQ(s.particleCount(), 5) << "as many as fit";
    EXPECT_EQ(s.particles()[1].position, Vector3(9, 9, 9));
    // The system is stopped, so no new particle hides the loss of the one without lifetime.
    Engine::RunFrame(kFrame);
    EXPECT_EQ(s.particleCount(), 4) << "a particle written without lifetime goes at the next step";

    s.SetMaxParticles(2);
    EXPECT_EQ(s.particleCount(), 2);
}

// Stop, Play, Clear and IsAlive take in the systems of child nodes unless false is passed.
TEST_F(ParticleSystemTest, ChildrenActivationAndTheRenderer) {
    SceneNode& root = SceneNode::Create("root");
    ParticleSystem& parent = Small(root);
    SceneNode& child = SceneNode::Create("child");
    child.transform().SetParent(&root.transform());
    ParticleSystem& inner = Small(child);
    parent.Stop();
    EXPECT_FALSE(inner.isPlaying());
    parent.Play(false);
    EXPECT_FALSE(inner.isPlaying());
    parent.Stop(false);
    inner.Emit(1);
    // The parent has no particles and is stopped, so it counts as alive only through the particle
    // of its child.
    EXPECT_TRUE(parent.IsAlive());
    EXPECT_FALSE(parent.IsAlive(false));
    parent.Clear();
    EXPECT_EQ(inner.particleCount(), 0);

    // Each activation starts afresh; deactivation clears.
    parent.Play();
    Engine::RunFrames(2, kFrame);
    root.SetActive(false);
    EXPECT_EQ(parent.particleCount(), 0);
    EXPECT_FALSE(parent.isPlaying());
    root.SetActive(true);
    EXPECT_TRUE(parent.isPlaying());
    EXPECT_EQ(parent.time(), 0.0f);

    // The renderer's box holds every particle grown by its size.
    ParticleRenderer& renderer = root.AddComponent<ParticleRenderer>();
    EXPECT_EQ(renderer.bounds().size(), Vector3::zero);
    parent.SetStartSize(1.0f);
    ParticleSystem::EmitParams at;
    at.position = Vector3(-1, 0, 0);
    parent.Emit(at, 1);
    at.position = Vector3(2, 1, 0);
    parent.Emit(at, 1);
    // A particle reaches half its size, 0.5, to each side of its centre. The centres (-1, 0, 0)
    // and (2, 1, 0) thus give a box from (-1.5, -0.5, -0.5) to (2.5, 1.5, 0.5).
    EXPECT_EQ(renderer.bounds().min(), Vector3(-1.5f, -0.5f, -0.5f));
    EXPECT_EQ(renderer.bounds().max(), Vector3(2.5f, 1.5f, 0.5f));
    EXPECT_TRUE(renderer.visible());

    // A copy takes the settings, not the particles.
    ParticleSystem& copy = EngineObject::Instantiate(parent);
    EXPECT_EQ(copy.maxParticles(), 5);
    EXPECT_EQ(copy.particleCount(), 0);
}

// A duration of zero is refused, as are the negative, infinite and NaN values tried here. The
// setters throw without storing the value, so the defaults of 5 s and 1000 particles are still in
// place afterwards.
TEST_F(ParticleSystemTest, SettingsOutOfRangeAreRefused) {
    ParticleSystem& s = SceneNode::Create("sparks").AddComponent<ParticleSystem>();
    EXPECT_THROW(s.SetDuration(0.0f), ArgumentOutOfRangeException);
    EXPECT_THROW(s.SetStartLifetime(-1.0f), ArgumentOutOfRangeException);
    EXPECT_THROW(s.SetEmissionRate(FloatMath::Infinity), ArgumentOutOfRangeException);
    EXPECT_THROW(s.SetShapeRadius(std::numeric_limits<float>::quiet_NaN()), ArgumentOutOfRangeException);
    EXPECT_THROW(s.SetMaxParticles(-1), ArgumentOutOfRangeException);
    EXPECT_EQ(s.duration(), 5.0f);
    EXPECT_EQ(s.maxParticles(), 1000);
}

}  // namespace
