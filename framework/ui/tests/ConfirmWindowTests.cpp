/*
 * Opens confirm windows through the UI controller and checks what a user would see: texts, visible
 * buttons, icon, and the events raised by clicks. Texts are passed as ids and compared with the
 * localised result, so the checks cover lookup and parameter filling together. Small helpers read
 * labels and active flags and cope with missing parts. Where an error is expected, the log is
 * cleared first so that it holds the lines of one call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/tests/UiRootFixture.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

namespace Corvane::UI::Testing {
namespace {

using ::testing::ElementsAre;

class ConfirmWindow : public UiRootTest {
protected:
    void SetUp() override {
        UiRootTest::SetUp();
        InitializeLayer();
    }
    // A missing part counts as hidden, so a check for "not shown" also passes for a window that
    // lacks it.
    static bool Shown(Platform::Component* part) { return part != nullptr && part->sceneNode().activeSelf(); }
    // The marker keeps a missing label from passing as one with empty text.
    static std::string Text(Platform::RichTextLabel* label) { return label != nullptr ? label->textOrEmpty() : "<none>"; }
    static std::string ButtonText(ConfirmWindowInformer& informer, ConfirmWindowButton button) {
        return informer.GetButton(button)->GetComponentInChildren<Platform::RichTextLabel>(true)->textOrEmpty();
    }
};

TEST_F(ConfirmWindow, ShowsTheTextsAndOnlyTheButtonsAskedFor) {
    struct Case {
        std::string name;
        std::optional<std::string> title;
        std::optional<std::string> message;
        std::vector<ConfirmWindowButton> buttons;
        std::optional<MessageParams> params;
        std::string caption;  // "" when hidden
        std::string shown;
        std::vector<bool> visible;  // confirm, cancel, close, ok
    };
    // Parameters are applied in order, each of them once. With a = "{b}" and then b = "x", the
    // text first becomes {b} and then x. With a = "<{a}>" the result keeps its {a}; replacing
    // until none was left would never end. Parameters fill the message but not the title, so the
    // caption still reads {UserId} while the message shows 12345. A missing title and an empty one
    // both hide the caption, and naming Close twice shows it once.
    const std::vector<Case> cases = {
        {"ok only, no caption", std::nullopt, "message", {ConfirmWindowButton::Ok}, std::nullopt, "", "Message",
         {false, false, false, true}},
        {"user id", "userIdCaption", "connection", {ConfirmWindowButton::Confirm, ConfirmWindowButton::Cancel},
         MessageParams{{"UserId", "12345"}}, "{UserId}", "Id 12345", {true, true, false, false}},
        {"a later entry replaces what an earlier one put in", "title", "chain", {}, MessageParams{{"a", "{b}"}, {"b", "x"}},
         "Title", "x", {false, false, false, false}},
        {"a value holding its own placeholder", "", "chain", {ConfirmWindowButton::Close, ConfirmWindowButton::Close},
         MessageParams{{"a", "<{a}>"}}, "", "<{a}>", {false, false, true, false}},
        {"no message", "title", std::nullopt, {}, MessageParams{}, "Title", "", {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = ShowModal(c.title, c.message, c.buttons, c.params);
        ASSERT_NE(window, nullptr);
        ConfirmWindowInformer& informer = *window->Informer();
        EXPECT_EQ(informer.transform().parent(), foreground);
        EXPECT_EQ(Shown(informer.CaptionText()), !c.caption.empty());
        // For a hidden caption the text left in the label does not matter, so it is not compared.
        if (!c.caption.empty()) {
            EXPECT_EQ(Text(informer.CaptionText()), c.caption);
        }
        EXPECT_EQ(Text(informer.MessageText()), c.shown);
        EXPECT_EQ(Shown(informer.GetButton(ConfirmWindowButton::Confirm)), c.visible[0]);
        EXPECT_EQ(Shown(informer.GetButton(ConfirmWindowButton::Cancel)), c.visible[1]);
        EXPECT_EQ(Shown(informer.GetButton(ConfirmWindowButton::Close)), c.visible[2]);
        EXPECT_EQ(Shown(informer.GetButton(ConfirmWindowButton::Ok)), c.visible[3]);
        // The custom button and the icon panel stay hidden unless asked for, whichever buttons are
        // listed.
        EXPECT_FALSE(Shown(informer.CustomConfirmButton()));
        EXPECT_FALSE(informer.IconPanel()->activeSelf());
        window->Close();
    }
}

// Ok has no event of its own and raises Confirmed. Clicks on Ok, Cancel or the text leave the
// window open, so callers have to close it themselves, and a repeated click raises the event
// again. Of the buttons pressed here, only Close closes the window.
TEST_F(ConfirmWindow, ButtonsRaiseEventsUntilTheWindowCloses) {
    auto window = ShowModal("title", "message", {ConfirmWindowButton::Ok, ConfirmWindowButton::Cancel, ConfirmWindowButton::Close});
    ConfirmWindowInformer& informer = *window->Informer();
    std::vector<std::string> heard;
    window->Confirmed.Add([&heard](ConfirmWindowController&) { heard.push_back("Confirmed"); });
    window->Cancelled.Add([&heard](ConfirmWindowController&) { heard.push_back("Cancelled"); });
    window->MessageClicked.Add([&heard](ConfirmWindowController&) { heard.push_back("MessageClicked"); });
    window->AddClosed([&heard](Informers::IWindowController&) { heard.push_back("Closed"); });

    informer.GetButton(ConfirmWindowButton::Ok)->onClick.Invoke();
    informer.GetButton(ConfirmWindowButton::Ok)->onClick.Invoke();
    informer.GetButton(ConfirmWindowButton::Cancel)->onClick.Invoke();
    informer.OnTextClicked();
    EXPECT_THAT(heard, ElementsAre("Confirmed", "Confirmed", "Cancelled", "MessageClicked"));
    EXPECT_FALSE(window->IsClosed());

    informer.GetButton(ConfirmWindowButton::Close)->onClick.Invoke();
    EXPECT_TRUE(window->IsClosed());
    // Closing drops the handlers of Confirmed and Cancelled, while the one on MessageClicked
    // stays.
    EXPECT_EQ(window->Confirmed.Count(), 0);
    EXPECT_EQ(window->Cancelled.Count(), 0);
    EXPECT_EQ(window->MessageClicked.Count(), 1);
    // Removes the "Closed" entry, so an empty list afterwards proves that a second Close raises
    // nothing and a late confirm reaches no one.
    heard.clear();
    window->Close();
    window->CommandConfirm();
    EXPECT_THAT(heard, ::testing::IsEmpty());
}

TEST_F(ConfirmWindow, ButtonTextsTitlesAndIcons) {
    auto window = ShowModal("title", "message", {ConfirmWindowButton::Ok});
    ConfirmWindowInformer& informer = *window->Informer();

    // The extra value fills the placeholder of the localised button text.
    window->CommandSetButtonText(ConfirmWindowButton::Ok, "ok", {"now"});
    EXPECT_EQ(ButtonText(informer, ConfirmWindowButton::Ok), "OK now");
    window->CommandSetCustomConfirmButtonText("title");
    EXPECT_EQ(informer.ConfirmButtonLocalizedText()->CurrentText(), "Title");

    log.Clear();
    // Close has no text label in this window; the call has to log one error naming the button and
    // carry on.
    window->CommandSetButtonText(ConfirmWindowButton::Close, "ok");
    EXPECT_THAT(Lines(Platform::LogType::Error), ElementsAre("Не найден текстовый компонент для кнопки Close"));

    // The text is "{0} of {1}", filled in order with 1 and 2.
    window->CommandSetTitle("count", {"1", "2"});
    EXPECT_EQ(Text(informer.CaptionText()), "1 of 2");
    // Without parameters the placeholder stays in the caption as it is.
    window->CommandSetTitle("userIdCaption");
    EXPECT_EQ(Text(informer.CaptionText()), "{UserId}");
    // Takes finished text and not an id, so braces are left alone.
    window->CommandSetCustomTextMessage("{UserId} as typed");
    EXPECT_EQ(Text(informer.MessageText()), "{UserId} as typed");

    // Unlike the calls above, this one brings up a separate button that was hidden until now.
    informer.SetCustomOKButtonText("Go");
    EXPECT_TRUE(Shown(informer.CustomConfirmButton()));
    EXPECT_EQ(informer.CustomConfirmButton()->GetComponentInChildren<Platform::RichTextLabel>(true)->textOrEmpty(), "Go");
    // No sprite means no panel, so no empty frame is left in the window.
    informer.SetIconImage(nullptr);
    EXPECT_FALSE(informer.IconPanel()->activeSelf());
}

// Downloaded texts may not fit their parameters: shown as they are, one error naming the id.
TEST_F(ConfirmWindow, ATitleThatDoesNotFitItsParametersIsShownUnformatted) {
    auto window = ShowModal("title", "message", {});
    // The first text has an unclosed brace; the second asks for {1} although one value is given.
    // Both fall back to the raw text.
    for (const auto& [tid, parameters, shown] : std::vector<std::tuple<std::string, std::vector<std::string>, std::string>>{
             {"broken", {"1"}, "{0} of {"},
             {"count", {"1"}, "{0} of {1}"},
         }) {
        SCOPED_TRACE(tid);
        // Cleared for each case, or the second would also count the error of the first.
        log.Clear();
        EXPECT_NO_THROW(window->CommandSetTitle(tid, parameters));
        EXPECT_EQ(Text(window->Informer()->CaptionText()), shown);
        const auto errors = Lines(Platform::LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], ::testing::HasSubstr(tid));
    }
}

TEST_F(ConfirmWindow, TheIconPanelShowsTheIconOfTheType) {
    Platform::Texture2D& texture = Platform::Texture2D::Create(4, 4);
    Platform::Sprite& wifi = Platform::Sprite::Create(texture, Platform::Rect(0, 0, 4, 4), {0.5f, 0.5f});
    ConfirmWindowInformer& blueprint = ConfirmTemplate("Icons/Confirm", "WithIcons");
    ConfirmWindowInformer::Parts parts;
    parts.iconPanel = blueprint.IconPanel();
    parts.iconImage = blueprint.IconImage();
    // Wifi is the only type with a sprite, which makes Speaker the case of an icon without an
    // entry.
    parts.icons = {WindowIcon{WindowIconType::Wifi, &wifi}};
    // The blueprint gets its parts before any window is opened from it.
    blueprint.SetParts(parts);

    // A type without an entry hides the panel just as None does.
    for (const auto& [icon, panel] : std::vector<std::pair<WindowIconType, bool>>{
             {WindowIconType::Wifi, true}, {WindowIconType::Speaker, false}, {WindowIconType::None, false}}) {
        std::shared_ptr<ConfirmWindowController> window;
        // The window is used right after this call, so the test also relies on the creation
        // callback running before BeginShowModal returns.
        ui->BeginShowModal(std::nullopt, std::nullopt, {}, [&window](const auto& c) { window = c; }, "Icons/Confirm", icon);
        EXPECT_EQ(window->Informer()->IconPanel()->activeSelf(), panel);
        if (panel) {
            EXPECT_EQ(window->Informer()->IconImage()->sprite(), &wifi);
        }
    }
}

}  // namespace
}  // namespace Corvane::UI::Testing
