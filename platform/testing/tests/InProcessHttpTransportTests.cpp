/*
 * Runs HTTP requests against a fake service inside the process, with frames stepped by hand, so
 * each test can say in which frame a callback ran. A test sets up routes and queued faults on the
 * service, sends through the fixture's helper, steps the engine, then reads the request's final
 * state and what the service recorded. Queued faults are used up in the order requests arrive, so
 * the order of sends matters. The last test covers the frame-stepping helper that the scripted
 * test relies on.
 */
#include "platform/testing/InProcessHttpTransport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Time.h"
#include "platform/net/Http.h"
#include "platform/testing/Frames.h"

namespace Platform::Testing {
namespace {

using ::testing::ElementsAre;
using namespace std::chrono_literals;

class InProcessHttpTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the transport is set and starts the frame count at zero, which
        // the frame numbers expected below depend on.
        Engine::Reset();
        Http::SetTransport(std::make_shared<InProcessHttpTransport>(service));
        service.Route(HttpMethod::Post, "/echo", [](const FakeRequest& r) {
            return FakeResponse{201, {}, {{"X-Seen", r.Header("x-token").value_or("")}}, r.body};
        });
        service.Route(HttpMethod::Get, "/text", [](const FakeRequest&) { return FakeResponse::Text(200, "0123456789"); });
    }
    // Runs before the fixture's members are destroyed, so the engine is reset while the service
    // still exists.
    void TearDown() override { Engine::Reset(); }

    // The request and the frames (by frame count) in which its callback ran.
    struct Sent {
        std::shared_ptr<HttpRequest> request;
        // One entry per callback run, so the size also shows whether a callback ran twice.
        std::vector<int> frames;
    };
    std::unique_ptr<Sent> Send(std::string url, HttpMethod method = HttpMethod::Get,
                               const std::function<void(HttpRequest&)>& setUp = {}) {
        auto sent = std::make_unique<Sent>();
        // The callback holds a pointer into the heap-allocated result. Returning the unique_ptr
        // does not move that object, so the pointer stays good, but the caller must keep the
        // result alive for as long as the callback may run.
        sent->request = HttpRequest::Create(std::move(url), method, [frames = &sent->frames](HttpRequest&) {
            frames->push_back(Time::frameCount());
        });
        // Headers, body and timeouts are applied before Send; an empty function means the request
        // goes out as created.
        if (setUp) setUp(*sent->request);
        sent->request->Send();
        return sent;
    }

    FakeHttpService service;
};

TEST_F(InProcessHttpTransportTest, ARequestArrivesAndIsAnsweredAtTheNextFrameStart) {
    // Uses up frame 1, so the answer after the next step is expected in frame 2 and not merely in
    // the first frame.
    Engine::RunFrame(0.02f);
    auto sent = Send("https://backend.test/echo?a=1", HttpMethod::Post, [](HttpRequest& r) {
        r.AddHeader("X-Token", "t");
        r.SetRawBody("{}");
    });
    EXPECT_EQ(service.RequestCount(), 0u) << "nothing inside Send";
    Engine::RunFrame(0.02f);
    EXPECT_THAT(sent->frames, ElementsAre(2));
    const HttpRequest& r = *sent->request;
    EXPECT_EQ(r.State(), HttpRequestState::Finished);
    EXPECT_EQ(r.StatusCode(), 201);
    EXPECT_EQ(r.Reason(), "Created");
    EXPECT_EQ(r.Body(), "{}");
    EXPECT_EQ(r.FirstHeader("x-seen"), "t");
    EXPECT_EQ(r.ContentLength(), 2);
    EXPECT_TRUE(r.FirstHeader("date").has_value());
    const FakeRequest arrived = service.Requests().at(0);
    EXPECT_EQ(arrived.path, "/echo");
    EXPECT_EQ(arrived.rawQuery, "a=1");
    EXPECT_EQ(arrived.body, "{}");

    // Only a GET route exists for this path. HEAD is answered from it with no body, yet with the
    // length of the ten characters GET would return.
    auto head = Send("https://backend.test/text", HttpMethod::Head);
    Engine::RunFrame(0.02f);
    EXPECT_EQ(head->request->Body(), "");
    EXPECT_EQ(head->request->ContentLength(), 10);
}

