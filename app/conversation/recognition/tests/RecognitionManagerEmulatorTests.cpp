/*
 * Runs the recognition emulator inside a test app and compares the events it raises, with their
 * times, against expected journals. The fixture registers a hand-built canvas, starts the app,
 * takes the emulator from the permanent services and subscribes to its events; each event becomes
 * one line of text. Tests start a recording, press buttons directly or leave that to a script,
 * then advance the app's time and compare the whole journal. A last test, without the fixture,
 * loads the script from the content folder.
 */
#include "app/conversation/recognition/RecognitionManagerEmulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/conversation/views/ConversationServices.h"
#include "app/testing/TestApp.h"
#include "foundation/core/services/ServiceContainer.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

namespace Parlorama {
namespace {

using Strings = std::vector<std::string>;

// The RectTransform is added before the parent is set, since the parent is set through it. The
// node is returned so that callers can add their own component in the same expression.
Platform::SceneNode& Child(const std::string& name, Platform::SceneNode& parent) {
    Platform::SceneNode& node = Platform::SceneNode::CreateTemplate(name);
    node.AddComponent<Platform::RectTransform>().SetParent(&parent.transform(), false);
    return node;
}

AnswerButtonHierarchy& ButtonTemplate(const std::string& name, Platform::SceneNode& parent) {
    Platform::SceneNode& node = Child(name, parent);
    // The component's links are set by hand here; tests read the title and press the button
    // through them.
    AnswerButtonHierarchy& hierarchy = node.AddComponent<AnswerButtonHierarchy>();
    hierarchy.Button = &node.AddComponent<Platform::Button>();
    hierarchy.TitleText = &Child("Title", node).AddComponent<Platform::RichTextLabel>();
    return hierarchy;
}

// The debug recording canvas as content has it: the answer buttons on the emulator panel.
void RegisterCanvasTemplate() {
    Platform::SceneNode& root = Platform::SceneNode::CreateTemplate("DebugRecordingCanvas");
    // The children attach to this transform, so it has to be there before the first call to Child.
    root.AddComponent<Platform::RectTransform>();
    RecordingCanvas& canvas = root.AddComponent<RecordingCanvas>();
    canvas.ResultText = &Child("ResultText", root).AddComponent<Platform::RichTextLabel>();
    Platform::SceneNode& panel = Child("EmulatorPanel", root);
    canvas.EmulatorPanel = &panel;
    // The two answer buttons share the panel and the two error buttons hang on the root. Sibling
    // indexes checked on the answer buttons therefore count within the panel only.
    canvas.CorrectAnswer = &ButtonTemplate("CorrectAnswer", panel);
    canvas.NotCorrectAnswer = &ButtonTemplate("NotCorrectAnswer", panel);
    canvas.NetworkErrorButton = &ButtonTemplate("NetworkErrorButton", root);
    canvas.ServiceErrorButton = &ButtonTemplate("ServiceErrorButton", root);
    canvas.MicrophoneImage = &Child("MicrophoneImage", root).AddComponent<Platform::Image>();
    canvas.MicrophoneLevel = &Child("MicrophoneLevel", root).AddComponent<Platform::RichTextLabel>();
    // The emulator's own path constant is the key, so the template stays findable if the path
    // changes.
    Platform::Resources::Register(std::string(RecognitionManagerEmulator::CanvasPath), root);
}

class EmulatorTest : public ::testing::Test {
public:
    void SetUp() override {
        // The canvas template is registered before the app starts, so it is in place whenever the
        // emulator asks for it.
        RegisterCanvasTemplate();
        app.Start();
        // The cast is to a reference, so it throws if the app registered another recognizer,
        // instead of leaving a null pointer for the tests.
        emulator = &dynamic_cast<RecognitionManagerEmulator&>(
            Kestrel::Service::ServiceContainer::PermanentServices().GetService<IRecognitionManager>());
        // Without a script nothing presses the buttons, so a test decides when each tap comes.
        emulator->SetScript(nullptr);
        // Journal times count from here. A test that clears the journal for another round has to
        // set this anew, or its times would go on from the previous round.
        start = Platform::Time::unscaledTime();
        emulator->RecordingStarted().Add([this] { Note("started"); });
        emulator->RecordingFinished().Add([this] { Note("finished"); });
        emulator->RecognitionStarted().Add([this](float seconds, const std::string& tag) {
            // The seconds are cut to a whole number, so the journal does not show a fraction.
            Note("recognition " + std::to_string(static_cast<int>(seconds)) + " " + tag);
        });
        emulator->RetryOnNetworkErrorStarted().Add([this] { Note("retry"); });
        emulator->FinalResultReceived().Add([this](const RecognitionErrorPtr& result) {
            // A result without recognized text is written as "-", which keeps it apart from an
            // empty text.
            Note("result " + result->AllResults.value_or("-") + " " + Round(result->RecordDuration));
        });
        emulator->Error().Add([this](const RecognitionErrorPtr& error) {
            // The error type appears as its number: in the journals below 0 is the time-out, 1 the
            // network error and 3 the service error.
            Note("error " + std::to_string(static_cast<int>(error->ErrorType())) + " '" + error->ErrorMessage() + "'");
        });
    }

