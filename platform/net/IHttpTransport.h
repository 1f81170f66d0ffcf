#pragma once
// What carries HTTP requests: libcurl in the app (CurlTransport), a script in unit tests
// (ScriptedHttpTransport). Http::SetTransport chooses the one new requests go to.

#include <memory>

namespace Platform {

class HttpRequest;

class IHttpTransport {
public:
    virtual ~IHttpTransport() = default;

    // Takes a request just sent. Its reports (HttpRequest::Report*) come only from Pump.
    virtual void Begin(const std::shared_ptr<HttpRequest>& request) = 0;
    // Drops a request (ended, aborted, or at Engine::Reset): no report after this. A request it
    // does not hold is no error.
    virtual void End(HttpRequest& request) noexcept = 0;
    // Once per frame, in FrameStart, before the requests' callbacks run.
    virtual void Pump() = 0;
};

}  // namespace Platform
