#pragma once
// A fake HTTP service for tests: routes answer requests by method and path (or path prefix),
// every request is recorded, and per-route fault queues make the next answers fail the way real
// servers do. Mounted in-process (InProcessHttpTransport) for behaviour tests or on 127.0.0.1
// (LoopbackHttpServer) for tests through libcurl. Every method may be called from any thread;
// routes run outside the service's lock, so they may use the service themselves.
//
//   FakeHttpService service;
//   service.Route(HttpMethod::Post, "/auth/v3/guestSignUp",
//                 [](const FakeRequest&) { return FakeResponse::Json(R"({"access_token":"a"})"); });
//   service.QueueFault(HttpMethod::Post, "/auth/v3/guestSignUp", FakeFault::Status(500), 2);
//
// Every answer carries a "Date" from the service's own clock. Past RequestLimit requests the
// service answers 503 and fails the running test: a client that keeps calling is a fault.

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/HttpRequest.h"

namespace Platform::Testing {

// One request as it arrived.
struct FakeRequest {
    HttpMethod method = HttpMethod::Get;
    std::string path;      // as sent, without the query
    std::string rawQuery;  // after "?", as sent
    // Names and values decoded ("%XX", and "+" as a blank, as form decoding on servers does).
    std::vector<std::pair<std::string, std::string>> query;
    std::vector<HttpHeader> headers;
    std::string body;

    // From a request target "path?query" as sent.
    static FakeRequest FromTarget(HttpMethod method, std::string_view target, std::vector<HttpHeader> headers, std::string body);

    // The first value of that header (any case).
    std::optional<std::string> Header(std::string_view name) const { return FindHeader(headers, name); }
    std::vector<std::string> HeaderValues(std::string_view name) const;
    // The first decoded value of that query name.
    std::optional<std::string> QueryValue(std::string_view name) const;
};

struct FakeResponse {
    int status = 200;
    std::string reason;  // "": the standard phrase of the status
    std::vector<HttpHeader> headers;
    std::string body;

    // With "Content-Type: application/json".
    static FakeResponse Json(std::string body, int status = 200);
    static FakeResponse Text(int status, std::string body = {});
};

// How one answer of a route goes wrong.
struct FakeFault {
    // Given: this is the answer and the route does not run (a failing server changes nothing).
    std::optional<FakeResponse> answer;
    bool noDate = false;
    std::optional<std::string> date;  // this "Date" text instead of the clock's
    std::chrono::milliseconds delay{0};
    // The whole length announced, the first half of the body sent, then the connection closes.
    bool truncated = false;
    bool noContentLength = false;
    // No connection: the request fails as a refused one does (recorded all the same, so tests
    // count the attempts). In-process only; over libcurl ClosedPortUrl gives the real refusal.
    bool connectionFailed = false;

    // status with that body (none by default).
    static FakeFault Status(int status, std::string body = {});
    // A body that is not JSON, with a success status by default.
    static FakeFault NotJson(std::string body = "<html><body>Bad gateway</body></html>", int status = 200);
    static FakeFault NoDate();
    static FakeFault Date(std::string text);
    static FakeFault Delay(std::chrono::milliseconds delay);
    static FakeFault Truncated();
    static FakeFault NoContentLength();
    static FakeFault ConnectionFailed();
};

// What a mount sends back.
struct FakeAnswer {
    FakeResponse response;  // reason filled in; "Date" among the headers unless left out
    std::chrono::milliseconds delay{0};
    bool truncated = false;
    bool contentLength = true;
    bool connectionFailed = false;
};

// "Tue, 14 Nov 2023 22:13:20 GMT".
std::string HttpDate(std::chrono::system_clock::time_point time);
// The standard reason phrase of a status ("Internal Server Error"); "Unknown" for others.
std::string_view ReasonPhrase(int status) noexcept;

class FakeHttpService {
public:
    using Handler = std::function<FakeResponse(const FakeRequest&)>;
    static constexpr std::size_t RequestLimit = 1000;

    FakeHttpService() = default;
    FakeHttpService(const FakeHttpService&) = delete;
    FakeHttpService& operator=(const FakeHttpService&) = delete;
    virtual ~FakeHttpService() = default;

    // Exact path; a second route of the same method and path replaces the first (its faults stay).
    void Route(HttpMethod method, std::string path, Handler handler);
    // Every path beginning with prefix, unless an exact route or a longer prefix takes it.
    void RoutePrefix(HttpMethod method, std::string prefix, Handler handler);
    // The next `times` answers of the route registered with that path or prefix.
    // InvalidOperationException when there is none.
    void QueueFault(HttpMethod method, std::string_view route, FakeFault fault, int times = 1);
    // Faults queued and not yet used, over all routes.
    std::size_t PendingFaults() const;

    // The service's clock: the system clock until set, then standing still until set or
    // advanced again.
    void SetTime(std::chrono::system_clock::time_point now);
    void AdvanceTime(std::chrono::milliseconds step);
    std::chrono::system_clock::time_point Now() const;

    // Answers a request and records it (the mounts call this). HEAD takes the GET routes when
    // it has none of its own.
    FakeAnswer Handle(FakeRequest request);

    // Every request so far, oldest first (those past the limit are counted, not kept).
    std::vector<FakeRequest> Requests() const;
    std::vector<FakeRequest> RequestsTo(HttpMethod method, std::string_view path) const;
    std::size_t RequestCount() const;
    void ClearRequests();

private:
    struct RouteEntry {
        std::shared_ptr<const Handler> handler;
        std::vector<FakeFault> faults;  // next first
    };
    using RouteKey = std::pair<HttpMethod, std::string>;

    // Under the lock.
    RouteEntry* Find(HttpMethod method, std::string_view path);

    mutable std::mutex mutex_;
    std::map<RouteKey, RouteEntry> exact_;
    std::map<RouteKey, RouteEntry> prefixes_;
    std::optional<std::chrono::system_clock::time_point> fixedNow_;
    std::vector<FakeRequest> requests_;
    std::size_t count_ = 0;
};

}  // namespace Platform::Testing
