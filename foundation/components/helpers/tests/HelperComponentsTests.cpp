/*
 * Runs helper components through simulated engine frames with fixed steps and checks what they
 * fire, move or switch. Timers live in one EngineTimeHelper instance that the tests reach through
 * Timers(), so they look at its list as well as at their callbacks. The component tests build
 * nodes, attach listeners that fill local counters or lists, then run frames or call the handlers
 * by hand. SwitcherTest adds a node with an animator, an audio source and a clip, and compares the
 * recorded animator calls with the switcher's two name lists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/components/helpers/EngineTimeHelper.h"
#include "foundation/components/helpers/HelperComponents.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioLog.h"
#include "platform/engine/Random.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/tests/EngineTestSupport.h"
#include "platform/input/EventData.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::Lib::Util {
namespace {

using Platform::Engine;
using Platform::LogType;
using Platform::SceneNode;
using Platform::Vector3;
using ::testing::ElementsAre;

class HelpersTest : public Platform::Testing::EngineTest {
protected:
    static EngineTimeHelper& Timers() { return EngineTimeHelper::Instance(); }
};

// ---- Timers -------------------------------------------------------------------------------------

TEST_F(HelpersTest, ARepeatingTimerFiresOncePerPeriodTheFrameSpans) {
    int fired = 0;
    // After the callback come two flags: true for real time or false for game time, then true for
    // one shot or false for repeating. Both default to true, as the shorter calls below rely on.
    Timers().Wait(1.0f, [&] { ++fired; }, false, false);
    // One frame of 3.2 s covers three whole periods of 1 s, and the rest, 3.2 - 3 = 0.2, is kept
    // for the next frame.
    Engine::RunFrame(3.2f);
    EXPECT_EQ(fired, 3);
    ASSERT_EQ(Timers().Timers().size(), 1u);
    EXPECT_NEAR(Timers().Timers()[0].TimePassed, 0.2f, 1e-5f);

    // A period too small to lower the count fires once and starts again from 0.
    int tiny = 0;
    // In float, 100 - 1e-9 is still 100, so taking the period off again and again would never end.
    // The timer has to notice that the count did not drop and reset it.
    Timers().Wait(1e-9f, [&] { ++tiny; }, false, false);
    Engine::RunFrame(100.0f);
    EXPECT_EQ(tiny, 1);
    // Index 1, because the first repeating timer is still in the list at index 0.
    EXPECT_EQ(Timers().Timers()[1].TimePassed, 0.0f);
}

TEST_F(HelpersTest, AOneShotOfZeroSecondsFiresInTheNextFrameThenGoes) {
    int fired = 0;
    // Zero seconds is allowed for a one-shot. The callback does not run inside Wait but waits for
    // a frame, hence the check for 0 before the first one.
    Timers().Wait(0.0f, [&] { ++fired; });
    EXPECT_EQ(fired, 0);
    Engine::RunFrame(0.02f);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(Timers().Timers().empty());
    // A second frame shows that the timer has really left the list and does not fire again.
    Engine::RunFrame(0.02f);
    EXPECT_EQ(fired, 1);
}

TEST_F(HelpersTest, RealTimeTimersCountWhileGameTimeStands) {
    std::vector<std::string> fired;
    Timers().Wait(0.1f, [&] { fired.push_back("real"); });
    Timers().Wait(0.1f, [&] { fired.push_back("game"); }, false);
    Platform::Time::SetTimeScale(0);
    // Ten steps of 0.02 s make 0.2 s of real time, past the 0.1 s wait, while a time scale of 0
    // adds nothing to the game-time timer.
    Engine::RunFrames(10, 0.02f);
    EXPECT_THAT(fired, ElementsAre("real"));
    Platform::Time::SetTimeScale(1);
    // Six steps give 0.12 s. Five would land on 0.1 s, where float rounding would decide the
    // result.
    Engine::RunFrames(6, 0.02f);
    EXPECT_THAT(fired, ElementsAre("real", "game"));
}

TEST_F(HelpersTest, BadWaitsAreRefusedAndAddNothing) {
    struct Case {
        float seconds;
        bool once;
    };
    // A negative time is refused with either flag. Zero is refused only for a repeating timer,
    // which would have no period to count down by.
    for (const Case c : {Case{-1.0f, true}, Case{0.0f, false}, Case{-0.5f, false}}) {
        SCOPED_TRACE(c.seconds);
        // A try block instead of EXPECT_THROW, because the message is checked too: it must hold
        // both the rule and the parameter's name. ADD_FAILURE lets the remaining cases run.
        try {
            Timers().Wait(c.seconds, [] {}, true, c.once);
            ADD_FAILURE() << "accepted";
        } catch (const Platform::ArgumentException& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr("Time should be greater than 0!"));
            EXPECT_THAT(e.what(), ::testing::HasSubstr("seconds"));
        }
    }
    EXPECT_THROW(Timers().Wait(1.0f, nullptr), Platform::ArgumentNullException);
    EXPECT_TRUE(Timers().Timers().empty());
}

TEST_F(HelpersTest, AFailingOneShotIsLoggedOnceAndTheVisitGoesOn) {
    int thrown = 0;
    int other = 0;
    std::vector<std::string> order;
    // The failing timer is added first, so the second one fires only if the exception does not
    // stop the walk through the list.
    Timers().Wait(0.0f, [&] {
        ++thrown;
        throw std::runtime_error("boom");
    });
    Timers().Wait(0.01f, [&] {
        ++other;
        // Added during the visit: visited in this frame with its step.
        Timers().Wait(0.0f, [&] { order.push_back("added"); });
    });
    Engine::RunFrame(0.02f);
    Platform::RecordingLogSink log;  // after the frame that made the singleton
    // The sink missed the "boom" frame, so the count of 1 below belongs to "again" alone. Two
    // frames are run to show that a timer that threw is removed and not logged again.
    Timers().Wait(0.0f, [] { throw std::runtime_error("again"); });
    Engine::RunFrames(2, 0.02f);
    EXPECT_EQ(thrown, 1);
    EXPECT_EQ(other, 1);
    EXPECT_THAT(order, ElementsAre("added"));
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_TRUE(Timers().Timers().empty());
}

TEST_F(HelpersTest, DelayedEventsFireAfterGameTimeAndEndOfFrameEventsOnce) {
    SceneNode& node = SceneNode::Create("node");
    DelayedEventExecution& delayed = node.AddComponent<DelayedEventExecution>();
    int actions = 0;
    delayed.Action.AddListener([&] { ++actions; });
    // Two frames make 0.04 s, short of 0.05 s; the third brings 0.06 s and fires the event.
    delayed.Execute(0.05f);
    Engine::RunFrames(2, 0.02f);
    EXPECT_EQ(actions, 0);
    Engine::RunFrame(0.02f);
    EXPECT_EQ(actions, 1);

    delayed.Execute(0.01f);
    // The next frame is longer than the 0.01 s delay, so it is the destruction that keeps the
    // event silent, not a lack of time.
    Platform::EngineObject::DestroyImmediate(delayed);
    Engine::RunFrame(0.02f);  // a destroyed component's event stays silent
    EXPECT_EQ(actions, 1);

    EndOfFrameWait& wait = node.AddComponent<EndOfFrameWait>();
    int ends = 0;
    wait.EndOfFrameCallback().AddListener([&] { ++ends; });
    // Adding the component is enough to start the wait. It fires at the end of one frame, though
    // three are run.
    Engine::RunFrames(3, 0.02f);
    EXPECT_EQ(ends, 1);
}

// ---- Pointer, movement, parallax --------------------------------------------------------------

TEST_F(HelpersTest, PointerEnterAndExitReachTheEventsForTheFirstPointerOnly) {
    ColliderEventTrigger& trigger = SceneNode::Create("node").AddComponent<ColliderEventTrigger>();
    std::vector<int> entered, exited;
    trigger.OnPointerEnterEvent.AddListener([&](Platform::PointerEventData* e) { entered.push_back(e->pointerId); });
    trigger.OnPointerExitEvent.AddListener([&](Platform::PointerEventData* e) { exited.push_back(e->pointerId); });
    // Ids above 0 are dropped, while 0 and negative ids pass, so -1 arrives as well as 0.
    for (int id : {1, 0, -1, 2}) {
        Platform::PointerEventData data;
        data.pointerId = id;
        trigger.OnPointerEnter(data);
        trigger.OnPointerExit(data);
    }
    EXPECT_THAT(entered, ElementsAre(0, -1));
    EXPECT_THAT(exited, ElementsAre(0, -1));
}

TEST_F(HelpersTest, ParallaxLayersFollowTheirCameraScaledPerAxis) {
    SceneNode& cameraNode = SceneNode::Create("camera");
    cameraNode.SetTag(Platform::Camera::kMainCameraTag);
    Platform::Camera& camera = cameraNode.AddComponent<Platform::Camera>();
    ConstantMovement& dolly = cameraNode.AddComponent<ConstantMovement>();
    // Speed is in units per second: a frame of 0.1 s moves the camera by (1, 2, 0.5).
    dolly.Speed = Vector3(10, 20, 5);

    ParallaxLayer& layer = SceneNode::Create("layer").AddComponent<ParallaxLayer>();
    layer.ParallaxFactorX = 0.5f;
    layer.ParallaxFactorY = -1.0f;
    auto& follower = SceneNode::Create("follower").AddComponent<Corvane::Starloft::Components::ParallaxLayerComponent>();
    follower.ParallaxFactorX = 2.0f;
    Engine::RunFrame(0.1f);
    EXPECT_TRUE(Platform::Testing::Near(cameraNode.transform().position(), Vector3(1, 2, 0.5f)));
    // The camera's step is scaled on x and y, 1 * 0.5 and 2 * -1, while z follows unscaled.
    EXPECT_TRUE(Platform::Testing::Near(layer.transform().position(), Vector3(0.5f, -2, 0.5f)));
    EXPECT_EQ(follower.transform().position(), Vector3::zero);  // no camera yet

    follower.Init(camera);
    Engine::RunFrame(0.1f);
    // Only movement after Init counts: the camera's second step of 1 on x times 2 gives 2, where
    // counting from the origin would give 4. The y factor was left at its default, and y stays 0.
    EXPECT_TRUE(Platform::Testing::Near(follower.transform().position(), Vector3(2, 0, 0.5f)));

    // Without a main camera the layer stays.
    cameraNode.SetTag("Untagged");
    // The camera still moves in the next frame, so an unchanged position means that the layer no
    // longer finds it by its tag.
    const Vector3 before = layer.transform().position();
    Engine::RunFrame(0.1f);
    EXPECT_EQ(layer.transform().position(), before);
}

// ---- Random trigger switcher --------------------------------------------------------------------

class SwitcherTest : public HelpersTest {
protected:
    void SetUp() override {
        HelpersTest::SetUp();
        SceneNode& node = SceneNode::Create("switch");
        animator = &node.AddComponent<Platform::Animator>();
        source = &node.AddComponent<Platform::AudioSource>();
        clip = &Platform::AudioClip::Create("ding", 1.0f);
        switcher = &node.AddComponent<RandomTriggerSwitcher>();
    }
    // Raw pointers to components of the node made in SetUp; the fixture does not own or delete
    // them.
    Platform::Animator* animator = nullptr;
    Platform::AudioSource* source = nullptr;
    Platform::AudioClip* clip = nullptr;
    RandomTriggerSwitcher* switcher = nullptr;
    // Built with the fixture, so it exists before SetUp adds the animator.
    Platform::AnimatorRecording recording;
};

TEST_F(SwitcherTest, StartEnablesAllButOneName) {
    struct Case {
        int count;
        std::vector<std::string> names;
        std::size_t enabled;
    };
    // At least one name has to stay disabled, so the count is capped at one less than the names: 5
    // of 3 gives 2, and 1 of 1 gives 0.
    for (const Case& c : {Case{5, {"a", "b", "c"}, 2}, Case{1, {"a"}, 0}, Case{0, {"a", "b"}, 0}, Case{2, {}, 0}}) {
        SCOPED_TRACE(c.count);
        // A new component for each case, so no names carry over from the one before. Start is
        // called by hand, since this test runs no frame.
        RandomTriggerSwitcher& fresh = animator->sceneNode().AddComponent<RandomTriggerSwitcher>();
        fresh.Setup(c.count, c.names, animator, source, clip);
        recording.Clear();
        fresh.Start();
        EXPECT_EQ(fresh.EnabledTriggers().size(), c.enabled);
        // With a count of 0 neither list is filled; otherwise each name is in exactly one of them.
        EXPECT_EQ(fresh.EnabledTriggers().size() + fresh.DisabledTriggers().size(), c.count > 0 ? c.names.size() : 0u);
        EXPECT_EQ(recording.calls().size(), c.enabled);
    }
}

TEST_F(SwitcherTest, UsingAnEnabledNameEnablesAnotherFirstThenDisablesIt) {
    Platform::AudioLog audio;
    switcher->Setup(2, {"a", "b", "c"}, animator, source, clip);
    {
        // Both picks take index 0: "a" out of a, b, c and then "b" out of b, c, which leaves "c"
        // disabled.
        auto picks = Platform::Random::Script({0, 0});
        Engine::RunFrame(0.02f);  // Start
    }
    EXPECT_THAT(switcher->EnabledTriggers(), ElementsAre("a", "b"));
    EXPECT_EQ(audio.Count(Platform::AudioLogEvent::OneShot), 0u);

    recording.Clear();
    // "c" is disabled at this point, so using it does nothing.
    switcher->UseTrigger("c");
    EXPECT_TRUE(recording.calls().empty());
    EXPECT_THAT(switcher->DisabledTriggers(), ElementsAre("c"));

    // The replacement is chosen while "a" is still enabled, so "a" cannot be picked to replace
    // itself. The enabled list goes from a, b to a, b, c and then to b, c.
    switcher->UseTrigger("a");
    EXPECT_THAT(recording.Lines(), ElementsAre("SetTrigger c", "SetTrigger a"));
    EXPECT_THAT(switcher->EnabledTriggers(), ElementsAre("b", "c"));
    EXPECT_THAT(switcher->DisabledTriggers(), ElementsAre("a"));
    // The swap sets two triggers but plays one sound, and Start played none.
    ASSERT_EQ(audio.Count(Platform::AudioLogEvent::OneShot), 1u);
    EXPECT_EQ(audio.entries().back().clip, "ding");

    // Disabling directly brings in no replacement, so only "c" stays enabled.
    switcher->DisableTrigger("b");
    EXPECT_THAT(switcher->DisabledTriggers(), ElementsAre("a", "b"));
}

TEST_F(SwitcherTest, NothingToEnableChangesNothing) {
    switcher->Setup(0, {"a"}, nullptr);
    switcher->EnableRandomTrigger(true);
    EXPECT_TRUE(switcher->EnabledTriggers().empty());
    std::vector<std::string> from{"x"}, to;
    // Index 1 lies past the end of a list of one. The call throws before changing either list, so
    // "x" is still there for the next call.
    EXPECT_THROW(switcher->SwitchTrigger(from, to, 1), Platform::IndexOutOfRangeException);
    switcher->SwitchTrigger(from, to, 0);  // no animator: the lists still change
    EXPECT_THAT(to, ElementsAre("x"));
}

// ---- Setters, toggles, native alerts ------------------------------------------------------------

TEST_F(HelpersTest, SettersAndTogglesActOnTheirOwnNode) {
    SceneNode& node = SceneNode::CreateTemplate("sprite");
    Platform::SpriteRenderer& renderer = node.AddComponent<Platform::SpriteRenderer>();
    node.AddComponent<SortingLayerSetter>().SetParameters("Default", 7);
    // The setter acts on the renderer of its own copy: the copy gets order 7, while the template's
    // renderer keeps 0.
    SceneNode& copy = Platform::EngineObject::Instantiate(node);
    EXPECT_EQ(copy.GetComponent<Platform::SpriteRenderer>()->sortingOrder(), 7);
    EXPECT_EQ(renderer.sortingOrder(), 0);
    SceneNode::Create("bare").AddComponent<SortingLayerSetter>().SetParameters("Default", 3);  // no renderer: skipped

    ToggleActive& toggle = copy.AddComponent<ToggleActive>();
    toggle.ToggleState();
    EXPECT_FALSE(copy.activeSelf());
    toggle.ToggleState();
    EXPECT_TRUE(copy.activeSelf());

    Platform::RecordingLogSink log;
    bool completed = false;
    // The alert only logs a warning here and does not run the completion callback, so a caller
    // must not wait for it.
    NativeUtils::ShowNativeAlert("Title", "Message", "OK", [&] { completed = true; });
    EXPECT_FALSE(completed);
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
}

}  // namespace
}  // namespace Corvane::Lib::Util
