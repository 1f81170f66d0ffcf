/*
 * Turns failed loading work into a single retry window. ShowConnectionError drops, delays or
 * carries out a request; to carry it out, it picks the texts, runs the OnConnectionErrorShown hook
 * and asks the UI root for a modal window, which OnWindowCreated then fits with handlers. The open
 * window, the last showing time and the delay timer decide together what the next request does.
 * Window and timer callbacks reach the reporter through a weak reference, since they may run after
 * it is gone.
 */
#include "framework/ui/loading/TroubleReporter.h"

#include <utility>
#include <vector>

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/account/AccountBase.h"
#include "framework/services/analytics/AnalyticService.h"
#include "framework/services/analytics/AnalyticTracker.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "framework/services/config/Config.h"
#include "framework/services/parental/CallParentsService.h"
#include "framework/ui/loading/LoadingStageWatcher.h"
#include "framework/ui/windows/ConfirmWindow.h"
#include "framework/ui/windows/UIController.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace Corvane::UI {

using Kestrel::Service::ServiceContainer;

namespace {

// The maker's help page, opened once the parental gate is solved.
void OpenHelpPage() {
    const Services::Config* config = Services::Config::Instance();
    if (config == nullptr || config->HelpPageUrl().empty()) {
        Platform::Debug::LogError("[TroubleReporter] No help page is configured");
        return;
    }
    Platform::UrlOpener::Open(config->HelpPageUrl());
}

}  // namespace

TroubleReporter::TroubleReporter()
    : _uiController(&ServiceContainer::GetService<IUIController>("Permanent")),
      _parentalGate(&ServiceContainer::GetService<Services::CallParentsService>("Permanent")),
      _account(&ServiceContainer::GetService<Playforge::Account::AccountBase>("Permanent")),
      _analytic(&ServiceContainer::GetService<Analytics::AnalyticService>("Permanent")),
      _alive(std::make_shared<TroubleReporter*>(this)) {}

TroubleReporter::~TroubleReporter() {
    // Virtual dispatch in a destructor stops at this class, so a subclass's own Dispose would not
    // run here.
    Dispose();
    _delayShowError.Kill();
}

// Only a positive code selects the Maintaince text: 503 does, while 0 gets the Advertise one.
std::string TroubleReporter::GetTitleTid(int errorCode) {
    return errorCode > 0 ? "Maintaince_CheckConnectionTitle" : "Advertise_CheckConnectionTitle";
}

std::string TroubleReporter::GetMessageTid(int errorCode, bool userIdAvailable) {
    if (errorCode > 0)
        return userIdAvailable ? "Maintaince_CheckConnectionMessageWithUser" : "Maintaince_CheckConnectionMessageWithoutUser";
    return userIdAvailable ? "Loading_NoConnection_UserID" : "Advertise_CheckConnectionMessage";
}

std::shared_ptr<ConfirmWindowController> TroubleReporter::ErrorWindowController() const {
    const auto& window = _errorWindowController;
    // The member may still hold a window that is already closed or has lost its Informer; callers
    // get null for it and may show a new one.
    return window && !window->IsClosed() && window->Informer() != nullptr ? window : nullptr;
}

