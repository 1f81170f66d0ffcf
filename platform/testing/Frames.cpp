/*
 * Both overloads ask done() before each frame, so a condition that already holds runs no frame at
 * all.
 */
#include "platform/testing/Frames.h"

#include <thread>

#include "platform/engine/Engine.h"

namespace Platform::Testing {

bool RunFramesUntil(const std::function<bool()>& done, int maxFrames, float dt) {
    for (int frame = 0; !done(); ++frame) {
        if (frame >= maxFrames) return false;
        Engine::RunFrame(dt);
    }
    return true;
}

bool RunFramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is asked before the clock, so a frame that ends past the limit still counts if
    // it made done() true.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Engine::RunFrame(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace Platform::Testing
