/*
 * Checks how a scroll view maps the position of its content to a normalized value from 0 to 1 and
 * back, and when it tells listeners about a move. The fixture hangs a content of 600 x 100 in a
 * view of 200 x 100, which leaves 400 of room sideways and none up or down. Setters move the
 * content at once, while the change event is looked for after whole frames have run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/ScrollView.h"
#include "platform/ui/tests/UiTestSupport.h"

using namespace Platform;
using Platform::Testing::Near;

namespace {

class ScrollViewTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RectTransform& root = RectOf(MakeCanvas());
        RectTransform& viewRect = MakeRect("view", {200, 100}, &root);
        view = &viewRect.sceneNode().AddComponent<ScrollView>();
        // With pivot and anchors at the upper left, the anchored position is the content's shift
        // from the view's upper-left corner. Scrolling right by a share p of the room therefore
        // reads as x = -400 * p.
        content = &MakeRect("content", {600, 100}, &viewRect);
        content->SetPivot({0, 1});
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        view->SetContent(content);
    }

    ScrollView* view = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollViewTest, NormalizedPositionsSpanTheRoomTheContentLeaves) {
    EXPECT_FLOAT_EQ(view->horizontalNormalizedPosition(), 0.0f);
    view->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_TRUE(Near(content->anchoredPosition(), Vector2(-200, 0)));
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.5f, 1e-5f);
    view->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_TRUE(Near(content->anchoredPosition(), Vector2(-400, 0)));

    // No larger than the viewport: reads 0 and a set moves nothing.
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0.0f);
    view->SetVerticalNormalizedPosition(0.7f);
    EXPECT_TRUE(Near(content->anchoredPosition(), Vector2(-400, 0)));

    // Through a scaled content parent the shift is converted.
    RectTransform& holder = MakeRect("holder", {200, 100}, &view->rectTransform());
    // At scale 2 the content spans 1200 units of the view and leaves 1000 of room. A position of
    // 0.25 is then 250 units in the view but 125 in the holder, so reading it back fails if the
    // scale is left out.
    holder.SetLocalScale({2, 2, 1});
    content->SetParent(&holder, false);
    view->SetHorizontalNormalizedPosition(0.0f);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.0f, 1e-5f);
    view->SetHorizontalNormalizedPosition(0.25f);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.25f, 1e-5f);
}

TEST_F(ScrollViewTest, ValueChangedAfterTheFrameThatMovedTheContent) {
    std::vector<Vector2> seen;
    view->onValueChanged.AddListener([&](Vector2 p) { seen.push_back(p); });
    Engine::RunFrame(0.016f);
    // A frame in which nothing moved must stay silent.
    EXPECT_TRUE(seen.empty());
    view->SetHorizontalNormalizedPosition(0.25f);
    Engine::RunFrame(0.016f);
    // The second frame would expose an event that is repeated while the content rests.
    Engine::RunFrame(0.016f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(Near(seen[0], Vector2(0.25f, 0.0f)));
}

}  // namespace
