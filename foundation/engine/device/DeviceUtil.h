#pragma once
// The device's identifiers for the backend and analytics, asked of the phone through the engine's
// bridge, and the stored flag telling the backend whether the device id was made up here.
// Every bridge failure is caught: the device id falls back to the engine's own identifier (with
// the error line "Error AdvId <message>"), the other queries give "".

#include <string>
#include <string_view>

#include "platform/runtime/Dictionary.h"

namespace Kestrel::Engine {

class DeviceUtil {
public:
    DeviceUtil() = delete;

    // The preference key of the flag: 1 true, 0 false, absent false.
    static constexpr std::string_view IsClientGeneratedIdKey = "Account.IsClientGeneratedId";

    static bool IsClientGeneratedId();
    // Stores 1 or 0 and saves the preference store at once.
    static void SetIsClientGeneratedId(bool value);

    // Clears the flag, then the advertising id, or the engine's device identifier when the phone
    // gives no advertising id info or a query fails.
    static std::string GetOrGenerateUniqueDeviceId();
    // "" when there is none or a query fails (nothing logged).
    static std::string GetAdid();
    static std::string GetAndroidId();
    static std::string GetImei();
    // No such ids on this platform: "".
    static std::string GetIdfa() { return {}; }
    static std::string GetIdfv() { return {}; }

    // "osFamily", "osVersion", "model", "idfv", "adid", "imei", "android_id" and, with addIdfa,
    // "idfa", in that order.
    static Platform::Dictionary<std::string, std::string> GetDeviceProperties(bool addIdfa);
};

}  // namespace Kestrel::Engine
