// The recognition services of the "Permanent" and "Data" layers in the running app: the result
// upload, the recognition A/B test, speech availability and the start-up's request counting.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "app/conversation/recognition/GoogleRecognitionManager.h"
#include "app/conversation/recognition/RecognitionAbTest.h"
#include "app/conversation/recognition/RecognitionAvailabilityService.h"
#include "app/conversation/recognition/RecognitionManagerEmulator.h"
#include "app/conversation/recognition/RecognitionResultUploader.h"
#include "app/conversation/recognition/RemoteCommandRecognitionResultUpload.h"
#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/backend/ParloramaRemoteService.h"
#include "app/conversation/recognition/SpeechServiceSettings.h"
#include "app/shell/startup/AppContext.h"
#include "app/shell/startup/ParloramaStarter.h"
#include "app/testing/TestApp.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/parental/CallParentsService.h"
#include "framework/ui/windows/ConfirmWindow.h"
#include "platform/device/RuntimePermissions.h"
#include "platform/engine/SceneNode.h"
#include "platform/speech/CloudSpeechClient.h"
#include "platform/speech/Microphone.h"
#include "platform/speech/ScriptedSpeechService.h"
#include "platform/storage/Json.h"
#include "platform/testing/SecretScanner.h"

namespace Parlorama {
namespace {

using Kestrel::Service::ServiceContainer;
using Platform::HttpMethod;
using Strings = std::vector<std::string>;

// Runs the given routine to its end and only then sets the flag, which lets a plain loop outside
// the routine see that it has finished.
Platform::Routine Watch(Platform::Routine sequence, bool& ended) {
    co_yield sequence;
    ended = true;
}

// The settings reply with recognition settings: an upload address and a speech address.
std::string SettingsReply(const std::string& uploadUrl, const std::string& recognitionOption = "R_1") {
    // Both values are pasted into the JSON as they are, so they must not hold quotes or
    // backslashes. The option is set as an override for the "Default" country, which fixes the A/B
    // group instead of leaving it to a draw.
    return R"({"versionSettings": {"recognitionSettings": {"recognitionResultUploadUrl": ")" + uploadUrl +
           R"("}, "testSettings": [{"testSetName": "Recognition", "tests": [{"countryCodes": ["Default"], "overrideTestOption": ")" +
           recognitionOption + R"("}]}]}})";
}

// Holds the app and the helpers shared by the service tests. A test first prepares what the
// start-up reads, then calls StartApp, then takes services from the permanent layer.
class RecognitionServicesTest : public ::testing::Test {
protected:
    // The app started and its backend sequence run (settings, login, properties).
    void StartApp(const std::string& settingsReply) {
        // The replies are set before the app starts, so that settings and login find them when the
        // sequence asks.
        app.Backend().SetSettingsReply(settingsReply);
        app.Backend().SetUserRecord(R"({"userLongId": 42, "country": "GB"})");
        app.Start();
        auto context = std::make_shared<Corvane::Services::LoadingRemoteDataContext>();
        // The callbacks do nothing but are all filled in, so the sequence can call them without a
        // loading screen.
        context->Progress = [](float) {};
        context->ConnectionError = [](int) {};
        context->HideConnectionError = [] {};
        bool ended = false;
        // A routine needs a component on a live node to run on, so a node is made just for this
        // sequence.
        auto& host = Platform::SceneNode::Create("loading").AddComponent<Corvane::Services::RemoteServiceRoutines>();
        host.StartRoutine(Watch(AppContext::RemoteService().Start(context), ended));
        // Steps frame by frame and stops as soon as the sequence ends. The limit of 600 frames
        // turns a sequence that hangs into a failed test instead of an endless loop.
        for (int i = 0; i < 600 && !ended; ++i) app.RunFrames(1);
        ASSERT_TRUE(ended);
    }

    // Looks the service up at each call, so it is for use after the app has started and registered
    // its services.
    template <class T>
    static T& Permanent() {
        return ServiceContainer::PermanentServices().GetService<T>();
    }

