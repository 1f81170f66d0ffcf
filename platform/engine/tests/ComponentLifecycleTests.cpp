/*
 * Checks when the engine calls a component's callbacks: on adding, activating and enabling, during
 * a frame, and on application events. Probe components write "tag.Callback" lines into the shared
 * Journal, and the tests compare that list with the exact expected order. The journal is cleared
 * after the setup wherever only later callbacks matter. Within a frame, Start comes before the
 * first Update, and the LateUpdate calls follow the Update calls of the components.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/engine/tests/EngineTestSupport.h"

namespace Platform {
namespace {

using Testing::Journal;
using Testing::Probe;
using Strings = std::vector<std::string>;

class ComponentLifecycle : public Testing::EngineTest {};

TEST_F(ComponentLifecycle, AddComponentRunsAwakeAndOnEnableInsideTheCall) {
    SceneNode& node = SceneNode::Create("n");
    node.AddComponent<Probe>("a");
    EXPECT_EQ(Journal(), (Strings{"a.Awake", "a.OnEnable"}));
}

TEST_F(ComponentLifecycle, InactiveNodeDefersAwakeUntilFirstActivation) {
    SceneNode& node = SceneNode::Create("n");
    node.SetActive(false);
    node.AddComponent<Probe>("a");
    EXPECT_TRUE(Journal().empty());
    node.SetActive(true);
    node.SetActive(false);
    node.SetActive(true);
    // Awake belongs to the first activation alone; the second one raises just OnEnable.
    EXPECT_EQ(Journal(), (Strings{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST_F(ComponentLifecycle, DeactivatingAParentDisablesTheChildrenOnly) {
    SceneNode& parent = SceneNode::Create("p");
    SceneNode& child = SceneNode::Create("c");
    child.transform().SetParent(&parent.transform());
    child.AddComponent<Probe>("c");
    child.SetActive(false);
    // The child is already inactive by its own flag, so the parent's change adds no second
    // OnDisable. The last OnEnable comes from the parent's return, when both flags are finally on.
    parent.SetActive(false);
    child.SetActive(true);  // still inactive in the hierarchy: no callback
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(Journal(), (Strings{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST_F(ComponentLifecycle, SetEnabledRaisesEnableAndDisableOnce) {
    SceneNode& node = SceneNode::Create("n");
    Probe& p = node.AddComponent<Probe>("a");
    Journal().clear();
    p.SetEnabled(false);
    // Setting the value it already has is no change and raises nothing.
    p.SetEnabled(false);
    p.SetEnabled(true);
    EXPECT_EQ(Journal(), (Strings{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(ComponentLifecycle, FrameRunsStartBeforeUpdateInCreationOrderThenLateUpdate) {
    SceneNode& n1 = SceneNode::Create("1");
    SceneNode& n2 = SceneNode::Create("2");
    // The probes are added across the nodes in the order b, a, c, so the expected order can come
    // only from the adding of components, not from the order of the nodes.
    n2.AddComponent<Probe>("b");
    n1.AddComponent<Probe>("a");
    n2.AddComponent<Probe>("c");
    Journal().clear();
    Engine::RunFrame(0.005f);  // no fixed step due
    EXPECT_EQ(Journal(), (Strings{"b.Start", "a.Start", "c.Start", "b.Update", "a.Update", "c.Update", "b.LateUpdate",
                                  "a.LateUpdate", "c.LateUpdate"}));
    Journal().clear();
    Engine::RunFrame(0.005f);  // no fixed step due
    EXPECT_EQ(Journal(), (Strings{"b.Update", "a.Update", "c.Update", "b.LateUpdate", "a.LateUpdate", "c.LateUpdate"}));
}

// Adds a probe on its node during its first Update.
class Spawner : public ComponentT<Spawner> {
public:
    void Update() override {
        if (!spawned) {
            // The flag is set before the probe is added and limits the spawner to one; without it
            // each further frame would add another.
            spawned = true;
            sceneNode().AddComponent<Probe>("late");
        }
    }
    bool spawned = false;
};

TEST_F(ComponentLifecycle, ComponentAddedDuringUpdateIsFirstUpdatedNextFrame) {
    SceneNode& node = SceneNode::Create("n");
    node.AddComponent<Spawner>();
    Engine::RunFrame(0.01f);
    // Awake and OnEnable ran inside AddComponent; no Start, Update or LateUpdate in this frame.
    EXPECT_EQ(Journal(), (Strings{"late.Awake", "late.OnEnable"}));
    Journal().clear();
    Engine::RunFrame(0.01f);
    EXPECT_EQ(Journal(), (Strings{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(ComponentLifecycle, DisabledComponentGetsNoStartOrUpdateUntilEnabled) {
    SceneNode& node = SceneNode::Create("n");
    Probe& p = node.AddComponent<Probe>("a");
    p.SetEnabled(false);
    Journal().clear();
    Engine::RunFrame(0.01f);
    EXPECT_TRUE(Journal().empty());
    p.SetEnabled(true);
    Engine::RunFrame(0.01f);
    // Start was not lost while the component was disabled. It runs in the first frame after
    // enabling, ahead of Update.
    EXPECT_EQ(Journal(), (Strings{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

class Quiet : public ComponentT<Quiet> {};
class OnlyLate : public ComponentT<OnlyLate> {
    void LateUpdate() override {}  // a private override counts too
};
// Overrides Probe brings along count for the derived class, though it declares none itself.
class Inheriting : public ComponentT<Inheriting, Probe> {};

TEST_F(ComponentLifecycle, OnlyOverriddenPerFrameCallbacksAreUsed) {
    SceneNode& node = SceneNode::Create("n");
    EXPECT_EQ(node.AddComponent<Quiet>().UsedCallbacks(), kCallbacksNone);
    EXPECT_EQ(node.AddComponent<OnlyLate>().UsedCallbacks(), kCallbackLateUpdate);
    EXPECT_EQ(node.AddComponent<Inheriting>().UsedCallbacks(), kCallbackUpdate | kCallbackLateUpdate | kCallbackFixedUpdate);
    EXPECT_EQ(node.transform().UsedCallbacks(), kCallbacksNone);
}

class Thrower : public ComponentT<Thrower> {
public:
    // Added ahead of the probe, so the probe's callbacks show that the frame went on past the
    // exception.
    void Update() override { throw InvalidOperationException("boom"); }
};

TEST_F(ComponentLifecycle, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    RecordingLogSink log;
    SceneNode& node = SceneNode::Create("n");
    Thrower& thrower = node.AddComponent<Thrower>();
    node.AddComponent<Probe>("after");
    Journal().clear();
    Engine::RunFrame(0.01f);
    ASSERT_EQ(log.Count(LogType::Error), 1u);
    // The log entry joins the exception's type name and its text, and carries the instance id of
    // the component that threw.
    EXPECT_EQ(log.entries()[0].message, "System.InvalidOperationException: boom");
    EXPECT_EQ(log.entries()[0].contextId, thrower.GetInstanceID());
    EXPECT_EQ(Journal(), (Strings{"after.Start", "after.Update", "after.LateUpdate"}));
}

TEST_F(ComponentLifecycle, FixedUpdateRunsOncePerDueFixedStep) {
    SceneNode& node = SceneNode::Create("n");
    node.AddComponent<Probe>("a");
    // A frame of zero length gets Start out of the way without making a fixed step due.
    Engine::RunFrame(0.0f);  // starts it
    Journal().clear();
    // 0.05 s per frame over 0.02 s steps: 2, 3, 2, 3 steps (0.1 s = 5 steps per two frames).
    std::vector<int> steps;
    // Time left over carries into the next frame: 0.05 s holds two steps and leaves 0.01 s, so the
    // next frame has 0.06 s and runs three.
    for (int i = 0; i < 4; ++i) {
        Journal().clear();
        Engine::RunFrame(0.05f);
        steps.push_back(static_cast<int>(std::count(Journal().begin(), Journal().end(), "a.FixedUpdate")));
    }
    EXPECT_EQ(steps, (std::vector<int>{2, 3, 2, 3}));
    // At a time scale of 0 no scaled time passes, so no fixed step falls due.
    Time::SetTimeScale(0.0f);
    Journal().clear();
    Engine::RunFrame(0.05f);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.FixedUpdate"), 0);
}

TEST_F(ComponentLifecycle, ApplicationNotificationsReachEnabledComponentsOfActiveNodes) {
    struct Listener : ComponentT<Listener> {
        void OnApplicationFocus(bool f) override { Journal().push_back(f ? "focus" : "blur"); }
        void OnApplicationPause(bool p) override { Journal().push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { Journal().push_back("quit"); }
    };
    SceneNode::Create("a").AddComponent<Listener>();
    SceneNode& off = SceneNode::Create("b");
    off.AddComponent<Listener>();
    // This listener must stay silent; if it were reached, the entries below would appear twice.
    off.SetActive(false);
    Application::SetFocus(false);
    // Repeating the same focus state, or asking to quit again, sends no second notification.
    Application::SetFocus(false);
    Application::SetPause(true);
    Application::Quit();
    Application::Quit();
    EXPECT_EQ(Journal(), (Strings{"blur", "pause", "quit"}));
    EXPECT_TRUE(Application::isQuitRequested());
}

TEST_F(ComponentLifecycle, LowMemoryIsAnnouncedToItsListenersUntilTheEngineIsReset) {
    int warnings = 0;
    Application::lowMemoryWarning.Add([&] { ++warnings; });
    Application::ReportLowMemory();
    Application::ReportLowMemory();
    EXPECT_EQ(warnings, 2);
    Engine::Reset();
    Application::ReportLowMemory();
    // Reset has dropped the listener. That matters because the lambda holds a reference to the
    // local counter and must not be called once the test has returned.
    EXPECT_EQ(warnings, 2);
}

}  // namespace
}  // namespace Platform
