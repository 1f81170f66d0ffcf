#include "platform/imaging/Png.h"

#include <png.h>

#include <cstring>
#include <string>

namespace Platform {

namespace {

static_assert(sizeof(Color32) == 4 && alignof(Color32) == 1, "Color32 must be four packed bytes for libpng to fill");

[[noreturn]] void Fail(const std::string& reason) { throw ImageDecodeException("Cannot decode image: " + reason); }

// Frees libpng's read state however decoding ends.
struct ImageReader {
    png_image image{};
    ImageReader() {
        image.version = PNG_IMAGE_VERSION;
    }
    ~ImageReader() { png_image_free(&image); }
    ImageReader(const ImageReader&) = delete;
    ImageReader& operator=(const ImageReader&) = delete;
};

}  // namespace

Color32 RgbaImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw IndexOutOfRangeException("Pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " +
                                       std::to_string(width) + " x " + std::to_string(height) + " image.");
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

RgbaImage Png::Decode(std::string_view bytes) {
    ImageReader reader;
    png_image& image = reader.image;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) Fail(image.message);
    if (image.width > static_cast<png_uint_32>(MaxSide) || image.height > static_cast<png_uint_32>(MaxSide))
        Fail(std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels is over " + std::to_string(MaxSide) +
             " on a side.");
    image.format = PNG_FORMAT_RGBA;
    RgbaImage result;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    result.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    // A negative stride puts the bottom row first.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (png_image_finish_read(&image, nullptr, result.pixels.data(), stride, nullptr) == 0) Fail(image.message);
    return result;
}

Texture2D& Png::DecodeTexture(std::string_view bytes, std::string name) {
    const RgbaImage image = Decode(bytes);
    Texture2D& texture = Texture2D::Create(image.width, image.height, std::move(name));
    texture.SetPixels32(image.pixels);
    return texture;
}

}  // namespace Platform
