/*
 * Checks how a geometry effect template throws its pieces: how many a burst gives, where and how
 * fast they start, and what ends them. Emit on the template throws one burst at once or, with a
 * Duration set, starts a fountain task that throws bursts as frames pass. The pieces run as tasks
 * of the main host, so the tests find them there with RunningPieces and move time on with
 * RunFrames. A piece that has ended goes back to the pool, and a later burst can take it again.
 */
#include "foundation/engine/effects/GeometryHitEffect.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "foundation/core/tasks/TaskHost.h"
#include "foundation/engine/effects/tests/EffectTestSupport.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneNode.h"
#include "platform/physics3d/Physics.h"
#include "platform/physics3d/Rigidbody.h"

namespace Kestrel::Engine::Effects::Testing {

using Platform::Ref;
using Platform::Vector3;
using Vask::TaskState;

class GeometryHitEffectTest : public EffectTest {
protected:
    // The base SetUp resets the engine and sets up the pool, so it has to run before the template
    // is made.
    void SetUp() override {
        EffectTest::SetUp();
        // Without gravity a piece that is given no velocity stays exactly where it starts, which
        // lets the tests compare heights with ==.
        Platform::Physics::SetGravity(Vector3::zero);
        blueprint = &MakeTemplate<GeometryHitEffect>("Pieces");
        // Far longer than the tests run, so pieces neither sink nor drop out of the counts unless
        // a test shortens it.
        blueprint->SleepTime = 100.0f;
    }

    // The pieces the main host runs.
    static std::vector<GeometryHitEffect*> RunningPieces() {
        std::vector<GeometryHitEffect*> pieces;
        // The host may still list a piece that has ended, until its next pass. The check for
        // Active leaves those out, so a count taken right after an end is already right.
        for (const Vask::TaskRef& task : Vask::TaskHost::Main().Tasks())
            if (auto* piece = dynamic_cast<GeometryHitEffect*>(task.Get()); piece != nullptr && piece->State() == TaskState::Active)
                pieces.push_back(piece);
        return pieces;
    }