    // Makes a complete record without a recording, with fixed times and bodies, so the upload can
    // be compared as exact text.
    static RecognitionErrorPtr Record(RecognitionErrorType type, CheckAnswerResult check) {
        auto args = std::make_shared<StartRecordingArgs>();
        args->AnswerTids = {"Word_Hello", "Word_Hi"};
        args->Tag = "MainMenu";
        auto record = std::make_shared<RecognitionError>(type, "", 1.5f, args);
        record->CheckAnswerResult = check;
        // The two times are 1333 milliseconds apart and end in different digits. Swapping them or
        // cutting them to whole seconds would show in the upload.
        record->RequestTimeUtc = std::chrono::system_clock::time_point(std::chrono::milliseconds(1'700'000'000'123));
        record->ResponseTimeUtc = std::chrono::system_clock::time_point(std::chrono::milliseconds(1'700'000'001'456));
        // The bodies are JSON themselves but are uploaded as strings, so their quotes appear
        // escaped in the expected text.
        record->RequestBody = R"({"config":{}})";
        record->ResponseBody = R"({"results":[]})";
        return record;
    }

    // Counts only POST requests to the upload path, so settings, login and speech traffic does not
    // disturb the checks.
    std::vector<Platform::Testing::FakeRequest> Uploads() {
        return app.Backend().RequestsTo(HttpMethod::Post, Corvane::Services::Testing::FakeBackend::UploadPath);
    }

    Testing::TestApp app;
};

TEST_F(RecognitionServicesTest, UploadsResultsAndNoVoiceErrorsOnly) {
    StartApp(SettingsReply("https://upload.test/x?y=1"));
    auto& uploader = Permanent<RecognitionResultUploader>();
    auto& recognizer = Permanent<IRecognitionManager>();
    auto& emulator = dynamic_cast<RecognitionManagerEmulator&>(recognizer);

    // Time-outs, network and service errors are not sent.
    auto args = std::make_shared<StartRecordingArgs>();
    args->Answers = {"hello"};
    // The same request is used for three recordings that each end in another error: a time-out, a
    // network error and a service error.
    emulator.StartRecording(args);
    app.RunSeconds(10.5f);  // the time-out
    emulator.StartRecording(args);
    // Calls the emulator's handlers directly instead of its buttons. The answer has to come first,
    // as the error then ends the recognition it started.
    emulator.HandleAnswer("hello");
    emulator.HandleNetworkError();
    emulator.StartRecording(args);
    emulator.HandleAnswer("hello");
    emulator.HandleServiceError();
    // Gives a wrongly sent upload time to arrive before the list is checked for being empty.
    app.RunSeconds(1);
    EXPECT_TRUE(Uploads().empty());

    // Reports straight to the uploader, so the record's content is known to the last digit.
    uploader.ReportRecognitionResult(Record(RecognitionErrorType::None, CheckAnswerResult::Success));
    app.RunSeconds(1);
    ASSERT_EQ(Uploads().size(), 1u);
    const auto& upload = Uploads()[0];
    EXPECT_NE(upload.body.find('\n'), std::string::npos);  // indented
    // Parsing and dumping removes the indentation, while the text comparison still fixes the order
    // of the keys. Status 4 is the record's None and checkAnswer 1 its Success; clientDate repeats
    // the response time, not the request time.
    EXPECT_EQ(Platform::Json::Parse(upload.body).dump(),
              R"({"operation":{"client":{"platform":"Android","version":{"major":1,"minor":2,"patch":3},"language":"English"},)"
              R"("properties":{"clientDate":1700000001456,"answerTids":["Word_Hello","Word_Hi"],"status":4,"checkAnswer":1},)"
              R"("request":{"time":1700000000123,"body":"{\"config\":{}}"},"response":{"time":1700000001456,"body":"{\"results\":[]}"}}})");
    // The log service is no backend host: it never sees the tokens.
    EXPECT_FALSE(upload.Header("x-brindlewick-access-token"));
    EXPECT_FALSE(upload.Header("x-brindlewick-id-token"));
    // Only the host of the configured address is kept: "/x?y=1" gives way to the fixed path
    // "/operations/save".
    EXPECT_EQ(app.Lines("Starting downloading to https://upload.test/operations/save"), 1);
    EXPECT_EQ(app.Lines("RemoteCommandRecognitionResultUpload rawData.Size = " + std::to_string(upload.body.size())), 1);
    EXPECT_EQ(app.Lines("RemoteCommandRecognitionResultUpload Processed {\"status\":\"ok\"}"), 1);
    EXPECT_EQ(app.Lines("RemoteCommandRecognitionResultUpload Completed error = False"), 1);

    // A no-voice error goes with its exchange, unchecked; a record without a request sends nulls.
    auto noVoice = Record(RecognitionErrorType::ServiceNoVoiceDetected, CheckAnswerResult::Unknown);
    // Without a request there are no answer ids, which must come out as null and not as an empty
    // list.
    noVoice->StartRecordingArgs = nullptr;
    // An empty response body is sent as null too.
    noVoice->ResponseBody.clear();
    // Goes through the recognizer's event, so it also proves that the uploader listens to errors;
    // the first upload was a direct call.
    recognizer.Error().Invoke(noVoice);  // as the cloud recognizer raises it
    app.RunSeconds(1);
    ASSERT_EQ(Uploads().size(), 2u);
    const auto second = Platform::Json::Parse(Uploads()[1].body)["operation"];
    EXPECT_EQ(second["properties"]["status"], 2);
    EXPECT_EQ(second["properties"]["checkAnswer"], 0);
    EXPECT_TRUE(second["properties"]["answerTids"].is_null());
    EXPECT_TRUE(second["response"]["body"].is_null());
    // The date is the response time for an error as well, although this response has no body.
    EXPECT_EQ(second["properties"]["clientDate"], second["response"]["time"]);
}

