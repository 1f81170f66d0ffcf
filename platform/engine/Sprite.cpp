#include "platform/engine/Sprite.h"

#include <cmath>

#include "platform/engine/Engine.h"

namespace Platform {

Sprite& Sprite::Create(Rect rect, Vector2 pivot, float pixelsPerUnit, std::string name) {
    if (!(rect.width >= 0.0f && rect.height >= 0.0f) || !std::isfinite(rect.width) || !std::isfinite(rect.height))
        throw ArgumentOutOfRangeException("Sprite.Create: the rectangle's size must be finite and not negative");
    if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit))
        throw ArgumentOutOfRangeException("Sprite.Create: pixelsPerUnit must be positive");
    return Engine::CreateObject<Sprite>(Key{}, rect, Vector2(pivot.x * rect.width, pivot.y * rect.height),
                                        pixelsPerUnit, std::move(name));
}

Sprite::Sprite(Key, Rect rect, Vector2 pivot, float pixelsPerUnit, std::string name)
    : EngineObject(std::move(name)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {}

Sprite::Sprite(Key, const Sprite& source)
    : EngineObject(source), rect_(source.rect_), pivot_(source.pivot_), pixelsPerUnit_(source.pixelsPerUnit_) {}

Bounds Sprite::bounds() const noexcept {
    const Vector2 size = rect_.size() / pixelsPerUnit_;
    const Vector2 center = (rect_.size() * 0.5f - pivot_) / pixelsPerUnit_;
    return Bounds(Vector3(center), Vector3(size));
}

std::shared_ptr<EngineObject> Sprite::CloneObject() const { return std::make_shared<Sprite>(Key{}, *this); }

}  // namespace Platform
