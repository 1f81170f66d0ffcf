/*
 * Drives the localized label components through keys, parameters and language changes, and checks
 * the text that arrives in the platform label on the same node. The fixture installs one scripted
 * provider with English and German texts and starts in English; a test then makes a label, changes
 * something and compares the shown text before and after running a frame by hand. The frame
 * matters: some calls render at once, others leave a request that the next frame carries out.
 * Rendering also picks the right-to-left mode and may write to the log, so several tests check
 * those too. The last test needs no fixture and covers the replacement of named placeholders
 * alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/engine/localization/LocalizedRichTextLabel.h"
#include "foundation/engine/localization/LocalizedText.h"
#include "foundation/engine/localization/NameValuePair.h"
#include "foundation/engine/localization/tests/LocalizationTestSupport.h"
#include "platform/engine/SceneNode.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Text.h"

namespace Kestrel::Engine::Localization::Testing {
namespace {

using Platform::LogType;
using Platform::RichTextLabel;

// "<b>" U+FE90 U+FE91 "</b>": the two beh letters shaped (initial, final) and reversed.
const std::string ShapedBehBeh = "<b>\uFE90\uFE91</b>";

// The pointers to the label and its localized component are null until MakeLabel runs, so a test
// calls it before Shown. Tests that build their own node leave them unused.
class LocalizedLabelTest : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        scripted = &Platform::DataAsset::Create<ScriptedProvider>();
        scripted->names = {"English", "German"};
        scripted->texts["English"] = {{"hello", "Hello"},
                                      {"stars", "{0} stars"},
                                      {"pair", "{n} and {m}"},
                                      {"tags", "a<br><b>b</b>"},
                                      {"arabic", "<b>\u0628\u0628</b>"},
                                      {"bad", "{0} {x}"}};
        // German has a text for "hello" alone; the other keys exist in English.
        scripted->texts["German"] = {{"hello", "Hallo"}};
        UseProviders({scripted});
        Localizator::Initialize("English");
    }

    // With a key, one frame is run so that the text is already rendered on return. Without one, no
    // frame runs, and the test can watch the first request while it is still waiting.
    LocalizedRichTextLabel& MakeLabel(const std::string& key = {}) {
        Platform::SceneNode& node = Platform::SceneNode::Create("Label");
        label = &node.AddComponent<RichTextLabel>();
        localized = &node.AddComponent<LocalizedRichTextLabel>();
        if (!key.empty()) {
            localized->SetKey(key);
            Platform::Engine::RunFrame(0.1f);
        }
        return *localized;
    }
    // An absent text and an empty one both come back as "", so a test that must tell them apart
    // asks the label itself.
    std::string Shown() const { return label->textOrEmpty(); }

    ScriptedProvider* scripted = nullptr;
    RichTextLabel* label = nullptr;
    LocalizedRichTextLabel* localized = nullptr;
};

TEST_F(LocalizedLabelTest, ANewKeyShowsInTheNextFrameAndParametersAtOnce) {
    MakeLabel();
    localized->SetKey("hello");
    EXPECT_EQ(Shown(), "");
    Platform::Engine::RunFrame(0.1f);
    EXPECT_EQ(Shown(), "Hello");

    // The new key is still waiting for a frame when the parameters arrive, and the render they
    // cause takes up both: "{0} stars" with "5" gives "5 stars" straight away.
    localized->SetKey("stars");
    localized->SetParameters(std::vector<std::string>{"5"});
    EXPECT_EQ(Shown(), "5 stars");

    localized->SetKey("pair");
    localized->SetParameters(std::vector<std::string>{});
    // A placeholder without a value stays as written, so {m} remains visible here.
    localized->SetParameter("n", "v");
    EXPECT_EQ(Shown(), "v and {m}");
    // The list replaces the earlier pairs, n going from "v" to "u", and its order need not follow
    // the order in the text.
    localized->SetParameters(std::vector<NameValuePair>{{"m", "w"}, {"n", "u"}});
    EXPECT_EQ(Shown(), "u and w");

    // AddParameter appends and waits for the next frame.
    localized->SetParameters(std::vector<NameValuePair>{});
    EXPECT_EQ(Shown(), "{n} and {m}");
    localized->AddParameter("m", "x");
    EXPECT_EQ(Shown(), "{n} and {m}");
    Platform::Engine::RunFrame(0.1f);
    EXPECT_EQ(Shown(), "{n} and x");
}

TEST_F(LocalizedLabelTest, LineBreaksAndTagRemoval) {
    MakeLabel("tags");
    EXPECT_EQ(Shown(), "a\n<b>b</b>");
    localized->SetRemoveTags(true);
    // The forced update renders without a frame. The line break leaves a space behind and the bold
    // tags vanish, so "a<br><b>b</b>" ends as "a b".
    localized->UpdateText(true);
    EXPECT_EQ(Shown(), "a b");
}

TEST_F(LocalizedLabelTest, ALanguageChangeRendersInTheNextFrameAndTheSameLanguageNothing) {
    MakeLabel("hello");
    Localizator::SetCurrentLanguage("German");
    EXPECT_EQ(Shown(), "Hello");
    Platform::Engine::RunFrame(0.1f);
    EXPECT_EQ(Shown(), "Hallo");

    // A foreign text in the label makes a render visible: had setting German again caused one,
    // "Hallo" would be back.
    label->SetTextValue("changed elsewhere");
    Localizator::SetCurrentLanguage("German");
    Platform::Engine::RunFrame(0.1f);
    EXPECT_EQ(Shown(), "changed elsewhere");

    // A reload makes new language objects: the label renders again under the same name.
    scripted->texts["German"]["hello"] = "Hallo!";
    Localizator::LoadLanguageHeaders(true);
    Localizator::SetCurrentLanguage("German");
    Platform::Engine::RunFrame(0.1f);
    EXPECT_EQ(Shown(), "Hallo!");
}

TEST_F(LocalizedLabelTest, ArabicIsShapedReversedAndRightToLeft) {
    MakeLabel("arabic");
    EXPECT_EQ(Shown(), ShapedBehBeh);
    EXPECT_TRUE(label->isRightToLeft());
    // The language is English throughout this test, so the mode follows the letters of the text
    // and not the current language.
    localized->SetKey("hello");
    Platform::Engine::RunFrame(0.1f);
    EXPECT_EQ(Shown(), "Hello");
    EXPECT_FALSE(label->isRightToLeft());
}

TEST_F(LocalizedLabelTest, TheStaticSetterShapesFormatsAndSwitchesTheMode) {
    MakeLabel();
    LocalizedRichTextLabel::SetText(*label, "<b>\u0628\u0628</b>");
    EXPECT_EQ(Shown(), ShapedBehBeh);
    EXPECT_TRUE(label->isRightToLeft());
    LocalizedRichTextLabel::SetText(*label, "{0} of {1}", {"1", "2"});
    EXPECT_EQ(Shown(), "1 of 2");
    EXPECT_FALSE(label->isRightToLeft());
    LocalizedRichTextLabel::SetText(*label, "");
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(label->isRightToLeft());

    // A text that does not fit its parameters is logged and set unformatted.
    log.Clear();
    // {1} asks for a second parameter while one is given.
    LocalizedRichTextLabel::SetText(*label, "{1}", {"only one"});
    EXPECT_EQ(Shown(), "{1}");
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

TEST_F(LocalizedLabelTest, ATextThatDoesNotFitItsParametersIsLoggedOnceAndShownWithoutThem) {
    MakeLabel();
    localized->SetKey("bad");
    localized->AddParameter("y", "unused");
    log.Clear();
    // "1" would fit {0}, but {x} has no value, so nothing is put in: the text appears whole and
    // raw instead of as "1 {x}".
    EXPECT_NO_THROW(localized->SetParameters(std::vector<std::string>{"1"}));
    EXPECT_EQ(Shown(), "{0} {x}");
    ASSERT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(LogType::Error, "bad"));
    // The request was cleared with the render: nothing more in the following frames.
    Platform::Engine::RunFrames(3, 0.1f);
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(Shown(), "{0} {x}");
}

TEST_F(LocalizedLabelTest, NoTextAtAllShowsTheWrongTextMarker) {
    MakeLabel("hello");
    // Headers that name no language: there is no text to look up.
    scripted->names.clear();
    scripted->alwaysLoaded = true;
    Localizator::LoadLanguageHeaders(true);
    localized->SetKey("hello");
    Platform::Engine::RunFrame(0.1f);
    EXPECT_EQ(Shown(), "wrong text tid");
    EXPECT_FALSE(label->isRightToLeft());

    // Before any header load the Localizator answers "".
    Localizator::Reset();
    UseProviders({});
    // The two kinds of missing text differ: headers without a language give the marker, while a
    // Localizator that was reset gives an empty text, which reaches the label and wipes the
    // marker.
    localized->SetKey("hello");
    Platform::Engine::RunFrame(0.1f);
    EXPECT_EQ(Shown(), "");
}

TEST_F(LocalizedLabelTest, TheOverrideTextIsShownOnEveryFrameAndItsReplacementLoggedOnce) {
    MakeLabel("hello");
    log.Clear();
    localized->SetOverrideText("\u0628\u0628");
    Platform::Engine::RunFrames(3, 0.1f);
    EXPECT_EQ(Shown(), "\uFE90\uFE91");
    EXPECT_TRUE(label->isRightToLeft());
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, LogType::Log);
    // Positions follow the order before reversal: letter 0 takes the initial form FE91 and letter
    // 1 the final form FE90, although the label shows FE90 first.
    EXPECT_EQ(log.entries()[0].message, "RTL Replace\n[0]\u0628#0628->\uFE91#fe91\n[1]\u0628#0628->\uFE90#fe90");

    // Another override text is logged again; a plain one turns the mode off and is not logged.
    localized->SetOverrideText("\u0628");
    Platform::Engine::RunFrames(2, 0.1f);
    EXPECT_EQ(log.entries().size(), 2u);
    localized->SetOverrideText("Plain");
    // The foreign text is set after the override, so finding "Plain" below shows that the frame
    // wrote it again.
    label->SetTextValue("changed elsewhere");
    Platform::Engine::RunFrame(0.1f);
    EXPECT_EQ(Shown(), "Plain");
    EXPECT_FALSE(label->isRightToLeft());
    EXPECT_EQ(log.entries().size(), 2u);

    // Positions count 16-bit units: each half of a surrogate pair has its own line.
    localized->SetOverrideText("\U0001F600\u0628");
    Platform::Engine::RunFrame(0.1f);
    ASSERT_EQ(log.entries().size(), 3u);
    // U+1F600 is the pair D83D DE00. A lone half has no UTF-8 form and prints as U+FFFD, while the
    // number keeps the real unit. The letter therefore stands at position 2, in its isolated form
    // FE8F.
    EXPECT_EQ(log.entries()[2].message,
              "RTL Replace\n[0]\uFFFD#d83d->\uFFFD#d83d\n[1]\uFFFD#de00->\uFFFD#de00\n[2]\u0628#0628->\uFE8F#fe8f");
}

TEST_F(LocalizedLabelTest, ShowIdsModeShowsTheKeyAndLeavingItRendersAtOnce) {
    MakeLabel("hello");
    localized->SwitchShowTids(true);
    EXPECT_EQ(Shown(), "hello");
    EXPECT_EQ(localized->CurrentText(), "hello");
    localized->SwitchShowTids(false);
    EXPECT_EQ(Shown(), "Hello");
}

TEST_F(LocalizedLabelTest, AnAbsentLabelTextIsNotWrittenButRemembered) {
    MakeLabel();
    // An absent text is not the same as an empty one: the label stays untouched, yet the component
    // still works out and keeps its current text.
    label->SetText(std::nullopt);
    localized->SetKey("hello");
    Platform::Engine::RunFrame(0.1f);
    EXPECT_FALSE(label->text().has_value());
    EXPECT_EQ(localized->CurrentText(), "Hello");
}

TEST_F(LocalizedLabelTest, WithoutALabelNothingHappensAndHideDeactivates) {
    Platform::SceneNode& node = Platform::SceneNode::Create("Bare");
    auto& bare = node.AddComponent<LocalizedRichTextLabel>();
    bare.SetKey("hello");
    EXPECT_NO_THROW(Platform::Engine::RunFrame(0.1f));
    // Without a label not even the current text is worked out, unlike the case of a label whose
    // text is absent.
    EXPECT_EQ(bare.CurrentText(), "");
    bare.Hide();
    EXPECT_FALSE(node.activeSelf());
}

TEST_F(LocalizedLabelTest, ThePlainTextTwinWaitsForTheNextFrame) {
    Platform::SceneNode& node = Platform::SceneNode::Create("Plain");
    auto& text = node.AddComponent<Platform::Text>();
    auto& plain = node.AddComponent<LocalizedText>();
    plain.SetKey("stars");
    // Unlike the rich text component, this one does not render when parameters are set; key and
    // parameters wait for the frame together.
    plain.SetParameters(std::vector<std::string>{"3"});
    EXPECT_EQ(text.text(), "");
    Platform::Engine::RunFrame(0.1f);
    EXPECT_EQ(text.text(), "3 stars");
    plain.SetKey("pair");
    plain.SetParameters(std::vector<std::string>{});
    plain.SetParameter("m", "x");
    Platform::Engine::RunFrame(0.1f);
    EXPECT_EQ(text.text(), "{n} and x");
}

TEST(NameValuePairTest, PairsArePutInInOrderAndNamelessOnesSkipped) {
    const std::vector<NameValuePair> pairs = {{"a", "{b}"}, {"", "never"}, {"b", "2"}, {"c", "{c}"}};
    // Pairs are applied one after another to the result so far: a gives "{b} {b} {} {c}", then b
    // turns both into "2". The value "{c}" is not expanded again, and the nameless pair leaves
    // "{}" alone.
    EXPECT_EQ(NameValuePair::InsertParameters("{a} {b} {} {c}", pairs), "2 2 {} {c}");
    EXPECT_EQ(NameValuePair::InsertParameters("{a}", {}), "{a}");
}

}  // namespace
}  // namespace Kestrel::Engine::Localization::Testing
