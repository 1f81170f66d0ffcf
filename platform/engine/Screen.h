#pragma once
// Screen: the device screen as the app sees it: size in pixels, density, the safe area (the part
// not covered by notches, rounded corners or system bars), orientation and auto-rotation, and
// the sleep timeout. Headless these are values that tests and the app set; they start as a phone
// in landscape (1920 x 1080 pixels, 320 dpi, the whole screen safe) and return there with
// Engine::Reset (or Screen::Reset).

#include "platform/engine/Rect.h"

namespace Platform {

enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
public:
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;
    static constexpr float kDefaultDpi = 320.0f;

    static int width() noexcept;
    static int height() noexcept;
    // Both > 0 (ArgumentOutOfRangeException otherwise); the safe area becomes the whole screen.
    static void SetResolution(int width, int height);

    // 0 when unknown; >= 0 and finite (ArgumentOutOfRangeException otherwise).
    static float dpi() noexcept;
    static void SetDpi(float dpi);

    // In pixels from the bottom-left corner.
    static Rect safeArea() noexcept;
    // Must lie within the screen with a size >= 0 (ArgumentOutOfRangeException otherwise).
    static void SetSafeArea(Rect area);

    static ScreenOrientation orientation() noexcept;
    // A portrait orientation turns a wide screen upright and a landscape one an upright screen
    // wide (swapping width and height; the safe area becomes the whole screen); AutoRotation
    // keeps the current shape. ArgumentOutOfRangeException for other values.
    static void SetOrientation(ScreenOrientation orientation);

    // The orientations AutoRotation may turn to; all allowed at first.
    static bool autorotateToPortrait() noexcept;
    static void SetAutorotateToPortrait(bool allowed);
    static bool autorotateToPortraitUpsideDown() noexcept;
    static void SetAutorotateToPortraitUpsideDown(bool allowed);
    static bool autorotateToLandscapeLeft() noexcept;
    static void SetAutorotateToLandscapeLeft(bool allowed);
    static bool autorotateToLandscapeRight() noexcept;
    static void SetAutorotateToLandscapeRight(bool allowed);

    // Seconds without input before the screen dims, or a SleepTimeout value; SystemSetting at
    // first.
    static int sleepTimeout() noexcept;
    static void SetSleepTimeout(int timeout);

    // Back to the start values.
    static void Reset() noexcept;
};

}  // namespace Platform
