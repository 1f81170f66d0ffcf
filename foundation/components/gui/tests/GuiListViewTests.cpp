#include "foundation/components/gui/GuiListView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/gui/GuiDriver.h"
#include "platform/gui/GuiHost.h"
#include "platform/input/Input.h"

namespace Kestrel::Components {
namespace {

using Platform::GuiDriver;
using Platform::GuiEvent;
using Platform::GuiEventType;
using Platform::Vector2;

class GuiListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        Platform::Gui::Skin().scrollView.padding = Platform::RectOffset();
        view.LayoutItem = [this](const int&) {
            ++measured;
            return 20.0f;
        };
        view.DrawItem = [this](const int& row, DrawArea& area) {
            if (GuiEvent::Current().type() == GuiEventType::Repaint) {
                drawn.push_back(row);
                areas.push_back(area);
            }
            Platform::GuiLayout::Space(area.EndX - area.StartX);
        };
    }
    void TearDown() override { Platform::Engine::Reset(); }

    void Rows(int count) {
        for (int i = 0; i < count; ++i) view.Add(static_cast<int>(view.Items().size()));
    }
    // One GUI frame drawing the view height pixels high; what it drew in Repaint.
    void Frame(float height = 50.0f) {
        drawn.clear();
        areas.clear();
        measured = 0;
        GuiDriver::RunFrame([this, height] { view.Draw(height); });
    }
    void ScrollTo(float y) {
        GuiDriver::Scroll(0, Vector2(0, y));
        Frame(height_);
    }

    GuiListView<int> view;
    std::vector<int> drawn;
    std::vector<DrawArea> areas;
    int measured = 0;
    float height_ = 50.0f;
};

TEST_F(GuiListViewTest, TheLayoutKeepsTheRowsInTheWindowAndSpacesForTheOthers) {
    Rows(10);
    struct Case {
        float offset;
        int start, end;
        float startSpace, endSpace, total;
        std::vector<int> drawn;
    } cases[] = {
        {0, 0, 2, 0, 150, 210, {0, 1, 2}},
        {30, 1, 4, 20, 110, 210, {1, 2, 3, 4}},
        {40, 2, 4, 40, 110, 210, {2, 3, 4}},  // a row ending at the offset lies above it
    };
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        ScrollTo(c.offset);  // the view takes the position here...
        Frame();             // ...and lays out with it in the next Layout
        EXPECT_EQ(view.ScrollPosition().y, c.offset);
        EXPECT_EQ(view.StartItem(), c.start);
        EXPECT_EQ(view.EndItem(), c.end);
        EXPECT_EQ(view.StartSpace(), c.startSpace);
        EXPECT_EQ(view.EndSpace(), c.endSpace);
        EXPECT_EQ(view.TotalHeight(), c.total);
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_EQ(measured, 10) << "each row once per Layout";
        EXPECT_FALSE(view.IsScrollingToBottom());
    }
    Frame();
    ScrollTo(30);
    Frame();
    ASSERT_FALSE(areas.empty());
    EXPECT_EQ(areas[0].StartX, 20);
    EXPECT_EQ(areas[0].EndX, 40);
    EXPECT_EQ(areas[0].AreaStartX, 30);
    EXPECT_EQ(areas[0].AreaEndX, 80);
    EXPECT_FALSE(areas[0].DrawedPartially());
    const auto& repaint = GuiDriver::LastDraws(GuiEventType::Repaint);
    ASSERT_FALSE(repaint.empty());
    EXPECT_EQ(repaint[0].control, Platform::GuiControl::ScrollView);
    EXPECT_EQ(repaint[0].rect.height, 50);
}

TEST_F(GuiListViewTest, AnEmptyListDrawsNoRowsAndFollowsItsEnd) {
    Frame();
    EXPECT_EQ(view.StartItem(), 0);
    EXPECT_EQ(view.EndItem(), -1);
    EXPECT_EQ(view.TotalHeight(), 10);
    EXPECT_TRUE(drawn.empty());
    EXPECT_TRUE(view.IsScrollingToBottom());
}

