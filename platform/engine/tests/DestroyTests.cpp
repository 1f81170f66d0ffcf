/*
 * Checks when destroyed objects really go away and what references to them report. Destroy leaves
 * the target working until the end of the frame or until its delay has passed, while
 * DestroyImmediate marks it destroyed at once. Ref handles then read as null without being cleared
 * by hand. Where a test looks at an object in the middle of a frame, it does so from a component's
 * Update or from a ScopedFrameHook.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/DataAsset.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Time.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/tests/EngineTestSupport.h"

namespace Platform {
namespace {

using Testing::Journal;
using Testing::Probe;
using Strings = std::vector<std::string>;

class Destruction : public Testing::EngineTest {};

// Destroys a target during its Update and checks that the target is still present.
class Destroyer : public ComponentT<Destroyer> {
public:
    void Update() override {
        if (!target) return;
        EngineObject::Destroy(target);
        // Read straight after the call, to prove that the reference still finds its target within
        // the same Update.
        presentAfterDestroy = static_cast<bool>(target);
        // Clearing the target keeps later frames from destroying it again.
        target = nullptr;
    }
    Ref<EngineObject> target;
    bool presentAfterDestroy = false;
};

TEST_F(Destruction, DestroyTakesEffectAtTheEndOfTheFrame) {
    SceneNode& node = SceneNode::Create("victim");
    SceneNode& child = SceneNode::Create("child");
    child.transform().SetParent(&node.transform());
    Ref<Probe> probe = child.AddComponent<Probe>("child");
    Ref<SceneNode> victim = node;
    Destroyer& d = SceneNode::Create("d").AddComponent<Destroyer>();
    d.target = victim;
    Engine::RunFrame(0.005f);
    // Present for the rest of the frame: the child still got its Update and LateUpdate.
    EXPECT_TRUE(d.presentAfterDestroy);
    EXPECT_EQ(Journal(), (Strings{"child.Awake", "child.OnEnable", "child.Start", "child.Update", "child.LateUpdate",
                                  "child.OnDisable", "child.OnDestroy"}));
    EXPECT_FALSE(victim);
    EXPECT_FALSE(probe);
    // A reference whose object was destroyed remembers that, and using it throws instead of
    // reaching through a null pointer.
    EXPECT_TRUE(probe.WasDestroyed());
    EXPECT_EQ(probe.Get(), nullptr);
    EXPECT_THROW((void)probe->tag, MissingReferenceException);
    // The victim's child went with it, so the destroyer's node is the one root left.
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 1);
    Journal().clear();
    Engine::RunFrame(0.005f);
    EXPECT_TRUE(Journal().empty());  // OnDestroy ran once
}

TEST_F(Destruction, DestroyingAComponentRemovesOnlyIt) {
    SceneNode& node = SceneNode::Create("n");
    Probe& p = node.AddComponent<Probe>("a");
    EngineObject::Destroy(p);
    EngineObject::Destroy(p);  // twice: still one OnDestroy
    Engine::RunFrame(0.005f);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "a.OnDestroy"), 1);
    EXPECT_EQ(node.GetComponent<Probe>(), nullptr);
    // The transform is the component that remains.
    EXPECT_EQ(node.componentCount(), 1);
    EXPECT_FALSE(node.IsDestroyed());
}

TEST_F(Destruction, DestroyWithDelayWaitsForScaledTime) {
    Ref<SceneNode> node = SceneNode::Create("n");
    EngineObject::Destroy(node, 0.1f);
    // Five frames bring the time to 0.05 s, short of the 0.1 s delay; six more bring it to 0.11 s.
    Engine::RunFrames(5, 0.01f);
    EXPECT_TRUE(node);
    Engine::RunFrames(6, 0.01f);
    EXPECT_FALSE(node);
}

TEST_F(Destruction, TransformCannotBeDestroyedAlone) {
    RecordingLogSink log;
    SceneNode& node = SceneNode::Create("n");
    EngineObject::Destroy(node.transform());
    EngineObject::DestroyImmediate(node.transform());
    Engine::RunFrame(0.005f);
    // Both calls are turned down with a logged error each and no exception, and the node lives on.
    EXPECT_EQ(log.Count(LogType::Error), 2u);
    EXPECT_FALSE(node.IsDestroyed());
}

// Destroys its own node at once from Update, then keeps using itself.
class SelfDestructor : public ComponentT<SelfDestructor> {
public:
    void Update() override {
        EngineObject::DestroyImmediate(sceneNode());
        // Runs on an object that is already destroyed: its name must still be readable, and
        // IsDestroyed must already be true.
        afterwards = name() + (IsDestroyed() ? " gone" : " alive");
    }
    void OnDestroy() override { ++destroyed; }
    std::string afterwards;
    int destroyed = 0;
};

TEST_F(Destruction, DestroyImmediateInsideACallbackKeepsMemoryUntilTheFrameEnds) {
    Ref<SelfDestructor> s = SceneNode::Create("self").AddComponent<SelfDestructor>();
    // The raw pointer is taken beforehand because the Ref reads as null once the object is
    // destroyed. It may be used only until the frame ends.
    SelfDestructor* raw = s.Get();
    std::string seen;
    int destroyed = 0;
    ScopedFrameHook hook(FramePhase::Tweens, [&] {
        // The hook runs later in the same frame than Update, so it finds the results stored there.
        seen = raw->afterwards;  // still valid memory within the frame (sanitizers watch this)
        destroyed = raw->destroyed;
    });
    Engine::RunFrame(0.005f);
    EXPECT_EQ(seen, "self gone");
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(s);
}

TEST_F(Destruction, DestroyedNodeRefusesNewComponents) {
    SceneNode& node = SceneNode::Create("n");
    bool refused = false;
    ScopedFrameHook hook(FramePhase::Gui, [&] {
        // Done inside a frame, so that the node's memory is still there for the AddComponent call
        // that follows.
        EngineObject::DestroyImmediate(node);
        try {
            node.AddComponent<Probe>("late");
        } catch (const MissingReferenceException&) {
            refused = true;
        }
    });
    Engine::RunFrame(0.005f);
    EXPECT_TRUE(refused);
    // The refusal comes before the probe is woken, so it leaves no Awake entry.
    EXPECT_TRUE(Journal().empty());
}

class Asset : public DataAssetT<Asset> {
public:
    void OnDestroy() override { Journal().push_back("asset.OnDestroy"); }
};

TEST_F(Destruction, DataAssetsAreDestroyedLikeOtherObjects) {
    Ref<Asset> asset = DataAsset::Create<Asset>();
    EngineObject::Destroy(asset);
    // Destroy alone changes nothing visible yet; the asset goes when the frame ends.
    EXPECT_TRUE(asset);
    Engine::RunFrame(0.005f);
    EXPECT_FALSE(asset);
    EXPECT_EQ(Journal(), (Strings{"asset.OnDestroy"}));
}

TEST_F(Destruction, ResetDestroysEverythingAndRestartsTime) {
    Ref<Probe> p = SceneNode::Create("n").AddComponent<Probe>("a");
    Ref<Asset> asset = DataAsset::Create<Asset>();
    // A template is no root of the active scene, yet the reset must destroy it as well.
    Ref<SceneNode> tmpl = SceneNode::CreateTemplate("t");
    Engine::RunFrames(3, 0.1f);
    Journal().clear();
    Engine::Reset();
    EXPECT_FALSE(p);
    EXPECT_FALSE(asset);
    EXPECT_FALSE(tmpl);
    // The component is disabled before it is destroyed, and the scene's objects go before the data
    // assets.
    EXPECT_EQ(Journal(), (Strings{"a.OnDisable", "a.OnDestroy", "asset.OnDestroy"}));
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
}

}  // namespace
}  // namespace Platform
