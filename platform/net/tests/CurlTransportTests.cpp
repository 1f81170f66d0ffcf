/*
 * Sends real HTTP requests through CurlTransport to a small server on the loopback interface and
 * checks what comes back. Routes gives the server its handlers, several of which copy what they
 * received into the answer, so that a test can check the sent request from the client side. The
 * fixture starts a server per test, and its Run sends a request and runs engine frames until the
 * state is final. The engine is reset before and after each test, because the transport and the
 * requests in flight belong to shared engine state.
 */
#include "platform/net/CurlTransport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/net/Http.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/tests/LoopbackServer.h"
#include "platform/net/tests/TestBytes.h"

namespace Platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Testing::LoopbackServer;
using Testing::RunFramesUntil;
using namespace std::chrono_literals;

void Routes(httplib::Server& s) {
    // Long enough to need several fragments. The patterned bytes reveal a lost or swapped block
    // that a body of one repeated letter would hide.
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(Testing::PatternBytes(300000), "application/octet-stream");
    });
    s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.status = 201;
        res.set_header("X-Token-Seen", req.get_header_value("X-Token"));
        // "none" keeps a header that was not sent apart from one sent with an empty value.
        res.set_header("X-Content-Type-Seen", req.has_header("Content-Type") ? req.get_header_value("Content-Type") : "none");
        // libcurl can add an Expect: 100-continue header to a POST by itself, so the handler
        // reports whether one arrived.
        res.set_header("X-Expect-Seen", req.has_header("Expect") ? "yes" : "no");
        res.set_content(req.body, "application/json");
    });
    // Shared by the three registrations below. It answers with verb and body joined, so a PUT of
    // "p" comes back as "PUT:p" and an empty body leaves nothing after the colon.
    auto method = [](const httplib::Request& req, httplib::Response& res) {
        res.set_header("X-Method", req.method);
        res.set_content(req.method + ":" + req.body, "text/plain");
    };
    s.Put("/method", method);
    s.Delete("/method", method);
    // httplib serves HEAD through the GET handlers, so this route answers the HEAD request as
    // well.
    s.Get("/method", method);
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("nope", "text/plain");
    });
    s.Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/method"); });
    // Redirects to itself, so a client that follows it stops only at its own redirect limit.
    s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    // Leaves HTTP for a local file, a target the client has to refuse.
    s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
    s.Get("/stall", [](const httplib::Request&, httplib::Response& res) {
        // Promises 2000 bytes and delivers 1000 per call. The first half goes out at offset 0; the
        // call at offset 1000 sleeps 1.2 s first, so the client has headers and half a body and
        // then hears nothing.
        res.set_content_provider(2000, "application/octet-stream", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset > 0) std::this_thread::sleep_for(1200ms);
            return sink.write(std::string(1000, 'x').data(), 1000);
        });
    });
    s.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
        // Promises 300000 bytes but writes 50000 at offsets 0 and 50000 and gives up at 100000, so
        // the client can never receive the announced length.
        res.set_content_provider(300000, "application/octet-stream", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset >= 100000) return false;  // closes the connection
            return sink.write(std::string(50000, 'y').data(), 50000);
        });
    });
}

class CurlTransportTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    // Runs before the server member is destroyed, so requests still in flight are dropped while
    // their server exists.
    void TearDown() override { Engine::Reset(); }

    // Sends the request and blocks until it is final, then hands the same pointer back so that a
    // call can wrap Create directly. A request that never ends is a non-fatal failure here, and
    // the test goes on to its own checks.
    std::shared_ptr<HttpRequest> Run(std::shared_ptr<HttpRequest> request) {
        request->Send();
        EXPECT_TRUE(RunFramesUntil([&] { return IsFinal(request->State()); }));
        return request;
    }

    LoopbackServer server{Routes};
};

TEST_F(CurlTransportTest, StreamsALargeBodyInFragmentsOfTheAskedSize) {
    std::vector<std::size_t> sizes;
    std::string body;
    // The callback can run several times during Run. It appends to the two locals above by
    // reference, so they must outlive the request's last frame.
    auto request = HttpRequest::Create(server.Url("/big"), HttpMethod::Get, [&](HttpRequest& r) {
        for (std::string& f : r.TakeFragments()) {
            sizes.push_back(f.size());
            body += f;
        }
    });
    request->SetStreaming(true);
    // 300000 bytes at this size make two full fragments (262144 bytes) and a rest of 37856.
    request->SetFragmentSize(131072);
    Run(request);
    EXPECT_EQ(request->State(), HttpRequestState::Finished);
    EXPECT_TRUE(request->StreamComplete());
    EXPECT_EQ(request->ContentLength(), 300000);
    EXPECT_THAT(sizes, ElementsAre(131072, 131072, 37856));
    // Compared inside EXPECT_TRUE, so a mismatch does not print two strings of 300000 bytes.
    EXPECT_TRUE(body == Testing::PatternBytes(300000));
    // The bytes went out as fragments, so Body() holds no second copy of them.
    EXPECT_EQ(request->Body(), "");
}

