/*
 * Checks the animator parameter components and the delayed events by running the engine in fixed
 * frames of simulated time. The fixture's recording notes the calls animators receive, and the
 * tests compare those calls, or a list filled by listeners, with the expected order. Run lengths
 * mostly end between two expected events, so a small rounding of time does not change the result.
 */
#include "foundation/components/animations/AnimatorParameterComponents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/components/animations/DelayedEngineEvent.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Components::Testing {

using Platform::Animator;
using Platform::SceneNode;
using ::testing::ElementsAre;

// GoogleTest builds a new fixture for each test, so each begins with its own recording. Being a
// member, the recording exists before SetUp resets the engine and outlives the reset in TearDown.
class ParameterComponentTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.1f;

    void SetUp() override { Platform::Engine::Reset(); }
    void TearDown() override { Platform::Engine::Reset(); }

    // The values a randomizer's animator was given, in order.
    std::vector<double> IntsSet(const Animator& animator) const {
        std::vector<double> values;
        // Filters by animator but not by kind of call, so the result is a list of integers only
        // while the randomizer alone drives that animator.
        for (const auto& call : recording.calls())
            if (call.animator.Get() == &animator) values.push_back(call.value);
        return values;
    }

    // The same period goes in for both of the last two arguments, which lets the tests count the
    // values by the second.
    AnimationParameterRandomizer& Randomizer(std::int32_t initial, std::vector<float> weights, float period) {
        SceneNode& node = SceneNode::Create("randomized");
        node.AddComponent<Animator>();
        auto& randomizer = node.AddComponent<AnimationParameterRandomizer>();
        randomizer.Setup("Index", initial, std::move(weights), period, period);
        return randomizer;
    }

    // Adding 0.5 before the cut rounds to the nearest whole frame: 3 seconds give 30.5, so 30
    // frames.
    static void RunSeconds(float seconds) { Platform::Engine::RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

    Platform::AnimatorRecording recording;
};

// The values are expected at the start and after 1, 2, 3 and 4 seconds, five in all. Value 1 has
// weight 0 and still comes after each 0, because a draw passes over the current value and no other
// is left.
TEST_F(ParameterComponentTest, TheDefaultWeightsAlternateBetweenTheTwoValues) {
    auto& randomizer = Randomizer(0, {1.0f, 0.0f}, 1.0f);
    RunSeconds(4.55f);
    EXPECT_THAT(IntsSet(*randomizer.GetComponent<Animator>()), ElementsAre(0, 1, 0, 1, 0));
    EXPECT_EQ(randomizer.CurrentValue(), 0);
}

TEST_F(ParameterComponentTest, ADrawNeverRepeatsTheCurrentValue) {
    std::vector<AnimationParameterRandomizer*> randomizers;
    // Value 2 is current and has the largest weight, so a draw that could repeat it would very
    // likely show among twenty.
    for (int i = 0; i < 20; ++i) randomizers.push_back(&Randomizer(2, {1.0f, 1.0f, 2.0f}, 1.0f));
    RunSeconds(1.25f);
    std::set<double> first;
    for (AnimationParameterRandomizer* r : randomizers) {
        const auto values = IntsSet(*r->GetComponent<Animator>());
        // One initial value and one draw, as the run ends before the second pause does.
        ASSERT_EQ(values.size(), 2u);
        first.insert(values[1]);
    }
    // Needs both 0 and 1 to turn up. If they are equally likely, twenty draws all agree about once
    // in 500,000 runs.
    EXPECT_EQ(first, (std::set<double>{0, 1}));

    auto& single = Randomizer(0, {3.0f}, 1.0f);
    RunSeconds(2.5f);
    EXPECT_THAT(IntsSet(*single.GetComponent<Animator>()), ElementsAre(0, 0, 0)) << "one weight: its value again";
}

// Disabling comes at 0.5 seconds, halfway through the first pause. The value due at 1 second is
// still set, and the one due at 2 seconds must not follow, even after enabling again.
TEST_F(ParameterComponentTest, ARandomizerDisabledDuringAPauseSetsOneMoreValueThenStops) {
    auto& randomizer = Randomizer(0, {1.0f, 0.0f}, 1.0f);
    RunSeconds(0.5f);
    randomizer.SetEnabled(false);
    RunSeconds(1.0f);
    EXPECT_THAT(IntsSet(*randomizer.GetComponent<Animator>()), ElementsAre(0, 1));
    randomizer.SetEnabled(true);
    RunSeconds(3.0f);
    EXPECT_THAT(IntsSet(*randomizer.GetComponent<Animator>()), ElementsAre(0, 1)) << "enabling does not restart it";
}