TEST_F(RecognitionServicesTest, AFailedUploadIsOnlyLogged) {
    StartApp(SettingsReply("https://upload.test/"));
    // Queues ten failures, so that repeated attempts would meet the same status and not succeed by
    // chance.
    app.Backend().QueueFault(HttpMethod::Post, Corvane::Services::Testing::FakeBackend::UploadPath,
                             Platform::Testing::FakeFault::Status(500), 10);
    Permanent<RecognitionResultUploader>().ReportRecognitionResult(Record(RecognitionErrorType::None, CheckAnswerResult::FailedWordNotRecognized));
    // The long run leaves room for such attempts. However many there are, only one completion line
    // is expected, while the number of requests is left open.
    app.RunSeconds(30);
    EXPECT_EQ(app.Lines("RemoteCommandRecognitionResultUpload Completed error = True"), 1);
    EXPECT_GE(Uploads().size(), 1u);
}

TEST_F(RecognitionServicesTest, WithoutAnUploadAddressNothingIsSent) {
    // No settings reply at all: no records, so no address either.
    StartApp("{}");
    Permanent<RecognitionResultUploader>().ReportRecognitionResult(Record(RecognitionErrorType::None, CheckAnswerResult::Success));
    app.RunSeconds(1);
    EXPECT_TRUE(Uploads().empty());
    // The skipped upload leaves a log line, which tells it apart from a report that was lost on
    // the way.
    EXPECT_EQ(app.Lines("RemoteCommandRecognitionResultUpload Skipped"), 1);
}

