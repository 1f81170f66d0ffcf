#pragma once
// A web request for an image: Get("file://" + path) or an http(s) URL. Once done, image() holds
// the decoded PNG, or error() says why there is none (the request's error, or "Cannot decode
// image: " and the reason).

#include <memory>
#include <optional>
#include <string>

#include "platform/imaging/Png.h"
#include "platform/net/WebRequest.h"

namespace Platform {

class TextureRequest final : public WebRequest {
    PLATFORM_CLASS(TextureRequest, "Platform")

public:
    static std::shared_ptr<TextureRequest> Get(std::string url);

    TextureRequest(Key key, std::string url) : WebRequest(key, std::move(url)) {}

    // Null unless it succeeded.
    const RgbaImage* image() const noexcept { return image_ ? &*image_ : nullptr; }

private:
    void OnReceived() override;

    std::optional<RgbaImage> image_;
};

}  // namespace Platform
