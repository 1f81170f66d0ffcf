#pragma once
// Whether cloud speech can be used right now: an error counter, 0 meaning available, fed by a
// probe of the speech service's address every 10 seconds (a failure adds 1, a success clears
// it) and by the recognizer's outcomes (a result or any error clears it, a network retry adds 1
// and asks the user to check the connection). AvailableChanged follows every change, also when
// the value stays the same.
//
// The no-internet message shows only its OK button and plays the parent prompt while open. Once
// OK was pressed it stays forgotten-but-held, so no new message opens until HideNoInternetWindow
// or a recognizer outcome.

#include <atomic>
#include <cstdint>
#include <memory>

#include "app/conversation/recognition/IRecognitionManager.h"
#include "foundation/core/services/ServiceBase.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Corvane::Core {
class ConnectionChecker;
}
namespace Corvane::Services {
class CallParentsService;
}
namespace Corvane::UI {
class ConfirmWindowController;
}

namespace Parlorama {

class ParloramaAccount;
class UIController;

class RecognitionAvailabilityService : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(RecognitionAvailabilityService, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    static constexpr float ProbePeriodSeconds = 10.0f;
    static constexpr std::string_view MessageTid = "Advertise_CheckConnectionMessage";

    Platform::Event<> OkButtonPressed;
    Platform::Event<> AvailableChanged;

    RecognitionAvailabilityService() = default;

    void Initialize() override;

    bool Available() const noexcept { return _errorCounter.load() == 0; }
    std::int32_t ErrorCounter() const noexcept { return _errorCounter.load(); }

    void ShowNoInternetWindow();
    void HideNoInternetWindow();

private:
    void Increment();
    void Clear();
    void HandleProbe(bool reachable);
    void HandleRetryOnNetworkErrorStarted();
    void HandleOutcome(bool logResult);

    IRecognitionManager* _recognitionManager = nullptr;
    UIController* _uiController = nullptr;
    std::shared_ptr<Corvane::UI::ConfirmWindowController> _window;
    Corvane::Services::CallParentsService* _callParentsPlayback = nullptr;
    std::shared_ptr<Corvane::Core::ConnectionChecker> _connectionChecker;
    std::atomic<std::int32_t> _errorCounter{0};
    ParloramaAccount* _account = nullptr;
    // Gone once disposed: a window made later is closed at once.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

protected:
    void OnDispose() override;
};

}  // namespace Parlorama
