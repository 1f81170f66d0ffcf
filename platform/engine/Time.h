#pragma once
// Frame time, advanced by Engine::RunFrame, and the injectable wall clock.
//
// All times start at zero (and return there with Engine::Reset). In a headless run nothing
// passes between frames, so realtimeSinceStartup is the sum of the unscaled frame times.
// While the fixed steps run, deltaTime() is fixedDeltaTime() and time() the fixed-step time.

#include <chrono>
#include <cstdint>
#include <memory>

namespace Platform {

class Time {
public:
    static float deltaTime() noexcept;
    static float unscaledDeltaTime() noexcept;
    static float fixedDeltaTime() noexcept;
    // > 0 (ArgumentOutOfRangeException otherwise); 0.02 at first.
    static void SetFixedDeltaTime(float seconds);
    static float timeScale() noexcept;
    // >= 0 and finite (ArgumentOutOfRangeException otherwise); 1 at first.
    static void SetTimeScale(float scale);
    // Scaled seconds since start.
    static float time() noexcept;
    static double timeAsDouble() noexcept;
    static float unscaledTime() noexcept;
    static double unscaledTimeAsDouble() noexcept;
    static float fixedTime() noexcept;
    static float realtimeSinceStartup() noexcept;
    // Frames begun since start: 0 before the first frame, 1 during it.
    static int frameCount() noexcept;
};

// The wall clock behind date-time utilities and seeding.
class IClock {
public:
    virtual ~IClock() = default;
    virtual std::chrono::system_clock::time_point UtcNow() const = 0;
    // Milliseconds of a steady count (only differences are meaningful).
    virtual std::int64_t TickCount() const = 0;
};

class Clock {
public:
    static std::chrono::system_clock::time_point UtcNow();
    static std::int64_t TickCount();
    // Installs a clock (null: the system clock again); returns the one it replaces. The clock
    // must outlive its installation. Engine::Reset restores the system clock.
    static const IClock* Set(const IClock* clock) noexcept;
};

// A clock that stands still until told: for tests.
class ManualClock : public IClock {
public:
    explicit ManualClock(std::chrono::system_clock::time_point now = {}, std::int64_t ticks = 0) : now_(now), ticks_(ticks) {}
    std::chrono::system_clock::time_point UtcNow() const override { return now_; }
    std::int64_t TickCount() const override { return ticks_; }
    void SetUtcNow(std::chrono::system_clock::time_point now) { now_ = now; }
    // Moves both the time and the tick count.
    void Advance(std::chrono::milliseconds step) {
        now_ += step;
        ticks_ += step.count();
    }

private:
    std::chrono::system_clock::time_point now_;
    std::int64_t ticks_;
};

// Installs a clock for its lifetime.
class ScopedClock {
public:
    explicit ScopedClock(const IClock& clock) : previous_(Clock::Set(&clock)) {}
    ~ScopedClock() { Clock::Set(previous_); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    const IClock* previous_;
};

}  // namespace Platform
