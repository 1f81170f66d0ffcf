#pragma once
// TweenUtil: killing a held tween and the blinking tween.

#include <functional>

#include "platform/engine/Tween.h"

namespace Kestrel::Engine {

class TweenUtil {
public:
    TweenUtil() = delete;

    // Kills the tween the handle holds without completing it, then empties the handle.
    static void KillAndClear(Platform::Tween& tween);
    // A tween of a free value from 0 to 2 x times over duration seconds (the tween library's
    // default easing); the setter receives v mod 2 while that is below 1, else 2 - (v mod 2):
    // up from 0 to 1 and back once per time. ArgumentNullException for a null setter.
    static Platform::Tween Blink(int times, float duration, std::function<void(float)> setter);
};

}  // namespace Kestrel::Engine
