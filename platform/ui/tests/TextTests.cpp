/*
 * Checks text layout from the bare generator up to the components that draw with it. The generator
 * turns a string and its settings into characters with cursor positions and into lines; Text and
 * RichTextLabel feed it and turn the result into vertices and preferred sizes. The expected
 * numbers rest on characters half as wide as the font size and lines as high as it. Tests that
 * need a canvas use the fixture, the others a separate suite, because GoogleTest does not allow
 * TEST and TEST_F in one suite.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextGenerator.h"
#include "platform/ui/tests/UiTestSupport.h"

using namespace Platform;
using Platform::Testing::Near;

namespace {

using TextTest = Testing::UiTest;

TEST_F(TextTest, GeneratorWorksInCanvasPixelsWithWholeLineHeights) {
    Canvas& canvas = MakeCanvas();
    canvas.SetScaleFactor(2.0f);
    RectTransform& rect = MakeRect("label", {200, 100}, &RectOf(canvas));
    rect.SetPivot({0, 1});
    Text& text = rect.sceneNode().AddComponent<Text>();
    text.SetFontSize(20);
    text.SetText("ab\ncd");
    TextGenerator& generator = text.cachedTextGenerator();
    generator.Refresh(text);
    ASSERT_EQ(generator.characterCount(), 6);  // five code points and the caret
    EXPECT_TRUE(Near(generator.characters()[1].cursorPosition, Vector2(20, 0)));
    // Index 3 is the c, because the line break at index 2 counts as a character too. The pivot is
    // the upper-left corner, so y runs downwards from 0.
    EXPECT_TRUE(Near(generator.characters()[3].cursorPosition, Vector2(0, -40)));
    EXPECT_TRUE(Near(generator.characters()[5].cursorPosition, Vector2(40, -40)));
    ASSERT_EQ(generator.lineCount(), 2);
    EXPECT_EQ(generator.lines()[0].height, 40);
    EXPECT_EQ(generator.lines()[1].startCharIdx, 3);

    // Drawn: one cell per visible character, in canvas units.
    text.UpdateGeometry();
    const VertexBuffer& v = text.canvasRenderer().vertices();
    // Four visible characters take four vertices each; the line break draws nothing. The pixel
    // results are divided by the scale factor, so a cell is 10 x 20 canvas units, with vertex 0 at
    // its lower left and vertex 2 at its upper right.
    ASSERT_EQ(v.vertexCount(), 16);
    EXPECT_TRUE(Near(v.vertex(0).position, Vector3(0, -20, 0)));
    EXPECT_TRUE(Near(v.vertex(2).position, Vector3(10, 0, 0)));

    // Preferred sizes in canvas units: widest line unwrapped, lines wrapped at the width.
    text.SetText("ab\ncde");
    EXPECT_FLOAT_EQ(text.preferredWidth(), 30.0f);
    EXPECT_FLOAT_EQ(text.preferredHeight(), 40.0f);
}

TEST(TextGeneratorTest, WrapsAtBlanksBreaksLongWordsAndAligns) {
    TextGenerationSettings s;
    s.fontSize = 10;  // 5 pixels a character, 10 a line
    s.extents = Vector2(30, 100);
    s.pivot = Vector2(0, 1);
    TextGenerator g;
    g.Populate("hello world foo", s);
    // A width of 30 holds six characters, giving "hello ", "world " and "foo".
    ASSERT_EQ(g.lineCount(), 3);
    EXPECT_EQ(g.lines()[1].startCharIdx, 6);
    EXPECT_TRUE(Near(g.characters()[6].cursorPosition, Vector2(0, -10)));
    EXPECT_FLOAT_EQ(g.lines()[0].width, 25.0f);  // the blank hangs

    g.Populate("abcdefgh", s);
    // With no blank to break at, the word is cut after the sixth character.
    ASSERT_EQ(g.lineCount(), 2);
    EXPECT_EQ(g.lines()[1].startCharIdx, 6);

    s.horizontalAlignment = 1.0f;
    g.Populate("ab", s);
    // The text is 10 wide in a box of 30, so right alignment starts it at 20.
    EXPECT_TRUE(Near(g.characters()[0].cursorPosition, Vector2(20, 0)));
    s.horizontalAlignment = 0.0f;
    s.justified = true;
    g.Populate("a b c d", s);  // "a b c " / "d": the first line spreads to the full width
    // The first line is 25 wide without its last blank. The missing 5 are shared by the two inner
    // blanks, which moves the c from 20 to 25.
    EXPECT_TRUE(Near(g.characters()[4].cursorPosition, Vector2(30 - 5, 0)));
    EXPECT_TRUE(Near(g.characters()[6].cursorPosition, Vector2(0, -10)));

    s.justified = false;
    s.vertical = TextVerticalPlacement::Bottom;
    g.Populate("a\nb", s);
    // Two lines take 20 of the 100 high box, so the first one starts at -80.
    EXPECT_TRUE(Near(g.characters()[0].cursorPosition, Vector2(0, -80)));
    s.vertical = TextVerticalPlacement::Baseline;
    g.Populate("a", s);
    // The baseline lies 8 below the top of the line and rests on the box's middle at -50, so the
    // line's top is at -42.
    EXPECT_TRUE(Near(g.characters()[0].cursorPosition, Vector2(0, -50 + 8)));

    // Invalid UTF-8 reads as U+FFFD; tags take no room.
    s.vertical = TextVerticalPlacement::Top;
    // The escape \xFF ends at the '<' because that is no hex digit; a letter from a to f in its
    // place would be read as part of it.
    g.Populate("a\xFF<b>c</b>", s);
    // Ten code points and the caret: tag characters stay in the list, invisible and without width,
    // so indices still match the source string. The c at index 5 therefore follows directly after
    // two characters of 5 pixels.
    ASSERT_EQ(g.characterCount(), 11);
    EXPECT_EQ(g.characters()[1].codePoint, U'\uFFFD');
    EXPECT_TRUE(g.characters()[1].visible);
    EXPECT_FALSE(g.characters()[2].visible);
    EXPECT_TRUE(Near(g.characters()[5].cursorPosition, Vector2(10, 0)));
}

TEST(TextGeneratorTest, RightToLeftFillsLinesFromTheEnd) {
    TextGenerationSettings s;
    s.fontSize = 10;
    s.extents = Vector2(20, 100);
    s.pivot = Vector2(0, 1);
    s.rightToLeft = true;
    TextGenerator g;
    g.Populate("FED CBA", s);  // "ABC DEF" reversed for display
    // Four characters fit into 20 pixels. Wrapping is counted from the end of the string, and the
    // blank at index 3 hangs, so the C at index 4 starts at x = 0.
    ASSERT_EQ(g.lineCount(), 2);
    EXPECT_EQ(g.lines()[0].startCharIdx, 3);  // " CBA": the text's first word, on top
    EXPECT_TRUE(Near(g.characters()[4].cursorPosition, Vector2(0, 0)));
    EXPECT_TRUE(Near(g.characters()[0].cursorPosition, Vector2(0, -10)));
    g.Populate("b\na", s);  // paragraphs stack from the last
    EXPECT_TRUE(Near(g.characters()[2].cursorPosition, Vector2(0, 0)));
    EXPECT_TRUE(Near(g.characters()[0].cursorPosition, Vector2(0, -10)));
}

TEST_F(TextTest, RichTextLabelSizesLeaveTagsOutAndTheTextMayBeAbsent) {
    Canvas& canvas = MakeCanvas();
    RichTextLabel& label = MakeRect("label", {1000, 100}, &RectOf(canvas)).sceneNode().AddComponent<RichTextLabel>();
    // A new label has an empty text, which is distinct from having none.
    ASSERT_TRUE(label.text().has_value());
    EXPECT_EQ(*label.text(), "");
    label.SetFontSize(10);
    label.SetText(std::string("<b>ab</b> c"));
    EXPECT_EQ(label.plainText(), "ab c");
    // The four characters of "ab c" are 5 wide each.
    EXPECT_FLOAT_EQ(label.preferredWidth(), 20.0f);
    EXPECT_FLOAT_EQ(label.preferredHeight(), 10.0f);
    label.SetColor(Color(1, 1, 1, 1));
    label.SetAlpha(0.5f);
    label.UpdateGeometry();
    const VertexBuffer& v = label.canvasRenderer().vertices();
    // The blank takes room but draws no cell, so three characters give twelve vertices.
    EXPECT_EQ(v.vertexCount(), 3 * 4);
    // Alpha 0.5 is 127.5 of 255 and is rounded up.
    EXPECT_EQ(v.vertex(0).color.a, 128);

    label.SetText(std::nullopt);
    EXPECT_FALSE(label.text().has_value());
    EXPECT_EQ(label.plainText(), "");
    // An absent text must also clear the mesh drawn before.
    label.UpdateGeometry();
    EXPECT_EQ(label.canvasRenderer().vertexCount(), 0);

    label.SetAlignment(MakeAlignment(LabelHorizontal::Right, LabelVertical::Capline));
    // An alignment combines a horizontal and a vertical part; the helpers must build it and take
    // it apart consistently.
    EXPECT_EQ(label.alignment(), LabelAlignment::CaplineRight);
    EXPECT_EQ(HorizontalOf(LabelAlignment::BaselineJustified), LabelHorizontal::Justified);
    EXPECT_EQ(VerticalOf(LabelAlignment::MidlineLeft), LabelVertical::Midline);
}

}  // namespace
