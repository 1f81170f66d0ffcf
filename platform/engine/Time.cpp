/*
 * Answers wall-clock and tick queries from one replaceable clock, falling back to the system's
 * when none is installed.
 */
#include "platform/engine/Time.h"

#include "platform/engine/EngineInternal.h"

namespace Platform {

namespace {

class SystemClock final : public IClock {
public:
    std::chrono::system_clock::time_point UtcNow() const override { return std::chrono::system_clock::now(); }
    std::int64_t TickCount() const override {
        using namespace std::chrono;
        // The steady clock is unaffected by changes to the system time, so differences stay
        // meaningful.
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

const IClock& SystemClockInstance() {
    static const SystemClock clock;
    return clock;
}

// Not owned.
const IClock* g_clock = nullptr;  // null: the system clock

const IClock& Current() { return g_clock != nullptr ? *g_clock : SystemClockInstance(); }

}  // namespace

std::chrono::system_clock::time_point Clock::UtcNow() { return Current().UtcNow(); }
std::int64_t Clock::TickCount() { return Current().TickCount(); }

const IClock* Clock::Set(const IClock* clock) noexcept {
    const IClock* previous = g_clock;
    g_clock = clock;
    // May be null; passing it back to Set restores the system clock, as ScopedClock's destructor
    // relies on.
    return previous;
}

void Detail::ResetClock() noexcept { g_clock = nullptr; }

}  // namespace Platform
