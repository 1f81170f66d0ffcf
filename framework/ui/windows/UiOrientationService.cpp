/*
 * Changes the canvas scaling and the screen's rotation settings together, then stores and
 * announces the new orientation. The scaler's landscape values live in the two saved fields from
 * the switch to portrait until the switch back. The early return for an unchanged orientation
 * protects them: a second switch to portrait would save the portrait values over them.
 */
#include "framework/ui/windows/UiOrientationService.h"

#include <algorithm>

#include "framework/ui/windows/UIController.h"
#include "platform/engine/Screen.h"

namespace Corvane::UI {

namespace {
constexpr float TabletRatioLimit = 1.6777778f;
}  // namespace

void UiOrientationService::Initialize() {
    _uiController = &PermanentServices().GetService<IUIController>();
    SetCurrentOrientation(Orientation::Landscape);
}

void UiOrientationService::SetCurrentOrientation(Orientation orientation) {
    _currentOrientation = orientation;
    OrientationChanged.Invoke(orientation);
}

bool UiOrientationService::IsTablet() {
    const auto width = static_cast<float>(Platform::Screen::width());
    const auto height = static_cast<float>(Platform::Screen::height());
    const float shorter = std::min(width, height);
    // The test for a positive shorter side comes first, so a screen of size 0 is no tablet and
    // nothing is divided by zero. 2048 x 1536 gives 1.333, a tablet; 1920 x 1080 gives 1.778, not
    // one.
    return shorter > 0.0f && std::max(width, height) / shorter < TabletRatioLimit;
}

void UiOrientationService::SwitchOrientation(Orientation orientation) {
    if (orientation == _currentOrientation) return;
    if (_uiController == nullptr) _uiController = &PermanentServices().GetService<IUIController>();
    Platform::CanvasScaler& scaler = _uiController->CanvasScaler();
    const bool portrait = orientation == Orientation::Portrait;
    if (portrait) {
        _savedReferenceResolution = scaler.referenceResolution;
        _savedMatchWidthOrHeight = scaler.matchWidthOrHeight;
        scaler.referenceResolution = Platform::Vector2(2048.0f, 4435.0f);
        scaler.matchWidthOrHeight = IsTablet() ? 0.7f : 0.0f;
    } else {
        scaler.referenceResolution = _savedReferenceResolution;
        scaler.matchWidthOrHeight = _savedMatchWidthOrHeight;
    }
    Platform::Screen::SetAutorotateToPortrait(portrait);
    Platform::Screen::SetAutorotateToPortraitUpsideDown(portrait);
    Platform::Screen::SetAutorotateToLandscapeLeft(!portrait);
    Platform::Screen::SetAutorotateToLandscapeRight(!portrait);
    Platform::Screen::SetOrientation(portrait ? Platform::ScreenOrientation::Portrait : Platform::ScreenOrientation::LandscapeLeft);
    // Comes last, so that handlers of OrientationChanged find the scaler and the screen already
    // switched.
    SetCurrentOrientation(orientation);
}

}  // namespace Corvane::UI
