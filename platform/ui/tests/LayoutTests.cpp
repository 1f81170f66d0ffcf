/*
 * Checks how layout groups measure their children and then size and place them. Tests build a
 * group under one canvas, give the children sizes through layout elements, and start the layout
 * either at once through the rebuilder or by running a frame, which also proves that a setter
 * marked the group. Results are read as distances from the group's left and top edges, so they can
 * be compared directly with padding, spacing and sizes. The last part overrides a grid's placement
 * in a derived type.
 */
#include <gtest/gtest.h>

#include <utility>

#include "platform/engine/Sprite.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/tests/UiTestSupport.h"

using namespace Platform;
using Platform::Testing::Near;

namespace {

class LayoutTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = &MakeCanvas(1000, 1000);
    }

    RectTransform& Group(Vector2 size) { return MakeRect("group", size, &RectOf(*canvas)); }
    // A size of -1 counts as not set. The 10 by 10 start size is just a filler that a group
    // controlling its children's sizes replaces.
    static RectTransform& Child(RectTransform& parent, float preferredWidth, float preferredHeight = -1.0f) {
        RectTransform& child = MakeRect("child", {10, 10}, &parent);
        LayoutElement& e = child.sceneNode().AddComponent<LayoutElement>();
        e.SetPreferredWidth(preferredWidth);
        e.SetPreferredHeight(preferredHeight);
        return child;
    }
    // A child's left and right edges from the group's left edge.
    static std::pair<float, float> Span(const RectTransform& group, const RectTransform& child) {
        // The local position is that of the child's pivot, seen from the group's pivot. Adding the
        // child's own xMin gives its left edge, and taking off the group's xMin moves the origin
        // to the group's edge. For a child 50 wide at x = -115 in a group 300 wide, both with
        // centred pivots: -115 - 25 + 150 = 10.
        const float left = child.localPosition().x + child.rect().xMin() - group.rect().xMin();
        return {left, left + child.rect().width};
    }
    // Measured downwards, so 0 is the group's upper edge and larger values lie lower.
    static float Top(const RectTransform& group, const RectTransform& child) {
        return group.rect().yMax() - (child.localPosition().y + child.rect().yMax());
    }

    Canvas* canvas = nullptr;
};

TEST_F(LayoutTest, HorizontalGroupPlacesPreferredWidthsWithPaddingAndSpacing) {
    RectTransform& group = Group({300, 100});
    HorizontalLayoutGroup& layout = group.sceneNode().AddComponent<HorizontalLayoutGroup>();
    layout.SetPadding({10, 10, 0, 0});
    layout.SetSpacing(5);
    // Otherwise the spare width would be shared among the children, and they would not keep their
    // preferred 50 and 100.
    layout.SetChildForceExpandWidth(false);
    RectTransform& a = Child(group, 50);
    RectTransform& b = Child(group, 100);
    LayoutRebuilder::RebuildLayoutNow(group);
    EXPECT_TRUE(Near(Vector2(Span(group, a).first, Span(group, a).second), Vector2(10, 60)));
    EXPECT_TRUE(Near(Vector2(Span(group, b).first, Span(group, b).second), Vector2(65, 165)));
    EXPECT_NEAR(a.rect().height, 100, 1e-4f);  // the other axis: expanded to the inner height

    // The children and the spacing take 155 of the inner 280. Half of the spare 125 is 62.5, and
    // with the left padding the first child starts at 72.5.
    layout.SetChildAlignment(TextAnchor::MiddleCenter);
    Engine::RunFrame(0.016f);  // marked by the setter, laid out in the layout phase
    EXPECT_TRUE(Near(Vector2(Span(group, a).first, Span(group, a).second), Vector2(72.5f, 122.5f)));
    EXPECT_TRUE(Near(Vector2(Span(group, b).first, Span(group, b).second), Vector2(127.5f, 227.5f)));

    // Both paddings, both children and one spacing: 10 + 50 + 5 + 100 + 10.
    EXPECT_FLOAT_EQ(layout.preferredWidth(), 175.0f);
    ContentSizeFitter& fitter = group.sceneNode().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(FitMode::PreferredSize);
    Engine::RunFrame(0.016f);
    EXPECT_NEAR(group.rect().width, 175.0f, 1e-4f);

    // A new child, an ignored one and an inactive one: only the new one joins.
    RectTransform& c = Child(group, 20);
    Child(group, 500).sceneNode().GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    Child(group, 500).sceneNode().SetActive(false);
    Engine::RunFrame(0.016f);
    // The new child adds its 20 and one more spacing of 5 to the 175. It starts at 10 + 50 + 5 +
    // 100 + 5 = 170; either of the 500 wide children would show up clearly if it were counted.
    EXPECT_NEAR(group.rect().width, 200.0f, 1e-4f);
    EXPECT_TRUE(Near(Vector2(Span(group, c).first, Span(group, c).second), Vector2(170, 190)));
}

