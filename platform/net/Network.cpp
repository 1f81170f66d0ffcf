/*
 * Keeps one process-wide reachability value, which stays as last set until a reset.
 */
#include "platform/net/Network.h"

#include "platform/engine/FrameHooks.h"

namespace Platform {

namespace {

Reachability g_reachability = Reachability::ReachableViaLocalAreaNetwork;

}  // namespace

Reachability Network::CurrentReachability() noexcept { return g_reachability; }

void Network::SetReachability(Reachability reachability) {
    // The static registers the reset hook once, on the first call, however often the value
    // changes.
    static const bool resetHooked =
        (FrameHooks::AddReset([] { g_reachability = Reachability::ReachableViaLocalAreaNetwork; }), true);
    (void)resetHooked;
    g_reachability = reachability;
}

}  // namespace Platform
