/*
 * Checks that a fake service looks the same to a client whether it is reached in-process or
 * through a real socket on the loopback address. Each case is fetched once by either route and
 * reduced to a comparable outcome, with the service's clock fixed so that dates can match. A
 * second test serves raw routes from a plain and a TLS server at the same time.
 */
#include "platform/testing/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/net/Http.h"
#include "platform/testing/Frames.h"
#include "platform/testing/InProcessHttpTransport.h"

namespace Platform::Testing {
namespace {

using namespace std::chrono_literals;

// What a client sees of one answer.
struct Outcome {
    HttpRequestState state;
    HttpErrorKind kind;
    int status;
    std::string reason;
    std::string body;
    std::optional<std::string> date;
    bool announced;  // a content-length came
    // Compares every field, including the reason text and the date, so a difference in any of them
    // fails the case.
    friend bool operator==(const Outcome&, const Outcome&) = default;
    // Lets the test framework print both outcomes readably when they differ.
    friend std::ostream& operator<<(std::ostream& out, const Outcome& o) {
        return out << ToString(o.state) << "/" << ToString(o.kind) << " " << o.status << " " << o.reason << " \"" << o.body << "\" date "
                   << o.date.value_or("none") << (o.announced ? " with" : " without") << " content-length";
    }
};

Outcome Fetch(const std::string& url) {
    auto request = HttpRequest::Create(url);
    // Shorter than the two-second delay in the cases below, so that case ends as a timeout well
    // before the 5 s limit on the wait.
    request->SetStallTimeout(500ms);
    request->Send();
    EXPECT_TRUE(RunFramesUntil([&] { return IsFinal(request->State()); }, 5s));
    return {request->State(), request->ErrorKind(),          request->StatusCode(),
            request->Reason(), request->Body(),               request->FirstHeader("date"),
            request->FirstHeader("content-length").has_value()};
}

// The same service and the same faults give the same outcome in-process and over libcurl.
TEST(LoopbackHttpServer, AnswersAndFaultsLookTheSameAsInProcess) {
    const struct {
        const char* name;
        std::optional<FakeFault> fault;
    } cases[] = {
        {"plain", std::nullopt},
        {"status", FakeFault::Status(500, R"({"message":"X"})")},
        {"empty status", FakeFault::Status(400)},
        {"not JSON", FakeFault::NotJson("<html>")},
        {"no date", FakeFault::NoDate()},
        {"given date", FakeFault::Date("Tue, 14 Nov 2023 22:13:20 GMT")},
        {"truncated", FakeFault::Truncated()},
        {"no content-length", FakeFault::NoContentLength()},
        {"delay past the stall limit", FakeFault::Delay(2s)},
    };
    FakeHttpService service;
    // The two fetches happen at different moments, so a running clock could give them different
    // dates. This instant is 14 Nov 2023 22:13:20 GMT, the same as in the given-date case.
    service.SetTime(std::chrono::system_clock::time_point{std::chrono::seconds(1700000000)});
    service.Route(HttpMethod::Get, "/tokens", [](const FakeRequest&) { return FakeResponse::Json(R"({"access_token":"a+b/c="})"); });
    LoopbackHttpServer server(service);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        if (c.fault) service.QueueFault(HttpMethod::Get, "/tokens", *c.fault);
        Http::SetTransport(std::make_shared<InProcessHttpTransport>(service));
        const Outcome inProcess = Fetch("http://backend.test/tokens");
        // The first fetch used up the fault, so it is queued again for the second; otherwise the
        // loopback side would get the plain answer.
        if (c.fault) service.QueueFault(HttpMethod::Get, "/tokens", *c.fault);
        Http::SetTransport(server.Transport());
        const Outcome loopback = Fetch(server.Url("/tokens"));
        EXPECT_EQ(inProcess, loopback);
    }
    Engine::Reset();
}

// Both servers live at once, so their ports must differ. Only the TLS one has a CA file; the plain
// one reports an empty path.
TEST(LoopbackHttpServer, ServesRawRoutesPlainOrOverTlsOnPortsOfTheirOwn) {
    const auto routes = [](httplib::Server& s) {
        s.Get("/hi", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
    };
    LoopbackHttpServer plain(routes);
    LoopbackHttpServer tls(routes, LoopbackHttpServer::Tls);
    EXPECT_NE(plain.Port(), tls.Port());
    EXPECT_EQ(plain.Url("/hi"), "http://127.0.0.1:" + std::to_string(plain.Port()) + "/hi");
    EXPECT_EQ(tls.Url("/hi").substr(0, 8), "https://");
    EXPECT_EQ(plain.CaFile(), "");
    EXPECT_FALSE(tls.CaFile().empty());
    Engine::Reset();
    for (const LoopbackHttpServer* server : {&plain, &tls}) {
        // Each server supplies the transport used to reach it, so the same client code fetches
        // from both.
        Http::SetTransport(server->Transport());
        auto request = HttpRequest::Create(server->Url("/hi"));
        request->Send();
        ASSERT_TRUE(RunFramesUntil([&] { return IsFinal(request->State()); }));
        EXPECT_EQ(request->Body(), "hi");
    }
    Engine::Reset();
}

}  // namespace
}  // namespace Platform::Testing
