#pragma once
// The requests in flight and the transport that carries new ones. In every frame's FrameStart
// phase the transports in use are pumped, then each request's callback hears what happened.
// Engine::Reset drops every request in flight without calling back and restores libcurl.

#include <cstddef>
#include <memory>

#include "platform/net/IHttpTransport.h"

namespace Platform {

class HttpRequest;

class Http {
public:
    Http() = delete;

    // Null: the libcurl transport (the default). Requests in flight stay with theirs.
    static void SetTransport(std::shared_ptr<IHttpTransport> transport);
    static std::shared_ptr<IHttpTransport> Transport();
    // Requests sent whose final callback has not run yet.
    static std::size_t InFlight() noexcept;

private:
    friend class HttpRequest;
    static void Start(std::shared_ptr<HttpRequest> request);
    static void EnsureHooks();
    static void Pump();
    static void Reset();
};

}  // namespace Platform
