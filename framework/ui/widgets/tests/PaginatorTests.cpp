/*
 * Drives the paginator widgets frame by frame and checks where their ring position lands, which
 * slides the two pages show and which indicator is marked. Each test builds a paginator through
 * the fixture's Make, sends gestures through the panel's event trigger or calls the turning
 * methods directly, and then runs frames so that the animation can finish. Positions are whole
 * numbers counted in R, the length of one slide, so a finished turn can be compared exactly. The
 * order matters: a position read before enough frames have run belongs to a turn still under way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/widgets/ImagePaginators.h"
#include "framework/ui/widgets/SliderPaginator.h"
#include "framework/ui/widgets/tests/PaginatorFixture.h"
#include "platform/engine/Time.h"

namespace Corvane::Testing {
namespace {

using Lib::UI::ImageSlider::UIPaginator;
using Lib::UI::ImageSlider::UIPaginatorWithArrows;
using Playforge::UI::Slider::SlideContainer;
using Playforge::UI::Slider::SlideHierarchy;
using Playforge::UI::Slider::SliderPaginator;

using Paginators = PaginatorTest;

// One flag per indicator in row order, so that comparing the whole list also proves that no second
// indicator is marked.
std::vector<bool> Selected(const SliderPaginator& paginator) {
    std::vector<bool> selected;
    for (const auto& indicator : paginator.Indicators()) selected.push_back(indicator.Selected());
    return selected;
}

// Redraw turns a ring position into a left slide, its right neighbour and the fraction between
// them. The pages follow the fraction: at 0.3 on the 400-wide panel the left page starts at -120
// and the right page ends at 280.
TEST_F(Paginators, PositionGivesSlidesFractionAndPagePlaces) {
    auto& paginator = Make<SliderPaginator>(5);
    struct Case {
        std::int64_t position;
        int left, right;
        float fraction;
        int marked;
    };
    // The position may lie outside the five slides and is wrapped for display: -R shows slide 4
    // with 0 on its right, and 7 * R shows slide 2. The mark goes to the nearer slide, and at
    // exactly half it already belongs to the right one.
    for (const Case& c : std::vector<Case>{{3 * R / 10, 0, 1, 0.3f, 0},
                                           {-R, 4, 0, 0.0f, 4},
                                           {R / 2, 0, 1, 0.5f, 1},
                                           {4 * R + R / 4, 4, 0, 0.25f, 4},
                                           {7 * R, 2, 3, 0.0f, 2}}) {
        paginator.SetCurrentOffsetLong(c.position);
        const float t = paginator.Redraw();
        EXPECT_EQ(paginator.LeftImageIndex(), c.left) << c.position;
        EXPECT_EQ(paginator.RightImageIndex(), c.right) << c.position;
        EXPECT_FLOAT_EQ(t, c.fraction) << c.position;
        EXPECT_FLOAT_EQ(paginator.LeftPage()->offsetMin().x, -400 * c.fraction) << c.position;
        EXPECT_FLOAT_EQ(paginator.RightPage()->offsetMax().x, 400 - 400 * c.fraction) << c.position;
        std::vector<bool> expected(5, false);
        expected[static_cast<std::size_t>(c.marked)] = true;
        EXPECT_EQ(Selected(paginator), expected) << c.position;
    }
}

TEST_F(Paginators, TurnsEndOnWholeSlidesTruncatedTowardZero) {
    auto& paginator = Make<UIPaginator>(5);
    std::vector<std::string> transitions;
    paginator.OnTransitionEvent.AddListener([&](float, int left, int right) {
        transitions.push_back(std::to_string(left) + std::to_string(right));
    });
    // Going back one slide from 0.3 aims at -0.7, which truncates to 0. Rounding down would give
    // -1 and end on slide 4 instead.
    paginator.SetCurrentOffsetLong(3 * R / 10);
    paginator.StartSlide(false, -1, 1.0f);
    Run(1.1f);
    EXPECT_EQ(paginator.CurrentOffsetLong(), 0);
    // From a whole slide the same call does go a full step back, and the resulting -1 is stored as
    // 4 * R, not as a negative position.
    paginator.StartSlide(false, -1, 1.0f);
    Run(1.1f);
    EXPECT_EQ(paginator.CurrentOffsetLong(), 4 * R);
    EXPECT_EQ(transitions.back(), "40");
    // An indicator names its slide directly, so the ring ends on exactly R and not on a position a
    // full turn further, such as 6 * R.
    paginator.OnIndicatorClicked(1);
    Run(1.1f);
    EXPECT_EQ(paginator.CurrentOffsetLong(), 1 * R);
}

// A release lands on a slide by the last direction of movement and the share already covered.
// Forward, 0.15 is enough to reach the next slide and 0.14 falls back. Backward, 0.84 goes down to
// 0, while 0.85 still returns to 1.
TEST_F(Paginators, ReleaseSnapsByDirectionAndShare) {
    auto& paginator = Make<SliderPaginator>(5);
    int clicks = 0;
    paginator.OnSlideOrButtonClick.AddListener([&] { ++clicks; });
    struct Case {
        float step;
        std::int64_t released;
        std::int64_t landing;
    };
    // A finger moving left (negative step) turns toward the next slide.
    for (const Case& c : std::vector<Case>{{-10, 15 * R / 100, R},
                                           {-10, 14 * R / 100, 0},
                                           {10, 84 * R / 100, 0},
                                           {10, 85 * R / 100, R},
                                           {10, 2 * R + 86 * R / 100, 3 * R}}) {
        paginator.SetCurrentOffsetLong(0);
        // The drag is left open: its step only sets the direction, and the position to release
        // from is then placed by hand, free of pixel rounding.
        Drag({{c.step, 0}}, false);
        EXPECT_EQ(paginator.state(), SliderPaginator::State::Slide);
        paginator.SetCurrentOffsetLong(c.released);
        // The release event is given no step, so the direction has to come from the drag before
        // it.
        Platform::PointerEventData release;
        Trigger().OnEndDrag(release);
        EXPECT_EQ(paginator.state(), SliderPaginator::State::Nothing);
        Run(0.6f);
        EXPECT_EQ(paginator.CurrentOffsetLong(), c.landing) << c.released;
    }
    // One click notice per gesture, whether the page turned or fell back.
    EXPECT_EQ(clicks, 5);
}

TEST_F(Paginators, DragStepsMoveTheRingAndVerticalOnesScroll) {
    auto& paginator = Make<UIPaginator>(5);
    // 10 px = 0.2 world units = 0.1 slide of a 400-wide page.
    Drag({{-10, 0}, {-10, 2}});
    // Two steps of 0.1 slide add up to 0.2. The small tolerance covers the conversion from pixels
    // through floats to the whole-number position.
    EXPECT_NEAR(static_cast<double>(paginator.CurrentOffsetLong()), 2.0 * R / 10, 2);
    Run(0.6f);
    EXPECT_EQ(paginator.CurrentOffsetLong(), R);
    // The first step decides what the gesture is. It is mostly vertical here, so the horizontal
    // step after it no longer moves the ring.
    Drag({{-2, 10}, {-10, 0}});
    EXPECT_EQ(paginator.state(), UIPaginator::State::Scroll);
    EXPECT_EQ(paginator.CurrentOffsetLong(), R);
    // Without a camera the gesture is not classified.
    Platform::PointerEventData blind;
    blind.delta = {-10, 0};
    Trigger().OnBeginDrag(blind);
    Trigger().OnDrag(blind);
    EXPECT_EQ(paginator.state(), UIPaginator::State::Start);
}

// Taps and arrows finish within 0.3 s although the slide duration is set to 1 s, so these turns do
// not wait for the slide show's pace.
TEST_F(Paginators, TapsTurnOneSlideUnlessDragging) {
    auto& paginator = Make<UIPaginatorWithArrows>(5, 0.0f, 1.0f);
    Tap(true);
    Run(0.5f);
    EXPECT_EQ(paginator.CurrentOffsetLong(), 0);
    Tap();
    Run(0.3f);
    EXPECT_EQ(paginator.CurrentOffsetLong(), R);
    paginator.SetCurrentOffsetLong(0);
    paginator.Previous();
    Run(0.3f);
    EXPECT_EQ(paginator.LeftImageIndex(), 4);
    paginator.Next();
    Run(0.3f);
    EXPECT_EQ(paginator.LeftImageIndex(), 0);
    // Turning forward from 4 * R stores 5 * R and does not wrap to 0; just the slide index wraps.
    // Compare positions modulo the slide count when only the slide matters.
    EXPECT_EQ(paginator.CurrentOffsetLong(), 5 * R);
}

// With the time scale at zero, only unscaled time can move the slides. A pause of 1 s and a turn
// of 0.5 s put the first landing at 1.5 s, between the checks at 1.4 s and 1.6 s, and the second
// at 3 s.
TEST_F(Paginators, SlideShowChainsOnUnscaledTime) {
    Platform::Time::SetTimeScale(0.0f);
    auto& paginator = Make<SliderPaginator>(3, 1.0f, 0.5f);
    Run(1.4f);
    EXPECT_LT(paginator.CurrentOffsetLong(), R);
    Run(0.2f);
    EXPECT_EQ(paginator.CurrentOffsetLong(), R);
    Run(1.6f);
    EXPECT_EQ(paginator.CurrentOffsetLong(), 2 * R);
    // A negative pause chains the slides with none between them.
    auto& eager = Make<UIPaginator>(3, -1.0f, 0.5f);
    // Two turns of 0.5 s are complete after 1 s, and the third is still in its first half at 1.2
    // s.
    Run(1.2f);
    EXPECT_GE(eager.CurrentOffsetLong(), 2 * R);
    EXPECT_LT(eager.CurrentOffsetLong(), 5 * R / 2);
}

TEST_F(Paginators, OneSlideHasNoSlideShowAndATapTurnsOnce) {
    auto& paginator = Make<SliderPaginator>(1, 1.0f, 1.0f);
    EXPECT_FALSE(paginator.CurrentTween().IsActive());
    std::vector<std::string> shown;
    paginator.OnTransitionEvent.AddListener([&](float, int left, int right) { shown.push_back(std::to_string(left) + std::to_string(right)); });
    Tap();
    Run(0.3f);
    EXPECT_EQ(paginator.CurrentOffsetLong(), R);
    // With a single slide both pages show slide 0 during the turn, though the position itself
    // advances to R.
    for (const auto& pair : shown) EXPECT_EQ(pair, "00");
    // Three seconds are well past the 1 s pause, so a slide show started by the tap would have
    // shown itself here.
    Run(3.0f);
    EXPECT_EQ(paginator.CurrentOffsetLong(), R);
}

TEST_F(Paginators, RightToLeftTurnsBackAndReversesTheRow) {
    UseRightToLeft();
    auto& paginator = Make<SliderPaginator>(5, 1.0f, 0.5f, true);
    EXPECT_EQ(paginator.GetIndexDirection(), -1);
    ASSERT_EQ(paginator.Indicators().size(), 5u);
    // The row is reversed only on screen: indicator 0 sits last among its siblings but still
    // stands for slide 0, which is why clicking indicator 1 below leads to slide 1.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(paginator.Indicators()[static_cast<std::size_t>(i)].Button()->transform().GetSiblingIndex(), 4 - i) << i;
    Run(1.6f);
    EXPECT_EQ(paginator.LeftImageIndex(), 4);
    Tap();
    Run(0.2f);
    EXPECT_EQ(paginator.LeftImageIndex(), 3);
    paginator.Indicators()[1].Button()->onClick.Invoke();
    Run(0.6f);
    EXPECT_EQ(paginator.LeftImageIndex(), 1);
    auto& arrows = Make<UIPaginatorWithArrows>(5, 0.0f, 1.0f, true);
    arrows.Next();
    Run(0.3f);
    EXPECT_EQ(arrows.LeftImageIndex(), 4);
    arrows.Previous();
    Run(0.3f);
    EXPECT_EQ(arrows.LeftImageIndex(), 0);
}

// Setting the count before activation creates no pages or indicators. Enabling the node builds
// them from the stored count and starts the slide show.
TEST_F(Paginators, SlideCountOnADisabledControlIsOnlyStored) {
    auto& paginator = Make<UIPaginator>(0, 1.0f, 0.5f, false, false);
    paginator.SetSlideCount(5);
    EXPECT_EQ(paginator.SlideCount(), 5);
    EXPECT_EQ(paginator.LeftPage(), nullptr);
    EXPECT_TRUE(paginator.Indicators().empty());
    paginator.sceneNode().SetActive(true);
    ASSERT_NE(paginator.LeftPage(), nullptr);
    EXPECT_EQ(paginator.Indicators().size(), 5u);
    EXPECT_TRUE(paginator.CurrentTween().IsActive());
}

TEST_F(Paginators, WithoutSlidesPagesHideAndGesturesDoNothing) {
    auto& paginator = Make<SliderPaginator>(0, 1.0f, 0.5f);
    int transitions = 0;
    paginator.OnTransitionEvent.AddListener([&](float, int, int) { ++transitions; });
    // The pages exist even with no slides and are merely inactive, so a later SetSlideCount on the
    // enabled control can show them at once.
    EXPECT_FALSE(paginator.LeftPage()->sceneNode().activeSelf());
    EXPECT_FALSE(paginator.RightPage()->sceneNode().activeSelf());
    EXPECT_TRUE(paginator.Indicators().empty());
    EXPECT_FALSE(paginator.CurrentTween().IsActive());
    Tap();
    Drag({{-10, 0}});
    paginator.OnIndicatorClicked(2);
    paginator.StartSlide(false, 1, 1.0f);
    Run(1.0f);
    EXPECT_EQ(paginator.CurrentOffsetLong(), 0);
    EXPECT_EQ(transitions, 0);
    auto& arrows = Make<UIPaginatorWithArrows>(0);
    arrows.Next();
    arrows.Previous();
    Run(0.5f);
    EXPECT_EQ(arrows.CurrentOffsetLong(), 0);
    paginator.SetSlideCount(2);
    EXPECT_TRUE(paginator.LeftPage()->sceneNode().activeSelf());
    EXPECT_EQ(paginator.Indicators().size(), 2u);
}

TEST_F(Paginators, EnablingAgainReusesPagesAndTriggerEntries) {
    auto& paginator = Make<UIPaginator>(5);
    std::vector<Platform::RectTransform*> created;
    // The listener is added after the first enabling, so it records just the second one, which
    // must hand out the same two pages.
    paginator.OnCreation.AddListener([&](Platform::RectTransform* left, Platform::RectTransform* right) {
        created.push_back(left);
        created.push_back(right);
    });
    Platform::RectTransform* left = paginator.LeftPage();
    Platform::RectTransform* right = paginator.RightPage();
    const int children = panel->childCount();
    paginator.sceneNode().SetActive(false);
    paginator.sceneNode().SetActive(true);
    EXPECT_EQ(created, (std::vector<Platform::RectTransform*>{left, right}));
    EXPECT_EQ(panel->childCount(), children);
    EXPECT_EQ(Trigger().triggers.size(), 4u);
    // One step of 10 pixels must move the ring by 0.1 slide. Had enabling again added its handlers
    // a second time, the step would count twice.
    Drag({{-10, 0}}, false);
    EXPECT_NEAR(static_cast<double>(paginator.CurrentOffsetLong()), R / 10.0, 2);
}

TEST_F(Paginators, SlideContainerFillsTitlesAndHidesPagesWithoutItems) {
    // The title and hierarchy go on the template before the paginator is enabled, because the
    // pages take their components from it.
    auto& title = page->sceneNode().AddComponent<Kestrel::Engine::Localization::LocalizedRichTextLabel>();
    auto& hierarchy = page->sceneNode().AddComponent<SlideHierarchy>();
    hierarchy.SetTitle(&title);
    auto& paginator = Make<SliderPaginator>(0, 0.0f, 1.0f, false, false);
    auto& container = paginator.sceneNode().AddComponent<SlideContainer>();
    container.SetPaginator(&paginator);
    // The listeners are connected while the node is inactive, since enabling it raises OnCreation.
    paginator.OnCreation.AddListener([&](Platform::RectTransform* l, Platform::RectTransform* r) { container.OnPageCreation(l, r); });
    paginator.OnTransitionEvent.AddListener([&](float t, int l, int r) { container.OnTransition(t, l, r); });
    paginator.sceneNode().SetActive(true);
    container.Init("app", {});
    EXPECT_FALSE(paginator.LeftPage()->sceneNode().activeSelf());
    container.SetItems({{"one"}, {"two"}, {"three"}});
    container.Init("app", {});
    // At the last slide the right page wraps to the first item. The two differing titles also show
    // that each page fills its own label.
    paginator.SetCurrentOffsetLong(2 * R);
    paginator.Redraw();
    EXPECT_EQ(paginator.LeftPage()->GetComponent<SlideHierarchy>()->Title()->Key(), "three");
    EXPECT_EQ(paginator.RightPage()->GetComponent<SlideHierarchy>()->Title()->Key(), "one");
}

}  // namespace
}  // namespace Corvane::Testing
