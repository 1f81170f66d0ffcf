/*
 * Drives ConnectionChecker frame by frame against an in-process HTTP service and checks what
 * counts as reachable, when the next probe comes and what reaches the log. The fixture routes one
 * address and records log lines and timed reports, while Run advances engine time, so a period of
 * 10 s costs no real waiting. Tests queue their faults before BeginCheckConnection; the requests
 * use them up in order.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/debug/ConnectionChecker.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/net/Http.h"
#include "platform/net/OfflineHttpTransport.h"
#include "platform/storage/Files.h"
#include "platform/storage/tests/TempFolder.h"
#include "platform/testing/InProcessHttpTransport.h"

namespace Corvane::Core {
namespace {

using namespace std::chrono_literals;
using Platform::HttpMethod;
using Platform::Testing::FakeFault;
using Platform::Testing::FakeResponse;

// A speech address whose query holds a key, answered in-process (500 unless a fault says
// otherwise); frames of 0.1 s.
class ConnectionCheckerTest : public ::testing::Test {
protected:
    static constexpr const char* Address = "https://speech.test/r?key=k#part";

    void SetUp() override {
        Platform::Engine::Reset();
        log = std::make_unique<Platform::RecordingLogSink>();
        service.Route(HttpMethod::Get, "/r", [](const auto&) { return FakeResponse::Text(500, "error"); });
        Platform::Http::SetTransport(std::make_shared<Platform::Testing::InProcessHttpTransport>(service));
        // The period is 10 s. The checker is only made here; each test starts it once its faults
        // and listeners are in place.
        checker = std::make_shared<ConnectionChecker>(Address, 10.0f);
        checker->Completed.Add([this](bool reachable) { reports.push_back({Platform::Time::unscaledTime(), reachable}); });
    }
    void TearDown() override {
        checker.reset();
        log.reset();
        Platform::Engine::Reset();
    }
    // The added half rounds to the nearest frame: 0.3 s gives 3.5, cut to 3 frames. Without it, a
    // product just under a whole number would lose a frame.
    static void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) Platform::Engine::RunFrame(0.1f);
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& entry : log->entries()) lines.push_back(entry.message);
        return lines;
    }

    struct Report {
        float at;
        bool reachable;
    };
    Platform::Testing::FakeHttpService service;
    std::unique_ptr<Platform::RecordingLogSink> log;
    std::shared_ptr<ConnectionChecker> checker;
    std::vector<Report> reports;
};

// A 500 still proves that the server answered, so it counts as reachable.
TEST_F(ConnectionCheckerTest, AnErrorStatusIsReachableAndTheNextProbeComesAPeriodAfterTheReport) {
    checker->BeginCheckConnection();
    Run(0.3f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].reachable);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Finished https://speech.test/r"}));  // no key in the log
    EXPECT_EQ(service.RequestsTo(HttpMethod::Get, "/r").size(), 1u);

    // 9.9 s have now passed in all, short of a full period after the first report; the next 0.6 s
    // reach 10.5 s and take in the second probe.
    Run(9.6f);
    EXPECT_EQ(service.RequestsTo(HttpMethod::Get, "/r").size(), 1u);
    Run(0.6f);
    EXPECT_EQ(service.RequestsTo(HttpMethod::Get, "/r").size(), 2u);
    ASSERT_EQ(reports.size(), 2u);
    // The tolerance covers two frames of 0.1 s and a little more.
    EXPECT_NEAR(reports[1].at - reports[0].at, 10.0f, 0.25f);
}

TEST_F(ConnectionCheckerTest, ARefusedOrSilentAddressIsUnreachable) {
    service.QueueFault(HttpMethod::Get, "/r", FakeFault::ConnectionFailed());
    // Longer than the checker's own time limit, so the limit ends this probe and not the answer.
    service.QueueFault(HttpMethod::Get, "/r", FakeFault::Delay(60s));
    checker->BeginCheckConnection();
    Run(0.3f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].reachable);
    ASSERT_EQ(Lines().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the error text open.
    EXPECT_EQ(Lines()[0].rfind("Finished https://speech.test/r with network error ", 0), 0u) << Lines()[0];
    // The error text must not bring the key back in either.
    EXPECT_EQ(Lines()[0].find("key="), std::string::npos);

    // The second probe hangs: it ends at 25 s.
    Run(10.0f + 24.5f);
    // 34.8 s in all: the second probe began a little after 10 s, so its 25 s are not over yet. One
    // more second passes that point.
    EXPECT_EQ(reports.size(), 1u);
    Run(1.0f);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_FALSE(reports[1].reachable);
}

TEST_F(ConnectionCheckerTest, DisposingMidRequestAbortsItAndReportsNothingMore) {
    service.QueueFault(HttpMethod::Get, "/r", FakeFault::Delay(5s));
    checker->BeginCheckConnection();
    Run(1.0f);
    checker->Dispose();
    // Long enough for both the delayed answer, due at 5 s, and the time of a further probe; the
    // single request shows that the loop ended too.
    Run(30.0f);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(service.RequestCount(), 1u);
}

TEST_F(ConnectionCheckerTest, AListenerThatThrowsStopsNeitherTheOthersNorTheLoop) {
    checker->Completed.Add([](bool) { throw std::runtime_error("listener failed"); });
    int later = 0;
    // Added after the throwing listener, so its count shows that the throw did not cut off those
    // behind it. Two probes fit into 10.5 s, hence 2.
    checker->Completed.Add([&](bool) { ++later; });
    checker->BeginCheckConnection();
    Run(10.5f);
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(later, 2);
}

TEST(ConnectionCheckerUrl, TheLogShowsNeitherQueryNorFragment) {
    EXPECT_EQ(ConnectionChecker::LoggedUrl("https://speech.test/r?key=k"), "https://speech.test/r");
    EXPECT_EQ(ConnectionChecker::LoggedUrl("https://speech.test/r#k"), "https://speech.test/r");
    EXPECT_EQ(ConnectionChecker::LoggedUrl("https://speech.test/r"), "https://speech.test/r");
}

TEST_F(ConnectionCheckerTest, AFileAddressIsReachableWhileTheFileIsThere) {
    Platform::Testing::TempFolder folder;
    const auto probe = folder / "probe.txt";
    Platform::Files::WriteText(probe, "ok");
    // No request reaches the network for it: the offline transport would fail every one.
    Platform::Http::SetTransport(std::make_shared<Platform::OfflineHttpTransport>());
    // The upper-case scheme shows that the match ignores case.
    auto local = std::make_shared<ConnectionChecker>("FILE://" + probe.string(), 1.0f);
    std::vector<bool> heard;
    local->Completed.Add([&heard](bool reachable) { heard.push_back(reachable); });
    local->BeginCheckConnection();
    EXPECT_TRUE(heard.empty()) << "reported in a later frame";
    Run(0.1f);
    ASSERT_EQ(heard, (std::vector<bool>{true}));
    std::filesystem::remove(probe);
    // One period of 1 s and a few frames, too short for a third report.
    Run(1.3f);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_EQ(service.Requests().size(), 0u);
    local->Dispose();
}

}  // namespace
}  // namespace Corvane::Core
