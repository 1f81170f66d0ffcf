#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "framework/services/analytics/tests/AnalyticsTestSupport.h"
#include "platform/device/DeviceLocale.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::Testing {
namespace {

using Tracker = Analytics::StandardAnalyticTracker;
using Strings = std::vector<std::string>;

class StandardEventsTest : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        Launch();
        journal->clear();
        hub->SetLoggers({first});
    }
};

TEST_F(StandardEventsTest, OperationsSendTheirNamesKeysAndBoxedTypes) {
    struct Case {
        const char* name;
        std::function<void()> call;
        Strings sent;
    };
    const Case cases[] = {
        {"loading finished", [] { Tracker::TrackLoadingEnd(true, 12, "x"); }, {"event LoadingFinished {ElapsedSeconds=int:12}"}},
        {"loading error", [] { Tracker::TrackLoadingEnd(false, 12, "x"); }, {"event LoadingError {ElapsedSeconds=int:12, Error=text:x}"}},
        {"bundle under 10 MiB", [] { Tracker::TrackBundleDownloaded("b", 10'485'759, 1.5f); }, {}},
        {"negative bundle", [] { Tracker::TrackBundleDownloaded("b", -1, 1.5f); }, {}},
        {"bundle of 10 MiB", [] { Tracker::TrackBundleDownloaded("b", 10'485'760, 1.5f); },
         {"event BundleDownloaded {BundleName=text:b, downloadedKBites=long:10240, secondsToDownload=float:1.500000}"}},
        {"stage", [] { Tracker::TrackLoadingStageCompleted("CreateLoadingView", 0.5f); },
         {"event LoadingStageCompleted {Name=text:CreateLoadingView, ElapsedSeconds=float:0.500000}"}},
        {"connection error", [] { Tracker::TrackConnectionError("Login", 500, "oops"); },
         {"event ConnectionError {Command=text:Login, Code=text:500, Message=text:oops}"}},
        {"push request", [] { Tracker::TrackPushRequestResult(true); }, {"event PushRequest {Answer=text:Yes}", "set PushRequest=Agreed"}},
        {"push declined", [] { Tracker::TrackPushRequestResult(false); }, {"event PushRequest {Answer=text:No}", "set PushRequest=Decline"}},
        {"idfa", [] { Tracker::TrackIdfaAvailable(true); }, {"set IdfaAvailable=YES"}},
        {"playtime", [] { Tracker::TrackPlaytime("Bathroom", 42); }, {"event Playtime {PlaytimeInSeconds=int:42, Where=text:Bathroom}"}},
        {"playtime without key", [] { Tracker::TrackPlaytime("Bathroom", 42, std::nullopt, "v"); },
         {"event Playtime {PlaytimeInSeconds=int:42, Where=text:Bathroom}"}},
        {"playtime replacing a key", [] { Tracker::TrackPlaytime("Bathroom", 42, std::string("Where"), "Market"); },
         {"event Playtime {PlaytimeInSeconds=int:42, Where=text:Market}"}},
        {"video", [] { Tracker::TrackVideoWatched("Cartoons", 3, 50, "HD"); },
         {"event VideoWatched {MiniGame=text:Cartoons, Episode=int:3, Stage=int:50, Quality=text:HD}"}},
        {"survey", [] { Tracker::TrackSurveyResult("Settings", false); },
         {"event SurveyButtonClicked {Source=text:Settings, Answer=text:Declined}", "add SurveyCompletedCount=1"}},
        {"cross promo click", [] { Tracker::TrackCrossPromoAppClicked("Menu", "a1", "v"); },
         {"event CrossPromoAppClicked {Where=text:Menu, App=text:a1, Variant=text:v}", "add CrossPromoAppClickedCount=1"}},
        {"login", [] { Tracker::TrackLoginViewLoggedIn("Menu", "Email"); },
         {"event TrackLoginViewLoggedIn {Reference=text:Menu, ActionType=text:Email}"}},
        {"onboarding tests", [] { Tracker::TrackOnBoardingABTests("A", "W"); },
         {"set OnBoardingVariant=A", "set OnBoardingWelcomeVoiceOver=W"}},
        {"login response", [] { Tracker::TrackLoginResponse("LoginAnswer", std::string("abcd")); }, {"event LoginAnswer {DataLength=int:4}"}},
        {"error", [] { Tracker::TrackError("Broken"); }, {"event Broken"}},
        {"empty push token", [] { Tracker::TrackFirebaseTokenUpdate(""); }, {"set TimeZone=+00:00", "set PushStatus=Yes"}},
        {"push token", [] { Tracker::TrackFirebaseTokenUpdate("fcm-1"); },
         {"set FCMToken=fcm-1", "set TimeZone=+00:00", "set PushStatus=Yes"}},
        {"e-mail view", [] { Tracker::TrackEmailSharingView("Menu", "Owl"); },
         {"set AskEmailViewCount=int:3", "set AskEmailSubmitted=No", "event AskEmailView {Source=text:Menu, Image=text:Owl}"}},
        {"internal campaign", [] { Tracker::TrackInternalCampaignId(); }, {"set InternalCampaignId=campaign"}},
    };
    account->askEmailViewCount = 2;
    for (const Case& c : cases) {
        journal->clear();
        c.call();
        EXPECT_EQ(*journal, c.sent) << c.name;
    }
}

