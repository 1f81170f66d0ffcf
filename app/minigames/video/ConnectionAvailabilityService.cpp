/*
 * Turns the answers of a periodic connection check into one event per change and a message window
 * for the time of the loss. SetUrl starts the check, its answers arrive in HandleCompleted, and
 * that method raises the event and then shows or hides the window. Callbacks that use the service
 * hold a weak copy of _alive to notice that it has been disposed.
 */
#include "app/minigames/video/ConnectionAvailabilityService.h"

#include "app/minigames/video/VideoData.h"
#include "app/shell/debug/ConnectionChecker.h"
#include "app/shell/ui/UIController.h"
#include "framework/services/parental/CallParentsService.h"
#include "framework/ui/windows/ConfirmWindow.h"
#include "platform/engine/Debug.h"

namespace Parlorama {

namespace {
void LogThrown(const std::exception_ptr& error) { Platform::Debug::LogException(error); }
}  // namespace

void ConnectionAvailabilityService::Initialize() { TakeServices(); }

void ConnectionAvailabilityService::TakeServices() {
    // Runs once, from Initialize or from the first message, whichever comes first, since SetUrl
    // can report a loss before Initialize.
    if (_servicesTaken) return;
    _servicesTaken = true;
    Kestrel::Service::ServiceContainerLayer& permanent = PermanentServices();
    _uiController = &permanent.GetService<UIController>();
    // The parent prompt is the app's; without one the message shows silently.
    _callParentsPlayback = permanent.TryGetService<Corvane::Services::CallParentsService>();
}

void ConnectionAvailabilityService::OnDispose() {
    // Goes first, so that a late check result or window callback finds the token expired and
    // leaves the service alone.
    _alive.reset();
    if (_window) _window->Close();
    _window.reset();
}

void ConnectionAvailabilityService::SetUrl(std::string url) {
    // A second call does nothing once a checker exists. A refused address creates none, so a later
    // call with a usable one can still start the check.
    if (_connectionChecker) return;
    _url = std::move(url);
    if (!VideoServerBase(_url)) {
        // No server to ask: nothing can play, and the child hears it once.
        Platform::Debug::LogError("[ConnectionAvailabilityService] No video server address: '" +
                                  Corvane::Core::ConnectionChecker::LoggedUrl(_url) + "'");
        HandleCompleted(false);
        return;
    }
    _connectionChecker = std::make_shared<Corvane::Core::ConnectionChecker>(_url, PeriodSeconds);
    const std::weak_ptr<bool> alive = _alive;
    // Attached before the check begins, so that no answer is missed.
    _connectionChecker->Completed.Add([this, alive](bool ok) {
        if (!alive.expired()) HandleCompleted(ok);
    });
    _connectionChecker->BeginCheckConnection();
    AddDisposable(_connectionChecker);
    Platform::Debug::Log("[ConnectionAvailabilityService] Started Url='" + Corvane::Core::ConnectionChecker::LoggedUrl(_url) + "'");
}

void ConnectionAvailabilityService::HandleCompleted(bool ok) {
    // _available starts as true, so a first good answer raises nothing. Listeners must use the
    // event's argument: Available() still returns the old value while they run.
    if (ok && !_available) {
        OnAvailableChanged.InvokeEach(LogThrown, true);
        _available = true;
        HideNoInternetWindow();
    } else if (!ok && _available) {
        OnAvailableChanged.InvokeEach(LogThrown, false);
        _available = false;
        ShowNoInternetWindow();
    }
}

void ConnectionAvailabilityService::ShowNoInternetWindow() {
    if (_window) return;
    TakeServices();
    if (_uiController == nullptr) return;
    const std::weak_ptr<bool> alive = _alive;
    Corvane::Services::CallParentsService* prompt = _callParentsPlayback;
    _uiController->BeginShowModal(
        std::nullopt, std::string(MessageTid), {},
        [this, alive, prompt](const std::shared_ptr<Corvane::UI::ConfirmWindowController>& window) {
            if (!window) return;
            if (alive.expired()) {
                window->Close();
                return;
            }
            _window = window;
            window->CommandHideButtons();
            window->CommandShowButton(Corvane::UI::ConfirmWindowButton::Ok);
            // Stops the voice when the window closes, whether by its OK button or by
            // HideNoInternetWindow.
            window->AddClosed([prompt](Corvane::Informers::IWindowController&) {
                if (prompt != nullptr) prompt->CallParentStop();
            });
            window->Confirmed.Add([](Corvane::UI::ConfirmWindowController& confirmed) { confirmed.Close(); });
            if (prompt != nullptr) prompt->CallParentStart(Corvane::Services::CallParentsReference::NetworkError);
        },
        std::nullopt, Corvane::UI::WindowIconType::Wifi);
}

void ConnectionAvailabilityService::HideNoInternetWindow() {
    if (!_window) return;
    // Moved out first, so that _window is already empty while Close runs its handlers.
    const std::shared_ptr<Corvane::UI::ConfirmWindowController> window = std::move(_window);
    _window.reset();
    window->Close();
}

}  // namespace Parlorama
