#pragma once
// PNG on libpng's simplified API (Debian's libpng-dev). Decoding makes any PNG 8-bit RGBA with
// row 0 at the bottom, the way textures hold their pixels; sides over MaxSide pixels are refused
// from the header, before anything is allocated for the pixels. Encoding writes a texture as
// 8-bit RGBA, top row first as the format has it, alpha kept.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Texture2D.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {

// Damaged data, not a PNG, or too large: "Cannot decode image: " and the reason.
class ImageDecodeException : public Exception {
public:
    using Exception::Exception;
    std::string TypeName() const override { return "System.ArgumentException"; }
};

// 8-bit RGBA pixels, row by row from the bottom-left one.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    Color32 At(int x, int y) const;  // IndexOutOfRangeException outside the image
};

class Png {
public:
    static constexpr int MaxSide = 8192;

    Png() = delete;

    // ImageDecodeException when bytes are no whole PNG or a side is over MaxSide.
    static RgbaImage Decode(std::string_view bytes);
    // The sizes from the header alone, without decoding the pixels; false when bytes do not
    // begin a PNG.
    static bool TryReadSize(std::string_view bytes, int& width, int& height) noexcept;
    // A new readable texture of the decoded pixels (in the engine's object store).
    static Texture2D& DecodeTexture(std::string_view bytes, std::string name = {});
};

// The texture's pixels as PNG bytes. InvalidOperationException for an unreadable texture.
std::string EncodePng(const Texture2D& texture);
// Decodes into texture, resizing it to the picture. False when bytes cannot be decoded: the
// texture is left as it was and error (when given) holds the decoder's text.
bool DecodePng(std::string_view bytes, Texture2D& texture, std::string* error = nullptr);

}  // namespace Platform
