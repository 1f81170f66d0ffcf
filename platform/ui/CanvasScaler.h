#pragma once
// CanvasScaler: sets the scale factor of the root canvas on its node. Constant pixel size uses
// its own scale factor; scale with screen size compares the screen with a reference resolution:
// matching width or height gives 2^lerp(log2(Ws / Wr), log2(Hs / Hr), match), expanding the
// smaller and shrinking the larger of the two ratios. A result that is not positive and finite
// (a zero reference) counts as 1. It also gives the canvas its reference pixels per unit. The
// canvas applies it in every layout phase; disabling it returns the canvas to factor 1.

#include "platform/engine/Vector2.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"
#include "platform/ui/UiBehaviour.h"

namespace Platform {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
PLATFORM_ENUM(ScaleMode, "Platform", ConstantPixelSize, ScaleWithScreenSize)
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
PLATFORM_ENUM(ScreenMatchMode, "Platform", MatchWidthOrHeight, Expand, Shrink)

class CanvasScaler final : public ComponentT<CanvasScaler, UiBehaviour> {
    PLATFORM_CLASS(CanvasScaler, "Platform", PLATFORM_FIELD(uiScaleMode), PLATFORM_FIELD(scaleFactor),
                   PLATFORM_FIELD(referencePixelsPerUnit), PLATFORM_FIELD(referenceResolution),
                   PLATFORM_FIELD(screenMatchMode), PLATFORM_FIELD(matchWidthOrHeight))

public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    float referencePixelsPerUnit = 100.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;

    // The factor for a screen of that size in pixels.
    float ComputeScaleFactor(Vector2 screenSize) const;
    // Gives the root canvas on this node its factor for the current screen (or the camera's
    // pixel rectangle of a camera canvas); nothing without a root screen canvas.
    void Apply();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Platform
