#pragma once

#include "platform/runtime/Object.h"

namespace Kestrel::Engine::Settings {

struct StoredSettingUtil {
    StoredSettingUtil() = delete;

    // Resets every stored setting the owner exposes as a registered property (any access),
    // declared in its own class first, then in each base class. A setting property that holds no
    // setting stops the walk with InvalidOperationException; those reset before stay reset.
    static void ResetAllSettings(const Platform::Object& owner);
};

}  // namespace Kestrel::Engine::Settings
