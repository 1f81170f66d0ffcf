#pragma once
// A transport for unit tests: it records every request sent through it, and the test scripts
// what each one hears. Scripted reports reach their request in the next frame (Pump), in the
// order given; those for a request that has ended meanwhile are dropped.
//
//   auto transport = std::make_shared<ScriptedHttpTransport>();
//   Http::SetTransport(transport);
//   ... code sends a request ...
//   HttpRequest& r = transport->Last();
//   transport->Headers(r, 200, "OK", {{"content-length", "3"}});
//   transport->Body(r, "abc");
//   transport->Finish(r);
//   Engine::RunFrame(0.016f);   // the request's callback runs

#include <cstddef>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/net/HttpRequest.h"
#include "platform/net/IHttpTransport.h"

namespace Platform {

class ScriptedHttpTransport final : public IHttpTransport {
public:
    void Begin(const std::shared_ptr<HttpRequest>& request) override;
    void End(HttpRequest& request) noexcept override;
    void Pump() override;

    // Every request sent, oldest first.
    const std::vector<std::shared_ptr<HttpRequest>>& Requests() const noexcept { return requests_; }
    // The newest one; InvalidOperationException when none was sent.
    HttpRequest& Last() const;
    // True while the transport carries it (sent, not ended).
    bool Carries(const HttpRequest& request) const noexcept;

    void Headers(HttpRequest& request, int statusCode, std::string reason, std::vector<HttpHeader> headers = {});
    void Body(HttpRequest& request, std::string bytes);
    // The response ends; streamComplete false means the body was cut off.
    void Finish(HttpRequest& request, bool streamComplete = true);
    void Fail(HttpRequest& request, std::string message, HttpErrorKind kind = HttpErrorKind::Other);
    void ConnectionTimeOut(HttpRequest& request);
    void TimeOut(HttpRequest& request);
    // The transport gives up on it by itself (not the caller's Abort).
    void AbortFromTransport(HttpRequest& request);
    // Headers, one body, finish.
    void Respond(HttpRequest& request, int statusCode, std::string reason, std::vector<HttpHeader> headers, std::string body);

private:
    struct HeadersReport {
        int statusCode;
        std::string reason;
        std::vector<HttpHeader> headers;
    };
    struct BodyReport {
        std::string bytes;
    };
    struct FinishReport {
        bool streamComplete;
    };
    struct FailureReport {
        HttpRequestState state;
        std::string message;
        HttpErrorKind kind = HttpErrorKind::None;
    };
    struct Scripted {
        HttpRequest* request;
        std::variant<HeadersReport, BodyReport, FinishReport, FailureReport> report;
    };

    void Queue(HttpRequest& request, decltype(Scripted::report) report);

    std::vector<std::shared_ptr<HttpRequest>> requests_;
    std::vector<const HttpRequest*> carried_;
    std::vector<Scripted> script_;
};

}  // namespace Platform
