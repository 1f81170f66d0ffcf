/*
 * Exercises routines, which are C++ coroutines that a component starts and the engine resumes as
 * frames run. The small coroutines and the host component write to a shared journal, and the tests
 * compare its entries to see what ran and in which order. Several tests clear the journal between
 * frames so that a comparison covers one frame only. The cases cover nesting, time, condition and
 * operation waits, the ways a routine is stopped, exceptions, and stepping a routine by hand
 * without the engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/engine/tests/EngineTestSupport.h"

namespace Platform {
namespace {

using Testing::Journal;
using Strings = std::vector<std::string>;

// Gives the tests a live component to start routines on. Its LateUpdate entry marks a fixed point
// in the frame, so the journal shows whether a routine resumed before or after it.
class RoutineRunner : public Testing::EngineTest {
protected:
    struct Host : ComponentT<Host> {
        void LateUpdate() override { Journal().push_back("LateUpdate"); }
    };
    void SetUp() override {
        // The base setup has to run first, since the node and component are created in the engine
        // state it prepares.
        EngineTest::SetUp();
        host_ = &SceneNode::Create("host").AddComponent<Host>();
    }
    Behaviour& host() { return *host_; }
    Behaviour* host_ = nullptr;
};

void Note(const std::string& s) { Journal().push_back(s); }

// Both kinds of yield wait for one frame, so a run takes three steps. The tag is passed by value
// because the coroutine keeps its own copy across suspensions; a reference to a temporary string
// would dangle after the first one.
Routine TwoSteps(std::string tag) {
    Note(tag + ".1");
    co_yield nullptr;
    Note(tag + ".2");
    co_yield Routines::NextFrame;
    Note(tag + ".end");
}

Routine Outer() {
    Note("outer.start");
    // Yielding a routine makes the parent wait until the nested one has ended.
    co_yield TwoSteps("inner");
    Note("outer.after");
}

TEST_F(RoutineRunner, NestedRoutineResumesItsParentInTheStepItEnds) {
    host().StartRoutine(Outer());
    EXPECT_EQ(Journal(), (Strings{"outer.start", "inner.1"}));  // first step inside StartRoutine
    Journal().clear();
    Engine::RunFrame(0.01f);
    EXPECT_EQ(Journal(), (Strings{"inner.2", "LateUpdate"}));
    Journal().clear();
    Engine::RunFrame(0.01f);
    // The nested routine ends and its parent continues within the same frame, before LateUpdate;
    // no extra frame is lost on the way back.
    EXPECT_EQ(Journal(), (Strings{"inner.end", "outer.after", "LateUpdate"}));
}

TEST_F(RoutineRunner, WaitForOneSecondAtSixtyFramesPerSecondResumesOnFrameSixtyOrSixtyOne) {
    int resumedOnFrame = 0;
    const int startFrame = Time::frameCount();
    // The lambda captures nothing and takes the variable as a parameter. The closure is a
    // temporary that is gone after this statement, so captures would dangle, while parameters are
    // kept in the coroutine's own frame.
    host().StartRoutine([](int& out) -> Routine {
        co_yield WaitSeconds(1.0f);
        out = Time::frameCount();
    }(resumedOnFrame));
    // The limit of 70 frames ends the loop even if the routine does not resume.
    for (int i = 0; i < 70 && resumedOnFrame == 0; ++i) Engine::RunFrame(1.0f / 60.0f);
    const int frames = resumedOnFrame - startFrame;
    // 1/60 has no exact float value, so sixty steps may add up to slightly less than one second,
    // and then one more frame is needed.
    EXPECT_TRUE(frames == 60 || frames == 61) << frames;
}

TEST_F(RoutineRunner, ScaledAndRealtimeWaitsFollowTheirClocks) {
    Time::SetTimeScale(0.5f);
    bool scaled = false, realtime = false;
    host().StartRoutine([](bool& out) -> Routine {
        co_yield WaitSeconds(0.1f);
        out = true;
    }(scaled));
    host().StartRoutine([](bool& out) -> Routine {
        co_yield WaitSecondsRealtime(0.1f);
        out = true;
    }(realtime));
    // Eleven frames of 0.01 make 0.11 seconds of real time but only 0.055 at half speed, so just
    // the realtime wait is over. Ten more bring the scaled time to 0.105, past the 0.1 limit.
    Engine::RunFrames(11, 0.01f);
    EXPECT_TRUE(realtime);
    EXPECT_FALSE(scaled);
    Engine::RunFrames(10, 0.01f);
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineRunner, RoutineOnADestroyedComponentNeverResumes) {
    SceneNode& node = SceneNode::Create("n");
    Behaviour& owner = node.AddComponent<Testing::Probe>("p");
    owner.StartRoutine(TwoSteps("r"));
    EngineObject::Destroy(owner);
    Engine::RunFrame(0.005f);  // the destroy happens at this frame's end; the step before it runs
    Engine::RunFrames(3, 0.005f);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "r.end"), 0);
}

TEST_F(RoutineRunner, DeactivatingTheNodeStopsItsRoutinesForGood) {
    SceneNode& node = SceneNode::Create("n");
    Behaviour& owner = node.AddComponent<Testing::Probe>("p");
    RoutineHandle handle = owner.StartRoutine(TwoSteps("r"));
    EXPECT_TRUE(handle.IsRunning());
    node.SetActive(false);
    // Activating the node again does not revive the routine; the handle stays ended and the second
    // step is never written.
    node.SetActive(true);
    EXPECT_FALSE(handle.IsRunning());
    Journal().clear();
    Engine::RunFrames(3, 0.005f);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "r.2"), 0);

    RecordingLogSink log;
    node.SetActive(false);
    // Starting a routine on an inactive node gives an empty handle and logs one error instead of
    // throwing.
    EXPECT_FALSE(owner.StartRoutine(TwoSteps("x")));
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

Routine Failing() {
    Note("fail.1");
    co_yield nullptr;
    throw InvalidOperationException("broken");
}

Routine WaitsOnFailing() {
    // The exception thrown by the nested routine ends this one too, so control does not come back
    // here.
    co_yield Failing();
    Note("waiter.after");  // never reached
}

TEST_F(RoutineRunner, ExceptionInARoutineIsLoggedAndEndsItAndItsWaiters) {
    RecordingLogSink log;
    RoutineHandle c = host().StartRoutine(WaitsOnFailing());
    Engine::RunFrames(3, 0.005f);
    // One failure gives one entry, although two routines end because of it. The entry names the
    // component that the outer routine was started on.
    ASSERT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_EQ(log.entries()[0].message, "System.InvalidOperationException: broken");
    EXPECT_EQ(log.entries()[0].contextId, host().GetInstanceID());
    EXPECT_FALSE(c.IsRunning());
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "waiter.after"), 0);
}

TEST_F(RoutineRunner, StopRoutineEndsOnlyThatRun) {
    RoutineHandle a = host().StartRoutine(TwoSteps("a"));
    // The routine is kept in a variable because it can be stopped through the routine object as
    // well as through the handle that StartRoutine returns.
    Routine bRoutine = TwoSteps("b");
    host().StartRoutine(bRoutine);
    host().StopRoutine(a);
    Journal().clear();
    Engine::RunFrame(0.005f);
    EXPECT_EQ(Journal(), (Strings{"b.2", "LateUpdate"}));
    host().StopRoutine(bRoutine);
    Journal().clear();
    Engine::RunFrame(0.005f);
    EXPECT_EQ(Journal(), (Strings{"LateUpdate"}));
}

TEST_F(RoutineRunner, ConditionAndEndOfFrameWaits) {
    bool ready = false;
    auto op = std::make_shared<AsyncOperation>();
    // The operation is passed as a shared pointer by value, so the routine shares ownership of it
    // while it waits.
    host().StartRoutine([](bool& flag, std::shared_ptr<AsyncOperation> o) -> Routine {
        co_yield WaitUntil([&flag] { return flag; });
        Note("until");
        co_yield o;
        Note("operation");
        co_yield WaitEndOfFrame{};
        Note("endOfFrame");
    }(ready, op));
    Engine::RunFrames(2, 0.005f);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "until"), 0);
    ready = true;
    op->Complete();
    Journal().clear();
    Engine::RunFrame(0.005f);  // until, then the operation is checked from the next frame on
    EXPECT_EQ(Journal(), (Strings{"until", "LateUpdate"}));
    Journal().clear();
    Engine::RunFrame(0.005f);
    // The end-of-frame wait finishes in the same frame it was started in, but after LateUpdate.
    EXPECT_EQ(Journal(), (Strings{"operation", "LateUpdate", "endOfFrame"}));
}

// The foundation's routine chains drive routines by hand, one step at a time.
TEST_F(RoutineRunner, PlainCodeCanDriveARoutineAsAnEnumerator) {
    Routine r = Outer();
    EXPECT_TRUE(Journal().empty());  // nothing runs before the first step
    ASSERT_TRUE(r.MoveNext());
    // Stepping by hand does not run the nested routine. The outer one only hands it out, and the
    // caller has to step it to its end before moving the outer one on.
    EXPECT_EQ(r.Current().kind(), RoutineYield::Kind::Nested);
    Routine inner = r.Current().nested();
    ASSERT_TRUE(inner.MoveNext());
    EXPECT_EQ(inner.Current().kind(), RoutineYield::Kind::NextFrame);
    ASSERT_TRUE(inner.MoveNext());
    // Two yields give two successful steps; the third runs the rest of the body and reports the
    // end.
    EXPECT_FALSE(inner.MoveNext());
    EXPECT_FALSE(r.MoveNext());
    EXPECT_TRUE(r.IsDone());
    // Stepping a finished routine is allowed and simply returns false again.
    EXPECT_FALSE(r.MoveNext());
    EXPECT_EQ(Journal(), (Strings{"outer.start", "inner.1", "inner.2", "inner.end", "outer.after"}));

    Routine bad = Failing();
    ASSERT_TRUE(bad.MoveNext());
    // Outside the engine the exception reaches the caller instead of the log, and afterwards the
    // routine counts as finished.
    EXPECT_THROW(bad.MoveNext(), InvalidOperationException);
    EXPECT_FALSE(bad.MoveNext());
    EXPECT_THROW(bad.Reset(), NotSupportedException);
    // An empty routine has no steps, and moving it returns false.
    EXPECT_FALSE(Routine().MoveNext());
}

Routine SelfAdvancing(std::shared_ptr<Routine> self) {
    // The routine is already running when this call is made, so the call throws and the exception
    // leaves through the outer MoveNext.
    self->MoveNext();
    co_return;
}

TEST_F(RoutineRunner, ARoutineThatAdvancesItselfIsRefused) {
    auto holder = std::make_shared<Routine>();
    *holder = SelfAdvancing(holder);
    EXPECT_THROW(holder->MoveNext(), InvalidOperationException);
    *holder = Routine();  // break the cycle
}

}  // namespace
}  // namespace Platform