TEST_F(StandardEventsTest, PingsAreSentOnlyInTheFirstThreeLaunches) {
    hub->SessionCounter()->SetValue(2);
    Tracker::TrackPing(0.25f);
    hub->SessionCounter()->SetValue(4);
    Tracker::TrackPing(0.25f);
    EXPECT_EQ(*journal, Strings{"event Ping {Session=int:2, RequestDuration=text:250}"});
}

TEST_F(StandardEventsTest, PushInfoCarriesTheDeviceOffsetAtTheCall) {
    for (const int minutes : {-330, 180, 0, 345}) {
        Platform::LocaleInfo locale = Platform::DeviceLocale::Current();
        locale.utcOffset = std::chrono::minutes(minutes);
        Platform::DeviceLocale::Set(locale);
        journal->clear();
        account->OnUserInfoChanged(*account);
        ASSERT_EQ(journal->size(), 2u) << minutes;
        EXPECT_EQ((*journal)[0], "set TimeZone=" + Tracker::FormatUtcOffset(minutes));
        EXPECT_EQ((*journal)[1], "set PushStatus=Yes");
    }
    EXPECT_EQ(Tracker::FormatUtcOffset(-330), "-05:30");
    EXPECT_EQ(Tracker::FormatUtcOffset(180), "+03:00");
    EXPECT_EQ(Tracker::FormatUtcOffset(345), "+05:45");
}

TEST_F(StandardEventsTest, LowMemoryIsAnEventUntilTheTrackerIsUnloaded) {
    Platform::Application::ReportLowMemory();
    EXPECT_EQ(*journal, Strings{"event LowMemory"});
    Platform::EngineObject::DestroyImmediate(*standard);
    Platform::Application::ReportLowMemory();
    EXPECT_EQ(journal->size(), 1u);
}

class UninitializedEventsTest : public ServicesTest {};

TEST_F(UninitializedEventsTest, GuardedOperationsDropEarlyCallsTheOthersThrow) {
    Tracker::TrackLoadingStarted();
    Tracker::TrackLoadingEnd(true, 1, "");
    Tracker::TrackLanguageChange("English");
    Tracker::TrackOnBoardingStatus("Show");
    EXPECT_EQ(Lines("Analytic no initialized"), 1);
    Tracker::TrackLoadingStepStarted("Bundles");
    EXPECT_EQ(Lines("Cant send LoadingStepStarted Bundles"), 1);
    Tracker::TrackLoadingStep("Step", nullptr);
    EXPECT_EQ(Lines("Cant send TrackLoadingStep Step"), 1);
    EXPECT_THROW(Tracker::TrackNewsWindowOpened(), Platform::InvalidOperationException);
    EXPECT_THROW(Tracker::TrackPing(0.1f), Platform::InvalidOperationException);
}

}  // namespace
}  // namespace Corvane::Testing
