#pragma once
// LineRenderer: draws a polyline through its positions, in world space or in the node's space,
// with a width and a colour that run from start to end.

#include <span>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Vector3.h"

namespace Platform {

class LineRenderer final : public ComponentT<LineRenderer, Renderer> {
    PLATFORM_CLASS(LineRenderer, "Platform")

public:
    int positionCount() const noexcept { return static_cast<int>(positions_.size()); }
    // Keeps the positions that remain; new ones are zero. ArgumentOutOfRangeException below 0.
    void SetPositionCount(int count);

    // Copies the first min(positionCount, positions.size()) entries; the count stays (set it
    // first), as the original engine did.
    void SetPositions(std::span<const Vector3> positions);
    // IndexOutOfRangeException outside 0..positionCount-1.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    const std::vector<Vector3>& GetPositions() const noexcept { return positions_; }

    float startWidth() const noexcept { return startWidth_; }
    void SetStartWidth(float width) noexcept { startWidth_ = width; }
    float endWidth() const noexcept { return endWidth_; }
    void SetEndWidth(float width) noexcept { endWidth_ = width; }
    float widthMultiplier() const noexcept { return widthMultiplier_; }
    void SetWidthMultiplier(float multiplier) noexcept { widthMultiplier_ = multiplier; }
    Color startColor() const noexcept { return startColor_; }
    void SetStartColor(Color color) noexcept { startColor_ = color; }
    Color endColor() const noexcept { return endColor_; }
    void SetEndColor(Color color) noexcept { endColor_ = color; }
    bool useWorldSpace() const noexcept { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) noexcept { useWorldSpace_ = world; }
    // Joins the last position back to the first.
    bool loop() const noexcept { return loop_; }
    void SetLoop(bool loop) noexcept { loop_ = loop; }

    // The box around the positions in world space, grown by the widest width.
    Bounds bounds() const override;

private:
    void CheckIndex(int index) const;

    std::vector<Vector3> positions_;
    float startWidth_ = 1.0f;
    float endWidth_ = 1.0f;
    float widthMultiplier_ = 1.0f;
    Color startColor_ = Color::white;
    Color endColor_ = Color::white;
    bool useWorldSpace_ = true;
    bool loop_ = false;
};

}  // namespace Platform
