/*
 * Runs the user-properties logger and the vendor bridges against recording fakes and compares the
 * exact texts they send or log. The first fixture replaces the backend's answer to a sent
 * property, so that additions can be followed from one call to the next. The second fixture
 * registers the install-id and push services, fixes the clock and starts the product-analytics
 * bridge on a recording kit. Its tests call Launch() first, because the bridges are initialized
 * with the hub.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/services/account/AuthInfoProvider.h"
#include "framework/services/analytics/BrindleUserPropertiesLogger.h"
#include "framework/services/analytics/VendorAnalyticLoggers.h"
#include "framework/services/analytics/tests/AnalyticsTestSupport.h"
#include "framework/services/backend/FrameworkSecrets.h"
#include "framework/services/backend/tests/BackendTestSupport.h"
#include "framework/services/push/FirebaseService.h"
#include "platform/engine/Time.h"
#include "platform/kits/AttributionKit.h"
#include "platform/kits/ProductAnalyticsKit.h"

namespace Corvane::Testing {
namespace {

using Analytics::AnalyticProperties;
using Strings = std::vector<std::string>;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ---- The user-properties logger.

class UserPropertiesLoggerTest : public Services::Tests::BackendTest {
protected:
    // The fake stores each sent value in askEmailViewCount, whichever property was sent, so that
    // single field acts as the stored count for all of them. Values that get this far must be
    // numeric, as std::stoi throws on other text.
    void SetUp() override {
        BackendTest::SetUp();
        // The app's backend service stores what it sends in the account's user properties.
        service->onSendUserProperty = [this](const std::string&, const std::string& value) { account->askEmailViewCount = std::stoi(value); };
        logger = &Platform::DataAsset::Create<Analytics::BrindleUserPropertiesLogger>();
        logger->_properties = {"RateUsViewCount", "AskEmailViewCount"};
    }
    Analytics::BrindleUserPropertiesLogger* logger = nullptr;
};

// Starting from 4, the first addition sends 4 + 1 = 5 and the fake stores it, so the second sends
// 6. Setting sends 3 as given, without adding.
TEST_F(UserPropertiesLoggerTest, ListedPropertiesReachTheBackendAdditionsCountOnFromTheStoredValue) {
    account->askEmailViewCount = 4;
    logger->AddUserProperty("RateUsViewCount", 1);
    logger->AddUserProperty("RateUsViewCount", 1);
    logger->SetUserProperty("AskEmailViewCount", 3);
    logger->SetUserProperty("Unlisted", "x");
    logger->AddUserProperty("Unlisted", 1);
    // The event bears the name of a listed property, which shows that the list admits properties
    // and not events.
    logger->LogEvent("RateUsViewCount", nullptr);
    EXPECT_EQ(service->sentUserPropertyValues, (Strings{"RateUsViewCount=5", "RateUsViewCount=6", "AskEmailViewCount=3"}));
    EXPECT_EQ(Lines(Platform::LogType::Log, "[BrindleUserPropertiesLogger]").size(), 0u) << "quiet unless logging";

    logger->_isLogging = true;
    // Puts the stored count back to 0, so the next addition must send 0 + 1 = 1.
    account->askEmailViewCount = 0;
    logger->AddUserProperty("RateUsViewCount", 1);
    EXPECT_EQ(service->sentUserPropertyValues.back(), "RateUsViewCount=1");
    EXPECT_EQ(Lines(Platform::LogType::Log, "[BrindleUserPropertiesLogger]sending property:RateUsViewCount value1").size(), 1u);
}

// An empty list means that nothing passes, not that the filter is off.
TEST_F(UserPropertiesLoggerTest, WithoutAListNothingIsSent) {
    logger->_properties.clear();
    logger->SetUserProperty("RateUsViewCount", "1");
    logger->AddUserProperty("RateUsViewCount", 1);
    EXPECT_THAT(service->sentUserPropertyValues, IsEmpty());
}

// ---- The vendor bridges.

class VendorBridgesTest : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        clockScope = std::make_unique<Platform::ScopedClock>(clock);  // after the engine's reset
    }
    // The base teardown still runs under the manual clock; the scope is released only afterwards.
    void TearDown() override {
        AnalyticsTest::TearDown();
        clockScope.reset();
    }
    // The fixture keeps its own pointers to the registered services, so a test reads the install
    // id from the same provider that the bridge looks up.
    void AddServices(Kestrel::Service::ServiceContainerLayer& layer) override {
        auth = std::make_shared<Services::AuthInfoProvider>();
        layer.Add<Services::AuthInfoProvider>(auth);
        firebase = std::make_shared<Services::FirebaseService>();
        layer.Add<Services::FirebaseService>(firebase);
    }

    // The product-analytics bridge started on the current launch; the kit's calls after it.
    Strings StartProductAnalytics() {
        // The recording kit has to be in place before Initialize, which takes the current kit and
        // makes its first calls on it. The secret is likewise set beforehand, because the key is
        // read there once.
        kit = Platform::RecordingProductAnalyticsKit::Install();
        Services::FrameworkSecrets::Set({.productAnalyticsKey = "vendor+key"});
        bridge = &Platform::DataAsset::Create<Analytics::AmplitudeAnalyticLogger>();
        bridge->Initialize(*hub);
        return kit->CallTexts();
    }

    // 2023-11-14 22:13:00 UTC, the moment the first-launch test expects as InstallDate.
    Platform::ManualClock clock{std::chrono::sys_days(std::chrono::year(2023) / 11 / 14) + std::chrono::hours(22) + std::chrono::minutes(13)};
    std::unique_ptr<Platform::ScopedClock> clockScope;
    std::shared_ptr<Services::AuthInfoProvider> auth;
    std::shared_ptr<Services::FirebaseService> firebase;
    std::shared_ptr<Platform::RecordingProductAnalyticsKit> kit;
    Analytics::AmplitudeAnalyticLogger* bridge = nullptr;
};

// The order of the calls is part of the expectation. With user id 0 no "UserID" or "Tags" appears
// among them.
TEST_F(VendorBridgesTest, TheFirstLaunchOfAnUnknownUserGivesTheKitItsIdTheSessionAndTheInstallDate) {
    Launch();
    const std::string installId = auth->InstallId();
    EXPECT_EQ(StartProductAnalytics(), (Strings{"SetLogging True", "Init vendor+key", "SetUserId A" + installId,
                                                "AddUserProperty SessionNumber 1", "SetUserProperty InstallDate 2023-11-14T22:13:00",
                                                "SetUserProperty SessionNumber 1"}));
    // Forgets the start-up calls, so the checks below see only what follows.
    kit->Clear();
    account->UserInfoChanged.Invoke(*account);
    EXPECT_THAT(kit->CallTexts(), IsEmpty()) << "nothing while the user id is 0";

    bridge->LogEvent("LoadingFinished", std::make_shared<AnalyticProperties>(AnalyticProperties{{"ElapsedSeconds", Platform::Any(12)}}));
    // Null properties must reach the kit as an event without a property list, hence no braces in
    // the expected text.
    bridge->LogEvent("SessionStart", nullptr);
    bridge->AddUserProperty("Stars", 2);
    // With a nonzero id the same event now passes the check in OnUserInfoChanged, and the two tags
    // arrive joined as "a,b".
    account->userId = 42;
    account->tags = std::vector<std::string>{"a", "b"};
    account->UserInfoChanged.Invoke(*account);
    EXPECT_EQ(kit->CallTexts(), (Strings{"LogEvent LoadingFinished {ElapsedSeconds=12}", "LogEvent SessionStart",
                                         "AddUserProperty Stars 2", "SetUserProperty UserID 42", "SetUserProperty Tags a,b"}));
}

TEST_F(VendorBridgesTest, ALaterLaunchOfAKnownUserSetsHimBeforeTheSessionAndNoInstallDate) {
    Launch();
    Relaunch();
    // Set before the bridge starts, so Initialize itself passes the user on without any
    // UserInfoChanged event.
    account->userId = 7;
    const Strings calls = StartProductAnalytics();
    // Skips the first three calls, SetLogging, Init and SetUserId, which the first-launch test
    // covers. "Tags " ends in a space because the user has no tags and the value is empty.
    EXPECT_EQ(Strings(calls.begin() + 3, calls.end()), (Strings{"SetUserProperty UserID 7", "SetUserProperty Tags ",
                                                                "AddUserProperty SessionNumber 1", "SetUserProperty SessionNumber 2"}));
}

// Both bridges list only "SessionStart", and each gets one listed and one unlisted event. The two
// react in opposite ways: the mobile bridge is silent about the unlisted event, the social one
// about the listed event.
TEST_F(VendorBridgesTest, TheOtherBridgesPassListedEventsToThePushServiceOrNowhere) {
    Launch();
    auto& mobile = Platform::DataAsset::Create<Analytics::FirebaseAnalyticLogger>();
    mobile._events = {"SessionStart"};
    auto& social = Platform::DataAsset::Create<Analytics::FacebookAnalyticLogger>();
    social._events = {"SessionStart"};
    for (Analytics::AnalyticLogger* logger : std::initializer_list<Analytics::AnalyticLogger*>{&mobile, &social}) {
        logger->Initialize(*hub);
        logger->LogEvent("SessionStart", std::make_shared<AnalyticProperties>(AnalyticProperties{{"N", Platform::Any(1)}}));
        logger->LogEvent("Install", nullptr);
    }
    // The "Event not sent" line shows that the event and its properties got as far as the push
    // service; the unlisted "Install" never does.
    EXPECT_EQ(Lines("Event not sent SessionStart [{N=1}]"), 1);
    EXPECT_EQ(Lines("Event not sent Install"), 0);
    EXPECT_EQ(Lines("FB skip log Install event"), 1);
    EXPECT_EQ(Lines("FB skip log SessionStart"), 0);
    EXPECT_THAT(Platform::RecordingProductAnalyticsKit::Install()->calls(), IsEmpty());
}

TEST_F(VendorBridgesTest, VendorKeysAreReportedOnlyAsSetAndTheListenerLogsAttributionFailures) {
    Launch();
    // Only the attribution key is given, so the same LogInfo pattern yields "is set" for one
    // logger and "is not set" for the other.
    Services::FrameworkSecrets::Set({.attributionDevKey = "dev+key"});
    auto& attribution = Platform::DataAsset::Create<Analytics::AppsflyerAnalyticLogger>();
    auto& tracking = Platform::DataAsset::Create<Analytics::AdjustAnalyticLogger>();
    attribution.Initialize(*hub);
    attribution.LogInfo();
    tracking.LogInfo();
    EXPECT_EQ(Lines("[AppsflyerAnalyticLogger] dev key is set"), 1);
    EXPECT_EQ(Lines("[AdjustAnalyticLogger] app token is not set"), 1);
    // Searches the log for the key's own text, which must not occur in any line.
    EXPECT_EQ(Lines("dev+key"), 0);

    Analytics::AppsflyerEventsListener& listener = attribution.GetEventsListener();
    EXPECT_EQ(&attribution.GetEventsListener(), &listener);
    EXPECT_EQ(listener.sceneNode().name(), "AppsflyerEventsListener");
    // Works right after GetEventsListener because the listener has subscribed in Awake by then.
    Platform::AttributionKit::Current()->AppOpenAttributionFailed.Invoke("timeout");
    EXPECT_EQ(Lines("AppsflyerEventsHandler reading deeplink attributions error: timeout"), 1);
    // Destroying the scene object runs the listener's OnDestroy, which unsubscribes it. The second
    // failure is therefore raised on the kit but no longer logged.
    Platform::EngineObject::DestroyImmediate(listener.sceneNode());
    Platform::AttributionKit::Current()->AppOpenAttributionFailed.Invoke("again");
    EXPECT_EQ(Lines("again"), 0);
}

}  // namespace
}  // namespace Corvane::Testing