    static std::string Round(float seconds) {
        char text[16];
        // One decimal hides small offsets from the frame step: 4.02 and 3.98 both read "4.0".
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(seconds));
        return text;
    }
    void Note(const std::string& what) { journal.push_back(Round(Platform::Time::unscaledTime() - start) + " " + what); }

    static StartRecordingArgsPtr Args(Strings answers = {"Hello"}, bool retry = false) {
        auto args = std::make_shared<StartRecordingArgs>();
        args->Answers = std::move(answers);
        args->Tag = "MainMenu";
        args->RetryOnNetworkConnections = retry;
        return args;
    }
    // An answer button's title, in sibling order.
    Strings Titles() const {
        Strings titles;
        // An entry may no longer refer to a node; such entries are skipped and do not count as a
        // title.
        for (const auto& node : emulator->Buttons())
            if (node) titles.push_back(node->GetComponent<AnswerButtonHierarchy>()->TitleText->text().value_or(""));
        return titles;
    }
    // Invokes the click event directly, so neither layout nor visibility matters. The checked
    // access throws on an index without a button, for example after the buttons were removed.
    void Tap(std::size_t index) const { emulator->Buttons().at(index)->GetComponent<AnswerButtonHierarchy>()->Button->onClick.Invoke(); }
    void TapButton(const Platform::Ref<AnswerButtonHierarchy>& button) const { button->Button->onClick.Invoke(); }
    // Dereferences without a check, so it is only for use once a recording has given the emulator
    // its canvas.
    RecordingCanvas& Canvas() const { return *emulator->Canvas(); }

