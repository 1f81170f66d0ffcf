/*
 * Counts signs that the speech service can't be reached and shows a "no internet" window while a
 * recognition is being retried. Two sources feed the counter: the periodic probe of the service
 * address, and the recognizer's events. A good probe or a finished recognition sets it back to 0,
 * and AvailableChanged is raised after each update. Only a retry opens the window, and only an
 * outcome or disposal makes the service close it by itself; probes don't touch it.
 */
#include "app/conversation/recognition/RecognitionAvailabilityService.h"

#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/debug/ConnectionChecker.h"
#include "app/shell/ui/UIController.h"
#include "framework/services/parental/CallParentsService.h"
#include "framework/ui/windows/ConfirmWindow.h"
#include "platform/engine/Debug.h"

namespace Parlorama {

void RecognitionAvailabilityService::Initialize() {
    Kestrel::Service::ServiceContainerLayer& permanent = PermanentServices();
    _uiController = &permanent.GetService<UIController>();
    _account = &permanent.GetService<ParloramaAccount>();
    // The parent prompt is the app's; without one the message shows silently.
    _callParentsPlayback = permanent.TryGetService<Corvane::Services::CallParentsService>();
    _recognitionManager = &permanent.GetService<IRecognitionManager>();

    IRecognitionManager* recognizer = _recognitionManager;
    const auto retry = recognizer->RetryOnNetworkErrorStarted().Add([this] { HandleRetryOnNetworkErrorStarted(); });
    const auto error = recognizer->Error().Add([this](const RecognitionErrorPtr&) { HandleOutcome(false); });
    const auto result = recognizer->FinalResultReceived().Add([this](const RecognitionErrorPtr&) { HandleOutcome(true); });
    AddDisposable([recognizer, retry, error, result] {
        recognizer->RetryOnNetworkErrorStarted().Remove(retry);
        recognizer->Error().Remove(error);
        recognizer->FinalResultReceived().Remove(result);
    });

    // The address is chosen once, from the country known now; an account without a country is
    // looked up with an empty one. A later change of country does not reach the running checker.
    const std::string url = _account->CurrentRecognitionSettings().GetUrlByCountry(_account->Country().value_or(std::string()));
    _connectionChecker = std::make_shared<Corvane::Core::ConnectionChecker>(url, ProbePeriodSeconds);
    // Subscribed before the check begins, so that the first result is not missed.
    _connectionChecker->Completed.Add([this](bool reachable) { HandleProbe(reachable); });
    _connectionChecker->BeginCheckConnection();
    AddDisposable(_connectionChecker);
    Platform::Debug::Log("[RecognitionAvailabilityService] Started Url='" + Corvane::Core::ConnectionChecker::LoggedUrl(url) + "'");
}

void RecognitionAvailabilityService::OnDispose() {
    // Expires first, so that window callbacks still to come, including any caused by the Close
    // below, find the service gone and leave its members alone.
    _alive.reset();
    if (_window) _window->Close();
    _window.reset();
}

// Listeners are told even if availability stays the same, and one that throws is logged without
// stopping the others.
void RecognitionAvailabilityService::Increment() {
    _errorCounter.fetch_add(1);
    AvailableChanged.InvokeEach([](const std::exception_ptr& e) { Platform::Debug::LogException(e); });
}

void RecognitionAvailabilityService::Clear() {
    _errorCounter.exchange(0);
    AvailableChanged.InvokeEach([](const std::exception_ptr& e) { Platform::Debug::LogException(e); });
}

void RecognitionAvailabilityService::HandleProbe(bool reachable) {
    if (reachable)
        Clear();
    else
        Increment();
}

void RecognitionAvailabilityService::HandleRetryOnNetworkErrorStarted() {
    // While a window is held, further retries are not counted: three failures in a row with the
    // window open add 1, not 3.
    if (_window) return;
    Increment();
    Platform::Debug::Log("HandleRetryOnNetworkErrorStarted");
    ShowNoInternetWindow();
}

// A failure also clears the counter and hides the window, because either outcome means the
// retrying is over.
void RecognitionAvailabilityService::HandleOutcome(bool logResult) {
    Clear();
    if (logResult) Platform::Debug::Log("NoInternetReporter:HandleFinalResultReceived");
    HideNoInternetWindow();
}

void RecognitionAvailabilityService::ShowNoInternetWindow() {
    if (_window || _uiController == nullptr) return;
    const std::weak_ptr<bool> alive = _alive;
    _uiController->BeginShowModal(
        std::nullopt, std::string(MessageTid), {},
        [this, alive](const std::shared_ptr<Corvane::UI::ConfirmWindowController>& window) {
            if (!window) return;
            // The window can be delivered after disposal. It is then closed at once, as OnDispose
            // had no window to close.
            if (alive.expired()) {
                window->Close();
                return;
            }
            _window = window;
            window->CommandHideButtons();
            window->CommandShowButton(Corvane::UI::ConfirmWindowButton::Ok);
            Corvane::Services::CallParentsService* prompt = _callParentsPlayback;
            // Ends the parent prompt however the window gets closed. It captures the prompt and
            // not this, so it also works when OnDispose closes the window.
            window->AddClosed([prompt](Corvane::Informers::IWindowController&) {
                if (prompt != nullptr) prompt->CallParentStop();
            });
            window->Confirmed.Add([this, alive](Corvane::UI::ConfirmWindowController& confirmed) {
                if (alive.expired()) return;
                // Listeners hear of the button before the window closes. _window stays set
                // afterwards, so no second window opens until an outcome clears it.
                OkButtonPressed.InvokeEach([](const std::exception_ptr& e) { Platform::Debug::LogException(e); });
                confirmed.Close();
            });
            if (prompt != nullptr) prompt->CallParentStart(Corvane::Services::CallParentsReference::NetworkError);
        },
        std::nullopt, Corvane::UI::WindowIconType::Wifi);
}

void RecognitionAvailabilityService::HideNoInternetWindow() {
    if (!_window) return;
    // The member is emptied before Close, so code that runs during closing sees no window, while
    // the local pointer keeps it alive for the call.
    const std::shared_ptr<Corvane::UI::ConfirmWindowController> window = std::move(_window);
    _window.reset();
    window->Close();
}

}  // namespace Parlorama
