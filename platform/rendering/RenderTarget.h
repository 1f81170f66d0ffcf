#pragma once
// RenderTarget: an image that drawing goes into instead of the screen, held as 8-bit RGBA pixels
// (row 0 at the bottom, index x + y * width) so that tests and code can read what was drawn.
// Targets are temporary: Acquire takes one (transparent black), Release gives it back (it is
// destroyed: kept Refs test false). One target, or none for the screen, is active: the one that
// CopyFromActiveTarget reads. Targets live in the engine's object store; Engine::Reset destroys
// them and makes the screen active.

#include <memory>
#include <span>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Texture2D.h"

namespace Platform {

class RenderTarget final : public EngineObject {
    PLATFORM_CLASS(RenderTarget, "Platform", PLATFORM_BASE(EngineObject))

    struct Key {
        explicit Key() = default;
    };

public:
    // ArgumentOutOfRangeException unless both sizes are 1 to Texture2D::kMaxSize, or for a filter
    // that is none of the modes.
    static RenderTarget& Acquire(int width, int height, FilterMode filter = FilterMode::Bilinear);
    // Gives the target back; releasing the active one makes the screen active. A target already
    // released: nothing.
    static void Release(RenderTarget& target);
    // The targets acquired and not released.
    static int AcquiredCount();

    // Null: the screen.
    static RenderTarget* Active();
    static void SetActive(RenderTarget* target);

    RenderTarget(Key, int width, int height, FilterMode filter);
    RenderTarget(Key, const RenderTarget& source);
    RenderTarget(const RenderTarget&) = delete;

    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    // How the target is sampled when drawn elsewhere.
    FilterMode filter() const noexcept { return filter_; }

    // Every pixel becomes color (the engine's rule for bytes).
    void Clear(Color color);

    std::span<const Color32> pixels() const noexcept { return pixels_; }
    std::span<Color32> pixels() noexcept { return pixels_; }
    // ArgumentOutOfRangeException outside the image.
    Color32 PixelAt(int x, int y) const;

protected:
    std::shared_ptr<EngineObject> CloneObject() const override;

private:
    int width_;
    int height_;
    FilterMode filter_;
    std::vector<Color32> pixels_;
};

}  // namespace Platform
