/*
 * Launches an analytics hub with two recording loggers, the standard tracker and a probe tracker,
 * then compares the journal they share with the exact lines expected. What the hub sends reaches
 * both loggers in turn, so it shows up as a pair of equal lines. Launch builds new objects and a
 * new journal, and Relaunch does so over the stored preferences, which plays a second run of the
 * app. Values needed across a relaunch are therefore copied out first. The last test builds no hub
 * and reads the app's content files instead.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/storage/StorageService.h"
#include "foundation/engine/device/VersionInfo.h"
#include "framework/services/analytics/AnalyticService.h"
#include "framework/services/analytics/AnalyticTracker.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "framework/services/analytics/tests/AnalyticsTestSupport.h"
#include "platform/content/Content.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneNode.h"
#include "platform/net/Network.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Guid.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"
#include "platform/storage/Preferences.h"

namespace Corvane::Testing {
namespace {

using Analytics::AnalyticService;
using Analytics::AnalyticTracker;
using Strings = std::vector<std::string>;

TEST_F(AnalyticsTest, TheFirstLaunchInstallsThenEveryLaunchStartsASession) {
    auto& version = Platform::DataAsset::Create<Kestrel::Engine::VersionInfo>();
    version.VersionNumber = "1.4";
    version.BuildNumber = 7;
    // Must come before Launch, because the first launch stores the app version: number "1.4" and
    // build 7 become "1.4.7".
    Platform::Resources::Register(std::string(Kestrel::Engine::VersionInfo::AssetFileName), version);
    Launch();
    // The order matters as much as the content: loggers are ready before trackers, both before the
    // first event, Install precedes SessionStart, and Started is raised last.
    EXPECT_EQ(*journal, (Strings{"init L1", "init L2", "tracker Probe",
                                 "event Install", "event Install", "event SessionStart", "event SessionStart",
                                 "set InternetReachability=ReachableViaLocalAreaNetwork",
                                 "set InternetReachability=ReachableViaLocalAreaNetwork", "started"}));
    EXPECT_EQ(hub->SessionCounter()->Value(), 1);
    EXPECT_TRUE(hub->IsInstallLaunch);
    EXPECT_TRUE(hub->IsStarted());
    EXPECT_NE(hub->InstallDateTime()->Value(), Kestrel::TimeUtil::DateTime{});
    EXPECT_EQ(hub->FirstAppVersion()->Value(), "1.4.7");
    // Copies, not references: Relaunch points hub at a new component.
    const auto firstVersion = hub->FirstAppVersion()->Value();
    const auto installed = hub->InstallDateTime()->Value();
    const std::string firstSession = hub->SessionId;
    // 32 hex digits and 4 hyphens make 36 characters.
    EXPECT_EQ(firstSession.size(), 36u);
    EXPECT_NO_THROW(Platform::Guid::Parse(firstSession));

    Relaunch();
    EXPECT_EQ(*journal, (Strings{"init L1", "init L2", "tracker Probe", "event SessionStart", "event SessionStart",
                                 "set InternetReachability=ReachableViaLocalAreaNetwork",
                                 "set InternetReachability=ReachableViaLocalAreaNetwork", "started"}));
    EXPECT_EQ(hub->SessionCounter()->Value(), 2);
    EXPECT_FALSE(hub->IsInstallLaunch);
    // A time ending in 789 ns does not fit a whole number of 100 ns steps, so an exact comparison
    // could fail after the round trip through storage.
    EXPECT_LT(std::chrono::abs(hub->InstallDateTime()->Value() - installed), std::chrono::microseconds(1)) << "stored in 100 ns steps";
    EXPECT_EQ(hub->FirstAppVersion()->Value(), firstVersion);
    EXPECT_NE(hub->SessionId, firstSession);

    // Called on the live hub, yet its effect has to reach the stored preferences, since the hub
    // that is checked next is another one.
    hub->Reset();
    Relaunch();
    EXPECT_EQ(hub->SessionCounter()->Value(), 1) << "a reset makes the next launch the first again";
    // Entries 0 to 2 are the two logger initializations and the probe's, so index 3 is the first
    // event sent.
    EXPECT_EQ((*journal)[3], "event Install");
}

TEST_F(AnalyticsTest, ASecondStartSendsNothing) {
    Launch();
    // Launch has already started the hub. With its lines cleared, an empty journal also proves
    // that Started, whose handler writes "started", is not raised again.
    journal->clear();
    hub->Start();
    EXPECT_TRUE(journal->empty());
}

TEST_F(AnalyticsTest, ReachabilityChangesAreSentAgain) {
    Launch();
    journal->clear();
    Platform::Network::SetReachability(Platform::Reachability::NotReachable);
    // Two frames follow the one change. Two lines in all, one for each logger, show that the
    // second frame sends nothing more.
    Platform::Engine::RunFrame(0.02f);
    Platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(*journal, (Strings{"set InternetReachability=NotReachable", "set InternetReachability=NotReachable"}));
    EXPECT_EQ(Lines("Internet reachability changed ReachableViaLocalAreaNetwork->NotReachable"), 1);
}

TEST_F(AnalyticsTest, EveryLoggerGetsItsOwnOneEntryMapOrTheSameSharedOne) {
    Launch();
    hub->TrackEvent("Tap", "Where", "Menu");
    // Install and SessionStart from the first launch gave two maps to each logger, and Tap adds
    // the third.
    ASSERT_EQ(first->maps.size(), 3u);
    ASSERT_EQ(second->maps.size(), 3u);
    EXPECT_NE(first->maps.back(), second->maps.back());
    // Writing through the first logger's map exposes any sharing: the second must still hold its
    // single entry with "Menu".
    first->maps.back()->Set("Where", Platform::Any(std::string("changed")));
    EXPECT_EQ(second->maps.back()->Count(), 1);
    EXPECT_EQ((*second->maps.back())["Where"].As<std::string>(), "Menu");

    auto shared = std::make_shared<Analytics::AnalyticProperties>();
    shared->Add("n", Platform::Any(std::int32_t{1}));
    hub->TrackEvent("Shared", shared);
    // These compare pointers, so a copy with equal content would fail.
    EXPECT_EQ(first->maps.back(), shared);
    EXPECT_EQ(second->maps.back(), shared);
}

TEST_F(AnalyticsTest, TextValuesPassTheSecretMaskButThePushTokenDoesNot) {
    Launch();
    Platform::Debug::AddSecret("tok-123456");
    // From here each hub call adds two lines, which puts the first logger's lines at indices 0, 2,
    // 4 and 6.
    journal->clear();
    auto map = std::make_shared<Analytics::AnalyticProperties>();
    map->Add("Url", Platform::Any(std::string("https://x.example/?t=tok-123456")));
    map->Add("n", Platform::Any(std::int32_t{5}));
    hub->TrackEvent("E", map);
    hub->TrackEvent("F", "Key", "tok-123456");
    hub->SetUserProperty("Note", "tok-123456");
    hub->SetUserProperty("FCMToken", "tok-123456");
    EXPECT_EQ((*journal)[0], "event E {Url=text:https://x.example/?t=***, n=int:5}");
    EXPECT_EQ((*journal)[2], "event F {Key=text:***}");
    EXPECT_EQ((*journal)[4], "set Note=***");
    EXPECT_EQ((*journal)[6], "set FCMToken=tok-123456");
    EXPECT_EQ((*map)["Url"].As<std::string>(), "https://x.example/?t=tok-123456") << "the caller's map stays as it was";
}

TEST_F(AnalyticsTest, LoggersAreFoundByTypeAndReportTheirSettings) {
    Launch();
    // Changed after Launch, so the lookup has to go by the type the logger has now.
    second->type = Analytics::AnalyticLogger::LoggerType::Amplitude;
    EXPECT_EQ(hub->GetLogger<RecordingLogger>(Analytics::AnalyticLogger::LoggerType::Amplitude), second);
    EXPECT_EQ(hub->GetLogger(Analytics::AnalyticLogger::LoggerType::Firebase), nullptr);
    journal->clear();
    hub->LogLoggersInfo();
    EXPECT_EQ(*journal, (Strings{"info", "info"}));
}

TEST_F(AnalyticsTest, EntryPointsNeedAnInitializedTracker) {
    EXPECT_FALSE(AnalyticTracker::Initialized());
    // A plain try block is used so that the message can be compared too; reaching ADD_FAILURE
    // means nothing was thrown.
    try {
        AnalyticTracker::TrackEvent("Early", nullptr);
        ADD_FAILURE();
    } catch (const Platform::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "AnalyticTracker is not initialized");
    }
    Launch();
    EXPECT_TRUE(AnalyticTracker::Initialized());
    // The tracker state is static and would otherwise outlive this test, breaking the check at its
    // top for whichever test runs it later in the process.
    Platform::Engine::Reset();
    EXPECT_FALSE(AnalyticTracker::Initialized()) << "forgotten by the reset";
    EXPECT_EQ(Analytics::StandardAnalyticTracker::Instance(), nullptr);
}

// Derives from ServicesTest directly, so neither the preferences nor a hub are set up here.
class ShippedAnalyticsTest : public ServicesTest {};

// The hub's template also lists the app's own tracker, whose type only the app registers (the
// app's content test loads the hub whole): here its file names the standard tracker, which loads.
TEST_F(ShippedAnalyticsTest, TheTemplateListsTheStandardTracker) {
    Platform::Content::InstallContentLoader();
    const auto content = std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content";
    // Stops at once if no content was registered, as the checks below would then say nothing about
    // the template.
    ASSERT_GT(Platform::Resources::RegisterContentFolder(content), 0);
    const Platform::Json::Value hub =
        Platform::Json::Parse(Platform::Files::ReadText(content / "Resources" / (std::string(AnalyticService::ResourcePath) + ".template.json")));
    bool listed = false;
    // An entry without an "asset" field yields an empty string and simply does not match.
    for (const auto& tracker : hub.at("components").at(0).at("fields").at("_trackers"))
        listed = listed || tracker.value("asset", std::string()) == "Analytic/StandardAnalyticTracker";
    EXPECT_TRUE(listed);
    EXPECT_NE(Platform::Resources::Load<Analytics::StandardAnalyticTracker>("Analytic/StandardAnalyticTracker"), nullptr);
    EXPECT_EQ(Lines("Content:"), 0);
}

}  // namespace
}  // namespace Corvane::Testing
