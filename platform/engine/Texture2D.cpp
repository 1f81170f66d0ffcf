/*
 * Holds an image as one array of Color32, row by row from the bottom, and controls how it is read
 * and written. Creating and resizing check the sizes first and keep the array at exactly width x
 * height entries, which all the indexing relies on. Reads by code pass CheckReadable first, while
 * writes and drawing skip it. SampleBilinear and SampleDrawn share one private sampler, so a
 * readable texture that is not in Point mode gives the same colour through both.
 */
#include "platform/engine/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace Platform {

namespace {

void CheckSizes(int width, int height, const char* operation) {
    // At least one texel per axis guarantees that pixels_[0] exists and that width - 1 is a valid
    // upper clamp. The message spells the limit out, so change it together with kMaxSize.
    if (width < 1 || width > Texture2D::kMaxSize || height < 1 || height > Texture2D::kMaxSize)
        throw ArgumentOutOfRangeException(std::string("Texture2D.") + operation + ": sizes must be 1 to 16384, not " +
                                          std::to_string(width) + " x " + std::to_string(height));
}

std::size_t CountOf(int width, int height) noexcept { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }

// Engine::Reset destroys it with every other object; the Ref then tests false.
Ref<Texture2D>& White() {
    static Ref<Texture2D> white;
    return white;
}

}  // namespace

Texture2D& Texture2D::Create(int width, int height, std::string name) {
    CheckSizes(width, height, "Create");
    return Engine::CreateObject<Texture2D>(Key{}, width, height, std::move(name));
}

Texture2D& Texture2D::white() {
    Ref<Texture2D>& white = White();
    // True on the first call and after the texture was destroyed. The result is shared, so writing
    // to it changes what every other user draws.
    if (!white) {
        Texture2D& made = Create(4, 4, "WhiteTexture");
        made.Fill(Color::white);
        white = made;
    }
    return *white;
}

Texture2D::Texture2D(Key, int width, int height, std::string name)
    : EngineObject(std::move(name)), width_(width), height_(height), pixels_(CountOf(width, height)) {}

// Everything is copied but the upload count, which starts at 0 in the clone.
Texture2D::Texture2D(Key, const Texture2D& source)
    : EngineObject(source),
      width_(source.width_),
      height_(source.height_),
      readable_(source.readable_),
      filter_(source.filter_),
      pixels_(source.pixels_) {}

std::shared_ptr<EngineObject> Texture2D::CloneObject() const { return std::make_shared<Texture2D>(Key{}, *this); }

void Texture2D::SetFilter(FilterMode filter) {
    // An enum can hold any integer cast to it, so other values are refused before the field
    // changes.
    if (filter != FilterMode::Point && filter != FilterMode::Bilinear && filter != FilterMode::Trilinear)
        throw ArgumentOutOfRangeException("Texture2D.filter: " + std::to_string(static_cast<int>(filter)) +
                                          " is not a filter mode");
    filter_ = filter;
}

void Texture2D::CheckReadable() const {
    if (!readable_)
        throw InvalidOperationException("Texture '" + name() + "' is not readable: its pixels are not kept for code.");
}

std::size_t Texture2D::IndexOf(int x, int y, const char* operation) const {
    // Each axis is checked on its own: in a texture 10 wide, (10, 0) would otherwise give index
    // 10, which is pixel (0, 1). A valid (3, 2) gives 2 * 10 + 3 = 23.
    if (x < 0 || x >= width_ || y < 0 || y >= height_)
        throw ArgumentOutOfRangeException(std::string("Texture2D.") + operation + ": pixel (" + std::to_string(x) + ", " +
                                          std::to_string(y) + ") is outside the " + std::to_string(width_) + " x " +
                                          std::to_string(height_) + " texture '" + name() + "'");
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
}

std::vector<Color32> Texture2D::Pixels() const {
    CheckReadable();
    return pixels_;
}

Color32 Texture2D::PixelAt(int x, int y) const {
    CheckReadable();
    return pixels_[IndexOf(x, y, "PixelAt")];
}

Color Texture2D::SampleBilinear(float u, float v) const {
    CheckReadable();
    return Bilinear(u, v);
}

Color Texture2D::SampleDrawn(float u, float v) const noexcept {
    if (filter_ != FilterMode::Point) return Bilinear(u, v);
    if (!std::isfinite(u) || !std::isfinite(v)) return pixels_[0];
    // Clamping keeps u = 1 inside: at width 4 it floors to 4 and becomes 3, the last column.
    // Negative coordinates take column 0.
    const int x = std::clamp(FloatMath::FloorToInt(u * static_cast<float>(width_)), 0, width_ - 1);
    const int y = std::clamp(FloatMath::FloorToInt(v * static_cast<float>(height_)), 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

Color Texture2D::Bilinear(float u, float v) const noexcept {
    const auto at = [this](int x, int y) -> Color {
        // Only the upper edge needs a limit: the indices start at 0 or more, and the + 1 neighbour
        // can step one past the last texel.
        return pixels_[static_cast<std::size_t>(std::min(y, height_ - 1)) * static_cast<std::size_t>(width_) +
                       static_cast<std::size_t>(std::min(x, width_ - 1))];
    };
    // NaN would pass through the clamps below, and converting it to int is undefined.
    if (!std::isfinite(u) || !std::isfinite(v)) return at(0, 0);
    // Texel centres sit at (i + 0.5) / size.
    const float fx = std::clamp(u * static_cast<float>(width_) - 0.5f, 0.0f, static_cast<float>(width_ - 1));
    // At height 4, v = 0.5 gives fy = 1.5, halfway between rows 1 and 2; v = 1 gives 3.5, clamped
    // to 3, so only the top row counts.
    const float fy = std::clamp(v * static_cast<float>(height_) - 0.5f, 0.0f, static_cast<float>(height_ - 1));
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    const Color bottom = Color::LerpUnclamped(at(x0, y0), at(x0 + 1, y0), tx);
    const Color top = Color::LerpUnclamped(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

void Texture2D::WritePixels(std::span<const Color32> pixels) {
    if (pixels.size() != pixels_.size())
        throw ArgumentException("Texture2D.WritePixels: " + std::to_string(pixels.size()) + " pixels given for " +
                                std::to_string(pixels_.size()) + " of texture '" + name() + "'");
    std::copy(pixels.begin(), pixels.end(), pixels_.begin());
}

void Texture2D::SetPixelAt(int x, int y, Color color) { pixels_[IndexOf(x, y, "SetPixelAt")] = Color32(color); }

void Texture2D::Fill(Color color) { std::fill(pixels_.begin(), pixels_.end(), Color32(color)); }

void Texture2D::Resize(int width, int height) {
    CheckSizes(width, height, "Resize");
    // Allocated before the sizes are stored, so a failed allocation leaves width_ and height_
    // unchanged. Old pixels are not rescaled or kept.
    pixels_.assign(CountOf(width, height), Color32());
    width_ = width;
    height_ = height;
}

}  // namespace Platform
