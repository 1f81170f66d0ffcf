#pragma once
// The phone's runtime permissions (names such as "android.permission.RECORD_AUDIO"). A request
// shows the system's question for the names not granted yet and answers once per name, in the
// order asked, in the FrameStart phase of a later frame: granted(name) or denied(name). A name
// already granted is answered granted, one denied for good denied, both without asking.
//
// Headless, tests decide: which names are granted, the answers the user gives to the next
// requests (a name without an answer is denied) and their frame, and the names the user turns
// on once the app's settings page is opened. Requests and settings visits are recorded.
// Engine::Reset forgets all of it and drops answers not given yet.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Platform {

enum class PermissionAnswer {
    Grant,
    Deny,
    // "Don't ask again": this and every later request of the name are denied.
    DenyForGood,
};

struct PermissionRequestRecord {
    std::vector<std::string> names;
    // The names the user was asked about (neither granted nor denied for good before).
    std::vector<std::string> asked;
};

class RuntimePermissions {
public:
    using Callback = std::function<void(const std::string& name)>;

    RuntimePermissions() = delete;

    static bool IsGranted(const std::string& name);
    // Refused with "don't ask again": requests answer denied without asking.
    static bool IsDeniedForGood(const std::string& name);
    // Callbacks may be empty; one that throws is logged and the other answers still come.
    static void Request(std::vector<std::string> names, Callback onGranted, Callback onDenied);
    // The system's settings page of the app.
    static void OpenAppSettings();

    // ---- For tests ----
    static void SetGranted(const std::string& name, bool granted);
    // Denied for good also takes the grant away; false leaves the name to be asked again.
    static void SetDeniedForGood(const std::string& name, bool denied);
    // The user's answers to the next request not yet scripted, answered `frames` (>= 1) frames
    // after it; scripts are used one per request, in order.
    static void ScriptNextRequest(std::map<std::string, PermissionAnswer> answers, int frames = 1);
    // The names the user turns on at the next OpenAppSettings.
    static void GrantInSettings(std::vector<std::string> names);
    static const std::vector<PermissionRequestRecord>& Requests() noexcept;
    static std::size_t SettingsOpenCount() noexcept;

    static void Reset();
};

}  // namespace Platform
