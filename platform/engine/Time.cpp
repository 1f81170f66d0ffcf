#include "platform/engine/Time.h"

#include <ctime>

#include "platform/engine/EngineInternal.h"

namespace Platform {

namespace {

class SystemClock final : public IClock {
public:
    std::chrono::system_clock::time_point UtcNow() const override { return std::chrono::system_clock::now(); }
    std::int64_t TickCount() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

const IClock& SystemClockInstance() {
    static const SystemClock clock;
    return clock;
}

const IClock* g_clock = nullptr;  // null: the system clock

const IClock& Current() { return g_clock != nullptr ? *g_clock : SystemClockInstance(); }

}  // namespace

std::chrono::seconds IClock::UtcOffset(std::chrono::system_clock::time_point utc) const {
    const std::time_t t = std::chrono::system_clock::to_time_t(utc);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return std::chrono::seconds(0);
    return std::chrono::seconds(local.tm_gmtoff);
}

std::chrono::system_clock::time_point Clock::UtcNow() { return Current().UtcNow(); }
std::int64_t Clock::TickCount() { return Current().TickCount(); }
std::chrono::seconds Clock::UtcOffset(std::chrono::system_clock::time_point utc) { return Current().UtcOffset(utc); }
std::chrono::system_clock::time_point Clock::ToLocalTime(std::chrono::system_clock::time_point utc) {
    return utc + Current().UtcOffset(utc);
}

const IClock* Clock::Set(const IClock* clock) noexcept {
    const IClock* previous = g_clock;
    g_clock = clock;
    return previous;
}

void Detail::ResetClock() noexcept { g_clock = nullptr; }

}  // namespace Platform
