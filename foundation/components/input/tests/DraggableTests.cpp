/*
 * Drives the drag components with simulated presses, moves and releases, or with a hand-built
 * record, and compares the callbacks in order, the positions and the layers. Pixel turns world
 * units into screen pixels, 100 to the unit, so a move of 0.05 is 5 pixels. The tests of the
 * draggable objects share MakeDraggable, which builds a node with one child; those of the event
 * trigger and the forwarders use a bare box. The callbacks of a step are raised before its move,
 * so a position noted inside one is the position before that step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/components/input/DragBehaviours.h"
#include "foundation/components/input/DraggableEventTrigger.h"
#include "foundation/components/input/DraggableObjects.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SortingLayer.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/input/tests/InputTestSupport.h"

using namespace Platform;
using namespace Corvane::Lib::Util;
using Platform::Testing::Journal;
using Platform::Testing::Near;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Two decimals hide float noise, so a position can be compared as part of a string.
std::string Text(Vector3 v) { return v.ToString(2); }

// A draggable node at the world origin with a child, both with sprite renderers, on layer 0 and
// the sorting layer "Default"; dragged on layer 8 and sorting layer "Drag".
class DraggableTest : public Testing::InputTest {
protected:
    // T picks how a drag starts and ends; the rest of the setup is the same, so the expected layer
    // strings carry over between the variants.
    template <class T>
    T& MakeDraggable() {
        SortingLayer::Add("Drag");
        SceneNode& node = Box("object", {0, 0}, {2, 2});
        node.AddComponent<SpriteRenderer>();
        SceneNode& child = SceneNode::Create("child");
        child.transform().SetParent(&node.transform(), false);
        child.AddComponent<SpriteRenderer>();
        T& draggable = node.AddComponent<T>();
        draggable.LayerOnDrag = 8;
        draggable.SortingLayerOnDrag = "Drag";
        return draggable;
    }
    // One entry per node, the root first, as layer, slash, sorting layer and a space: a dragged
    // pair reads "8/Drag 8/Drag ", and the last space is part of the expected strings. A node
    // without a sprite renderer shows "-" for its sorting layer.
    static std::string Layers(const SceneNode& node) {
        std::string text;
        for (Transform* t : node.GetComponentsInChildren<Transform>(true))
            text += std::to_string(t->sceneNode().layer()) + "/" +
                    (t->GetComponent<SpriteRenderer>() ? t->GetComponent<SpriteRenderer>()->sortingLayerName() : "-") + " ";
        return text;
    }
};

TEST_F(DraggableTest, APressMoveReleaseRaisesLayersShiftsMovesAndCallsBackInOrder) {
    DraggableObject& object = MakeDraggable<DraggableObject>();
    object.Shift = {0.5f, 0.25f};
    const BaseDraggableObject& base = object;
    // The parameter is auto because the base's delegates send a BaseDraggableObject and the
    // subclass's own send a DraggableObject. The state is read at the moment of the call, which is
    // what makes the order of the steps visible.
    auto note = [&](const char* who) {
        return [&base, who](auto& sender) {
            Journal().push_back(std::string(who) + " dragging=" + (base.Dragging() ? "1" : "0") + " at " +
                                Text(sender.transform().position()) + " layers " + Layers(sender.sceneNode()));
        };
    };
    // DraggableObject's delegates hide the base's of the same names, so the base ones need the
    // qualified name.
    object.BaseDraggableObject::BeginDrag.Add(note("base begin"));
    object.BeginDrag.Add(note("own begin"));
    object.BaseDraggableObject::Drag.Add(note("base drag"));
    object.Drag.Add(note("own drag"));
    object.BaseDraggableObject::EndDrag.Add(note("base end"));
    object.EndDrag.Add(note("own end"));

    Press(0, Pixel({0, 0}));
    EXPECT_THAT(Journal(), ElementsAre("base begin dragging=1 at (0.50, 0.25, 0.00) layers 8/Drag 8/Drag ",
                                       "own begin dragging=1 at (0.50, 0.25, 0.00) layers 8/Drag 8/Drag "));
    ASSERT_NE(object.LastPointerData(), nullptr);
    EXPECT_FALSE(object.LastPointerData()->useDragThreshold);
    Journal().clear();

    // Drag is raised with the node still at x = 0.50; the unit of movement is added afterwards and
    // gives 1.5.
    Move(0, Pixel({1, 0}));  // 100 pixels: one unit
    EXPECT_THAT(Journal(), ElementsAre("base drag dragging=1 at (0.50, 0.25, 0.00) layers 8/Drag 8/Drag ",
                                       "own drag dragging=1 at (0.50, 0.25, 0.00) layers 8/Drag 8/Drag "));
    EXPECT_TRUE(Near(object.transform().position(), Vector3(1.5f, 0.25f, 0), 1e-4f));
    Journal().clear();

    // The release lies half a unit beyond the last move. The end callbacks still see 1.50, with
    // the layers back and Dragging cleared; then the 0.5 is added and the node stands at 2.0.
    Release(0, Pixel({1.5f, 0}));
    EXPECT_THAT(Journal(), ElementsAre("base end dragging=0 at (1.50, 0.25, 0.00) layers 0/Default 0/Default ",
                                       "own end dragging=0 at (1.50, 0.25, 0.00) layers 0/Default 0/Default "));
    EXPECT_TRUE(Near(object.transform().position(), Vector3(2.0f, 0.25f, 0), 1e-4f));  // moved after the end
    EXPECT_FALSE(object.Dragging());
}

TEST_F(DraggableTest, OnlyTheFirstPointerDrags) {
    DraggableObject& object = MakeDraggable<DraggableObject>();
    int begins = 0, ends = 0;
    object.BeginDrag.Add([&](DraggableObject&) { ++begins; });
    object.EndDrag.Add([&](DraggableObject&) { ++ends; });

    // With no drag running, finger 1 goes through a whole press, move and release and leaves no
    // trace.
    Press(1, Pixel({0, 0}));
    Move(1, Pixel({1, 0}));
    Release(1, Pixel({1, 0}));
    EXPECT_FALSE(object.Dragging());
    EXPECT_EQ(begins, 0);
    EXPECT_TRUE(Near(object.transform().position(), Vector3::zero, 1e-5f));

    // Finger 0 starts the one drag. The presses after it must not start a second, and finger 1's
    // move to y = 3 must not pull the node, so begins stays at 1 and the node at the origin until
    // finger 0 moves.
    Press(0, Pixel({0, 0}));
    Press(1, Pixel({0.5f, 0}));                    // a second finger on the dragged object
    Press(PointerEventData::kMouseId, Pixel({0, 0}));  // a press while a drag is in progress
    Move(1, Pixel({0.5f, 3}));
    Release(1, Pixel({0.5f, 3}));
    EXPECT_TRUE(object.Dragging());
    EXPECT_EQ(begins, 1);
    EXPECT_TRUE(Near(object.transform().position(), Vector3::zero, 1e-5f));
    Move(0, Pixel({1, 0}));
    Release(0, Pixel({1, 0}));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(Near(object.transform().position(), Vector3(1, 0, 0), 1e-4f));
}

TEST_F(DraggableTest, InterruptEndsEvenWithoutADragAndATapMovesNothing) {
    DraggableObject& object = MakeDraggable<DraggableObject>();
    // The shift is there to expose a tap that went through the real drag start: the node would
    // leave the origin.
    object.Shift = {1, 1};
    std::vector<std::string> calls;
    object.BeginDrag.Add([&](DraggableObject&) { calls.push_back("begin"); });
    object.EndDrag.Add([&](DraggableObject&) { calls.push_back("end"); });

    // No layers are remembered yet, so the end has nothing to restore, but EndDrag is raised all
    // the same.
    object.Interrupt();
    EXPECT_THAT(calls, ElementsAre("end"));
    EXPECT_FALSE(object.Dragging());

    calls.clear();
    object.CallTap();
    EXPECT_THAT(calls, ElementsAre("begin", "end"));
    EXPECT_TRUE(Near(object.transform().position(), Vector3::zero, 1e-6f));
    EXPECT_EQ(Layers(object.sceneNode()), "0/Default 0/Default ");
}

TEST_F(DraggableTest, ACentredObjectJumpsToThePointerAnOffsetOneKeepsItsShift) {
    for (bool centered : {true, false}) {
        SCOPED_TRACE(centered ? "centred" : "not centred");
        DraggableObject& object = MakeDraggable<DraggableObject>();
        object.Centered = centered;
        object.Shift = {0, 2};
        Press(0, Pixel({0.5f, 0.5f}));
        Move(0, Pixel({1, 0.5f}));
        // Centred, the pointer's point (1, 0.5) replaces the shifted position, so the shift is
        // lost. Not centred, the node goes to (0, 2) at the press and gains the 0.5 of the move,
        // which makes (0.5, 2).
        const Vector3 expected = centered ? Vector3(1, 0.5f, 0) : Vector3(0.5f, 2, 0);
        EXPECT_TRUE(Near(object.transform().position(), expected, 1e-4f));
        Release(0, Pixel({1, 0.5f}));
        // Left in place, this node would still lie under the next pass's press at (0.5, 0.5) and
        // could take it.
        EngineObject::DestroyImmediate(object.sceneNode());
    }
}

TEST_F(DraggableTest, SortingLayersStayRaisedUntilAskedWhenTheAutoRestoreIsTurnedOff) {
    RecordingLogSink log;
    DraggableObject& object = MakeDraggable<DraggableObject>();
    bool keep = true;
    object.BeginDrag.Add([&](DraggableObject& o) {
        // Turned off from inside the handler, since each start switches it on before raising
        // BeginDrag and a value set before the press would be lost.
        if (keep) o.SetAutoRestoreSortingLayersOnEndDrag(false);
    });
    Press(0, Pixel({0, 0}));
    Release(0, Pixel({0, 0}));
    // The node layers do not depend on the auto-restore and are back at 0; only the sorting layers
    // stay raised.
    EXPECT_EQ(Layers(object.sceneNode()), "0/Drag 0/Drag ");

    // The next drag neither records nor raises the sorting layers again.
    keep = false;
    SpriteRenderer& renderer = *object.GetComponent<SpriteRenderer>();
    // Resetting the root by hand makes a wrong second drag visible: if it raised the layers again,
    // the root would read "Drag" during the drag, and if it recorded them again, the child would
    // come back as "Drag" instead of "Default".
    renderer.SetSortingLayerName("Default");
    Press(0, Pixel({0, 0}));
    EXPECT_EQ(Layers(object.sceneNode()), "8/Default 8/Drag ");
    Release(0, Pixel({0, 0}));
    EXPECT_EQ(Layers(object.sceneNode()), "0/Default 0/Default ");  // what was remembered first

    // The test never calls RestoreSortingLayers itself, so finding its message shows that the end
    // of a drag with the auto-restore on goes through it.
    bool logged = false;
    for (const auto& e : log.entries()) logged = logged || e.message == "RestoreSortingLayers";
    EXPECT_TRUE(logged);
}

// Without the mend a destroyed descendant stopped the restore pass ("third" kept the drag layers)
// and, for the sorting layers, kept the map.
TEST_F(DraggableTest, ADescendantDestroyedMidDragLeavesTheRestRestored) {
    for (bool restoreByCall : {false, true}) {
        SCOPED_TRACE(restoreByCall ? "restored by a call" : "restored at the end");
        DraggableObject& object = MakeDraggable<DraggableObject>();
        Transform& root = object.transform();
        for (const char* name : {"second", "third"}) {
            SceneNode& extra = SceneNode::Create(name);
            extra.transform().SetParent(&root, false);
            extra.AddComponent<SpriteRenderer>();
        }
        object.BeginDrag.Add([restoreByCall](DraggableObject& o) { o.SetAutoRestoreSortingLayersOnEndDrag(!restoreByCall); });
        Press(0, Pixel({0, 0}));
        // Child 0 is the one made by MakeDraggable, so index 1 is "second". It sits in the middle
        // of the remembered nodes, with "third" after it to show that the pass goes on past the
        // gap.
        EngineObject::DestroyImmediate(root.GetChild(1).sceneNode());
        Release(0, Pixel({0, 0}));
        if (restoreByCall) {
            // Three entries are left: the root, the first child and "third". Their node layers
            // came back with the release, while the sorting layers wait for the call.
            EXPECT_EQ(Layers(object.sceneNode()), "0/Drag 0/Drag 0/Drag ");
            object.RestoreSortingLayers();
        }
        EXPECT_EQ(Layers(object.sceneNode()), "0/Default 0/Default 0/Default ");
        // Emptied: the next drag records and raises everything afresh.
        Press(0, Pixel({0, 0}));
        EXPECT_EQ(Layers(object.sceneNode()), "8/Drag 8/Drag 8/Drag ");
        Release(0, Pixel({0, 0}));
        EngineObject::DestroyImmediate(object.sceneNode());
    }
}

// Without the mend a press on an overlay (no press camera) failed on the missing camera.
TEST_F(DraggableTest, WithoutAPressCameraOnlyTheShiftMoves) {
    DraggableObject& object = MakeDraggable<DraggableObject>();
    object.Centered = true;
    object.Shift = {1, 0};
    // A hand-built record has no press camera, so MoveWithPointer returns before it touches the
    // node. The far position and the delta would show up in the result if they were used; the
    // shift is added without a camera and gives the (1, 0, 0).
    PointerEventData data;
    data.pointerId = 0;
    data.position = {900, 900};
    object.OnPointerDown(data);
    EXPECT_TRUE(object.Dragging());
    data.delta = {50, 0};
    object.OnDrag(data);
    object.OnPointerUp(data);
    EXPECT_TRUE(Near(object.transform().position(), Vector3(1, 0, 0), 1e-6f));
}

TEST_F(DraggableTest, TheButtonVariantStartsOnlyOnARealDrag) {
    DraggableObjectForButton& object = MakeDraggable<DraggableObjectForButton>();
    // The probe journals the press events of the same node. Its "Click" at the end shows that a
    // real drag with this variant does not take the click away.
    object.sceneNode().AddComponent<Testing::PressProbe>();
    Press(0, Pixel({0, 0}));
    Move(0, Pixel({0.05f, 0}));  // 5 pixels
    EXPECT_FALSE(object.Dragging());
    EXPECT_EQ(Layers(object.sceneNode()), "0/Default 0/Default ");
    // This step's delta is 0.2 - 0.05 = 0.15, since the 5 pixels before it started nothing;
    // applied twice, it gives the 0.3 checked below.
    Move(0, Pixel({0.2f, 0}));
    EXPECT_TRUE(object.Dragging());
    EXPECT_EQ(Layers(object.sceneNode()), "8/Drag 8/Drag ");
    // The drag's first step moves twice: once as the drag starts, once as its step.
    EXPECT_TRUE(Near(object.transform().position(), Vector3(0.3f, 0, 0), 1e-4f));
    Release(0, Pixel({0.2f, 0}));
    EXPECT_FALSE(object.Dragging());
    EXPECT_THAT(Journal(), ElementsAre("object Down", "object Up", "object Click"));
}

TEST_F(DraggableTest, TheEventTriggerReportsTheDragAndAnEndWithoutRecordWhenDisabled) {
    SceneNode& node = Box("trigger", {0, 0}, {2, 2});
    DraggableEventTrigger& trigger = node.AddComponent<DraggableEventTrigger>();
    std::vector<std::string> heard;
    auto listen = [&heard](PointerEventDataEngineEvent& e, std::string what) {
        // An end raised by disabling the trigger has no record, so the pointer is tested before
        // its id is read.
        e.AddListener([&heard, what](PointerEventData* data) {
            heard.push_back(what + (data != nullptr ? " " + std::to_string(data->pointerId) : " none"));
        });
    };
    listen(trigger.BeginDrag, "begin");
    listen(trigger.Drag, "drag");
    listen(trigger.EndDrag, "end");
    // The listener hands each drag record back to Process. The node ends at 0.01, which is the one
    // pixel of delta applied a single time.
    trigger.Drag.AddListener([&trigger](PointerEventData* data) { trigger.Process(*data); });

    Press(0, Pixel({0, 0}));
    Move(0, Pixel({0.01f, 0}));  // one pixel: the press cleared the threshold
    Release(0, Pixel({0.01f, 0}));
    EXPECT_THAT(heard, ElementsAre("begin 0", "drag 0", "end 0"));
    EXPECT_TRUE(Near(node.transform().position(), Vector3(0.01f, 0, 0), 1e-5f));

    heard.clear();
    Press(1, Pixel({0, 0}));
    Release(1, Pixel({0, 0}));
    Press(0, Pixel({0, 0}));
    // Disabling with finger 0 still down ends the drag with no event to pass on, hence "end none".
    // Finger 1's press and release just before left nothing in the list.
    trigger.SetEnabled(false);
    EXPECT_FALSE(trigger.Dragging());
    EXPECT_THAT(heard, ElementsAre("begin 0", "end none"));
}

TEST_F(DraggableTest, SimpleDraggableBehaviourForwardsTheFirstPointerWithoutTheClickOfADrag) {
    SceneNode& node = Box("simple", {0, 0}, {2, 2});
    SimpleDraggableBehaviour& simple = node.AddComponent<SimpleDraggableBehaviour>();
    std::vector<std::string> heard;
    auto listen = [&heard](GenericSenderDelegate<PointerEventData>& d, std::string what) {
        d.Add([&heard, what](PointerEventData&) { heard.push_back(what); });
    };
    listen(simple.PointerDown, "down");
    listen(simple.PointerUp, "up");
    listen(simple.PointerClick, "click");
    listen(simple.BeginDrag, "begin");
    listen(simple.Drag, "drag");
    listen(simple.EndDrag, "end");
    // Two click events, of which only the second has a listener: the click has to get past the
    // empty first entry to reach it.
    simple._pointerClickEvents.resize(2);
    simple._pointerClickEvents[1].AddEditorListener([&heard] { heard.push_back("click editor event"); });

    Press(0, Pixel({0, 0}));
    Release(0, Pixel({0, 0}));
    EXPECT_THAT(heard, ElementsAre("down", "up", "click", "click editor event"));

    heard.clear();
    Press(0, Pixel({0, 0}));
    Move(0, Pixel({0.5f, 0}));
    Release(0, Pixel({0.5f, 0}));
    // The drag suppresses the click, both the delegate and the editor event, and the release
    // reports "up" before "end".
    EXPECT_THAT(heard, ElementsAre("down", "begin", "drag", "up", "end"));

    heard.clear();
    Press(1, Pixel({0, 0}));
    Move(1, Pixel({0.5f, 0}));
    Release(1, Pixel({0.5f, 0}));
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(DraggableTest, ThePlainForwardersPassEveryPointer) {
    SceneNode& node = Box("forwarder", {0, 0}, {2, 2});
    DraggableBehaviour& drag = node.AddComponent<DraggableBehaviour>();
    SimpleClickableBehaviour& click = node.AddComponent<SimpleClickableBehaviour>();
    std::vector<std::string> heard;
    auto listen = [&heard](DraggableBehaviour::PointerEvent& e, std::string what) {
        e.Add([&heard, what](PointerEventData& d) { heard.push_back(what + " " + std::to_string(d.pointerId)); });
    };
    listen(drag.InitializePotentialDragHandler, "potential");
    listen(drag.BeginDrag, "begin");
    listen(drag.Drag, "drag");
    listen(drag.EndDrag, "end");
    listen(click.PointerClicked, "click");

    Press(1, Pixel({0, 0}));
    Move(1, Pixel({0.5f, 0}));
    Release(1, Pixel({0.5f, 0}));
    Press(1, Pixel({0, 0}));
    Release(1, Pixel({0, 0}));
    // Finger 1 is let through here, unlike in the components above. "potential" comes with each
    // press, even when no drag follows, and after a real drag the click still arrives, before the
    // drag's end.
    EXPECT_THAT(heard, ElementsAre("potential 1", "begin 1", "drag 1", "click 1", "end 1", "potential 1", "click 1"));
}

}  // namespace
