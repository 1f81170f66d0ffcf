#pragma once
// Texture2D: an RGBA image of 8 bits per channel, without mipmaps, that sprites, UI images and
// materials draw with. Headless, the pixels are data: code writes them, reads them back and
// samples them (readable textures only; one made unreadable keeps its pixels away from code, as
// a texture packed for the device would, but still draws). Textures live in the engine's object
// store until destroyed.
//
// Pixel (0, 0) is the bottom-left one and pixels are indexed x + y * width; texture coordinates
// run from (0, 0) at the bottom-left corner to (1, 1) at the top-right corner of the image.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Vector2.h"
#include "platform/runtime/Members.h"

namespace Platform {

// How drawing samples a texture between its texel centres. Without mipmaps trilinear filtering
// samples as bilinear does.
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
PLATFORM_ENUM(FilterMode, "Platform", Point, Bilinear, Trilinear)

class Texture2D final : public EngineObject {
    PLATFORM_CLASS(Texture2D, "Platform", PLATFORM_BASE(EngineObject),
                   PLATFORM_PROPERTY(readable, isReadable, SetReadable), PLATFORM_PROPERTY(filter, filter, SetFilter))

    struct Key {
        explicit Key() = default;
    };

public:
    static constexpr int kMaxSize = 16384;

    // A readable texture of transparent black pixels. ArgumentOutOfRangeException unless both
    // sizes are 1 to kMaxSize.
    static Texture2D& Create(int width, int height, std::string name = {});
    // The engine's plain white texture (4 x 4, readable), shared; made again after Engine::Reset.
    static Texture2D& white();

    Texture2D(Key, int width, int height, std::string name);
    Texture2D(Key, const Texture2D& source);
    Texture2D(const Texture2D&) = delete;

    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    // One texel in texture coordinates.
    Vector2 texelSize() const noexcept { return {1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_)}; }

    bool isReadable() const noexcept { return readable_; }
    void SetReadable(bool readable) noexcept { readable_ = readable; }
    // Bilinear at first.
    FilterMode filter() const noexcept { return filter_; }
    void SetFilter(FilterMode filter);

    // ---- Reads: InvalidOperationException naming the texture when it is not readable ----

    // A copy of every pixel, index x + y * width.
    std::vector<Color32> Pixels() const;
    // ArgumentOutOfRangeException outside the image.
    Color32 PixelAt(int x, int y) const;
    // Bilinear between the four nearest texel centres, clamped at the edges.
    Color SampleBilinear(float u, float v) const;

    // ---- Writes (on any texture) ----

    // ArgumentException unless pixels holds width x height entries.
    void WritePixels(std::span<const Color32> pixels);
    // The colour as the engine turns it into bytes (Color32's rule). ArgumentOutOfRangeException
    // outside the image.
    void SetPixelAt(int x, int y, Color color);
    // Every pixel.
    void Fill(Color color);
    // New sizes (the same checks as Create); the pixels become transparent black.
    void Resize(int width, int height);

    // Hands the pixels to the device. Headless nothing moves; tests count the calls.
    void Upload() noexcept { ++uploads_; }
    int uploadCount() const noexcept { return uploads_; }

    // ---- What drawing sees, readable or not (the rendering layer; not for code reading a
    // texture) ----

    std::span<const Color32> drawnPixels() const noexcept { return pixels_; }
    // Point: the texel under (u, v); Bilinear and Trilinear: as SampleBilinear. Clamped at the
    // edges.
    Color SampleDrawn(float u, float v) const noexcept;

protected:
    std::shared_ptr<EngineObject> CloneObject() const override;

private:
    void CheckReadable() const;
    Color Bilinear(float u, float v) const noexcept;
    std::size_t IndexOf(int x, int y, const char* operation) const;

    int width_;
    int height_;
    bool readable_ = true;
    FilterMode filter_ = FilterMode::Bilinear;
    int uploads_ = 0;
    std::vector<Color32> pixels_;
};

}  // namespace Platform
