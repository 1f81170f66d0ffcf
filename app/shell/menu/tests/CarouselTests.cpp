// The main menu's carousel: how an item looks by its distance from the centre, the snapping after
// a drag, the buttons and the taps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/shell/menu/tests/CarouselSupport.h"

namespace Parlorama::Testing {
namespace {

TEST(CarouselItem, FocusFadeAndSagFollowTheDistanceFromTheCentre) {
    Carousel carousel;
    MainMenuItemController& item = carousel.AddItem();
    // Ten places long: no wrapping within the distances looked at.
    item.Show(0, 10 * MainMenuItemController::ItemSpacing, 1700);
    struct Case {
        float d;
        bool inFocus;
        float glow;
        float alpha;
        bool interactable;
    };
    const Case cases[] = {
        {0, true, 1, 1, true},     {50, true, 0.5f, 1, true},      {100, true, 0, 1, true},   {100.01f, false, 0, 1, true},
        {940, false, 0, 1, true},  {1130, false, 0, 0.5f, true},   {1320, false, 0, 0, false}, {1500, false, 0, 0, false},
    };
    auto& hierarchy = item.Hierarchy();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        item.MoveToPosition({c.d, 0, 0});
        EXPECT_EQ(item.InFocus(), c.inFocus);
        EXPECT_NEAR(hierarchy.IconGlow->color().a, c.glow, 1e-4f);
        EXPECT_NEAR(hierarchy.Line->color().a, c.glow, 1e-4f);
        EXPECT_NEAR(hierarchy.ItemCanvasGroup->alpha(), c.alpha, 1e-4f);
        EXPECT_EQ(hierarchy.ItemCanvasGroup->interactable(), c.interactable);
        EXPECT_EQ(hierarchy.ItemCanvasGroup->blocksPointerRays(), c.interactable);
        EXPECT_NEAR(hierarchy.transform().localPosition().y, -0.4f * std::sqrt(c.d), 1e-3f);
    }
    item.MoveToPosition({100, 0, 0});
    EXPECT_EQ(hierarchy.sceneNode().name(), "distance:100 - alpha:1.00 - scale: 1.00");
    item.MoveToPosition({600, 0, 0});
    // Leading side: alpha 1 - 500 / 1320, scale 1 - 0.2 x 0.5.
    EXPECT_EQ(hierarchy.sceneNode().name(), "distance:600 - alpha:0.62 - scale: 0.90");
}

TEST(CarouselPanel, ADragReleasedAtRestSnapsInOnePhaseRightOfCentreAndTwoLeftOfIt) {
    struct Case {
        float shift;  // how far the items were dragged to the left
        float seconds;
    };
    // Item 0 at -50: a zero first phase, then 50 / 250 s; at +50: one phase of 50 / 500 s.
    for (const Case& c : {Case{50, 0.2f}, Case{-50, 0.1f}}) {
        SCOPED_TRACE(c.shift);
        Carousel carousel;
        for (int i = 0; i < 3; ++i) carousel.AddItem();
        carousel.ShowAll();
        MainMenuItemSwipePanel& panel = carousel.MakePanel();
        panel.ShowItems(0, 0);
        carousel.app.RunFrames(2);
        Platform::PointerEventData data;
        panel.HandleBeginDrag(data);
        for (const auto& item : *carousel.items) item->MoveBy(c.shift);
        carousel.app.RunSeconds(0.6f);
        panel.HandleEndDrag(data);
        EXPECT_NEAR(panel.MoveTween().Duration(), c.seconds, 1e-4f);
        carousel.app.RunSeconds(c.seconds + 0.05f);
        EXPECT_NEAR((*carousel.items)[0]->GetDistanceToCenter(0), 0.0f, 1e-2f);
        EXPECT_EQ(panel.GetNearestToCenterItem(), (*carousel.items)[0].get());
    }
}

TEST(CarouselPanel, TheRightButtonWrapsFromTheLastItemAndATapBringsAnItemInAndClicks) {
    Carousel carousel;
    for (int i = 0; i < 3; ++i) carousel.AddItem(i == 1 ? 99 : 0);
    carousel.ShowAll();
    MainMenuItemSwipePanel& panel = carousel.MakePanel();
    int scrolls = 0;
    panel.ScrollStarted.Add([&] { ++scrolls; });
    panel.ShowItems(2, 0);
    carousel.app.RunFrames(2);
    ASSERT_EQ(panel.GetNearestToCenterItem(), (*carousel.items)[2].get());
    EXPECT_EQ(panel.GetNextItem(1), (*carousel.items)[0].get());
    EXPECT_EQ(panel.GetNextItem(-1), (*carousel.items)[1].get());
    carousel.panelHierarchy->SwipeRightButton->onClick.Invoke();
    EXPECT_EQ(scrolls, 1);
    carousel.app.RunSeconds(0.6f);
    EXPECT_EQ(panel.GetNearestToCenterItem(), (*carousel.items)[0].get());

    // A tap on the locked side item scrolls it in and still raises its click.
    MainMenuItemController& locked = *(*carousel.items)[1];
    EXPECT_EQ(locked.VisualState(), MainMenuItemVisualState::Locked);
    int clicks = 0;
    locked.Clicked.Add([&](MainMenuItemController&) { ++clicks; });
    Platform::PointerEventData tap;
    locked.Hierarchy().Button->OnPointerUp(tap);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scrolls, 2);
    carousel.app.RunSeconds(0.6f);
    EXPECT_EQ(panel.GetNearestToCenterItem(), &locked);

    // A drag's release is no tap.
    tap.dragging = true;
    locked.Hierarchy().Button->OnPointerUp(tap);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Parlorama::Testing
