/*
 * Drives the checker against an in-process HTTP service in simulated frames of 0.1 s. Tests start
 * a checker, advance the frames and then compare probes with their times, announcements or log
 * lines. The routes read the status table at each request, which lets a test turn a failing path
 * good between two runs. The last test goes through the service that wraps the checker and so does
 * not call Start.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/services/connection/ConnectionCheckService.h"
#include "framework/services/connection/ConnectionChecker.h"
#include "framework/services/tests/ServicesTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/net/Http.h"
#include "platform/testing/FakeHttpService.h"
#include "platform/testing/InProcessHttpTransport.h"

namespace Corvane::Testing {
namespace {

using Platform::HttpMethod;
using Platform::Testing::FakeRequest;
using Platform::Testing::FakeResponse;
using Services::ConnectionChecker;

constexpr float Frame = 0.1f;

// Probed paths answer the status set for them; every probe is noted with its time.
class ConnectionCheckerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        for (const char* path : {"/u1", "/u2", "/u3"}) {
            statuses[path] = 200;
            // Registered for GET although the checker sends HEAD: the service answers HEAD from
            // these routes too, while its request record still shows the method that was sent.
            service.Route(HttpMethod::Get, path, [this](const FakeRequest& request) {
                probes.push_back({request.path, Platform::Time::unscaledTime()});
                return FakeResponse::Text(statuses.at(request.path));
            });
        }
        // The transport is set by a static call and would outlast the fixture, so TearDown takes
        // it back before the service it was built on is destroyed.
        Platform::Http::SetTransport(std::make_shared<Platform::Testing::InProcessHttpTransport>(service));
    }
    void TearDown() override {
        checker.reset();
        Platform::Http::SetTransport(nullptr);
        ServicesTest::TearDown();
    }

    static std::vector<std::string> Urls() { return {"http://127.0.0.1/u1", "http://127.0.0.1/u2", "http://127.0.0.1/u3"}; }

    void Start(std::vector<std::string> urls) {
        checker = std::make_shared<ConnectionChecker>();
        // Added before Init so that no announcement of the first pass is missed.
        checker->AvailableChanged.Add([this](bool available) { announced.push_back(available); });
        checker->Init(std::move(urls));
    }
    // Rounds to whole frames: 1.5 s gives 15. The added half keeps a quotient just under a whole
    // number from losing a frame in the cast.
    void Run(float seconds) { Platform::Engine::RunFrames(static_cast<int>(seconds / Frame + 0.5f), Frame); }

    struct Probe {
        std::string path;
        float at;
    };

    Platform::Testing::FakeHttpService service;
    std::map<std::string, int> statuses;
    std::vector<Probe> probes;
    std::vector<bool> announced;
    std::shared_ptr<ConnectionChecker> checker;
};

TEST_F(ConnectionCheckerTest, FailuresAnnounceOnceAndSlowDownSuccessAnnouncesOnceAndSpeedsBack) {
    for (auto& [path, status] : statuses) status = 500;
    Start(Urls());
    Run(1);
    ASSERT_EQ(probes.size(), 3u);
    EXPECT_EQ(announced, std::vector<bool>{false}) << "announced at u1, counted after";
    // The counter has now reached FailuresUntilOffline, and 3 < 3 is false; "unavailable" went out
    // two failures before HasInternet changed.
    EXPECT_EQ(checker->ErrorCounter(), 3);
    EXPECT_FALSE(checker->HasInternet());

    Run(10);
    ASSERT_EQ(probes.size(), 6u) << "the next pass starts 10 s after the failing one";
    // The wait counts from the end of a pass, so the first probe of pass two is measured against
    // the last of pass one, give or take two frames (0.2 s).
    EXPECT_NEAR(probes[3].at - probes[2].at, 10.0f, 2 * Frame);

    statuses["/u1"] = 200;
    Run(10);
    ASSERT_EQ(probes.size(), 7u) << "a success skips the remaining URLs";
    EXPECT_EQ(announced, (std::vector<bool>{false, true}));
    EXPECT_TRUE(checker->HasInternet());
    // Stops short of the 30 s wait; the 1.5 s that follow carry the clock past it.
    Run(29);
    EXPECT_EQ(probes.size(), 7u);
    Run(1.5f);
    ASSERT_EQ(probes.size(), 8u) << "passes are 30 s apart again";
    EXPECT_NEAR(probes[7].at - probes[6].at, 30.0f, 2 * Frame);
    EXPECT_EQ(announced.size(), 2u);
    // u1 succeeded in passes three and four; u2 was reached only in the two failing passes.
    EXPECT_EQ(Lines("CheckConnection. Finished http://127.0.0.1/u1 with result OK"), 2);
    EXPECT_EQ(Lines("CheckConnection. Finished http://127.0.0.1/u2 with error HTTP 500"), 2);
    EXPECT_EQ(Lines("[1] Internet checker. Init"), 1);
}

TEST_F(ConnectionCheckerTest, PassesRunOnUnscaledTime) {
    Platform::Time::SetTimeScale(0);
    Start({"http://127.0.0.1/u1"});
    // Scaled time stands still, so the second probe can only come from a 30 s wait on unscaled
    // time.
    Run(31);
    EXPECT_EQ(probes.size(), 2u);
}

TEST_F(ConnectionCheckerTest, OnlyTwoHundredSucceedsAndStatusesAreNamed) {
    statuses["/u1"] = 204;
    Start({"http://127.0.0.1/u1"});
    Run(0.5f);
    EXPECT_EQ(announced, std::vector<bool>{false});
    EXPECT_EQ(Lines("with result NoContent"), 1);
    EXPECT_EQ(ConnectionChecker::StatusName(200), "OK");
    EXPECT_EQ(ConnectionChecker::StatusName(500), "InternalServerError");
    EXPECT_EQ(ConnectionChecker::StatusName(299), "299");
}

TEST_F(ConnectionCheckerTest, ProbesAreHeadRequestsWithoutCredentials) {
    Start({"http://127.0.0.1/u1"});
    Run(0.5f);
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, HttpMethod::Head);
    for (const char* header : {"Authorization", "Cookie", "Proxy-Authorization", "X-Access-Token"})
        EXPECT_FALSE(requests[0].Header(header).has_value()) << header;
}

TEST_F(ConnectionCheckerTest, AnEmptyListWaitsWithoutAnnouncing) {
    Start({});
    // Long enough for two 30 s waits; without a URL no failure is counted, and 0 < 3 keeps
    // HasInternet true.
    Run(65);
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(checker->HasInternet());
}

TEST_F(ConnectionCheckerTest, DisposeEndsTheLoopBeforeItsNextPass) {
    Start({"http://127.0.0.1/u1"});
    Run(0.5f);
    checker->Dispose();
    // Two more passes would fall into these 65 s if the loop still ran.
    Run(65);
    EXPECT_EQ(probes.size(), 1u);
}

TEST_F(ConnectionCheckerTest, TheServiceIsAvailableUntilTheFirstFailure) {
    auto checkService = std::make_shared<Services::ConnectionCheckService>(std::vector<std::string>{"http://127.0.0.1/u1"});
    std::vector<bool> seen;
    // Records whether the flag already matches the argument, not availability itself: false ==
    // false gives the true expected below. Capturing by reference keeps the event from owning its
    // own service.
    checkService->AvailableChanged.Add([&](bool available) { seen.push_back(available == checkService->IsAvailable); });
    statuses["/u1"] = 500;
    checkService->Initialize();
    EXPECT_TRUE(checkService->IsAvailable);
    Run(0.5f);
    EXPECT_FALSE(checkService->IsAvailable);
    EXPECT_EQ(seen, std::vector<bool>{true}) << "the flag is set before the event";
    checkService->Dispose();
    Run(65);
    EXPECT_EQ(probes.size(), 1u) << "disposing the service stops the probes";
}

}  // namespace
}  // namespace Corvane::Testing
