/*
 * Checks how filled zones turn into sparkle emitters and how many particles those emitters add as
 * game time passes. The rate is tested first as a pure function of particle maximum, duration and
 * zone size. The fixture then gives a controller a hand-made particle system, applies zones to it,
 * lets the bed run frames and counts what the system holds. The last test goes through a whole
 * drawing level, where stored zones are restored and a sparkle fill reaches the page's own system.
 * The counts can be exact because the particles live longer than the test runs.
 */
#include "app/minigames/drawing/DrawingSparkles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "app/minigames/drawing/tests/DrawingGameSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace Parlorama {
namespace {

using namespace Parlorama::Testing;
using Platform::Vector3;
using Sparkles = DrawingSparkleParticleSystemController;

// The rate is maxParticles / duration, scaled by points / 262144: 1000 over 5 s is 200 a second
// for a full 262144 points. A maximum of zero or less, or a duration that is zero, negative, NaN
// or infinite, gives no rate at all. A zone of 0 points is different: it has a rate, and that rate
// is 0.
TEST(DrawingSparkleRate, GrowsWithTheZoneAndRefusesSystemsWithoutARate) {
    struct Case {
        int maxParticles;
        float duration;
        std::size_t points;
        std::optional<float> rate;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (const Case c : {Case{1000, 5.0f, 26214, 1000.0f / 5.0f * 26214.0f / 262144.0f}, Case{1000, 5.0f, 262144, 200.0f},
                         Case{1000, 5.0f, 0, 0.0f}, Case{0, 5.0f, 26214, std::nullopt}, Case{-1, 5.0f, 26214, std::nullopt},
                         Case{1000, 0.0f, 26214, std::nullopt}, Case{1000, -2.0f, 26214, std::nullopt},
                         Case{1000, nan, 26214, std::nullopt}, Case{1000, inf, 26214, std::nullopt}}) {
        const std::optional<float> rate = Sparkles::RateOf(c.maxParticles, c.duration, c.points);
        ASSERT_EQ(rate.has_value(), c.rate.has_value()) << c.maxParticles << " over " << c.duration;
        if (rate) {
            EXPECT_FLOAT_EQ(*rate, *c.rate) << c.points;
        }
    }
    // A tenth of 262144 is 26214.4, so 26214 points fall a little short: 200 x 26214 / 262144 is
    // about 19.9997. The emission test below counts on this shortfall.
    const float justUnder = *Sparkles::RateOf(1000, 5.0f, 26214);
    EXPECT_LT(justUnder, 20.0f);
    EXPECT_GT(justUnder, 19.99f);
}

class DrawingSparklesTest : public DrawingGameTest {
protected:
    // Play on awake is off and the system is stopped, so that the counts in the tests come from
    // the controller's emitting and not from the system's own.
    void SetUp() override {
        DrawingGameTest::SetUp();
        system = &Platform::SceneNode::Create("Sparkles").AddComponent<Platform::ParticleSystem>();
        system->SetPlayOnAwake(false);
        system->Stop();
        system->SetMaxParticles(1000);
        system->SetDuration(5.0f);
        system->SetStartLifetime(1000.0f);  // every particle stays to be counted
        system->SetStartSpeed(0.0f);
        // Each blend of red and blue has no green, and its red and blue add up to 1; the particle
        // checks use that to recognise a colour from this range.
        system->SetStartColorRange(Platform::Color(1, 0, 0, 1), Platform::Color(0, 0, 1, 1));
        system->SetStartRotationMin(10.0f);
        system->SetStartRotationMax(20.0f);
    }
    // A zone of count points on a line along x.
    static std::vector<Vector3> Zone(std::size_t count, float y = 0.0f) {
        // The points lie 0.001 apart, so 26214 of them end at x = 26.213, just inside the bound of
        // 26.214 tested below. A count of 0 gives an empty zone.
        std::vector<Vector3> points;
        for (std::size_t i = 0; i < count; ++i) points.emplace_back(static_cast<float>(i) * 0.001f, y, 0.0f);
        return points;
    }

    Platform::ParticleSystem* system = nullptr;
};

TEST_F(DrawingSparklesTest, AZoneOfATenthOfThePageSparklesJustUnderTwentyTimesASecond) {
    Sparkles sparkles(system);
    const std::vector<Vector3> zone = Zone(26214, 2.0f);
    sparkles.ApplyEffect(7, zone, true);
    ASSERT_NE(sparkles.Find(7), nullptr);
    EXPECT_LT(sparkles.Find(7)->ParticlesPerSecond, 20.0f);
    EXPECT_EQ(sparkles.Find(7)->ZoneId, 7);
    // At about 19.9997 a second the first second brings 19 whole particles and leaves 0.9997 of
    // one due. After two seconds 39.9994 have fallen due, which makes 39; dropping the rest at
    // every emission would lose particles.
    bed->RunSeconds(1.0f);
    EXPECT_EQ(system->particleCount(), 19);
    bed->RunSeconds(1.0f);
    EXPECT_EQ(system->particleCount(), 39) << "the fraction not yet due carries over";
    for (const Platform::Particle& p : system->particles()) {
        EXPECT_FLOAT_EQ(p.position.y, 2.0f);
        EXPECT_GE(p.position.x, 0.0f);
        EXPECT_LE(p.position.x, 26.214f);
        EXPECT_GE(p.rotation, 10.0f);
        EXPECT_LE(p.rotation, 20.0f);
        EXPECT_FLOAT_EQ(p.color.g, 0.0f);
        EXPECT_FLOAT_EQ(p.color.r + p.color.b, 1.0f);
    }
    // Game time: a paused game adds nothing, then one long frame brings all that fell due.
    Platform::Time::SetTimeScale(0.0f);
    bed->RunSeconds(2.0f);
    EXPECT_EQ(system->particleCount(), 39);
    Platform::Time::SetTimeScale(1.0f);
    // Both values are read before the long frame, because emitting moves LastUpdateTime on. Ten
    // seconds alone are worth 199.997 particles, so at least 199 are due whatever fraction was
    // left over from before the pause.
    const double last = sparkles.Find(7)->LastUpdateTime, rate = sparkles.Find(7)->ParticlesPerSecond;
    Platform::Engine::RunFrame(10.0f);
    const int due = static_cast<int>(std::floor((Platform::Time::time() - last) * rate));
    EXPECT_GE(due, 199);
    EXPECT_EQ(system->particleCount(), 39 + due);
}

TEST_F(DrawingSparklesTest, ARefillKeepsTheEmitterAndItsTimeAPlainPencilRemovesIt) {
    Sparkles sparkles(system);
    sparkles.ApplyEffect(3, Zone(26214), true);
    bed->RunSeconds(0.5f);
    const float last = sparkles.Find(3)->LastUpdateTime;
    EXPECT_GT(last, 0.0f);
    // The second fill of zone 3 replaces points and rate, here ten times as many of each, but
    // leaves LastUpdateTime alone, which is why it is compared exactly. Resetting it would throw
    // away the part of a particle already due.
    sparkles.ApplyEffect(3, Zone(262144), true);
    ASSERT_EQ(sparkles.GetZones(), std::vector<int>{3});
    EXPECT_EQ(sparkles.Find(3)->LastUpdateTime, last);
    EXPECT_EQ(sparkles.Find(3)->Points.size(), 262144u);
    EXPECT_FLOAT_EQ(sparkles.Find(3)->ParticlesPerSecond, 200.0f);

    sparkles.ApplyEffect(5, Zone(10), true);
    // Without sparkles the call removes the zone's emitter, although points are passed along; zone
    // 5 is not affected.
    sparkles.ApplyEffect(3, Zone(262144), false);
    EXPECT_EQ(sparkles.GetZones(), std::vector<int>{5});
    sparkles.ApplyEffect(9, {}, false);  // a zone without sparkles: nothing to take away
    EXPECT_EQ(sparkles.GetZones(), std::vector<int>{5});
    sparkles.Clear();
    EXPECT_TRUE(sparkles.GetZones().empty());
}

TEST_F(DrawingSparklesTest, AZoneWithoutPointsIsKeptButNeverEmits) {
    Sparkles sparkles(system);
    // An empty zone has a valid rate of 0, not a refused one, so it is listed among the zones but
    // causes no warning.
    sparkles.ApplyEffect(42, {}, true);
    ASSERT_NE(sparkles.Find(42), nullptr);
    EXPECT_EQ(sparkles.Find(42)->ParticlesPerSecond, 0.0f);
    bed->RunSeconds(2.0f);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_EQ(sparkles.GetZones(), std::vector<int>{42});
    EXPECT_EQ(bed->Lines("gives no rate"), 0) << "an empty zone is no fault of the system";
}

TEST_F(DrawingSparklesTest, ASystemWithoutARateGetsRateZeroAndOneWarning) {
    system->SetMaxParticles(0);
    Sparkles sparkles(system);
    sparkles.ApplyEffect(2, Zone(26214), true);
    sparkles.ApplyEffect(4, Zone(1000), true);
    // Three calls on two zones, one of them a refill, still log a single warning: it comes once
    // for the controller, not once per zone or call.
    sparkles.ApplyEffect(2, Zone(500), true);
    EXPECT_EQ(sparkles.Find(2)->ParticlesPerSecond, 0.0f);
    EXPECT_EQ(sparkles.Find(4)->ParticlesPerSecond, 0.0f);
    EXPECT_EQ(bed->Lines("[Drawing] The sparkle particle system of 0 particles over 5 s gives no rate"), 1);
    // Raising the maximum later does not start an emitter whose rate was refused.
    system->SetMaxParticles(1000);
    bed->RunSeconds(2.0f);
    EXPECT_EQ(system->particleCount(), 0);

    // Without a system the zones are still kept for saving.
    Sparkles none(nullptr);
    // A null system is accepted: the zone is stored as usual and the lack of a system is logged
    // once.
    none.ApplyEffect(6, Zone(100), true);
    EXPECT_EQ(none.GetZones(), std::vector<int>{6});
    EXPECT_EQ(bed->Lines("[Drawing] The page has no sparkle particle system"), 1);
}

TEST_F(DrawingSparklesTest, DisposedItEmitsNoMore) {
    // Held by pointer so that the test can destroy the controller while the engine goes on
    // running.
    auto sparkles = std::make_unique<Sparkles>(system);
    sparkles->ApplyEffect(2, Zone(262144), true);
    bed->RunSeconds(0.5f);
    const int emitted = system->particleCount();
    EXPECT_GT(emitted, 0);
    sparkles->Dispose();
    // Disposing twice has to be harmless, since an owner may dispose of it before it is destroyed.
    sparkles->Dispose();
    bed->RunSeconds(0.5f);
    EXPECT_EQ(system->particleCount(), emitted);
    sparkles.reset();
    // One more frame after the destruction: an update handler still registered would now run on a
    // controller that is gone.
    bed->RunFrames(1);
}

TEST_F(DrawingGameTest, APageRestoresItsSparklesAndKeepsAStoredZoneItLacks) {
    // The stored data names zone 3, which the page has, and zone 99, which it lacks. Zone 3 gets
    // its points from the painter; zone 99 is kept with no points and rate 0, so that saving the
    // page again does not lose it.
    DrawingLevelController level(*page, *description, nullptr, DrawingLevelCustomData{{3, 99}});
    const Sparkles::DrawingSparkleParticleData* restored = level.Sparkles().Find(3);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->Points.size(), level.Painter().GetZoneWorldPoints(3).size());
    EXPECT_GT(restored->ParticlesPerSecond, 0.0f);
    const Sparkles::DrawingSparkleParticleData* lacking = level.Sparkles().Find(99);
    ASSERT_NE(lacking, nullptr);
    EXPECT_TRUE(lacking->Points.empty());
    EXPECT_EQ(lacking->ParticlesPerSecond, 0.0f);
    bed->RunSeconds(1.0f);
    EXPECT_EQ(level.GetZonesWithSparkle(), (std::vector<int>{3, 99})) << "saved again as it was";

    // A sparkle fill glitters over the page's own sparkle system.
    Platform::ParticleSystem& glitter = *level.Hierarchy()->SparklesParticleSystem;
    // A long life and no speed keep each particle where it was emitted, so its position can be
    // compared with the filled point.
    glitter.SetStartLifetime(100.0f);
    glitter.SetStartSpeed(0.0f);
    level.SelectColor(*level.PencilPanel().Pencils()[2]);
    // The end of a fill is reported by hand, with one point repeated 262144 times: the zone counts
    // as full size, and every particle must appear at that point. At 200 a second half a second is
    // worth 100; the bound of 99 leaves room for one not yet due.
    level.HandleEndDraw({4}, std::vector<Vector3>(262144, Vector3(1, 2, 0)));
    bed->RunSeconds(0.5f);
    EXPECT_GE(glitter.particleCount(), 99);
    for (const Platform::Particle& p : glitter.particles()) EXPECT_EQ(p.position, Vector3(1, 2, 0));
}

}  // namespace
}  // namespace Parlorama
