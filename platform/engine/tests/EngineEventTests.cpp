/*
 * Pins down how an event orders its two kinds of listener, which of them a bulk removal spares,
 * and what happens to a listener bound to a component when that component is copied or destroyed.
 * The first test writes calls to a local list; the second wires a sender to a receiver on a child
 * node, instantiates the tree and compares what each receiver got.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/EngineEvent.h"
#include "platform/engine/tests/EngineTestSupport.h"

using namespace Platform;

namespace {

using EngineEventTest = Testing::EngineTest;

TEST_F(EngineEventTest, EditorListenersRunFirstAndSurviveRemoveAll) {
    std::vector<std::string> calls;
    EngineEvent<int> e;
    e.AddListener([&](int v) { calls.push_back("A" + std::to_string(v)); });
    e.AddEditorListener([&](int v) { calls.push_back("E" + std::to_string(v)); });
    const EventToken b = e.AddListener([&](int v) { calls.push_back("B" + std::to_string(v)); });
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"E1", "A1", "B1"}));

    // B is taken out by its token first, so the bulk removal has just A left to drop; the editor
    // listener stays.
    EXPECT_TRUE(e.RemoveListener(b));
    e.RemoveAllListeners();
    EXPECT_EQ(e.listenerCount(), 0);
    EXPECT_EQ(e.editorListenerCount(), 1);
    calls.clear();
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"E2"}));
}

struct Receiver : ComponentT<Receiver> {
    int got = 0;
};

struct Sender : ComponentT<Sender> {
    EngineEvent<int> changed;
    // Without this forwarding, the copied event would have no chance to swap its bound receiver
    // for the one in the copied tree.
    void RemapReferences(ReferenceRemap& remap) override { changed.RemapReferences(remap); }
};

TEST_F(EngineEventTest, BoundEditorListenersSkipDestroyedTargetsAndFollowCopies) {
    SceneNode& root = SceneNode::Create("root");
    SceneNode& child = SceneNode::Create("child");
    child.transform().SetParent(&root.transform());
    Receiver& receiver = child.AddComponent<Receiver>();
    Sender& sender = root.AddComponent<Sender>();
    // The receiver is handed over as a target and not captured, so the event can remap it and skip
    // it once it is destroyed.
    sender.changed.AddEditorListener<Receiver>(receiver, [](Receiver& r, int v) { r.got += v; });

    SceneNode& copy = EngineObject::Instantiate(root);
    Receiver* copied = copy.GetComponentInChildren<Receiver>();
    copy.GetComponent<Sender>()->changed.Invoke(5);
    EXPECT_EQ(copied->got, 5);
    EXPECT_EQ(receiver.got, 0);

    sender.changed.Invoke(3);
    EXPECT_EQ(receiver.got, 3);
    // The receiver goes with its node, so from here on the test touches the sender alone.
    EngineObject::DestroyImmediate(child);
    EXPECT_NO_THROW(sender.changed.Invoke(4));
}

}  // namespace
