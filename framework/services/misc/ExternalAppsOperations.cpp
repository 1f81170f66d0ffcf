/*
 * Answers whether an app can be launched and launches it, with both questions going through one
 * routine whose flag decides if the activity is really started. Nested handlers turn the bridge's
 * exceptions into result codes, so none reaches the caller.
 */
#include "framework/services/misc/ExternalAppsOperations.h"

#include <optional>

#include "platform/device/PhoneBridge.h"

namespace Corvane::Lib::Util {

ExternalAppOperationResult ExternalAppsOperations::IsExternalAppInstalled(const ExternalAppConfig& config) {
    return LaunchAppOnAndroid(config.BundleId, false);
}

ExternalAppOperationResult ExternalAppsOperations::RunExternalApp(const ExternalAppConfig& config) {
    // A failed check is returned unchanged and nothing is started. The second call asks for the
    // intent again, so an app removed in between still ends in Error.
    const ExternalAppOperationResult check = LaunchAppOnAndroid(config.BundleId, false);
    if (check != ExternalAppOperationResult::Ok) return check;
    return LaunchAppOnAndroid(config.BundleId, true);
}

ExternalAppOperationResult ExternalAppsOperations::LaunchAppOnAndroid(const std::string& bundleId, bool launch) {
    using Platform::PhoneBridge;
    try {
        PhoneBridge::TakeCurrentActivity();
        std::optional<PhoneBridge::Intent> intent;
        try {
            intent = PhoneBridge::LaunchIntent(bundleId);
        } catch (...) {
            return ExternalAppOperationResult::Error;
        }
        if (!intent) return ExternalAppOperationResult::Error;
        if (launch) PhoneBridge::StartActivity(*intent);
        return ExternalAppOperationResult::Ok;
    } catch (...) {
        return ExternalAppOperationResult::NotSupported;
    }
}

}  // namespace Corvane::Lib::Util
