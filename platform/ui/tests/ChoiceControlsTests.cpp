/*
 * Drives the text field and the dropdown through their setters and compares what listeners heard
 * with what the label shows. The fixture builds a label and a control, and the test connects the
 * two itself, since neither control is given its label on creation. Notifying setters, silent
 * setters and changes forced by a limit or a shorter option list run against one list of heard
 * values, so the order of calls in a test decides what is expected. The last test copies a control
 * and checks which links follow the copy.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/EngineObject.h"
#include "platform/engine/Sprite.h"
#include "platform/runtime/Exceptions.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/tests/UiTestSupport.h"

using namespace Platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A control on a node whose child "Label" holds the text it shows.
class ChoiceControlsTest : public Testing::UiTest {
protected:
    // The label is created as a child before the control is added and is handed back through the
    // reference, unconnected. A test that reads the shown text must first pass it to
    // SetTextComponent or SetCaptionText.
    template <class Control>
    Control& Make(Text*& label) {
        RectTransform& rect = MakeRect("Control", {160, 30}, &RectOf(MakeCanvas()));
        label = &MakeRect("Label", {160, 30}, &rect).sceneNode().AddComponent<Text>();
        return rect.sceneNode().AddComponent<Control>();
    }
};

TEST_F(ChoiceControlsTest, InputFieldRaisesEachChangeOnceAndShowsTheText) {
    Text* label = nullptr;
    InputField& field = Make<InputField>(label);
    field.SetTextComponent(label);
    std::vector<std::string> heard;
    field.onValueChanged.AddListener([&](const std::string& text) { heard.push_back(text); });

    field.SetText("2024-05-02");
    // Repeating the present text is not a change, so the date is heard once. The silent setter
    // below still updates the label, and the later empty text is heard because it differs from
    // that silent text.
    field.SetText("2024-05-02");
    field.SetTextWithoutNotify("2024 05/02");
    EXPECT_EQ(label->text(), "2024 05/02");
    field.SetText("");
    EXPECT_THAT(heard, ElementsAre("2024-05-02", ""));
    EXPECT_EQ(field.text(), "");
    EXPECT_EQ(label->text(), "");
}

TEST_F(ChoiceControlsTest, InputFieldCharacterLimitCutsInCharacters) {
    struct Case {
        int limit;
        std::string typed, kept;
    };
    // A limit of 0 means no limit. Counting bytes would break the third case: "añb" has four
    // bytes, and its first two characters take three of them.
    const Case cases[] = {
        {0, "abcdef", "abcdef"},
        {3, "abcdef", "abc"},
        {2, "añb", "añ"},   // a two-byte character is one
        {5, "abc", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + " / " + std::to_string(c.limit));
        Text* label = nullptr;
        InputField& field = Make<InputField>(label);
        field.SetCharacterLimit(c.limit);
        field.SetText(c.typed);
        EXPECT_EQ(field.text(), c.kept);
    }

    // A lower limit cuts what stands, as one change; a negative one is refused.
    Text* label = nullptr;
    InputField& field = Make<InputField>(label);
    field.SetText("Cat");
    std::vector<std::string> heard;
    field.onValueChanged.AddListener([&](const std::string& text) { heard.push_back(text); });
    // Cutting "Cat" to "C" raises one change. The higher limit of 2 then leaves "C" alone and
    // raises nothing, and the refused -1 leaves the limit at 2.
    field.SetCharacterLimit(1);
    field.SetCharacterLimit(2);
    EXPECT_THAT(heard, ElementsAre("C"));
    EXPECT_THROW(field.SetCharacterLimit(-1), ArgumentOutOfRangeException);
    EXPECT_EQ(field.characterLimit(), 2);
}

TEST_F(ChoiceControlsTest, DropdownKeepsItsValueWithinTheOptionsAndShowsTheChosenOne) {
    Text* caption = nullptr;
    Dropdown& dropdown = Make<Dropdown>(caption);
    dropdown.SetCaptionText(caption);
    std::vector<int> heard;
    dropdown.onValueChanged.AddListener([&](int value) { heard.push_back(value); });
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_EQ(caption->text(), "");

    const std::vector<std::string> names{"All", "NoVoiceByGoogle", "SuccessNative", "WordNotRecognized"};
    dropdown.AddOptions(names);
    EXPECT_EQ(caption->text(), "All");
    // The caption went from empty to "All", but the index stayed 0, and listeners hear index
    // changes.
    EXPECT_THAT(heard, IsEmpty());

    // The second 2 is no change, 9 is pulled back to the last index 3, and -1 to 0, so four calls
    // give three events.
    for (int asked : {2, 2, 9, -1}) dropdown.SetValue(asked);
    EXPECT_THAT(heard, ElementsAre(2, 3, 0));
    // Moves the index off 0 unheard, so that shrinking to one option has to move it from 1 to 0,
    // which adds the last 0 to the list. Clearing the options then finds the index at 0 already
    // and raises nothing.
    dropdown.SetValueWithoutNotify(1);
    EXPECT_EQ(caption->text(), "NoVoiceByGoogle");

    // Fewer options move the index within them, as a change.
    dropdown.SetOptions({DropdownOption{"Only", {}}});
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_EQ(caption->text(), "Only");
    dropdown.ClearOptions();
    EXPECT_EQ(caption->text(), "");
    EXPECT_THAT(heard, ElementsAre(2, 3, 0, 0));
}

TEST_F(ChoiceControlsTest, DropdownCaptionImageShowsTheOptionsSprite) {
    Text* caption = nullptr;
    Dropdown& dropdown = Make<Dropdown>(caption);
    Image& image = dropdown.sceneNode().AddComponent<Image>();
    dropdown.SetCaptionImage(&image);
    Sprite& flag = Sprite::Create(Rect(0, 0, 8, 8), Vector2(0.5f, 0.5f));
    dropdown.SetOptions({DropdownOption{"English", Ref<Sprite>(&flag)}, DropdownOption{"Russian", {}}});
    EXPECT_EQ(image.sprite(), &flag);
    // The second option carries no sprite, so choosing it must empty the image, not leave the flag
    // standing.
    dropdown.SetValue(1);
    EXPECT_EQ(image.sprite(), nullptr);
}

// Copies show on their own labels; the listeners set as content come along.
TEST_F(ChoiceControlsTest, CopiesShowOnTheirOwnLabels) {
    Text* label = nullptr;
    InputField& field = Make<InputField>(label);
    field.SetTextComponent(label);
    field.SetText("k1");
    int heard = 0;
    // Added after "k1" was set, so the single count comes from the copy's "k2": the copied
    // listener still refers to this same counter.
    field.onValueChanged.AddEditorListener([&](const std::string&) { ++heard; });

    SceneNode& copy = EngineObject::Instantiate(field.sceneNode());
    auto* copied = copy.GetComponent<InputField>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied->textComponent(), nullptr);
    EXPECT_NE(copied->textComponent(), label);
    // The copied field must point at the label inside its own subtree; a link to the first label
    // would make "k2" appear on the original.
    EXPECT_EQ(&copied->textComponent()->sceneNode().transform().parent()->sceneNode(), &copy);
    copied->SetText("k2");
    EXPECT_EQ(copied->textComponent()->text(), "k2");
    EXPECT_EQ(label->text(), "k1");
    EXPECT_EQ(heard, 1);
}

}  // namespace
