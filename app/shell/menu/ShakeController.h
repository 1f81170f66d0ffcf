#pragma once
// Tells the main menu when the child shakes the device: once a frame it reads the device's
// acceleration and raises Shake when its length is above the threshold (in g), at most once per
// time-out. A service of the "MainMenuLayer" layer, on that layer's engine-event proxy.

#include <limits>

#include "foundation/core/services/ServiceBase.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

class ShakeController : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(ShakeController, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    // What the main-menu state uses.
    static constexpr float DefaultTimeOut = 5.0f;
    static constexpr float DefaultMagnitudeThreshold = 2.0f;

    ShakeController(float timeOut, float magnitudeThreshold) : _timeOut(timeOut), _magnitudeThreshold(magnitudeThreshold) {}

    Platform::Event<> Shake;

    // Follows the per-frame event of its own layer's engine-event proxy until disposed.
    void Initialize() override;
    // Raises Shake at once, whatever the time-out (debug tools).
    void InvokeShake() { Shake.Invoke(); }

private:
    void Update();

    float _timeOut;
    float _magnitudeThreshold;
    // The first shake is never held back.
    float _lastShakeTime = std::numeric_limits<float>::lowest();
};

}  // namespace Parlorama
