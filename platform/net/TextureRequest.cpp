/*
 * Turns the bytes of a finished web request into a texture, decoding them in the OnReceived hook.
 */
#include "platform/net/TextureRequest.h"

#include "platform/imaging/Png.h"

namespace Platform {

std::shared_ptr<TextureRequest> TextureRequest::Get(std::string url) {
    auto op = std::make_shared<TextureRequest>(Key{}, std::move(url));
    Start(op, HttpMethod::Get, {}, {});
    return op;
}

void TextureRequest::OnReceived() {
    if (!error().empty()) return;
    try {
        texture_ = &Png::DecodeTexture(data());
    } catch (const ImageDecodeException& failure) {
        // A decode failure becomes error(), so succeeded() is false although the bytes arrived.
        SetError(failure.Message());
    }
}

}  // namespace Platform
