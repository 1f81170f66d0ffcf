#pragma once

#include "platform/runtime/Type.h"

namespace Kestrel::Engine::Settings {

// The face every stored setting shows whatever its value type.
class IStoredSetting {
public:
    PLATFORM_INTERFACE(IStoredSetting, "Kestrel.Engine.Settings")

    virtual ~IStoredSetting() = default;
    // Sets the value back to the setting's default, as any assignment would.
    virtual void Reset() = 0;
};

}  // namespace Kestrel::Engine::Settings
