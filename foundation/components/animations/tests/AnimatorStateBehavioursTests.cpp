/*
 * Checks the animator state behaviours and the handler that listens to them. Many tests call
 * OnEnter, OnUpdate and OnExit by hand with chosen times and compare the recorded animator calls,
 * or the events fired, with an expected list. The start-time test and most handler tests build a
 * controller and run engine frames instead, so the animator drives the behaviours itself. Both
 * fixtures reset the engine around a test, because nodes and controllers come from global engine
 * calls and are held as bare pointers.
 */
#include "foundation/components/animations/AnimatorStateBehaviours.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "foundation/components/animations/AnimatorStateReactorHandler.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/NumberFormat.h"

namespace Kestrel::Components::Testing {

using Platform::Animator;
using Platform::AnimatorStateInfo;
using Platform::SceneNode;
using ::testing::ElementsAre;

// Fixture for behaviours that need just an animator to act on. It has no controller unless a test
// sets one, so the test alone decides which events a behaviour gets, and when.
class StateBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        animator = &SceneNode::Create("animator").AddComponent<Animator>();
    }
    void TearDown() override { Platform::Engine::Reset(); }

    // Time counts in lengths of the state: 1.2 is a fifth of the way into the second pass.
    static AnimatorStateInfo At(float time, bool loop = false) {
        AnimatorStateInfo state;
        state.normalizedTime = time;
        state.loop = loop;
        return state;
    }
    std::vector<std::string> Lines() const { return recording.Lines(); }

    Animator* animator = nullptr;
    Platform::AnimatorRecording recording;
};

// ---- Markers ------------------------------------------------------------------------------------

