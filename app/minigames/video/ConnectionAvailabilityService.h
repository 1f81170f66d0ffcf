#pragma once
// Whether the video server can be reached: its address is probed every 10 seconds, and each
// change of the answer is raised once. A loss shows the check-your-connection message (only its
// OK button) with the voice that asks for a parent; the message is remembered until the server
// answers again, so one loss shows it once. An address that is no absolute http or https URL is
// never probed: the server counts as lost from the start.

#include <memory>
#include <string>
#include <string_view>

#include "foundation/core/services/ServiceBase.h"
#include "platform/runtime/Event.h"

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

class UIController;

class ConnectionAvailabilityService : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(ConnectionAvailabilityService, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    static constexpr float PeriodSeconds = 10.0f;
    static constexpr std::string_view MessageTid = "Advertise_CheckConnectionMessage";

    Platform::Event<bool> OnAvailableChanged;

    ConnectionAvailabilityService() = default;

    void Initialize() override;

    // Starts probing url (once; the game calls it when it is built, maybe before Initialize).
    void SetUrl(std::string url);
    bool Available() const noexcept { return _available; }
    const std::string& Url() const noexcept { return _url; }

    void ShowNoInternetWindow();
    void HideNoInternetWindow();

protected:
    void OnDispose() override;

private:
    void HandleCompleted(bool ok);
    void TakeServices();

    UIController* _uiController = nullptr;
    std::shared_ptr<Corvane::UI::ConfirmWindowController> _window;
    Corvane::Services::CallParentsService* _callParentsPlayback = nullptr;
    std::shared_ptr<Corvane::Core::ConnectionChecker> _connectionChecker;
    bool _available = true;
    bool _servicesTaken = false;
    std::string _url;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Parlorama
