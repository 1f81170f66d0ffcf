#include "foundation/components/helpers/EngineTimeHelper.h"

#include <cstddef>
#include <exception>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::Lib::Util {

void EngineTimeHelper::Wait(float seconds, std::function<void()> callback, bool unscaled, bool once) {
    Platform::ThrowIfNull(callback, "callback");
    if (seconds < 0.0f || (seconds == 0.0f && !once))
        throw Platform::ArgumentException("Time should be greater than 0! (Parameter 'seconds')");
    _timers.push_back(TimerCallback{seconds, 0.0f, unscaled, std::move(callback), once});
}

void EngineTimeHelper::Update() {
    const float scaled = Platform::Time::deltaTime();
    const float unscaled = Platform::Time::unscaledDeltaTime();
    // By index: callbacks may append timers (visited in this frame), which can move the list.
    std::size_t i = 0;
    while (i < _timers.size()) {
        _timers[i].TimePassed += _timers[i].Unscaled ? unscaled : scaled;
        bool removed = false;
        while (_timers[i].TimePassed >= _timers[i].Amount) {
            TimerCallback& timer = _timers[i];
            std::function<void()> callback;
            if (timer.Once) {
                // Off the list first, so a failing callback cannot fire again.
                callback = std::move(timer.Callback);
                _timers.erase(_timers.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
            } else {
                const float before = timer.TimePassed;
                timer.TimePassed -= timer.Amount;
                // A period too small to lower the count would fire without end.
                if (!(timer.TimePassed < before)) timer.TimePassed = 0.0f;
                callback = timer.Callback;
            }
            try {
                callback();
            } catch (const std::exception& e) {
                Platform::Debug::LogException(e, this);
            }
            if (removed) break;
        }
        if (!removed) ++i;  // else the timer that took its place is next
    }
}

}  // namespace Corvane::Lib::Util
