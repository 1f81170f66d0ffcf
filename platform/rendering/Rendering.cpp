/*
 * Draws textures and sprites into a target's pixel array on the CPU. Both Blit overloads go
 * through ForEachPixelCentre, one overwriting and one blending with BlendOver, while
 * CopyFromActiveTarget goes the other way, from the active target into a texture. RenderOnce works
 * in three stages: it turns each visible sprite renderer into a Drawn, sorts these, then walks the
 * target pixels of each one's box and maps them back to texture pixels. Sprites blend in place, so
 * the sort must be done before the first of them is drawn.
 */
#include "platform/rendering/Rendering.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/EngineObject.h"
#include "platform/engine/FloatMath.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/SortingLayer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {

namespace {

// The result's rgb is not divided by its alpha: white at alpha 0.5 over transparent black gives
// grey 0.5 with alpha 0.5.
Color32 BlendOver(Color s, Color32 destination) {
    const float a = FloatMath::Clamp01(s.a);
    const Color d = destination;
    return Color32(Color(s.r * a + d.r * (1.0f - a), s.g * a + d.g * (1.0f - a), s.b * a + d.b * (1.0f - a),
                         a + d.a * (1.0f - a)));
}

// Visits every target pixel with the texture coordinates of its centre.
template <class F>
void ForEachPixelCentre(RenderTarget& target, F&& write) {
    const int w = target.width(), h = target.height();
    std::span<Color32> pixels = target.pixels();
    for (int y = 0; y < h; ++y) {
        // The half moves the sample from the pixel's edge to its centre: with h = 4 the rows give
        // v = 0.125, 0.375, 0.625 and 0.875.
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
        for (int x = 0; x < w; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            Color32& pixel = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
            pixel = write(u, v, pixel);
        }
    }
}

// Infinity equals its own floor, so the finite test is what refuses it; NaN fails too.
bool WholePixels(float f) noexcept { return std::isfinite(f) && std::floor(f) == f; }

// A sprite renderer as RenderOnce draws it: the affine map from target pixels to its sprite's
// texture pixels, and the sort keys.
struct Drawn {
    // These pointers are borrowed for the one RenderOnce call that gathers them.
    const SpriteRenderer* renderer;
    const Sprite* sprite;
    const Texture2D* texture;
    int layerValue;
    int order;
    float depth;
    // texture pixel = origin + px * stepX + py * stepY for target point (px, py).
    Vector2 origin, stepX, stepY;
    int xMin, yMin, xMax, yMax;  // the target pixels the mesh may cover, half-open
};

}  // namespace

void Blit(const Texture2D& texture, RenderTarget& target) {
    // The old pixel is ignored, so the texture's alpha replaces the target's as well, even where
    // it is 0.
    ForEachPixelCentre(target, [&texture](float u, float v, Color32) { return Color32(texture.SampleDrawn(u, v)); });
}

void Blit(const Texture2D& texture, RenderTarget& target, const Material& material) {
    const Color tint = material.color();
    ForEachPixelCentre(target, [&texture, tint](float u, float v, Color32 below) {
        return BlendOver(texture.SampleDrawn(u, v) * tint, below);
    });
}

