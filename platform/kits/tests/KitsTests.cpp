#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "platform/kits/AttributionKit.h"
#include "platform/kits/FakeMobileBackendKit.h"
#include "platform/kits/ProductAnalyticsKit.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {
namespace {

using Strings = std::vector<std::string>;

class KitsTest : public ::testing::Test {
protected:
    // Reset before as well as after, so that a kit left behind by code outside this fixture cannot
    // leak in.
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

TEST_F(KitsTest, TheDefaultBackendKitIsReadyInTheNextFrameOnTheMainThread) {
    const auto kit = std::dynamic_pointer_cast<FakeMobileBackendKit>(MobileBackendKit::Current());
    ASSERT_NE(kit, nullptr);
    std::vector<DependencyStatus> answers;
    kit->CheckDependencies([&](DependencyStatus s) { answers.push_back(s); });
    // The default answer is queued, never given inside the call.
    EXPECT_TRUE(answers.empty());
    Engine::RunFrame(0.1f);
    EXPECT_EQ(answers, (std::vector<DependencyStatus>{DependencyStatus::Available}));
    EXPECT_EQ(kit->lastAnswerThread(), std::this_thread::get_id());
    // Two more frames show that the entry was taken out of the queue and is answered once.
    Engine::RunFrames(2, 0.1f);
    EXPECT_EQ(answers.size(), 1u);
}

// The check is due two frames on: the first frame gives nothing, the second runs the callback on a
// worker, and the text it posts is handled in the third.
TEST_F(KitsTest, AWorkerThreadAnswerReachesTheMainThreadThroughAPost) {
    const auto kit = FakeMobileBackendKit::Install();
    kit->ScriptReadiness({.status = DependencyStatus::Missing, .frames = 2, .fromWorkerThread = true});
    // Written on the worker, hence atomic. The vector is touched only on the main thread, by the
    // posted function, and can stay plain.
    std::atomic<bool> answered = false;
    std::vector<std::string> handled;
    kit->CheckDependencies([&](DependencyStatus s) {
        answered = true;
        MainThread::Post([&, s] { handled.push_back(ToString(s)); });
    });
    Engine::RunFrame(0.1f);
    EXPECT_FALSE(answered);
    Engine::RunFrame(0.1f);
    EXPECT_TRUE(answered);
    EXPECT_NE(kit->lastAnswerThread(), std::this_thread::get_id());
    // A post made while this frame's checks are answered is not yet handled when the frame ends.
    EXPECT_TRUE(handled.empty());
    Engine::RunFrame(0.1f);
    EXPECT_EQ(handled, (Strings{"Missing"}));
}

TEST_F(KitsTest, ChecksAnsweredAtOnceOrThrowingAreHandledOnTheCallersSide) {
    RecordingLogSink log;
    const auto kit = FakeMobileBackendKit::Install();
    kit->ScriptReadiness({.status = DependencyStatus::UpdateRequired, .frames = 0});
    DependencyStatus seen = DependencyStatus::Available;
    kit->CheckDependencies([&](DependencyStatus s) { seen = s; });
    // With zero frames the callback has run before CheckDependencies returns, so no frame is
    // needed.
    EXPECT_EQ(seen, DependencyStatus::UpdateRequired);

    kit->ScriptReadiness({.frames = 1, .fromWorkerThread = true});
    // Thrown on the worker, caught there and logged from the main thread once the worker has been
    // joined.
    kit->CheckDependencies([](DependencyStatus) { throw std::runtime_error("handler failed"); });
    Engine::RunFrame(0.1f);
    EXPECT_TRUE(log.Contains(LogType::Error, "handler failed"));
    // Read before the null callback below, which is refused ahead of the counter in any case.
    EXPECT_EQ(kit->dependencyChecks(), 2);
    EXPECT_THROW(kit->ScriptReadiness({.frames = -1}), ArgumentOutOfRangeException);
    EXPECT_THROW(kit->CheckDependencies(nullptr), ArgumentNullException);
}

TEST_F(KitsTest, AnAnswerMayDropTheLastOwnerOfItsKit) {
    std::weak_ptr<FakeMobileBackendKit> weak;
    {
        // Leaving this scope gives up the test's own reference, so the slot is the last owner
        // until the callback installs null. The hook's locked reference then carries the kit
        // through the rest of its answer.
        const auto kit = FakeMobileBackendKit::Install();
        weak = kit;
        kit->CheckDependencies([](DependencyStatus) { MobileBackendKit::Install(nullptr); });
    }
    Engine::RunFrame(0.1f);
    EXPECT_TRUE(weak.expired());
    // Not held by a shared_ptr, so the hook would have nothing to watch; a queued check is
    // refused.
    FakeMobileBackendKit unowned;
    EXPECT_THROW(unowned.CheckDependencies([](DependencyStatus) {}), InvalidOperationException);
}

TEST_F(KitsTest, TheBackendKitRecordsWhatTheAppTellsItAndResetGivesAFreshOne) {
    const auto kit = FakeMobileBackendKit::Install();
    kit->SetVerboseLogging();
    kit->SetCrashKey("CrashliticInitialized", "true");
    kit->LogNonFatal("bundle missing");
    Strings tokens;
    kit->TokenReceived.Add([&](const std::string& t) { tokens.push_back(t); });
    kit->TokenReceived.Invoke("token-1");
    PushMessage message{.from = "sender", .opened = true, .data = Dictionary<std::string, std::string>{{"actions", "open_mode=2"}}};
    std::string actions;
    // data is an optional and must be tested before it is read.
    kit->MessageReceived.Add([&](const PushMessage& m) { actions = m.data ? (*m.data)["actions"] : ""; });
    kit->MessageReceived.Invoke(message);

    EXPECT_TRUE(kit->verboseLogging());
    EXPECT_EQ(kit->crashKeys(), (std::vector<std::pair<std::string, std::string>>{{"CrashliticInitialized", "true"}}));
    EXPECT_EQ(kit->nonFatalReports(), (Strings{"bundle missing"}));
    EXPECT_EQ(tokens, (Strings{"token-1"}));
    EXPECT_EQ(actions, "open_mode=2");
    EXPECT_EQ(MobileBackendKit::Current(), kit);

    Engine::Reset();
    // The test still holds the old kit, so a new one cannot reuse its address and the comparison
    // is reliable.
    EXPECT_NE(MobileBackendKit::Current(), kit);
    EXPECT_EQ(MobileBackendKit::Current()->TokenReceived.Count(), 0);
}

TEST_F(KitsTest, TheProductAnalyticsStandInRecordsEveryCallInOrderUntilReset) {
    const auto recorder = std::dynamic_pointer_cast<RecordingProductAnalyticsKit>(IProductAnalyticsKit::Current());
    ASSERT_NE(recorder, nullptr);
    // The reference stays valid because recorder shares ownership, even once the slot lets go.
    IProductAnalyticsKit& kit = *IProductAnalyticsKit::Current();
    kit.SetLogging(true);
    kit.Init("vendor-key");
    kit.SetUserId("A42");
    kit.AddUserProperty("SessionNumber", 1);
    kit.SetUserProperty("InstallDate", "2023-11-14T22:13:20");
    kit.SetUserProperty("SessionNumber", 1);
    kit.LogEvent("Install");
    Dictionary<std::string, Any> properties{{"ElapsedSeconds", Any(12)}, {"Error", Any(std::string("x"))}};
    kit.LogEvent("LoadingFinished", properties);
    properties.Set("ElapsedSeconds", Any(13));  // the kit keeps its own copy

    EXPECT_EQ(recorder->CallTexts(),
              (Strings{"SetLogging True", "Init vendor-key", "SetUserId A42", "AddUserProperty SessionNumber 1",
                       "SetUserProperty InstallDate 2023-11-14T22:13:20", "SetUserProperty SessionNumber 1",
                       "LogEvent Install", "LogEvent LoadingFinished {ElapsedSeconds=12, Error=x}"}));
    // Counted from 0, entry 5 is the int SessionNumber and entry 4 the text InstallDate. The texts
    // above cannot show this difference: an int 1 and a text "1" look the same there.
    EXPECT_TRUE(recorder->calls()[5].value.Is<std::int32_t>());
    EXPECT_TRUE(recorder->calls()[4].value.Is<std::string>());

    Engine::Reset();
    const auto fresh = std::dynamic_pointer_cast<RecordingProductAnalyticsKit>(IProductAnalyticsKit::Current());
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, recorder);
    EXPECT_TRUE(fresh->calls().empty());
}

TEST_F(KitsTest, AttributionCallbacksReachTheirListenersUntilReset) {
    Strings failures;
    AttributionKit::Current()->AppOpenAttributionFailed.Add([&](const std::string& e) { failures.push_back(e); });
    AttributionKit::Current()->AppOpenAttributionFailed.Invoke("timeout");
    // Raised with no listener attached; the failure list must stay as it was.
    AttributionKit::Current()->ConversionDataReceived.Invoke("{\"af_status\":\"Organic\"}");
    EXPECT_EQ(failures, (Strings{"timeout"}));
    Engine::Reset();
    // Current now gives another kit without the listener, so "late" reaches nobody.
    AttributionKit::Current()->AppOpenAttributionFailed.Invoke("late");
    EXPECT_EQ(failures, (Strings{"timeout"}));
}

}  // namespace
}  // namespace Platform
