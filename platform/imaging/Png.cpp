/*
 * Converts between PNG bytes and bottom-row-first RGBA pixels through libpng's two-stage image
 * API. A read starts with the header, checks the sides, then fills a pixel buffer; a write
 * measures the output, then produces it. Both directions pass a negative row stride, so the flip
 * happens inside libpng. The texture functions are thin layers over the same decoding, and they
 * touch a texture after decoding has succeeded.
 */
#include "platform/imaging/Png.h"

#include <png.h>

#include <cstring>
#include <string>

namespace Platform {

namespace {

static_assert(sizeof(Color32) == 4 && alignof(Color32) == 1, "Color32 must be four packed bytes for libpng to fill");

[[noreturn]] void Fail(const std::string& reason) { throw ImageDecodeException("Cannot decode image: " + reason); }

// Frees libpng's read or write state however it ends.
struct PngImageState {
    // Zeroed so that libpng's internal pointer starts null; png_image_free then has nothing to
    // release if reading never began. Copying is deleted because two copies would free the same
    // internal state.
    png_image image{};
    PngImageState() {
        // libpng refuses a png_image whose version field does not match, so this must be set
        // before the first call.
        image.version = PNG_IMAGE_VERSION;
    }
    ~PngImageState() { png_image_free(&image); }
    PngImageState(const PngImageState&) = delete;
    PngImageState& operator=(const PngImageState&) = delete;
};

}  // namespace

Color32 RgbaImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw IndexOutOfRangeException("Pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " +
                                       std::to_string(width) + " x " + std::to_string(height) + " image.");
    // The casts come before the multiplication so it is done in size_t, and after the sign checks
    // so a negative coordinate cannot wrap. In a 3 x 2 image, (1, 1) is index 1 * 3 + 1 = 4.
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

RgbaImage Png::Decode(std::string_view bytes) {
    PngImageState reader;
    png_image& image = reader.image;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) Fail(image.message);
    // Bounds the allocation below: 8192 x 8192 pixels of four bytes is 256 MiB at most.
    if (image.width > static_cast<png_uint_32>(MaxSide) || image.height > static_cast<png_uint_32>(MaxSide))
        Fail(std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels is over " + std::to_string(MaxSide) +
             " on a side.");
    // Must be set before the stride is computed, since PNG_IMAGE_ROW_STRIDE reads the channel
    // count from format. For a width of 3 it gives 12, passed as -12.
    image.format = PNG_FORMAT_RGBA;
    RgbaImage result;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    result.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    // A negative stride puts the bottom row first.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    // libpng takes the start of the buffer even with a negative stride and finds the last row
    // itself. No background colour is needed because the output keeps its alpha.
    if (png_image_finish_read(&image, nullptr, result.pixels.data(), stride, nullptr) == 0) Fail(image.message);
    return result;
}

// MaxSide is not applied here, so a size reported with true may still be refused by Decode. On
// false, width and height keep the caller's values.
bool Png::TryReadSize(std::string_view bytes, int& width, int& height) noexcept {
    PngImageState reader;
    if (png_image_begin_read_from_memory(&reader.image, bytes.data(), bytes.size()) == 0) return false;
    width = static_cast<int>(reader.image.width);
    height = static_cast<int>(reader.image.height);
    return true;
}

Texture2D& Png::DecodeTexture(std::string_view bytes, std::string name) {
    // Decoding comes first so that bad bytes throw before a texture has been created.
    const RgbaImage image = Decode(bytes);
    Texture2D& texture = Texture2D::Create(image.width, image.height, std::move(name));
    texture.WritePixels(image.pixels);
    return texture;
}

std::string EncodePng(const Texture2D& texture) {
    const std::vector<Color32> pixels = texture.Pixels();
    PngImageState writer;
    png_image& image = writer.image;
    image.width = static_cast<png_uint_32>(texture.width());
    image.height = static_cast<png_uint_32>(texture.height());
    image.format = PNG_FORMAT_RGBA;
    // The bottom row is first in memory, the top one first in the file: a negative stride.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    png_alloc_size_t size = 0;
    // With a null buffer libpng runs the whole encoding just to count the bytes, so the pixels are
    // compressed twice per call.
    if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), stride, nullptr) == 0)
        throw InvalidOperationException(std::string("Cannot encode texture '") + texture.name() + "': " + image.message);
    std::string bytes(size, '\0');
    // On input size is the room in the buffer, on return the bytes written, which is why the
    // string is resized to it afterwards.
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), stride, nullptr) == 0)
        throw InvalidOperationException(std::string("Cannot encode texture '") + texture.name() + "': " + image.message);
    bytes.resize(size);
    return bytes;
}

bool DecodePng(std::string_view bytes, Texture2D& texture, std::string* error) {
    RgbaImage image;
    try {
        // Decoded into a local so that a failure leaves the texture alone. Exceptions of other
        // types, such as a failed allocation, pass through to the caller.
        image = Png::Decode(bytes);
    } catch (const ImageDecodeException& failure) {
        if (error != nullptr) *error = failure.Message();
        return false;
    }
    if (image.width != texture.width() || image.height != texture.height()) texture.Resize(image.width, image.height);
    texture.WritePixels(image.pixels);
    return true;
}

}  // namespace Platform