void CopyFromActiveTarget(Texture2D& texture, Rect rect, int x, int y) {
    const RenderTarget* active = RenderTarget::Active();
    if (active == nullptr) throw InvalidOperationException("CopyFromActiveTarget: the screen is active, and it cannot be read");
    if (!WholePixels(rect.x) || !WholePixels(rect.y) || !WholePixels(rect.width) || !WholePixels(rect.height) ||
        rect.x < 0.0f || rect.y < 0.0f || rect.width < 0.0f || rect.height < 0.0f ||
        rect.xMax() > static_cast<float>(active->width()) || rect.yMax() > static_cast<float>(active->height()))
        throw ArgumentException("CopyFromActiveTarget: " + rect.ToString() + " is not whole pixels inside the " +
                                std::to_string(active->width()) + " x " + std::to_string(active->height()) + " target");
    // The checks above leave whole numbers within the target, so the casts drop nothing.
    const int left = static_cast<int>(rect.x), bottom = static_cast<int>(rect.y);
    const int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
    // Subtracting from the texture's size avoids overflow in x + w. A block wider than the texture
    // makes the right side negative, which any x that passed the first test exceeds.
    if (x < 0 || y < 0 || x > texture.width() - w || y > texture.height() - h)
        throw ArgumentException("CopyFromActiveTarget: a block of " + std::to_string(w) + " x " + std::to_string(h) +
                                " at (" + std::to_string(x) + ", " + std::to_string(y) + ") does not fit the " +
                                std::to_string(texture.width()) + " x " + std::to_string(texture.height()) + " texture '" +
                                texture.name() + "'");
    // WritePixels is given the whole image, so the present pixels are copied first and those
    // outside the block keep their values. An empty rect changes none of them.
    std::vector<Color32> pixels(texture.drawnPixels().begin(), texture.drawnPixels().end());
    const std::span<const Color32> source = active->pixels();
    for (int row = 0; row < h; ++row) {
        const auto from = source.begin() + static_cast<std::ptrdiff_t>(bottom + row) * active->width() + left;
        std::copy(from, from + w, pixels.begin() + static_cast<std::ptrdiff_t>(y + row) * texture.width() + x);
    }
    texture.WritePixels(pixels);
}

