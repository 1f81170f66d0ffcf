/*
 * Plays pointer input against small scenes and compares what the handlers journal with the exact
 * expected order. Most tests place nodes with Box, hand presses, moves and releases to
 * InputDriver, and let Engine::RunFrame carry them through the raycast to the probes. The journal
 * is shared by the probes, so a test clears it between two plays it wants to judge apart. The
 * later tests go around the pointer: they rank scripted hits, call the physics raycaster directly,
 * or send events through UiEvents.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/SortingGroup.h"
#include "platform/engine/SpriteRenderer.h"

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/SortingGroup.h"
#include "platform/engine/SortingLayer.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/input/tests/InputTestSupport.h"
#include "platform/input/UiEvents.h"

using namespace Platform;
using Platform::Testing::DragProbe;
using Platform::Testing::InputTest;
using Platform::Testing::Journal;
using Platform::Testing::PointerProbe;
using Platform::Testing::PressProbe;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

using Strings = std::vector<std::string>;

TEST_F(InputTest, OnePointerOnOneNodeHearsItsPlayInOrder) {
    struct Case {
        const char* play;
        bool clearThresholdOnDown;
        std::vector<Vector2> moves;  // pixels from the press
        Strings events;
    };
    // A touch leaves no pointer behind, so its release is followed by an Exit even though it never
    // left the node.
    const Strings tap = {"n Enter", "n Down", "n PotentialDrag", "n Up", "n Click", "n Exit"};
    // The suffix shows when the record's flag is set: after BeginDrag is heard, and until EndDrag
    // is over. Up and Click therefore still carry it, and Exit does not. The click survives the
    // drag because the same node took both the press and the drag.
    const Strings drag = {"n Enter", "n Down", "n PotentialDrag", "n BeginDrag", "n Drag dragging",
                          "n Up dragging", "n Click dragging", "n EndDrag dragging", "n Exit"};
    // The distance is measured in a straight line from the press, and reaching the threshold is
    // enough: (6, 8) is 10 pixels long and drags, while 9 pixels stay a tap. The move that starts
    // a drag also raises the first Drag, so 9 then 20 pixels give one Drag, and 15, 20, 25 give
    // three.
    const Case cases[] = {
        {"tap", false, {}, tap},
        {"15 px", false, {{15, 0}}, drag},
        {"9 px", false, {{0, 9}}, tap},
        {"exactly the threshold", false, {{6, 8}}, drag},
        {"1 px after Down cleared the threshold", true, {{1, 0}}, drag},
        {"a move back to the press point", false, {{0, 0}}, tap},
        {"two moves", false, {{9, 0}, {20, 0}},
         {"n Enter", "n Down", "n PotentialDrag", "n BeginDrag", "n Drag dragging", "n Up dragging",
          "n Click dragging", "n EndDrag dragging", "n Exit"}},
        {"three moves", false, {{15, 0}, {20, 0}, {25, 0}},
         {"n Enter", "n Down", "n PotentialDrag", "n BeginDrag", "n Drag dragging", "n Drag dragging",
          "n Drag dragging", "n Up dragging", "n Click dragging", "n EndDrag dragging", "n Exit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.play);
        // Two units are 200 pixels, so the box reaches 100 pixels from the press point. The
        // longest move is 25, which keeps the pointer on the node and Exit out of the middle of a
        // play.
        SceneNode& n = Box("n", {0, 0}, {2, 2});
        n.AddComponent<PointerProbe>().clearThresholdOnDown = c.clearThresholdOnDown;
        Journal().clear();
        const Vector2 at = Pixel({0, 0});
        Press(0, at);
        for (Vector2 m : c.moves) Move(0, at + m);
        // The release lands where the last move ended, so it adds no distance of its own. A play
        // without moves has no last element to read and releases at the press point.
        Release(0, at + (c.moves.empty() ? Vector2::zero : c.moves.back()));
        EXPECT_THAT(Journal(), ElementsAreArray(c.events));
        EXPECT_EQ(system->PointerData(0), nullptr);  // a touch is forgotten after its release
        // Removed at once, or the next case's box would lie on top of this one and compete for the
        // same press.
        EngineObject::DestroyImmediate(n);
    }
}

// The button has no drag handler, so the drag goes to its ancestor while the press stays with the
// button. Once the two differ, starting the drag takes the press away: the button hears Up early,
// between BeginDrag and the first Drag, and no Click at the release.
TEST_F(InputTest, ADragTakenByAnAncestorCancelsTheClickOfThePressTarget) {
    SceneNode& list = SceneNode::Create("list");
    list.AddComponent<DragProbe>();
    Box("button", {0, 0}, {2, 2}, &list.transform()).AddComponent<PressProbe>();
    const Vector2 at = Pixel({0, 0});

    Press(0, at);
    Move(0, at + Vector2(0, 15));
    Move(0, at + Vector2(0, 30));
    Release(0, at + Vector2(0, 30));
    EXPECT_THAT(Journal(), ElementsAre("button Down", "list BeginDrag", "button Up", "list Drag", "list Drag",
                                       "list EndDrag"));

    Journal().clear();
    Press(0, at);
    // 9 pixels stay under the threshold, so no drag starts and the button keeps its click.
    Move(0, at + Vector2(0, 9));
    Release(0, at + Vector2(0, 9));
    EXPECT_THAT(Journal(), ElementsAre("button Down", "button Up", "button Click"));
}

// The boxes are one unit wide: a covers x pixels 250 to 350 and b 650 to 750. The Up goes to the
// node that took the press, not to the one under the release, and b hears nothing.
TEST_F(InputTest, AReleaseAwayFromThePressTargetDoesNotClick) {
    Box("a", {-2, 0}).AddComponent<PressProbe>();
    Box("b", {2, 0}).AddComponent<PressProbe>();
    Press(0, Pixel({-2, 0}));
    Move(0, Pixel({2, 0}));
    Release(0, Pixel({2, 0}));
    EXPECT_THAT(Journal(), ElementsAre("a Down", "a Up"));
}

TEST_F(InputTest, EnterAndExitStopAtTheCommonAncestorAndTheMouseStaysAfterItsRelease) {
    SceneNode& parent = SceneNode::Create("p");
    parent.AddComponent<PointerProbe>();
    Box("a", {-2, 0}, Vector2::one, &parent.transform()).AddComponent<PointerProbe>();
    Box("b", {2, 0}, Vector2::one, &parent.transform()).AddComponent<PointerProbe>();
    const int mouse = PointerEventData::kMouseId;

    Move(mouse, Pixel({-2, 0}));
    // The parent has no collider; it is entered through its child, and the child hears it first.
    EXPECT_THAT(Journal(), ElementsAre("a Enter", "p Enter"));
    Journal().clear();
    Move(mouse, Pixel({2, 0}));
    // The parent contains both boxes, so crossing from one to the other is neither an Exit nor an
    // Enter for it.
    EXPECT_THAT(Journal(), ElementsAre("a Exit", "b Enter"));
    Journal().clear();
    Press(mouse, Pixel({2, 0}));
    Release(mouse, Pixel({2, 0}));
    // Unlike a touch, the mouse gets no Exit here: its record outlives the release and still
    // points at b.
    EXPECT_THAT(Journal(), ElementsAre("b Down", "b PotentialDrag", "b Up", "b Click"));
    ASSERT_NE(system->PointerData(mouse), nullptr);
    EXPECT_EQ(system->PointerData(mouse)->pointerEnter.Get()->name(), "b");
    Journal().clear();
    // Pixel (500, 900) is over no box, so the whole entered chain is left, child before parent.
    Move(mouse, Pixel({0, 4}));
    EXPECT_THAT(Journal(), ElementsAre("b Exit", "p Exit"));
}

TEST_F(InputTest, SecondFingersHaveTheirOwnRecordsUnlessMultiTouchIsOff) {
    Box("a", {-2, 0}).AddComponent<PressProbe>();
    Box("b", {2, 0}).AddComponent<PressProbe>();

    // Both presses go into one frame. They are handled in the order of the calls, which the
    // releases below show by letting finger 1 go first.
    Frame([&] {
        InputDriver::Press(0, Pixel({-2, 0}));
        InputDriver::Press(1, Pixel({2, 0}));
    });
    ASSERT_NE(system->PointerData(1), nullptr);
    EXPECT_EQ(system->PointerData(1)->pointerId, 1);
    EXPECT_EQ(Input::touchCount(), 2);
    Frame([&] {
        InputDriver::Release(1, Pixel({2, 0}));
        InputDriver::Release(0, Pixel({-2, 0}));
    });
    EXPECT_THAT(Journal(), ElementsAre("a Down", "b Down", "b Up", "b Click", "a Up", "a Click"));

    Journal().clear();
    Input::SetMultiTouch(false);
    Press(0, Pixel({-2, 0}));
    // Finger 0 is still held, so with multi-touch off this press gets neither a touch nor a
    // record. The later move and release of finger 1 then have nothing to act on.
    Press(1, Pixel({2, 0}));
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(system->PointerData(1), nullptr);
    Move(1, Pixel({2, 1}));
    Release(1, Pixel({2, 1}));
    Release(0, Pixel({-2, 0}));
    EXPECT_THAT(Journal(), ElementsAre("a Down", "a Up", "a Click"));
}

TEST_F(InputTest, TouchesReportTheirPhasesForOneFrameEach) {
    Press(0, {10, 10});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // A frame without input turns Began into Stationary.
    Engine::RunFrame(0.02f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaTime, 0.0f);
    // Two moves in one frame are reported as one touch with their summed delta: (3, 0) + (2, 2) =
    // (5, 2).
    Frame([] {
        InputDriver::Move(0, {13, 10});
        InputDriver::Move(0, {15, 12});
    });
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_TRUE(Input::GetTouch(0).deltaPosition == Vector2(5, 2));
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, 0.04f) << "both moves step from the press two frames before";
    EXPECT_FALSE(Input::PrimaryReleased());

    // The new finger is pressed before the old one is released, yet finger 0 keeps index 0. An
    // ended touch stays readable for this frame.
    Frame([] {
        InputDriver::Press(1, {50, 50});
        InputDriver::Release(0, {15, 12});
    });
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::PrimaryReleased());
    Frame([] { InputDriver::Cancel(1); });
    ASSERT_EQ(Input::touchCount(), 1);
    // GetTouch takes an index, not a finger id: with finger 0 gone, finger 1 has moved down to
    // index 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::PrimaryReleased());  // finger 1 is not the primary pointer
    // The cancelled touch was reported for its one frame; now the list is empty and index 0 is out
    // of range.
    Engine::RunFrame(0.02f);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), ArgumentOutOfRangeException);

    // A release of a pointer that is not held is dropped; the mouse counts as primary.
    Release(PointerEventData::kMouseId, {1, 1});
    EXPECT_FALSE(Input::PrimaryReleased());
    Press(PointerEventData::kMouseId, {1, 1});
    Release(PointerEventData::kMouseId, {1, 1});
    EXPECT_TRUE(Input::PrimaryReleased());

    // A position or acceleration that is not finite is refused at the call itself, without waiting
    // for a frame. The pending count at the end shows that the refused press queued nothing.
    EXPECT_THROW(InputDriver::Press(0, {std::numeric_limits<float>::quiet_NaN(), 0}), ArgumentException);
    EXPECT_THROW(Input::SetAcceleration({0, FloatMath::Infinity, 0}), ArgumentException);
    Input::SetAcceleration({0, 0, -1});
    EXPECT_TRUE(Input::acceleration() == Vector3(0, 0, -1));
    EXPECT_EQ(InputDriver::pendingCount(), 0);
}

TEST_F(InputTest, DisablingTheEventSystemEndsItsPointersAndDropsInputUntilEnabled) {
    Box("n", {0, 0}, {2, 2}).AddComponent<PointerProbe>();
    const Vector2 at = Pixel({0, 0});
    Press(0, at);
    // 20 pixels pass the threshold, so there is a running drag for the disabling to end.
    Move(0, at + Vector2(20, 0));
    Journal().clear();

    system->SetEnabled(false);
    // The closing events come from inside SetEnabled, with no frame run in between, and there is
    // no Click among them.
    EXPECT_THAT(Journal(), ElementsAre("n Up dragging", "n EndDrag dragging", "n Exit"));
    EXPECT_EQ(EventSystem::current(), nullptr);
    Journal().clear();
    Move(0, at + Vector2(30, 0));
    Release(0, at + Vector2(30, 0));
    // This press is lost as well, so the finger is down without a record when the system comes
    // back.
    Press(0, at);
    EXPECT_THAT(Journal(), IsEmpty());

    // Enabled again, a touch held from before stays unknown; a new press works.
    system->SetEnabled(true);
    Release(0, at);
    EXPECT_THAT(Journal(), IsEmpty());
    Press(0, at);
    Release(0, at);
    EXPECT_THAT(Journal(), ElementsAre("n Enter", "n Down", "n PotentialDrag", "n Up", "n Click", "n Exit"));
}

TEST_F(InputTest, ACancelEndsThePointerWithoutAClick) {
    Box("n", {0, 0}, {2, 2}).AddComponent<PointerProbe>();
    const Vector2 at = Pixel({0, 0});
    Press(0, at);
    Move(0, at + Vector2(20, 0));
    Journal().clear();
    Frame([] { InputDriver::Cancel(0); });
    // The same ending as a release of a dragging touch, except that Click is left out.
    EXPECT_THAT(Journal(), ElementsAre("n Up dragging", "n EndDrag dragging", "n Exit"));
    EXPECT_EQ(system->PointerData(0), nullptr);
}

// Disables the event system from its press handler.
class Disabler : public ComponentT<Disabler>, public virtual IPointerDownHandler {
public:
    void OnPointerDown(PointerEventData& e) override {
        // Written before the disabling, because that call journals the Exit itself and would
        // otherwise come first.
        Journal().push_back("Down");
        e.eventSystem()->SetEnabled(false);
    }
};

TEST_F(InputTest, AHandlerThatDisablesTheEventSystemEndsThePlay) {
    SceneNode& n = Box("n", {0, 0}, {2, 2});
    // Added before the probe, since Send calls handlers in component order. The probe is already
    // on Send's list and still enabled, so it hears Down after the Exit that the cancel raised.
    n.AddComponent<Disabler>();
    n.AddComponent<PointerProbe>();
    const Vector2 at = Pixel({0, 0});
    Press(0, at);
    Move(0, at + Vector2(20, 0));
    Release(0, at + Vector2(20, 0));
    // The cancel runs inside the press handler; the node's later handlers still hear the press.
    EXPECT_THAT(Journal(), ElementsAre("n Enter", "Down", "n Exit", "n Down"));
    EXPECT_EQ(system->PointerData(0), nullptr);
}

TEST_F(InputTest, TheCurrentEventSystemIsTheEarliestEnabled) {
    EventSystem& second = SceneNode::Create("second").AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::current(), system);
    system->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), &second);
    // Enabling again puts a system at the back of the queue: the order counts from the latest
    // enabling, not from creation.
    system->SetEnabled(true);
    EXPECT_EQ(EventSystem::current(), &second);
    // Deactivating the node takes its system out of the queue just as disabling the component
    // does.
    second.sceneNode().SetActive(false);
    EXPECT_EQ(EventSystem::current(), system);

    // The current one does the work.
    Box("n", {0, 0}).AddComponent<PressProbe>();
    Press(0, Pixel({0, 0}));
    EXPECT_NE(system->PointerData(0), nullptr);
    EXPECT_EQ(second.PointerData(0), nullptr);
}

// Journals Select and Deselect.
class SelectProbe : public ComponentT<SelectProbe>, public virtual ISelectHandler, public virtual IDeselectHandler {
public:
    void OnSelect(BaseEventData&) override { Journal().push_back(name() + " Select"); }
    void OnDeselect(BaseEventData&) override { Journal().push_back(name() + " Deselect"); }
};

TEST_F(InputTest, ThePressClearsASelectionItDoesNotHit) {
    SceneNode& a = Box("a", {-2, 0});
    a.AddComponent<SelectProbe>();
    SceneNode& b = Box("b", {2, 0});
    b.AddComponent<SelectProbe>();

    system->SetSelected(&a);
    // Selecting the node that is already selected raises nothing. A real change tells the old node
    // before the new one.
    system->SetSelected(&a);
    system->SetSelected(&b);
    EXPECT_THAT(Journal(), ElementsAre("a Select", "a Deselect", "b Select"));
    Journal().clear();
    // A press on the selected node leaves the selection alone; the press at pixel (500, 900) below
    // hits nothing and clears it.
    Press(0, Pixel({2, 0}));
    Release(0, Pixel({2, 0}));
    EXPECT_THAT(Journal(), IsEmpty());
    Press(0, Pixel({0, 4}));
    EXPECT_THAT(Journal(), ElementsAre("b Deselect"));
    EXPECT_EQ(system->currentSelected(), nullptr);
}

// Appends the results it is given.
class FixedRaycaster : public ComponentT<FixedRaycaster, Raycaster> {
public:
    std::vector<RaycastResult> results;
    Ref<Camera> camera;
    // Empty for a raycaster that ranks by its camera; a number makes it an overlay.
    std::optional<int> overlay;

    Camera* eventCamera() const override { return camera.Get(); }
    std::optional<int> overlayOrder() const override { return overlay; }
    void Raycast(const PointerEventData&, std::vector<RaycastResult>& out) override {
        // Works on a copy, so the scripted results stay as the test wrote them and can be cast
        // again. The index is the length of the list before the append, which records the order of
        // arrival.
        for (RaycastResult r : results) {
            r.module = Ref<Raycaster>(this);
            r.index = static_cast<float>(out.size());
            out.push_back(r);
        }
    }
};

// Creates a real node for the hit, because Names reads the name through it.
RaycastResult Hit(const std::string& name, int layer, int order, int depth, float distance) {
    RaycastResult r;
    r.node = Ref<SceneNode>(SceneNode::Create(name));
    r.sortingLayer = layer;
    r.sortingOrder = order;
    r.depth = depth;
    r.distance = distance;
    return r;
}

Strings Names(const std::vector<RaycastResult>& results) {
    Strings names;
    for (const RaycastResult& r : results) names.push_back(r.node->name());
    return names;
}

TEST_F(InputTest, RaycastAllRanksOverlaysCamerasSortingDepthDistanceAndIndex) {
    // Turns the fixture's own raycaster off, leaving the scripted hits alone in the ranking.
    raycaster->SetEnabled(false);
    const int front = SortingLayer::Add("Front");  // drawn after Default
    FixedRaycaster& scene = SceneNode::Create("scene").AddComponent<FixedRaycaster>();
    scene.camera = Ref<Camera>(camera);
    // Each hit wins by one key although a later key speaks against it: "front" by layer despite
    // order -5, "ordered" by order 3 and "deep" by depth 2 despite distance 50. "near" and "tie2"
    // at 10 beat "far" at 12, and only their index separates them.
    scene.results = {Hit("far", 0, 0, 0, 12), Hit("tie2", 0, 0, 0, 10), Hit("near", 0, 0, 0, 10),
                     Hit("deep", 0, 0, 2, 50), Hit("ordered", 0, 3, 0, 50), Hit("front", front, -5, 0, 50)};
    std::swap(scene.results[1], scene.results[2]);  // "near" is appended before "tie2"
    PointerEventData data;
    std::vector<RaycastResult> results;
    system->RaycastAll(data, results);
    EXPECT_THAT(Names(results), ElementsAre("front", "ordered", "deep", "near", "tie2", "far"));

    // A camera drawn later ranks first, whatever its hits' sorting; overlays rank before cameras.
    SceneNode& topNode = SceneNode::Create("top camera");
    Camera& topCamera = topNode.AddComponent<Camera>();
    topCamera.SetDepth(1);
    FixedRaycaster& top = topNode.AddComponent<FixedRaycaster>();
    top.camera = Ref<Camera>(&topCamera);
    // Order -100 and distance 99 would lose to the other hits, so only the camera can put this one
    // ahead.
    top.results = {Hit("on top", 0, -100, 0, 99)};
    FixedRaycaster& overlay = SceneNode::Create("overlay").AddComponent<FixedRaycaster>();
    overlay.overlay = 0;
    overlay.results = {Hit("ui", 0, 0, 0, 0)};
    FixedRaycaster& overlayAbove = SceneNode::Create("overlay above").AddComponent<FixedRaycaster>();
    // The higher overlay order wins: 2 beats 0, though "popup" has the lower sorting order of the
    // two.
    overlayAbove.overlay = 2;
    overlayAbove.results = {Hit("popup", 0, -7, 0, 0)};
    // The list still holds the six hits of the first call. Exactly nine names come back, so
    // RaycastAll replaces its content.
    system->RaycastAll(data, results);
    EXPECT_THAT(Names(results), ElementsAre("popup", "ui", "on top", "front", "ordered", "deep", "near", "tie2", "far"));
}

TEST_F(InputTest, ThePhysicsRaycasterReportsTheCollidersUnderThePointerFromItsCamera) {
    SceneNode& back = Box("back", {0, 0}, {2, 2});
    back.transform().SetPosition(Vector3(0, 0, 2));
    Box("front", {0.5f, 0}, {2, 2});
    SceneNode& hidden = Box("hidden", {0, 0}, {2, 2});
    hidden.SetLayer(5);
    Box("away", {4, 0});

    PointerEventData data;
    // This point lies in "back" (x -1 to 1), "front" (-0.5 to 1.5) and "hidden", but not in
    // "away", which starts at 3.5.
    data.position = Pixel({0.2f, 0.1f});
    std::vector<RaycastResult> results;
    // Clears bit 5, the layer of "hidden", so the camera's mask alone keeps that box out.
    camera->SetCullingMask(~(1 << 5));
    raycaster->Raycast(data, results);
    ASSERT_THAT(Names(results), ElementsAre("back", "front"));  // the order of the 2D cast
    // The camera stands at z -10, so the box at z 2 is 12 away and the one at z 0 is 10. The
    // raycaster leaves them unsorted; RaycastAll below puts the nearer one first.
    EXPECT_FLOAT_EQ(results[0].distance, 12.0f);
    EXPECT_FLOAT_EQ(results[1].distance, 10.0f);
    EXPECT_EQ(results[1].index, 1.0f);
    EXPECT_EQ(results[0].module.Get(), raycaster);
    EXPECT_TRUE(results[0].screenPosition == data.position);
    EXPECT_TRUE(results[0].worldPosition == Vector3(0.2f, 0.1f, 0));

    system->RaycastAll(data, results);
    EXPECT_THAT(Names(results), ElementsAre("front", "back"));

    camera->SetCullingMask(-1);
    // A collider has to pass both masks: the camera now admits all layers, and the event mask
    // leaves layer 5.
    raycaster->eventMask = 1 << 5;
    // Raycast appends to the list it is given, so the earlier hits have to go first.
    results.clear();
    raycaster->Raycast(data, results);
    EXPECT_THAT(Names(results), ElementsAre("hidden"));

    results.clear();
    Physics2DRaycaster& cameraless = SceneNode::Create("no camera").AddComponent<Physics2DRaycaster>();
    EXPECT_EQ(cameraless.eventCamera(), nullptr);
    cameraless.Raycast(data, results);
    EXPECT_THAT(results, IsEmpty());
}

TEST_F(InputTest, ThePhysicsRaycasterRanksASpriteByItsRendererOrByTheGroupAroundIt) {
    // "grouped" has the lower own order, but its group outranks "loose"; a group added and
    // destroyed at run time takes effect at once.
    SceneNode& holder = SceneNode::Create("holder");
    SceneNode& grouped = Box("grouped", {0, 0}, {2, 2}, &holder.transform());
    grouped.AddComponent<SpriteRenderer>().SetSortingOrder(1);
    SceneNode& loose = Box("loose", {0, 0}, {2, 2});
    loose.AddComponent<SpriteRenderer>().SetSortingOrder(5);
    Box("bare", {0, 0}, {2, 2});

    PointerEventData data;
    data.position = Pixel({0, 0});
    std::vector<RaycastResult> results;
    system->RaycastAll(data, results);
    // The three boxes lie at the same distance, which leaves the sorting order to decide: 5, then
    // 1, then the box without a renderer.
    EXPECT_THAT(Names(results), ElementsAre("loose", "grouped", "bare"));

    SortingGroup& group = holder.AddComponent<SortingGroup>();
    group.SetSortingOrder(9);
    system->RaycastAll(data, results);
    EXPECT_THAT(Names(results), ElementsAre("grouped", "loose", "bare"));
    // The hit carries the group's order 9 in place of the renderer's own 1, and so passes the 5 of
    // "loose".
    EXPECT_EQ(results[0].sortingOrder, 9);

    EngineObject::DestroyImmediate(group);
    system->RaycastAll(data, results);
    EXPECT_THAT(Names(results), ElementsAre("loose", "grouped", "bare"));
}

// Throws from its click handler.
class Thrower : public ComponentT<Thrower>, public virtual IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { throw InvalidOperationException("broken handler"); }
};

TEST_F(InputTest, SendReachesEveryEnabledHandlerAndLogsTheFailures) {
    RecordingLogSink log;
    SceneNode& parent = SceneNode::Create("parent");
    parent.AddComponent<PressProbe>();
    SceneNode& child = SceneNode::Create("child");
    child.transform().SetParent(&parent.transform());
    // Placed ahead of the probe, so the probe's Click proves that the loop went on after the
    // exception.
    child.AddComponent<Thrower>();
    child.AddComponent<PressProbe>();
    PressProbe& disabled = child.AddComponent<PressProbe>();
    disabled.SetEnabled(false);
    PointerEventData data;

    // The result tells whether there were handlers, not whether they succeeded, so it is true
    // although one threw. The journal has a single Click because the disabled probe is passed
    // over.
    EXPECT_TRUE(UiEvents::Send<IPointerClickHandler>(&child, data));
    EXPECT_THAT(Journal(), ElementsAre("child Click"));
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_FALSE(UiEvents::Send<IDragHandler>(&child, data));
    EXPECT_FALSE(UiEvents::Send<IPointerClickHandler>(nullptr, data));

    EXPECT_EQ(UiEvents::FindHandler<IPointerDownHandler>(&child), &child);
    // Index 0 is the enabled probe, the first one added. With it off, the child has no press
    // handler left and the search climbs to the parent.
    child.GetComponents<PressProbe>()[0]->SetEnabled(false);
    Journal().clear();
    EXPECT_EQ(UiEvents::SendUpwards<IPointerDownHandler>(&child, data), &parent);
    EXPECT_THAT(Journal(), ElementsAre("parent Down"));
    // An inactive parent makes the child inactive in the hierarchy too, so neither node qualifies.
    parent.SetActive(false);
    EXPECT_EQ(UiEvents::FindHandler<IPointerDownHandler>(&child), nullptr);
}

}  // namespace
