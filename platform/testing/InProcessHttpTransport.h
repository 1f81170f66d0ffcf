#pragma once
// A transport that hands requests straight to a FakeHttpService, without sockets, for behaviour
// tests that run frame by frame:
//
//   FakeHttpService service;
//   Http::SetTransport(std::make_shared<InProcessHttpTransport>(service));
//
// A request sent in one frame reaches the service at the next frame start and is answered in that
// frame, unless its fault delays the answer: then it comes at the first frame start once that much
// unscaled time has passed, or, when the delay is beyond the request's stall or total time-out,
// the request ends TimedOut at that limit; a failed connection ends it in Error (ConnectFailed) at
// that frame start. Redirects are answers like any other (nothing is followed); a truncated
// answer ends in Error (ReceiveFailed) after half its body, as libcurl reports a connection
// closed early. Any host reaches the service; a scheme other than http and
// https is refused (ProtocolRefused). The service must outlive the transport's requests.

#include <deque>
#include <memory>

#include "platform/net/IHttpTransport.h"
#include "platform/testing/FakeHttpService.h"

namespace Platform::Testing {

class InProcessHttpTransport final : public IHttpTransport {
public:
    explicit InProcessHttpTransport(FakeHttpService& service) noexcept : service_(service) {}

    void Begin(const std::shared_ptr<HttpRequest>& request) override;
    void End(HttpRequest& request) noexcept override;
    void Pump() override;

private:
    struct Pending {
        std::shared_ptr<HttpRequest> request;
        bool arrived = false;
        FakeAnswer answer;
        double dueAt = 0;    // unscaled seconds
        bool timesOut = false;
    };

    void Arrive(Pending& pending, double now);
    static void Answer(Pending& pending);

    FakeHttpService& service_;
    std::deque<Pending> pending_;  // references stay valid while a route runs
};

}  // namespace Platform::Testing
