/*
 * Tests the layout helpers by building small rectangle trees, running frames by hand and comparing
 * the resulting sizes, anchors and offsets. Several helpers react to the width of a parent or of
 * an ancestor found by name, and some cases sit exactly on the width where they switch. Where a
 * component needs its settings at creation, it is added to an inactive node, configured and only
 * then activated. The second fixture adds images of known size for the helpers that work from
 * preferred widths.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "foundation/components/ui/LayoutFitters.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/ui/tests/UiTestSupport.h"

namespace Kestrel::Components {
namespace {

using Platform::RectTransform;
using Platform::Vector2;
using Platform::Testing::Near;

class LayoutFitterTest : public Platform::Testing::UiTest {
protected:
    static void Frame() { Platform::Engine::RunFrame(0.1f); }
    template <class T>
    static T& Add(RectTransform& rect) {
        return rect.sceneNode().AddComponent<T>();
    }
};

TEST_F(LayoutFitterTest, TheGridTakesAsManyColumnsAsFit) {
    struct Case {
        float width;
        float cell;
        float spacing;
        int columns;
    };
    // (500 - 20 + 20) / 120 = 4.17; a step of 0 or less, or a cell wider than the grid, gives one.
    for (const Case& c : {Case{500, 100, 20, 4}, Case{0, 0, 0, 1}, Case{500, 0, 0, 1}, Case{500, 10, -20, 1},
                          Case{50, 100, 20, 1}, Case{260, 100, 20, 2}}) {
        // The padding takes 20 from the width and one spacing is added back, as the last column
        // needs no gap after it: 260 gives 260 / 120 = 2.17, so 2 columns, while 50 gives 0.42 and
        // is raised to 1.
        RectTransform& rect = MakeRect("grid", {c.width, 100});
        auto& grid = Add<FlexibleColumnGridLayout>(rect);
        grid.SetPadding(Platform::RectOffset{10, 10, 0, 0});
        grid.SetCellSize({c.cell, 100});
        grid.SetSpacing({c.spacing, 20});
        EXPECT_EQ(grid.ColumnCount(), c.columns) << c.width << " " << c.cell << " " << c.spacing;
        // The count can be asked for before any layout; after PlaceHorizontal it must also stand
        // in the grid's constraint, which is what the placing of the cells goes by.
        grid.PlaceHorizontal();
        EXPECT_EQ(grid.constraint(), Platform::GridConstraint::FixedColumnCount);
        EXPECT_EQ(grid.constraintCount(), c.columns);
    }
}

TEST_F(LayoutFitterTest, TheGridLaysItsChildrenOutInTheColumnsThatFit) {
    RectTransform& rect = MakeRect("grid", {500, 400});
    auto& grid = Add<FlexibleColumnGridLayout>(rect);
    grid.SetCellSize({100, 100});
    grid.SetSpacing({20, 20});
    grid.SetPadding(Platform::RectOffset{10, 10, 0, 0});
    for (int i = 0; i < 5; ++i) MakeRect("cell" + std::to_string(i), {10, 10}, &rect);
    Frame();
    // Four in the first row, the fifth below the first.
    EXPECT_FLOAT_EQ(rect.GetChild(4).localPosition().x, rect.GetChild(0).localPosition().x);
    EXPECT_LT(rect.GetChild(4).localPosition().y, rect.GetChild(3).localPosition().y);
    EXPECT_FLOAT_EQ(rect.GetChild(3).localPosition().y, rect.GetChild(0).localPosition().y);
}

TEST_F(LayoutFitterTest, PanelsShareTheParentsWidth) {
    struct Case {
        float parentWidth;
        float left;
        float right;
    };
    // Each pair adds up to the parent's width. At 800 the right panel is at its minimum of 300 and
    // the left one has the remaining 500.
    for (const Case& c : {Case{1000, 600, 400}, Case{800, 500, 300}}) {
        RectTransform& parent = MakeRect("parent", {c.parentWidth, 600});
        RectTransform& left = MakeRect("left", {100, 600}, &parent);
        RectTransform& right = MakeRect("right", {100, 600}, &parent);
        Add<LeftPanelFillAreaFitter>(left).MinWidth = 300;
        Add<RightPanelMinSizedFitter>(right).MinWidth = 300;
        Frame();
        EXPECT_FLOAT_EQ(left.sizeDelta().x, c.left) << c.parentWidth;
        EXPECT_FLOAT_EQ(left.sizeDelta().y, 600);
        EXPECT_FLOAT_EQ(right.sizeDelta().x, c.right) << c.parentWidth;
    }
}

TEST_F(LayoutFitterTest, TheAlignmentSwitchesOnceEachWay) {
    RectTransform& parent = MakeRect("parent", {100, 100});
    RectTransform& block = MakeRect("block", {100, 50}, &parent);
    auto& switcher = Add<AlignmentSwitcher>(block);
    switcher.Pivot1 = {0, 0};
    switcher.Anchor1 = AlignmentSwitcher::AnchorPresets::BottomLeft;
    switcher.AnchoredPosition1 = {5, 5};
    switcher.Pivot2 = {0.5f, 1};
    switcher.Anchor2 = AlignmentSwitcher::AnchorPresets::TopCenter;
    switcher.AnchorOffset2 = {1, 2};
    switcher.AnchoredPosition2 = {0, -10};
    // A pivot that neither set of values uses, so a write by the switcher would show; the same
    // goes for 0.9 further down.
    block.SetPivot({0.3f, 0.3f});
    Frame();  // exactly as wide: the editor's layout stands
    EXPECT_FALSE(switcher.mode2());
    EXPECT_TRUE(Near(block.pivot(), Vector2(0.3f, 0.3f)));

    // The parent is now wider than the block, so the second set of values applies; TopCenter gives
    // an anchor of (0.5, 1).
    parent.SetSizeDelta({300, 100});
    Frame();
    EXPECT_TRUE(switcher.mode2());
    EXPECT_TRUE(Near(block.pivot(), Vector2(0.5f, 1)));
    EXPECT_TRUE(Near(block.anchorMin(), Vector2(0.5f, 1)));
    EXPECT_TRUE(Near(block.anchoredPosition(), Vector2(0, -10)));  // replaces the preset's offset
    block.SetPivot({0.9f, 0.9f});
    Frame();  // applied once, not every frame
    EXPECT_TRUE(Near(block.pivot(), Vector2(0.9f, 0.9f)));

    // Back at equal width the first set is applied, although it was not at the start, because this
    // time the mode changes.
    parent.SetSizeDelta({100, 100});
    Frame();
    EXPECT_FALSE(switcher.mode2());
    EXPECT_TRUE(Near(block.pivot(), Vector2(0, 0)));
    EXPECT_TRUE(Near(block.anchorMax(), Vector2(0, 0)));
    EXPECT_TRUE(Near(block.anchoredPosition(), Vector2(5, 5)));
}

TEST_F(LayoutFitterTest, TheFitterSwitchesOnFromTheStartWidth) {
    RectTransform& target = MakeRect("Target", {300, 100});
    RectTransform& holder = MakeRect("holder", {100, 100}, &target);
    RectTransform& text = MakeRect("text", {100, 40}, &holder);
    text.SetAnchorMin({0, 0.5f});
    text.SetAnchorMax({1, 0.5f});
    auto& fitter = Add<Platform::ContentSizeFitter>(text);
    // The fitter starts disabled, so finding it enabled later shows that the switcher did it.
    fitter.SetEnabled(false);
    text.sceneNode().SetActive(false);
    auto& switcher = Add<ContentSizeFitterSwitcher>(text);
    switcher.LeftOffset = 12;
    switcher.StartWidth = 300;
    switcher.TargetTransformName = "Target";
    text.sceneNode().SetActive(true);  // created now, with its settings
    EXPECT_FLOAT_EQ(text.offsetMin().x, 12);
    EXPECT_FLOAT_EQ(text.offsetMax().x, 0);

    Frame();  // exactly StartWidth
    // The limit itself counts as reached: 300 switches the fitter on, and 299 further down
    // switches it off again.
    EXPECT_TRUE(fitter.enabled());
    EXPECT_TRUE(switcher.isTurnedOn());
    // Moves the left edge away from 12, so the last check shows that switching off puts the offset
    // back.
    text.SetOffsetMin({30, text.offsetMin().y});
    target.SetSizeDelta({299, 100});
    Frame();
    EXPECT_FALSE(fitter.enabled());
    EXPECT_FLOAT_EQ(text.offsetMin().x, 12);
}

TEST_F(LayoutFitterTest, WithoutAMatchingAncestorTheFitterIsLeftAlone) {
    RectTransform& parent = MakeRect("Other", {500, 100});
    RectTransform& text = MakeRect("text", {100, 40}, &parent);
    auto& fitter = Add<Platform::ContentSizeFitter>(text);
    auto& switcher = Add<ContentSizeFitterSwitcher>(text);
    switcher.TargetTransformName = "Target";
    // The parent is 500 wide, below this limit, so a switcher that fell back on it would turn the
    // fitter off.
    switcher.StartWidth = 1000;
    Frame();
    Frame();
    EXPECT_TRUE(fitter.enabled());
    EXPECT_FALSE(switcher.isTurnedOn());
}

TEST_F(LayoutFitterTest, TheWidthFollowerCopiesTheTargetUpToItsMaximum) {
    RectTransform& target = MakeRect("Content", {640, 100});
    RectTransform& follower = MakeRect("follower", {10, 30}, &target);
    follower.sceneNode().SetActive(false);
    auto& component = Add<ContentWidthFollower>(follower);
    // Set while the node is inactive, so the name is in place before the component starts to work.
    component.TargetTransformName = "Content";
    follower.sceneNode().SetActive(true);
    EXPECT_EQ(component.MaxWidth, std::numeric_limits<float>::max());
    Frame();
    EXPECT_TRUE(Near(follower.sizeDelta(), Vector2(640, 30)));
    // The width becomes the smaller of 640 and 200; the height keeps its 30.
    component.MaxWidth = 200;
    Frame();
    EXPECT_TRUE(Near(follower.sizeDelta(), Vector2(200, 30)));
}

class PreferredWidthTest : public LayoutFitterTest {
protected:
    // An image whose sprite is width x height pixels: that many canvas units without canvas.
    static Platform::Image& MakeImage(RectTransform& rect, float width, float height) {
        auto& image = Add<Platform::Image>(rect);
        // The texture is 1024 wide, so the widest sprite used here, 999 pixels, lies within it.
        image.SetSprite(&Platform::Sprite::Create(Platform::Texture2D::Create(1024, 1024),
                                                  Platform::Rect(0, 0, width, height), Vector2(0.5f, 0.5f), 100.0f));
        return image;
    }
};

TEST_F(PreferredWidthTest, TheAnimatorScalesTheWidestElementAndClampsANegativeRatio) {
    RectTransform& root = MakeRect("root", {10, 10});
    auto& element = Add<Platform::LayoutElement>(root);
    MakeImage(MakeRect("narrow", {1, 1}, &root), 80, 10);
    MakeImage(MakeRect("wide", {1, 1}, &root), 120, 10);
    auto& hidden = MakeRect("hidden", {1, 1}, &root);
    MakeImage(hidden, 500, 10);
    hidden.sceneNode().SetActive(false);  // only active descendants count
    auto& animator = Add<LayoutElementPreferedSizeAnimator>(root);
    animator.SetRatio(0.5f);
    Frame();
    // Half of the widest active image: 0.5 * 120 = 60. The hidden one would have given 250.
    EXPECT_FLOAT_EQ(element.preferredWidth(), 60);
    animator.SetRatio(-1);
    Frame();
    // The negative ratio is raised to 0, both in the resulting width and in the value that Ratio()
    // returns.
    EXPECT_FLOAT_EQ(element.preferredWidth(), 0);
    EXPECT_EQ(animator.Ratio(), 0.0f);
}

TEST_F(PreferredWidthTest, TheSizeFitterSumsItsChildrenWithTheGroupsSpacing) {
    RectTransform& row = MakeRect("row", {10, 50});
    auto& element = Add<Platform::LayoutElement>(row);
    auto& group = Add<Platform::HorizontalLayoutGroup>(row);
    group.SetPadding(Platform::RectOffset{5, 7, 0, 0});
    group.SetSpacing(10);
    MakeImage(MakeRect("a", {1, 1}, &row), 40, 10);
    // Of a child's elements the highest priority decides.
    RectTransform& b = MakeRect("b", {1, 1}, &row);
    MakeImage(b, 999, 10);
    auto& preferred = Add<Platform::LayoutElement>(b);
    preferred.SetPreferredWidth(60);
    // The image on the same node has a lower priority, so its 999 gives way to the 60.
    preferred.SetLayoutPriority(2);
    Add<Platform::LayoutElement>(MakeRect("empty", {1, 1}, &row));  // no preferred width: left out
    Add<LayoutElementPreferedSizeFitter>(row);
    Frame();
    // The terms are left padding, a, one spacing, b and right padding. The empty child adds no
    // second spacing, or the sum would be 132.
    EXPECT_FLOAT_EQ(element.preferredWidth(), 5 + 40 + 10 + 60 + 7);
    EXPECT_FLOAT_EQ(row.rect().width, 122);
}

TEST_F(PreferredWidthTest, ASizeFitterWithoutSizedChildrenNeverChangesTheSize) {
    RectTransform& row = MakeRect("row", {10, 50});
    auto& element = Add<Platform::LayoutElement>(row);
    element.SetPreferredWidth(33);
    Add<Platform::LayoutElement>(MakeRect("a", {1, 1}, &row));
    auto& fitter = Add<LayoutElementPreferedSizeFitter>(row);
    Frame();
    Frame();
    // With no child width to add up, the fitter writes nothing: the element keeps its 33 and the
    // rectangle its 10, also after a second frame.
    EXPECT_FLOAT_EQ(element.preferredWidth(), 33);
    EXPECT_FLOAT_EQ(row.rect().width, 10);
    Platform::RecordingLogSink log;
    fitter.HHH();
    EXPECT_TRUE(log.Contains(Platform::LogType::Log, "Refresh"));
}

TEST_F(PreferredWidthTest, TheImageFitterScalesTheImagesPreferredSize) {
    RectTransform& rect = MakeRect("picture", {10, 10});
    MakeImage(rect, 100, 50);
    auto& element = Add<Platform::LayoutElement>(rect);
    auto& fitter = Add<LayoutElementPreferedImageSizeFitter>(rect);
    fitter._scale = 2;
    Frame();
    // The sprite is 100 x 50, so a scale of 2 gives 200 x 100; the width is read from the element
    // and the height from the rectangle, which must have been resized too.
    EXPECT_FLOAT_EQ(element.preferredWidth(), 200);
    EXPECT_FLOAT_EQ(rect.rect().height, 100);
}

}  // namespace
}  // namespace Kestrel::Components
