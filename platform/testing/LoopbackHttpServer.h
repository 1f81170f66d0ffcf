#pragma once
// A real HTTP server on 127.0.0.1 (cpp-httplib, Debian's libcpp-httplib-dev) for tests that go
// through libcurl: it serves a FakeHttpService (or raw cpp-httplib routes), on a port chosen at
// bind, from its own thread, plain or over TLS. The TLS certificate is made once per test process
// (a fresh key, valid for 127.0.0.1 and localhost, in a temporary folder); Transport() gives a
// libcurl transport that trusts it, with certificate and host checks on as always.
//
//   FakeHttpService service;
//   LoopbackHttpServer server(service, LoopbackHttpServer::Tls);
//   Http::SetTransport(server.Transport());
//   HttpRequest::Create(server.Url("/v1/ping"))->Send();
//
// A delayed answer waits on the server's thread; stopping the server cuts such waits short.

#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/net/CurlTransport.h"
#include "platform/testing/FakeHttpService.h"

namespace Platform::Testing {

class LoopbackHttpServer {
public:
    enum Security { Plain, Tls };

    explicit LoopbackHttpServer(FakeHttpService& service, Security security = Plain);
    // cpp-httplib routes of the test's own.
    explicit LoopbackHttpServer(const std::function<void(httplib::Server&)>& routes, Security security = Plain);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // "http://127.0.0.1:<port>" (https over TLS) + path.
    std::string Url(std::string_view path = "/") const;
    int Port() const noexcept { return port_; }
    bool IsTls() const noexcept { return security_ == Tls; }
    // The PEM file of the certificate the TLS server presents; "" for a plain one.
    const std::string& CaFile() const noexcept { return caFile_; }
    // A libcurl transport trusting CaFile() that waits up to 5 ms for the network in each frame.
    std::shared_ptr<CurlTransport> Transport() const;

private:
    void Serve(FakeHttpService& service);
    void Answer(FakeHttpService& service, const httplib::Request& request, httplib::Response& response);

    Security security_;
    std::string caFile_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex stopMutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
};

// An http URL on 127.0.0.1 whose port refuses connections (bound for the whole test process,
// never listening, so nothing else takes it) + path.
std::string ClosedPortUrl(std::string_view path = "/");

}  // namespace Platform::Testing
