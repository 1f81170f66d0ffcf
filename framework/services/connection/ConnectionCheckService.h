#pragma once
// A ConnectionChecker as a service with an availability flag: IsAvailable is true from
// Initialize until the first failed probe, then follows the checker's announcements (set
// before AvailableChanged is raised). Disposing the service stops the probes.

#include <memory>
#include <string>
#include <vector>

#include "foundation/core/services/ServiceBase.h"
#include "framework/services/connection/ConnectionChecker.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Corvane::Services {

class ConnectionCheckService : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(ConnectionCheckService, "Corvane.Services", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    explicit ConnectionCheckService(std::vector<std::string> urls) : _urls(std::move(urls)) {}

    Platform::Event<bool> AvailableChanged;
    bool IsAvailable = false;

    void Initialize() override;

    // Null before Initialize.
    const std::shared_ptr<ConnectionChecker>& Checker() const noexcept { return _checker; }

private:
    std::vector<std::string> _urls;
    std::shared_ptr<ConnectionChecker> _checker;
};

}  // namespace Corvane::Services
