/*
 * Tests the life of an HttpRequest without a network. A test sends a request, plays the server's
 * part by calling the scripted transport, and then runs a frame, which is when the caller's
 * callback hears of it. Many tests run one more frame than they need, to show that a final state
 * is reported once. The fixture installs a new scripted transport after an engine reset, so
 * defaults and requests do not leak from one test to the next.
 */
#include "platform/net/HttpRequest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/net/CurlTransport.h"
#include "platform/net/tests/NetTestSupport.h"

namespace Platform {
namespace {

using ::testing::ElementsAre;
using HttpRequestTest = Testing::ScriptedNetTest;

// What each callback saw: its state and the sizes of the fragments it took.
struct Heard {
    HttpRequestState state;
    std::vector<std::size_t> fragments;
    // Lets ElementsAre compare whole records, state and fragment sizes together.
    friend bool operator==(const Heard&, const Heard&) = default;
};

// Builds a streaming request but does not send it. The callback keeps a reference to heard, which
// must therefore outlive the request's frames.
std::shared_ptr<HttpRequest> Streaming(std::vector<Heard>& heard, std::size_t fragmentSize) {
    auto request = HttpRequest::Create("https://cdn.test/big.bin", HttpMethod::Get, [&heard](HttpRequest& r) {
        Heard h{r.State(), {}};
        // Taking the fragments hands them over, so a later callback sees only those completed
        // since.
        for (const std::string& f : r.TakeFragments()) h.fragments.push_back(f.size());
        heard.push_back(h);
    });
    request->SetStreaming(true);
    request->SetFragmentSize(fragmentSize);
    return request;
}

TEST_F(HttpRequestTest, StreamsWholeFragmentsPerFrameThenTheRestWithTheFinalStateOnce) {
    std::vector<Heard> heard;
    auto request = Streaming(heard, 100);
    request->Send();
    // Send only queues; the state does not wait for a frame to show it.
    EXPECT_EQ(request->State(), HttpRequestState::Queued);
    transport->Headers(*request, 200, "OK", {{"Content-Length", "350"}});
    // 250 bytes at a fragment size of 100 give two whole fragments and hold 50 back.
    transport->Body(*request, std::string(250, 'a'));
    EXPECT_TRUE(heard.empty()) << "nothing before the next frame";
    Frame();
    EXPECT_THAT(heard, ElementsAre(Heard{HttpRequestState::Processing, {100, 100}}));
    Frame();
    EXPECT_EQ(heard.size(), 1u) << "no fragment ready, no call";
    // The 50 held bytes and these 100 make 150: one whole fragment and a last one of 50. The short
    // one is released only because the request has finished.
    transport->Body(*request, std::string(100, 'b'));
    transport->Finish(*request);
    Frame();
    // A second frame after the end must not call back again.
    Frame();
    EXPECT_THAT(heard, ElementsAre(Heard{HttpRequestState::Processing, {100, 100}}, Heard{HttpRequestState::Finished, {100, 50}}));
    EXPECT_TRUE(request->StreamComplete());
    EXPECT_EQ(request->ReceivedBytes(), 350);
    EXPECT_EQ(request->ContentLength(), 350);
    EXPECT_EQ(request->FirstHeader("content-LENGTH"), "350");
    // A finished request leaves the in-flight count once its callback has run.
    EXPECT_EQ(Http::InFlight(), 0u);
}

TEST_F(HttpRequestTest, KeepsAnErrorBodyWholeAndReportsACutStream) {
    std::vector<Heard> heard;
    // With a size of 4 the 12-byte error text would make three fragments if it were streamed. The
    // test expects none, and the text whole in Body().
    auto request = Streaming(heard, 4);
    request->Send();
    transport->Respond(*request, 404, "Not Found", {}, "no such file");
    Frame();
    // A 404 is a complete answer, so the state is Finished and not Error. IsSuccess and
    // FailureText are what tell the two apart.
    EXPECT_THAT(heard, ElementsAre(Heard{HttpRequestState::Finished, {}}));
    EXPECT_EQ(request->Body(), "no such file");
    EXPECT_FALSE(request->IsSuccess());
    EXPECT_EQ(request->FailureText(), "HTTP 404 Not Found");

    auto cut = HttpRequest::Create("https://cdn.test/cut");
    cut->Send();
    transport->Headers(*cut, 200, "OK");
    transport->Body(*cut, "abc");
    // The false marks the body as incomplete. The state still becomes Finished, so a caller has to
    // look at StreamComplete or FailureText to notice the cut.
    transport->Finish(*cut, false);
    Frame();
    EXPECT_EQ(cut->State(), HttpRequestState::Finished);
    EXPECT_FALSE(cut->StreamComplete());
    EXPECT_EQ(cut->FailureText(), "Response body incomplete");
}

TEST_F(HttpRequestTest, EachFailureEndsItOnceAndLaterReportsAreDropped) {
    struct Case {
        // A pointer to the transport method that ends the request in this case, so one loop body
        // can run all the cases.
        void (ScriptedHttpTransport::*script)(HttpRequest&);
        HttpRequestState state;
        const char* text;
        HttpErrorKind kind;
    };
    const Case cases[] = {
        {&ScriptedHttpTransport::ConnectionTimeOut, HttpRequestState::ConnectionTimedOut, "Connection timed out",
         HttpErrorKind::ConnectionTimedOut},
        {&ScriptedHttpTransport::TimeOut, HttpRequestState::TimedOut, "Request timed out", HttpErrorKind::TimedOut},
        {&ScriptedHttpTransport::AbortFromTransport, HttpRequestState::Aborted, "Request aborted", HttpErrorKind::Aborted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        std::vector<HttpRequestState> states;
        auto request = HttpRequest::Create("http://a.test/", HttpMethod::Get, [&](HttpRequest& r) { states.push_back(r.State()); });
        request->Send();
        (transport.get()->*c.script)(*request);
        // Comes after the request has already failed. Neither the 200 nor the text "late" may
        // replace the first outcome.
        transport->Respond(*request, 200, "OK", {}, "late");
        Frame();
        Frame();
        // One entry after two frames: the failure was reported, and reported once.
        EXPECT_THAT(states, ElementsAre(c.state));
        EXPECT_EQ(request->FailureText(), c.text);
        EXPECT_EQ(request->ErrorKind(), c.kind);
        EXPECT_EQ(request->Body(), "");
    }
    auto failing = HttpRequest::Create("http://a.test/");
    failing->Send();
    // No kind is given here, so the error counts as Other. The refused request below passes one
    // and gets it back.
    transport->Fail(*failing, "boom");
    Frame();
    EXPECT_EQ(failing->State(), HttpRequestState::Error);
    EXPECT_EQ(failing->ErrorMessage(), "boom");
    EXPECT_EQ(failing->FailureText(), "boom");
    EXPECT_EQ(ToString(failing->ErrorKind()), "Other");

    auto refused = HttpRequest::Create("http://a.test/");
    refused->Send();
    transport->Fail(*refused, "Connection refused", HttpErrorKind::ConnectFailed);
    Frame();
    EXPECT_EQ(ToString(refused->ErrorKind()), "ConnectFailed");
}

TEST_F(HttpRequestTest, AbortAndClearCallbacksStopWhatTheCallerHears) {
    int calls = 0;
    auto aborted = HttpRequest::Create("http://a.test/1", HttpMethod::Get, [&](HttpRequest& r) {
        ++calls;
        EXPECT_EQ(r.State(), HttpRequestState::Aborted);
    });
    aborted->Send();
    // The answer is scripted but no frame has delivered it yet, so the abort that follows still
    // decides the outcome.
    transport->Respond(*aborted, 200, "OK", {}, "x");
    aborted->Abort();
    // The state changes inside Abort itself, before a frame runs, and the transport has let go of
    // the request by then.
    EXPECT_EQ(aborted->State(), HttpRequestState::Aborted);
    EXPECT_EQ(aborted->ErrorKind(), HttpErrorKind::Aborted);
    EXPECT_FALSE(transport->Carries(*aborted));
    Frame();
    Frame();
    // Two frames, one call, and the callback itself checks that the state it saw was Aborted.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(aborted->Body(), "") << "the scripted answer came after the abort";

    auto cleared = HttpRequest::Create("http://a.test/2", HttpMethod::Get, [&](HttpRequest&) { ++calls; });
    cleared->Send();
    // Silences the caller without stopping the request, which still runs to Finished below while
    // calls stays at 1.
    cleared->ClearCallbacks();
    transport->Respond(*cleared, 200, "OK", {}, "x");
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cleared->State(), HttpRequestState::Finished);

    auto never = HttpRequest::Create("http://a.test/3");
    // Aborting a request that was never sent does nothing, so it stays in Initial.
    never->Abort();
    EXPECT_EQ(never->State(), HttpRequestState::Initial);
}

TEST_F(HttpRequestTest, ABodyOverTheLimitFailsTheRequest) {
    auto request = HttpRequest::Create("http://a.test/");
    request->SetMaxBodySize(10);
    request->Send();
    transport->Headers(*request, 200, "OK");
    // 8 bytes fit the limit of 10; the next 8 bring the total to 16 and fail the request. The
    // Finish that follows cannot turn it back into a success.
    transport->Body(*request, std::string(8, 'a'));
    transport->Body(*request, std::string(8, 'b'));
    transport->Finish(*request);
    Frame();
    EXPECT_EQ(request->State(), HttpRequestState::Error);
    EXPECT_EQ(request->ErrorMessage(), "The response body is larger than 10 bytes.");
    EXPECT_EQ(request->ErrorKind(), HttpErrorKind::BodyTooLarge);
}

TEST_F(HttpRequestTest, ResponseHeadersOfANameAreEveryValueInOrderWhateverTheCase) {
    auto request = HttpRequest::Create("http://a.test/");
    request->Send();
    // X-A and x-a are the same name to a lookup, with another header between them to show that
    // values are gathered from the whole list in order.
    transport->Respond(*request, 404, "Not Found", {{"X-A", "1"}, {"Date", "d"}, {"x-a", "2"}, {"X-Jwt-Token", "t"}}, "");
    Frame();
    EXPECT_THAT(request->ResponseHeaders("x-A"), ElementsAre("1", "2"));
    EXPECT_THAT(request->ResponseHeaders("x-jwt-token"), ElementsAre("t"));
    EXPECT_THAT(request->ResponseHeaders("x-none"), ElementsAre());
    EXPECT_EQ(request->ResponseHeaders().front(), (HttpHeader{"X-A", "1"})) << "names as written";
    EXPECT_EQ(request->ErrorKind(), HttpErrorKind::None) << "an error status is an answer";
}

TEST_F(HttpRequestTest, NewRequestsTakeTheDefaultTimeOutsOfTheirTime) {
    using namespace std::chrono_literals;
    // Time-outs are copied into a request when it is created, so a later change of the defaults
    // does not reach it.
    const auto first = HttpRequest::Create("http://a.test/");
    EXPECT_EQ(first->ConnectTimeout(), 10s);
    EXPECT_EQ(first->StallTimeout(), 30s);
    EXPECT_EQ(first->Timeout(), 60s);
    EXPECT_TRUE(first->FollowRedirects());

    Http::SetDefaultTimeouts({.connect = 2s, .stall = 0s, .total = 5s});
    const auto second = HttpRequest::Create("http://a.test/");
    EXPECT_EQ(second->ConnectTimeout(), 2s);
    EXPECT_EQ(second->StallTimeout(), 0s);
    EXPECT_EQ(second->Timeout(), 5s);
    EXPECT_EQ(first->ConnectTimeout(), 10s) << "made before";
    // Zero is refused for the connect time but was accepted for the stall time above; a negative
    // time is refused.
    EXPECT_THROW(Http::SetDefaultTimeouts({.connect = 0s}), ArgumentOutOfRangeException);
    EXPECT_THROW(Http::SetDefaultTimeouts({.stall = -1s}), ArgumentOutOfRangeException);
    EXPECT_EQ(Http::DefaultTimeouts().connect, 2s) << "a refused change changes nothing";
    second->Send();
    // Settings are fixed once a request has been sent.
    EXPECT_THROW(second->SetFollowRedirects(false), InvalidOperationException);
    // The defaults are engine-wide state, and a reset puts the built-in values back.
    Engine::Reset();
    EXPECT_EQ(Http::DefaultTimeouts(), HttpTimeouts{});
}

TEST_F(HttpRequestTest, HeadersKeepTheirOrderMatchWithoutCaseAndRefuseForgedLines) {
    auto request = HttpRequest::Create("http://a.test/", HttpMethod::Post);
    request->AddHeader("Accept", "a");
    request->AddHeader("X-Id", "1");
    request->AddHeader("accept", "b");
    // Replaces the first match in its place and removes the later ones: Accept, X-Id, accept
    // becomes ACCEPT, X-Id, with the name spelled as in this call.
    request->SetHeader("ACCEPT", "c");
    EXPECT_THAT(request->Headers(), ElementsAre(HttpHeader{"ACCEPT", "c"}, HttpHeader{"X-Id", "1"}));
    // A line break inside a value would end the header and start another one, so it is refused
    // when added, before anything is sent.
    EXPECT_THROW(request->AddHeader("X-Bad", "1\r\nSet-Cookie: a=b"), ArgumentException);
    EXPECT_THROW(request->AddHeader("Bad Name", "1"), ArgumentException);
    EXPECT_THROW(request->AddHeader("", "1"), ArgumentException);
    request->SetRawBody("{}");
    request->Send();
    EXPECT_EQ(transport->Last().RawBody(), "{}");
    EXPECT_EQ(transport->Last().Method(), HttpMethod::Post);
    // After Send neither the headers may change nor may the request be sent again.
    EXPECT_THROW(request->AddHeader("X-Late", "1"), InvalidOperationException);
    EXPECT_THROW(request->Send(), InvalidOperationException);
}

TEST_F(HttpRequestTest, EngineResetDropsRequestsInFlightSilentlyAndRestoresLibcurl) {
    int calls = 0;
    auto request = HttpRequest::Create("http://a.test/", HttpMethod::Get, [&](HttpRequest&) { ++calls; });
    request->Send();
    // An answer is waiting when the reset comes. It must be dropped, not delivered in a later
    // frame, and the caller does not hear an abort either.
    transport->Respond(*request, 200, "OK", {}, "x");
    Engine::Reset();
    EXPECT_EQ(Http::InFlight(), 0u);
    // The fixture still owns the scripted transport, so it can be asked even though Http no longer
    // uses it.
    EXPECT_FALSE(transport->Carries(*request));
    EXPECT_NE(std::dynamic_pointer_cast<CurlTransport>(Http::Transport()), nullptr);
    Frame();
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpRequestTest, ACallbackThatThrowsIsLoggedAndTheFrameGoesOn) {
    // Must exist before the frame runs in order to catch the error logged there.
    RecordingLogSink log;
    int later = 0;
    auto throwing = HttpRequest::Create("http://a.test/1", HttpMethod::Get, [](HttpRequest&) { throw InvalidOperationException("bad"); });
    auto other = HttpRequest::Create("http://a.test/2", HttpMethod::Get, [&](HttpRequest&) { ++later; });
    // The throwing request is sent and answered first, so the other callback shows that the frame
    // went on after the exception.
    throwing->Send();
    other->Send();
    transport->Respond(*throwing, 200, "OK", {}, "");
    transport->Respond(*other, 200, "OK", {}, "");
    Frame();
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(log.Contains(LogType::Error, "bad"));
    // The request whose callback threw is released as well.
    EXPECT_EQ(Http::InFlight(), 0u);
}

}  // namespace
}  // namespace Platform