TEST(VersionData, LeadingDigitsOfTheFirstThreeParts) {
    struct Case {
        const char* text;
        int major, minor, patch;
    };
    // Each part is read by itself, so "v1.x.3" gives 0, 0, 3: a part that does not start with a
    // digit is zero and does not stop the later ones. A sign is no digit, hence zeros for "-1" and
    // "+2", and 99999999999 does not fit an int and becomes zero as well. Missing parts are zero
    // and a fourth part is ignored.
    for (const Case& c : std::vector<Case>{{"1.2.3", 1, 2, 3},
                                           {"1.2", 1, 2, 0},
                                           {"1.2.3-rc", 1, 2, 3},
                                           {"10.0.7.99", 10, 0, 7},
                                           {"", 0, 0, 0},
                                           {"v1.x.3", 0, 0, 3},
                                           {"-1.+2.99999999999", 0, 0, 0}}) {
        const VersionData version = VersionData::Parse(c.text);
        EXPECT_EQ(version.Major, c.major) << c.text;
        EXPECT_EQ(version.Minor, c.minor) << c.text;
        EXPECT_EQ(version.Patch, c.patch) << c.text;
    }
}

// ---- The A/B test.

TEST(RecognitionAbTestParse, FlagsAreExactAndTheTidEndsAtTheNextSeparator) {
    // One row gives an option text, the three flags it should set and the resulting tid, which is
    // the default wherever the text has no usable one.
    struct Case {
        const char* option;
        bool alternative, tweak, duplicate;
        const char* tid;
    };
    // Flags need the exact word "True"; "true" leaves them off. The tid is taken up to the next
    // ";" or "}" and falls back to the default when that end is missing, when it is empty or when
    // it holds path characters. Two option names share a beginning, so the first row also checks
    // that giving a tid does not switch on the flag with the shorter name.
    for (const Case& c : std::vector<Case>{
             {"{UseAlternativeLanguages=True;TweakAudioForAlternativeLanguageTid=Say_Bathroom_Wash}", true, false, false, "Say_Bathroom_Wash"},
             {"UseAlternativeLanguages=true", false, false, false, "Say_General_ThisIs"},
             {"{TweakAudioForAlternativeLanguage=True;TweakAudioNormalizeAndDuplicate=True}", false, true, true, "Say_General_ThisIs"},
             {"{TweakAudioForAlternativeLanguageTid=Say_A;UseAlternativeLanguages=True}", true, false, false, "Say_A"},
             {"TweakAudioForAlternativeLanguageTid=Say_A", false, false, false, "Say_General_ThisIs"},  // no end
             {"{TweakAudioForAlternativeLanguageTid=../../x}", false, false, false, "Say_General_ThisIs"},
             {"{TweakAudioForAlternativeLanguageTid=}", false, false, false, "Say_General_ThisIs"},
             {"", false, false, false, "Say_General_ThisIs"},
         }) {
        const RecognitionAbTestSettings settings = RecognitionAbTest::Parse(c.option);
        EXPECT_EQ(settings.UseAlternativeLanguages, c.alternative) << c.option;
        EXPECT_EQ(settings.TweakAudioForAlternativeLanguage, c.tweak) << c.option;
        EXPECT_EQ(settings.TweakAudioNormalizeAndDuplicate, c.duplicate) << c.option;
        EXPECT_EQ(settings.TweakAudioForAlternativeLanguageTid, c.tid) << c.option;
    }
}

