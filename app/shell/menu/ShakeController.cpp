/*
 * Compares the device's acceleration with a threshold on each update of the engine proxy and
 * spaces the resulting events by the time of the last one.
 */
#include "app/shell/menu/ShakeController.h"

#include "framework/services/engine/EngineEventProxy.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"

namespace Parlorama {

void ShakeController::Initialize() {
    auto& proxy = CurrentServices().GetService<Corvane::Services::EngineEventProxy>();
    const Platform::EventToken token = proxy.Updated.Add([this] { Update(); });
    // The proxy is disposed with the same layer, perhaps first: it is looked up again.
    AddDisposable([this, token] {
        try {
            if (auto* live = CurrentServices().TryGetService<Corvane::Services::EngineEventProxy>()) live->Updated.Remove(token);
        } catch (const Platform::KeyNotFoundException&) {
        }
    });
}

void ShakeController::Update() {
    const float now = Platform::Time::time();
    // With a time-out of 5 and a shake at second 10, updates up to and including second 15 are
    // ignored. The initial lowest() stays hugely negative after the addition, so it blocks
    // nothing.
    if (!(now > _lastShakeTime + _timeOut)) return;
    if (!(Platform::Input::acceleration().magnitude() > _magnitudeThreshold)) return;
    _lastShakeTime = now;
    Shake.Invoke();
}

}  // namespace Parlorama
