#pragma once
// One screen's connection-error window: at most one at a time and never two within 5 seconds
// of real time (a request inside the pause becomes one delayed showing on unscaled time, later
// ones are dropped), title and message by the kind of error and whether the user has an id, a
// retry button and a help link behind the parental gate. A window closed or destroyed by anyone
// counts as closed, so a later failure can show one again.

#include <memory>
#include <string>

#include "platform/engine/Tween.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/IDisposable.h"

namespace Corvane::Analytics {
class AnalyticService;
}
namespace Corvane::Playforge::Account {
class AccountBase;
}
namespace Corvane::Services {
class CallParentsService;
}

namespace Corvane::UI {

class ConfirmWindowController;
class IUIController;
class LoadingStageWatcher;

class TroubleReporter : public virtual Platform::IDisposable {
public:
    static constexpr float MinShowInterval = 5.0f;

    // Takes the UI root, the parental gate, the account and the analytics from the "Permanent" layer.
    TroubleReporter();
    ~TroubleReporter() override;
    TroubleReporter(const TroubleReporter&) = delete;
    TroubleReporter& operator=(const TroubleReporter&) = delete;

    Platform::Event<> RetryButtonClicked;

    // errorCode: the HTTP status of a failed command, 0 for a network failure; errorMessage names
    // the failing work for the log and analytics.
    void ShowConnectionError(int errorCode, const std::string& errorMessage);
    // Closes the shown window and cancels a pending delayed showing.
    void HideConnectionError();
    // Hides, then ignores every later call.
    void Dispose() override;

    static std::string GetTitleTid(int errorCode);
    static std::string GetMessageTid(int errorCode, bool userIdAvailable);

    // The shown window, while it is open.
    std::shared_ptr<ConfirmWindowController> ErrorWindowController() const;
    bool IsDelayedShowingPending() const noexcept { return _delayShowError.IsActive(); }
    bool Disposed() const noexcept { return _disposed; }

protected:
    virtual void OnConnectionErrorShown(const std::string& errorMessage);

private:
    void OnWindowCreated(const std::shared_ptr<ConfirmWindowController>& window);

    IUIController* _uiController;
    Services::CallParentsService* _parentalGate;
    Playforge::Account::AccountBase* _account;
    Analytics::AnalyticService* _analytic;
    float _lastShowTime = 0.0f;
    Platform::Tween _delayShowError;
    std::shared_ptr<ConfirmWindowController> _errorWindowController;
    bool _disposed = false;
    // Tells window and timer callbacks whether the reporter still lives.
    std::shared_ptr<TroubleReporter*> _alive;
};

// The loading screen's reporter: every window shown also reports the loading as failed.
class LoadingTroubleReporter : public TroubleReporter {
public:
    explicit LoadingTroubleReporter(std::shared_ptr<LoadingStageWatcher> loadingStageWatcher);

protected:
    void OnConnectionErrorShown(const std::string& errorMessage) override;

private:
    std::shared_ptr<LoadingStageWatcher> _loadingStageWatcher;
};

}  // namespace Corvane::UI