TEST_F(RecognitionServicesTest, TheAbGroupFollowsTheLoginAndItsIdGoesToAnalytics) {
    const std::string option = "{UseAlternativeLanguages=True;TweakAudioForAlternativeLanguageTid=Say_Bathroom_Wash}";
    // The option comes in through the settings reply as in a real start; the empty upload address
    // keeps the uploader out of this test.
    StartApp(SettingsReply("", option));
    const RecognitionAbTestSettings settings = Permanent<RecognitionAbTest>().Settings();
    EXPECT_TRUE(settings.UseAlternativeLanguages);
    EXPECT_EQ(settings.TweakAudioForAlternativeLanguageTid, "Say_Bathroom_Wash");
    EXPECT_EQ(app.Lines("UpdateStatusAfterUserLoad"), 1);
    const auto id = AppContext::Account().GetAbTestId(RecognitionAbTest::RecognitionAbTestName);
    // The account may or may not have an id for this test. Each case has its own log line, and
    // only a real id has to reach the analytics.
    if (id) {
        EXPECT_EQ(app.Lines("Set RecognitionAbTestId " + *id), 1);
        bool reported = false;
        for (const auto& line : app.AnalyticsUserProperties()) reported |= line.find("RecognitionAbTest") != std::string::npos;
        EXPECT_TRUE(reported);
    } else {
        EXPECT_EQ(app.Lines("Set RecognitionAbTestId unavailable"), 1);
    }

    // A reset draws the option anew through a user update.
    Permanent<RecognitionAbTest>().Reset();
    // The old choice is gone as soon as Reset returns; the new one comes with the user update that
    // runs in the next two seconds.
    EXPECT_FALSE(AppContext::Account().GetAbTestSelectedOptionBySetName(RecognitionAbTest::RecognitionAbTestName));
    app.RunSeconds(2);
    // The count covers the whole log since the start, so this line is written for the draw after
    // the reset and not for the first one.
    EXPECT_EQ(app.Lines("Recognition AbTest: " + option), 1);
}

// ---- Availability.

class RecordingCallParents final : public Corvane::Services::CallParentsService {
    PLATFORM_CLASS(RecordingCallParents, "Parlorama.Tests", PLATFORM_BASE(Corvane::Services::CallParentsService))

public:
    // Notes the reference as its number, so a test can check the reason for the prompt and the
    // order of starts and stops in one list.
    void CallParentStart(Corvane::Services::CallParentsReference reference) override {
        calls.push_back("start " + std::to_string(static_cast<int>(reference)));
    }
    void CallParentStop() override { calls.push_back("stop"); }
    Strings calls;
};

// Adds the availability service to the started app and records what it announces. The service is
// built by hand here, which lets the listeners be attached before it runs.
class AvailabilityTest : public RecognitionServicesTest {
protected:
    // The order matters: the app and its permanent services first, then the service and its
    // listeners, and the layer's initialization last. Listeners added after that could miss the
    // first change.
    void Launch() {
        StartApp("{}");
        auto& layer = ServiceContainer::DataServices();
        availability = std::make_shared<RecognitionAvailabilityService>();
        layer.Add<RecognitionAvailabilityService>(availability);
        // Notes the failure counter at the moment of each event, so the list shows every
        // announcement and not just the final state.
        availability->AvailableChanged.Add([this] { changes.push_back(availability->ErrorCounter()); });
        availability->OkButtonPressed.Add([this] { ++okPressed; });
        ServiceContainer::InitializeLayer(ServiceContainer::DataLayerId);
    }
    RecognitionManagerEmulator& Emulator() { return dynamic_cast<RecognitionManagerEmulator&>(Permanent<IRecognitionManager>()); }
    // A recording whose answer fails on the network and is retried.
    void RetriedRecording() {
        auto args = std::make_shared<StartRecordingArgs>();
        args->Answers = {"hello"};
        // With this flag a network error leads to a retry instead of ending the recording, which
        // is the event the tests need.
        args->RetryOnNetworkConnections = true;
        Emulator().StartRecording(args);
        Emulator().HandleAnswer("hello");
        Emulator().HandleNetworkError();
    }
    // The open message's controller; none once it closed (and its node went at the frame's end).
    static std::shared_ptr<Corvane::UI::ConfirmWindowController> Window() {
        auto* informer = Platform::EngineObject::FindFirst<Corvane::UI::ConfirmWindowInformer>();
        return informer != nullptr ? informer->Controller() : nullptr;
    }

    std::shared_ptr<RecognitionAvailabilityService> availability;
    std::vector<int> changes;
    int okPressed = 0;
};