    Testing::TestApp app;
    RecognitionManagerEmulator* emulator = nullptr;
    float start = 0;
    Strings journal;
};

TEST_F(EmulatorTest, AnAnswerTapIsRecognizedThreeSecondsLater) {
    emulator->StartRecording(Args({"Hello"}));
    EXPECT_EQ(Titles(), Strings{"Hello"});
    ASSERT_NE(emulator->Canvas(), nullptr);
    // The template creates the correct button before this one, so index 0 is not simply the
    // template's order.
    EXPECT_EQ(Canvas().NotCorrectAnswer->transform().GetSiblingIndex(), 0);  // the wrong answer first
    EXPECT_TRUE(Canvas().NotCorrectAnswer->sceneNode().activeSelf());
    EXPECT_EQ(Canvas().ResultText->text(), "Start:");
    app.RunSeconds(1);
    Tap(0);
    // The answer buttons go with the tap, not with the result; while recognition is pending the
    // error button is offered instead.
    EXPECT_TRUE(emulator->Buttons().empty());
    EXPECT_TRUE(Canvas().ServiceErrorButton->sceneNode().activeSelf());
    app.RunSeconds(3.5f);
    // The tap at 1.0 ends the recording and the result follows three seconds later, at 4.0. The
    // duration in the result counts from the start of the recording, so it is 4.0 as well and not
    // 3.0.
    EXPECT_EQ(journal, (Strings{"0.0 started", "1.0 finished", "1.0 recognition 5 MainMenu", "4.0 result Hello 4.0"}));
    EXPECT_FALSE(emulator->Started());
    EXPECT_FALSE(Canvas().ServiceErrorButton->sceneNode().activeSelf());
    // Moves on to 14.5, well past the ten-second limit, which would have added lines if the wait
    // were still running.
    app.RunSeconds(10);
    EXPECT_EQ(journal.size(), 4u);  // no time-out after the answer
}

TEST_F(EmulatorTest, TheOtherButtonsGiveTheCloudRecognizersOutcomes) {
    // The rows are built before the loop and get the fixture as a parameter, so a tap acts on the
    // recording that the loop has just started.
    struct Case {
        const char* name;
        bool retry;
        std::function<void(EmulatorTest&)> taps;
        Strings expected;
    };
    const std::vector<Case> cases = {
        {"wrong", false, [](EmulatorTest& t) { t.TapButton(t.Canvas().NotCorrectAnswer); },
         {"0.0 started", "0.0 finished", "0.0 recognition 0 MainMenu", "3.0 result Something 3.0"}},
        {"service error", false,
         [](EmulatorTest& t) {
             // The answer tap comes first because it starts the recognition that the error button
             // then ends. Both errors carry the same message and differ only in their number.
             t.Tap(0);
             t.TapButton(t.Canvas().ServiceErrorButton);
         },
         {"0.0 started", "0.0 finished", "0.0 recognition 5 MainMenu", "0.0 error 3 'ServiceError'"}},
        {"network error", false,
         [](EmulatorTest& t) {
             t.Tap(0);
             t.TapButton(t.Canvas().NetworkErrorButton);
         },
         {"0.0 started", "0.0 finished", "0.0 recognition 5 MainMenu", "0.0 error 1 'ServiceError'"}},
        {"retried network error", true,
         [](EmulatorTest& t) {
             t.Tap(0);
             // The error comes at 2.0, one second before the first answer was due. The retry
             // starts a full wait again, so the result comes at 5.0, and recognition is not
             // announced a second time.
             t.app.RunSeconds(2);
             t.TapButton(t.Canvas().NetworkErrorButton);
         },
         {"0.0 started", "0.0 finished", "0.0 recognition 5 MainMenu", "2.0 retry", "5.0 result Hello 5.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        start = Platform::Time::unscaledTime();
        emulator->StartRecording(Args({"Hello"}, c.retry));
        c.taps(*this);
        // Long enough for the slowest row, whose result comes at 5.0, and short of the ten-second
        // time-out.
        app.RunSeconds(6);
        EXPECT_EQ(journal, c.expected);
        // Stops after the comparison, so whatever this adds to the journal is cleared by the next
        // row.
        emulator->StopRecording();
    }
}

TEST_F(EmulatorTest, TenSecondsWithoutATapAreATimeoutAndANewRecordingStartsItsOwnWait) {
    emulator->StartRecording(Args());
    app.RunSeconds(9);
    emulator->StartRecording(Args({"Hi", "Hello"}));  // the first wait is gone with its recording
    EXPECT_EQ(Titles(), (Strings{"Hi", "Hello"}));
    // Now at 18.5: the first recording would have timed out at 10.0, the second is due at 19.0, so
    // nothing new may be in the journal.
    app.RunSeconds(9.5f);
    EXPECT_EQ(journal, (Strings{"0.0 started", "9.0 started"}));
    app.RunSeconds(1);
    EXPECT_EQ(journal, (Strings{"0.0 started", "9.0 started", "19.0 finished", "19.0 error 0 ''"}));
    EXPECT_TRUE(emulator->Buttons().empty());
    EXPECT_FALSE(Canvas().NotCorrectAnswer->sceneNode().activeSelf());
    // Still started: a stop finishes the recording once more.
    emulator->StopRecording();
    EXPECT_EQ(journal.back(), "19.5 finished");
    EXPECT_EQ(Canvas().ResultText->text(), "Stop:");
}

TEST_F(EmulatorTest, TheScriptPressesTheButtonsAfterItsDelays) {
    auto& script = Platform::DataAsset::Create<RecognitionEmulatorScript>();
    // Each recording takes the next turn. An answer may be given by its text, as "Hi", or by its
    // index, as the default's "0", which picks "Hello"; "7" is neither a text nor an index of the
    // two answers.
    script.Turns = {{RecognitionEmulatorAction::Answer, "Hi", 0.5f},
                    {RecognitionEmulatorAction::Wrong, "", 1.0f},
                    {RecognitionEmulatorAction::ServiceError, "", 1.0f},
                    {RecognitionEmulatorAction::Timeout, "", 1.0f},
                    {RecognitionEmulatorAction::Answer, "7", 1.0f}};  // no such answer: the wrong one
    emulator->SetScript(&script);
    // Six recordings meet five turns, so the last one falls back to the default. The time-out turn
    // ignores its one-second delay and ends at 10.0 like any recording without a tap.
    const std::vector<Strings> expected = {
        {"0.0 started", "0.5 finished", "0.5 recognition 5 MainMenu", "3.5 result Hi 3.5"},
        {"0.0 started", "1.0 finished", "1.0 recognition 0 MainMenu", "4.0 result Something 4.0"},
        {"0.0 started", "1.0 finished", "1.0 recognition 5 MainMenu", "1.0 error 3 'ServiceError'"},
        {"0.0 started", "10.0 finished", "10.0 error 0 ''"},
        {"0.0 started", "1.0 finished", "1.0 recognition 0 MainMenu", "4.0 result Something 4.0"},
        {"0.0 started", "1.0 finished", "1.0 recognition 5 MainMenu", "4.0 result Hello 4.0"},  // Default: Answer 0
    };
    for (const Strings& turn : expected) {
        journal.clear();
        start = Platform::Time::unscaledTime();
        emulator->StartRecording(Args({"Hello", "Hi"}));
        // Each turn gets more than ten seconds, because the time-out turn needs that long to
        // finish.
        app.RunSeconds(11);
        EXPECT_EQ(journal, turn);
        emulator->StopRecording();
    }
}

TEST_F(EmulatorTest, ManualWaitsForATap) {
    auto& script = Platform::DataAsset::Create<RecognitionEmulatorScript>();
    // The list of turns stays empty, so this default governs the recording. Its delay of zero
    // would press at once if Manual were treated like the other actions.
    script.Default = {RecognitionEmulatorAction::Manual, "", 0.0f};
    emulator->SetScript(&script);
    emulator->StartRecording(Args());
    app.RunSeconds(5);
    EXPECT_EQ(journal, Strings{"0.0 started"});
    Tap(0);
    // The tap adds "finished" and "recognition" to "started" at once; the result is still three
    // seconds away.
    EXPECT_EQ(journal.size(), 3u);
}

}  // namespace
}  // namespace Parlorama

namespace Parlorama {
namespace {

// The shipped script answers every recording with the first expected answer after a second.
TEST(RecognitionEmulatorScriptContent, TheShippedScriptAnswersTheFirstAnswer) {
    Testing::TestApp app;
    // Stops here if no content was registered, since the script lookup below depends on it.
    ASSERT_GT(Platform::Resources::RegisterContentFolder(std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content"), 0);
    const RecognitionEmulatorScript* script = RecognitionEmulatorScript::Instance();
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(script->Turns.empty());
    // With no turns listed, a late index such as 3 gets the default turn. Its answer "0" is an
    // index in text form, the first expected answer.
    EXPECT_EQ(script->TurnAt(3).Action, RecognitionEmulatorAction::Answer);
    EXPECT_EQ(script->TurnAt(3).Answer, "0");
    EXPECT_FLOAT_EQ(script->TurnAt(3).DelaySeconds, 1.0f);
}

}  // namespace
}  // namespace Parlorama
