/*
 * Runs permission prompts as coroutine steps that wait, frame by frame, for flags set by window
 * and system callbacks. In the checker, Body opens the explanation, whose Confirm handler brings
 * in the cover and then calls RequestPermissions; the answers set completed and
 * permissionReceived, and Body reads both when it resumes. A refusal leads to a second window and
 * a poll of the permission itself, so the flags play no part from there on. Handlers that can
 * outlive a step hold it weakly or carry copies of what they need. FadeInAll brings the black
 * cover in and FadeOutAll takes it away.
 */
#include "framework/ui/permissions/AndroidPermissionChecker.h"

#include <algorithm>

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/storage/StoredSetting.h"
#include "framework/services/account/AccountBase.h"
#include "framework/services/analytics/AnalyticService.h"
#include "framework/ui/windows/ConfirmWindow.h"
#include "platform/device/RuntimePermissions.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Routine.h"
#include "platform/runtime/Format.h"

namespace Corvane::UI {

namespace {

using Kestrel::Service::ServiceContainer;

// The modal takes a missing text as nullopt, not as an empty id. The microphone checker passes ""
// for both titles and so gets windows without a caption.
std::optional<std::string> TidOrNone(const std::string& tid) {
    if (tid.empty()) return std::nullopt;
    return tid;
}

// The confirm window under the front panel, only the Confirm button kept.
void ShowFrontWindow(IUIController& ui, const std::string& titleTid, const std::string& messageTid, WindowIconType icon,
                     const std::function<void(const std::shared_ptr<ConfirmWindowController>&)>& onCreated) {
    // The callback has to run before this call returns, because onCreated is captured by reference
    // and the caller's function object ends with its statement.
    ui.BeginShowModal(
        TidOrNone(titleTid), TidOrNone(messageTid), {ConfirmWindowButton::Confirm},
        [&ui, &onCreated](const std::shared_ptr<ConfirmWindowController>& window) {
            if (ConfirmWindowInformer* informer = window->Informer()) ui.ChangeShowMode(informer->sceneNode(), FormShowMode::Front);
            // Hiding comes first; in the other order Confirm would be hidden as well.
            window->CommandHideButtons();
            window->CommandShowButton(ConfirmWindowButton::Confirm);
            onCreated(window);
        },
        std::nullopt, icon);
}

// onWrongAnswer may be left out when the caller has nothing to undo: the refusal window stays open
// after a wrong answer and can be confirmed again.
void OpenGate(Services::CallParentsReference reference, std::function<void()> onSolved, std::function<void()> onWrongAnswer = nullptr) {
    ServiceContainer::GetService<Services::CallParentsService>("Permanent")
        .ShowParentalGate(std::move(onSolved), std::move(onWrongAnswer), nullptr, std::nullopt, reference);
}

}  // namespace

// The base is initialised before the members, so permissions_ is still whole when its first entry
// goes into the task name; the move into the member comes after. The empty check in the name is
// needed because the exception is thrown later, in the constructor's body.
AndroidPermissionChecker::AndroidPermissionChecker(std::vector<std::string> permissions_, std::string requestTitleTid_,
                                                   std::string requestMessageTid_, std::string noPermissionTitleTid_,
                                                   std::string noPermissionMessageTid_, WindowIconType iconType,
                                                   Services::CallParentsReference settingsGateReference_)
    : ProgressTaskBase("AndroidPermissionChecker" + (permissions_.empty() ? std::string() : permissions_.front()), 1.0f),
      permissions(std::move(permissions_)),
      requestTitleTid(std::move(requestTitleTid_)),
      requestMessageTid(std::move(requestMessageTid_)),
      noPermissionTitleTid(std::move(noPermissionTitleTid_)),
      noPermissionMessageTid(std::move(noPermissionMessageTid_)),
      windowIconType(iconType),
      settingsGateReference(settingsGateReference_) {
    // Body calls permissions.front() without a check, which is undefined for an empty list.
    if (permissions.empty()) throw Platform::ArgumentException("At least one permission is needed", "permissions");
}

IUIController& AndroidPermissionChecker::UiController() { return ServiceContainer::PermanentServices().GetService<IUIController>(); }

// Only the first permission decides whether the step has to ask and when the wait after a refusal
// ends; the others are merely part of the request. The step completes on three paths: granted
// beforehand, granted in the system's dialog, or granted later in the settings.
Platform::Routine AndroidPermissionChecker::Body() {
    // Giving up one frame keeps the step from completing inside the call that starts it, even if
    // the permission is already there.
    co_yield nullptr;
    if (Platform::RuntimePermissions::IsGranted(permissions.front())) {
        // An earlier step may have left the cover up, so it is lifted here too although no window
        // was shown.
        UiController().FadeOutAll(nullptr, true);
        SetIsCompleted(true);
        co_return;
    }
    ShowExplanation();
    while (!completed) co_yield nullptr;
    // Not raised when the permission was there from the start, nor again for a grant made later in
    // the settings.
    PermissionRequested.Invoke(permissionReceived);
    if (permissionReceived) {
        UiController().FadeOutAll(nullptr, true);
        SetIsCompleted(true);
        co_return;
    }
    // The cover is still black from the request; the refusal window's callback lifts it.
    ShowRefusal();
    // The grant may come from the settings page.
    while (!Platform::RuntimePermissions::IsGranted(permissions.front())) {
        // Waits in real time, so a changed game time scale does not stretch the poll.
        Platform::WaitSecondsRealtime wait(SettingsPollSeconds);
        co_yield wait;
    }
    // Confirming the refusal does not close it, so it has to be closed here once the grant is
    // seen.
    if (_refusalWindow) _refusalWindow->Close();
    _refusalWindow.reset();
    UiController().FadeOutAll(nullptr, true);
    SetIsCompleted(true);
}

// The cover is lifted to show the window and brought back on Confirm. The request is the
// completion callback of that fade, so the system's dialog appears only over a fully black screen.
// If the step is gone by then, the weak pointer yields null and nothing is asked.
void AndroidPermissionChecker::ShowExplanation() {
    std::weak_ptr<AndroidPermissionChecker> self = std::static_pointer_cast<AndroidPermissionChecker>(shared_from_this());
    IUIController& ui = UiController();
    ShowFrontWindow(ui, requestTitleTid, requestMessageTid, windowIconType, [self, &ui](const std::shared_ptr<ConfirmWindowController>& window) {
        ui.FadeOutAll(nullptr, true);
        window->Confirmed.Add([self, &ui](ConfirmWindowController& w) {
            w.Close();
            ui.FadeInAll(
                [self] {
                    if (const std::shared_ptr<AndroidPermissionChecker> checker = self.lock()) checker->RequestPermissions();
                },
                true);
        });
    });
}

// Asks for the whole list in one request and collects the answers by name. Any listed grant sets
// permissionReceived, while a denial sets only completed, so it never takes back a grant: write
// granted and read denied, in either order, counts as received if both arrive before Body resumes.
void AndroidPermissionChecker::RequestPermissions() {
    Platform::Debug::LogWarning("mmm ProcessRequestPermissions");
    std::weak_ptr<AndroidPermissionChecker> self = std::static_pointer_cast<AndroidPermissionChecker>(shared_from_this());
    Platform::RuntimePermissions::Request(
        permissions,
        [self](const std::string& name) {
            Platform::Debug::LogWarning(Platform::Format("mmm Permission result {0} granted", name));
            const std::shared_ptr<AndroidPermissionChecker> checker = self.lock();
            if (checker == nullptr) return;
            // A name outside the list must not end the wait.
            if (std::find(checker->permissions.begin(), checker->permissions.end(), name) == checker->permissions.end()) return;
            checker->completed = true;
            // Normal with several permissions: for the storage checker the second grant ends up
            // here.
            if (checker->permissionReceived) Platform::Debug::LogWarning("Permission already received");
            else checker->permissionReceived = true;
        },
        [self](const std::string& name) {
            Platform::Debug::LogWarning(Platform::Format("mmm No permission start form {0}", name));
            if (const std::shared_ptr<AndroidPermissionChecker> checker = self.lock()) checker->completed = true;
        });
}

// The creation callback may use this because it runs during the call. The Confirmed handler can
// fire much later, so it gets just a copy of the gate reference.
void AndroidPermissionChecker::ShowRefusal() {
    IUIController& ui = UiController();
    const Services::CallParentsReference reference = settingsGateReference;
    ShowFrontWindow(ui, noPermissionTitleTid, noPermissionMessageTid, windowIconType,
                    [this, &ui, reference](const std::shared_ptr<ConfirmWindowController>& window) {
                        ui.FadeOutAll(nullptr, true);
                        _refusalWindow = window;
                        // Without a way to the settings page the app could never go on.
                        window->CommandSetCustomConfirmButtonText(std::string(GoToSettingsTid));
                        // The window stays open on Confirm, so a user who comes back without
                        // granting can try again.
                        window->Confirmed.Add([reference](ConfirmWindowController&) {
                            OpenGate(reference, [] { Platform::RuntimePermissions::OpenAppSettings(); });
                        });
                    });
}

// The write permission stands first and is therefore the one Body checks; read is requested along
// with it.
AndroidReadWritePermissionChecker::AndroidReadWritePermissionChecker()
    : AndroidPermissionChecker({"android.permission.WRITE_EXTERNAL_STORAGE", "android.permission.READ_EXTERNAL_STORAGE"},
                               "AndroidPermissionRequest_Title", "AndroidPermissionRequest_Message", "AndroidNoPermission_Title",
                               "AndroidNoPermission_Message", WindowIconType::SaveFile, Services::CallParentsReference::None) {}

AndroidMicrophonePermissionChecker::AndroidMicrophonePermissionChecker()
    : AndroidPermissionChecker({"android.permission.RECORD_AUDIO"}, "", "General_MicrophoneNeed", "", "General_MicrophoneFail",
                               WindowIconType::Microphone, Services::CallParentsReference::MicrophoneCheck) {}

FakePushNotificationCheckPermissionTask::FakePushNotificationCheckPermissionTask(std::string pageUrl)
    : ProgressTaskBase("FakePushNotificationCheckPermissionTask", 1.0f), _pageUrl(std::move(pageUrl)) {}

// Shows the prompt unless the stored flag is set, then waits for _closed. Closing the window sets
// that flag, so the step does not wait for the answer of the parental gate.
Platform::Routine FakePushNotificationCheckPermissionTask::Body() {
    co_yield nullptr;
    // Shared so that the Confirmed handler, which runs frames later, writes the same setting
    // object.
    auto prompted = std::make_shared<Kestrel::Engine::Settings::StoredSetting<bool>>(std::string(PromptedKey), false);
    if (prompted->Value()) {
        SetIsCompleted(true);
        co_return;
    }
    std::weak_ptr<FakePushNotificationCheckPermissionTask> self =
        std::static_pointer_cast<FakePushNotificationCheckPermissionTask>(shared_from_this());
    IUIController& ui = ServiceContainer::PermanentServices().GetService<IUIController>();
    ui.BeginShowModal(
        std::string("PushNotification_Welcome_Title"), std::string("PushNotification_Welcome_Message"),
        {ConfirmWindowButton::Confirm, ConfirmWindowButton::Cancel},
        [self, &ui, prompted](const std::shared_ptr<ConfirmWindowController>& window) {
            window->CommandHideButtons();
            window->CommandShowButton(ConfirmWindowButton::Confirm);
            window->CommandSetCustomConfirmButtonText(std::string(AndroidPermissionChecker::GoToSettingsTid));
            if (ConfirmWindowInformer* informer = window->Informer()) ui.ChangeShowMode(informer->sceneNode(), FormShowMode::Front);
            // Sets a flag and nothing else, so it does no harm that closing, cancelling and both
            // gate outcomes may call it in turn.
            auto markClosed = [self] {
                if (const auto task = self.lock()) task->_closed = true;
            };
            // Runs however the window is closed. The session number is stored in the same call
            // that sets the flag, so it is in place before Body resumes and completes the step.
            window->AddClosed([markClosed](Informers::IWindowController&) {
                markClosed();
                const std::int32_t session =
                    ServiceContainer::PermanentServices().GetService<Analytics::AnalyticService>().SessionCounter()->Value();
                ServiceContainer::PermanentServices()
                    .GetService<Playforge::Account::AccountBase>()
                    .PushNotificationLastSessionShowNumber()
                    ->SetValue(session);
            });
            window->Cancelled.Add([markClosed](ConfirmWindowController& w) {
                markClosed();
                w.Close();
            });
            window->Confirmed.Add([self, markClosed, prompted](ConfirmWindowController& w) {
                // Copied now, because the gate may be solved after the step has ended and its task
                // is gone.
                const std::string page = self.lock() ? self.lock()->_pageUrl : std::string();
                OpenGate(
                    Services::CallParentsReference::None,
                    [markClosed, page] {
                        Platform::UrlOpener::Open(page);
                        markClosed();
                    },
                    markClosed);
                prompted->SetValue(true);
                w.Close();
            });
        });
    while (!_closed) co_yield nullptr;
    SetIsCompleted(true);
}

}  // namespace Corvane::UI
