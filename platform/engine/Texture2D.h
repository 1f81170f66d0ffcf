#pragma once
// Texture2D: an RGBA image of 8 bits per channel that sprites, UI images and materials draw
// with. Headless, the pixels are data: they can be written, read back and sampled (readable
// textures only; one made unreadable keeps its pixels away from code, as a texture packed for the
// device would). Textures live in the engine's object store until destroyed.
//
// Pixel (0, 0) is the bottom-left one; texture coordinates run from (0, 0) at the bottom-left
// corner to (1, 1) at the top-right corner of the image.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Vector2.h"

namespace Platform {

class Texture2D final : public EngineObject {
    PLATFORM_CLASS(Texture2D, "Platform", PLATFORM_BASE(EngineObject))

    struct Key {
        explicit Key() = default;
    };

public:
    // A readable texture of transparent black pixels. ArgumentOutOfRangeException unless both
    // sizes are 1 to 16384.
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

    // Reads throw InvalidOperationException on an unreadable texture; coordinates outside the
    // image are clamped to its edge.
    Color32 GetPixel32(int x, int y) const;
    Color GetPixel(int x, int y) const { return Color(GetPixel32(x, y)); }
    // Bilinear between the four nearest texel centres, clamped at the edges.
    Color SampleBilinear(float u, float v) const;
    // Row by row from the bottom-left pixel.
    const std::vector<Color32>& GetPixels32() const;

    // Writes work on any texture. Outside the image: nothing.
    void SetPixel(int x, int y, Color color);
    // ArgumentException unless pixels holds width x height entries.
    void SetPixels32(std::span<const Color32> pixels);
    // Fills every pixel.
    void Fill(Color color);
    // Uploading to a device: nothing to do headless.
    void Apply() noexcept {}

protected:
    std::shared_ptr<EngineObject> CloneObject() const override;

private:
    void CheckReadable() const;

    int width_;
    int height_;
    bool readable_ = true;
    std::vector<Color32> pixels_;
};

}  // namespace Platform
