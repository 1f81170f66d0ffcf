#pragma once
// The phone's on-screen keyboard as the platform reports it: whether the device has one, whether
// it shows, and the screen area it covers (pixels, y from the top of the screen). Tests set it;
// unsupported, hidden and without area at start and after Engine::Reset.

#include "platform/engine/Rect.h"

namespace Platform {

class TouchKeyboard {
public:
    TouchKeyboard() = delete;

    static bool IsSupported() noexcept;
    static bool IsVisible() noexcept;
    static Rect Area() noexcept;

    static void SetSupported(bool supported);
    static void SetVisible(bool visible);
    static void SetArea(Rect area);

    static void Reset();
};

}  // namespace Platform
