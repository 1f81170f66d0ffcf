/*
 * Tests FakeHttpService by calling Handle directly, with no transport or engine frames in between.
 * They cover the choice of route, the record of requests, queued faults, the service's own clock,
 * the request limit and use from several threads. Each test builds its own service, so routes,
 * faults and counts do not carry over. Get and Says are shorthands for a bare GET request and for
 * a route with a fixed text.
 */
#include "platform/testing/FakeHttpService.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/runtime/Exceptions.h"

namespace Platform::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using namespace std::chrono_literals;

FakeRequest Get(std::string_view target) { return FakeRequest::FromTarget(HttpMethod::Get, target, {}, {}); }

// The text is captured by value, because the handler outlives this call.
FakeHttpService::Handler Says(std::string text) {
    return [text](const FakeRequest&) { return FakeResponse::Text(200, text); };
}

// 2023-11-14 22:13:20 UTC.
constexpr std::chrono::system_clock::time_point November14{std::chrono::seconds(1700000000)};

TEST(FakeHttpService, RoutesByMethodAndExactPathThenTheLongestPrefixElse404) {
    FakeHttpService service;
    service.Route(HttpMethod::Get, "/auth/v3/guestSignUp", Says("exact"));
    service.RoutePrefix(HttpMethod::Get, "/auth/", Says("auth"));
    service.RoutePrefix(HttpMethod::Get, "/auth/v3/", Says("v3"));
    service.Route(HttpMethod::Post, "/auth/v3/guestSignUp", Says("post"));
    // "/auth/v3/refreshTokens" fits both prefixes and gets the longer one. HEAD is answered by a
    // GET route. "/auth" lacks the final slash of the prefix, and a prefix routed for GET does not
    // serve POST.
    const struct {
        HttpMethod method;
        const char* target;
        int status;
        const char* body;
    } cases[] = {
        {HttpMethod::Get, "/auth/v3/guestSignUp?x=1", 200, "exact"},
        {HttpMethod::Get, "/auth/v3/refreshTokens", 200, "v3"},
        {HttpMethod::Get, "/auth/other", 200, "auth"},
        {HttpMethod::Head, "/auth/other", 200, "auth"},
        {HttpMethod::Post, "/auth/v3/guestSignUp", 200, "post"},
        {HttpMethod::Post, "/auth/v3/other", 404, "No route for POST /auth/v3/other"},
        {HttpMethod::Get, "/auth", 404, "No route for GET /auth"},
        {HttpMethod::Put, "/auth/v3/guestSignUp", 404, "No route for PUT /auth/v3/guestSignUp"},
    };
    for (const auto& c : cases) {
        // Names the target in a failure message, since all cases share the same assertions.
        SCOPED_TRACE(c.target);
        const FakeAnswer answer = service.Handle(FakeRequest::FromTarget(c.method, c.target, {}, {}));
        EXPECT_EQ(answer.response.status, c.status);
        EXPECT_EQ(answer.response.body, c.body);
    }
    // Requests that ended in a 404 are counted too.
    EXPECT_EQ(service.RequestCount(), std::size(cases));
    // The table sends this path once with GET and once with HEAD; only the GET may be listed.
    EXPECT_EQ(service.RequestsTo(HttpMethod::Get, "/auth/other").size(), 1u);
}

