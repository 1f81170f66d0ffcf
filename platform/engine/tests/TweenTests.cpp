/*
 * Drives the tween system through engine frames with fixed time steps and compares the values,
 * callbacks and handle states that result. Track and LinearTo build float tweens over variables
 * owned by the fixture or the test, and Engine::RunFrame advances them after the components'
 * Update. Sequences take over the tweens appended to them and place them on one timeline, so many
 * expectations are positions on that timeline worked out by hand. Tweens live in global state,
 * which is why the fixture clears them after a test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"

using namespace Platform;
using ::testing::ElementsAre;

namespace {

// Anything with a colour getter and setter.
class Tint : public ComponentT<Tint> {
public:
    Color color() const { return value; }
    void SetColor(Color c) { value = c; }
    Color value = Color::white;
};

// Starts a tween from its Update: the tween phase follows Update in the same frame.
class Starter : public ComponentT<Starter> {
public:
    void Update() override {
        // Update runs in every frame, and without this guard each one would add another tween on
        // the same value.
        if (started) return;
        started = true;
        Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    }
    bool started = false;
    float value = 0.0f;
};

// A linear tween of v to `to`.
Tween LinearTo(float& v, float to, float duration) {
    // The closures hold v by reference, so v has to outlive the tween or the tween has to be reset
    // first.
    return Tweens::To<float>([&v] { return v; }, [&v](float x) { v = x; }, to, duration).SetEase(Ease::Linear);
}

class TweenTests : public ::testing::Test {
protected:
    // By now the test's locals are gone while unfinished tweens may still hold references to them.
    // Resetting the tweens drops them without running callbacks.
    void TearDown() override {
        Tweens::Reset();
        Engine::Reset();
    }

    // A float tween over `value` that records every write.
    Tween Track(float from, float to, float duration) {
        // The variable is set at once, but the tween reads its start only when it begins, so a
        // later Track in the same test overwrites the value an unstarted one would have read. All
        // tracked tweens also share the one list of writes.
        value = from;
        return Tweens::To<float>([this] { return value; },
                                 [this](float v) {
                                     value = v;
                                     writes.push_back(v);
                                 },
                                 to, duration);
    }

    float value = 0.0f;
    std::vector<float> writes;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(TweenTests, LinearFloatTweenWritesEachStepAndCompletesOnce) {
    int completed = 0;
    Tween t = Track(1.0f, 0.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Engine::RunFrames(4, 0.25f);
    // A quarter of the way per frame from 1 to 0. The start value itself is not written, so four
    // frames give four writes.
    EXPECT_THAT(writes, ElementsAre(0.75f, 0.5f, 0.25f, 0.0f));
    EXPECT_EQ(completed, 1);
    // Finishing ends the tween, but the handle still reports that it completed. A killed tween is
    // told apart by that.
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    Engine::RunFrames(2, 0.25f);
    EXPECT_EQ(writes.size(), 4u);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTests, LastFrameWritesExactEndValueAndCallbacksRunInOrder) {
    Tween t = Track(0.1f, 0.7f, 0.3f)
                  .SetEase(Ease::InOutSine)
                  .OnUpdate([&] { events.push_back("update"); })
                  .OnStepComplete([&] { events.push_back("step"); })
                  .OnComplete([&] { events.push_back("complete"); })
                  .OnKill([&] { events.push_back("kill"); });
    Engine::RunFrame(0.1f);
    Engine::RunFrame(1.0f);  // overshoots the end
    // Compared exactly: however far the frame overshoots and whatever the ease, the end value is
    // written as it was given.
    EXPECT_EQ(writes.back(), 0.7f);
    // The first frame, at 0.1 of 0.3 s, gives one update. The second gives the rest, with OnKill
    // last even though the tween ended by itself.
    EXPECT_THAT(events, ElementsAre("update", "update", "step", "complete", "kill"));
}

TEST_F(TweenTests, KillStopsWritesAndKillCompleteJumpsToEnd) {
    int completed = 0, killed = 0;
    Tween a = Track(1.0f, 0.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Engine::RunFrame(0.25f);
    // A plain kill runs OnKill but not OnComplete and leaves the value where it was, at 0.75.
    a.Kill();
    Engine::RunFrames(4, 0.25f);
    EXPECT_THAT(writes, ElementsAre(0.75f));
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    a.Kill(true);  // dead: nothing
    EXPECT_EQ(completed, 0);

    writes.clear();
    Tween b = Track(0.0f, 5.0f, 2.0f).OnComplete([&] { ++completed; });
    b.Kill(true);  // before it started: start read, end written
    // The end is written once, with no intermediate value, although no frame has run.
    EXPECT_THAT(writes, ElementsAre(5.0f));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(b.IsActive());

    // Empty handles are safe.
    Tween none;
    none.Kill(true);
    // An empty handle passes through the whole chain, so callers need no check before a call like
    // this.
    none.Pause().Play().SetEase(Ease::InQuad);
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTests, PauseHoldsTimeAndPlayResumes) {
    Tween t = Track(0.0f, 1.0f, 1.0f).SetEase(Ease::Linear);
    Engine::RunFrame(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Engine::RunFrames(3, 0.25f);
    t.Play();
    Engine::RunFrame(0.25f);
    // The three paused frames add no time: 0.25 s before the pause and 0.25 s after it give 0.5.
    EXPECT_THAT(writes, ElementsAre(0.25f, 0.5f));
}

TEST_F(TweenTests, DelayPostponesStartAndStartValueIsReadWhenStarting) {
    Tween t = Track(0.0f, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Engine::RunFrame(0.25f);
    value = 2.0f;              // changed during the delay: the tween starts from here
    Engine::RunFrame(0.5f);    // 0.25 s past the delay
    Engine::RunFrame(0.75f);
    // The start is read as 2, so a quarter of the way to 10 is 2 + 8 * 0.25 = 4. Reading it at
    // creation would have given 2.5.
    EXPECT_THAT(writes, ElementsAre(4.0f, 10.0f));
}

TEST_F(TweenTests, LoopsRestartAndYoyo) {
    int steps = 0;
    Tween restart = Track(0.0f, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2).OnStepComplete([&] { ++steps; });
    Engine::RunFrames(4, 0.5f);
    // The loop end is written before the wrap into the next loop.
    EXPECT_THAT(writes, ElementsAre(0.5f, 1.0f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(restart.IsActive());

    writes.clear();
    Tween yoyo = Track(0.0f, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Engine::RunFrames(3, 0.5f);
    // The repeated 1.0 is the loop end followed by the start of the backward loop, which begins at
    // the same value.
    EXPECT_THAT(writes, ElementsAre(0.5f, 1.0f, 1.0f, 0.5f));
    Engine::RunFrame(0.5f);
    EXPECT_EQ(writes.back(), 0.0f);  // two yoyo loops end where they began
    EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(TweenTests, EndlessDelayedCallFiresEachPeriod) {
    int calls = 0;
    // -1 loops without end, so the tween stays active until it is killed. Ten frames of 0.5 s
    // cover five periods of 1 s.
    Tween repeat = Tweens::DelayedCall(1.0f, [&] { ++calls; }).SetLoops(-1);
    Engine::RunFrames(10, 0.5f);
    EXPECT_EQ(calls, 5);
    EXPECT_TRUE(repeat.IsActive());
    repeat.Kill();
    Engine::RunFrames(4, 0.5f);
    EXPECT_EQ(calls, 5);
}

TEST_F(TweenTests, UnscaledDelayedCallRunsWhileTimeIsStopped) {
    int unscaled = 0, scaled = 0;
    // The third argument selects unscaled time; the call after it leaves it out and follows the
    // time scale.
    Tweens::DelayedCall(0.5f, [&] { ++unscaled; }, true);
    Tweens::DelayedCall(0.5f, [&] { ++scaled; });
    Time::SetTimeScale(0.0f);
    // 0.75 s of real frame time pass, enough for the unscaled call, while the scaled one has seen
    // zero seconds.
    Engine::RunFrames(3, 0.25f);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(scaled, 0);
    Time::SetTimeScale(1.0f);
    // With the scale back at 1, two frames supply the full 0.5 s that the scaled call still needs.
    Engine::RunFrames(2, 0.25f);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenTests, SequenceCallbackIntervalCallbackFiresInTheFrameTheIntervalEnds) {
    int frame = 0;
    std::vector<int> fired;
    TweenSequence s = Tweens::Sequence();
    // The first callback sits at 0 s and fires in frame 1. The second sits at 1 s, reached in
    // frame 4 after 4 * 0.25 s, and not one frame later.
    s.AppendCallback([&] { fired.push_back(frame); }).AppendInterval(1.0f).AppendCallback([&] {
        fired.push_back(frame);
    });
    bool completedInLastFrame = false;
    s.OnComplete([&] { completedInLastFrame = frame == 4; });
    // The loop counts with the variable the callbacks captured, so they record the frame in which
    // they run.
    for (frame = 1; frame <= 6; ++frame) Engine::RunFrame(0.25f);
    EXPECT_THAT(fired, ElementsAre(1, 4));
    EXPECT_TRUE(completedInLastFrame);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTests, SequenceTimelineAppendJoinInsertAndPrepend) {
    float a = 0, b = 0, c = 0;
    TweenSequence s = Tweens::Sequence();
    // a and b share 0 to 1 s because Join starts with the tween appended before it, and c follows
    // from 1 to 2 s.
    s.Append(LinearTo(a, 1.0f, 1.0f)).Join(LinearTo(b, 2.0f, 1.0f)).Append(LinearTo(c, 1.0f, 1.0f));
    // A tween of zero length writes once when its time is reached, so its setter serves as a
    // marker at 0.5 s.
    s.Insert(0.5f, Tweens::To<float>([&] { return a; }, [&](float) { events.push_back("inserted"); }, 0.0f, 0.0f));
    // Prepending moves all that is already placed by 0.5 s: a and b to 0.5 to 1.5 s, the marker to
    // 1 s, c to 1.5 to 2.5 s.
    s.PrependInterval(0.5f);
    EXPECT_EQ(s.Duration(), 2.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the children belong to the sequence

    Engine::RunFrame(0.5f);  // the prepended pause
    EXPECT_EQ(a, 0.0f);
    EXPECT_TRUE(events.empty());
    // At 1 s a and b are halfway and the marker is due.
    Engine::RunFrame(0.5f);
    EXPECT_EQ(a, 0.5f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_THAT(events, ElementsAre("inserted"));
    // At 1.75 s the step has crossed the border at 1.5 s: a and b got their exact ends before c
    // took the remaining 0.25 s.
    Engine::RunFrame(0.75f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(c, 0.25f);
    Engine::RunFrame(1.0f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTests, SequenceLoopsRewindChildrenAndReplayCallbacks) {
    int calls = 0;
    TweenSequence s = Tweens::Sequence();
    s.AppendCallback([&] { ++calls; }).Append(Track(0.0f, 1.0f, 1.0f).SetEase(Ease::Linear)).SetLoops(2);
    Engine::RunFrames(2, 0.4f);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(value, 0.8f, 1e-6f);
    // At 1.2 s one loop of 1 s is over and 0.2 s belong to the next.
    Engine::RunFrame(0.4f);  // into the second loop: the child starts over, the callback fires again
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(value, 0.2f, 1e-6f);
    // The writes so far are 0.4, 0.8 and then the end of the first loop, ahead of any write from
    // the second.
    EXPECT_EQ(writes[2], 1.0f);  // the first loop was finished on the way
    Engine::RunFrames(2, 0.4f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenTests, ChildStartValueIsReadWhenTheSequenceReachesIt) {
    float v = 0.0f;
    const auto to = [&v](float end) {
        return Tweens::To<float>([&v] { return v; }, [&v](float x) { v = x; }, end, 1.0f).SetEase(Ease::Linear);
    };
    // Both tweens are built while v is 0. If the second read its start then, it would run from 0
    // to 0 and v would be 0 at the end instead of 2.
    TweenSequence s = Tweens::Sequence();
    s.Append(to(4.0f)).Append(to(0.0f));
    Engine::RunFrames(3, 0.5f);
    EXPECT_EQ(v, 2.0f);  // halfway back from 4 to 0
}

TEST_F(TweenTests, KillingASequenceKillsItsChildrenWithoutCompletingThem) {
    int childCompleted = 0, childKilled = 0, callbackRan = 0;
    // Separate counters for completion and kill, since killing the sequence has to raise the one
    // and not the other.
    Tween child = Track(0.0f, 1.0f, 1.0f).OnComplete([&] { ++childCompleted; }).OnKill([&] { ++childKilled; });
    TweenSequence s = Tweens::Sequence();
    s.Append(child).AppendCallback([&] { ++callbackRan; });
    Engine::RunFrame(0.5f);
    child.Kill(true);  // nested: only the sequence controls it
    EXPECT_TRUE(child.IsActive());
    // The kill reaches the child through its owner: the child's OnKill runs, its OnComplete and
    // the pending timeline callback do not.
    s.Kill();
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(childCompleted, 0);
    EXPECT_EQ(childKilled, 1);
    // The count is taken after the kill, so later frames must add no write of any kind.
    const std::size_t written = writes.size();
    Engine::RunFrames(3, 0.5f);
    EXPECT_EQ(writes.size(), written);
    EXPECT_EQ(callbackRan, 0);
}

TEST_F(TweenTests, KillCompleteOnSequenceWritesEndsButSkipsItsCallbacks) {
    int callbackRan = 0, completed = 0;
    TweenSequence s = Tweens::Sequence();
    s.Append(Track(0.0f, 3.0f, 1.0f)).AppendCallback([&] { ++callbackRan; }).OnComplete([&] { ++completed; });
    Engine::RunFrame(0.25f);
    // Completing this way writes the children's ends and runs OnComplete, but does not play the
    // timeline, so the appended callback at 1 s stays silent.
    s.Kill(true);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(callbackRan, 0);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTests, SequenceBuildErrors) {
    Tween t = Track(0.0f, 1.0f, 1.0f);
    TweenSequence s = Tweens::Sequence();
    s.Append(t);
    TweenSequence other = Tweens::Sequence();
    // A tween has a single owner; s took t over in the Append above. A sequence is also refused as
    // its own child, and so is an empty handle.
    EXPECT_THROW(other.Append(t), InvalidOperationException);  // already nested
    EXPECT_THROW(other.Append(other), InvalidOperationException);
    EXPECT_THROW(other.Append(Tween()), ArgumentNullException);
    Tween running = Track(0.0f, 1.0f, 1.0f);
    // One frame starts the free tween and the sequences, and from here on their beginning is
    // fixed.
    Engine::RunFrame(0.1f);
    EXPECT_THROW(other.Append(running), InvalidOperationException);  // already started
    // s has started: it can only grow at its end.
    EXPECT_THROW(s.Join(Track(0.0f, 1.0f, 1.0f)), InvalidOperationException);
    EXPECT_THROW(s.InsertCallback(0.5f, [] {}), InvalidOperationException);
    EXPECT_THROW(s.Prepend(Track(0.0f, 1.0f, 1.0f)), InvalidOperationException);
    EXPECT_THROW(s.PrependCallback([] {}), InvalidOperationException);
    EXPECT_THROW(s.PrependInterval(1.0f), InvalidOperationException);
    // Adding behind the end changes nothing that has already played, which is why this is accepted
    // where Join, Insert and Prepend are not.
    EXPECT_NO_THROW(s.AppendInterval(1.0f));
    // Building on an empty sequence handle throws, unlike Kill, Pause or SetEase on an empty tween
    // handle, which do nothing.
    EXPECT_THROW(TweenSequence().AppendInterval(1.0f), InvalidOperationException);
}

TEST_F(TweenTests, APlayingSequenceGrowsAtItsEnd) {
    float a = 0.0f, b = 0.0f;
    int completed = 0;
    TweenSequence s = Tweens::Sequence();
    s.Append(LinearTo(a, 1.0f, 1.0f)).OnComplete([&] { ++completed; });
    Engine::RunFrame(0.5f);
    // The first tween still ends at 1 s. The pause then fills 1 to 1.5 s, the callback sits at 1.5
    // s and b runs from 1.5 to 2.5 s.
    s.AppendInterval(0.5f).AppendCallback([&] { events.push_back("called"); }).Append(LinearTo(b, 2.0f, 1.0f));
    EXPECT_EQ(s.Duration(), 2.5f);
    Engine::RunFrames(2, 0.5f);  // 1.5 s: the first tween done, the pause over
    EXPECT_EQ(a, 1.0f);
    EXPECT_THAT(events, ElementsAre("called"));
    // b begins exactly at 1.5 s, so it has made no progress yet.
    EXPECT_EQ(b, 0.0f);
    Engine::RunFrame(0.5f);
    EXPECT_EQ(b, 1.0f);
    Engine::RunFrame(0.5f);
    EXPECT_EQ(b, 2.0f);
    // OnComplete was set when the sequence was 1 s long, yet it waits for the grown end and runs
    // once.
    EXPECT_EQ(completed, 1);
    EXPECT_THROW(s.AppendCallback([] {}), InvalidOperationException);  // finished

    TweenSequence killed = Tweens::Sequence();
    killed.AppendInterval(1.0f);
    Engine::RunFrame(0.5f);
    // A killed sequence refuses growth just as a finished one does.
    killed.Kill();
    EXPECT_THROW(killed.Append(LinearTo(a, 0.0f, 1.0f)), InvalidOperationException);
    EXPECT_THROW(killed.AppendInterval(1.0f), InvalidOperationException);
}

TEST_F(TweenTests, ASequenceGrownByItsLastCallbackPlaysOnIntoTheAddition) {
    int completed = 0;
    TweenSequence s = Tweens::Sequence();
    s.AppendInterval(0.5f).AppendCallback([&] {
        events.push_back("end");
        // The callback appends to the sequence that is calling it, so s must still exist when it
        // runs. Track also sets value back to 0 here, before the new tween reads its start.
        s.Append(Track(0.0f, 1.0f, 1.0f).SetEase(Ease::Linear)).AppendCallback([&] { events.push_back("added"); });
    });
    s.OnComplete([&] { ++completed; });
    // The end at 0.5 s has to be judged again after the callback. Otherwise the sequence would
    // complete here and the addition would not play.
    Engine::RunFrame(0.75f);  // past the first end by 0.25 s, which the addition gets
    EXPECT_THAT(events, ElementsAre("end"));
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(s.IsActive());
    EXPECT_FLOAT_EQ(value, 0.25f);
    // The total is now 1.5 s, exactly 0.5 s of pause plus 1 s of tween, so the added callback and
    // OnComplete both fall in this frame.
    Engine::RunFrame(0.75f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_THAT(events, ElementsAre("end", "added"));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTests, PrependPutsTweensAndCallbacksFirst) {
    float a = 0.0f, b = 0.0f;
    const auto tweenOf = [this](const char* name, float& v, float duration) {
        return Tweens::To<float>([&v] { return v; },
                                 [this, name, &v](float x) {
                                     // Records the name while v is still zero, that is on the
                                     // first write, which shows the order in which the tweens
                                     // begin.
                                     if (v == 0.0f) events.push_back(name);
                                     v = x;
                                 },
                                 1.0f, duration)
            .SetEase(Ease::Linear);
    };
    TweenSequence s = Tweens::Sequence();
    s.AppendCallback([&] { events.push_back("appended"); }).Append(tweenOf("a", a, 1.0f));
    // The delay counts as part of the length, so b takes 0.25 + 0.5 = 0.75 s in front of
    // everything placed so far.
    s.Prepend(tweenOf("b", b, 0.5f).SetDelay(0.25f));  // a moves later by 0.75 s
    // A callback takes no time, so the duration stays 0.75 + 1 = 1.75 s.
    s.PrependCallback([&] { events.push_back("prepended"); });
    EXPECT_EQ(s.Duration(), 1.75f);
    Engine::RunFrame(0.5f);
    EXPECT_THAT(events, ElementsAre("prepended", "b"));
    // At 0.5 s the delay of 0.25 s has passed and b is 0.25 s into its 0.5 s.
    EXPECT_EQ(b, 0.5f);
    Engine::RunFrame(0.5f);  // 1 s: b done at 0.75, the callback placed first now at 0.75, a a quarter in
    EXPECT_EQ(b, 1.0f);
    EXPECT_THAT(events, ElementsAre("prepended", "b", "appended", "a"));
    // a begins at 0.75 s, so at 1 s it has run for 0.25 s.
    EXPECT_EQ(a, 0.25f);
    Engine::RunFrame(0.75f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTests, RestartRewindsAndPlaysAgain) {
    int calls = 0, completed = 0, killed = 0;
    Tween child = Track(0.0f, 1.0f, 1.0f).SetEase(Ease::Linear);
    TweenSequence s = Tweens::Sequence();
    s.AppendCallback([&] { ++calls; }).Append(child).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    // The delay precedes the timeline: two frames make 1 s, of which 0.75 s reach the child.
    s.SetDelay(0.25f);
    Engine::RunFrames(2, 0.5f);  // 0.75 s into the timeline
    EXPECT_EQ(value, 0.75f);
    s.Pause();
    // Called on a paused sequence on purpose: a restart also sets it playing again.
    s.Restart();
    EXPECT_EQ(value, 0.0f);  // children back at their start at once
    EXPECT_TRUE(s.IsPlaying());
    Engine::RunFrame(0.125f);  // the delay again
    // 0.125 s lie within the delay of 0.25 s, so the count still stands at the first run's single
    // call.
    EXPECT_EQ(calls, 1);
    Engine::RunFrame(0.625f);
    EXPECT_EQ(calls, 2);  // its callbacks fire again
    // 0.125 + 0.625 s less the delay of 0.25 s gives 0.5 s in the timeline.
    EXPECT_EQ(value, 0.5f);
    child.Restart();  // nested: the sequence owns it
    EXPECT_EQ(value, 0.5f);
    s.Kill();  // a killed sequence runs OnKill, not OnComplete
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(completed, 0);
    s.Restart();  // dead: nothing
    Engine::RunFrame(0.5f);
    EXPECT_EQ(value, 0.5f);
    EXPECT_FALSE(s.IsActive());

    // A plain tween writes its start again, read once when it first started.
    writes.clear();
    Tween t = Track(2.0f, 4.0f, 1.0f).SetEase(Ease::Linear);
    Engine::RunFrame(0.5f);
    // A foreign value between the steps shows whether the restart reads the variable again.
    value = 100.0f;
    t.Restart();
    Engine::RunFrame(0.5f);
    // Halfway from 2 to 4, the start written back by the restart, and halfway again. The 100 had
    // no effect, because the remembered start is used.
    EXPECT_THAT(writes, ElementsAre(3.0f, 2.0f, 3.0f));
}

TEST_F(TweenTests, DestroyedTargetKillsTheTweenWithoutCallbacks) {
    SceneNode& node = SceneNode::Create("mover");
    int callbacks = 0;
    Tween move = Tweens::Move(node.transform(), Vector3(10, 0, 0), 1.0f)
                     .SetEase(Ease::Linear)
                     .OnUpdate([&] { ++callbacks; })
                     .OnComplete([&] { ++callbacks; })
                     .OnKill([&] { ++callbacks; });
    Engine::RunFrame(0.5f);
    EXPECT_TRUE(node.transform().position() == Vector3(5, 0, 0));
    // The one count is the OnUpdate of the first frame. It must stay at one, so neither OnComplete
    // nor OnKill may run once the target is gone.
    EXPECT_EQ(callbacks, 1);
    EngineObject::DestroyImmediate(node);
    // The handle is checked after the next frame, in which the tween ends instead of writing to
    // the destroyed transform.
    Engine::RunFrame(0.5f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(move.IsComplete());
    EXPECT_EQ(callbacks, 1);

    // A plain target set on a getter tween behaves the same.
    SceneNode& owner = SceneNode::Create("owner");
    Tween t = Track(0.0f, 1.0f, 1.0f).SetTarget(owner).OnKill([&] { ++callbacks; });
    EngineObject::DestroyImmediate(owner);
    Engine::RunFrame(0.5f);
    // The owner went away before the first frame, so not a single value was written.
    EXPECT_TRUE(writes.empty());
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(callbacks, 1);
}

TEST_F(TweenTests, KillByIdTargetAndAll) {
    SceneNode& node = SceneNode::Create("owner");
    // Five tweens with a different key each: a string id, a number id, a node, a transform and
    // none at all. Every Kill below must find exactly its own.
    Track(0, 1, 1).SetId(std::string("fade"));
    Track(0, 1, 1).SetId(7);
    Track(0, 1, 1).SetTarget(node);
    Tweens::Scale(node.transform(), 2.0f, 1.0f);
    Track(0, 1, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 5);
    // Kill returns how many tweens it ended, which lets the test see that the others were left
    // alone.
    EXPECT_EQ(Tweens::Kill(Any(std::string("fade"))), 1);
    EXPECT_EQ(Tweens::Kill(Any(8)), 0);
    EXPECT_EQ(Tweens::Kill(Any(7)), 1);
    EXPECT_EQ(Tweens::Kill(node), 1);              // the node, not its transform
    EXPECT_EQ(Tweens::Kill(node.transform()), 1);  // the transform shortcut's target
    EXPECT_EQ(Tweens::Kill(Any()), 0);             // no id is no key
    // What remains is the tween without id or target, which no keyed kill can reach.
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTests, TweenCreatedDuringThePassStartsNextFrame) {
    Tween second;
    Tween first = Track(0.0f, 1.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        // OnUpdate runs in each frame, so the empty handle is tested to create the second tween
        // once.
        if (!second) {
            second = Tweens::To<float>([] { return 0.0f; }, [&](float v) { events.push_back(std::to_string(v)); },
                                       1.0f, 1.0f)
                         .SetEase(Ease::Linear);
        }
    });
    Engine::RunFrame(0.25f);
    EXPECT_TRUE(events.empty());
    Engine::RunFrame(0.25f);
    // Its first step comes in the second frame and is a full 0.25, so the frame that created it
    // gave it no time.
    EXPECT_THAT(events, ElementsAre(std::to_string(0.25f)));
}

TEST_F(TweenTests, TransformShortcutsMoveScaleAndRotate) {
    SceneNode& parent = SceneNode::Create("parent");
    SceneNode& child = SceneNode::Create("child");
    child.transform().SetParent(&parent.transform(), false);
    parent.transform().SetPosition(Vector3(10, 0, 0));
    child.transform().SetLocalPosition(Vector3(1, 2, 3));

    Tweens::LocalMoveY(child.transform(), 4.0f, 1.0f).SetEase(Ease::Linear);
    // Two tweens write the same position in one frame, one through local y and one through world
    // x. This works because each one leaves the other's axis as it finds it.
    Tweens::MoveX(child.transform(), 21.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::Scale(child.transform(), 3.0f, 1.0f).SetEase(Ease::Linear);
    Engine::RunFrame(0.5f);
    // World x runs from 11 to 21 and stands at 16, which is local 6 below a parent at 10. Local y
    // is halfway from 2 to 4.
    EXPECT_TRUE(child.transform().localPosition() == Vector3(6, 3, 3));
    EXPECT_TRUE(child.transform().localScale() == Vector3(2, 2, 2));
    Engine::RunFrame(0.5f);
    EXPECT_TRUE(child.transform().position() == Vector3(21, 4, 3));

    // Fast rotation takes the short way from 350 to 10 degrees.
    child.transform().SetRotation(Quaternion::Euler(0, 350, 0));
    Tweens::Rotate(child.transform(), Vector3(0, 10, 0), 1.0f).SetEase(Ease::Linear);
    Engine::RunFrame(0.5f);
    // Halfway between 350 and 10 the short way is 0. The long way back would pass through 180.
    EXPECT_LT(Quaternion::Angle(child.transform().rotation(), Quaternion::identity), 0.01f);
    Engine::RunFrame(0.5f);
    EXPECT_LT(Quaternion::Angle(child.transform().rotation(), Quaternion::Euler(0, 10, 0)), 0.01f);
    // Beyond 360 turns the whole way: a full turn and a half passes through 180 at a third.
    child.transform().SetLocalRotation(Quaternion::identity);
    // 540 degrees end in the same pose as 180, so the short way would stand at 60 after a third of
    // the time. Turning the whole way gives 540 / 3 = 180.
    Tweens::LocalRotate(child.transform(), Vector3(0, 0, 540), 3.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Engine::RunFrame(1.0f);
    EXPECT_LT(Quaternion::Angle(child.transform().localRotation(), Quaternion::Euler(0, 0, 180)), 0.01f);
}

TEST_F(TweenTests, SingleAxisMovesTouchOnlyTheirAxis) {
    using Move = Tween (*)(Transform&, float, float);
    // Pairs a shortcut with the space it works in and the index of the one component it may
    // change.
    struct Case {
        Move move;
        bool local;
        int axis;
    };
    const Case cases[] = {
        {&Tweens::MoveX, false, 0},      {&Tweens::MoveY, false, 1},      {&Tweens::MoveZ, false, 2},
        {&Tweens::LocalMoveX, true, 0}, {&Tweens::LocalMoveY, true, 1}, {&Tweens::LocalMoveZ, true, 2},
    };
    for (const Case& c : cases) {
        SceneNode& parent = SceneNode::Create("parent");
        SceneNode& child = SceneNode::Create("child");
        child.transform().SetParent(&parent.transform(), false);
        parent.transform().SetPosition(Vector3(10, 20, 30));
        child.transform().SetLocalPosition(Vector3(1, 2, 3));
        c.move(child.transform(), 100.0f, 1.0f).SetEase(Ease::Linear);
        Engine::RunFrame(1.0f);
        // The start values in the space under test: the local position, or with the parent's (10,
        // 20, 30) added, the world position. The moved axis is then overwritten with the target.
        Vector3 expected = c.local ? Vector3(1, 2, 3) : Vector3(11, 22, 33);
        expected[c.axis] = 100.0f;
        const Vector3 got = c.local ? child.transform().localPosition() : child.transform().position();
        EXPECT_TRUE(got == expected) << "axis " << c.axis << (c.local ? " local" : " world");
        // Clears the parent away before the next case builds its own nodes.
        EngineObject::DestroyImmediate(&parent);
    }
}

TEST_F(TweenTests, ColorAndFadeThroughGetterAndSetter) {
    Color color = Color::red;
    const auto get = [&] { return color; };
    const auto set = [&](Color c) { color = c; };
    Tweens::Fade(get, set, 0.0f, 1.0f).SetEase(Ease::Linear);
    Engine::RunFrame(0.5f);
    // Fading changes alpha alone, so the red stays as it was.
    EXPECT_TRUE(color == Color(1, 0, 0, 0.5f));
    // The fade is only half done and would go on writing the same colour beside the next tween.
    Tweens::KillAll();
    Tweens::ColorTo(get, set, Color::blue, 1.0f).SetEase(Ease::Linear);
    Engine::RunFrame(1.0f);
    EXPECT_TRUE(color.Equals(Color::blue));
    Vector3 seen;
    Tweens::Value(Vector3::zero, Vector3(2, 4, 6), 2.0f, [&](Vector3 v) { seen = v; }).SetEase(Ease::Linear);
    Engine::RunFrame(0.5f);
    // 0.5 s of 2 s is a quarter of (2, 4, 6).
    EXPECT_TRUE(seen.Equals(Vector3(0.5f, 1, 1.5f)));
}

TEST_F(TweenTests, ColorOfAnObjectWithColorAccessorsTargetsTheObject) {
    SceneNode& node = SceneNode::Create("tinted");
    Tint& tint = node.AddComponent<Tint>();
    Tween fade = Tweens::Fade(tint, 0.0f, 1.0f).SetEase(Ease::Linear);
    Engine::RunFrame(0.25f);
    EXPECT_TRUE(tint.value == Color(1, 1, 1, 0.75f));
    // No target was set by hand. The overload for objects does it, and so the kill by object below
    // finds the tween.
    EXPECT_EQ(fade.target(), &tint);
    EXPECT_EQ(Tweens::Kill(tint), 1);
    // No ease is given here; at the full duration the end value is reached whatever the curve.
    Tweens::ColorTo(tint, Color::black, 0.5f);
    Engine::RunFrame(0.5f);
    EXPECT_TRUE(tint.value.Equals(Color::black));
}

TEST_F(TweenTests, TweenStartedInUpdateAdvancesInTheSameFrame) {
    SceneNode& node = SceneNode::Create("starter");
    Starter& starter = node.AddComponent<Starter>();
    // The value has already moved by a quarter, as Update comes before the tween phase. A tween
    // made inside that phase has to wait for the next frame.
    Engine::RunFrame(0.25f);
    EXPECT_EQ(starter.value, 0.25f);
}

TEST_F(TweenTests, CallbackExceptionIsLoggedAndTheTweenGoesOn) {
    RecordingLogSink log;
    int completed = 0;
    Track(0.0f, 1.0f, 0.5f)
        .OnUpdate([] { throw InvalidOperationException("update failed"); })
        .OnComplete([&] { ++completed; });
    Engine::RunFrames(2, 0.25f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "update failed"));
    // A failing setter ends its tween.
    Tween broken = Tweens::To<float>([] { return 0.0f; }, [](float) { throw FormatException("bad write"); }, 1.0f, 1.0f);
    Engine::RunFrame(0.25f);
    EXPECT_FALSE(broken.IsActive());
    EXPECT_TRUE(log.Contains(LogType::Error, "bad write"));
}

TEST_F(TweenTests, ResetForgetsEverythingSilentlyAndEngineResetCallsIt) {
    int callbacks = 0;
    Tween a = Track(0.0f, 1.0f, 1.0f).OnKill([&] { ++callbacks; });
    // Unlike a kill, the reset runs no OnKill, which the zero count at the end confirms.
    Tweens::Reset();
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Tween b = Tweens::DelayedCall(0.1f, [&] { ++callbacks; });
    // Clears the tweens too, without a separate call to Tweens::Reset.
    Engine::Reset();
    EXPECT_FALSE(b.IsActive());
    // 0.5 s would be ample for the delayed call of 0.1 s, had it survived.
    Engine::RunFrames(2, 0.25f);
    EXPECT_EQ(callbacks, 0);
}

TEST(EasingTests, CurvesHitTheirKnownPoints) {
    struct Case { Ease ease; float t; float expected; };
    // Values that can be worked out by hand: InQuad is 0.5 * 0.5 = 0.25 and OutCubic is 1 - 0.5 *
    // 0.5 * 0.5 = 0.875. Unset and the unknown number 99 both give the 0.75 of OutQuad, so a bad
    // value falls back instead of failing.
    const Case cases[] = {
        {Ease::InQuad, 0.5f, 0.25f},   {Ease::OutQuad, 0.5f, 0.75f},  {Ease::Unset, 0.5f, 0.75f},
        {Ease::Linear, 0.3f, 0.3f},    {Ease::InOutQuad, 0.5f, 0.5f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f}, {Ease::InSine, 1.0f, 1.0f},   {Ease::InExpo, 0.0f, 0.0f},
        {Ease::OutExpo, 1.0f, 1.0f},   {Ease::OutBounce, 1.0f, 1.0f}, {Ease::InBounce, 0.0f, 0.0f},
        {Ease::InOutCirc, 0.5f, 0.5f}, {Ease::InOutBack, 0.5f, 0.5f}, {static_cast<Ease>(99), 0.5f, 0.75f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-6f) << static_cast<int>(c.ease);

    // Covers the enumerators by number, up to InOutBounce at 31 as the last check confirms.
    // Whatever a curve does in between, it must begin at 0 and end at 1, or tweens would jump at
    // their ends.
    for (int e = 1; e <= 31; ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_NEAR(Easing::Evaluate(ease, 0.0f), 0.0f, 1e-5f) << e;
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f), 1.0f, 1e-5f) << e;
    }
    // The Back curves leave the range from 0 to 1 on the way, so a setter can receive values
    // beyond the start or the end.
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f), 1.0f);   // overshoots
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.3f), 0.0f);
    EXPECT_EQ(static_cast<int>(Ease::InOutBounce), 31);
}
