/*
 * Drives the push request window, token and message handling, dynamic links and the readiness
 * check through events raised on a test kit. The tests launch a session, run frames where needed,
 * and read the outcome from the account, the window, the sent events or the log lines. The kit
 * becomes ready only after some frames, so launching with 0 frames lets a test act ahead of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "framework/services/push/tests/PushTestSupport.h"
#include "platform/device/UrlOpener.h"

namespace Corvane::Testing {
namespace {

using Services::FirebaseService;
using Services::NotificationAction;
using Services::PushRequestSource;

// One row: who asks, in which session, and the session stored as the last showing. The first row
// expects the window although 1 - (-1) is only 2, so -1 counts as not shown yet.
struct SessionCase {
    const char* name;
    PushRequestSource source;
    int session;
    int lastShown;
    bool shown;
};

class PushRequestSessionTest : public PushTest, public ::testing::WithParamInterface<SessionCase> {};

// The gap is session minus lastShown: 4 - 3 and 5 - 3 are refused, 6 - 3 is accepted. The second
// request, from onboarding, must give the opposite of the first: refused after a showing, accepted
// where only the gap stood in the way.
TEST_P(PushRequestSessionTest, TheRequestReturnsThreeSessionsAfterItWasShown) {
    const SessionCase& c = GetParam();
    Launch(c.session);
    account->PushNotificationLastSessionShowNumber()->SetValue(c.lastShown);
    EXPECT_EQ(firebase->ShowPushRequestIfNeeded(c.source), c.shown);
    EXPECT_EQ(Window() != nullptr, c.shown);
    // Never twice in one run; onboarding skips only the gap.
    EXPECT_EQ(firebase->ShowPushRequestIfNeeded(PushRequestSource::OnBoarding), !c.shown);
}

INSTANTIATE_TEST_SUITE_P(Sessions, PushRequestSessionTest,
                         ::testing::Values(SessionCase{"first", PushRequestSource::MainMenu, 1, -1, true},
                                           SessionCase{"second", PushRequestSource::MainMenu, 2, -1, true},
                                           SessionCase{"oneAfter", PushRequestSource::MainMenu, 4, 3, false},
                                           SessionCase{"twoAfter", PushRequestSource::MainMenu, 5, 3, false},
                                           SessionCase{"threeAfter", PushRequestSource::MainMenu, 6, 3, true},
                                           SessionCase{"onboardingIgnoresTheGap", PushRequestSource::OnBoarding, 4, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PushTest, CancelStoresTheSessionOnlyOkPromptsForGoodAndTheTokenIsNeverLogged) {
    Launch(4);
    ASSERT_TRUE(firebase->ShowPushRequestIfNeeded(PushRequestSource::MainMenu));
    Window()->CommandCancel();
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(account->PushNotificationLastSessionShowNumber()->Value(), 4);
    EXPECT_FALSE(FirebaseService::PushNotificationPrompted());
    EXPECT_EQ(Sent("event PushRequest {Answer=text:No}"), 1);
    kit->TokenReceived.Invoke("token-before-consent");
    EXPECT_FALSE(account->FirebaseMessagingToken()->Value().has_value());

    // A later run asks again; Ok marks the user as prompted and attaches the handlers.
    Platform::Preferences::Save();
    // Plays a restart inside one test, which lifts the once-per-run limit. gtest calls TearDown
    // again after the body, so SetUp has to follow here.
    TearDown();
    SetUp();
    // Session 7 is three after the 4 stored by the cancel, the smallest gap that asks again.
    Launch(7);
    ASSERT_TRUE(firebase->ShowPushRequestIfNeeded(PushRequestSource::MainMenu));
    Window()->CommandConfirm();
    EXPECT_EQ(Window(), nullptr);
    EXPECT_TRUE(FirebaseService::PushNotificationPrompted());
    EXPECT_EQ(Sent("event PushRequest {Answer=text:Yes}"), 1);
    kit->TokenReceived.Invoke("tok-8f3a");
    EXPECT_EQ(account->FirebaseMessagingToken()->Value(), "tok-8f3a");
    // Counts lines holding the token itself, then the line that reports its arrival: the receipt
    // is logged without the value.
    EXPECT_EQ(LogLines("tok-8f3a"), 0);
    EXPECT_EQ(LogLines("Messaging token received"), 1);
    EXPECT_FALSE(firebase->ShowPushRequestIfNeeded(PushRequestSource::OnBoarding));
    EXPECT_EQ(LogLines("Messaging PushNotificationPrompted"), 1);
}

TEST_F(PushTest, PushDataOpensOnlyWebOrStoreAddressesAndTracksItsId) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {{"https://s.test/u", true}, {"market://details?id=a.b", true}, {"javascript:x", false},
                          {"http://s.test/u", false}, {"https://", false},         {"s.test/u", false}};
    Launch();
    firebase->ShowPushRequest(false);
    for (const Case& c : cases) {
        // Clearing the opener and the logger for each row makes the opened addresses and sent
        // events below belong to that row alone. The PushOpened event is expected for refused
        // addresses as well.
        Platform::UrlOpener::Reset();
        logger->calls.clear();
        Platform::Dictionary<std::string, std::string> data;
        data.Add("update_url", c.url);
        data.Add("analytic_id", "7");
        kit->MessageReceived.Invoke({"sender", true, data});
        EXPECT_EQ(Platform::UrlOpener::Opened(), c.opened ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.url;
        EXPECT_EQ(Sent("event PushOpened {AnalyticId=text:7}"), 1) << c.url;
    }
    EXPECT_EQ(LogLines("update_url is not an https or market address"), 4);

    Platform::Dictionary<std::string, std::string> actions;
    actions.Add("actions", "open_mode=Menu");
    kit->MessageReceived.Invoke({"sender", false, actions});
    EXPECT_EQ(Services::NotificationService::LastReceivedActionInNotification, "open_mode=Menu");
    kit->MessageReceived.Invoke({"sender", false, std::nullopt});
    EXPECT_EQ(LogLines("Messaging. Message hasn't custom data"), 1);
}

// Before readiness a link gives an action only if its query has open_mode: the first has no such
// parameter, and the second is bare text without a "?". The third one's "Big%20Menu" is decoded to
// "Big Menu".
TEST_F(PushTest, DynamicLinksGiveTheirOpenModeAtOnceAndAreStoredOnceTheKitIsReady) {
    Launch(1, 0);
    kit->DynamicLinkReceived.Invoke("https://l.test/x?campaign=c");
    kit->DynamicLinkReceived.Invoke("open_mode=Menu");
    EXPECT_TRUE(notifications->GetActions().empty());
    EXPECT_FALSE(account->DynamicLink()->Value().has_value());

    kit->DynamicLinkReceived.Invoke("https://l.test/x?open_mode=Big%20Menu");
    EXPECT_EQ(notifications->GetActions(), (std::vector<NotificationAction>{{"open_mode", "Big Menu"}}));

    Frames(3);
    ASSERT_TRUE(FirebaseService::MessagingInitialized.load());
    kit->DynamicLinkReceived.Invoke("https://l.test/x?campaign=c");
    EXPECT_EQ(account->DynamicLink()->Value(), "https://l.test/x?campaign=c");
    EXPECT_EQ(notifications->GetActions().size(), 1u);
}

TEST_F(PushTest, ReadinessFromAWorkerThreadIsHandledOnTheMainThread) {
    kit->ScriptReadiness({Platform::DependencyStatus::Available, 1, true});
    Launch(1, 1);
    // The kit notes the thread it answered on. Without this check the test could pass with an
    // answer given on the main thread and prove nothing about the handover.
    ASSERT_TRUE(kit->lastAnswerThread().has_value());
    EXPECT_NE(*kit->lastAnswerThread(), std::this_thread::get_id());
    // Answered inside the first frame, handled at the start of the next one.
    EXPECT_FALSE(FirebaseService::MessagingInitialized.load());
    Frames(1);
    EXPECT_TRUE(FirebaseService::MessagingInitialized.load());
    EXPECT_TRUE(firebase->IsReady());
    EXPECT_TRUE(kit->verboseLogging());
    EXPECT_EQ(LogLines("Firebase. Dependedenies available"), 1);
}

TEST_F(PushTest, AFailedDependencyCheckLeavesTheServiceNotReady) {
    kit->ScriptReadiness({Platform::DependencyStatus::Missing, 1, false});
    Launch();
    EXPECT_EQ(LogLines("Firebase. Could not resolve all Firebase dependencies: Missing"), 1);
    EXPECT_FALSE(FirebaseService::MessagingInitialized.load());
    // Onboarding ignores the session gap, so the gap cannot be the reason for this refusal; the
    // log line below names the missing kit.
    EXPECT_FALSE(firebase->ShowPushRequestIfNeeded(PushRequestSource::OnBoarding));
    EXPECT_EQ(LogLines("Messaging _firebase == null"), 1);
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(PushTest, AUserWithAStoredTokenHearsPushesOnlyAfterInitPushNotifications) {
    Launch(1, 0);
    account->FirebaseMessagingToken()->SetValue(std::string("old"));
    // Called before the kit is ready: tried again each second.
    firebase->InitPushNotifications();
    // The same token is sent before and after the handlers are attached, so the change from "old"
    // to "new" comes from the attaching alone.
    kit->TokenReceived.Invoke("new");
    EXPECT_EQ(account->FirebaseMessagingToken()->Value(), "old");
    Frames(60);
    EXPECT_EQ(kit->crashKeys(), (std::vector<std::pair<std::string, std::string>>{{"CrashliticInitialized", "true"}}));
    kit->TokenReceived.Invoke("new");
    EXPECT_EQ(account->FirebaseMessagingToken()->Value(), "new");
}

TEST_F(PushTest, TheAnalyticsBridgeOnlyLogs) {
    Launch();
    firebase->LogEvent("Level", {{"a", Platform::Any(std::string("x"))}, {"b", Platform::Any(2)}});
    firebase->LogEvent("Empty", {});
    // Parameters are printed in order as {name=value} and joined by commas; an empty set still
    // prints its brackets.
    EXPECT_EQ(LogLines("Firebase analytics. FIREBASE_ANALYTICS not defined Event not sent Level [{a=x},{b=2}]"), 1);
    EXPECT_EQ(LogLines("Event not sent Empty []"), 1);
}

}  // namespace
}  // namespace Corvane::Testing