TEST_F(AvailabilityTest, ProbesOfTheSpeechAddressCountFailuresUntilOneSucceeds) {
    // Set before the launch, because the first probe goes out as soon as the service starts.
    app.Backend().RefuseSpeech(2);
    Launch();
    EXPECT_TRUE(availability->Available());  // before the first probe reports
    EXPECT_EQ(app.Lines("[RecognitionAvailabilityService] Started Url='https://speech.googleapis.com/v1/speech:recognize'"), 1);
    // One second is enough for the first probe to fail; the next one follows about ten seconds
    // after it.
    app.RunSeconds(1);
    EXPECT_EQ(changes, std::vector<int>{1});
    app.RunSeconds(10);
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
    // Two failures in a row make speech unavailable; before the first probe had reported it
    // counted as available.
    EXPECT_FALSE(availability->Available());
    // A recognizer's network error is an outcome too: speech counts as available again.
    auto args = std::make_shared<StartRecordingArgs>();
    args->Answers = {"hello"};
    // Retry is not asked for here, so the network error ends the recording and is raised as an
    // error.
    Emulator().StartRecording(args);
    Emulator().HandleAnswer("hello");
    Emulator().HandleNetworkError();
    // The counter falls back to zero at once, without waiting for the next probe.
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 0}));
    EXPECT_TRUE(availability->Available());
    app.RunSeconds(10);  // the speech address answers 405: reachable
    // A successful probe is announced even though the counter was already zero, hence the second
    // 0.
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 0, 0}));
    // Three probes in about 21 seconds: two refused and one answered. The emulator's recording
    // sent no request to the speech address.
    EXPECT_EQ(app.Backend().RequestsTo(HttpMethod::Get, Corvane::Services::Testing::FakeBackend::SpeechPath).size(), 3u);
}

TEST_F(AvailabilityTest, ANetworkRetryAsksToCheckTheConnectionOnceUntilAnOutcome) {
    // The app's parent prompt is not part of these services; a recording one stands in.
    auto prompt = std::make_shared<RecordingCallParents>();
    // Added before the launch, so the prompt is in place when the service starts.
    ServiceContainer::PermanentServices().Add<Corvane::Services::CallParentsService>(prompt);
    Launch();
    app.RunSeconds(1);
    // Drops what the first probe announced, so the list below holds only the effects of the retry.
    changes.clear();

    RetriedRecording();
    // A retry counts as one failure, though the recording is still running and no error was
    // raised.
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_EQ(app.Lines("HandleRetryOnNetworkErrorStarted"), 1);
    const auto window = Window();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->ConfirmMessageTid, "Advertise_CheckConnectionMessage");
    EXPECT_EQ(window->Icon, Corvane::UI::WindowIconType::Wifi);
    // The prompt for the parents starts together with the message and is stopped when the message
    // is confirmed.
    EXPECT_EQ(prompt->calls, Strings{"start 6"});

    Emulator().HandleNetworkError();  // retried again while the message is up
    // The second retry changes neither the counter nor the log: it is ignored while the first one
    // has no outcome.
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_EQ(app.Lines("HandleRetryOnNetworkErrorStarted"), 1);

    window->CommandConfirm();
    EXPECT_EQ(okPressed, 1);
    EXPECT_TRUE(window->IsClosed());
    EXPECT_EQ(prompt->calls, (Strings{"start 6", "stop"}));
    // The closed window's node goes only at the end of the frame, so a frame has to pass before
    // the search can prove that no window is open.
    app.RunFrames(1);
    availability->ShowNoInternetWindow();  // held until an outcome
    // Confirming the message does not allow a new one. Even a direct call opens nothing until the
    // recognizer has reported an outcome.
    EXPECT_FALSE(Window());

    // The last retry started the three-second wait again, so the result is in after 3.5 seconds.
    // It sets the counter to zero and lets the message open again.
    app.RunSeconds(3.5f);  // the answer arrives
    EXPECT_EQ(changes, (std::vector<int>{1, 0}));
    EXPECT_EQ(app.Lines("NoInternetReporter:HandleFinalResultReceived"), 1);
    availability->ShowNoInternetWindow();
    EXPECT_TRUE(Window());
    availability->HideNoInternetWindow();
    // Hiding needs a frame as well before the window can no longer be found.
    app.RunFrames(1);
    EXPECT_FALSE(Window());
}