TEST_F(GuiListViewTest, ItFollowsTheEndUntilScrolledAwayAndAgainOnceBackAtTheEnd) {
    height_ = 100.0f;
    Rows(3);
    Frame(100);
    EXPECT_TRUE(view.IsScrollingToBottom()) << "three rows in a view of 100 follow the end at once";
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2}));

    Rows(7);
    Frame(100);
    EXPECT_EQ(view.ScrollPosition().y, 110);
    EXPECT_EQ(drawn, (std::vector<int>{5, 6, 7, 8, 9}));
    EXPECT_EQ(measured, 20) << "two passes while following";

    ScrollTo(0);
    Frame(100);
    EXPECT_FALSE(view.IsScrollingToBottom());
    EXPECT_FALSE(view.ScrollingToBottom);
    EXPECT_EQ(view.ScrollPosition().y, 0);
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3, 4, 5}));

    ScrollTo(110);
    Frame(100);
    EXPECT_TRUE(view.IsScrollingToBottom());
    EXPECT_TRUE(view.ScrollingToBottom);
    view.Add(10);
    Frame(100);
    EXPECT_EQ(view.ScrollPosition().y, 130) << "the added row scrolls into view";
    EXPECT_EQ(drawn.back(), 10);

    ScrollTo(0);
    Frame(100);
    view.ScrollingToBottom = true;  // the owner asks for it
    Frame(100);
    EXPECT_EQ(view.ScrollPosition().y, 130);
}

TEST_F(GuiListViewTest, RowsChangedThroughItemsAreMeasuredAtTheNextLayout) {
    Rows(5);
    Frame();
    view.Items().push_back(5);
    view.Items().push_back(6);
    Frame();
    EXPECT_EQ(measured, 7);
    EXPECT_EQ(view.TotalHeight(), 150);
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2}));

    // Sorting keeps the drawn range until the next Layout measures the rows in their new order.
    view.Sort([](int a, int b) { return a > b; });
    EXPECT_EQ(view.Items().front(), 6);
    EXPECT_EQ(view.EndItem(), 2);
    Frame();
    EXPECT_EQ(drawn, (std::vector<int>{6, 5, 4}));

    view.Set({7});
    Frame();
    EXPECT_EQ(drawn, (std::vector<int>{7}));

    Platform::RecordingLogSink log;
    Rows(5);
    GuiDriver::RunFrame([this] {
        if (GuiEvent::Current().type() == GuiEventType::Repaint) view.Clear();
        view.Draw(50);
    });
    EXPECT_TRUE(log.Contains(Platform::LogType::Error, "GuiListView: rows were removed after the Layout pass"));
}

// ---- Touch scrolling (engine frames: touches arrive at the frame start, the GUI draws last) ----

class GuiListViewTouchTest : public GuiListViewTest {
protected:
    void SetUp() override {
        GuiListViewTest::SetUp();
        Platform::GuiHost& host = Platform::SceneNode::Create("console").AddComponent<Platform::GuiHost>();
        host.draw = [this] { view.Draw(50.0f); };  // the window is (0, 0) to (1920, 50)
        Rows(10);
    }
    // A frame of dt seconds after the driver calls.
    template <class F>
    static void Frame(F&& calls, float dt = 0.02f) {
        calls();
        Platform::Engine::RunFrame(dt);
    }
    // Screen pixels from the bottom of the screen (1080 high) for a GUI height.
    static Vector2 Touch(float x, float guiY) { return Vector2(x, 1080.0f - guiY); }
};

TEST_F(GuiListViewTouchTest, AFingerMovingInsideTheWindowScrollsByItsMovementOverItsStep) {
    using Platform::InputDriver;
    Frame([] {});
    Frame([] { InputDriver::Press(0, Touch(100, 40)); });
    Frame([] { InputDriver::Move(0, Touch(100, 25)); });  // up by 15, one frame after the press
    EXPECT_EQ(view.ScrollPosition().y, 15);
    EXPECT_TRUE(view.ScrollChangedManually() == false) << "taken by the same Layout";

    Frame([] {});  // stationary: nothing
    Frame([] { InputDriver::Move(0, Touch(100, 15)); });  // its step is two frames: half of it
    EXPECT_EQ(view.ScrollPosition().y, 20);

    Frame([] { InputDriver::Move(0, Touch(100, 45)); });  // down by 30: not above the top
    EXPECT_EQ(view.ScrollPosition().y, 0);

    Frame([] { InputDriver::Move(0, Touch(100, 300)); });  // outside the window
    Frame([] { InputDriver::Move(0, Touch(100, 290)); });
    EXPECT_EQ(view.ScrollPosition().y, 0);
    Frame([] { InputDriver::Release(0, Touch(100, 290)); });

    // A touch whose own step is 0 (frames of no time) scrolls by its raw movement.
    Frame([] { InputDriver::Press(0, Touch(100, 40)); }, 0.0f);
    Frame([] { InputDriver::Move(0, Touch(90, 30)); }, 0.0f);
    EXPECT_EQ(view.ScrollPosition(), Vector2(10, 10)) << "a finger moving left scrolls right";
}

}  // namespace
}  // namespace Kestrel::Components
