#include "platform/net/TextureRequest.h"

namespace Platform {

std::shared_ptr<TextureRequest> TextureRequest::Get(std::string url) {
    auto op = std::make_shared<TextureRequest>(Key{}, std::move(url));
    Start(op, HttpMethod::Get, {}, {});
    return op;
}

void TextureRequest::OnReceived() {
    if (!error().empty()) return;
    try {
        image_ = Png::Decode(data());
    } catch (const ImageDecodeException& failure) {
        SetError(failure.Message());
    }
}

}  // namespace Platform