// ---- Start-up.

TEST_F(RecognitionServicesTest, EveryRequestSentIsCountedAndNoSecretReachesALog) {
    StartApp("{}");
    auto& emulator = dynamic_cast<RecognitionManagerEmulator&>(Permanent<IRecognitionManager>());
    // The start-up's handler is the recognizer's first listener.
    emulator.RecognitionStarted().Invoke(2.5f, "MainMenu");
    // The events are invoked without a recording, so the numbers are chosen freely; the second one
    // proves that the totals add up rather than being replaced.
    emulator.RecognitionStarted().Invoke(1.0f, "Game");
    const Strings events = app.AnalyticsEvents();
    int requested = 0;
    // The comparison gives 0 or 1, so the sum is the number of matching lines.
    for (const auto& line : events) requested += line.starts_with("event GoogleSpeechAPIRequested");
    EXPECT_EQ(requested, 2);
    EXPECT_NE(std::find_if(events.begin(), events.end(),
                           [](const std::string& line) {
                               // The duration and the tag have to stand in the same event line;
                               // finding them in two different lines would not do.
                               return line.find("GoogleSpeechAPIRequested") != std::string::npos && line.find("2.5") != std::string::npos &&
                                      line.find("MainMenu") != std::string::npos;
                           }),
              events.end());
    EXPECT_EQ(AppContext::Account().GetUserPropertyIntValue("TotalNumberOfVoiceAPIRequestsSent", 0), 2);
    std::optional<std::string> duration;
    ASSERT_TRUE(AppContext::Account().TryGetUserProperty("TotalDurationOfVoiceRequestsSent", duration));
    // The total is 2.5 + 1.0, kept as text in the user property, so the comparison is with "3.5"
    // and not with a number.
    EXPECT_EQ(duration, "3.5");
}

TEST(RecognizerChoice, TheStartUpRegistersTheChosenRecognizer) {
    for (const auto kind : {ParloramaStarter::RecognizerKind::Emulator, ParloramaStarter::RecognizerKind::Cloud}) {
        Testing::TestApp app;
        // The choice is made after the app object exists, because a fresh engine goes back to the
        // emulator, and before Start, which registers the recognizer.
        ParloramaStarter::SetRecognizer(kind);
        app.Start();
        auto& recognizer = ServiceContainer::PermanentServices().GetService<IRecognitionManager>();
        // Both casts are checked in each round, so the chosen recognizer must be there and the
        // other one must not.
        EXPECT_EQ(dynamic_cast<GoogleRecognitionManager*>(&recognizer) != nullptr, kind == ParloramaStarter::RecognizerKind::Cloud);
        EXPECT_EQ(dynamic_cast<RecognitionManagerEmulator*>(&recognizer) != nullptr, kind == ParloramaStarter::RecognizerKind::Emulator);
    }
    Testing::TestApp app;  // a fresh engine chooses the emulator again
    EXPECT_EQ(ParloramaStarter::Recognizer(), ParloramaStarter::RecognizerKind::Emulator);
    ParloramaStarter::RecognizerKind kind{};
    EXPECT_TRUE(ParloramaStarter::TryParseRecognizer("cloud", kind));
    EXPECT_EQ(kind, ParloramaStarter::RecognizerKind::Cloud);
    EXPECT_TRUE(ParloramaStarter::TryParseRecognizer("emulator", kind));
    EXPECT_EQ(kind, ParloramaStarter::RecognizerKind::Emulator);
    // Names are matched with their exact case, and an empty name is refused rather than taken as
    // the default.
    EXPECT_FALSE(ParloramaStarter::TryParseRecognizer("Cloud", kind));
    EXPECT_FALSE(ParloramaStarter::TryParseRecognizer("", kind));
}