TEST_F(StateBehaviourTest, AMarkerFiresOncePerRunOfItsState) {
    struct Case {
        float point;
        bool loop;
        std::vector<float> updates;
        bool leaves;
        std::vector<std::string> fired;  // "enter", the update's time, or "exit"
    };
    // Row by row: a point not reached by 0.3 is made up on leaving; a looping state fires at 0.6
    // but not again at 1.6, in its second pass; an update that jumps from 0.2 to 1.1 still fires;
    // a point of 0 fires on entering; a point of 1 fires on leaving when the last update was at
    // 0.5.
    const Case cases[] = {
        {0.5f, false, {0.1f, 0.3f}, true, {"exit"}},
        {0.5f, true, {0.2f, 0.6f, 1.2f, 1.6f}, true, {"0.6"}},
        {0.5f, false, {0.2f, 1.1f}, true, {"1.1"}},
        {0.0f, false, {}, false, {"enter"}},
        {1.0f, false, {0.5f}, true, {"exit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        AnimatorStateReactorBehaviour marker;
        marker.normalizedTime = c.point;
        std::vector<std::string> fired;
        std::string when;
        marker.InRange.Add([&](const AnimatorStateInfo&) { fired.push_back(when); });
        // The second run on the same marker shows that entering arms it again. The fourth row
        // never leaves its state, so there OnEnter alone must do it.
        for (int run = 0; run < 2; ++run) {
            fired.clear();
            when = "enter";
            marker.OnEnter(*animator, At(0.0f, c.loop), 0);
            for (float t : c.updates) {
                when = Platform::FormatNumber(t, {}, Platform::Culture::Invariant());
                marker.OnUpdate(*animator, At(t, c.loop), 0);
            }
            when = "exit";
            if (c.leaves) marker.OnExit(*animator, At(1.0f, c.loop), 0);
            EXPECT_EQ(fired, c.fired) << "run " << run;
        }
    }
}

// Members are looked up by their registered string, not by the C++ field name: NormailedTime
// writes normalizedTime, so that spelling has to stay. A tag starts without a value, and writing a
// plain text through _tag gives it one.
TEST_F(StateBehaviourTest, ContentSetsAMarkersPointUnderItsOldNameAndItsTagAsAText) {
    AnimatorStateReactorBehaviour marker;
    const Platform::Type& type = Platform::TypeOf<AnimatorStateReactorBehaviour>();
    type.FindDataMember("NormailedTime")->SetValue(&marker, Platform::Any(0.25f));
    EXPECT_EQ(marker.normalizedTime, 0.25f);
    EXPECT_FALSE(marker.Tag().has_value());
    type.FindDataMember("_tag")->SetValue(&marker, Platform::Any(std::string()));
    EXPECT_EQ(marker.Tag(), std::optional<std::string>(""));
}

// ---- Range reporter and float tween -------------------------------------------------------------

TEST_F(StateBehaviourTest, ARangeReporterReportsOnEveryCheckInsideItsRange) {
    AnimatorStateRangeReactorBehaviour reporter;
    reporter.ReactFrom = 0.2f;
    reporter.ReactTo = 0.6f;
    std::vector<float> values;
    reporter.InReactionRange.Add([&values](float value, const AnimatorStateInfo&) { values.push_back(value); });
    reporter.OnEnter(*animator, At(0.0f), 0);
    // The repeated 0.4 shows that an unchanged time reports again, and 0.6 that the end belongs to
    // the range; 0.1 and 0.7 lie outside.
    for (float t : {0.1f, 0.4f, 0.4f, 0.6f, 0.7f}) reporter.OnUpdate(*animator, At(t), 0);
    reporter.OnExit(*animator, At(1.0f), 0);
    ASSERT_EQ(values.size(), 3u);
    // The values fit from + (time - from) * (to - from): 0.2 + 0.2 * 0.4 = 0.28 at time 0.4, and
    // 0.2 + 0.4 * 0.4 = 0.36 at 0.6. They are not a progress from 0 to 1.
    EXPECT_FLOAT_EQ(values[0], 0.28f);
    EXPECT_FLOAT_EQ(values[1], 0.28f);
    EXPECT_FLOAT_EQ(values[2], 0.36f);

    EXPECT_NO_THROW(reporter.ValidateSetup());
    reporter.ReactFrom = 0.7f;
    reporter.ReactTo = 0.3f;
    try {
        reporter.ValidateSetup();
        ADD_FAILURE() << "no exception";
    } catch (const Platform::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "ReactFrom should be less or equal than ReactTo");
    }
}

TEST_F(StateBehaviourTest, AFloatTweenRunsItsParameterOverItsRangeAndAPointRangeSetsItsEndValue) {
    struct Case {
        float begin, end;
        std::vector<float> values;  // set after entering, updates 0.1, 0.4, 0.5, 0.7, 1.2, leaving
    };
    // The tween starts at 1 and adds 2 over its range. From 0.2 to 0.6, time 0.4 is half way and
    // gives 1 + 2 * 0.5 = 2, and 0.5 gives 1 + 2 * 0.75 = 2.5; 0.7 is past the range and sets
    // nothing, so 3 is not reached. A range of no width has no fraction to work out, so the end
    // value 3 is expected.
    const Case cases[] = {
        {0.2f, 0.6f, {2.0f, 2.5f}},
        {0.5f, 0.5f, {3.0f, 3.0f, 3.0f}},
        {0.0f, 1.0f, {1.0f, 1.2f, 1.8f, 2.0f, 2.4f, 3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.begin);
        recording.Clear();
        AnimatorStateFloatTweenBehaviour tween;
        tween.BeginReactTime = c.begin;
        tween.EndReactTime = c.end;
        tween.SetParameter("Blend", 2.0f, 1.0f);
        tween.OnEnter(*animator, At(0.0f), 0);
        for (float t : {0.1f, 0.4f, 0.5f, 0.7f, 1.2f}) tween.OnUpdate(*animator, At(t), 0);
        tween.OnExit(*animator, At(1.0f), 0);
        std::vector<float> values;
        for (const auto& call : recording.calls()) {
            EXPECT_EQ(call.name, "Blend");
            values.push_back(static_cast<float>(call.value));
        }
        // Stops the test on a different count, since the loop below could otherwise index past the
        // end of c.values.
        ASSERT_EQ(values.size(), c.values.size());
        for (std::size_t i = 0; i < values.size(); ++i) EXPECT_FLOAT_EQ(values[i], c.values[i]);
    }
}

// ---- Setters ------------------------------------------------------------------------------------

TEST_F(StateBehaviourTest, SettersActOncePerRunAtTheirPointWhileBelowTheEnd) {
    AnimatorStateSetBoolBehaviour setBool;
    setBool.SetParameter("Open", true);
    AnimatorStateSetFloatBehaviour setFloat;
    setFloat.SetParameter("Speed", 0.5f);
    AnimatorStateSetIntBehaviour setInt;
    setInt.SetParameter("Index", 3);
    AnimatorStateSetTriggerBehaviour setTrigger;
    setTrigger.SetParameter("Go", true);
    AnimatorStateSetTriggerBehaviour resetTrigger;
    resetTrigger.SetParameter("Go", false);
    const std::vector<Platform::AnimatorStateBehaviour*> setters{&setBool, &setFloat, &setInt, &setTrigger, &resetTrigger};
    // Four setters share the point 0.5 and the reset has 0, so entering must record the reset
    // alone.
    setBool.NormalizedTime = setFloat.NormalizedTime = setInt.NormalizedTime = setTrigger.NormalizedTime = 0.5f;
    resetTrigger.NormalizedTime = 0.0f;

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        recording.Clear();
        for (auto* s : setters) s->OnEnter(*animator, At(0.0f), 0);
        EXPECT_THAT(Lines(), ElementsAre("ResetTrigger Go"));
        // Each time goes to all setters before the next one, so the recorded order is that of the
        // vector. The four act at 0.6; 0.7 and 1.2 are past the point too but add no second line.
        for (float t : {0.3f, 0.6f, 0.7f, 1.2f})
            for (auto* s : setters) s->OnUpdate(*animator, At(t), 0);
        for (auto* s : setters) s->OnExit(*animator, At(1.0f), 0);
        EXPECT_THAT(Lines(), ElementsAre("ResetTrigger Go", "SetBool Open True", "SetFloat Speed 0.5", "SetInt Index 3",
                                         "SetTrigger Go"));
    }

    // Left before its point: nothing.
    recording.Clear();
    // Unlike AnimatorStateReactorBehaviour, a setter does not make up a missed point on leaving.
    setInt.OnEnter(*animator, At(0.0f), 0);
    setInt.OnUpdate(*animator, At(0.2f), 0);
    setInt.OnExit(*animator, At(1.0f), 0);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(StateBehaviourTest, EnterAndExitSettersAndRandomizers) {
    SetParameterOnEnterStateMachineBehaviour onEnter;
    onEnter.ParameterName = "Mood";
    onEnter.Value = 4;
    SetParameterOnExitStateMachineBehaviour onExit;
    onExit.ParameterName = "Mood";
    onExit.Value = 0;
    onEnter.OnEnter(*animator, At(0.0f), 0);
    onExit.OnEnter(*animator, At(0.0f), 0);
    onEnter.OnExit(*animator, At(1.0f), 0);
    onExit.OnExit(*animator, At(1.0f), 0);
    EXPECT_THAT(Lines(), ElementsAre("SetInt Mood 4", "SetInt Mood 0"));

    struct Range {
        int min, max;
        std::set<double> values;
    };
    // The pair at INT_MAX checks that the upper end can be drawn although Max + 1 does not fit in
    // an int.
    const Range ranges[] = {{2, 4, {2, 3, 4}}, {INT_MAX - 1, INT_MAX, {INT_MAX - 1.0, INT_MAX}}, {5, 5, {5}}};
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.min);
        RandomParameterOnEnterStateMachineBehaviour random;
        random.ParameterName = "Pick";
        random.Min = r.min;
        random.Max = r.max;
        recording.Clear();
        // With three equally likely values, 60 draws miss one of them about once in ten billion
        // runs.
        for (int i = 0; i < 60; ++i) random.OnEnter(*animator, At(0.0f), 0);
        std::set<double> values;
        for (const auto& call : recording.calls()) values.insert(call.value);
        EXPECT_EQ(values, r.values) << "both ends included";
    }
}

