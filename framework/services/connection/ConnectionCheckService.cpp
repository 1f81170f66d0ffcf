/*
 * Wraps a ConnectionChecker, copying each announcement into IsAvailable before passing it on to
 * the service's own listeners.
 */
#include "framework/services/connection/ConnectionCheckService.h"

namespace Corvane::Services {

void ConnectionCheckService::Initialize() {
    _checker = std::make_shared<ConnectionChecker>();
    IsAvailable = _checker->HasInternet();
    _checker->AvailableChanged.Add([this](bool available) {
        IsAvailable = available;
        AvailableChanged.Invoke(available);
    });
    // Comes after the subscription, because Init starts the first pass.
    _checker->Init(_urls);
    AddDisposable(_checker);
}

}  // namespace Corvane::Services