TEST_F(InProcessHttpTransportTest, DelaysPassInUnscaledTimeAndPastATimeOutTheRequestTimesOut) {
    // Scaled time stands still from here on, so the delays and timeouts below can only pass in
    // unscaled time.
    Time::SetTimeScale(0.0f);
    service.QueueFault(HttpMethod::Get, "/text", FakeFault::Delay(1s));
    // The count of 2 covers the second and third sends; the first takes the one-second delay.
    service.QueueFault(HttpMethod::Get, "/text", FakeFault::Delay(2s), 2);
    auto delayed = Send("http://backend.test/text");
    auto stalled = Send("http://backend.test/text", HttpMethod::Get, [](HttpRequest& r) { r.SetStallTimeout(500ms); });
    auto overTotal = Send("http://backend.test/text", HttpMethod::Get, [](HttpRequest& r) {
        // Zero switches the stall limit off, so only the total timeout can end this request.
        r.SetStallTimeout(0ms);
        r.SetTimeout(750ms);
    });
    // Limits count from arrival at 0.25 s. The one-second delay ends at 1.25 s, frame 5; the 500
    // ms stall limit at 0.75 s, frame 3; the 750 ms total at 1.0 s, frame 4. The eight frames end
    // at 2.0 s, before the two-second delays would be over at 2.25 s.
    Engine::RunFrames(8, 0.25f);  // arrival in frame 1, at 0.25 s
    EXPECT_THAT(delayed->frames, ElementsAre(5));
    EXPECT_EQ(delayed->request->Body(), "0123456789");
    EXPECT_THAT(stalled->frames, ElementsAre(3));
    EXPECT_EQ(stalled->request->State(), HttpRequestState::TimedOut);
    EXPECT_EQ(stalled->request->ErrorKind(), HttpErrorKind::TimedOut);
    EXPECT_THAT(overTotal->frames, ElementsAre(4));
    EXPECT_EQ(overTotal->request->State(), HttpRequestState::TimedOut);
}

TEST_F(InProcessHttpTransportTest, ATruncatedAnswerFailsAfterHalfItsBodyAsLibcurlReportsIt) {
    service.QueueFault(HttpMethod::Get, "/text", FakeFault::Truncated());
    service.QueueFault(HttpMethod::Get, "/text", FakeFault::NoContentLength());
    auto truncated = Send("http://backend.test/text");
    auto unannounced = Send("http://backend.test/text");
    Engine::RunFrame(0.02f);
    EXPECT_EQ(truncated->request->State(), HttpRequestState::Error);
    EXPECT_EQ(truncated->request->ErrorKind(), HttpErrorKind::ReceiveFailed);
    // Half of the ten-byte body arrives and stays readable, while the announced length remains 10.
    EXPECT_EQ(truncated->request->Body(), "01234");
    EXPECT_EQ(truncated->request->ContentLength(), 10);
    EXPECT_EQ(unannounced->request->State(), HttpRequestState::Finished);
    EXPECT_EQ(unannounced->request->Body(), "0123456789");
    EXPECT_EQ(unannounced->request->FirstHeader("content-length"), std::nullopt);
}