TEST_F(StateBehaviourTest, AChancedParameterRollsItsWeightsBuiltOnTheFirstEntering) {
    RandomChancedIntParameterOnEnterStateMachineBehaviour chanced;
    chanced.ParameterName = "Pick";
    chanced.OnEnter(*animator, At(0.0f), 0);
    EXPECT_TRUE(Lines().empty()) << "no entries: nothing";

    // Each entry is a value and its weight. 7 has weight 0, so 9 is certain without fixing a seed.
    // The entering without entries above must not have settled the chooser, or these would be
    // ignored.
    chanced.Chances = {{7, 0}, {9, 1}};
    for (int i = 0; i < 3; ++i) chanced.OnEnter(*animator, At(0.0f), 0);
    EXPECT_THAT(Lines(), ElementsAre("SetInt Pick 9", "SetInt Pick 9", "SetInt Pick 9"));

    // The kept weights are still 0 and 1, so index 1 is drawn, which a list of one entry does not
    // have.
    chanced.Chances = {{7, 1}};  // not seen by the chooser, which still rolls the second entry
    EXPECT_THROW(chanced.OnEnter(*animator, At(0.0f), 0), Platform::IndexOutOfRangeException);
}

TEST_F(StateBehaviourTest, ARandomStartTimeRestartsItsStateOnTheFirstEnteringOnly) {
    auto& controller = Platform::DataAsset::Create<Platform::AnimatorController>();
    auto& state = controller.AddLayer("Base").AddState("Idle", &Platform::AnimationClip::Create("idle", 1.0f, true));
    auto& random = state.AddBehaviour<RandomTimeOnEnterStateMachineBehaviour>();
    random.Min = random.Max = 0.25f;
    animator->SetController(&controller);
    Platform::Engine::RunFrames(3, 0.1f);
    animator->sceneNode().SetActive(false);  // starts over, keeping its behaviours
    animator->sceneNode().SetActive(true);
    Platform::Engine::RunFrames(3, 0.1f);

    std::vector<Platform::AnimatorCall> plays;
    // Playing a state enters it again, so a behaviour that answered each entering would keep
    // restarting it. A single Play over both activations shows that it acts once.
    for (const auto& call : recording.calls())
        if (call.kind == Platform::AnimatorCallKind::Play) plays.push_back(call);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].hash, Animator::NameHash("Base.Idle"));
    EXPECT_EQ(plays[0].layer, 0);
    EXPECT_EQ(plays[0].normalizedTime, std::optional<float>(0.25f));
}