TEST(FakeHttpService, RecordsEveryRequestWithItsQueryRawAndDecoded) {
    FakeHttpService service;
    // Each part of the query covers one edge: "%2F" and "%3d" both cases of hex, "flag" a name
    // without a value, "&&" an empty part that gives no pair, "%zz" an invalid escape and "%2B" an
    // encoded plus. The body's length is given explicitly, as the literal would otherwise end at
    // its zero byte.
    service.Handle(FakeRequest::FromTarget(HttpMethod::Post, "/p?refresh_token=a+b%2Fc%3d&flag&&x=%zz&k=v%2B",
                                           {{"X-A", "1"}, {"x-a", "2"}}, std::string("b\0dy", 4)));
    const std::vector<FakeRequest> requests = service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const FakeRequest& r = requests[0];
    EXPECT_EQ(r.method, HttpMethod::Post);
    EXPECT_EQ(r.path, "/p");
    EXPECT_EQ(r.rawQuery, "refresh_token=a+b%2Fc%3d&flag&&x=%zz&k=v%2B");
    EXPECT_THAT(r.query, ElementsAre(Pair("refresh_token", "a b/c="), Pair("flag", ""), Pair("x", "%zz"), Pair("k", "v+")))
        << "an unencoded \"+\" reads as a blank, as on real servers";
    EXPECT_EQ(r.QueryValue("k"), "v+");
    EXPECT_EQ(r.QueryValue("none"), std::nullopt);
    // The lookup ignores case, and a repeated header keeps both values in order.
    EXPECT_THAT(r.HeaderValues("X-a"), ElementsAre("1", "2"));
    EXPECT_EQ(r.body, std::string("b\0dy", 4));
    service.ClearRequests();
    EXPECT_EQ(service.RequestCount(), 0u);
}

TEST(FakeHttpService, FaultsAreQueuedPerRouteAndAFaultAnswerLeavesTheRouteUnrun) {
    FakeHttpService service;
    service.SetTime(November14);
    int runs = 0;
    service.Route(HttpMethod::Get, "/a", [&](const FakeRequest&) {
        ++runs;
        return FakeResponse::Json(R"({"ok":true})");
    });
    service.Route(HttpMethod::Get, "/b", Says("b"));
    // The count of 2 queues the same fault for two requests. With the six single ones below, that
    // makes the 8 pending faults expected.
    service.QueueFault(HttpMethod::Get, "/a", FakeFault::Status(500), 2);
    service.QueueFault(HttpMethod::Get, "/a", FakeFault::NotJson());
    service.QueueFault(HttpMethod::Get, "/a", FakeFault::NoDate());
    service.QueueFault(HttpMethod::Get, "/a", FakeFault::Date("Tue, 14 Nov 2023 22:13:20 GMT"));
    service.QueueFault(HttpMethod::Get, "/a", FakeFault::Delay(2s));
    service.QueueFault(HttpMethod::Get, "/a", FakeFault::Truncated());
    service.QueueFault(HttpMethod::Get, "/a", FakeFault::NoContentLength());
    EXPECT_EQ(service.PendingFaults(), 8u);
    EXPECT_EQ(service.Handle(Get("/b")).response.body, "b") << "another route's faults are not its own";

    std::vector<FakeAnswer> answers;
    // Nine requests for eight faults: each takes the next fault in the order queued, and the last
    // one gets the plain answer.
    for (int i = 0; i < 9; ++i) answers.push_back(service.Handle(Get("/a")));
    EXPECT_EQ(answers[0].response.status, 500);
    EXPECT_EQ(answers[0].response.reason, "Internal Server Error");
    EXPECT_EQ(answers[0].response.body, "");
    EXPECT_EQ(answers[1].response.status, 500);
    EXPECT_EQ(answers[2].response.status, 200);
    EXPECT_EQ(answers[2].response.body.substr(0, 6), "<html>");
    EXPECT_EQ(FindHeader(answers[3].response.headers, "date"), std::nullopt);
    EXPECT_EQ(FindHeader(answers[4].response.headers, "date"), "Tue, 14 Nov 2023 22:13:20 GMT");
    EXPECT_EQ(answers[5].delay, 2s);
    EXPECT_TRUE(answers[6].truncated);
    EXPECT_FALSE(answers[7].contentLength);
    EXPECT_EQ(answers[8].response.body, R"({"ok":true})");
    EXPECT_TRUE(answers[8].contentLength);
    EXPECT_FALSE(answers[8].truncated);
    // Of the nine requests, the two with status 500 and the one that was not JSON skip the
    // handler, which leaves 6 runs.
    EXPECT_EQ(runs, 6) << "the status and non-JSON answers stood in for the route";
    EXPECT_EQ(service.PendingFaults(), 0u);
    // Only GET is routed for "/a", so a fault for POST has no route to belong to and is refused.
    EXPECT_THROW(service.QueueFault(HttpMethod::Post, "/a", FakeFault::Status(500)), InvalidOperationException);
}

