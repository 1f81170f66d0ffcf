/*
 * Builds sprites from a pixel rectangle, with or without a texture, and derives their geometry and
 * texture coordinates on demand. Both Create overloads validate first and then store a Frame,
 * whose pivot is in pixels from the rectangle's corner. textureRect() is the base for the rest:
 * outerUV(), innerUV() and vertices() start from it, and uv() from outerUV().
 */
#include "platform/engine/Sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace Platform {

namespace {

void CheckSize(Rect rect, float pixelsPerUnit) {
    // Written as negated comparisons so that NaN fails too.
    if (!(rect.width >= 0.0f && rect.height >= 0.0f) || !std::isfinite(rect.width) || !std::isfinite(rect.height))
        throw ArgumentOutOfRangeException("Sprite.Create: the rectangle's size must be finite and not negative");
    if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit))
        throw ArgumentOutOfRangeException("Sprite.Create: pixelsPerUnit must be positive");
}

void CheckInsets(Vector4 v, Rect rect, const char* what) {
    const float parts[] = {v.x, v.y, v.z, v.w};
    for (float f : parts)
        if (!(f >= 0.0f) || !std::isfinite(f))
            throw ArgumentException(std::string("Sprite.Create: the ") + what + " must be finite and not negative");
    // Opposite sides are added: left 60 and right 50 on a width of 100 are refused, while a sum of
    // exactly 100 passes.
    if (v.x + v.z > rect.width || v.y + v.w > rect.height)
        throw ArgumentException(std::string("Sprite.Create: the ") + what + " is larger than the rectangle");
}

}  // namespace

Sprite& Sprite::Create(Rect rect, Vector2 pivot, float pixelsPerUnit, std::string name) {
    CheckSize(rect, pixelsPerUnit);
    // The pivot comes in as a fraction: (0.5, 0.5) of a 100 x 50 rectangle is stored as (50, 25).
    const Frame frame{rect, Vector2(pivot.x * rect.width, pivot.y * rect.height), pixelsPerUnit, {}, {}};
    return Engine::CreateObject<Sprite>(Key{}, Ref<Texture2D>(), frame, std::move(name));
}

Sprite& Sprite::Create(Texture2D& texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border, Vector4 padding,
                       std::string name) {
    CheckSize(rect, pixelsPerUnit);
    // The finite checks are needed because NaN would slip past the range comparisons.
    if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || rect.x < 0.0f || rect.y < 0.0f ||
        rect.xMax() > static_cast<float>(texture.width()) || rect.yMax() > static_cast<float>(texture.height()))
        throw ArgumentException("Sprite.Create: the rectangle " + rect.ToString() + " lies outside the " +
                                std::to_string(texture.width()) + " x " + std::to_string(texture.height()) + " texture");
    CheckInsets(border, rect, "border");
    CheckInsets(padding, rect, "padding");
    const Frame frame{rect, Vector2(pivot.x * rect.width, pivot.y * rect.height), pixelsPerUnit, border, padding};
    return Engine::CreateObject<Sprite>(Key{}, Ref<Texture2D>(texture), frame, std::move(name));
}

// hasTexture_ reads the member texture_, not the moved-from parameter, so texture_ must be
// declared before it.
Sprite::Sprite(Key, Ref<Texture2D> texture, const Frame& frame, std::string name)
    : EngineObject(std::move(name)), texture_(std::move(texture)), hasTexture_(static_cast<bool>(texture_)), frame_(frame) {}

// hasTexture_ is copied rather than worked out again, so a clone treats the rectangle's origin
// just as its source does.
Sprite::Sprite(Key, const Sprite& source)
    : EngineObject(source), texture_(source.texture_), hasTexture_(source.hasTexture_), frame_(source.frame_) {}

// Covers the full rectangle, padding included, relative to the pivot. A 100 x 50 rectangle at 100
// pixels per unit with pivot (0, 0) gives size (1, 0.5) and centre (0.5, 0.25).
Bounds Sprite::bounds() const noexcept {
    const Vector2 size = frame_.rect.size() / frame_.pixelsPerUnit;
    const Vector2 center = (frame_.rect.size() * 0.5f - frame_.pivot) / frame_.pixelsPerUnit;
    return Bounds(Vector3(center), Vector3(size));
}

Rect Sprite::textureRect() const noexcept {
    const Rect& r = frame_.rect;
    const Vector4& p = frame_.padding;
    const Vector2 origin = hasTexture_ ? r.position() : Vector2::zero;
    // Rectangle (10, 20, 100, 50) with padding (2, 3, 4, 5) gives (12, 23, 94, 42). Without a
    // texture the origin counts as zero.
    return {origin.x + p.x, origin.y + p.y, r.width - p.x - p.z, r.height - p.y - p.w};
}

Vector2 Sprite::TextureSize() const noexcept {
    if (hasTexture_) {
        if (const Texture2D* t = texture_.Get()) return {static_cast<float>(t->width()), static_cast<float>(t->height())};
    }
    // The lower limit of 1 keeps the UV divisions away from zero for an empty rectangle.
    return {std::max(frame_.rect.width, 1.0f), std::max(frame_.rect.height, 1.0f)};
}

Vector4 Sprite::outerUV() const noexcept {
    const Rect t = textureRect();
    const Vector2 size = TextureSize();
    return {t.xMin() / size.x, t.yMin() / size.y, t.xMax() / size.x, t.yMax() / size.y};
}

Vector4 Sprite::innerUV() const noexcept {
    // The border is measured from the full rectangle; padding may already cover part of it.
    const Rect& r = frame_.rect;
    const Vector4& b = frame_.border;
    const Rect t = textureRect();
    const Vector2 origin = hasTexture_ ? r.position() : Vector2::zero;
    const float xMin = std::clamp(origin.x + b.x, t.xMin(), t.xMax());
    const float yMin = std::clamp(origin.y + b.y, t.yMin(), t.yMax());
    // Using xMin as the lower limit keeps the inner area from turning inside out. In the
    // textureRect example, a left border of 1 lies under the padding of 2, so xMin moves from 11
    // to 12.
    const float xMax = std::clamp(origin.x + r.width - b.z, xMin, t.xMax());
    const float yMax = std::clamp(origin.y + r.height - b.w, yMin, t.yMax());
    const Vector2 size = TextureSize();
    return {xMin / size.x, yMin / size.y, xMax / size.x, yMax / size.y};
}

std::array<Vector2, 4> Sprite::vertices() const noexcept {
    // textureRect less the rectangle's origin: the pixels' place inside the rectangle.
    const Rect t = textureRect();
    const Vector2 origin = hasTexture_ ? frame_.rect.position() : Vector2::zero;
    const Vector2 lo = (t.min() - origin - frame_.pivot) / frame_.pixelsPerUnit;
    const Vector2 hi = (t.max() - origin - frame_.pivot) / frame_.pixelsPerUnit;
    // Counter-clockwise from the lower left; uv() uses the same order, so equal indices belong
    // together.
    return {Vector2(lo.x, lo.y), Vector2(hi.x, lo.y), Vector2(hi.x, hi.y), Vector2(lo.x, hi.y)};
}

std::array<Vector2, 4> Sprite::uv() const noexcept {
    const Vector4 o = outerUV();
    return {Vector2(o.x, o.y), Vector2(o.z, o.y), Vector2(o.z, o.w), Vector2(o.x, o.w)};
}

// Goes through the Key constructor directly, not through Engine::CreateObject as Create does.
std::shared_ptr<EngineObject> Sprite::CloneObject() const { return std::make_shared<Sprite>(Key{}, *this); }

}  // namespace Platform
