#pragma once
// Work handed to the main thread from any other thread (a platform kit that answers on a thread
// of its own). Posted work runs on the main thread at the start of the next frame, before the
// FrameStart hooks, in posting order; work posted while it runs waits for the frame after.
// Engine::Reset drops work not run yet. An exception escaping posted work is logged and the
// rest still runs.

#include <cstddef>
#include <functional>

namespace Platform {

class MainThread {
public:
    MainThread() = delete;

    // Safe from any thread; an empty function is ignored.
    static void Post(std::function<void()> work);
    // Posted work not run yet (safe from any thread).
    static std::size_t Pending();
};

}  // namespace Platform
