#pragma once
// Running engine frames until something happened, bounded so a test that waits in vain fails
// instead of hanging.

#include <chrono>
#include <functional>

namespace Platform::Testing {

// Frames of dt unscaled seconds until done() holds, at most maxFrames of them; false when it
// never held. Deterministic: for in-process tests.
bool RunFramesUntil(const std::function<bool()>& done, int maxFrames, float dt = 0.02f);

// Frames of 16 ms until done() holds, for at most limit of wall time; false when it never held.
// For tests whose answers come from real sockets.
bool RunFramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));

}  // namespace Platform::Testing
