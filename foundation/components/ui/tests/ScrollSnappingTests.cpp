/*
 * Runs the scroll view helpers frame by frame and checks the scroll position, the item scales and
 * the items reported. Build makes the viewport, its content and the items; a test then adds the
 * component under test to the viewport's node. The snapping tests choose a target by request, by
 * step or by the end of a drag, run frames until the glide ends, and compare the position with the
 * items the listener has collected. Other tests scale items by curves and scroll by held arrow
 * buttons. Build comes first, since it fills the pointers the rest use.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/components/ui/ScrollRectScript.h"
#include "foundation/components/ui/ScrollViewElementScaler.h"
#include "foundation/components/ui/ScrollViewElementSnapperHorizontal.h"
#include "foundation/components/ui/tests/UiComponentsTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Type.h"

using namespace Platform;
using namespace Kestrel::Components;
using ::testing::ElementsAre;

namespace {

// A scroll view 100 x 100 at canvas x 0 whose content starts at the viewport's left edge and
// holds items laid out left to right from content x 0, each 100 wide unless given.
class ScrollTest : public Kestrel::Components::Testing::UiComponentsTest {
protected:
    // The numbers in the tests follow from this layout. With content 500 wide there are 400 units
    // to scroll, so a normalized position h puts the snap point, the middle of the viewport, at
    // content x 400h + 50, and item i is centred at h = i / 4. Item 2, for example, has its centre
    // at x 250 and its target at 200 / 400 = 0.5.
    void Build(Vector2 contentSize, int itemCount, float itemWidth = 100) {
        viewport = &Rect("view", {100, 100}, {0, 0});
        content = &Rect("content", contentSize, {0, 0}, viewport);
        view = &viewport->sceneNode().AddComponent<ScrollView>();
        view->SetContent(content);
        for (int i = 0; i < itemCount; ++i)
            items.push_back(&Rect("item" + std::to_string(i), {itemWidth, 100}, {itemWidth * i, 0}, content));
    }
    // Each call adds another snapper, so a test calls it once and keeps the reference. The
    // listener appends one entry per report, so `centered` shows order and repeats too.
    ScrollViewElementSnapperHorizontal& Snapper() {
        auto& snapper = viewport->sceneNode().AddComponent<ScrollViewElementSnapperHorizontal>();
        snapper.OnItemCentered().AddListener([this](RectTransform* item) { centered.push_back(item); });
        return snapper;
    }
    // Frames of 0.1 s until the glide ends (at most limit); the frames it took.
    int GlideToEnd(const ScrollViewElementSnapperHorizontal& snapper, int limit = 100) {
        // The check comes after the frame, so the result is at least 1 even when no glide was
        // running.
        for (int frame = 1; frame <= limit; ++frame) {
            Engine::RunFrame(0.1f);
            if (!snapper.IsSnapping()) return frame;
        }
        return -1;
    }
    float H() const { return view->horizontalNormalizedPosition(); }

    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    ScrollView* view = nullptr;
    std::vector<RectTransform*> items;
    std::vector<RectTransform*> centered;
    PointerEventData drag;
};

TEST_F(ScrollTest, AGlideFollowsTheDampedApproachAndEndsExactlyOnTheItem) {
    Build({500, 100}, 5);
    auto& snapper = Snapper();
    EXPECT_FLOAT_EQ(snapper.GetTargetSnapH(*items[2], 0.0f), 0.5f);
    // The shift is not used.
    EXPECT_FLOAT_EQ(snapper.GetTargetSnapH(*items[2], 7.0f), 0.5f);
    EXPECT_FLOAT_EQ(snapper.GetTargetSnapH(*items[4], 0.0f), 1.0f);

    snapper.CenterToItem(items[4]);
    EXPECT_EQ(snapper.SnapTarget(), items[4]);
    Engine::RunFrame(0.1f);
    EXPECT_NEAR(H(), 0.0616f, 1e-4f);
    EXPECT_TRUE(centered.empty());
    // One frame has run already, so 20 more make 21. The position is then compared without
    // tolerance: the last step has to land on the target itself, not merely close to it.
    EXPECT_EQ(GlideToEnd(snapper) + 1, 21);
    EXPECT_EQ(H(), 1.0f);
    EXPECT_THAT(centered, ElementsAre(items[4]));
    EXPECT_EQ(snapper.CenteredItem(), items[4]);
    EXPECT_EQ(snapper.SnapTarget(), nullptr);
    Engine::RunFrames(5, 0.1f);
    EXPECT_EQ(centered.size(), 1u);
}

// Content and viewport are both 100 wide, so the scrollable width is 0 and cannot be divided by.
// The target is 0 instead, and the item is still reported once the glide has ended.
TEST_F(ScrollTest, AContentNoWiderThanItsViewportSnapsToZeroAndStillReportsTheItem) {
    Build({100, 100}, 1);
    auto& snapper = Snapper();
    EXPECT_EQ(snapper.GetTargetSnapH(*items[0], 0.0f), 0.0f);
    snapper.StartSnapping();
    EXPECT_GT(GlideToEnd(snapper), 0);
    EXPECT_EQ(H(), 0.0f);
    EXPECT_THAT(centered, ElementsAre(items[0]));
}

// With no item to aim at, the glide goes to the position the snapper holds, still 0 in a new one,
// so the view returns from 0.3 to 0. No item exists to hand to the listener.
TEST_F(ScrollTest, ADragEndWithoutItemsGlidesToTheStoredPositionAndReportsNothing) {
    Build({500, 100}, 0);
    auto& snapper = Snapper();
    view->SetHorizontalNormalizedPosition(0.3f);
    snapper.OnBeginDrag(drag);
    EXPECT_TRUE(snapper.IsDragging());
    snapper.OnEndDrag(drag);
    EXPECT_FALSE(snapper.IsDragging());
    EXPECT_GT(GlideToEnd(snapper), 0);
    EXPECT_EQ(H(), 0.0f);
    EXPECT_TRUE(centered.empty());
    EXPECT_EQ(snapper.CenteredItem(), nullptr);
}

// The outcome depends on which item is nearest now. If it is the requested one, the step goes to
// its neighbour; if it is the centred one while another is requested, the request is repeated; if
// it is neither, the nearest item becomes the target. At either end the step yields the end item
// again.
TEST_F(ScrollTest, NextAndPreviousStepFromTheRequestedItemAndStopAtTheEnds) {
    Build({500, 100}, 5);
    auto& snapper = Snapper();
    // No glide has completed yet: the nearest item, not the one after it.
    snapper.SelectNext();
    EXPECT_EQ(snapper.SnapTarget(), items[0]);
    GlideToEnd(snapper);
    EXPECT_THAT(centered, ElementsAre(items[0]));

    snapper.SelectPrevious();
    EXPECT_EQ(snapper.SnapTarget(), items[0]);
    snapper.SelectNext();
    EXPECT_EQ(snapper.SnapTarget(), items[1]);
    // Still nearer the centred item: the same request again.
    Engine::RunFrame(0.1f);
    // The frame took the view to h of about 0.015, so the snap point is at content x 56, well
    // within item 0.
    snapper.SelectNext();
    EXPECT_EQ(snapper.SnapTarget(), items[1]);
    GlideToEnd(snapper);
    snapper.SelectNext();
    EXPECT_EQ(snapper.SnapTarget(), items[2]);

    snapper.CenterToItem(items[4]);
    GlideToEnd(snapper);
    centered.clear();
    snapper.SelectNext();
    EXPECT_EQ(snapper.SnapTarget(), items[4]);
    GlideToEnd(snapper);
    EXPECT_THAT(centered, ElementsAre(items[4]));

    // Scrolled away from both the centred and the requested item: back to the nearest.
    view->SetHorizontalNormalizedPosition(0.5f);
    snapper.SelectNext();
    EXPECT_EQ(snapper.SnapTarget(), items[2]);
}

TEST_F(ScrollTest, TheNearestItemIsTheEarlierOfTwoEquallyNearAndTheSearchStopsAtTheFirstFartherOne) {
    Build({500, 100}, 5);
    auto& snapper = Snapper();
    // The snap point (viewport x 50) on the edge between items 0 and 1.
    view->SetHorizontalNormalizedPosition(0.125f);
    // The snap point is at content x 100, 50 away from both centres, and only a strictly nearer
    // item replaces the one found.
    EXPECT_EQ(snapper.GetCurrentSnappingTarget(), items[0]);
    // Items out of order: the search ends at the first that is not nearer, though item 2 sits
    // on the point.
    view->SetHorizontalNormalizedPosition(0.5f);
    // Item 1 moves to where item 4 lies, centre 450. That is 200 from the snap point at 250, just
    // as far as item 0 with its centre at 50, so the search ends there. The result is the true
    // nearest only while the items are in order from left to right.
    items[1]->SetAnchoredPosition({400, 0});
    EXPECT_EQ(snapper.GetCurrentSnappingTarget(), items[0]);
}

TEST_F(ScrollTest, ADragFreezesTheGlideAndItsEndRetargetsTheNearestItem) {
    Build({500, 100}, 5);
    auto& snapper = Snapper();
    snapper.CenterToItem(items[4]);
    Engine::RunFrames(3, 0.1f);
    snapper.OnBeginDrag(drag);
    const float frozen = H();
    Engine::RunFrames(3, 0.1f);
    EXPECT_EQ(H(), frozen);
    EXPECT_TRUE(snapper.IsSnapping());
    // At 0.337 the snap point is at content x 185: item 1 is the nearest.
    snapper.OnEndDrag(drag);
    // Item 1 is 35 away (185 - 150) and item 2 is 65 away. The glide to item 4 never ended, so
    // item 4 is not reported.
    EXPECT_EQ(snapper.SnapTarget(), items[1]);
    EXPECT_GT(GlideToEnd(snapper), 0);
    EXPECT_THAT(centered, ElementsAre(items[1]));
    EXPECT_FLOAT_EQ(H(), 0.25f);

    snapper.CenterToItem(items[3]);
    Engine::RunFrame(0.1f);
    snapper.StopSnapping();
    const float stopped = H();
    Engine::RunFrames(3, 0.1f);
    EXPECT_EQ(H(), stopped);
    EXPECT_EQ(snapper.SnapTarget(), nullptr);
}

TEST_F(ScrollTest, APointerDragReachesBothTheViewAndTheSnapper) {
    Build({500, 100}, 5);
    viewport->sceneNode().AddComponent<Image>();
    auto& snapper = Snapper();
    Engine::RunFrame(0.02f);
    InputDriver::Press(0, {50, 300});
    Engine::RunFrame(0.02f);
    // Thirty units to the left scroll at most 30 / 400 = 0.075, which leaves the snap point at
    // content x 80 or less, still inside item 0. That is why the release below snaps back to item
    // 0.
    for (float x : {40.0f, 30.0f, 20.0f}) {
        InputDriver::Move(0, {x, 300});
        Engine::RunFrame(0.02f);
    }
    EXPECT_TRUE(view->dragging());
    EXPECT_TRUE(snapper.IsDragging());
    EXPECT_GT(H(), 0.0f);
    InputDriver::Release(0, {20, 300});
    Engine::RunFrame(0.02f);
    EXPECT_FALSE(snapper.IsDragging());
    EXPECT_TRUE(snapper.IsSnapping());
    EXPECT_EQ(snapper.SnapTarget(), items[0]);
    EXPECT_GT(GlideToEnd(snapper), 0);
    EXPECT_THAT(centered, ElementsAre(items[0]));
}

TEST_F(ScrollTest, TheItemsAroundTheSnapPointDriveAFollowingView) {
    Build({500, 100}, 5);
    auto& snapper = Snapper();
    const auto own = [&snapper](RectTransform* item, float) { return snapper.GetTargetSnapH(*item, 0.0f); };
    struct Case {
        float h;
        int left, right;
        float fraction;
    };
    // For h 0.6 the snap point is at content x 290, between the centres 250 and 350, so the
    // fraction is 40 / 100 = 0.4. Blending the two targets by it, 0.5 + 0.4 * 0.25, gives 0.6
    // back.
    for (const Case& c : {Case{0.0f, 0, 1, 0.0f}, Case{0.125f, 0, 1, 0.5f}, Case{0.6f, 2, 3, 0.4f}}) {
        view->SetHorizontalNormalizedPosition(c.h);
        const auto targets = snapper.GetClosestTargets();
        EXPECT_EQ(targets.left, items[c.left]) << c.h;
        EXPECT_EQ(targets.right, items[c.right]) << c.h;
        EXPECT_NEAR(targets.fraction, c.fraction, 1e-5f) << c.h;
        // Following itself between two items gives its own position back.
        EXPECT_NEAR(snapper.GetHorizontalNormalizedSnapPosition(snapper, own), c.h, 1e-5f) << c.h;
    }
    // Every item at or left of the point: the last item, its place as the fraction.
    view->SetHorizontalNormalizedPosition(1.0f);
    auto targets = snapper.GetClosestTargets();
    EXPECT_EQ(targets.left, items[4]);
    EXPECT_EQ(targets.right, nullptr);
    EXPECT_FLOAT_EQ(targets.fraction, 0.5f);
    // Starts at a value that no shift has here, so a callback that was not called would show.
    float shift = -1;
    snapper.GetHorizontalNormalizedSnapPosition(snapper, [&shift](RectTransform*, float s) { return shift = s; });
    EXPECT_FLOAT_EQ(shift, 0.5f);

    EXPECT_THROW(snapper.GetHorizontalNormalizedSnapPosition(snapper, {}), ArgumentNullException);
}

TEST_F(ScrollTest, TheScalerReadsTheCurvesAtEachItemsPlaceAndRelaysTheGroup) {
    Build({250, 100}, 5, 50);
    auto& group = content->sceneNode().AddComponent<HorizontalLayoutGroup>();
    group.SetChildControlWidth(false);
    group.SetChildControlHeight(false);
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    auto& scaler = viewport->sceneNode().AddComponent<ScrollViewElementScaler>();
    const auto scales = [&] {
        std::vector<float> s;
        for (RectTransform* item : items) s.push_back(item->localScale().x);
        return s;
    };
    // With both axes off the scaler writes a scale of 1; starting from 2 tells that apart from
    // leaving the items alone.
    for (RectTransform* item : items) item->SetLocalScale({2, 2, 2});
    Engine::RunFrame(0.1f);
    EXPECT_THAT(scales(), ElementsAre(1, 1, 1, 1, 1));

    // Item centres at 0.25, 0.75, 1.25, ... of the viewport; past its right edge the value at 1.
    scaler.SetHorizontal(true, AnimationCurve{{0, 0.5f, 1, 1}, {1, 1.5f, 1, 1}});
    Engine::RunFrame(0.1f);
    const std::vector<float> horizontal = scales();
    EXPECT_NEAR(horizontal[0], 0.75f, 1e-5f);
    EXPECT_NEAR(horizontal[1], 1.25f, 1e-5f);
    EXPECT_FLOAT_EQ(horizontal[2], 1.5f);
    EXPECT_FLOAT_EQ(horizontal[4], 1.5f);
    EXPECT_EQ(items[0]->localScale(), Vector3(horizontal[0], horizontal[0], horizontal[0]));

    // Left of the viewport: the value at 0 (0.5), times the vertical curve's 2.
    view->SetHorizontalNormalizedPosition(1.0f);
    // Scrolling by 150 puts the centres of items 0 and 1 at -125 and -75. The horizontal curve set
    // above still applies, so the two factors multiply to 0.5 * 2 = 1.
    scaler.SetVertical(true, AnimationCurve{{0, 2}, {1, 2}});
    Engine::RunFrame(0.1f);
    for (RectTransform* item : {items[0], items[1]}) EXPECT_EQ(item->localScale(), Vector3(1, 1, 1));
}

TEST_F(ScrollTest, ContentSetsTheHorizontalCurveAlsoUnderItsFormerName) {
    Build({250, 100}, 1, 50);
    content->sceneNode().AddComponent<HorizontalLayoutGroup>();
    auto& scaler = viewport->sceneNode().AddComponent<ScrollViewElementScaler>();
    const Type& type = TypeOf<ScrollViewElementScaler>();
    const auto* curve = type.FindDataMember("_scaleCurve");
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->Name(), "_horizontalScaleCurve");
    // A curve with one key has the same value everywhere, so the item's place does not matter. The
    // axis is switched on too, since with both off the scale would be 1.
    curve->SetValue(&scaler, Any(AnimationCurve{{0, 3}}));
    type.FindDataMember("_isHorizontal")->SetValue(&scaler, Any(true));
    Engine::RunFrame(0.1f);
    EXPECT_EQ(items[0]->localScale(), Vector3(3, 3, 3));
}

TEST_F(ScrollTest, TheScalerWithAnAxisOnNeedsALayoutGroup) {
    Build({250, 100}, 1, 50);
    auto& scaler = viewport->sceneNode().AddComponent<ScrollViewElementScaler>();
    scaler.SetHorizontal(true, AnimationCurve{{0, 1}});
    EXPECT_THROW(scaler.Update(), MissingReferenceException);
}

TEST_F(ScrollTest, ArrowsScrollOneDirectionAFrameUntilThePrimaryPointerIsReleased) {
    // Content 300 high leaves 200 units to scroll vertically, which the checks on the down arrow
    // need.
    Build({500, 300}, 0);
    auto& arrows = viewport->sceneNode().AddComponent<ScrollRectScript>();
    Engine::RunFrame(0.1f);
    view->SetNormalizedPosition({0.5f, 0.5f});
    arrows.SetScrollAmount(0.1f);

    arrows.ButtonRightIsPressed();
    EXPECT_TRUE(arrows.mouseDown);
    Engine::RunFrames(3, 0.1f);
    EXPECT_NEAR(H(), 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0.5f);

    // Down outranks right; per frame, whatever the frame's length.
    arrows.ButtonDownIsPressed();
    Engine::RunFrame(0.5f);
    EXPECT_NEAR(view->verticalNormalizedPosition(), 0.4f, 1e-5f);
    EXPECT_NEAR(H(), 0.8f, 1e-5f);

    // The release clears the direction served and moves nothing that frame.
    InputDriver::Press(0, {700, 500});
    // The press lands outside the 100 wide viewport: a release anywhere ends the scrolling, not
    // just one over an arrow.
    Engine::RunFrame(0.1f);
    InputDriver::Release(0, {700, 500});
    Engine::RunFrame(0.1f);
    EXPECT_FALSE(arrows.buttonDown);
    EXPECT_FALSE(arrows.mouseDown);
    EXPECT_TRUE(arrows.buttonRight);
    EXPECT_NEAR(view->verticalNormalizedPosition(), 0.3f, 1e-5f);  // the press frame still scrolled
    // The right flag is still set, but while mouseDown is false no direction is served.
    Engine::RunFrame(0.1f);
    EXPECT_NEAR(H(), 0.8f, 1e-5f);
}

TEST_F(ScrollTest, AScrollButtonSetsItsDirectionOnPress) {
    Build({500, 300}, 0);
    auto& arrows = viewport->sceneNode().AddComponent<ScrollRectScript>();
    struct Case {
        Kestrel::Side side;
        bool ScrollRectScript::* flag;
    };
    for (const Case& c : {Case{Kestrel::Side::Top, &ScrollRectScript::buttonUp},
                          Case{Kestrel::Side::Right, &ScrollRectScript::buttonRight},
                          Case{Kestrel::Side::Bottom, &ScrollRectScript::buttonDown},
                          Case{Kestrel::Side::Left, &ScrollRectScript::buttonLeft}, Case{Kestrel::Side::None, nullptr}}) {
        // One component serves all the cases, so a flag left from an earlier case would be counted
        // in `held`.
        arrows.mouseDown = arrows.buttonUp = arrows.buttonRight = arrows.buttonDown = arrows.buttonLeft = false;
        auto& button = Rect("arrow", {10, 10}, {0, 0}).sceneNode().AddComponent<ScrollButton>();
        EXPECT_NE(button.GetComponent<Platform::Button>(), nullptr);
        button.scrollRectScript = &arrows;
        button.isDownButton = c.side;
        PointerEventData press;
        button.OnPointerDown(press);
        // Adding the flags as 0 or 1 counts them, which shows that no second direction was set.
        const int held = arrows.buttonUp + arrows.buttonRight + arrows.buttonDown + arrows.buttonLeft;
        EXPECT_EQ(held, c.flag != nullptr ? 1 : 0) << static_cast<int>(c.side);
        EXPECT_EQ(arrows.mouseDown, c.flag != nullptr) << static_cast<int>(c.side);
        if (c.flag != nullptr) {
            EXPECT_TRUE(arrows.*c.flag) << static_cast<int>(c.side);
        }
    }
}

}  // namespace
