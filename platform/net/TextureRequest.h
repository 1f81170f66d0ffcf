#pragma once
// A web request for an image: Get("file://" + path) or an http(s) URL. Once done, texture() is a
// new readable texture of the decoded PNG (the caller's to destroy), or error() says why there is
// none (the request's error, or "Cannot decode image: " and the reason).

#include <memory>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Texture2D.h"
#include "platform/net/WebRequest.h"

namespace Platform {

class TextureRequest final : public WebRequest {
    PLATFORM_CLASS(TextureRequest, "Platform")

public:
    static std::shared_ptr<TextureRequest> Get(std::string url);

    TextureRequest(Key key, std::string url) : WebRequest(key, std::move(url)) {}

    // Null unless it succeeded (and once the texture is destroyed).
    Texture2D* texture() const noexcept { return texture_.Get(); }

private:
    void OnReceived() override;

    Ref<Texture2D> texture_;
};

}  // namespace Platform
