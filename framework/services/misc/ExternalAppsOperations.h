#pragma once
// Checking for another app on the device and starting it, through the engine's bridge to the
// phone's package manager.

#include <string>

#include "platform/runtime/Type.h"

namespace Corvane::Lib::Util {

// Another app: its package name, and its address scheme on the other phone system (unused on
// Android).
struct ExternalAppConfig {
    std::string BundleId;
    std::string CustomQueryScheme;
};

enum class ExternalAppOperationResult { Error = 0, Ok = 1, NotSupported = 2 };
PLATFORM_ENUM(ExternalAppOperationResult, "Corvane.Lib.Util", Error, Ok, NotSupported)

struct ExternalAppsOperations {
    ExternalAppsOperations() = delete;

    // The launch check without starting anything.
    static ExternalAppOperationResult IsExternalAppInstalled(const ExternalAppConfig& config);
    // The launch check, then, only when it gives Ok, the check again with starting.
    static ExternalAppOperationResult RunExternalApp(const ExternalAppConfig& config);
    static bool IsPushNotificationsEnabled() { return true; }
    // Error when the query fails or the package has no launch intent (not installed); Ok when it
    // has one (and, with launch, its activity was started); NotSupported for any other failure of
    // the bridge (taking the activity, starting it).
    static ExternalAppOperationResult LaunchAppOnAndroid(const std::string& bundleId, bool launch);
};

}  // namespace Corvane::Lib::Util
