#pragma once
// Sprite: a rectangle of a texture drawn as a 2D image: its rectangle and pivot in texture
// pixels and the number of pixels per world unit. Sprites live in the engine's object store.

#include <memory>
#include <string>

#include "platform/engine/Bounds.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"

namespace Platform {

class Sprite final : public EngineObject {
    PLATFORM_CLASS(Sprite, "Platform", PLATFORM_BASE(EngineObject))

    struct Key {
        explicit Key() = default;
    };

public:
    // pivot is relative to the rectangle ((0, 0) its bottom-left, (0.5, 0.5) its centre).
    // ArgumentOutOfRangeException for a negative or non-finite size or a pixelsPerUnit that is
    // not positive and finite.
    static Sprite& Create(Rect rect, Vector2 pivot, float pixelsPerUnit = 100.0f, std::string name = {});

    Sprite(Key, Rect rect, Vector2 pivot, float pixelsPerUnit, std::string name);
    Sprite(Key, const Sprite& source);
    Sprite(const Sprite&) = delete;

    const Rect& rect() const noexcept { return rect_; }
    // In pixels from the rectangle's bottom-left corner.
    Vector2 pivot() const noexcept { return pivot_; }
    float pixelsPerUnit() const noexcept { return pixelsPerUnit_; }
    // In local units around the pivot, zero depth.
    Bounds bounds() const noexcept;

protected:
    std::shared_ptr<EngineObject> CloneObject() const override;

private:
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
};

}  // namespace Platform