    GeometryHitEffect* blueprint = nullptr;
};

TEST_F(GeometryHitEffectTest, ABurstThrowsFromSpawnMinUpToSpawnMaxLessOne) {
    struct Case {
        int min, max;
        std::set<int> counts;
    };
    // The upper bound is exclusive unless it equals the lower one: 2 and 4 draw 2 or 3, while 3
    // and 3 draw 3. With -2 and 1 the draws are -2, -1 and 0, which all throw nothing.
    const Case cases[] = {{2, 4, {2, 3}}, {1, 1, {1}}, {3, 3, {3}}, {0, 0, {0}}, {-2, 1, {0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.min);
        blueprint->SpawnMin = c.min;
        blueprint->SpawnMax = c.max;
        std::set<int> seen;
        // Thirty bursts make it practically certain that both 2 and 3 turn up in the first case.
        // No frame runs in between, so earlier pieces stay active and each burst is measured as
        // the growth of the count.
        for (int burst = 0; burst < 30; ++burst) {
            const std::size_t before = RunningPieces().size();
            blueprint->Emit(Vector3::zero);
            seen.insert(static_cast<int>(RunningPieces().size() - before));
        }
        EXPECT_EQ(seen, c.counts) << "drawn counts below 1 throw nothing";
    }
}

TEST_F(GeometryHitEffectTest, PiecesStartAroundTheBurstPointRandomlyTurnedSizedAndFlung) {
    blueprint->transform().SetLocalScale(Vector3(2, 2, 2));
    blueprint->SpawnMin = blueprint->SpawnMax = 8;
    blueprint->Ellipsoid = Vector3(1, 0.5f, 1);
    blueprint->ScaleRandomCoef = 0.25f;
    blueprint->Velocity = Vector3(0, 5, 0);
    blueprint->VelocityRandom = Vector3(1, 1, 1);
    // The quarter turn about y does not disturb the checks below: the ellipsoid has equal x and z
    // radii, and the base velocity points along y.
    blueprint->Emit(Vector3(10, 0, 0), Platform::Quaternion::Euler(0, 90, 0));
    const auto pieces = RunningPieces();
    ASSERT_EQ(pieces.size(), 8u);
    for (GeometryHitEffect* piece : pieces) {
        // Pieces start around a centre one unit above the burst point, here (10, 1, 0). Dividing y
        // by its radius of 0.5 turns the ellipsoid into a unit sphere, and the extra 0.0001 allows
        // for float rounding.
        const Vector3 p = piece->transform().position() - Vector3(10, 1, 0);
        EXPECT_LE(p.x * p.x + (p.y / 0.5f) * (p.y / 0.5f) + p.z * p.z, 1.0001f);
        // The template's scale of 2 varies by a quarter either way: 2 * 0.75 = 1.5 up to 2 * 1.25
        // = 2.5.
        const float scale = piece->transform().localScale().x;
        EXPECT_GE(scale, 1.5f);
        EXPECT_LE(scale, 2.5f);
        ASSERT_TRUE(piece->RigidBody);
        EXPECT_FALSE(piece->RigidBody->isKinematic());
        EXPECT_NEAR(piece->RigidBody->velocity().y, 5.0f, 1.0f);
        EXPECT_TRUE(piece->sceneNode().activeSelf());
    }
    EXPECT_NE(pieces[0]->transform().position(), pieces[1]->transform().position());
    EXPECT_NE(pieces[0]->transform().rotation(), pieces[1]->transform().rotation());
    EXPECT_NE(pieces[0]->RigidBody->velocity(), pieces[1]->RigidBody->velocity());
}

TEST_F(GeometryHitEffectTest, APieceSleepsThenSinksAndEndsBackInThePool) {
    blueprint->SleepTime = 2.0f;
    blueprint->DisappearVelocity = 0.1f;
    blueprint->Emit(Vector3::zero);
    ASSERT_EQ(RunningPieces().size(), 1u);
    GeometryHitEffect& piece = *RunningPieces()[0];
    bool ended = false;
    piece.AddEnd([&ended](Vask::ITask&, const Platform::Any&, bool isCancelled) {
        EXPECT_FALSE(isCancelled);
        ended = true;
    });
    EXPECT_EQ(piece.transform().position(), Vector3(0, 1, 0));

    // Sleeping starts only once the elapsed time is past SleepTime, not when it equals it, hence
    // the passed flag. Adding up kFrame in floats as the effect does puts the rounding in the same
    // frame.
    const int frames = FramesUntil(2.0f, true);
    RunFrames(frames - 1);
    EXPECT_FALSE(piece.RigidBody->isKinematic());
    RunFrames(1);
    EXPECT_TRUE(piece.RigidBody->isKinematic()) << "in the first frame after its sleep time";
    EXPECT_EQ(piece.transform().position().y, 1.0f) << "without moving in that frame";

    // DisappearVelocity is a distance per frame, not per second. The loop repeats the same float
    // subtraction from 1.0, so the heights match exactly, and it stops before the step that would
    // go below -0.5.
    float y = 1.0f;
    while (!(y - 0.1f < -0.5f)) {
        y -= 0.1f;
        RunFrames(1);
        EXPECT_EQ(piece.transform().position().y, y);
        EXPECT_FALSE(ended);
    }
    RunFrames(1);
    EXPECT_TRUE(ended) << "below -0.5";
    // The end is reported in one frame, but the piece is parked only when the host drops it in the
    // next.
    RunFrames(1);
    EXPECT_TRUE(Parked(piece));

    blueprint->Emit(Vector3::zero);
    ASSERT_EQ(RunningPieces().size(), 1u);
    EXPECT_EQ(RunningPieces()[0], &piece) << "taken again, falling afresh";
    EXPECT_FALSE(piece.RigidBody->isKinematic());
    // Still falling after all but one of the frames, so the sleep clock began again at zero and
    // kept nothing from the first run.
    RunFrames(frames - 1);
    EXPECT_FALSE(piece.RigidBody->isKinematic());
}

TEST_F(GeometryHitEffectTest, APieceEndsAtItsDestroyTimeOrWhenItFallsBelowTheFloor) {
    blueprint->DestroyTime = 1.0f;
    blueprint->Emit(Vector3::zero);
    GeometryHitEffect& timed = *RunningPieces()[0];
    // Here reaching the time is enough, so FramesUntil is called without passed, unlike for the
    // sleep time.
    RunFrames(FramesUntil(1.0f) - 1);
    EXPECT_EQ(timed.State(), TaskState::Active);
    RunFrames(1);
    EXPECT_EQ(timed.State(), TaskState::None);

    blueprint->DestroyTime = 100.0f;
    blueprint->Emit(Vector3(0, -3, 0));  // starts at -2: still falling, it ends at once
    GeometryHitEffect& fallen = *RunningPieces()[0];
    RunFrames(1);
    EXPECT_EQ(fallen.State(), TaskState::None);
}

TEST_F(GeometryHitEffectTest, WithoutADurationOneBurstAndNoCallback) {
    int calls = 0;
    // The callback is for a fountain task. A single burst starts none, so the callback is not
    // called.
    blueprint->Emit(Vector3::zero, std::nullopt, {}, [&calls](Vask::ITask&) { ++calls; });
    EXPECT_EQ(RunningPieces().size(), 1u);
    EXPECT_EQ(calls, 0);
}

TEST_F(GeometryHitEffectTest, AFountainThrowsABurstEveryEmissionDeltaFromItsDuration) {
    blueprint->Duration = 1.0f;
    blueprint->EmissionDelta = 0.25f;
    Vask::ITask* fountain = nullptr;
    blueprint->Emit(Vector3::zero, std::nullopt, Platform::Any(5), [&fountain](Vask::ITask& task) { fountain = &task; });
    ASSERT_NE(dynamic_cast<FountainGeometryEffectTask*>(fountain), nullptr);
    const Ref<FountainGeometryEffectTask> kept(dynamic_cast<FountainGeometryEffectTask&>(*fountain));
    EXPECT_EQ(kept->Context().As<int>(), 5);
    EXPECT_TRUE(RunningPieces().empty()) << "the first step throws none";

    std::vector<int> burstSteps;
    // Sixty steps are 1.2 seconds, enough to see the fountain of 1.0 second finish.
    for (int step = 1; step <= 60; ++step) {
        const std::size_t before = RunningPieces().size();
        RunFrames(1);
        if (RunningPieces().size() > before) burstSteps.push_back(step);
    }
    // Counted from the first step, these are 0.26, 0.52 and 0.76 seconds, the frames just past
    // 0.25, 0.5 and 0.75. No fourth burst comes at 1.0, where the duration runs out.
    EXPECT_EQ(burstSteps, (std::vector<int>{14, 27, 39}));
    EXPECT_EQ(kept->State(), TaskState::None);
    EXPECT_EQ(RunningPieces().size(), 3u) << "pieces outlive their fountain";
}

TEST_F(GeometryHitEffectTest, AFountainWithoutAPositiveDeltaBurstsOnceAStepWithOneWarning) {
    Platform::RecordingLogSink log;
    blueprint->Duration = 0.1f;
    // 1e-30 is positive but too small to change a float sum: 0.02f + 1e-30f is still 0.02f, so a
    // next burst time would never move on.
    for (const float delta : {0.0f, -1.0f, 1e-30f}) {
        SCOPED_TRACE(delta);
        blueprint->EmissionDelta = delta;
        const std::size_t before = RunningPieces().size();
        blueprint->Emit(Vector3::zero);
        RunFrames(1);
        EXPECT_EQ(RunningPieces().size(), before) << "none in the first step";
        RunFrames(3);
        EXPECT_EQ(RunningPieces().size(), before + 3);
        // Nine frames in all, 0.18 seconds, take the fountain past its 0.1 second duration before
        // the next case counts.
        RunFrames(5);
    }
    // The sink spans all three fountains, so the warning comes once in total, not once for each
    // fountain or step.
    EXPECT_EQ(log.Count(Platform::LogType::Warning), 1u);
}

}  // namespace Kestrel::Engine::Effects::Testing