TEST_F(ParameterComponentTest, ARandomizerWithoutAWeightForItsValueSetsItAndWarnsOnce) {
    struct Case {
        std::int32_t initial;
        std::vector<float> weights;
    };
    // An empty list, an index past the end (2 with two weights) and a negative index.
    const Case cases[] = {{0, {}}, {2, {1.0f, 1.0f}}, {-1, {1.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initial);
        // All cases share one test body, so the engine and the recording are reset by hand before
        // each; the log sink is new in each pass.
        SetUp();
        recording.Clear();
        Platform::RecordingLogSink log;
        auto& randomizer = Randomizer(c.initial, c.weights, 1.0f);
        // Three periods, long enough for a repeated value or warning to show.
        RunSeconds(3.0f);
        EXPECT_THAT(IntsSet(*randomizer.GetComponent<Animator>()), ElementsAre(c.initial));
        const auto own = std::count_if(log.entries().begin(), log.entries().end(), [](const auto& entry) {
            return entry.type == Platform::LogType::Warning && entry.message.starts_with("AnimationParameterRandomizer");
        });
        EXPECT_EQ(own, 1) << "the animator's own warnings aside";
    }
}

TEST_F(ParameterComponentTest, SetBoolAndUpdateFloatsReachTheAnimatorOfTheirNode) {
    SceneNode& node = SceneNode::Create("actor");
    Animator& animator = node.AddComponent<Animator>();
    auto& setBool = node.AddComponent<AnimatorSetBool>();
    setBool.SetParameterName("Open");
    setBool.SetTrue();
    setBool.SetFalse();
    auto& floats = node.AddComponent<AnimatorUpdateFloats>();
    floats.SetParameters({"A", "B"});
    floats.SetValue(0.5f);
    // The bool calls are recorded at once, the floats on each frame: two frames with two
    // parameters give the four SetFloat lines.
    Platform::Engine::RunFrames(2, kFrame);
    EXPECT_THAT(recording.Lines(&animator), ElementsAre("SetBool Open True", "SetBool Open False", "SetFloat A 0.5",
                                                        "SetFloat B 0.5", "SetFloat A 0.5", "SetFloat B 0.5"));

    // The last check looks at the calls of all animators, so the first node must be gone before
    // the next frame or its floats would be recorded too.
    Platform::EngineObject::DestroyImmediate(&node);
    SceneNode& bare = SceneNode::Create("bare");
    recording.Clear();
    bare.AddComponent<AnimatorSetBool>().SetTrue();
    bare.AddComponent<AnimatorUpdateFloats>().SetParameters({"A"});
    Platform::Engine::RunFrame(kFrame);
    EXPECT_TRUE(recording.calls().empty()) << "no animator: nothing";
}

// ---- Delayed events -----------------------------------------------------------------------------

TEST_F(ParameterComponentTest, DelayedEventsFireByTheirOwnDelaysOnUnscaledTimeAfterTheirOwnerIsGone) {
    // Scaled time stands still, so only a delay counted in unscaled time can run out.
    Platform::Time::SetTimeScale(0.0f);
    SceneNode& node = SceneNode::Create("events");
    auto& behaviour = node.AddComponent<DelayedEngineEventBehaviour>();
    std::vector<std::string> fired;
    // The longer delay comes first in the list, so the firing order shows that the delay decides
    // and not the position.
    for (const float delay : {2.0f, 1.0f}) {
        auto record = std::make_shared<DelayedEngineEvent>();
        record->Delay = delay;
        record->EngineEvent.AddEditorListener([&fired, delay] { fired.push_back(std::to_string(static_cast<int>(delay))); });
        behaviour.DelayedEngineEvents().push_back(record);
    }
    behaviour.InvokeDelayedEvents();
    // The node goes before any frame has run, which leaves the scheduled calls as the only holders
    // of the records once the component is destroyed.
    Platform::EngineObject::Destroy(&node);
    RunSeconds(1.05f);
    EXPECT_THAT(fired, ElementsAre("1"));
    RunSeconds(1.0f);
    EXPECT_THAT(fired, ElementsAre("1", "2"));
}

TEST_F(ParameterComponentTest, ADelayedEventCallsItsCallbackAfterItsEvent) {
    auto record = std::make_shared<DelayedEngineEvent>();
    record->Delay = 0.5f;
    std::vector<std::string> fired;
    record->EngineEvent.AddListener([&fired] { fired.push_back("event"); });
    record->Invoke([&fired] { fired.push_back("callback"); });
    record.reset();  // the scheduled call keeps it
    // Six frames, one more than the five that make up the delay.
    RunSeconds(0.6f);
    EXPECT_THAT(fired, ElementsAre("event", "callback"));

    // A stack object has no shared_ptr owner, so Invoke must throw and schedule nothing.
    DelayedEngineEvent unshared;
    EXPECT_THROW(unshared.Invoke(), Platform::InvalidOperationException);
}

}  // namespace Kestrel::Components::Testing
