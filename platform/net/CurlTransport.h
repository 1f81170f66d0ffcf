#pragma once
// HTTP on libcurl (Debian's libcurl4-openssl-dev): one multi handle, driven without blocking
// once per frame by Pump, so every report and callback happens on the main thread and no
// thread of ours is started.
//
// Only http and https, also after a redirect (at most 5, unless the request follows none);
// certificates and host names are always checked; HTTP/1.1 without asking for compression. A
// time-out before the connection (with its TLS handshake) is up is ConnectionTimedOut; the total
// or the stall time-out is TimedOut; a body cut short or any other failure is Error with
// libcurl's message, each with its HttpErrorKind.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/IHttpTransport.h"

namespace Platform {

class CurlTransport final : public IHttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void Begin(const std::shared_ptr<HttpRequest>& request) override;
    void End(HttpRequest& request) noexcept override;
    void Pump() override;

    // How long Pump may wait for the network while transfers are running (0, the default:
    // never, a frame is not held up). Tests talking to a server on 127.0.0.1 wait a little so
    // that each frame makes progress.
    void SetPollWait(std::chrono::milliseconds wait);
    // The certificates trusted for transfers begun from now on, a PEM file ("": the system's).
    // Checks stay on: a test server's certificate is trusted, not ignored.
    void SetCaFile(std::string path);

    struct Transfer;

private:
    void Remove(std::size_t index) noexcept;

    void* multi_;  // CURLM
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::chrono::milliseconds pollWait_{0};
    std::string caFile_;
};

}  // namespace Platform
