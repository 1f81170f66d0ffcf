#pragma once
// Which of the two orientations the user interface is in. Switching turns the device screen
// (only the target orientation may be reached by auto-rotation) and the root canvas's scaling:
// portrait uses the reference resolution 2048 x 4435, matched by width on phones and mostly by
// height (0.7) on tablet-shaped screens; landscape restores what was in use before.

#include "foundation/core/services/ServiceBase.h"
#include "platform/engine/Vector2.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Corvane::UI {

class IUIController;

class UiOrientationService : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(UiOrientationService, "Corvane.UI")

public:
    enum class Orientation { Portrait = 0, Landscape = 1 };

    Platform::Event<Orientation> OrientationChanged;

    // Takes the UI root from the "Permanent" layer and reports Landscape (the screen is not
    // touched: the app starts in landscape).
    void Initialize() override;

    Orientation CurrentOrientation() const noexcept { return _currentOrientation; }
    // Raises OrientationChanged, also when the value stays.
    void SetCurrentOrientation(Orientation orientation);

    // The screen's longer side over its shorter one below 1.6777778 (4:3 and 16:10, not 16:9).
    static bool IsTablet();

    // Nothing when already there.
    void SwitchOrientation(Orientation orientation);

private:
    IUIController* _uiController = nullptr;
    Platform::Vector2 _savedReferenceResolution;
    float _savedMatchWidthOrHeight = 0.0f;
    Orientation _currentOrientation = Orientation::Portrait;
};

PLATFORM_ENUM(UiOrientationService::Orientation, "Corvane.UI.UiOrientationService", Portrait, Landscape)

}  // namespace Corvane::UI
