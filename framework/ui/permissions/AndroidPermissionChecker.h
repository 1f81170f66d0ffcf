#pragma once
// Loading steps that make sure a runtime permission is granted before the app goes on: the
// explanation in the confirm window, the system's question behind the black cover, and on
// refusal a window whose one button leads, behind the parental gate, to the app's settings
// page; the step then looks again every second and goes on once the permission is granted
// there.
//
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/engine/tasks/ProgressTaskBase.h"
#include "framework/services/parental/CallParentsService.h"
#include "framework/ui/windows/UIController.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Corvane::UI {

class ConfirmWindowController;

class AndroidPermissionChecker : public Kestrel::Engine::Tasks::ProgressTaskBase {
    PLATFORM_CLASS(AndroidPermissionChecker, "Corvane.UI", PLATFORM_BASE(Kestrel::Engine::Tasks::ProgressTaskBase))

public:
    static constexpr std::string_view GoToSettingsTid = "CheckPermissions_GoToSettings";
    static constexpr float SettingsPollSeconds = 1.0f;

    AndroidPermissionChecker(std::vector<std::string> permissions, std::string requestTitleTid, std::string requestMessageTid,
                             std::string noPermissionTitleTid, std::string noPermissionMessageTid, WindowIconType iconType,
                             Services::CallParentsReference settingsGateReference = Services::CallParentsReference::None);

    // Raised once, after the system's answer: granted or not.
    Platform::Event<bool> PermissionRequested;

    const std::vector<std::string>& Permissions() const noexcept { return permissions; }

protected:
    Platform::Routine Body() override;

private:
    static IUIController& UiController();
    void ShowExplanation();
    void RequestPermissions();
    void ShowRefusal();

    bool permissionReceived = false;
    bool completed = false;
    std::vector<std::string> permissions;
    std::string requestTitleTid;
    std::string requestMessageTid;
    std::string noPermissionTitleTid;
    std::string noPermissionMessageTid;
    WindowIconType windowIconType;
    Services::CallParentsReference settingsGateReference;
    std::shared_ptr<ConfirmWindowController> _refusalWindow;
};

class AndroidReadWritePermissionChecker final : public AndroidPermissionChecker {
    PLATFORM_CLASS(AndroidReadWritePermissionChecker, "Corvane.UI", PLATFORM_BASE(AndroidPermissionChecker))

public:
    AndroidReadWritePermissionChecker();
};

class AndroidMicrophonePermissionChecker final : public AndroidPermissionChecker {
    PLATFORM_CLASS(AndroidMicrophonePermissionChecker, "Corvane.UI", PLATFORM_BASE(AndroidPermissionChecker))

public:
    AndroidMicrophonePermissionChecker();
};

// A pre-prompt for push messages, shown at most once; nothing in the app creates it.
class FakePushNotificationCheckPermissionTask final : public Kestrel::Engine::Tasks::ProgressTaskBase {
    PLATFORM_CLASS(FakePushNotificationCheckPermissionTask, "Corvane.UI", PLATFORM_BASE(Kestrel::Engine::Tasks::ProgressTaskBase))

public:
    static constexpr std::string_view PromptedKey = "PushNotificationPrompted";

    // pageUrl: the page opened once the parental gate is solved.
    explicit FakePushNotificationCheckPermissionTask(std::string pageUrl = "https://support.google.com/android/answer/9079661");

    const std::string& PageUrl() const noexcept { return _pageUrl; }

protected:
    Platform::Routine Body() override;

private:
    std::string _pageUrl;
    bool _closed = false;
};

// The other phone system's native plugin: every call answers at once.
enum class InvokeUpdateConversionValueResult { NotSupported = 0, Success = 1 };
PLATFORM_ENUM(InvokeUpdateConversionValueResult, "Corvane.UI", NotSupported, Success)

struct BrindlewickIOSPlugin {
    BrindlewickIOSPlugin() = delete;
    static std::optional<std::string> GetAppleAdAttributions() { return std::nullopt; }
    static InvokeUpdateConversionValueResult InvokeUpdateConversionValue(int /*conversationValue*/) {
        return InvokeUpdateConversionValueResult::NotSupported;
    }
    static std::string GetAppleAttributionToken() { return "Error:NotSupported"; }
};

}  // namespace Corvane::UI