TEST_F(LayoutTest, FlexibleSpaceAndUncontrolledChildren) {
    RectTransform& group = Group({100, 400});
    VerticalLayoutGroup& layout = group.sceneNode().AddComponent<VerticalLayoutGroup>();
    RectTransform& a = Child(group, -1, 100);
    RectTransform& b = Child(group, -1, 100);
    b.sceneNode().GetComponent<LayoutElement>()->SetFlexibleHeight(3);
    layout.SetChildForceExpandHeight(false);
    LayoutRebuilder::RebuildLayoutNow(group);
    // 200 left over, all to the only flexible child.
    EXPECT_NEAR(a.rect().height, 100, 1e-4f);
    EXPECT_NEAR(b.rect().height, 300, 1e-4f);
    EXPECT_NEAR(Top(group, b), 100, 1e-4f);

    // Force expand: every child counts flexible at least 1 (1 and 3 share 200).
    layout.SetChildForceExpandHeight(true);
    // The first child's unset flexible height counts as 1, so it gets 100 + 200 * 1 / 4 = 150 and
    // the other 100 + 200 * 3 / 4 = 250.
    LayoutRebuilder::RebuildLayoutNow(group);
    EXPECT_NEAR(a.rect().height, 150, 1e-4f);
    EXPECT_NEAR(b.rect().height, 250, 1e-4f);

    // Too little room: sizes go from preferred towards minimum.
    a.sceneNode().GetComponent<LayoutElement>()->SetMinHeight(50);
    b.sceneNode().GetComponent<LayoutElement>()->SetMinHeight(50);
    // The minimums add up to 100 and the preferred heights to 200. A height of 150 lies halfway,
    // so each child stands halfway between 50 and 100.
    group.SetSizeDelta({100, 150});
    LayoutRebuilder::RebuildLayoutNow(group);
    EXPECT_NEAR(a.rect().height, 75, 1e-4f);

    // Without size control the children keep their sizes and are only placed.
    layout.SetChildControlHeight(false);
    layout.SetChildControlWidth(false);
    a.SetSizeDelta({10, 30});
    b.SetSizeDelta({20, 40});
    layout.SetChildForceExpandHeight(false);
    LayoutRebuilder::RebuildLayoutNow(group);
    EXPECT_NEAR(b.rect().height, 40, 1e-4f);
    // The first child's own 30 now decides where the second starts, as there is no spacing or
    // padding.
    EXPECT_NEAR(Top(group, b), 30, 1e-4f);
    EXPECT_NEAR(b.rect().width, 20, 1e-4f);
}

TEST_F(LayoutTest, NestedGroupsMeasureBottomUp) {
    RectTransform& column = Group({500, 500});
    VerticalLayoutGroup& outer = column.sceneNode().AddComponent<VerticalLayoutGroup>();
    outer.SetSpacing(10);
    for (int row = 0; row < 2; ++row) {
        RectTransform& line = MakeRect("row", {10, 10}, &column);
        HorizontalLayoutGroup& inner = line.sceneNode().AddComponent<HorizontalLayoutGroup>();
        inner.SetPadding({5, 5, 5, 5});
        Child(line, 40, 30);
        Child(line, 60, 20);
    }
    LayoutRebuilder::RebuildLayoutNow(column);
    // A row is 5 + 40 + 60 + 5 = 110 wide and, by its taller child, 5 + 30 + 5 = 40 high. The
    // column takes the widest row but adds up the heights.
    EXPECT_FLOAT_EQ(outer.preferredWidth(), 110.0f);
    EXPECT_FLOAT_EQ(outer.preferredHeight(), 40.0f + 10.0f + 40.0f);

    // A leaf's change marks the outermost group of the chain; the next layout phase measures up.
    RectTransform& leaf = *AsRectTransform(column.GetChild(1).GetChild(0));
    // No rebuild is asked for here, so the frame alone must carry the change up through the row to
    // the column: 5 + 140 + 60 + 5 = 210, now wider than the first row's 110.
    leaf.sceneNode().GetComponent<LayoutElement>()->SetPreferredWidth(140);
    Engine::RunFrame(0.016f);
    EXPECT_FLOAT_EQ(outer.preferredWidth(), 210.0f);
}

TEST_F(LayoutTest, SizesOfTheHighestPriorityWinAndUnsetOnesFallBack) {
    Texture2D& texture = Texture2D::Create(64, 64);
    RectTransform& rect = MakeRect("image", {10, 10}, &RectOf(*canvas));
    Image& image = rect.sceneNode().AddComponent<Image>();
    image.SetSprite(&Sprite::Create(texture, Rect(0, 0, 64, 32), Vector2(0.5f, 0.5f)));
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rect), 64.0f);
    LayoutElement& element = rect.sceneNode().AddComponent<LayoutElement>();
    element.SetPreferredWidth(10);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rect), 10.0f);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(rect), 32.0f);  // unset there: the image's
    element.SetMinWidth(25);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rect), 25.0f);  // never below the minimum
    // Disabling the element takes away its preferred 10 and its minimum 25 together, which brings
    // back the image's 64. A flexible width that nothing supplies reads as 0.
    element.SetEnabled(false);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rect), 64.0f);
    EXPECT_FLOAT_EQ(LayoutUtility::GetFlexibleWidth(rect), 0.0f);
}

