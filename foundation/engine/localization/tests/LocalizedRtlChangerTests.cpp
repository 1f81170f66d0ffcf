/*
 * Checks the components that mirror a layout when the language changes its direction, and one that
 * reorders two siblings. The fixture offers two left-to-right and two right-to-left languages; a
 * test builds a node, turns on the flips it wants, switches the language and compares the values.
 * Going from one direction to the other mirrors or restores, while moving between two languages of
 * the same direction leaves things as they are. The sibling switcher is different: it goes by a
 * list of language names and ignores direction.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/engine/localization/LocalizedRtlChangers.h"
#include "foundation/engine/localization/LocalizedSiblingOrderSwitcher.h"
#include "foundation/engine/localization/tests/LocalizationTestSupport.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"
#include "platform/ui/tests/UiTestSupport.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

namespace Kestrel::Engine::Localization::Testing {
namespace {

using Platform::Vector2;
using Platform::Vector3;
using ::testing::ElementsAre;

// Having two languages for each direction lets a test tell a change of direction from a mere
// change of language.
class RtlChangerTest : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        scripted = &Platform::DataAsset::Create<ScriptedProvider>();
        scripted->names = {"English", "Arabic", "Farsi", "German"};
        scripted->rightToLeft = {"Arabic", "Farsi"};
        UseProviders({scripted});
        Localizator::Initialize("English");
    }
    // The frame belongs to the switch: the expectations that follow it describe the state after
    // the components have reacted to the new language.
    static void Switch(const char* language) {
        Localizator::SetCurrentLanguage(language);
        Platform::Engine::RunFrame(0.1f);
    }
    // Names in child order, index 0 first, so a test can compare the whole order in one
    // expectation.
    static std::vector<std::string> ChildNames(const Platform::Transform& parent) {
        std::vector<std::string> names;
        for (int i = 0; i < parent.childCount(); ++i) names.push_back(parent.GetChild(i).name());
        return names;
    }

    ScriptedProvider* scripted = nullptr;
};

TEST_F(RtlChangerTest, TheRectangleIsMirroredFromItsSavedValuesAndRestored) {
    Platform::SceneNode& node = Platform::SceneNode::Create("Panel");
    auto& rect = node.AddComponent<Platform::RectTransform>();
    rect.SetAnchorMin({0.1f, 0.2f});
    rect.SetAnchorMax({0.3f, 0.4f});
    rect.SetPivot({0.0f, 0.5f});
    rect.SetLocalScale({2.0f, 1.0f, 1.0f});
    rect.SetAnchoredPosition({15.0f, 5.0f});
    auto& changer = node.AddComponent<LocalizedRtlRectTransformChanger>();
    // Each property has its own flag, and these four are independent of the position and rotation
    // flips tested further down.
    changer._flipHorizontalScale = changer._flipHorizontalAnchors = changer._flipHorizontalPivot = true;
    changer._flipHorizontalAnchoredPosition = true;
    Platform::Engine::RunFrame(0.1f);  // left to right at start: nothing changes
    EXPECT_TRUE(Platform::Testing::Near(rect.anchorMin(), Vector2(0.1f, 0.2f)));

    Switch("Arabic");
    // The horizontal anchors are mirrored around the middle and trade places, so that the minimum
    // stays below the maximum: 1 - 0.3 = 0.7 becomes the new minimum and 1 - 0.1 = 0.9 the new
    // maximum. The pivot goes from 0 to 1 - 0 = 1, scale and position change sign, and the
    // vertical values stay.
    EXPECT_TRUE(Platform::Testing::Near(rect.anchorMin(), Vector2(0.7f, 0.2f)));
    EXPECT_TRUE(Platform::Testing::Near(rect.anchorMax(), Vector2(0.9f, 0.4f)));
    EXPECT_TRUE(Platform::Testing::Near(rect.pivot(), Vector2(1.0f, 0.5f)));
    EXPECT_TRUE(Platform::Testing::Near(rect.localScale(), Vector3(-2.0f, 1.0f, 1.0f)));
    EXPECT_TRUE(Platform::Testing::Near(rect.anchoredPosition(), Vector2(-15.0f, 5.0f)));

    // Another right-to-left language flips nothing; changes made meanwhile stay until the next flip.
    rect.SetLocalScale({3.0f, 1.0f, 1.0f});
    Switch("Farsi");
    EXPECT_TRUE(Platform::Testing::Near(rect.localScale(), Vector3(3.0f, 1.0f, 1.0f)));

    // The scale returns to the saved 2, and the 3 set under Arabic is dropped. Negating the
    // current value instead would give -3, and an outside change would then survive the way back.
    Switch("English");
    EXPECT_TRUE(Platform::Testing::Near(rect.anchorMin(), Vector2(0.1f, 0.2f)));
    EXPECT_TRUE(Platform::Testing::Near(rect.anchorMax(), Vector2(0.3f, 0.4f)));
    EXPECT_TRUE(Platform::Testing::Near(rect.pivot(), Vector2(0.0f, 0.5f)));
    EXPECT_TRUE(Platform::Testing::Near(rect.localScale(), Vector3(2.0f, 1.0f, 1.0f)));
    EXPECT_TRUE(Platform::Testing::Near(rect.anchoredPosition(), Vector2(15.0f, 5.0f)));
}

TEST_F(RtlChangerTest, PositionAndRotationFlips) {
    Platform::SceneNode& node = Platform::SceneNode::Create("Arrow");
    node.AddComponent<Platform::RectTransform>();
    node.transform().SetLocalPosition({4.0f, 2.0f, 1.0f});
    node.transform().SetEulerAngles({0.0f, 0.0f, 30.0f});
    auto& changer = node.AddComponent<LocalizedRtlRectTransformChanger>();
    changer._flipHorizontalPosition = changer._flipZRotation = true;
    // No frame has run in a left-to-right language before this switch, so the component has to
    // have the original values at hand already in its first frame.
    Switch("Arabic");
    const Platform::Transform& t = node.transform();
    EXPECT_TRUE(Platform::Testing::Near(t.localPosition(), Vector3(-4.0f, 2.0f, 1.0f)));
    // A turn of -30 degrees reads back as 360 - 30 = 330.
    EXPECT_NEAR(t.eulerAngles().z, 330.0f, 1e-3f);
    Switch("German");
    EXPECT_TRUE(Platform::Testing::Near(t.localPosition(), Vector3(4.0f, 2.0f, 1.0f)));
    EXPECT_NEAR(t.eulerAngles().z, 30.0f, 1e-3f);
}

TEST_F(RtlChangerTest, TheGroupReversesItsChildrenAroundThoseOutOfTheLayout) {
    Platform::SceneNode& row = Platform::SceneNode::Create("Row");
    auto& group = row.AddComponent<Platform::HorizontalLayoutGroup>();
    // The four paddings differ, so an exchange of the wrong sides would show in the comparison.
    group.SetPadding(Platform::RectOffset{.left = 10, .right = 30, .top = 1, .bottom = 2});
    group.SetChildAlignment(Platform::TextAnchor::MiddleLeft);
    for (const char* name : {"A", "B", "C"}) {
        Platform::SceneNode& child = Platform::SceneNode::Create(name);
        child.AddComponent<Platform::RectTransform>().SetParent(&row.transform(), false);
    }
    // B leaves the layout but remains a child. A and C trade indexes 0 and 2 around it, and B
    // keeps index 1.
    row.transform().GetChild(1).sceneNode().AddComponent<Platform::LayoutElement>().SetIgnoreLayout(true);
    auto& changer = row.AddComponent<LocalizedRtlHorizontalLayoutGroupChanger>();
    changer._flipHorizontalChildren = changer._flipHorizontalPadding = changer._flipHorizontalChildAligment = true;

    Switch("Arabic");
    EXPECT_THAT(ChildNames(row.transform()), ElementsAre("C", "B", "A"));
    EXPECT_EQ(group.padding(), (Platform::RectOffset{.left = 30, .right = 10, .top = 1, .bottom = 2}));
    EXPECT_EQ(group.childAlignment(), Platform::TextAnchor::MiddleRight);
    // Reversing again for a second right-to-left language would bring back A, B, C.
    Switch("Farsi");
    EXPECT_THAT(ChildNames(row.transform()), ElementsAre("C", "B", "A"));
    Switch("English");
    EXPECT_THAT(ChildNames(row.transform()), ElementsAre("A", "B", "C"));
    EXPECT_EQ(group.padding(), (Platform::RectOffset{.left = 10, .right = 30, .top = 1, .bottom = 2}));
    EXPECT_EQ(group.childAlignment(), Platform::TextAnchor::MiddleLeft);
}

TEST_F(RtlChangerTest, LabelAlignmentsTradeSidesAndCentredOnesStay) {
    using Platform::LabelAlignment;
    // An alignment as set under English and the one expected under Arabic.
    struct Case {
        LabelAlignment start, mirrored;
    };
    // Left and right trade while the vertical part of the name is kept. Centred and justified
    // alignments have no opposite side and must come out unchanged.
    for (const Case& c : {Case{LabelAlignment::TopLeft, LabelAlignment::TopRight},
                          Case{LabelAlignment::CaplineRight, LabelAlignment::CaplineLeft},
                          Case{LabelAlignment::MiddleCenter, LabelAlignment::MiddleCenter},
                          Case{LabelAlignment::BottomJustified, LabelAlignment::BottomJustified}}) {
        // The starting alignment is meant as the left-to-right one, so the language has to be
        // English before the label and its changer are made.
        Localizator::SetCurrentLanguage("English");
        Platform::SceneNode& node = Platform::SceneNode::Create("Label");
        auto& label = node.AddComponent<Platform::RichTextLabel>();
        label.SetAlignment(c.start);
        auto& changer = node.AddComponent<LocalizedRtlRichTextChanger>();
        // The second flag makes the changer set the label's direction as well; the checks below
        // expect it on under Arabic and off again under English.
        changer._flipHorizontalTextAllignment = changer._forceSetRtl = true;
        Switch("Arabic");
        // The starting alignment is printed on failure, since the loop would otherwise not tell
        // which case broke.
        EXPECT_EQ(label.alignment(), c.mirrored) << Platform::ToString(c.start);
        EXPECT_TRUE(label.isRightToLeft());
        Switch("English");
        EXPECT_EQ(label.alignment(), c.start);
        EXPECT_FALSE(label.isRightToLeft());
    }
}

TEST_F(RtlChangerTest, AChangerWithoutATargetDoesNothing) {
    Platform::SceneNode& node = Platform::SceneNode::Create("Empty");
    // The node has no layout group, no label and no RectTransform, so each of the three changers
    // lacks the component it works on.
    node.AddComponent<LocalizedRtlHorizontalLayoutGroupChanger>()._flipHorizontalChildren = true;
    node.AddComponent<LocalizedRtlRichTextChanger>()._flipHorizontalTextAllignment = true;
    node.AddComponent<LocalizedRtlRectTransformChanger>()._flipHorizontalScale = true;  // a plain transform
    EXPECT_NO_THROW(Switch("Arabic"));
    // The scale flip is turned on, yet the scale stays at one: a plain Transform is left alone,
    // and nothing is logged about it.
    EXPECT_TRUE(Platform::Testing::Near(node.transform().localScale(), Vector3::one));
    EXPECT_EQ(log.Count(Platform::LogType::Error), 0u);
}

TEST_F(RtlChangerTest, TheSiblingSwitcherPutsTheSecondFirstOnlyForItsLanguages) {
    Platform::SceneNode& parent = Platform::SceneNode::Create("Parent");
    Platform::SceneNode& first = Platform::SceneNode::Create("First");
    Platform::SceneNode& second = Platform::SceneNode::Create("Second");
    first.transform().SetParent(&parent.transform());
    second.transform().SetParent(&parent.transform());
    auto& switcher = parent.AddComponent<LocalizedSiblingOrderSwitcher>();
    // Farsi is right-to-left too but is not listed here, so it counts as a language for the normal
    // order.
    switcher._languages = {"Arabic"};
    switcher._sibling1 = Platform::Ref<Platform::SceneNode>(&first);
    switcher._sibling2 = Platform::Ref<Platform::SceneNode>(&second);

    Switch("Arabic");
    EXPECT_THAT(ChildNames(parent.transform()), ElementsAre("Second", "First"));
    // Leaving the listed language puts the first sibling back in front, even though the direction
    // has not changed.
    Switch("Farsi");
    EXPECT_THAT(ChildNames(parent.transform()), ElementsAre("First", "Second"));
    Switch("Arabic");
    EXPECT_THAT(ChildNames(parent.transform()), ElementsAre("Second", "First"));
    Switch("English");
    EXPECT_THAT(ChildNames(parent.transform()), ElementsAre("First", "Second"));

    // Without both siblings it does nothing.
    switcher._sibling1 = {};
    // The order before this switch is First, Second. A working switcher would turn it round for
    // Arabic, so an unchanged order shows that the missing sibling stopped it.
    Switch("Arabic");
    EXPECT_THAT(ChildNames(parent.transform()), ElementsAre("First", "Second"));
}

}  // namespace
}  // namespace Kestrel::Engine::Localization::Testing
