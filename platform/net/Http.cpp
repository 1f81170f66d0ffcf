/*
 * Keeps the list of sent requests and drives them once per frame. Sending a request registers the
 * frame hooks, ties it to the current transport and begins it there. On each FrameStart the
 * transports run first and report into the requests, then the requests pass on what was reported,
 * and those that delivered their end leave the list. The state is static and has no lock, so calls
 * belong on one thread.
 */
#include "platform/net/Http.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/FrameHooks.h"
#include "platform/net/CurlTransport.h"
#include "platform/net/HttpRequest.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {

namespace {

struct HttpState {
    std::shared_ptr<IHttpTransport> chosen;  // null: the libcurl one
    std::vector<std::shared_ptr<HttpRequest>> inFlight;
    HttpTimeouts timeouts;
    bool hooked = false;
};

HttpState& State() {
    static HttpState state;
    return state;
}

// Kept apart from HttpState so that Reset drops only a chosen transport; the libcurl one, once
// made, is reused.
std::shared_ptr<IHttpTransport>& DefaultTransport() {
    static std::shared_ptr<IHttpTransport> curl;
    return curl;
}

}  // namespace

void Http::EnsureHooks() {
    HttpState& state = State();
    if (state.hooked) return;
    state.hooked = true;
    FrameHooks::Add(FramePhase::FrameStart, Pump);
    FrameHooks::AddReset(Reset);
}

void Http::Pump() {
    HttpState& state = State();
    if (state.inFlight.empty()) return;
    std::vector<IHttpTransport*> pumped;
    for (const auto& request : std::vector(state.inFlight)) {
        IHttpTransport* transport = request->transport_.get();
        // Requests often share a transport: three requests on one give a single Pump call per
        // frame.
        if (std::find(pumped.begin(), pumped.end(), transport) != pumped.end()) continue;
        pumped.push_back(transport);
        try {
            transport->Pump();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    // Requests sent by a callback wait for the next frame.
    const std::vector<std::shared_ptr<HttpRequest>> snapshot = state.inFlight;
    for (const auto& request : snapshot) {
        bool ended = true;
        try {
            ended = request->Deliver();
        } catch (...) {
            Debug::LogException(std::current_exception());
            // Deliver clears final_ before it runs the final callback, so a throw from there still
            // counts as ended. A throw from a fragment callback leaves the request in flight.
            ended = request->HasEnded() && !request->final_;
        }
        if (!ended) continue;
        // Released: a transport may keep its requests (the scripted one does).
        std::exchange(request->transport_, nullptr)->End(*request);
        std::erase(state.inFlight, request);
    }
}

void Http::Reset() {
    HttpState& state = State();
    for (const auto& request : std::exchange(state.inFlight, {})) {
        // Cleared before End, so nothing the transport does while ending the request can reach a
        // callback.
        request->ClearCallbacks();
        std::exchange(request->transport_, nullptr)->End(*request);
    }
    state.chosen = nullptr;
    state.timeouts = {};
}

void Http::SetDefaultTimeouts(HttpTimeouts timeouts) {
    if (timeouts.connect.count() <= 0) throw ArgumentOutOfRangeException("The connect time-out must be positive.");
    if (timeouts.stall.count() < 0 || timeouts.total.count() < 0)
        throw ArgumentOutOfRangeException("The stall and total time-outs must not be negative.");
    // Needed even before the first request, since the reset hook is what restores the defaults.
    EnsureHooks();
    State().timeouts = timeouts;
}

HttpTimeouts Http::DefaultTimeouts() noexcept { return State().timeouts; }

void Http::SetTransport(std::shared_ptr<IHttpTransport> transport) {
    EnsureHooks();
    State().chosen = std::move(transport);
}

std::shared_ptr<IHttpTransport> Http::Transport() {
    HttpState& state = State();
    if (state.chosen) return state.chosen;
    auto& curl = DefaultTransport();
    if (!curl) curl = std::make_shared<CurlTransport>();
    return curl;
}

std::size_t Http::InFlight() noexcept { return State().inFlight.size(); }

void Http::Start(std::shared_ptr<HttpRequest> request) {
    EnsureHooks();
    request->transport_ = Transport();
    // Listed before Begin, so a failure recorded below is still delivered by the next Pump, not
    // inside Send.
    State().inFlight.push_back(request);
    try {
        request->transport_->Begin(request);
    } catch (const std::exception& error) {
        request->ReportFailure(HttpRequestState::Error, error.what());
    }
}

}  // namespace Platform
