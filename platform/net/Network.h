#pragma once
// What the engine knows of the device's network: its reachability, which the platform glue (and
// tests) set. Reachable through a local network at start and after Engine::Reset.

#include "platform/runtime/Type.h"

namespace Platform {

// The names are the texts the system sends (ToString).
enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
PLATFORM_ENUM(Reachability, "Platform", NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork)

class Network {
public:
    Network() = delete;

    static Reachability CurrentReachability() noexcept;
    static void SetReachability(Reachability reachability);
};

}  // namespace Platform
