// libcurl against the test library's fake service on 127.0.0.1, plain and over TLS.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Time.h"
#include "platform/net/CurlTransport.h"
#include "platform/net/Http.h"
#include "platform/net/HttpRequest.h"
#include "platform/testing/FakeHttpService.h"
#include "platform/testing/Frames.h"
#include "platform/testing/LoopbackHttpServer.h"

namespace Platform {
namespace {

using ::testing::ElementsAre;
using Testing::FakeFault;
using Testing::FakeHttpService;
using Testing::FakeRequest;
using Testing::FakeResponse;
using Testing::LoopbackHttpServer;
using Testing::RunFramesUntil;
using namespace std::chrono_literals;

// Checks the libcurl transport end to end against a local server, running each parameterized test
// once in plain HTTP and once over TLS. A test first gives the fake service its routes, then sends
// a request and drives frames until its state is final, because answers are delivered only while
// frames run. The checks then compare what the service recorded with what the request reports. The
// last test stands outside the fixture and brings its own server and transport.
class CurlLoopbackTest : public ::testing::TestWithParam<LoopbackHttpServer::Security> {
protected:
    void SetUp() override {
        Engine::Reset();
        Http::SetTransport(server.Transport());
    }
    // gtest runs TearDown before it destroys the fixture, so the engine is reset while the server
    // and the service still exist.
    void TearDown() override { Engine::Reset(); }

    std::shared_ptr<HttpRequest> Run(std::shared_ptr<HttpRequest> request) {
        request->Send();
        // EXPECT is used because ASSERT needs a function that returns void. A request that never
        // becomes final is still returned, and the caller's checks then show its state.
        EXPECT_TRUE(RunFramesUntil([&] { return IsFinal(request->State()); }));
        return request;
    }