void TroubleReporter::ShowConnectionError(int errorCode, const std::string& errorMessage) {
    if (_disposed) return;
    if (ErrorWindowController()) return;
    _errorWindowController.reset();  // closed or destroyed behind our back

    const float now = Platform::Time::realtimeSinceStartup();
    const float elapsed = now - _lastShowTime;
    // _lastShowTime starts at 0, so a request in the first 5 s of real time is delayed too. With
    // the last window at 10 s and a request at 14 s, elapsed is 4 and the timer runs 5 - 4 + 0.05
    // = 1.05 s; the extra 0.05 s puts the repeated call past the interval, so that it is not
    // delayed once more.
    if (elapsed < MinShowInterval) {
        if (_delayShowError.IsActive()) return;
        _delayShowError.Kill();
        const std::weak_ptr<TroubleReporter*> alive = _alive;
        _delayShowError = Platform::Tweens::DelayedCall(
            MinShowInterval - elapsed + 0.05f,
            [alive, errorCode, errorMessage] {
                // The repeated call passes through all the checks again, so it shows nothing if a
                // window is open by then.
                if (const auto self = alive.lock()) (*self)->ShowConnectionError(errorCode, errorMessage);
            },
            true);
        return;
    }

    Platform::Debug::LogWarning("Show connection error " + std::to_string(errorCode) + " " + errorMessage);
    // An id of 0 means no user: the text without an id is chosen and no parameter is passed.
    const std::int64_t userId = _account->UserId();
    MessageParams parameters;
    if (userId != 0) parameters.emplace_back("UserId", std::to_string(userId));
    const std::string title = GetTitleTid(errorCode);
    const std::string message = GetMessageTid(errorCode, userId != 0);
    OnConnectionErrorShown(errorMessage);

    const std::weak_ptr<TroubleReporter*> alive = _alive;
    _uiController->BeginShowModal(
        title, message, {},
        [alive](const std::shared_ptr<ConfirmWindowController>& window) {
            if (const auto self = alive.lock()) (*self)->OnWindowCreated(window);
        },
        std::nullopt, WindowIconType::Dissapointed, std::move(parameters));
    _lastShowTime = Platform::Time::realtimeSinceStartup();
}

void TroubleReporter::OnWindowCreated(const std::shared_ptr<ConfirmWindowController>& window) {
    if (!window) return;
    Analytics::StandardAnalyticTracker::TrackErrorPopShowed("NoInternetConnection");
    _errorWindowController = window;
    window->CommandShowButton(ConfirmWindowButton::Confirm);
    window->CommandSetButtonText(ConfirmWindowButton::Confirm, "Loading_NoConnection_Retry");

    const std::weak_ptr<TroubleReporter*> alive = _alive;
    window->Confirmed.Add([alive](ConfirmWindowController& shown) {
        const auto self = alive.lock();
        if (!self) return;
        TroubleReporter& reporter = **self;
        reporter.RetryButtonClicked.Invoke();
        shown.Close();
        reporter._errorWindowController.reset();
        Analytics::AnalyticTracker::TrackEvent("ConnectionRetryClick", nullptr);
    });
    window->MessageClicked.Add([alive](ConfirmWindowController&) {
        const auto self = alive.lock();
        if (!self) return;
        (*self)->_parentalGate->ShowParentalGate(OpenHelpPage, nullptr, nullptr, std::nullopt,
                                                 Services::CallParentsReference::NetworkError);
    });
    // The bare pointer serves as identity only and is never dereferenced; a shared_ptr captured
    // here would make the window hold itself through its own event. The comparison keeps a late
    // close of an old window from clearing a newer one.
    const ConfirmWindowController* shown = window.get();
    window->AddClosed([alive, shown](Informers::IWindowController&) {
        const auto self = alive.lock();
        if (self && (*self)->_errorWindowController.get() == shown) (*self)->_errorWindowController.reset();
    });
}

// The base reporter adds nothing. A subclass's version runs just before the window is requested,
// not for dropped or still delayed requests.
void TroubleReporter::OnConnectionErrorShown(const std::string&) {}

void TroubleReporter::HideConnectionError() {
    if (_disposed) return;
    // The member is emptied before Close runs, so the close callback finds nothing to clear.
    // _lastShowTime stays, so the pause between windows holds after a hide as well.
    if (const auto window = std::move(_errorWindowController)) window->Close();
    _errorWindowController.reset();
    _delayShowError.Kill();
    _delayShowError = {};
}

void TroubleReporter::Dispose() {
    if (_disposed) return;
    // Must come before the flag is set, since HideConnectionError does nothing on a disposed
    // reporter.
    HideConnectionError();
    _disposed = true;
}

LoadingTroubleReporter::LoadingTroubleReporter(std::shared_ptr<LoadingStageWatcher> loadingStageWatcher)
    : _loadingStageWatcher(std::move(loadingStageWatcher)) {}

void LoadingTroubleReporter::OnConnectionErrorShown(const std::string& errorMessage) {
    // Without a watcher the failed loading is reported with 0 seconds.
    const int seconds = _loadingStageWatcher ? _loadingStageWatcher->GetTotalSeconds() : 0;
    Analytics::StandardAnalyticTracker::TrackLoadingEnd(false, seconds, errorMessage);
}

}  // namespace Corvane::UI
