/*
 * Works out a scale factor from the screen size and hands it to the root screen canvas on the same
 * node. Enabling asks the canvas to update, and the canvas calls back into Apply once it sees an
 * active scaler.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneNode.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"

namespace Platform {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    float factor = scaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize) {
        const float wide = screen.x / referenceResolution.x;
        const float high = screen.y / referenceResolution.y;
        switch (screenMatchMode) {
            case ScreenMatchMode::MatchWidthOrHeight: {
                const float logWidth = std::log2(wide);
                const float logHeight = std::log2(high);
                // For a 1600 by 600 screen against 800 by 600 the ratios are 2 and 1; a match of
                // 0.5 averages their logarithms 1 and 0, giving 2^0.5, about 1.41.
                factor = std::exp2(logWidth + (logHeight - logWidth) * FloatMath::Clamp01(matchWidthOrHeight));
                break;
            }
            // With ratios 2 and 1 this picks 1, so the canvas is never smaller than the reference
            // on either axis; Shrink picks 2, so it is never larger.
            case ScreenMatchMode::Expand: factor = std::min(wide, high); break;
            case ScreenMatchMode::Shrink: factor = std::max(wide, high); break;
        }
    }
    return factor > 0.0f && std::isfinite(factor) ? factor : 1.0f;
}

void CanvasScaler::Apply() {
    Canvas* canvas = FindExact<Canvas>(sceneNode());
    if (canvas == nullptr || !canvas->isActiveAndEnabled() || !canvas->isRootCanvas() ||
        canvas->renderMode() == RenderMode::WorldSpace)
        return;
    const Camera* camera = canvas->renderMode() == RenderMode::ScreenSpaceCamera ? canvas->worldCamera() : nullptr;
    const Vector2 screen = camera != nullptr
                               ? camera->pixelRect().size()
                               : Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit);
    canvas->SetScaleFactor(ComputeScaleFactor(screen));
}

void CanvasScaler::OnEnable() {
    if (Canvas* canvas = FindExact<Canvas>(sceneNode())) canvas->UpdateRootRectangle();
}

void CanvasScaler::OnDisable() {
    if (Canvas* canvas = FindExact<Canvas>(sceneNode())) {
        // These are the values a Canvas starts with.
        canvas->SetReferencePixelsPerUnit(100.0f);
        canvas->SetScaleFactor(1.0f);
    }
}

}  // namespace Platform
