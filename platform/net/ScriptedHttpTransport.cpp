/*
 * Replays scripted answers to requests without any network. The scripting calls only append steps
 * to one queue shared by all requests; Pump later takes the whole queue and hands each step to its
 * request as the matching Report call. Two lists track requests: one keeps every sent request
 * alive as long as the transport lives, the other names those still carried. A step whose request
 * is not in the second list is dropped.
 */
#include "platform/net/ScriptedHttpTransport.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/Exceptions.h"

namespace Platform {

void ScriptedHttpTransport::Begin(const std::shared_ptr<HttpRequest>& request) {
    requests_.push_back(request);
    // A plain pointer is enough here, because requests_ keeps the object alive.
    carried_.push_back(request.get());
}

void ScriptedHttpTransport::End(HttpRequest& request) noexcept { std::erase(carried_, &request); }

bool ScriptedHttpTransport::Carries(const HttpRequest& request) const noexcept {
    return std::find(carried_.begin(), carried_.end(), &request) != carried_.end();
}

HttpRequest& ScriptedHttpTransport::Last() const {
    if (requests_.empty()) throw InvalidOperationException("No request was sent through the scripted transport.");
    return *requests_.back();
}

void ScriptedHttpTransport::Queue(HttpRequest& request, decltype(Scripted::report) report) {
    script_.push_back({&request, std::move(report)});
}

void ScriptedHttpTransport::Headers(HttpRequest& request, int statusCode, std::string reason, std::vector<HttpHeader> headers) {
    Queue(request, HeadersReport{statusCode, std::move(reason), std::move(headers)});
}

void ScriptedHttpTransport::Body(HttpRequest& request, std::string bytes) { Queue(request, BodyReport{std::move(bytes)}); }

void ScriptedHttpTransport::Finish(HttpRequest& request, bool streamComplete) { Queue(request, FinishReport{streamComplete}); }

void ScriptedHttpTransport::Fail(HttpRequest& request, std::string message, HttpErrorKind kind) {
    Queue(request, FailureReport{HttpRequestState::Error, std::move(message), kind});
}

void ScriptedHttpTransport::ConnectionTimeOut(HttpRequest& request) {
    Queue(request, FailureReport{HttpRequestState::ConnectionTimedOut, "Connection timed out"});
}

void ScriptedHttpTransport::TimeOut(HttpRequest& request) { Queue(request, FailureReport{HttpRequestState::TimedOut, "Timed out"}); }

void ScriptedHttpTransport::AbortFromTransport(HttpRequest& request) {
    Queue(request, FailureReport{HttpRequestState::Aborted, "Aborted by the transport"});
}

void ScriptedHttpTransport::Respond(HttpRequest& request, int statusCode, std::string reason, std::vector<HttpHeader> headers,
                                    std::string body) {
    Headers(request, statusCode, std::move(reason), std::move(headers));
    // An empty body queues no Body step, so such a response is headers and then the finish.
    if (!body.empty()) Body(request, std::move(body));
    Finish(request);
}

void ScriptedHttpTransport::Pump() {
    // The queue is emptied before the replay, so a step queued while a report runs waits for the
    // next Pump and does not disturb this loop.
    for (Scripted& step : std::exchange(script_, {})) {
        HttpRequest& request = *step.request;
        // Checked for each step, since an earlier step of this same loop may have ended the
        // request.
        if (!Carries(request)) continue;
        std::visit(
            [&](auto& report) {
                using R = std::decay_t<decltype(report)>;
                if constexpr (std::is_same_v<R, HeadersReport>) {
                    request.ReportHeaders(report.statusCode, std::move(report.reason), std::move(report.headers));
                } else if constexpr (std::is_same_v<R, BodyReport>) {
                    request.ReportBody(report.bytes);
                } else if constexpr (std::is_same_v<R, FinishReport>) {
                    request.ReportFinished(report.streamComplete);
                } else {
                    // Only FailureReport is left here. Steps queued without a kind, such as those
                    // of TimeOut, pass HttpErrorKind::None.
                    request.ReportFailure(report.state, std::move(report.message), report.kind);
                }
            },
            step.report);
        if (request.HasEnded()) End(request);
    }
}

}  // namespace Platform
