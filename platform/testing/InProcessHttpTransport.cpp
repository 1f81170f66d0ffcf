/*
 * Keeps each request in a queue from Begin until it has ended, and moves it along in Pump. A
 * request passes two steps there: Arrive asks the service and fixes the time the answer is due,
 * Answer reports that answer to the request. With no delay both steps fall in the same Pump.
 * Requests that ended, whether by an answer, a failure or otherwise, are swept out at the end of
 * the pass.
 */
#include "platform/testing/InProcessHttpTransport.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/engine/Time.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/Url.h"

namespace Platform::Testing {

void InProcessHttpTransport::Begin(const std::shared_ptr<HttpRequest>& request) {
    Pending pending;
    pending.request = request;
    pending_.push_back(std::move(pending));
}

void InProcessHttpTransport::End(HttpRequest& request) noexcept {
    std::erase_if(pending_, [&](const Pending& p) { return p.request.get() == &request; });
}

void InProcessHttpTransport::Arrive(Pending& pending, double now) {
    pending.arrived = true;
    HttpRequest& request = *pending.request;
    const auto url = Url::Parse(request.Url());
    if (!url) {
        request.ReportFailure(HttpRequestState::Error, "URL rejected: " + std::string(WithoutQuery(request.Url())), HttpErrorKind::BadUrl);
        return;
    }
    if (const std::string scheme = url->Scheme(); scheme != "http" && scheme != "https") {
        request.ReportFailure(HttpRequestState::Error, "Protocol \"" + scheme + "\" not supported", HttpErrorKind::ProtocolRefused);
        return;
    }
    std::string target = url->Path();
    if (const std::string query = url->Query(); !query.empty()) target += "?" + query;
    // The route runs on arrival even when its answer is delayed; only the reporting waits.
    pending.answer = service_.Handle(FakeRequest::FromTarget(request.Method(), target, request.Headers(), request.RawBody()));
    if (pending.answer.connectionFailed) {
        const int port = url->Port().value_or(url->Scheme() == "https" ? 443 : 80);
        request.ReportFailure(HttpRequestState::Error, "Failed to connect to " + url->Host() + " port " + std::to_string(port) + ": Connection refused",
                              HttpErrorKind::ConnectFailed);
        return;
    }

    // Nothing moves while the answer is delayed: the stall limit counts as well as the total one.
    using std::chrono::milliseconds;
    milliseconds limit{0};
    // Takes the smaller of the limits above zero; a limit of zero counts as none. Limits of 10 s
    // and 30 s give 10 s.
    for (const milliseconds candidate : {request.StallTimeout(), request.Timeout()})
        if (candidate.count() > 0 && (limit.count() == 0 || candidate < limit)) limit = candidate;
    // With a limit of 10 s, a delay of 12 s waits 10 s and times out, while a delay of exactly 10
    // s is still answered.
    const milliseconds wait = limit.count() > 0 && pending.answer.delay > limit ? limit : pending.answer.delay;
    pending.timesOut = wait != pending.answer.delay;
    pending.dueAt = now + std::chrono::duration<double>(wait).count();
}

void InProcessHttpTransport::Answer(Pending& pending) {
    HttpRequest& request = *pending.request;
    if (pending.timesOut) {
        request.ReportFailure(HttpRequestState::TimedOut, "No answer within the time-out.", HttpErrorKind::TimedOut);
        return;
    }
    FakeAnswer& answer = pending.answer;
    std::vector<HttpHeader> headers = answer.response.headers;
    const std::string& body = answer.response.body;
    if (answer.contentLength) headers.push_back({"Content-Length", std::to_string(body.size())});
    request.ReportHeaders(answer.response.status, answer.response.reason, std::move(headers));
    const bool withBody = request.Method() != HttpMethod::Head;
    if (answer.truncated) {
        // Half is rounded down: of a 5-byte body 2 bytes are reported, and the failure names 3 as
        // remaining.
        if (withBody) request.ReportBody(std::string_view(body).substr(0, body.size() / 2));
        request.ReportFailure(HttpRequestState::Error, "transfer closed with " + std::to_string(body.size() - body.size() / 2) +
                                                           " bytes remaining to read", HttpErrorKind::ReceiveFailed);
        return;
    }
    // Once ReportBody returns false, nothing more is reported, not even the finish.
    if (withBody && !body.empty() && !request.ReportBody(body)) return;
    request.ReportFinished(true);
}

void InProcessHttpTransport::Pump() {
    const double now = Time::unscaledTimeAsDouble();
    // Requests sent meanwhile wait for the next frame.
    const std::size_t count = pending_.size();
    // The size is tested on each turn as well, because End can shrink the queue while a request is
    // being reported to.
    for (std::size_t i = 0; i < count && i < pending_.size(); ++i) {
        Pending& pending = pending_[i];
        if (pending.request->HasEnded()) continue;
        if (!pending.arrived) Arrive(pending, now);
        // Arrive may just have ended the request with a failure. Its dueAt is then still 0, which
        // now would pass, so without this test a second result would be reported.
        if (!pending.request->HasEnded() && now >= pending.dueAt) Answer(pending);
    }
    std::erase_if(pending_, [](const Pending& p) { return p.request->HasEnded(); });
}

}  // namespace Platform::Testing