TEST_F(LayoutTest, GridFillsRowsOfCells) {
    RectTransform& grid = Group({500, 400});
    // Moves the grid's local origin to its upper left corner. Span and Top measure from the edges,
    // so the expected numbers do not depend on it.
    grid.SetPivot({0, 1});
    GridLayoutGroup& layout = grid.sceneNode().AddComponent<GridLayoutGroup>();
    layout.SetPadding({10, 10, 10, 10});
    layout.SetCellSize({100, 50});
    layout.SetSpacing({20, 5});
    RectTransform* cells[6];
    for (RectTransform*& c : cells) c = &MakeRect("cell", {1, 1}, &grid);
    LayoutRebuilder::RebuildLayoutNow(grid);
    // (500 - 20 + 20) / 120: four columns.
    EXPECT_TRUE(Near(Vector2(Span(grid, *cells[3]).first, Top(grid, *cells[3])), Vector2(10 + 3 * 120, 10)));
    EXPECT_TRUE(Near(Vector2(Span(grid, *cells[4]).first, Top(grid, *cells[4])), Vector2(10, 10 + 55)));
    EXPECT_TRUE(Near(cells[4]->rect().size(), Vector2(100, 50)));
    // Six cells in four columns need two rows. The last row has no spacing after it, hence the -
    // 5.
    EXPECT_FLOAT_EQ(layout.preferredHeight(), 20 + 2 * 55 - 5);

    layout.SetConstraint(GridConstraint::FixedColumnCount);
    layout.SetConstraintCount(0);  // counts as 1
    EXPECT_EQ(layout.constraintCount(), 1);
    LayoutRebuilder::RebuildLayoutNow(grid);
    // In a single column, cell 5 stands in row 5, below five steps of 50 + 5.
    EXPECT_TRUE(Near(Vector2(Span(grid, *cells[5]).first, Top(grid, *cells[5])), Vector2(10, 10 + 5 * 55)));
    EXPECT_FLOAT_EQ(layout.preferredWidth(), 20 + 100);

    // Two columns filled from the upper-right corner.
    layout.SetConstraintCount(2);
    layout.SetStartCorner(GridCorner::UpperRight);
    LayoutRebuilder::RebuildLayoutNow(grid);
    // The start corner changes the order of filling, not where the block of columns stands: cell 0
    // takes the right column at 130 and cell 1 the left one at 10. Cell 5 is the second in row 2,
    // so it is on the left as well.
    EXPECT_TRUE(Near(Vector2(Span(grid, *cells[0]).first, Top(grid, *cells[0])), Vector2(10 + 120, 10)));
    EXPECT_TRUE(Near(Vector2(Span(grid, *cells[1]).first, Top(grid, *cells[1])), Vector2(10, 10)));
    EXPECT_TRUE(Near(Vector2(Span(grid, *cells[5]).first, Top(grid, *cells[5])), Vector2(10, 10 + 2 * 55)));
}

// A grid that picks its column count from its own width before laying out.
struct FittingGrid : ComponentT<FittingGrid, GridLayoutGroup> {
    // The constraint has to be set before the base class places the cells, since that step uses
    // it. The cast drops a part of a column, and a grid too narrow for one cell gives 0, which the
    // setter counts as 1.
    void PlaceHorizontal() override {
        const float width = rectTransform().rect().width;
        SetConstraint(GridConstraint::FixedColumnCount);
        SetConstraintCount(static_cast<int>((width - padding().horizontal() + spacing().x) / (cellSize().x + spacing().x)));
        GridLayoutGroup::PlaceHorizontal();
    }
    void PlaceVertical() override { GridLayoutGroup::PlaceVertical(); }
};

TEST_F(LayoutTest, DerivedGroupsOverrideMeasureAndPlace) {
    RectTransform& grid = Group({250, 400});
    FittingGrid& layout = grid.sceneNode().AddComponent<FittingGrid>();
    for (int i = 0; i < 5; ++i) MakeRect("cell", {1, 1}, &grid);
    LayoutRebuilder::RebuildLayoutNow(grid);
    // The test sets no constraint itself, so these values show that the rebuild went through the
    // derived PlaceHorizontal.
    EXPECT_EQ(layout.constraintCount(), 2);
    EXPECT_EQ(layout.constraint(), GridConstraint::FixedColumnCount);
}

}  // namespace
