#pragma once
// Sprite: a rectangle of a texture drawn as a 2D image: its rectangle and pivot in texture
// pixels, the number of pixels per world unit, and for UI images the nine-slice border and the
// padding that packing trimmed. Sprites live in the engine's object store.
//
// rect is the sprite's full rectangle in pixels; textureRect the part of the texture that holds
// its pixels (rect less the padding). A sprite made without a texture stands for a texture of
// exactly its rectangle. Borders and padding are (left, bottom, right, top) in pixels.
//
// Its mesh is the full rectangle of its pixels (textureRect): four corners in local units around
// the pivot, bottom-left, bottom-right, top-right, top-left, with their texture coordinates and
// the two triangles (0, 1, 2) and (0, 2, 3).

#include <array>
#include <memory>
#include <string>

#include "platform/engine/Bounds.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector4.h"

namespace Platform {

class Sprite final : public EngineObject {
    PLATFORM_CLASS(Sprite, "Platform", PLATFORM_BASE(EngineObject))

    struct Key {
        explicit Key() = default;
    };

public:
    struct Frame {
        Rect rect;
        Vector2 pivot;  // pixels from the rectangle's bottom-left corner
        float pixelsPerUnit = 100.0f;
        Vector4 border;
        Vector4 padding;
    };

    // pivot is relative to the rectangle ((0, 0) its bottom-left, (0.5, 0.5) its centre).
    // ArgumentOutOfRangeException for a negative or non-finite size or a pixelsPerUnit that is
    // not positive and finite.
    static Sprite& Create(Rect rect, Vector2 pivot, float pixelsPerUnit = 100.0f, std::string name = {});
    // A sprite of texture's pixels in rect. The checks above, and ArgumentException for a
    // rectangle outside the texture, or a border or padding that is negative, not finite or wider
    // (higher) than the rectangle.
    static Sprite& Create(Texture2D& texture, Rect rect, Vector2 pivot, float pixelsPerUnit = 100.0f, Vector4 border = {},
                          Vector4 padding = {}, std::string name = {});

    Sprite(Key, Ref<Texture2D> texture, const Frame& frame, std::string name);
    Sprite(Key, const Sprite& source);
    Sprite(const Sprite&) = delete;

    const Rect& rect() const noexcept { return frame_.rect; }
    // In pixels from the rectangle's bottom-left corner.
    Vector2 pivot() const noexcept { return frame_.pivot; }
    float pixelsPerUnit() const noexcept { return frame_.pixelsPerUnit; }
    // In local units around the pivot, zero depth.
    Bounds bounds() const noexcept;

    // Null for a sprite made without a texture (or once the texture is destroyed).
    Texture2D* texture() const noexcept { return texture_.Get(); }
    Rect textureRect() const noexcept;
    Vector4 border() const noexcept { return frame_.border; }
    Vector4 padding() const noexcept { return frame_.padding; }
    // Texture coordinates (xMin, yMin, xMax, yMax) of textureRect, and of the part inside the
    // border.
    Vector4 outerUV() const noexcept;
    Vector4 innerUV() const noexcept;

    // The mesh (see above).
    std::array<Vector2, 4> vertices() const noexcept;
    std::array<Vector2, 4> uv() const noexcept;
    static constexpr std::array<int, 6> triangles() noexcept { return {0, 1, 2, 0, 2, 3}; }

protected:
    std::shared_ptr<EngineObject> CloneObject() const override;

private:
    // The texture's size, or the rectangle's for a sprite without one.
    Vector2 TextureSize() const noexcept;

    Ref<Texture2D> texture_;
    bool hasTexture_;
    Frame frame_;
};

}  // namespace Platform