// ---- Handler ------------------------------------------------------------------------------------

class ReactorHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        calls.clear();
        controller = &Platform::DataAsset::Create<Platform::AnimatorController>();
        state = &controller->AddLayer("Base").AddState("Act", &Platform::AnimationClip::Create("act", 1.0f));
        node = &SceneNode::Create("actor");
        // Stays inactive until Handler() has set the controller, tags and listeners, so the first
        // entering of the state already finds them in place.
        node->SetActive(false);
    }
    void TearDown() override { Platform::Engine::Reset(); }

    // A marker at 0 of "Act": it fires as the animator enters the state.
    AnimatorStateReactorBehaviour& Marker(std::optional<std::string> tag) {
        auto& marker = state->AddBehaviour<AnimatorStateReactorBehaviour>();
        marker.SetTag(std::move(tag));
        return marker;
    }

    AnimatorStateReactorHandler& Handler(std::vector<std::string> tags) {
        node->AddComponent<Animator>().SetController(controller);
        auto& handler = node->AddComponent<AnimatorStateReactorHandler>();
        handler.SetStateReactorTags(std::move(tags));
        handler.OnReact.AddEditorListener([this] { calls.push_back("OnReact"); });
        handler.AddReacted([this] { calls.push_back("Reacted"); });
        node->SetActive(true);
        return handler;
    }

    // Enters "Act" again from its start.
    void Replay() {
        node->GetComponent<Animator>()->Play("Act", 0, 0.0f);
        Platform::Engine::RunFrame(0.1f);
    }

    Platform::AnimatorController* controller = nullptr;
    Platform::AnimatorState* state = nullptr;
    SceneNode* node = nullptr;
    std::vector<std::string> calls;
};

TEST_F(ReactorHandlerTest, TagsChooseTheMarkersAndEachFiringReportsOnReactThenReacted) {
    struct Case {
        std::vector<std::string> tags;
        int reports;  // firings reported: untagged, untagged, "A", ""
    };
    // An empty tag list selects the untagged markers, here two. A filled list selects the markers
    // whose tag it names and leaves untagged ones silent; B names none.
    const Case cases[] = {{{}, 2}, {{"A"}, 1}, {{""}, 1}, {{"A", ""}, 2}, {{"B"}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tags.size());
        // gtest calls SetUp once per test, so each row calls it again for a fresh engine, a state
        // without markers and an empty call list.
        SetUp();
        Marker(std::nullopt);
        Marker(std::nullopt);
        Marker("A");
        Marker("");
        Handler(c.tags);
        Platform::Engine::RunFrame(0.1f);
        std::vector<std::string> expected;
        for (int i = 0; i < c.reports; ++i) {
            expected.push_back("OnReact");
            expected.push_back("Reacted");
        }
        EXPECT_EQ(calls, expected);
    }
}

TEST_F(ReactorHandlerTest, EnablingAgainSubscribesOnceAndDestructionUnsubscribes) {
    Marker(std::nullopt);
    AnimatorStateReactorHandler& handler = Handler({});
    Platform::Engine::RunFrame(0.1f);
    EXPECT_EQ(calls.size(), 2u);

    // Each firing adds two calls, so the count goes 2, 4, 6. A second subscription made on
    // enabling would add four in the last step and give 8.
    handler.SetEnabled(false);
    Replay();
    EXPECT_EQ(calls.size(), 4u) << "a disabled handler still reports";
    handler.SetEnabled(true);
    Replay();
    EXPECT_EQ(calls.size(), 6u) << "one report per firing after enabling again";

    // From here on handler refers to a destroyed object. The marker outlives it, so its listener
    // count must drop to 0, or a later firing would call into the dead handler.
    Platform::EngineObject::DestroyImmediate(&handler);
    Replay();
    EXPECT_EQ(calls.size(), 6u);
    EXPECT_EQ(node->GetComponent<Animator>()->Behaviours<AnimatorStateReactorBehaviour>()[0]->InRange.Count(), 0);
}

TEST_F(ReactorHandlerTest, WithoutAnAnimatorItDoesNothing) {
    auto& handler = node->AddComponent<AnimatorStateReactorHandler>();
    handler.AddReacted([this] { calls.push_back("Reacted"); });
    node->SetActive(true);
    Platform::Engine::RunFrames(2, 0.1f);
    EXPECT_EQ(handler.Animator(), nullptr);
    EXPECT_TRUE(calls.empty());
}

}  // namespace Kestrel::Components::Testing
