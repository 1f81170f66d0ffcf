/*
 * Drives the UI through simulated pointer input, from raycasts on a canvas to buttons, event
 * triggers and scroll views. The base fixture sets up the canvas, raycaster and event system;
 * derived fixtures add a button or a scroll view. A typical step injects a press, move or release,
 * runs a frame so the event system can act on it, and then reads the component's state. The
 * journal of the press probe is shared between tests and therefore emptied in SetUp.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Time.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/input/tests/InputTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/tests/UiTestSupport.h"

using namespace Platform;
using Platform::Testing::Journal;
using Platform::Testing::Near;
using Platform::Testing::PressProbe;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// An overlay canvas of 800 x 600 pixels with a graphic raycaster and an event system; a rectangle
// at anchored position p sits at pixel (400, 300) + p.
class UiInputTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Journal().clear();
        canvas = &MakeCanvas();
        raycaster = &canvas->sceneNode().AddComponent<GraphicRaycaster>();
        system = &SceneNode::Create("EventSystem").AddComponent<EventSystem>();
        // One frame brings the new canvas and event system into operation before a test adds to
        // them.
        Engine::RunFrame(0.02f);
    }

    Image& MakeImage(const std::string& name, Vector2 size, Vector2 at, RectTransform* parent = nullptr) {
        RectTransform& rect = MakeRect(name, size, parent != nullptr ? parent : &RectOf(*canvas));
        rect.SetAnchoredPosition(at);
        return rect.sceneNode().AddComponent<Image>();
    }
    static Vector2 Pixel(Vector2 at) { return Vector2(400, 300) + at; }

    // Asks the event system rather than the raycaster, so the names come in the order in which
    // input would be given out.
    std::vector<std::string> HitNames(Vector2 pixel) {
        PointerEventData data;
        data.position = pixel;
        std::vector<RaycastResult> results;
        system->RaycastAll(data, results);
        std::vector<std::string> names;
        for (const RaycastResult& r : results) names.push_back(r.node->name());
        return names;
    }

    // Injected input takes effect when the engine runs, so each call is paired with a frame. The
    // pointer id is 0.
    static void Frame(void (*call)(int, Vector2), Vector2 pixel) {
        call(0, pixel);
        Engine::RunFrame(0.02f);
    }

    Canvas* canvas = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    EventSystem* system = nullptr;
};

TEST_F(UiInputTest, TheGraphicRaycasterReportsTheGraphicsThatTakeThePointTopFirst) {
    Image& below = MakeImage("below", {100, 100}, {0, 0});
    MakeImage("above", {100, 100}, {20, 0});
    // This image and the next three cover the same point but must not be reported: one is no
    // target, one is let through by its group, and two belong to a nested canvas that has no
    // raycaster of its own.
    MakeImage("not a target", {100, 100}, {0, 0}).SetRaycastTarget(false);
    Image& grouped = MakeImage("in a group", {100, 100}, {0, 0});
    grouped.sceneNode().AddComponent<CanvasGroup>().SetBlocksPointerRays(false);
    RectTransform& nested = RectOf(MakeImage("nested canvas", {100, 100}, {0, 0}));
    nested.sceneNode().AddComponent<Canvas>();
    MakeImage("under the nested canvas", {50, 50}, {0, 0}, &nested);
    MakeImage("child", {40, 40}, {0, 0}, &RectOf(below));
    Engine::RunFrame(0.02f);

    // The child was created last, yet it belongs to below, which is drawn as a whole before its
    // later sibling above. Drawing order follows the tree, not the time of creation.
    EXPECT_THAT(HitNames(Pixel({10, 0})), ElementsAre("above", "child", "below"));
    // At x = -40 the image above, which begins at -30, and the child, which begins at -20, are
    // both missed.
    EXPECT_THAT(HitNames(Pixel({-40, 0})), ElementsAre("below"));
    EXPECT_THAT(HitNames(Pixel({300, 0})), IsEmpty());

    PointerEventData data;
    data.position = Pixel({10, 0});
    std::vector<RaycastResult> results;
    canvas->SetSortingOrder(4);
    raycaster->Raycast(data, results);
    ASSERT_EQ(results.size(), 3u);
    // An overlay canvas has no camera to measure from, so the distance is 0 and order is settled
    // by sorting order and depth.
    EXPECT_EQ(results[0].distance, 0.0f);
    EXPECT_EQ(results[0].sortingOrder, 4);
    EXPECT_GT(results[0].depth, results[1].depth);
    EXPECT_EQ(results[2].index, 2.0f);
    EXPECT_EQ(raycaster->overlayOrder(), 4);
    EXPECT_EQ(raycaster->eventCamera(), nullptr);

    // Graphics added, disabled or moved after a raycast count at the next one.
    MakeImage("late", {10, 10}, {-40, 0});
    below.SetEnabled(false);
    // No frame runs between the change and the raycast, so the raycaster cannot rely on a list
    // made in the last frame.
    EXPECT_THAT(HitNames(Pixel({-40, 0})), ElementsAre("late"));
    // Under the nested canvas, below and its child pass out of this raycaster's reach even when
    // enabled.
    RectOf(below).SetParent(&nested, false);
    below.SetEnabled(true);
    EXPECT_THAT(HitNames(Pixel({10, 0})), ElementsAre("above"));
}

TEST_F(UiInputTest, ThroughACameraHitsLieAlongItsRayAndReversedGraphicsAreSkipped) {
    SceneNode& cameraNode = SceneNode::Create("camera");
    Camera& camera = cameraNode.AddComponent<Camera>();
    camera.SetRect(Rect(0, 0, 0.5f, 1));  // the left half of the screen
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(&camera);
    canvas->SetPlaneDistance(50);
    Image& front = MakeImage("front", {100, 100}, {0, 0});
    Image& back = MakeImage("back", {100, 100}, {0, 0});
    // Half a turn about y shows the image's back to the camera. It comes later in the tree than
    // front, so it would be hit as well if reversed graphics counted.
    back.transform().SetLocalEulerAngles({0, 180, 0});
    Engine::RunFrame(0.02f);

    // The camera covers the left 400 of 800 pixels, which puts its centre at (200, 300) rather
    // than in the middle of the screen.
    const Vector2 centre = camera.pixelRect().center();
    PointerEventData data;
    data.position = centre;
    std::vector<RaycastResult> results;
    raycaster->Raycast(data, results);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].node.Get(), &front.sceneNode());
    // The ray starts at the near clip plane, so that part of the plane distance of 50 is missing
    // from the hit's distance.
    EXPECT_NEAR(results[0].distance, 50 - camera.nearClipPlane(), 1e-3f);
    EXPECT_TRUE(Near(results[0].worldPosition, front.transform().position(), 1e-3f));
    // Drawn through a camera, the canvas has no place in the overlay order, and the raycaster says
    // so with an empty value.
    EXPECT_EQ(raycaster->overlayOrder(), std::nullopt);

    raycaster->ignoreReversedGraphics = false;
    results.clear();
    raycaster->Raycast(data, results);
    EXPECT_EQ(results.size(), 2u);

    results.clear();
    // 200 + 400 = 600 lies in the right half, where this camera shows nothing.
    data.position = Vector2(centre.x + camera.pixelRect().width, centre.y);  // outside the camera's view
    raycaster->Raycast(data, results);
    EXPECT_THAT(results, IsEmpty());
}

// Adds a button with a tinted image and counts its clicks. The tint is read from the canvas
// renderer, where the fade arrives, and Settle runs 10 * 0.02 = 0.2 s, twice the fade's length.
class ButtonTest : public UiInputTest {
protected:
    void SetUp() override {
        UiInputTest::SetUp();
        image = &MakeImage("button", {100, 50}, {0, 0});
        button = &image->sceneNode().AddComponent<Button>();
        button->SetTargetGraphic(image);
        button->onClick.AddListener([this] { ++clicks; });
        Engine::RunFrame(0.02f);
    }
    Color Tint() const { return image->canvasRenderer().color(); }
    // Long enough for a tint's cross-fade.
    static void Settle() { Engine::RunFrames(10, 0.02f); }

    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, AClickRaisesOnClickAndTheTintFollowsThePointer) {
    const ColorBlock& colors = button->colors();
    EXPECT_TRUE(Tint() == colors.normalColor);
    const int mouse = PointerEventData::kMouseId;
    InputDriver::Move(mouse, Pixel({0, 0}));
    Settle();
    EXPECT_TRUE(Tint() == colors.highlightedColor);
    InputDriver::Press(mouse, Pixel({0, 0}));
    // This single frame covers half of the fade, so the tint has to be on its way and not yet
    // there.
    Engine::RunFrame(0.05f);
    EXPECT_NE(Tint(), colors.pressedColor);  // fading there over 0.1 s
    Settle();
    EXPECT_TRUE(Tint() == colors.pressedColor);
    InputDriver::Release(mouse, Pixel({0, 0}));
    Settle();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(system->currentSelected(), &button->sceneNode());
    // The pointer still rests on the button, so being selected outranks being highlighted.
    EXPECT_TRUE(Tint() == colors.selectedColor);

    // Time scale plays no part in the fade.
    Time::SetTimeScale(0);
    system->SetSelected(nullptr);
    InputDriver::Move(mouse, Pixel({300, 0}));
    Settle();
    EXPECT_TRUE(Tint() == colors.normalColor);
    // The time scale is global and would otherwise carry over into whatever runs next.
    Time::SetTimeScale(1);
}

TEST_F(ButtonTest, AButtonThatIsNotInteractableShowsDisabledAndDoesNotClick) {
    // Both ways of blocking a button must look and act alike: its own flag first, then a canvas
    // group on the same node.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "own flag" : "canvas group");
        if (way == 0) button->SetInteractable(false);
        else image->sceneNode().AddComponent<CanvasGroup>().SetInteractable(false);
        Frame(InputDriver::Press, Pixel({0, 0}));
        Frame(InputDriver::Release, Pixel({0, 0}));
        Settle();
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(system->currentSelected(), nullptr);
        EXPECT_TRUE(Tint() == button->colors().disabledColor);
        // Restores the button's own flag, so the second pass fails or succeeds by the group alone.
        button->SetInteractable(true);
    }
}

TEST_F(ButtonTest, SpriteSwapAndAnimationTransitionsShowTheState) {
    Sprite& pressed = Sprite::Create(Rect(0, 0, 10, 10), {0.5f, 0.5f});
    SpriteState sprites;
    // Only the pressed state gets a sprite, which lets the later checks see what a state without
    // one shows.
    sprites.pressedSprite = Ref<Sprite>(pressed);
    button->SetSpriteState(sprites);
    button->SetTransition(Selectable::Transition::SpriteSwap);
    InputDriver::Press(0, Pixel({0, 0}));
    Engine::RunFrame(0.02f);
    EXPECT_EQ(image->overrideSprite(), &pressed);
    Frame(InputDriver::Move, Pixel({300, 0}));
    EXPECT_EQ(image->overrideSprite(), &pressed);  // pressed as long as it is held
    Frame(InputDriver::Release, Pixel({300, 0}));
    // The press selected the button and it stays selected after a release outside. With no
    // override left, the getter answers with the image's own sprite.
    EXPECT_EQ(image->overrideSprite(), image->sprite());  // selected: no sprite of its own here

    AnimatorController& controller = DataAsset::Create<AnimatorController>();
    // One trigger for each state the button can show; the transition fires them by these names on
    // the animator of the same node.
    for (const char* trigger : {"Normal", "Highlighted", "Pressed", "Selected", "Disabled"})
        controller.AddParameter(trigger, AnimatorParameterType::Trigger);
    controller.AddLayer("Base").AddState("Idle");
    Animator& animator = button->sceneNode().AddComponent<Animator>();
    animator.SetController(&controller);
    button->SetTransition(Selectable::Transition::Animation);
    // Recording starts after the transition has been switched, so what it holds comes from the
    // change to disabled.
    AnimatorRecording recording;
    button->SetInteractable(false);
    const std::vector<std::string> lines = recording.Lines(&animator);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "SetTrigger Disabled");
}

// A press starts on the button, but the scroll view around it takes over once the pointer has
// moved far enough. The button then gets its Up early and no click.
TEST_F(ButtonTest, AButtonInAScrollViewDraggedPastTheThresholdLosesItsClickToTheDrag) {
    Image& viewImage = MakeImage("view", {200, 200}, {0, 0});
    ScrollView& view = viewImage.sceneNode().AddComponent<ScrollView>();
    RectTransform& content = RectOf(MakeImage("content", {200, 600}, {0, 0}, &RectOf(viewImage)));
    view.SetContent(&content);
    view.horizontal = false;
    RectOf(*image).SetParent(&content, false);
    image->sceneNode().AddComponent<PressProbe>();
    Engine::RunFrame(0.02f);

    Frame(InputDriver::Press, Pixel({0, 0}));
    // 15 pixels are past the drag threshold. The journal shows the early Up, although the pointer
    // is still held.
    Frame(InputDriver::Move, Pixel({0, 15}));
    EXPECT_THAT(Journal(), ElementsAre("button Down", "button Up"));
    EXPECT_TRUE(view.dragging());
    Frame(InputDriver::Move, Pixel({0, 45}));
    // The drag counts from the pixel where it began: 45 - 15 = 30, not the full 45 since the
    // press.
    EXPECT_TRUE(Near(content.anchoredPosition(), Vector2(0, 30)));  // from where the drag began
    Frame(InputDriver::Release, Pixel({0, 45}));
    // The real release must not bring the button a second Up.
    EXPECT_THAT(Journal(), ElementsAre("button Down", "button Up"));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(view.dragging());
}

TEST_F(UiInputTest, EventTriggerEntriesHearTheirKindWithTheRecord) {
    Image& target = MakeImage("target", {100, 100}, {0, 0});
    EventTrigger& trigger = target.sceneNode().AddComponent<EventTrigger>();
    std::vector<std::string> heard;
    auto entry = [&](EventTriggerType kind, std::string label) {
        EventTrigger::Entry e;
        e.eventID = kind;
        // Pointer events append their pointer id, while a selection comes with a record of another
        // kind and leaves the bare label. The label is copied because it belongs to a call that
        // has long returned.
        e.callback.AddListener([&heard, label](BaseEventData* data) {
            auto* pointer = dynamic_cast<PointerEventData*>(data);
            heard.push_back(label + (pointer != nullptr ? " " + std::to_string(pointer->pointerId) : ""));
        });
        trigger.triggers.push_back(std::move(e));
    };
    entry(EventTriggerType::PointerClick, "click");
    entry(EventTriggerType::PointerDown, "down");
    entry(EventTriggerType::PointerClick, "click again");
    entry(EventTriggerType::Select, "select");
    Frame(InputDriver::Press, Pixel({0, 0}));
    Frame(InputDriver::Release, Pixel({0, 0}));
    // Entries of one kind are called in list order, and the press comes before both clicks. No
    // select entry is heard, since pressing a plain image selects nothing.
    EXPECT_THAT(heard, ElementsAre("down 0", "click 0", "click again 0"));
    system->SetSelected(&target.sceneNode());
    EXPECT_EQ(heard.back(), "select");
}

// A view of 200 x 200 over a content of 200 x 600 that can move up and down by 200.
class ScrollDragTest : public UiInputTest {
protected:
    void SetUp() override {
        UiInputTest::SetUp();
        Image& viewImage = MakeImage("view", {200, 200}, {0, 0});
        view = &viewImage.sceneNode().AddComponent<ScrollView>();
        content = &RectOf(MakeImage("content", {200, 600}, {0, 0}, &RectOf(viewImage)));
        view->SetContent(content);
        Engine::RunFrame(0.02f);
    }
    // Press at the centre, start the drag, then move by the pixels given.
    void DragBy(std::vector<float> ys) {
        Frame(InputDriver::Press, Pixel({0, 0}));
        Frame(InputDriver::Move, Pixel({0, 20}));
        for (float y : ys) Frame(InputDriver::Move, Pixel({0, 20 + y}));
    }
    void ReleaseAt(float y) { Frame(InputDriver::Release, Pixel({0, 20 + y})); }
    float Y() const { return content->anchoredPosition().y; }

    ScrollView* view = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollDragTest, ClampedStopsAtTheEdgeElasticGivesWayAndSpringsBack) {
    view->movementType = ScrollView::MovementType::Clamped;
    // Without inertia nothing can move the content after release, so the later checks show the
    // edge handling alone.
    view->inertia = false;
    DragBy({100, 300});
    // The drag asks for 300, but the content can go (600 - 200) / 2 = 200 up from the centre.
    EXPECT_NEAR(Y(), 200.0f, 1e-3f);
    ReleaseAt(300);
    Engine::RunFrames(5, 0.02f);
    EXPECT_NEAR(Y(), 200.0f, 1e-3f);

    content->SetAnchoredPosition({0, 0});
    view->movementType = ScrollView::MovementType::Elastic;
    DragBy({300});
    // 100 beyond the room: (1 - 1 / (100 * 0.55 / 200 + 1)) * 200 of it shows.
    EXPECT_NEAR(Y(), 200.0f + (1.0f - 1.0f / 1.275f) * 200.0f, 1e-2f);
    ReleaseAt(300);
    // 1.2 seconds are enough for the spring to settle, within the looser tolerance of half a unit.
    Engine::RunFrames(60, 0.02f);
    EXPECT_NEAR(Y(), 200.0f, 0.5f);

    content->SetAnchoredPosition({0, 0});
    view->movementType = ScrollView::MovementType::Unrestricted;
    DragBy({300});
    EXPECT_NEAR(Y(), 300.0f, 1e-3f);
    EXPECT_TRUE(Near(content->anchoredPosition(), Vector2(0, 300)));
}

TEST_F(ScrollDragTest, AReleasedDragGlidesOnSlowingByTheDecelerationRate) {
    DragBy({10, 20, 30});  // 10 pixels a frame of 0.02 s
    ReleaseAt(30);
    const float speed = view->velocity().y;
    // The pointer moved at 10 / 0.02 = 500 units a second; the bound is kept well below that, so
    // the test does not depend on how the speed is smoothed.
    EXPECT_GT(speed, 100.0f);
    const float before = Y();
    Engine::RunFrame(0.1f);
    // The rate is the share of speed kept after one second: a frame of 0.1 s keeps 0.135 ^ 0.1,
    // about 0.82 of it.
    EXPECT_NEAR(view->velocity().y, speed * std::pow(0.135f, 0.1f), 1e-2f);
    EXPECT_GT(Y(), before);
    // Ten seconds in all, after which the glide must have ended and not just become slow.
    Engine::RunFrames(200, 0.05f);
    EXPECT_EQ(view->velocity(), Vector2::zero);

    // A new press stops a glide.
    content->SetAnchoredPosition({0, 0});
    DragBy({10, 20});
    ReleaseAt(20);
    EXPECT_NE(view->velocity(), Vector2::zero);
    // The press alone has to stop the content, before any drag begins.
    Frame(InputDriver::Press, Pixel({0, 0}));
    EXPECT_EQ(view->velocity(), Vector2::zero);
}

}  // namespace
