#include "platform/engine/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace Platform {

namespace {

constexpr int kMaxSize = 16384;

// Engine::Reset destroys it with every other object; the Ref then tests false.
Ref<Texture2D>& White() {
    static Ref<Texture2D> white;
    return white;
}

}  // namespace

Texture2D& Texture2D::Create(int width, int height, std::string name) {
    if (width < 1 || width > kMaxSize || height < 1 || height > kMaxSize)
        throw ArgumentOutOfRangeException("Texture2D.Create: sizes must be 1 to 16384, not " + std::to_string(width) +
                                          " x " + std::to_string(height));
    return Engine::CreateObject<Texture2D>(Key{}, width, height, std::move(name));
}

Texture2D& Texture2D::white() {
    Ref<Texture2D>& white = White();
    if (!white) {
        Texture2D& made = Create(4, 4, "WhiteTexture");
        made.Fill(Color::white);
        white = made;
    }
    return *white;
}

Texture2D::Texture2D(Key, int width, int height, std::string name)
    : EngineObject(std::move(name)),
      width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

Texture2D::Texture2D(Key, const Texture2D& source)
    : EngineObject(source),
      width_(source.width_),
      height_(source.height_),
      readable_(source.readable_),
      pixels_(source.pixels_) {}

std::shared_ptr<EngineObject> Texture2D::CloneObject() const { return std::make_shared<Texture2D>(Key{}, *this); }

void Texture2D::CheckReadable() const {
    if (!readable_)
        throw InvalidOperationException("Texture '" + name() + "' is not readable: its pixels are not kept for code.");
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    CheckReadable();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

Color Texture2D::SampleBilinear(float u, float v) const {
    CheckReadable();
    if (!std::isfinite(u) || !std::isfinite(v)) return GetPixel(0, 0);
    // Texel centres sit at (i + 0.5) / size.
    const float fx = std::clamp(u * static_cast<float>(width_) - 0.5f, 0.0f, static_cast<float>(width_ - 1));
    const float fy = std::clamp(v * static_cast<float>(height_) - 0.5f, 0.0f, static_cast<float>(height_ - 1));
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    const Color bottom = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color top = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

const std::vector<Color32>& Texture2D::GetPixels32() const {
    CheckReadable();
    return pixels_;
}

void Texture2D::SetPixel(int x, int y, Color color) {
    if (x < 0 || x >= width_ || y < 0 || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = Color32(color);
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) {
    if (pixels.size() != pixels_.size())
        throw ArgumentException("Texture2D.SetPixels32: " + std::to_string(pixels.size()) + " pixels given for " +
                                std::to_string(pixels_.size()));
    std::copy(pixels.begin(), pixels.end(), pixels_.begin());
}

void Texture2D::Fill(Color color) { std::fill(pixels_.begin(), pixels_.end(), Color32(color)); }

}  // namespace Platform
