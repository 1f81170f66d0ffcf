/*
 * Compares the reachability on each proxy frame with the last one seen, so changes are noticed
 * only after Initialize has run, and disposal removes the same handler by its token.
 */
#include "framework/services/connection/InternetReachabilityCheckerService.h"

#include "framework/services/engine/EngineEventProxy.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Format.h"

namespace Corvane::Services {

void InternetReachabilityCheckerService::Initialize() {
    // Taken before the handler is added; otherwise the first Check would compare with the field's
    // NotReachable default and could report the start-up state as a change.
    _lastInternetReachability = InternetReachability();
    EngineEventProxy& proxy = CurrentServices().GetService<EngineEventProxy>();
    const Platform::EventToken token = proxy.Updated.Add([this] { Check(); });
    // The layer drops its services only after disposing them all, so the proxy outlives this.
    AddDisposable([&proxy, token] { proxy.Updated.Remove(token); });
}

void InternetReachabilityCheckerService::Check() {
    const Platform::Reachability current = InternetReachability();
    if (current == _lastInternetReachability) return;
    Platform::Debug::Log(Platform::Format(Platform::Culture::Invariant(), "Internet reachability changed {0}->{1}",
                                          Platform::EnumTraits<Platform::Reachability>::ToString(_lastInternetReachability),
                                          Platform::EnumTraits<Platform::Reachability>::ToString(current)));
    // Stored ahead of the event, so a throwing handler cannot make the next frame announce the
    // same change again.
    _lastInternetReachability = current;
    InternetReachabilityChanged.Invoke(current);
}

}  // namespace Corvane::Services
