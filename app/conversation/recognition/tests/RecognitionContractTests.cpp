/*
 * Checks how the recognizer base treats its listeners and what its shared records carry. A small
 * subclass makes the base's raising calls public, and one table sends each listed event through
 * the same two listeners, the first of which throws. The second test builds a request and a result
 * by hand, then raises the result to show that a change made by one listener reaches the next one
 * and the caller. Events run within the raising call here, so the checks follow directly without
 * running frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/conversation/recognition/RecognitionManagerBase.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace Parlorama {
namespace {

// A recognizer that raises what a test asks.
class ScriptedRecognizer final : public RecognitionManagerBase {
public:
    // The arguments are ignored and the event is raised before the call returns, so a test may
    // pass an empty request.
    void StartRecording(StartRecordingArgsPtr) override { RaiseRecordingStarted(); }
    void StopRecording() override { RaiseRecordingFinished(); }

    using RecognitionManagerBase::RaiseError;
    using RecognitionManagerBase::RaiseFinalResultReceived;
    using RecognitionManagerBase::RaiseRecognitionStarted;
    using RecognitionManagerBase::RaiseRecordingFinished;
    using RecognitionManagerBase::RaiseRecordingProcessing;
    using RecognitionManagerBase::RaiseRecordingStarted;
    using RecognitionManagerBase::RaiseRetryOnNetworkErrorStarted;
};

// The events pass different arguments to their listeners. Each row wraps a plain callback in the
// signature its event needs, so one loop body can test them all.
struct EventCase {
    const char* name;
    // Subscribes a listener that notes its mark, throwing when asked.
    std::function<void(ScriptedRecognizer&, std::function<void()>)> subscribe;
    std::function<void(ScriptedRecognizer&)> raise;
};

// A listener that throws neither stops the later listeners nor the raising code; each exception
// becomes one log line.
TEST(RecognitionManagerBase, EveryEventRunsEachListenerPastOneThatThrows) {
    Platform::Engine::Reset();
    // One record serves both rows that need one; their lambdas capture the shared pointer by value
    // and so keep the record alive.
    const auto error = std::make_shared<RecognitionError>(RecognitionErrorType::Network, "offline", 1.5f, nullptr);
    const std::vector<EventCase> cases = {
        {"RecognitionStarted", [](auto& r, auto note) { r.RecognitionStarted().Add([note](float, const std::string&) { note(); }); },
         [](auto& r) { r.RaiseRecognitionStarted(2.5f, "MainMenu"); }},
        {"FinalResultReceived", [](auto& r, auto note) { r.FinalResultReceived().Add([note](const RecognitionErrorPtr&) { note(); }); },
         [error](auto& r) { r.RaiseFinalResultReceived(error); }},
        {"RetryOnNetworkErrorStarted", [](auto& r, auto note) { r.RetryOnNetworkErrorStarted().Add(note); },
         [](auto& r) { r.RaiseRetryOnNetworkErrorStarted(); }},
        {"Error", [](auto& r, auto note) { r.Error().Add([note](const RecognitionErrorPtr&) { note(); }); },
         [error](auto& r) { r.RaiseError(error); }},
        {"RecordingStarted", [](auto& r, auto note) { r.RecordingStarted().Add(note); },
         [](auto& r) { r.StartRecording(std::make_shared<StartRecordingArgs>()); }},
        {"RecordingFinished", [](auto& r, auto note) { r.RecordingFinished().Add(note); }, [](auto& r) { r.StopRecording(); }},
        {"RecordingProcessing", [](auto& r, auto note) { r.RecordingProcessing().Add([note](float) { note(); }); },
         [](auto& r) { r.RaiseRecordingProcessing(0.25f); }},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The sink and the recognizer are new for each row. The error count therefore starts at
        // zero, and listeners of an earlier row cannot run again.
        Platform::RecordingLogSink log;
        ScriptedRecognizer recognizer;
        std::vector<std::string> ran;
        // Both listeners write to this row's list by reference, so the event may only be raised
        // while the list exists.
        c.subscribe(recognizer, [&] {
            ran.push_back("A");
            // The mark is noted before the throw, so the list shows that A ran although it failed.
            throw std::runtime_error("listener A failed");
        });
        c.subscribe(recognizer, [&] { ran.push_back("B"); });
        EXPECT_NO_THROW(c.raise(recognizer));
        // Compares the order as well as the content: listeners run in the order they were added.
        EXPECT_EQ(ran, (std::vector<std::string>{"A", "B"}));
        int errors = 0;
        for (const auto& entry : log.entries()) {
            if (entry.type != Platform::LogType::Error) continue;
            ++errors;
            EXPECT_NE(entry.message.find("listener A failed"), std::string::npos) << entry.message;
        }
        // Only A throws, so one error line is right: none would mean a swallowed exception, two a
        // doubled report.
        EXPECT_EQ(errors, 1);
    }
    Platform::Engine::Reset();
}

// Listeners see one shared record: the request it answers and what the listening step set.
TEST(RecognitionRecords, AResultNamesItsRequestAndStartsUnchecked) {
    auto args = std::make_shared<StartRecordingArgs>();
    args->Language = Platform::SpeechLanguageCode::en_GB;
    args->AlternativeLanguage = Platform::SpeechLanguageCode::ru_RU;
    EXPECT_EQ(args->RecognitionAbTestSettings.TweakAudioForAlternativeLanguageTid, "Say_General_ThisIs");
    // The alternative is the request's own only when the A/B group allows other languages.
    EXPECT_EQ(args->RequestAlternativeLanguage(), Platform::SpeechLanguageCode::en_GB);
    // The same request now answers ru_RU instead of en_GB, so the choice is worked out at each
    // call and not stored when the languages are set.
    args->RecognitionAbTestSettings.UseAlternativeLanguages = true;
    EXPECT_EQ(args->RequestAlternativeLanguage(), Platform::SpeechLanguageCode::ru_RU);

    const auto result = std::make_shared<RecognitionError>(RecognitionErrorType::RecordingTimeout, "", 0.0f, args);
    EXPECT_EQ(result->ErrorType(), RecognitionErrorType::RecordingTimeout);
    EXPECT_FALSE(result->IsSuccess());
    EXPECT_EQ(result->CheckAnswerResult, CheckAnswerResult::Unknown);
    EXPECT_FALSE(result->AllResults.has_value());
    // Compares the pointers: the result holds the very request it was given, not an equal copy.
    EXPECT_EQ(result->StartRecordingArgs, args);

    ScriptedRecognizer recognizer;
    // This listener has to be added first, because the next one reads what it wrote into the
    // record.
    recognizer.FinalResultReceived().Add([](const RecognitionErrorPtr& r) { r->CheckAnswerResult = CheckAnswerResult::Success; });
    CheckAnswerResult seen = CheckAnswerResult::Unknown;
    recognizer.FinalResultReceived().Add([&](const RecognitionErrorPtr& r) { seen = r->CheckAnswerResult; });
    recognizer.RaiseFinalResultReceived(result);
    EXPECT_EQ(seen, CheckAnswerResult::Success);
    EXPECT_EQ(result->CheckAnswerResult, CheckAnswerResult::Success);
}

}  // namespace
}  // namespace Parlorama
