#pragma once
// SpriteRenderer: draws a sprite tinted by a colour, optionally mirrored.

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Vector2.h"

namespace Platform {

class SpriteRenderer final : public ComponentT<SpriteRenderer, Renderer> {
    // The sprite is set as stored, without SetSprite's sizing: content gives the size itself.
    PLATFORM_CLASS(SpriteRenderer, "Platform", PLATFORM_FIELD(sprite_, PLATFORM_NAME("sprite")),
                   PLATFORM_PROPERTY(color, color, SetColor), PLATFORM_PROPERTY(flipX, flipX, SetFlipX),
                   PLATFORM_PROPERTY(flipY, flipY, SetFlipY), PLATFORM_PROPERTY(size, size, SetSize))

public:
    // Null when none is set or it was destroyed.
    Sprite* sprite() const noexcept { return sprite_.Get(); }
    // Also sets size to the sprite's size in units.
    void SetSprite(Ref<Sprite> sprite);

    Color color() const noexcept { return color_; }
    void SetColor(Color color) noexcept { color_ = color; }
    bool flipX() const noexcept { return flipX_; }
    void SetFlipX(bool flip) noexcept { flipX_ = flip; }
    bool flipY() const noexcept { return flipY_; }
    void SetFlipY(bool flip) noexcept { flipY_ = flip; }

    // The drawn size in local units (for sliced and tiled drawing).
    Vector2 size() const noexcept { return size_; }
    void SetSize(Vector2 size) noexcept { size_ = size; }

    // The sprite's bounds, mirrored about the pivot by the flips, in world space.
    Bounds bounds() const override;

private:
    Ref<Sprite> sprite_;
    Color color_ = Color::white;
    Vector2 size_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace Platform
