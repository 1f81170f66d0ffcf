#pragma once
// The requests in flight and the transport that carries new ones. In every frame's FrameStart
// phase the transports in use are pumped, then each request's callback hears what happened.
// Engine::Reset drops every request in flight without calling back and restores libcurl.

#include <chrono>
#include <cstddef>
#include <memory>

#include "platform/net/IHttpTransport.h"

namespace Platform {

class HttpRequest;

// What a new request starts with (HttpRequest::Set*Timeout changes one request).
struct HttpTimeouts {
    std::chrono::milliseconds connect{10'000};  // > 0
    std::chrono::milliseconds stall{30'000};    // 0: none
    std::chrono::milliseconds total{60'000};    // 0: none
    friend bool operator==(const HttpTimeouts&, const HttpTimeouts&) = default;
};

class Http {
public:
    Http() = delete;

    // Null: the libcurl transport (the default). Requests in flight stay with theirs.
    static void SetTransport(std::shared_ptr<IHttpTransport> transport);
    static std::shared_ptr<IHttpTransport> Transport();
    // Requests sent whose final callback has not run yet.
    static std::size_t InFlight() noexcept;
    // For requests created from now on; Engine::Reset restores 10 s, 30 s and 60 s.
    // ArgumentOutOfRangeException for a connect time-out that is not positive or another one
    // that is negative.
    static void SetDefaultTimeouts(HttpTimeouts timeouts);
    static HttpTimeouts DefaultTimeouts() noexcept;

private:
    friend class HttpRequest;
    static void Start(std::shared_ptr<HttpRequest> request);
    static void EnsureHooks();
    static void Pump();
    static void Reset();
};

}  // namespace Platform
