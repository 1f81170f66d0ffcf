/*
 * Tests the tiles of the drawing menu: their open, locked and coming-soon looks, their swing,
 * their scrolling into view and their unlock animation. The fixture builds the scroll view and
 * each tile's hierarchy by hand, and a controller is then laid over a tile. Time moves only when a
 * test runs engine frames, and the swing test also calls Update itself after each frame. Positions
 * can be checked with plain sums, because the content starts at x 300 and a tile's offset is added
 * to that.
 */
#include "app/minigames/drawing/DrawingMenuItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/shell/input/PointerEventProxyComponent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FloatMath.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/tests/UiTestSupport.h"

namespace Parlorama {
namespace {

using Platform::RectTransform;
using Platform::SceneNode;
using Platform::Vector2;
using Platform::Vector3;

// An overlay canvas of 800 x 600: a 200 x 100 viewport at x 300..500 whose 600-wide content
// starts at its left edge; tiles are 100 x 100 children of the content.
class DrawingMenuItemTest : public Platform::Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RectTransform& root = RectOf(MakeCanvas());
        RectTransform& viewRect = MakeRect("view", {200, 100}, &root);
        view = &viewRect.sceneNode().AddComponent<Platform::ScrollView>();
        content = &MakeRect("content", {600, 100}, &viewRect);
        // With pivot and anchors at the top left, the content's position is its left edge: 300
        // before any scroll.
        content->SetPivot({0, 1});
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        view->SetContent(content);
        page = &Platform::DataAsset::Create<DrawingLevelDescription>();
        page->Id = "circle";
    }

    // Takes the offset from the content's left edge: Tile(50) spans 350 to 450 on screen, with its
    // centre at 400. The content must exist already, as it is the parent.
    DrawingMenuItemHierarchy& Tile(float x) {
        RectTransform& rect = MakeRect("tile", {100, 100}, content);
        rect.SetPivot({0, 1});
        rect.SetAnchorMin({0, 1});
        rect.SetAnchorMax({0, 1});
        rect.SetAnchoredPosition({x, 0});
        auto& h = rect.sceneNode().AddComponent<DrawingMenuItemHierarchy>();
        h.Button = rect.sceneNode().AddComponent<PointerEventProxyComponent>();
        h.Anchor = MakeRect("anchor", {100, 100}, &rect);
        h.Icon = MakeRect("icon", {100, 100}, &rect).sceneNode().AddComponent<Platform::Image>();
        RectTransform& locked = MakeRect("locked", {100, 100}, &rect);
        h.Locked = locked.sceneNode();
        h.LockedTitle = MakeRect("title", {100, 30}, &locked).sceneNode().AddComponent<Platform::RichTextLabel>();
        h.PadLockRoot = MakeRect("padlock", {40, 40}, &locked);
        h.ComingSoon = MakeRect("soon", {100, 100}, &rect).sceneNode();
        return h;
    }

    Platform::ScrollView* view = nullptr;
    RectTransform* content = nullptr;
    DrawingLevelDescription* page = nullptr;
};

TEST_F(DrawingMenuItemTest, StatesShowTheirOverlayAndOnlyOpenTilesClick) {
    DrawingMenuItemController open(*page, Tile(0), *view, false);
    DrawingMenuItemController locked(*page, Tile(100), *view, true);
    DrawingMenuItemController soon(Tile(200), *view, DrawingMenuItemController::VisualState::ComingSoon);
    EXPECT_TRUE(open.Hierarchy()->Icon->sceneNode().activeSelf());
    EXPECT_FALSE(open.Hierarchy()->Locked->activeSelf());
    EXPECT_TRUE(locked.Hierarchy()->Locked->activeSelf());
    EXPECT_FALSE(locked.Hierarchy()->Icon->sceneNode().activeSelf());
    EXPECT_EQ(locked.Hierarchy()->LockedTitle->text().value_or(""), "Level\r\n" + std::to_string(page->WordLevel()));
    EXPECT_TRUE(soon.Hierarchy()->ComingSoon->activeSelf());
    EXPECT_EQ(soon.LevelDescription(), nullptr);

    int clicks = 0;
    // The handler receives a description by reference, and a coming-soon tile has none to hand
    // over. Of the three taps only the open tile's may arrive.
    for (DrawingMenuItemController* tile : {&open, &locked, &soon}) tile->Clicked.Add([&clicks](DrawingLevelDescription&) { ++clicks; });
    Platform::PointerEventData tap;
    for (DrawingMenuItemController* tile : {&open, &locked, &soon}) tile->Hierarchy()->Button->PointerUp.Invoke(tap);
    EXPECT_EQ(clicks, 1);
    tap.dragging = true;  // a tap ending a drag
    open.Hierarchy()->Button->PointerUp.Invoke(tap);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DrawingMenuItemTest, ATileSwingsFromSpeedTwoAndSettlesIntoAGentleSwing) {
    DrawingMenuItemController tile(*page, Tile(0), *view, false);
    EXPECT_FLOAT_EQ(tile.Velocity(), 2.0f);
    float fastest = 0.0f;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        Platform::Engine::RunFrame(1.0f / 60.0f);
        tile.Update();
        // The loop runs 60 seconds, and the top speed is taken from the last ten only, after the
        // start at speed 2 has died down.
        if (frame > 60 * 50) fastest = std::max(fastest, std::fabs(tile.Velocity()));
    }
    // The upper bound is about 1.22. Together with the lower one it shows a swing that has calmed
    // but goes on.
    EXPECT_LT(fastest, std::sqrt(1.5f));
    EXPECT_GT(fastest, 0.5f);  // small swings are not damped away
    const float z = tile.Hierarchy()->Anchor->localRotation().eulerAngles().z;
    // Euler angles may differ from the swing angle by a full turn. The remainder folds that away:
    // 350 against -10 differs by 360, which becomes 0.
    EXPECT_NEAR(std::remainder(z - tile.Angle(), 360.0f), 0.0f, 1e-3f);
}

