#pragma once
// Watches the engine's network reachability every frame (through the engine-event proxy of the
// service's own layer) and announces each change with an info line
// "Internet reachability changed <old>-><new>". Nothing is raised until the state changes.

#include "foundation/core/services/ServiceBase.h"
#include "platform/net/Network.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Corvane::Services {

class InternetReachabilityCheckerService : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(InternetReachabilityCheckerService, "Corvane.Services", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    Platform::Event<Platform::Reachability> InternetReachabilityChanged;

    // The engine's current reachability.
    static Platform::Reachability InternetReachability() noexcept { return Platform::Network::CurrentReachability(); }

    // Notes the current state and listens to the proxy's frame event until disposed.
    void Initialize() override;

private:
    void Check();

    Platform::Reachability _lastInternetReachability = Platform::Reachability::NotReachable;
};

}  // namespace Corvane::Services
