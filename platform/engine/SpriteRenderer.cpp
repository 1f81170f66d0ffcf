/*
 * Sizes a newly set sprite and works out world bounds from sprite, flips and transform.
 */
#include "platform/engine/SpriteRenderer.h"

#include "platform/engine/Transform.h"
#include "platform/engine/WorldBounds.h"

namespace Platform {

void SpriteRenderer::SetSprite(Ref<Sprite> sprite) {
    sprite_ = std::move(sprite);
    // A null or destroyed sprite leaves the previous size in place.
    if (const Sprite* s = sprite_.Get()) size_ = Vector2(s->bounds().size());
}

Bounds SpriteRenderer::bounds() const {
    const Sprite* s = sprite_.Get();
    if (s == nullptr) return EmptyBounds();
    Bounds local = s->bounds();
    // Local bounds are relative to the pivot, so negating the centre mirrors them: 0.25 becomes
    // -0.25.
    if (flipX_) local.center.x = -local.center.x;
    if (flipY_) local.center.y = -local.center.y;
    return Detail::TransformBounds(local, transform().localToWorldMatrix());
}

}  // namespace Platform
