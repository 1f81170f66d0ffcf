/*
 * Checks the exact text of the analytics lines that the tracker produces in a started test app.
 * The fixture starts the app and remembers how many events are already logged, so each test
 * compares only the lines its own calls add.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/conversation/analytics/ParloramaAnalyticTracker.h"
#include "app/testing/TestApp.h"

namespace Parlorama {
namespace {

using Testing::TestApp;

// The hub of the started app holds the tracker; its lines reach the recording logger.
class ParloramaAnalyticTrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.Start();
        // A fatal failure in SetUp keeps the test body from running, so the bodies may use
        // Instance() without a null check.
        ASSERT_NE(ParloramaAnalyticTracker::Instance(), nullptr);
        // Taken after the start, so events logged while starting are not counted.
        first = app.AnalyticsEvents().size();
    }
    std::vector<std::string> NewEvents() const {
        const std::vector<std::string> all = app.AnalyticsEvents();
        // Relies on the log only growing: with 3 events at the start and 5 now, the last 2 are
        // returned.
        return {all.begin() + static_cast<std::ptrdiff_t>(first), all.end()};
    }

    TestApp app;
    std::size_t first = 0;
};

TEST_F(ParloramaAnalyticTrackerTest, AFailedAttemptIsNamedByItsErrorType) {
    struct Case {
        int type;
        const char* result;
    };
    // 4 and 7 both go through the default branch; 7 shows that an unexpected number still gives a
    // result.
    const Case cases[] = {{0, "FailedNoVoiceDetectedByClient"}, {1, "FailedNetworkError"}, {2, "FailedNoVoiceDetectedByService"},
                          {3, "FailedServiceError"},            {4, "FailedUnknown"},      {7, "FailedUnknown"}};
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        // Two different durations show that the error's own value is passed on.
        const RecognitionError error(static_cast<RecognitionErrorType>(c.type), "", c.type == 0 ? 0.0f : 1.5f, nullptr);
        ParloramaAnalyticTracker::TrackFailedAttemptToSayWord("Word_Cat", error);
        // Floats are logged with six decimals, so 1.5 has to be written as 1.500000.
        expected.push_back(std::string("event AttemptToSayWord {Word=text:Word_Cat, Language=text:English, Result=text:") + c.result +
                           ", RecordDuration=float:" + (c.type == 0 ? "0.000000" : "1.500000") + "}");
    }
    EXPECT_EQ(NewEvents(), expected);
}

TEST_F(ParloramaAnalyticTrackerTest, SpeechEventsAndTheAbTestProperty) {
    ParloramaAnalyticTracker::TrackMicrophoneAccessRequested(true);
    ParloramaAnalyticTracker::TrackMicrophoneAccessRequested(false);
    ParloramaAnalyticTracker::TrackGoogleSpeechApiRequested(2.5f, "MainMenu");
    ParloramaAnalyticTracker::TrackAttemptToSayWord("Word_Dog", AttemptToSayWordResult::SuccessNative, 0.75f);
    ParloramaAnalyticTracker::TrackSleepModeActivated();
    EXPECT_EQ(NewEvents(), (std::vector<std::string>{
                               "event MicrophoneAccessRequested {Result=text:Granted}",
                               "event MicrophoneAccessRequested {Result=text:Deny}",
                               "event GoogleSpeechAPIRequested {RequestDuration=float:2.500000, Where=text:MainMenu}",
                               "event AttemptToSayWord {Word=text:Word_Dog, Language=text:English, Result=text:SuccessNative, "
                               "RecordDuration=float:0.750000}",
                               "event SleepModeActivated",  // no property map at all
                           }));

    ParloramaAnalyticTracker::Instance()->SetRecognitionAbTestId("rec_b");
    // User properties have a log of their own, of which only the latest entry matters here.
    EXPECT_EQ(app.AnalyticsUserProperties().back(), "set RecognitionAbTest=rec_b");
}

}  // namespace
}  // namespace Parlorama
