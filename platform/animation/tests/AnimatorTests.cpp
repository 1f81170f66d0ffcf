/*
 * Small controllers are built in code, stepped by engine frames or by Advance, and checked mostly
 * through the calls their state behaviours journal. The journal is one process-wide list which the
 * fixture empties before a test and Take drains in the middle of one, so an expected list covers
 * just what was called since the last Take. Animators play on copies of the controller's
 * behaviours, and all copies write to that same list. The expected lists spell out call order and
 * normalized times, so they pin down when in an update a state is stepped, left and entered.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/tests/EngineTestSupport.h"
#include "platform/runtime/NumberFormat.h"

using namespace Platform;
using ::testing::ElementsAre;

namespace {

// An eighth is exact in binary and so are its sums, which lets the tests compare journal text and
// times without a tolerance. A frame adds 0.125 to the normalized time of Idle (1 s) and 0.25 to
// that of Jump (0.5 s).
constexpr float kFrame = 0.125f;

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Journals its calls as "<tag> Enter 0.25" (the state's normalized time) and runs an optional
// action on entering.
class Journaling : public AnimatorStateBehaviourT<Journaling> {
public:
    explicit Journaling(std::string t = "") : tag(std::move(t)) {}
    std::string tag;
    int entered = 0;
    // Set on the controller's behaviour, it is carried into the copies that animators make
    // afterwards; set on an animator's own copy, it is lost when Rebind replaces that copy.
    std::function<void(Animator&, const AnimatorStateInfo&)> onEnter;

    // Counts and journals before running the action, so the entry stays on record even when the
    // action throws or rebinds the animator.
    void OnEnter(Animator& a, const AnimatorStateInfo& s, int) override {
        ++entered;
        Note("Enter", s);
        if (onEnter) onEnter(a, s);
    }
    void OnUpdate(Animator&, const AnimatorStateInfo& s, int) override { Note("Update", s); }
    void OnExit(Animator&, const AnimatorStateInfo& s, int) override { Note("Exit", s); }

    void Note(const char* what, const AnimatorStateInfo& s) const {
        // The invariant culture keeps the decimal separator a point, which the literal strings in
        // the tests depend on.
        Calls().push_back(tag + " " + what + " " + FormatNumber(s.normalizedTime, {}, Culture::Invariant()));
    }
};

class AnimatorTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Calls().clear();
    }

    // Idle (1 s, loop) -> Jump (0.5 s) on the trigger "Go"; Jump -> Idle at exit time 1.
    AnimatorController& IdleJump() {
        // Tests alter the result by index, so the order of adding matters: layers[0] is Main
        // Layer, states[0] is Idle and states[1] is Jump, each with one transition. Idle comes
        // first and no default state is set, which makes it the state an animator starts in.
        AnimatorController& c = DataAsset::Create<AnimatorController>();
        c.SetName("IdleJump");
        c.AddParameter("Go", AnimatorParameterType::Trigger);
        c.AddParameter("Speed", AnimatorParameterType::Float).defaultFloat = 0.5f;
        AnimatorControllerLayer& layer = c.AddLayer("Main Layer");
        AnimatorState& idle = layer.AddState("Idle", &AnimationClip::Create("idle", 1.0f, true));
        AnimatorState& jump = layer.AddState("Jump", &AnimationClip::Create("jump", 0.5f));
        jump.tag = "Air";
        idle.AddBehaviour<Journaling>("Idle");
        jump.AddBehaviour<Journaling>("Jump");
        idle.AddTransition("Jump").AddCondition(AnimatorConditionMode::If, "Go");
        jump.AddTransition("Idle").exitTime = 1.0f;
        return c;
    }

    // Null is allowed and leaves the animator without a controller. SetController checks and binds
    // the controller, so tests edit it before calling this, or call Rebind afterwards.
    Animator& Make(AnimatorController* controller, std::string name = "animated") {
        Animator& a = SceneNode::Create(std::move(name)).AddComponent<Animator>();
        a.SetController(controller);
        return a;
    }

    static std::vector<std::string> Take() {
        std::vector<std::string> taken = std::move(Calls());
        // A moved-from vector is valid but its contents are unspecified, so this clear is what
        // guarantees an empty journal for the next frames.
        Calls().clear();
        return taken;
    }
};

// FNV-1a xors each byte into the hash and then multiplies by a prime, modulo 2^32; the result is
// read as a signed int. For "a" the unsigned 3826002220 less 4294967296 gives -468965076.
TEST_F(AnimatorTest, NameHashIsSignedFnv1aOverUtf8) {
    struct Case {
        const char* text;
        int hash;
    };
    // The Cyrillic word shows that bytes are hashed, not characters: its six letters are twelve
    // bytes in UTF-8.
    for (const Case& c : {Case{"", -2128831035}, Case{"a", -468965076}, Case{"Jump", 236909357},
                          Case{"Main Layer.Jump", -1652967887}, Case{"Привет", 869994847}}) {
        EXPECT_EQ(Animator::NameHash(c.text), c.hash) << c.text;
    }
}

// An update steps the playing state first and tests its transitions afterwards. A transition
// without a duration exits and enters in that same update, and the entered state gets its first
// step one frame later, so Jump is entered at 0 with no Update beside it.
TEST_F(AnimatorTest, TriggerLeavesIdleForJumpWhichReturnsAtItsExitTime) {
    Animator& a = Make(&IdleJump());
    Engine::RunFrame(kFrame);
    EXPECT_THAT(Take(), ElementsAre("Idle Enter 0", "Idle Update 0.125"));
    EXPECT_TRUE(a.CurrentState(0).MatchesName("Idle"));

    a.SetTrigger("Go");
    EXPECT_TRUE(a.GetBool("Go"));
    Engine::RunFrame(kFrame);
    EXPECT_THAT(Take(), ElementsAre("Idle Update 0.25", "Idle Exit 0.25", "Jump Enter 0"));
    const AnimatorStateInfo jump = a.CurrentState(0);
    EXPECT_EQ(jump.fullPathHash, Animator::NameHash("Main Layer.Jump"));
    EXPECT_EQ(jump.shortNameHash, Animator::NameHash("Jump"));
    EXPECT_TRUE(jump.MatchesName("Main Layer.Jump"));
    EXPECT_TRUE(jump.MatchesTag("Air"));
    EXPECT_FALSE(jump.loop);
    EXPECT_EQ(jump.length, 0.5f);
    EXPECT_EQ(jump.normalizedTime, 0.0f);
    EXPECT_FALSE(a.GetBool("Go")) << "the transition consumed its trigger";

    Engine::RunFrames(3, kFrame);
    EXPECT_TRUE(a.CurrentState(0).MatchesName("Jump"));
    EXPECT_FLOAT_EQ(a.CurrentState(0).normalizedTime, 0.75f);
    Take();
    Engine::RunFrame(kFrame);  // the fifth frame after the trigger
    EXPECT_THAT(Take(), ElementsAre("Jump Update 1", "Jump Exit 1", "Idle Enter 0"));
    EXPECT_TRUE(a.CurrentState(0).MatchesName("Idle"));
    EXPECT_TRUE(a.CurrentState(0).loop);
}

// A bad name costs one warning however often it is used again; the write is dropped and a read
// gives zero or false. The running count of warnings shows that the repeats stay silent.
TEST_F(AnimatorTest, UnknownOrMismatchedParametersWarnOncePerNameAndNeverThrow) {
    RecordingLogSink log;
    Animator& a = Make(&IdleJump());
    a.SetFloat("Missing", 1.0f);
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Parameter 'Missing' does not exist."));
    EXPECT_EQ(log.entries().back().contextId, a.GetInstanceID());
    a.SetFloat("Missing", 2.0f);
    EXPECT_EQ(a.GetFloat("Missing"), 0.0f);
    EXPECT_EQ(log.Count(LogType::Warning), 1u);

    a.SetInt("Speed", 3);  // a Float parameter
    EXPECT_TRUE(log.Contains(LogType::Warning, "Parameter 'Speed' is a Float parameter."));
    EXPECT_EQ(a.GetFloat("Speed"), 0.5f);
    // No parameter has this hash, so there is no name to show and the message gives the number
    // instead.
    a.SetTrigger(Animator::NameHash("Nothing"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Parameter hash " + std::to_string(Animator::NameHash("Nothing"))));
    EXPECT_EQ(log.Count(LogType::Warning), 3u);

    // Known ones by name and by hash.
    a.SetFloat(Animator::NameHash("Speed"), 2.5f);
    EXPECT_EQ(a.GetFloat("Speed"), 2.5f);
    EXPECT_EQ(log.Count(LogType::Warning), 3u);

    // Without a controller every name is unknown.
    Animator& bare = Make(nullptr, "bare");
    bare.SetBool("Open", true);
    EXPECT_FALSE(bare.GetBool("Open"));
    EXPECT_EQ(log.Count(LogType::Warning), 4u);
}

// Each case damages one thing in a fresh IdleJump before it is bound. Binding must refuse the
// whole controller with a single error line naming the problem, and leave the animator empty
// rather than half bound.
TEST_F(AnimatorTest, BrokenControllersAreRefusedWithAnErrorLine) {
    struct Case {
        const char* problem;
        std::function<void(AnimatorController&)> breakIt;
    };
    const std::vector<Case> cases = {
        {"names a missing state",
         [](AnimatorController& c) { c.layers[0].states[0].transitions[0].destination = "Jmp"; }},
        {"the default state 'Fly' does not exist", [](AnimatorController& c) { c.layers[0].defaultState = "Fly"; }},
        {"tests the missing parameter 'Went'",
         [](AnimatorController& c) { c.layers[0].states[0].transitions[0].conditions[0].parameter = "Went"; }},
        {"tests the Float parameter 'Speed' with If",
         [](AnimatorController& c) {
             c.layers[0].AddAnyStateTransition("Idle").AddCondition(AnimatorConditionMode::If, "Speed");
         }},
        {"neither an exit time nor a condition",
         [](AnimatorController& c) { c.layers[0].states[1].transitions[0].exitTime.reset(); }},
        {"two parameters are named 'Go'",
         [](AnimatorController& c) { c.AddParameter("Go", AnimatorParameterType::Bool); }},
        {"two states named 'Idle'", [](AnimatorController& c) { c.layers[0].AddState("Idle"); }},
        {"has a bad duration", [](AnimatorController& c) { c.layers[0].states[1].transitions[0].duration = -1.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        RecordingLogSink log;
        AnimatorController& controller = IdleJump();
        c.breakIt(controller);
        Animator& a = Make(&controller);
        EXPECT_EQ(log.Count(LogType::Error), 1u);
        EXPECT_TRUE(log.Contains(LogType::Error, "Animator controller 'IdleJump' is refused: "))
            << log.entries().at(0).message;
        EXPECT_TRUE(log.Contains(LogType::Error, c.problem)) << log.entries().at(0).message;
        EXPECT_FALSE(a.hasController());
        EXPECT_EQ(a.controller(), nullptr);
        EXPECT_EQ(a.layerCount(), 0);
        Engine::RunFrame(kFrame);  // nothing to play, nothing thrown
    }
}

// Each case has a single transition from A to B and one update to take it. Greater and Less are
// strict: a value of 0.5 against a threshold of 0.5 fires neither.
TEST_F(AnimatorTest, ConditionsCompareParametersOfEachKind) {
    struct Case {
        AnimatorParameterType type;
        AnimatorConditionMode mode;
        float threshold;
        std::function<void(Animator&)> set;
        bool fires;
    };
    const auto setFloat = [](float v) { return [v](Animator& a) { a.SetFloat("P", v); }; };
    const auto setInt = [](int v) { return [v](Animator& a) { a.SetInt("P", v); }; };
    const auto setBool = [](bool v) { return [v](Animator& a) { a.SetBool("P", v); }; };
    using T = AnimatorParameterType;
    using M = AnimatorConditionMode;
    const std::vector<Case> cases = {
        {T::Float, M::Greater, 0.5f, setFloat(0.75f), true}, {T::Float, M::Greater, 0.5f, setFloat(0.5f), false},
        {T::Float, M::Less, 0.5f, setFloat(0.25f), true},    {T::Float, M::Less, 0.5f, setFloat(0.5f), false},
        {T::Int, M::Equals, 2.0f, setInt(2), true},          {T::Int, M::Equals, 2.0f, setInt(3), false},
        {T::Int, M::NotEqual, 2.0f, setInt(3), true},        {T::Int, M::Greater, 2.0f, setInt(2), false},
        {T::Bool, M::If, 0.0f, setBool(true), true},         {T::Bool, M::IfNot, 0.0f, setBool(true), false},
        {T::Bool, M::IfNot, 0.0f, setBool(false), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ParameterTypeName(c.type)) + " " + ConditionModeName(c.mode) + " " +
                     FormatNumber(c.threshold, {}, Culture::Invariant()));
        AnimatorController& controller = DataAsset::Create<AnimatorController>();
        controller.AddParameter("P", c.type);
        AnimatorControllerLayer& layer = controller.AddLayer("Base");
        // B is named before it is added, which works because destinations are checked when the
        // controller is bound. There is no exit time, so the condition alone decides.
        layer.AddState("A").AddTransition("B").AddCondition(c.mode, "P", c.threshold);
        layer.AddState("B");
        Animator& a = Make(&controller);
        // An animator knows its parameters only once a controller is bound, so the value is
        // written after Make.
        c.set(a);
        a.Advance(0.1f);
        EXPECT_EQ(a.CurrentState(0).MatchesName("B"), c.fires);
        EngineObject::DestroyImmediate(a.sceneNode());
    }
}

// Play is a request carried out at the start of the next update, before the step, so the state it
// enters is stepped in that same frame. A transition is tested after the step and leaves the new
// state at its entry time.
TEST_F(AnimatorTest, PlayTakesEffectAtTheNextUpdateAtTheTimeAsked) {
    RecordingLogSink log;
    Animator& a = Make(&IdleJump());
    Engine::RunFrame(kFrame);
    Take();

    a.Play("Jump", 0, 0.5f);
    EXPECT_TRUE(a.CurrentState(0).MatchesName("Idle")) << "not before the next update";
    Engine::RunFrame(kFrame);
    // Idle exits at the time it had, without a further step. Jump enters at 0.5, and 0.125 s of
    // its 0.5 s clip takes it to 0.75.
    EXPECT_THAT(Take(), ElementsAre("Idle Exit 0.125", "Jump Enter 0.5", "Jump Update 0.75"));

    // A state that plays goes on when no time is given; with a time it starts again.
    a.Play("Main Layer.Jump");
    Engine::RunFrame(kFrame);
    EXPECT_THAT(Take(), ElementsAre("Jump Update 1", "Jump Exit 1", "Idle Enter 0"));
    a.Play(Animator::NameHash("Idle"), -1, 0.25f);
    Engine::RunFrame(kFrame);
    EXPECT_THAT(Take(), ElementsAre("Idle Exit 0", "Idle Enter 0.25", "Idle Update 0.375"));

    a.Play("Nowhere");
    EXPECT_TRUE(log.Contains(LogType::Warning, "state 'Nowhere' could not be found"));
    Engine::RunFrame(kFrame);
    EXPECT_THAT(Take(), ElementsAre("Idle Update 0.5"));

    // With a single layer the valid arguments are 0 and the search value -1, so 1 and -2 lie just
    // outside on either side.
    EXPECT_THROW(a.Play("Idle", 1), ArgumentOutOfRangeException);
    EXPECT_THROW(a.Play("Idle", -2), ArgumentOutOfRangeException);
    EXPECT_THROW(a.Play("Idle", 0, FloatMath::Infinity), ArgumentOutOfRangeException);
    EXPECT_THROW(a.CrossFadeTo("Idle", -0.5f), ArgumentOutOfRangeException);
}

// During a fade both states are stepped, the source first. The target is entered when the fade
// starts and the source exits when it ends; until then the source remains CurrentState and the
// target is NextState.
TEST_F(AnimatorTest, CrossFadesAndTimedTransitionsPlayBothStatesUntilTheirDuration) {
    AnimatorController& c = IdleJump();
    // A transition's duration is in seconds, while CrossFadeTo counts in lengths of the state
    // being left. Taken as a share of Jump's 0.5 s, 0.25 would last one frame instead of the two
    // expected at the end of this test.
    c.layers[0].states[1].transitions[0].duration = 0.25f;  // Jump -> Idle over 0.25 s
    Animator& a = Make(&c);
    Engine::RunFrame(kFrame);
    Take();

    // Half of Idle's second.
    a.CrossFadeTo("Jump", 0.5f);
    Engine::RunFrame(kFrame);
    EXPECT_THAT(Take(), ElementsAre("Jump Enter 0", "Idle Update 0.25", "Jump Update 0.25"));
    EXPECT_TRUE(a.InTransition(0));
    EXPECT_TRUE(a.CurrentState(0).MatchesName("Idle"));
    EXPECT_TRUE(a.NextState(0).MatchesName("Jump"));
    Engine::RunFrames(3, kFrame);
    EXPECT_THAT(Take(), ElementsAre("Idle Update 0.375", "Jump Update 0.5", "Idle Update 0.5", "Jump Update 0.75",
                                    "Idle Update 0.625", "Jump Update 1", "Idle Exit 0.625"));
    EXPECT_FALSE(a.InTransition(0));
    EXPECT_EQ(a.NextState(0).fullPathHash, 0);
    EXPECT_TRUE(a.CurrentState(0).MatchesName("Jump"));

    // Jump reached its exit time in the last update; its own transition starts in the next.
    Engine::RunFrame(kFrame);
    // Time is not held at the end of a clip that does not loop, so Jump goes on to 1.25. This fade
    // starts after the step, unlike the requested one above, so Idle is entered now and first
    // stepped in the next frame.
    EXPECT_THAT(Take(), ElementsAre("Jump Update 1.25", "Idle Enter 0"));
    EXPECT_TRUE(a.InTransition(0));
    Engine::RunFrames(2, kFrame);
    EXPECT_THAT(Take(), ElementsAre("Jump Update 1.5", "Idle Update 0.125", "Jump Update 1.75", "Idle Update 0.25",
                                    "Jump Exit 1.75"));
    EXPECT_TRUE(a.CurrentState(0).MatchesName("Idle"));
}

// Both transitions lead from Idle to Jump, so the journal cannot tell which one fired. The trigger
// can, because the transition that tests it would have consumed it.
TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndMayBeKeptFromTheirOwnState) {
    AnimatorController& c = IdleJump();
    c.AddParameter("Fall", AnimatorParameterType::Bool);
    c.layers[0].AddAnyStateTransition("Jump").AddCondition(AnimatorConditionMode::If, "Fall").canTransitionToSelf =
        false;
    Animator& a = Make(&c);
    Engine::RunFrame(kFrame);
    a.SetBool("Fall", true);
    a.SetTrigger("Go");
    Take();
    Engine::RunFrame(kFrame);
    EXPECT_THAT(Take(), ElementsAre("Idle Update 0.25", "Idle Exit 0.25", "Jump Enter 0"));
    EXPECT_TRUE(a.GetBool("Go")) << "the any-state transition fired, not the one testing the trigger";
    // Fall is still true, so canTransitionToSelf is what keeps the any-state transition from
    // restarting Jump here.
    Engine::RunFrame(kFrame);
    EXPECT_THAT(Take(), ElementsAre("Jump Update 0.25")) << "not again while Jump plays";
}

// For a looping state an exit time of 0.5 also stands for 1.5, 2.5 and so on, and the transition
// fires in an update whose step crosses one of them while the condition holds. A plain test for
// time >= 0.5 would already fire in the third step, at 1.2.
TEST_F(AnimatorTest, ExitTimeOfALoopingStateIsTakenOnEachPass) {
    AnimatorController& c = DataAsset::Create<AnimatorController>();
    c.AddParameter("Ready", AnimatorParameterType::Bool);
    AnimatorControllerLayer& layer = c.AddLayer("Base");
    AnimatorState& loop = layer.AddState("Loop", &AnimationClip::Create("loop", 1.0f, true));
    loop.AddTransition("End").AddCondition(AnimatorConditionMode::If, "Ready").exitTime = 0.5f;
    layer.AddState("End");
    Animator& a = Make(&c);
    a.Advance(0.4f);
    a.Advance(0.4f);  // passes 0.5, not ready
    a.SetBool("Ready", true);
    a.Advance(0.4f);  // 1.2: no pass of 0.5 (or 1.5) in this update
    EXPECT_TRUE(a.CurrentState(0).MatchesName("Loop"));
    a.Advance(0.4f);  // 1.6 passes 1.5
    EXPECT_TRUE(a.CurrentState(0).MatchesName("End"));
}

// The behaviours held by the controller are prototypes. Binding copies them for the animator, so
// two animators on one controller do not share what a behaviour has counted or stored.
TEST_F(AnimatorTest, EachAnimatorPlaysOnItsOwnBehavioursInLayerAndStateOrder) {
    AnimatorController& c = IdleJump();
    c.layers[0].states[1].AddBehaviour<Journaling>("Jump2");
    AnimatorControllerLayer& upper = c.AddLayer("Upper");
    upper.AddState("Wave").AddBehaviour<Journaling>("Wave");
    Animator& first = Make(&c, "first");
    Animator& second = Make(&c, "second");

    std::vector<std::string> tags;
    for (const auto& b : first.Behaviours<Journaling>()) tags.push_back(b->tag);
    EXPECT_THAT(tags, ElementsAre("Idle", "Jump", "Jump2", "Wave"));
    EXPECT_EQ(first.Behaviours<AnimatorStateBehaviour>().size(), 4u);

    Engine::RunFrame(kFrame);
    // Both copies carry the tag "Idle" and would look alike in the journal, so the counters are
    // compared instead.
    const auto firstIdle = first.Behaviours<Journaling>()[0];
    const auto secondIdle = second.Behaviours<Journaling>()[0];
    EXPECT_NE(firstIdle, secondIdle);
    EXPECT_EQ(firstIdle->entered, 1);
    EXPECT_EQ(secondIdle->entered, 1);
    const auto prototype = std::dynamic_pointer_cast<Journaling>(c.layers[0].states[0].behaviours[0]);
    EXPECT_EQ(prototype->entered, 0);

    // A copy of the node binds the controller afresh, with behaviours of its own.
    Animator& copy = EngineObject::Instantiate(first);
    ASSERT_TRUE(copy.hasController());
    EXPECT_NE(copy.Behaviours<Journaling>()[0], firstIdle);
    // first has entered Idle once by now, so a count of 0 shows that its behaviour's state was not
    // copied along.
    EXPECT_EQ(copy.Behaviours<Journaling>()[0]->entered, 0);

    // Rebinding makes new copies.
    first.Rebind();
    EXPECT_NE(first.Behaviours<Journaling>()[0], firstIdle);
}

// Activation resets states and parameters but, unlike Rebind, keeps the behaviour objects, so
// whatever a behaviour has gathered outlives it.
TEST_F(AnimatorTest, ActivationStartsOverInTheDefaultStateWithDefaultParameters) {
    Animator& a = Make(&IdleJump());
    a.SetFloat("Speed", 3.0f);
    a.SetTrigger("Go");
    // The trigger is set before the first update: that frame enters Idle, steps it and moves on to
    // Jump. The other two bring Jump to 0.5, short of its exit time.
    Engine::RunFrames(3, kFrame);
    ASSERT_TRUE(a.CurrentState(0).MatchesName("Jump"));
    const auto idle = a.Behaviours<Journaling>()[0];

    a.sceneNode().SetActive(false);
    Engine::RunFrames(2, kFrame);  // not stepped while inactive
    a.sceneNode().SetActive(true);
    // The reset shows at once, before an update has run; Idle's Enter call comes with the next
    // frame.
    EXPECT_TRUE(a.CurrentState(0).MatchesName("Idle"));
    EXPECT_EQ(a.CurrentState(0).normalizedTime, 0.0f);
    EXPECT_EQ(a.GetFloat("Speed"), 0.5f);
    Take();
    Engine::RunFrame(kFrame);
    EXPECT_THAT(Take(), ElementsAre("Idle Enter 0", "Idle Update 0.125"));
    EXPECT_EQ(a.Behaviours<Journaling>()[0], idle) << "the behaviours are kept";
    EXPECT_EQ(idle->entered, 2);

    a.SetEnabled(false);
    Engine::RunFrame(kFrame);
    EXPECT_TRUE(Take().empty());
}

// An exception from a behaviour is logged and the behaviours after it still get their calls, in
// the order they were added.
TEST_F(AnimatorTest, CallbacksMayFailOrRebindWithoutHarm) {
    RecordingLogSink log;
    AnimatorController& c = IdleJump();
    AnimatorState& idle = c.layers[0].states[0];
    idle.AddBehaviour<Journaling>("Throws").onEnter = [](Animator&, const AnimatorStateInfo&) {
        throw std::runtime_error("behaviour failed");
    };
    idle.AddBehaviour<Journaling>("After");
    Animator& a = Make(&c);
    Engine::RunFrame(kFrame);
    EXPECT_TRUE(log.Contains(LogType::Error, "behaviour failed"));
    EXPECT_THAT(Take(), ElementsAre("Idle Enter 0", "Throws Enter 0", "After Enter 0", "Idle Update 0.125",
                                    "Throws Update 0.125", "After Update 0.125"));

    // Rebinding from inside a callback ends that update; the new copies start at the next one.
    a.Behaviours<Journaling>()[0]->onEnter = [](Animator& self, const AnimatorStateInfo&) { self.Rebind(); };
    // The explicit time restarts Idle although it is playing, and that restart is what runs the
    // new action.
    a.Play("Idle", 0, 0.0f);
    Engine::RunFrame(kFrame);
    // Throws and After are not entered and nothing is stepped, because the copies were replaced
    // halfway through entering the state.
    EXPECT_THAT(Take(), ElementsAre("Idle Exit 0.125", "Throws Exit 0.125", "After Exit 0.125", "Idle Enter 0"));
    Engine::RunFrame(kFrame);
    // The rebinding action was set on the old copy alone, so the new one lacks it and this update
    // runs to its end.
    EXPECT_THAT(Take(), ElementsAre("Idle Enter 0", "Throws Enter 0", "After Enter 0", "Idle Update 0.125",
                                    "Throws Update 0.125", "After Update 0.125"));

    // Advance would start a second update inside the running one. It is refused, and the refusal
    // reaches the log instead of the caller of RunFrame.
    a.Behaviours<Journaling>()[0]->onEnter = [](Animator& self, const AnimatorStateInfo&) { self.Advance(1.0f); };
    a.Play("Idle", 0, 0.0f);
    Engine::RunFrame(kFrame);
    EXPECT_TRUE(log.Contains(LogType::Error, "cannot run inside the animator's own update"));
}

// An animator switched off before its turn in a frame is skipped in that frame, and one switched
// on during it is first stepped in the next. The test depends on first being stepped before
// second; in the other order second would already have entered Idle.
TEST_F(AnimatorTest, AnimatorsSwitchedDuringThePassWaitForTheirNextOne) {
    AnimatorController& c = IdleJump();
    Animator& first = Make(&c, "first");
    Animator& second = Make(&c, "second");
    Animator& third = Make(&c, "third");
    third.SetEnabled(false);
    first.Behaviours<Journaling>()[0]->onEnter = [&second, &third](Animator&, const AnimatorStateInfo&) {
        second.SetEnabled(false);
        third.SetEnabled(true);
    };
    Engine::RunFrame(kFrame);
    EXPECT_EQ(first.Behaviours<Journaling>()[0]->entered, 1);
    EXPECT_EQ(second.Behaviours<Journaling>()[0]->entered, 0);
    EXPECT_EQ(third.Behaviours<Journaling>()[0]->entered, 0);
    Engine::RunFrame(kFrame);
    EXPECT_EQ(third.Behaviours<Journaling>()[0]->entered, 1);
    EXPECT_EQ(second.Behaviours<Journaling>()[0]->entered, 0);
}

// Calls are recorded when they are made, so no frame is run here. One recording holds the calls of
// several animators, and Lines picks out those of one.
TEST_F(AnimatorTest, ARecordingListsParameterWritesAndPlays) {
    Animator& a = Make(&IdleJump());
    Animator& other = Make(nullptr, "other");
    AnimatorRecording recording;
    a.SetFloat("Speed", 0.25f);
    a.SetTrigger("Go");
    // Given by hash but listed by name, since the controller knows it. The unknown "Index" below
    // is recorded too, as # and its hash.
    a.ResetTrigger(Animator::NameHash("Go"));
    other.SetBool("Open", true);
    a.SetInt(Animator::NameHash("Index"), 2);
    a.Play("Jump", -1, 0.5f);
    a.CrossFadeTo(Animator::NameHash("Main Layer.Idle"), 0.25f, 0);
    EXPECT_THAT(recording.Lines(&a), ElementsAre("SetFloat Speed 0.25", "SetTrigger Go", "ResetTrigger Go",
                                                 "SetInt #" + std::to_string(Animator::NameHash("Index")) + " 2",
                                                 "Play Jump -1 0.5", "CrossFadeTo Idle 0.25 0 0"));
    EXPECT_THAT(recording.Lines(&other), ElementsAre("SetBool Open True"));
    // Six calls came from a and one from other. That one was made fourth, hence index 3, and is
    // not known because its animator has no controller.
    ASSERT_EQ(recording.calls().size(), 7u);
    EXPECT_TRUE(recording.calls()[0].known);
    EXPECT_FALSE(recording.calls()[3].known);
    EXPECT_EQ(recording.calls()[3].animator.Get(), &other);
    {
        // While it exists, the newest recording alone takes the calls. The outer one resumes after
        // this scope, which is why it ends at 8 calls and not 9.
        AnimatorRecording inner;
        a.SetTrigger("Go");
        EXPECT_EQ(inner.calls().size(), 1u);
    }
    a.SetTrigger("Go");
    EXPECT_EQ(recording.calls().size(), 8u);
}

TEST_F(AnimatorTest, LayersAndClipsOfTheController) {
    AnimatorController& c = IdleJump();
    // This is a second clip that is also named "jump", while Rest below reuses Idle's clip object.
    // The clip list goes by object and not by name, so four states give three clips.
    c.AddLayer("Upper").AddState("Wave", &AnimationClip::Create("jump", 0.5f));
    c.layers[1].AddState("Rest", c.layers[0].states[0].clip.Get());
    Animator& a = Make(&c);
    EXPECT_EQ(a.layerCount(), 2);
    EXPECT_EQ(a.GetLayerName(1), "Upper");
    EXPECT_EQ(a.GetLayerIndex("Upper"), 1);
    // An unknown layer name gives -1, while an index past the last layer throws.
    EXPECT_EQ(a.GetLayerIndex("Lower"), -1);
    EXPECT_THROW(a.CurrentState(2), ArgumentOutOfRangeException);
    EXPECT_TRUE(a.HasState(1, Animator::NameHash("Upper.Wave")));
    EXPECT_FALSE(a.HasState(0, Animator::NameHash("Wave")));
    std::vector<std::string> clips;
    for (AnimationClip* clip : a.animationClips()) clips.push_back(clip->name());
    EXPECT_THAT(clips, ElementsAre("idle", "jump", "jump"));
    ASSERT_EQ(a.parameterCount(), 2);
    EXPECT_EQ(a.parameters()[1].name, "Speed");

    // Play with layer -1 finds the first layer holding the state.
    a.Play("Wave");
    a.Advance(0.25f);
    EXPECT_TRUE(a.CurrentState(1).MatchesName("Upper.Wave"));
    EXPECT_FLOAT_EQ(a.CurrentState(1).normalizedTime, 0.5f);
    EXPECT_TRUE(a.CurrentState(0).MatchesName("Idle"));

    // The animator's speed and the state's speed scale the step.
    a.SetSpeed(2.0f);
    c.layers[0].states[0].speed = 0.5f;
    // Starts Idle over from 0, as it stood at 0.25 after the Advance above. The next step is 0.25
    // s * 2 * 0.5, which is 0.25 of its 1 s clip.
    a.Rebind();
    a.Advance(0.25f);
    EXPECT_FLOAT_EQ(a.CurrentState(0).normalizedTime, 0.25f);
    EXPECT_THROW(a.SetSpeed(FloatMath::Infinity), ArgumentOutOfRangeException);
}

}  // namespace