// A probe's scripted answers, one request after the other: ok, a server error, no connection,
// then no answer within the request's 25 s; the route answers again after that.
TEST_F(InProcessHttpTransportTest, ScriptedAnswersComeInTurnIncludingAFailedConnectionAndAHang) {
    service.QueueFault(HttpMethod::Get, "/text", FakeFault::Status(200, "ok"));
    service.QueueFault(HttpMethod::Get, "/text", FakeFault::Status(500));
    service.QueueFault(HttpMethod::Get, "/text", FakeFault::ConnectionFailed());
    service.QueueFault(HttpMethod::Get, "/text", FakeFault::Delay(60s));
    struct Outcome {
        HttpRequestState state;
        int status;
        HttpErrorKind kind;
    };
    std::vector<Outcome> outcomes;
    std::vector<int> frames;
    // Four faults are queued for five requests, so the last one falls through to the route. Each
    // request finishes before the next is sent.
    for (int i = 0; i < 5; ++i) {
        auto sent = Send("http://probe.test:8080/text", HttpMethod::Get, [](HttpRequest& r) {
            r.SetStallTimeout(0ms);
            r.SetTimeout(25s);
        });
        // Forty one-second frames leave room for the 25 s timeout but end before the 60 s delay
        // would.
        ASSERT_TRUE(RunFramesUntil([&] { return !sent->frames.empty(); }, 40, 1.0f));
        outcomes.push_back({sent->request->State(), sent->request->StatusCode(), sent->request->ErrorKind()});
        // Stores how many times the callback ran, not a frame number, so the check for 1 at the
        // end means exactly once per request.
        frames.push_back(static_cast<int>(sent->frames.size()));
        if (i == 2) {
            EXPECT_EQ(sent->request->ErrorMessage(), "Failed to connect to probe.test port 8080: Connection refused");
        }
    }
    const Outcome expected[] = {
        {HttpRequestState::Finished, 200, HttpErrorKind::None},
        {HttpRequestState::Finished, 500, HttpErrorKind::None},
        {HttpRequestState::Error, 0, HttpErrorKind::ConnectFailed},
        {HttpRequestState::TimedOut, 0, HttpErrorKind::TimedOut},
        {HttpRequestState::Finished, 200, HttpErrorKind::None},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(outcomes[i].state, expected[i].state);
        EXPECT_EQ(outcomes[i].status, expected[i].status);
        EXPECT_EQ(outcomes[i].kind, expected[i].kind);
    }
    EXPECT_THAT(frames, ::testing::Each(1));
    // The refused connection and the hang count as well, although neither gave a status.
    EXPECT_EQ(service.RequestCount(), 5u) << "every attempt is recorded";
}

TEST_F(InProcessHttpTransportTest, AbortedAndRefusedRequestsNeverReachTheService) {
    auto aborted = Send("http://backend.test/text");
    aborted->request->Abort();
    auto ftp = Send("ftp://backend.test/text");
    auto bad = Send("not a url");
    Engine::RunFrames(2, 0.02f);
    EXPECT_EQ(aborted->request->State(), HttpRequestState::Aborted);
    // The callback runs in the first frame after Abort, not inside it, which would have recorded
    // frame 0. The second frame shows that it does not run again.
    EXPECT_THAT(aborted->frames, ElementsAre(1));
    EXPECT_EQ(ftp->request->ErrorKind(), HttpErrorKind::ProtocolRefused);
    EXPECT_EQ(bad->request->ErrorKind(), HttpErrorKind::BadUrl);
    EXPECT_EQ(service.RequestCount(), 0u);
}

TEST(RunFramesUntil, CountsFramesAndStopsAtTheLimit) {
    Engine::Reset();
    int frames = 0;
    ScopedFrameHook count(FramePhase::FrameStart, [&] { ++frames; });
    // The condition is checked before the first frame, so one that already holds costs no frame.
    EXPECT_TRUE(RunFramesUntil([] { return true; }, 5));
    EXPECT_EQ(frames, 0);
    EXPECT_TRUE(RunFramesUntil([&] { return frames == 3; }, 5));
    // Adds four frames to the three before, giving 7. The time is 3 × 0.02 + 4 × 0.5 = 2.06 s,
    // which also pins the default step at 0.02 s.
    EXPECT_FALSE(RunFramesUntil([] { return false; }, 4, 0.5f));
    EXPECT_EQ(frames, 7);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 3 * 0.02f + 4 * 0.5f);
    Engine::Reset();
}

}  // namespace
}  // namespace Platform::Testing