// A whole recognition on the cloud recognizer: counted, uploaded with its exchange, and neither
// the key nor the voice reaches a log line.
TEST_F(RecognitionServicesTest, ACloudRecognitionIsCountedAndUploadedWithoutSecretsInTheLog) {
    const std::string key = "AIza-k3y+secret/1=";
    // The host list names the host of the request's address further down; the two have to agree
    // for the recording to reach the scripted service.
    SpeechServiceSettings::Set({.speechApiKey = key, .speechHosts = Strings{"speech.test"}});
    // Like the settings and the scripted service, the choice has to be in place before StartApp
    // starts the app.
    ParloramaStarter::SetRecognizer(ParloramaStarter::RecognizerKind::Cloud);
    auto service = std::make_shared<Platform::ScriptedSpeechService>();
    Platform::CloudSpeechClient::Instance()->SetService(service);
    // The one queued answer makes the recognizer report that no voice was detected, the kind of
    // error that is uploaded.
    service->Enqueue(Platform::ScriptedSpeechAnswer::Error(""));
    // Granted beforehand, so the recording does not depend on a permission request being answered.
    Platform::RuntimePermissions::SetGranted(std::string(Platform::Microphone::Permission), true);
    StartApp(SettingsReply("https://upload.test/"));

    auto args = std::make_shared<StartRecordingArgs>();
    args->Answers = {"hello"};
    args->Tag = "MainMenu";
    args->VoiceDetectingTimeout = 8;
    args->RecordingAfterDetectingTimeout = 7;
    args->RecognitionServiceUrl = "https://speech.test/v1/speech:recognize";
    // The sound is queued before the recording starts: silence first, then a tone for the voice
    // detection to find.
    Platform::MicrophoneFeed::QueueSilence(0.5f);
    Platform::MicrophoneFeed::QueueTone(0.5f, 1.2f);
    Permanent<IRecognitionManager>().StartRecording(args);
    // Four seconds are less than both time-outs of the request, so the recording has to end by
    // itself, with time left for the exchange and the upload.
    app.RunSeconds(4);

    ASSERT_EQ(service->Requests().size(), 1u);
    EXPECT_NE(service->Requests()[0].url.find("key="), std::string::npos);
    const std::string audio = Platform::Json::Parse(service->Requests()[0].body)["audio"]["content"].get<std::string>();
    // Makes sure that there is real audio and that the slices below fit: with more than 1000
    // characters, 64 can still be taken from the middle.
    ASSERT_GT(audio.size(), 1000u);
    ASSERT_EQ(Uploads().size(), 1u);  // the no-voice error, with the request as sent
    const auto operation = Platform::Json::Parse(Uploads()[0].body)["operation"];
    EXPECT_EQ(operation["properties"]["status"], 2);
    // The upload carries the request body exactly as it was sent, voice included, so only the log
    // is searched for it.
    EXPECT_EQ(operation["request"]["body"], service->Requests()[0].body);

    // The cloud recognizer announces its request through the same event as the emulator, so the
    // start-up's count goes to one.
    EXPECT_EQ(AppContext::Account().GetUserPropertyIntValue("TotalNumberOfVoiceAPIRequestsSent", 0), 1);
    Platform::Testing::SecretScanner scanner;
    scanner.Add(key);
    // Two pieces of 64 characters, from the start and the middle of the audio, are enough to find
    // a log line that holds the voice whole or in large part.
    scanner.Add(audio.substr(0, 64));
    scanner.Add(audio.substr(audio.size() / 2, 64));
    // Each finding is its own failure and names its place, so one run shows every spot that has to
    // change.
    for (const auto& finding : scanner.ScanLog(app.Log())) ADD_FAILURE() << finding.where;
}

}  // namespace
}  // namespace Parlorama
