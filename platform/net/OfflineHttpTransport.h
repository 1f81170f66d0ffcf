#pragma once
// A transport for running without a network (the headless run): every request sent through it
// fails in the FrameStart of a later frame than the one it was sent in, with Error "network
// disabled". "file://" reads (WebRequest, TextureRequest) never reach a transport and still
// read their files.
//
//   Http::SetTransport(std::make_shared<OfflineHttpTransport>());

#include <memory>
#include <vector>

#include "platform/net/IHttpTransport.h"

namespace Platform {

class OfflineHttpTransport final : public IHttpTransport {
public:
    static constexpr const char* kFailureMessage = "network disabled";

    void Begin(const std::shared_ptr<HttpRequest>& request) override;
    void End(HttpRequest& request) noexcept override;
    void Pump() override;

private:
    struct Pending {
        HttpRequest* request;
        int sentInFrame;
    };
    std::vector<Pending> pending_;
};

}  // namespace Platform
