#pragma once
// EngineTimeHelper: the timer service, a scene singleton with a list of timers visited in order
// each frame. A timer adds the frame's step (real or game time) and fires while its count has
// reached its period: a one-shot is taken off the list before its callback runs, a repeating one
// lowers its count by the period first, so one long frame fires it several times. A callback's
// failure is logged and the visit goes on; a timer a callback adds is visited in that frame.
//
//   EngineTimeHelper::Instance().Wait(2.0f, [] { ... });                 // once, real time
//   EngineTimeHelper::Instance().Wait(1.0f, tick, false, /*once*/ false);  // every game second

#include <functional>
#include <vector>

#include "foundation/core/services/SceneSingleton.h"
#include "platform/runtime/Type.h"

namespace Corvane::Lib::Util {

class EngineTimeHelper : public Kestrel::SceneSingleton<EngineTimeHelper> {
    PLATFORM_CLASS(EngineTimeHelper, "Corvane.Lib.Util", PLATFORM_BASE(Kestrel::SceneSingleton<EngineTimeHelper>))

public:
    struct TimerCallback {
        float Amount = 0.0f;
        float TimePassed = 0.0f;
        bool Unscaled = false;
        std::function<void()> Callback;
        bool Once = false;
    };

    EngineTimeHelper() = default;
    // A copy starts without timers: they belong to the code that set them.
    EngineTimeHelper(const EngineTimeHelper& other) : SceneSingleton(other) {}

    // ArgumentNullException "callback"; ArgumentException naming "seconds" for a negative time
    // or a repeating timer of 0 seconds. Nothing is added then.
    void Wait(float seconds, std::function<void()> callback) { Wait(seconds, std::move(callback), true); }
    void Wait(float seconds, std::function<void()> callback, bool unscaled) { Wait(seconds, std::move(callback), unscaled, true); }
    void Wait(float seconds, std::function<void()> callback, bool unscaled, bool once);

    const std::vector<TimerCallback>& Timers() const noexcept { return _timers; }

    void Update() override;

private:
    std::vector<TimerCallback> _timers;
};

}  // namespace Corvane::Lib::Util