TEST_F(CurlTransportTest, SendsMethodsHeadersAndRawBodiesAsGiven) {
    auto post = HttpRequest::Create(server.Url("/echo"), HttpMethod::Post);
    post->AddHeader("X-Token", "t1");
    post->AddHeader("Content-Type", "application/json");
    // The body must arrive byte for byte, without form encoding or quoting.
    post->SetRawBody(R"({"id":7})");
    Run(post);
    EXPECT_EQ(post->StatusCode(), 201);
    EXPECT_EQ(post->Reason(), "Created");
    EXPECT_EQ(post->Body(), R"({"id":7})");
    // Looked up in lower case although the server wrote it in mixed case: names match without
    // regard to case.
    EXPECT_EQ(post->FirstHeader("x-token-seen"), "t1");
    EXPECT_EQ(post->FirstHeader("X-Content-Type-Seen"), "application/json");
    EXPECT_EQ(post->FirstHeader("X-Expect-Seen"), "no");

    // libcurl labels a POST body as a URL-encoded form when no Content-Type is given. This request
    // sets none, and the server must see none.
    auto bare = HttpRequest::Create(server.Url("/echo"), HttpMethod::Post);
    bare->SetRawBody("a=b");
    Run(bare);
    EXPECT_EQ(bare->FirstHeader("X-Content-Type-Seen"), "none") << "no form type made up";

    // DELETE is sent with an empty body, so its answer ends right after the colon.
    for (const auto& [method, body, expected] :
         {std::tuple{HttpMethod::Put, "p", "PUT:p"}, std::tuple{HttpMethod::Delete, "", "DELETE:"}}) {
        auto request = HttpRequest::Create(server.Url("/method"), method);
        request->SetRawBody(body);
        Run(request);
        EXPECT_EQ(request->Body(), expected);
    }
    // The answer to a HEAD request has headers but no body, even though the handler sets one.
    // X-Method shows that the verb itself was sent, not a GET with its body thrown away.
    auto head = Run(HttpRequest::Create(server.Url("/method"), HttpMethod::Head));
    EXPECT_EQ(head->FirstHeader("X-Method"), "HEAD");
    EXPECT_EQ(head->Body(), "");
    EXPECT_TRUE(head->IsSuccess());
}

TEST_F(CurlTransportTest, KeepsErrorBodiesAndFollowsHttpRedirectsOnly) {
    auto missing = HttpRequest::Create(server.Url("/missing"));
    // Streaming is on, yet the body of an error status is kept in Body() instead of being cut into
    // fragments.
    missing->SetStreaming(true);
    Run(missing);
    EXPECT_EQ(missing->State(), HttpRequestState::Finished);
    EXPECT_EQ(missing->StatusCode(), 404);
    EXPECT_EQ(missing->Reason(), "Not Found");
    EXPECT_EQ(missing->Body(), "nope");

    // /old redirects to /method, whose GET handler answers "GET:". Status, body and headers all
    // come from that second answer.
    auto moved = Run(HttpRequest::Create(server.Url("/old")));
    EXPECT_EQ(moved->StatusCode(), 200);
    EXPECT_EQ(moved->Body(), "GET:");
    EXPECT_EQ(moved->FirstHeader("Location"), std::nullopt) << "the headers are the final answer's";

    // One redirect leaves HTTP and the other never ends. Both must end as Error with some message;
    // its wording is left open.
    for (const char* path : {"/to-file", "/loop"}) {
        SCOPED_TRACE(path);
        auto refused = Run(HttpRequest::Create(server.Url(path)));
        EXPECT_EQ(refused->State(), HttpRequestState::Error);
        EXPECT_FALSE(refused->ErrorMessage().empty());
    }
    // Aimed at the port of the running server, so the refusal is about the scheme and not about a
    // closed port.
    auto ftp = HttpRequest::Create("ftp://127.0.0.1:" + std::to_string(server.Port()) + "/x.png");
    Run(ftp);
    EXPECT_EQ(ftp->State(), HttpRequestState::Error);
    EXPECT_THAT(ftp->ErrorMessage(), HasSubstr("ftp"));
}

TEST_F(CurlTransportTest, StallsAndTotalTimeOutsAreTimedOutAndACutBodyAnError) {
    auto stalled = HttpRequest::Create(server.Url("/stall"));
    // The server pauses 1200 ms in mid body, four times this limit, while the default total time
    // of 60 s stays far away.
    stalled->SetStallTimeout(300ms);
    Run(stalled);
    EXPECT_EQ(stalled->State(), HttpRequestState::TimedOut);

    auto slow = HttpRequest::Create(server.Url("/stall"));
    // Now the total time is the short one and the stall limit keeps its default of 30 s, so
    // TimedOut can only come from the total.
    slow->SetTimeout(300ms);
    Run(slow);
    EXPECT_EQ(slow->State(), HttpRequestState::TimedOut);

    auto cut = HttpRequest::Create(server.Url("/cut"));
    cut->SetStreaming(true);
    Run(cut);
    EXPECT_EQ(cut->State(), HttpRequestState::Error);
    EXPECT_FALSE(cut->ErrorMessage().empty());
    // At most 100000 of the announced 300000 bytes were written before the connection closed.
    EXPECT_LT(cut->ReceivedBytes(), 300000);
}

}  // namespace
}  // namespace Platform