void RenderOnce(const Camera& camera, RenderTarget& target) {
    if (!camera.orthographic()) throw NotSupportedException("RenderOnce draws what an orthographic camera sees");
    // The clear comes before the size check, so a camera with an unusable size still leaves its
    // background colour in the target.
    target.Clear(camera.backgroundColor());
    const int w = target.width(), h = target.height();
    const Transform& view = camera.transform();
    // The camera's position is taken off first, then its rotation undone. Its scale plays no part.
    const Matrix4x4 worldToCamera = Matrix4x4::Rotate(Quaternion::Inverse(view.rotation())) * Matrix4x4::Translate(-view.position());
    // Camera units to target pixels: the view's height fills the target.
    const float size = camera.orthographicSize();
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(size > 0.0f) || !std::isfinite(size)) return;
    // The size is half the view's height: a target 4 high with size 1 gets 4 / 2 = 2 pixels per
    // unit. The same factor serves x, so a wider target shows more instead of stretching.
    const float k = static_cast<float>(h) / (2.0f * size);

    std::vector<Drawn> drawn;
    for (SpriteRenderer* r : EngineObject::FindObjectsByType<SpriteRenderer>()) {
        if (!r->isActiveAndEnabled()) continue;
        const Sprite* sprite = r->sprite();
        const Texture2D* texture = sprite != nullptr ? sprite->texture() : nullptr;
        // The mask is shifted as unsigned, and & 31 keeps the shift within the 32 bits. A mask of
        // ~(1 << 5) has bit 5 clear, so layer 5 is skipped.
        if (texture == nullptr || (static_cast<unsigned>(camera.cullingMask()) >> (r->sceneNode().layer() & 31) & 1u) == 0) continue;
        const Matrix4x4 m = worldToCamera * r->transform().localToWorldMatrix();
        // This is the camera-space z of the node's origin alone, so a tilted sprite is clipped and
        // sorted as a whole.
        const float depth = m.m23;
        if (!(depth >= camera.nearClipPlane() && depth <= camera.farClipPlane())) continue;
        // Sprite-local units (flipped) to target pixels: p = A * local + t.
        const float fx = r->flipX() ? -1.0f : 1.0f, fy = r->flipY() ? -1.0f : 1.0f;
        // Each flip negates one column of A, which mirrors the sprite about its local origin, the
        // pivot.
        const float a = k * m.m00 * fx, b = k * m.m01 * fy, c = k * m.m10 * fx, d = k * m.m11 * fy;
        const float tx = k * m.m03 + static_cast<float>(w) * 0.5f, ty = k * m.m13 + static_cast<float>(h) * 0.5f;
        const float det = a * d - b * c;
        // A sprite with no area on the target has no inverse to map pixels back with; a NaN
        // determinant is refused too.
        if (!(std::fabs(det) > 1e-12f) || !std::isfinite(det)) continue;  // seen edge-on
        // Local units to texture pixels: local * ppu + pivot + the rectangle's origin.
        const float ppu = sprite->pixelsPerUnit();
        const Vector2 base = sprite->pivot() + sprite->rect().position();
        const Vector2 inverseX(d / det, -c / det), inverseY(-b / det, a / det);  // columns of A^-1
        Drawn entry{r, sprite, texture, SortingLayer::GetLayerValueFromID(r->sortingLayerID()), r->sortingOrder(), depth,
                    {}, inverseX * ppu, inverseY * ppu, w, h, 0, 0};
        // From local = A^-1 * (p - t), the part that does not depend on p is gathered here. With k
        // = 2, no rotation, ppu 2, t = (2, 2) and base (1, 1), the steps are one texture pixel
        // each and origin is (-1, -1), so the pixel centre (1.5, 1.5) reads texture point (0.5,
        // 0.5).
        entry.origin = base - (inverseX * tx + inverseY * ty) * ppu;
        // Starting from reversed infinities lets the first vertex set all four bounds. With no
        // vertices they stay infinite and the sprite is skipped below.
        float loX = FloatMath::Infinity, loY = FloatMath::Infinity, hiX = -FloatMath::Infinity, hiY = -FloatMath::Infinity;
        for (const Vector2& v : sprite->vertices()) {
            const float px = a * v.x + b * v.y + tx, py = c * v.x + d * v.y + ty;
            loX = FloatMath::Min(loX, px);
            loY = FloatMath::Min(loY, py);
            hiX = FloatMath::Max(hiX, px);
            hiY = FloatMath::Max(hiY, py);
        }
        if (!std::isfinite(loX) || !std::isfinite(loY) || !std::isfinite(hiX) || !std::isfinite(hiY)) continue;
        // Rounding outwards keeps partly covered pixels in the box, and clamping keeps every index
        // inside the target. A sprite wholly outside gets an empty range.
        entry.xMin = std::clamp(FloatMath::FloorToInt(loX), 0, w);
        entry.yMin = std::clamp(FloatMath::FloorToInt(loY), 0, h);
        entry.xMax = std::clamp(FloatMath::CeilToInt(hiX), 0, w);
        entry.yMax = std::clamp(FloatMath::CeilToInt(hiY), 0, h);
        drawn.push_back(entry);
    }
    // The clip test has refused NaN depths, so the comparison gives a consistent order. Being
    // stable, the sort leaves full ties as FindObjectsByType returned them.
    std::stable_sort(drawn.begin(), drawn.end(), [](const Drawn& x, const Drawn& y) {
        if (x.layerValue != y.layerValue) return x.layerValue < y.layerValue;
        if (x.order != y.order) return x.order < y.order;
        return x.depth > y.depth;
    });

    std::span<Color32> pixels = target.pixels();
    for (const Drawn& e : drawn) {
        const Rect inside = e.sprite->textureRect();
        const float texW = static_cast<float>(e.texture->width()), texH = static_cast<float>(e.texture->height());
        const Material* material = e.renderer->sharedMaterial();
        const Color tint = material != nullptr ? e.renderer->color() * material->color() : e.renderer->color();
        for (int py = e.yMin; py < e.yMax; ++py) {
            for (int px = e.xMin; px < e.xMax; ++px) {
                const Vector2 t = e.origin + e.stepX * (static_cast<float>(px) + 0.5f) + e.stepY * (static_cast<float>(py) + 0.5f);
                // The box of a rotated sprite also holds pixels beside it, which map outside the
                // sprite's texture rectangle. The upper limits are exclusive, so a point exactly
                // on them is not drawn.
                if (t.x < inside.xMin() || t.x >= inside.xMax() || t.y < inside.yMin() || t.y >= inside.yMax()) continue;
                Color32& pixel = pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(w) + static_cast<std::size_t>(px)];
                // The sampler takes coordinates as fractions of the whole texture, not of the
                // sprite's rectangle.
                pixel = BlendOver(e.texture->SampleDrawn(t.x / texW, t.y / texH) * tint, pixel);
            }
        }
    }
}

}  // namespace Platform