TEST(FakeHttpService, EveryAnswerIsDatedByTheServiceClock) {
    EXPECT_EQ(HttpDate(November14), "Tue, 14 Nov 2023 22:13:20 GMT");
    EXPECT_EQ(HttpDate(std::chrono::system_clock::time_point{}), "Thu, 01 Jan 1970 00:00:00 GMT");
    FakeHttpService service;
    service.SetTime(November14);
    EXPECT_EQ(FindHeader(service.Handle(Get("/none")).response.headers, "Date"), "Tue, 14 Nov 2023 22:13:20 GMT") << "404s too";
    service.AdvanceTime(10s);
    // Exact equality holds because the clock stands still once set and moves only when told to.
    EXPECT_EQ(service.Now(), November14 + 10s);
    EXPECT_EQ(FindHeader(service.Handle(Get("/none")).response.headers, "Date"), "Tue, 14 Nov 2023 22:13:30 GMT");
}

TEST(FakeHttpService, PastTheRequestLimitItAnswers503AndFailsTheTest) {
    FakeHttpService service;
    int runs = 0;
    service.Route(HttpMethod::Get, "/loop", [&](const FakeRequest&) {
        ++runs;
        return FakeResponse::Text(200, "x");
    });
    // ASSERT ends the test at the first wrong status, so a broken limit does not repeat the same
    // failure a thousand times.
    for (std::size_t i = 0; i < FakeHttpService::RequestLimit; ++i) ASSERT_EQ(service.Handle(Get("/loop")).response.status, 200);
    // The macro expects exactly one non-fatal failure with this text and keeps it from failing
    // this test. The inner check of the 503 has to pass, or there would be two.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(service.Handle(Get("/loop")).response.status, 503), "more than 1000 requests");
    EXPECT_EQ(service.Handle(Get("/loop")).response.status, 503) << "the test fails once";
    EXPECT_EQ(runs, 1000);
    // The two refused requests are still counted, 1000 + 2, but not stored, which bounds the
    // memory a runaway loop can take.
    EXPECT_EQ(service.RequestCount(), 1002u);
    EXPECT_EQ(service.Requests().size(), 1000u);
}

TEST(FakeHttpService, ServesManyThreadsAtOnce) {
    FakeHttpService service;
    std::atomic<int> runs = 0;
    service.Route(HttpMethod::Post, "/p", [&](const FakeRequest&) {
        ++runs;
        return FakeResponse::Text(200, "ok");
    });
    service.QueueFault(HttpMethod::Post, "/p", FakeFault::Status(500), 100);
    // Atomic like runs, since all eight threads add to it.
    std::atomic<int> failures = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i)
                if (service.Handle(FakeRequest::FromTarget(HttpMethod::Post, "/p", {}, "b")).response.status == 500) ++failures;
        });
    // Joined before the counts are read, and before the locals that the threads use go out of
    // scope.
    for (std::thread& thread : threads) thread.join();
    // Eight threads send 100 requests each, 800 in all. Exactly 100 get the fault and the other
    // 700 run the handler, so no fault was lost or handed out twice.
    EXPECT_EQ(failures, 100);
    EXPECT_EQ(runs, 700);
    EXPECT_EQ(service.RequestCount(), 800u);
    EXPECT_EQ(service.Requests().size(), 800u);
}

}  // namespace
}  // namespace Platform::Testing