    FakeHttpService service;
    // Takes the service in its constructor, so it must be declared after it; it is also destroyed
    // before it.
    LoopbackHttpServer server{service, GetParam()};
};

INSTANTIATE_TEST_SUITE_P(PlainAndTls, CurlLoopbackTest, ::testing::Values(LoopbackHttpServer::Plain, LoopbackHttpServer::Tls),
                         [](const auto& info) { return info.param == LoopbackHttpServer::Tls ? "Tls" : "Plain"; });

TEST_P(CurlLoopbackTest, RawBytesAndRepeatedHeadersArriveExactlyBothWays) {
    // The explicit length of 11 keeps the zero byte and what follows; built from the literal
    // alone, the string would end after "ab".
    const std::string bytes("ab\0cd\r\nef\xff!", 11);
    service.Route(HttpMethod::Post, "/echo", [](const FakeRequest& r) {
        return FakeResponse{201, {}, {{"X-A", "one"}, {"X-A", "two"}, {"X-Jwt-Token", "t0k"}}, r.body};
    });
    auto request = HttpRequest::Create(server.Url("/echo?q=a%2Bb"), HttpMethod::Post);
    request->AddHeader("x-a", "first");
    request->AddHeader("x-a", "second");
    request->SetRawBody(bytes);
    Run(request);

    ASSERT_EQ(service.Requests().size(), 1u);
    const FakeRequest arrived = service.Requests()[0];
    EXPECT_EQ(arrived.body, bytes);
    // Both values must arrive, in the order they were added. They were sent as "x-a" and are
    // looked up as "X-A", so the case of a name must not matter.
    EXPECT_THAT(arrived.HeaderValues("X-A"), ElementsAre("first", "second"));
    // The raw query shows that the escape travelled unchanged, and the decoded value that "%2B" is
    // read as a plus sign and not as a blank.
    EXPECT_EQ(arrived.rawQuery, "q=a%2Bb");
    EXPECT_EQ(arrived.QueryValue("q"), "a+b");

    EXPECT_EQ(request->State(), HttpRequestState::Finished);
    EXPECT_EQ(request->StatusCode(), 201);
    EXPECT_EQ(request->Body(), bytes);
    EXPECT_THAT(request->ResponseHeaders("x-a"), ElementsAre("one", "two"));
    EXPECT_THAT(request->ResponseHeaders("x-jwt-token"), ElementsAre("t0k"));
    EXPECT_EQ(request->ErrorKind(), HttpErrorKind::None);
}

TEST_P(CurlLoopbackTest, ARedirectNotFollowedIsTheFinalAnswer) {
    // A second service with its own request count shows whether the redirect was followed: 0 after
    // the first request, 1 after the second.
    FakeHttpService elsewhere;
    LoopbackHttpServer other(elsewhere, GetParam());
    elsewhere.Route(HttpMethod::Get, "/landing", [](const FakeRequest&) { return FakeResponse::Text(200, "landed"); });
    service.Route(HttpMethod::Get, "/moved", [&](const FakeRequest&) {
        return FakeResponse{302, {}, {{"Location", other.Url("/landing")}}, ""};
    });
    // The other server's certificate is the same test certificate, so libcurl may go there.
    auto held = HttpRequest::Create(server.Url("/moved"));
    held->SetFollowRedirects(false);
    Run(held);
    EXPECT_EQ(held->State(), HttpRequestState::Finished);
    EXPECT_EQ(held->StatusCode(), 302);
    EXPECT_THAT(held->ResponseHeaders("location"), ElementsAre(other.Url("/landing")));
    EXPECT_EQ(elsewhere.RequestCount(), 0u);

    // This request leaves the redirect setting alone, so the test also fixes the default, which is
    // to follow.
    auto followed = Run(HttpRequest::Create(server.Url("/moved")));
    EXPECT_EQ(followed->StatusCode(), 200);
    EXPECT_EQ(followed->Body(), "landed");
    EXPECT_EQ(elsewhere.RequestCount(), 1u);
}

TEST_P(CurlLoopbackTest, ADelayBeyondTheStallLimitTimesOutAndAnAbortIsAllTheCallerHears) {
    service.Route(HttpMethod::Get, "/slow", [](const FakeRequest&) { return FakeResponse::Text(200, "late"); });
    service.QueueFault(HttpMethod::Get, "/slow", FakeFault::Delay(2s), 2);

    auto stalled = HttpRequest::Create(server.Url("/slow"));
    // The limit of 500 ms is well below the delay of 2 s, so it runs out before the route answers.
    stalled->SetStallTimeout(500ms);
    Run(stalled);
    EXPECT_EQ(stalled->State(), HttpRequestState::TimedOut);
    EXPECT_EQ(stalled->ErrorKind(), HttpErrorKind::TimedOut);

    std::vector<HttpRequestState> heard;
    auto aborted = HttpRequest::Create(server.Url("/slow"), HttpMethod::Get, [&](HttpRequest& r) { heard.push_back(r.State()); });
    aborted->Send();
    // The stalled request was the first to arrive, so a count of 2 means the service has this one,
    // and the abort meets an exchange already under way.
    ASSERT_TRUE(RunFramesUntil([&] { return service.RequestCount() == 2; }));
    aborted->Abort();
    // The condition is never true, so this runs frames for 300 ms, time in which an unwanted
    // second callback would show. The result is ignored because running out of time is expected.
    RunFramesUntil([] { return false; }, 300ms);
    EXPECT_THAT(heard, ElementsAre(HttpRequestState::Aborted));
    EXPECT_EQ(aborted->ErrorKind(), HttpErrorKind::Aborted);
}

TEST_P(CurlLoopbackTest, CallbacksRunOnlyInFrameStartOnTheMainThread) {
    service.Route(HttpMethod::Get, "/big", [](const FakeRequest&) { return FakeResponse::Text(200, std::string(300000, 'z')); });
    // Marks the frames in which a later phase has begun.
    int laterPhaseFrame = -1;
    ScopedFrameHook physics(FramePhase::Physics, [&] { laterPhaseFrame = Time::frameCount(); });
    ScopedFrameHook tweens(FramePhase::Tweens, [&] { laterPhaseFrame = Time::frameCount(); });
    const auto main = std::this_thread::get_id();
    int calls = 0;
    int misplaced = 0;
    std::string body;
    auto request = HttpRequest::Create(server.Url("/big"), HttpMethod::Get, [&](HttpRequest& r) {
        ++calls;
        // A call is misplaced outside a frame, on another thread, or once Physics or Tweens has
        // begun in the same frame. With laterPhaseFrame at 7, a call in frame 7 is too late and
        // one in frame 8 is on time.
        if (!Engine::IsInFrame() || laterPhaseFrame == Time::frameCount() || std::this_thread::get_id() != main) ++misplaced;
        // Each call takes out the fragments that have come so far, and joining them in order
        // rebuilds the body.
        for (std::string& fragment : r.TakeFragments()) body += fragment;
    });
    request->SetStreaming(true);
    // The body of 300000 bytes is more than 18 times this size, so it does not fit in one
    // fragment.
    request->SetFragmentSize(16384);
    Run(request);
    EXPECT_EQ(body.size(), 300000u);
    // The number of calls depends on timing, so only a minimum is checked. It also keeps the next
    // check from passing because no callback ran at all.
    EXPECT_GE(calls, 1);
    EXPECT_EQ(misplaced, 0);
}

TEST(CurlLoopback, AClosedPortIsConnectFailedAndAnUntrustedCertificateTlsFailed) {
    // Without the fixture the test must reset the engine itself, here and at its end.
    Engine::Reset();
    auto closed = HttpRequest::Create(Testing::ClosedPortUrl("/x"));
    closed->Send();
    ASSERT_TRUE(RunFramesUntil([&] { return IsFinal(closed->State()); }));
    EXPECT_EQ(closed->State(), HttpRequestState::Error);
    EXPECT_EQ(ToString(closed->ErrorKind()), "ConnectFailed");

    FakeHttpService service;
    service.Route(HttpMethod::Get, "/x", [](const FakeRequest&) { return FakeResponse::Text(200, "x"); });
    LoopbackHttpServer server(service, LoopbackHttpServer::Tls);
    // Unlike the one from server.Transport(), this transport was not told to trust the test
    // certificate, so the TLS handshake has to fail.
    auto untrusting = std::make_shared<CurlTransport>();
    Http::SetTransport(untrusting);
    auto refused = HttpRequest::Create(server.Url("/x"));
    refused->Send();
    ASSERT_TRUE(RunFramesUntil([&] { return IsFinal(refused->State()); }));
    EXPECT_EQ(refused->State(), HttpRequestState::Error);
    EXPECT_EQ(refused->ErrorKind(), HttpErrorKind::TlsFailed);
    // The certificate is refused before the request goes out, so the route must not have been
    // reached.
    EXPECT_EQ(service.RequestCount(), 0u);
    Engine::Reset();
}

}  // namespace
}  // namespace Platform
