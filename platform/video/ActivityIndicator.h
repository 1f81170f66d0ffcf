#pragma once
// ActivityIndicator: the phone's spinner shown while something loads (a video stream). Headless
// nothing spins: whether it is shown and how often it was started and stopped are recorded for
// tests. Engine::Reset hides it and clears the counts.

namespace Platform {

class ActivityIndicator {
public:
    ActivityIndicator() = delete;

    static void Start();
    static void Stop();
    static bool isShown() noexcept;
    static int startCount() noexcept;
    static int stopCount() noexcept;
};

}  // namespace Platform
