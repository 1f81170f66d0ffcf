/*
 * Checks the order of passes inside one frame, the rules for frame and reset hooks, and the path
 * of a log line to the current sink and the message listeners. The frame tests let hooks and
 * callbacks write to the journal or to locals, run frames with a fixed step and compare the
 * record. The log test swaps sinks by scope and reads their entries. Frame hooks outlive an engine
 * reset, so each test takes its own out again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Application.h"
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

class FrameOrder : public Testing::EngineTest {};

TEST_F(FrameOrder, EveryPassRunsInItsPlace) {
    struct Node : ComponentT<Node> {
        void Start() override { Journal().push_back("Start"); }
        void FixedUpdate() override { Journal().push_back("FixedUpdate"); }
        void Update() override { Journal().push_back("Update"); }
        void LateUpdate() override { Journal().push_back("LateUpdate"); }
        void OnDestroy() override { Journal().push_back("OnDestroy"); }
    };
    Node& node = SceneNode::Create("n").AddComponent<Node>();
    // Start runs in this zero-length frame, which keeps it out of the frame measured below.
    Engine::RunFrame(0.0f);  // started
    // The closure is a temporary that dies with this statement while the routine lives on, so it
    // must capture nothing; a coroutine reads captures through the closure, not from its own
    // frame.
    node.StartRoutine([]() -> Routine {
        for (;;) {
            co_yield nullptr;
            Journal().push_back("routine");
            co_yield WaitEndOfFrame{};
            Journal().push_back("endOfFrame");
        }
    }());
    std::vector<std::unique_ptr<ScopedFrameHook>> hooks;
    const std::pair<FramePhase, const char*> phases[] = {{FramePhase::FrameStart, "frameStart"}, {FramePhase::Physics, "physics"},
                                                         {FramePhase::Tweens, "tweens"},         {FramePhase::Animation, "animation"},
                                                         {FramePhase::Layout, "layout"},         {FramePhase::Gui, "gui"}};
    // Each hook keeps its own copy of the name, and the vector keeps the hooks registered until
    // the test ends.
    for (auto [phase, name] : phases)
        hooks.push_back(std::make_unique<ScopedFrameHook>(phase, [name = std::string(name)] { Journal().push_back(name); }));
    // Destruction is deferred: the node still gets its callbacks in the coming frame, and
    // OnDestroy is the last entry. The journal is cleared afterwards so that it holds that one
    // frame alone.
    EngineObject::Destroy(node);
    Journal().clear();
    Engine::RunFrame(0.02f);
    EXPECT_EQ(Journal(), (Strings{"frameStart", "FixedUpdate", "physics", "Update", "tweens", "routine", "animation",
                                  "LateUpdate", "layout", "endOfFrame", "gui", "OnDestroy"}));
}

TEST_F(FrameOrder, HooksSeeTheFrameTimesAndCanBeRemovedFromInsideAHook) {
    Time::SetTimeScale(0.5f);
    std::vector<float> seen;
    FrameHookId id;
    // The id is captured by reference because Add returns it only after the closure has been
    // built; the hook reads it later, during a frame.
    id = FrameHooks::Add(FramePhase::Tweens, [&] {
        seen.push_back(Time::deltaTime());
        seen.push_back(Time::unscaledDeltaTime());
        FrameHooks::Remove(id);
    });
    // Two frames run, but the hook removes itself in the first, so one pair is seen: 0.1 * 0.5 =
    // 0.05 scaled and 0.1 unscaled.
    Engine::RunFrames(2, 0.1f);
    EXPECT_EQ(seen, (std::vector<float>{0.05f, 0.1f}));
    EXPECT_FALSE(FrameHooks::Remove(id));
    // Both frames count here: 2 * 0.1 * 0.5 = 0.1 scaled and 2 * 0.1 = 0.2 unscaled.
    EXPECT_FLOAT_EQ(Time::time(), 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.2f);
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_THROW(Time::SetTimeScale(-1.0f), ArgumentOutOfRangeException);
    EXPECT_THROW(Engine::RunFrame(-0.1f), ArgumentOutOfRangeException);
}

TEST_F(FrameOrder, ResetHooksRunOnResetAndFrameHooksPersist) {
    int resets = 0, frames = 0;
    ScopedFrameHook frame(FramePhase::Gui, [&] { ++frames; });
    const FrameHookId reset = FrameHooks::AddReset([&] { ++resets; });
    Engine::Reset();
    Engine::RunFrame(0.01f);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(frames, 1);
    // The fixture resets the engine once more after the test body, when the captured counter no
    // longer exists, so this hook has to go first.
    FrameHooks::Remove(reset);
}

TEST_F(FrameOrder, RunFrameAndResetAreRefusedFromInsideAFrame) {
    bool nestedRefused = false, resetRefused = false;
    ScopedFrameHook hook(FramePhase::Tweens, [&] {
        // Each refusal is caught within the hook and kept in a flag, so the second call is still
        // tried and the outer frame can finish.
        try {
            Engine::RunFrame(0.01f);
        } catch (const InvalidOperationException&) {
            nestedRefused = true;
        }
        try {
            Engine::Reset();
        } catch (const InvalidOperationException&) {
            resetRefused = true;
        }
    });
    Engine::RunFrame(0.01f);
    EXPECT_TRUE(nestedRefused);
    EXPECT_TRUE(resetRefused);
}

class EngineLog : public Testing::EngineTest {};

TEST_F(EngineLog, RecordingSinkKeepsLevelTextAndContextInOrder) {
    SceneNode& node = SceneNode::Create("ctx");
    std::vector<std::string> received;
    // The listener logs a line itself. That line reaches the sink but does not call the listener
    // again, so every line logged by the test makes two entries: its own at an even index, the
    // listener's after it.
    Application::logMessageReceived.Add([&](const std::string& message, const std::string& stack, LogType type) {
        received.push_back(std::to_string(static_cast<int>(type)) + message + "|" + stack);
        Debug::Log("from the listener");  // not raised again
    });
    {
        RecordingLogSink log;
        Debug::Log("one");
        Debug::LogWarning("two", &node);
        Debug::LogError("three");
        Debug::LogException(FormatException("bad"));
        ASSERT_EQ(log.entries().size(), 8u);  // each line plus the listener's line
        EXPECT_EQ(log.entries()[0].message, "one");
        EXPECT_EQ(log.entries()[2].type, LogType::Warning);
        EXPECT_EQ(log.entries()[2].context.Get(), &node);
        EXPECT_EQ(log.entries()[2].contextId, node.GetInstanceID());
        EXPECT_EQ(log.entries()[4].type, LogType::Error);
        EXPECT_EQ(log.entries()[6].message, "System.FormatException: bad");
        EXPECT_TRUE(log.Contains(LogType::Log, "listener"));
        {
            // The inner sink takes over for its scope and gets both "inner" and the listener's
            // line; leaving the scope puts the outer sink back, so such scopes must nest.
            RecordingLogSink nested;
            Debug::Log("inner");
            EXPECT_EQ(nested.entries().size(), 2u);
        }
        const std::size_t before = log.entries().size();
        Debug::Log("outer again");
        EXPECT_EQ(log.entries().size(), before + 2);  // the outer sink is back
    }
    EXPECT_EQ(Debug::SetSink(nullptr), nullptr);  // the default sink is back
    // Four lines from the outer scope, then "inner" and "outer again"; the listener's own lines
    // are not heard.
    ASSERT_EQ(received.size(), 6u);
    EXPECT_EQ(received[0], "0one|");
    EXPECT_EQ(received[3], "2System.FormatException: bad|System.FormatException: bad\n");
}

}  // namespace
}  // namespace Platform
