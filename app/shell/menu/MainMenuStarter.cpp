/*
 * Runs the steps that come before the main menu as one queue: the microphone permission, the
 * volume warning, the e-mail window, the cross-promotion window and last the Completed event. A
 * window step only starts its window, so a wait step follows it and holds the queue. The two are
 * linked by _waitToken: the window step puts a new token there and the wait polls it until it is
 * completed. A step with nothing to show must therefore complete its token itself, or the queue
 * would stand still.
 */
#include "app/shell/menu/MainMenuStarter.h"

#include "app/conversation/analytics/ParloramaAnalyticTracker.h"
#include "app/shell/menu/MainMenuRecords.h"
#include "app/shell/startup/AppContext.h"
#include "app/shell/ui/UIController.h"
#include "foundation/engine/sound/SoundUtil.h"
#include "foundation/engine/tasks/SimpleTasks.h"
#include "framework/ui/crosspromo/CrossPromoAppWindow.h"
#include "framework/ui/crosspromo/CrossPromoAppsService.h"
#include "framework/ui/emailsharing/EmailSharingView.h"
#include "framework/ui/permissions/AndroidPermissionChecker.h"
#include "framework/ui/windows/ConfirmWindow.h"
#include "framework/ui/windows/ControllerFactory.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"

namespace Parlorama {

namespace {

namespace Tasks = Kestrel::Engine::Tasks;

// The low-volume warning comes at most once per process.
bool soundVolumeChecked = false;

}  // namespace

bool MainMenuStarter::SoundVolumeChecked() { return soundVolumeChecked; }
// Lets the warning appear again within the same process.
void MainMenuStarter::ResetStatics() { soundVolumeChecked = false; }

void MainMenuStarter::Start(Platform::Behaviour& host) {
    _queue = BuildQueue();
    host.StartRoutine(_queue->Process());
}

std::shared_ptr<Tasks::ProgressQueue> MainMenuStarter::BuildQueue() {
    auto queue = std::make_shared<Tasks::ProgressQueue>(std::string(QueueName), 3.0f);
    // Captures nothing of the starter, so it can still log after the starter is gone. The
    // invariant culture keeps the number's format the same in every language.
    queue->ProgressChanged().Add([](float progress) {
        Platform::Debug::Log(Platform::Format(Platform::Culture::Invariant(), "MainMenuBeforeStartQueue.Progress = {0}", progress));
    });
    // Expires together with the starter. The steps also capture this, so they have to test the
    // weak pointer before they touch a member.
    const std::weak_ptr<int> alive = _alive;
    // The steps hold the starter weakly: the view that runs the queue may outlive it.
    const auto guarded = [this, alive](void (MainMenuStarter::*step)()) {
        return [this, alive, step] {
            if (!alive.expired()) (this->*step)();
        };
    };
    // The routine is made when the task runs, not when the queue is built, since no token exists
    // yet at that point. If the starter is gone by then, an empty routine lets the queue go on.
    const auto wait = [this, alive] {
        return std::make_shared<Tasks::SimpleIEnumeratorTask>("", [this, alive]() -> Platform::Routine {
            if (alive.expired()) return []() -> Platform::Routine { co_return; }();
            return WaitForToken();
        });
    };
    auto microphone = std::make_shared<Corvane::UI::AndroidMicrophonePermissionChecker>();
    microphone->PermissionRequested.Add([](bool granted) { ParloramaAnalyticTracker::TrackMicrophoneAccessRequested(granted); });
    queue->Add(microphone);
    queue->Add(std::make_shared<Tasks::SimpleActionTask>("CheckSoundVolume", guarded(&MainMenuStarter::CheckSoundVolume)));
    auto waitVolume = wait();
    waitVolume->Name = "WaitCheckSoundVolume";
    queue->Add(waitVolume);
    queue->Add(std::make_shared<Tasks::SimpleActionTask>("ShowEmailSharing", guarded(&MainMenuStarter::ShowEmailSharing)));
    auto waitEmail = wait();
    waitEmail->Name = "WaitEmailSharingClosed";
    queue->Add(waitEmail);
    // The same step names as the e-mail window's, as the queue has always logged them.
    queue->Add(std::make_shared<Tasks::SimpleActionTask>("ShowEmailSharing", guarded(&MainMenuStarter::ShowCrossPromo)));
    auto waitCrossPromo = wait();
    waitCrossPromo->Name = "WaitEmailSharingClosed";
    queue->Add(waitCrossPromo);
    // Must stay last: Completed tells the listener that the windows before it have been closed or
    // skipped.
    queue->Add(std::make_shared<Tasks::SimpleActionTask>("StartMainMenu", [this, alive] {
        if (!alive.expired()) Completed.Invoke();
    }));
    return queue;
}

// The weak pointer is a local of the coroutine, so it can be tested after the starter is
// destroyed. It has to come first in the condition, because _waitToken is a member; a starter
// destroyed during the wait thus ends it.
Platform::Routine MainMenuStarter::WaitForToken() {
    // Read anew each frame: the token is the one the step before made.
    const std::weak_ptr<int> alive = _alive;
    while (!alive.expired() && !_waitToken->Completed) co_yield Platform::Routines::NextFrame;
}

void MainMenuStarter::CheckSoundVolume() {
    // A fresh token for each step, also held by the window's callback, so a late closing completes
    // only the token of its own step.
    auto token = std::make_shared<WaitToken>();
    _waitToken = token;
    const bool alwaysShow = MainMenuDebugFlags::ShowCheckVolumeMessage;
    // A volume exactly at LowVolume still warns. A loud enough device also sets the flag, so
    // turning the volume down later in the same process brings no warning.
    if (!alwaysShow && (Kestrel::Sound::SoundUtil::DeviceVolume() > LowVolume || soundVolumeChecked)) {
        soundVolumeChecked = true;
        token->Completed = true;
        return;
    }
    soundVolumeChecked = true;
    AppContext::UI().BeginShowModal(
        std::nullopt, std::string(CheckDynamicsMessageTid), {Corvane::UI::ConfirmWindowButton::Ok},
        [token](const std::shared_ptr<Corvane::UI::ConfirmWindowController>& window) {
            // Ok only closes the window. The token waits for the closing itself, so the queue does
            // not move on while the window is still open.
            window->Confirmed.Add([](Corvane::UI::ConfirmWindowController& confirmed) { confirmed.Close(); });
            window->AddClosed([token](Corvane::Informers::IWindowController&) { token->Completed = true; });
        },
        std::nullopt, Corvane::UI::WindowIconType::Speaker);
}

void MainMenuStarter::ShowEmailSharing() {
    auto token = std::make_shared<WaitToken>();
    _waitToken = token;
    if (!Corvane::UI::EmailSharingViewController::TryToShowEmailSharingView) {
        token->Completed = true;
        return;
    }
    AppContext::UI().BeginCreateForm<Corvane::UI::EmailSharingViewInformer>(
        [token](Corvane::UI::EmailSharingViewInformer& informer) {
            auto controller = Corvane::Informers::ControllerFactory::Create<Corvane::UI::EmailSharingViewController>(informer);
            controller->Initialize();
            // The queue goes on when the window closes, not when the form has been created.
            controller->AddClosed([token](Corvane::Informers::IWindowController&) { token->Completed = true; });
        },
        {Corvane::UI::FormShowMode::Foreground});
}

void MainMenuStarter::ShowCrossPromo() {
    auto token = std::make_shared<WaitToken>();
    _waitToken = token;
    // Asked when the queue gets here, that is, after the e-mail step has finished. No list and an
    // empty list both skip the window.
    auto apps = AppContext::CrossPromoAppsService().GetCrossPromoForWindow();
    if (!apps || apps->empty()) {
        token->Completed = true;
        return;
    }
    AppContext::UI().BeginCreateForm<Corvane::UI::CrossPromoAppWindowInformer>(
        [token, list = std::move(*apps)](Corvane::UI::CrossPromoAppWindowInformer& informer) {
            auto controller = Corvane::Informers::ControllerFactory::Create<Corvane::UI::CrossPromoAppWindowController>(informer);
            controller->Initialize();
            controller->Init(list);
            controller->AddClosed([token](Corvane::Informers::IWindowController&) { token->Completed = true; });
        },
        {Corvane::UI::FormShowMode::Foreground});
}

}  // namespace Parlorama