TEST_F(DrawingMenuItemTest, AScrollPushesByTheMoveUnlessTheTileLeansThatWayAlready) {
    struct Case {
        const char* name;
        float lean;
        float move;  // world units to the right (dx is the move to the left)
        float k;
    };
    const float pi = Platform::FloatMath::PI;
    // The expected k falls from 10 to 0 as a lean in the push's direction grows to a quarter of
    // pi: at pi / 8 it is 10 * (1 - 0.5) = 5. A lean the other way leaves it at 10.
    const Case cases[]{
        {"no lean", 0.0f, -5.0f, 10.0f},
        {"leaning the push's way by a quarter of pi", pi / 4.0f, -5.0f, 0.0f},
        {"a smaller lean that way weakens the push", pi / 8.0f, -5.0f, 5.0f},
        {"against the lean", pi / 4.0f, 5.0f, 10.0f},
        {"a move of 0.01 or less does nothing", 0.0f, -0.005f, 0.0f},
    };
    // Sets the frame time of 0.02 that the expected push is multiplied by.
    Platform::Engine::RunFrame(0.02f);
    for (const Case& c : cases) {
        DrawingMenuItemHierarchy& h = Tile(0);
        DrawingMenuItemController tile(*page, h, *view, false);
        // The move is measured from the last known position, so that is set before the tile is
        // shifted. SetSwing then replaces the starting speed with 0.
        tile.ResetLastPosition();
        tile.SetSwing(c.lean, 0.0f);
        Vector3 p = h.transform().position();
        p.x += c.move;
        h.transform().SetPosition(p);
        tile.HandleScrollChanged();
        // With no lean and a move of -5 the angle becomes 5 * 10 * 0.02 = 1. The push changes the
        // angle at once, without a call to Update.
        EXPECT_NEAR(tile.Angle(), c.lean + (-c.move) * c.k * 0.02f, 1e-4f) << c.name;
    }
}

TEST_F(DrawingMenuItemTest, ScrollingIntoViewShiftsOnlyTilesThatStickOut) {
    DrawingMenuItemController inside(*page, Tile(50), *view, false);
    DrawingMenuItemController right(*page, Tile(250), *view, false);
    Vector3 screen;
    // The tile spans 350 to 450, inside the viewport's 300 to 500, so the content stays and the
    // result is the present centre.
    inside.ScrollToScreen(screen);
    EXPECT_NEAR(screen.x, 400.0f, 1e-3f);
    Platform::Engine::RunFrames(40, 1.0f / 60.0f);
    EXPECT_NEAR(content->position().x, 300.0f, 1e-3f);  // nothing moved

    // The tile spans 550 to 650 and sticks out by 150, so the content goes from 300 to 150. The
    // centre 600 - 150 = 450 is reported at once, before the frames that carry out the scroll.
    right.ScrollToScreen(screen);
    EXPECT_NEAR(screen.x, 450.0f, 1e-3f);  // its centre after the scroll
    Platform::Engine::RunFrames(40, 1.0f / 60.0f);
    EXPECT_NEAR(content->position().x, 150.0f, 1e-3f);
    EXPECT_NEAR(right.Position().x, 400.0f, 1e-3f);
}

TEST_F(DrawingMenuItemTest, TheUnlockOpensTheTileAfterItsAnimation) {
    DrawingMenuItemController tile(*page, Tile(0), *view, true);
    int clicks = 0;
    tile.Clicked.Add([&clicks](DrawingLevelDescription&) { ++clicks; });
    Platform::TweenSequence open = tile.DoOpen();
    // The icon is switched on at the start but fully transparent, so that it can fade in while the
    // tile still counts as locked.
    EXPECT_TRUE(tile.Hierarchy()->Icon->sceneNode().activeSelf());
    EXPECT_FLOAT_EQ(tile.Hierarchy()->Icon->color().a, 0.0f);
    Platform::Engine::RunFrames(60, 1.0f / 60.0f);  // 1 s
    EXPECT_EQ(tile.State(), DrawingMenuItemController::VisualState::Locked);
    Platform::PointerEventData tap;
    tile.Hierarchy()->Button->PointerUp.Invoke(tap);
    EXPECT_EQ(clicks, 0);
    // Now 110 frames, about 1.83 s, have passed. The state changes only at the end of the
    // animation, so taps made during it are refused.
    Platform::Engine::RunFrames(50, 1.0f / 60.0f);
    EXPECT_EQ(tile.State(), DrawingMenuItemController::VisualState::Open);
    EXPECT_FALSE(tile.Hierarchy()->Locked->activeSelf());
    EXPECT_FLOAT_EQ(tile.Hierarchy()->Icon->color().a, 1.0f);
    EXPECT_NEAR(tile.Hierarchy()->PadLockRoot->localScale().x, 1.5f, 1e-4f);
    tile.Hierarchy()->Button->PointerUp.Invoke(tap);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Parlorama
