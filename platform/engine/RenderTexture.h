#pragma once
// RenderTexture: an image a camera draws into instead of the screen (Camera::SetRenderTarget).
// Headless nothing is drawn: it is the data of the target (sizes and depth buffer bits) that
// cameras and UI images refer to. Render textures live in the engine's object store until
// destroyed.

#include <memory>
#include <string>

#include "platform/engine/EngineObject.h"

namespace Platform {

class RenderTexture final : public EngineObject {
    PLATFORM_CLASS(RenderTexture, "Platform", PLATFORM_BASE(EngineObject))

    struct Key {
        explicit Key() = default;
    };

public:
    // ArgumentOutOfRangeException unless both sizes are 1 to 16384 and depth is 0, 16, 24 or 32.
    static RenderTexture& Create(int width, int height, int depth = 24, std::string name = {});

    RenderTexture(Key, int width, int height, int depth, std::string name);
    RenderTexture(Key, const RenderTexture& source);
    RenderTexture(const RenderTexture&) = delete;

    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    // Bits of the depth buffer (0: none).
    int depth() const noexcept { return depth_; }

protected:
    std::shared_ptr<EngineObject> CloneObject() const override;

private:
    int width_;
    int height_;
    int depth_;
};

}  // namespace Platform
