/*
 * Checks that the reachability reported by Network is a setting with a default, changed by
 * SetReachability and restored by an engine reset, and that its names are fixed texts.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/net/Network.h"

namespace Platform {
namespace {

TEST(Network, ReachabilityIsTheLocalNetworkUntilSetAndAgainAfterReset) {
    EXPECT_EQ(Network::CurrentReachability(), Reachability::ReachableViaLocalAreaNetwork);
    Network::SetReachability(Reachability::NotReachable);
    EXPECT_EQ(Network::CurrentReachability(), Reachability::NotReachable);
    // The value outlives a single test, so without this reset the change would leak into later
    // ones.
    Engine::Reset();
    EXPECT_EQ(Network::CurrentReachability(), Reachability::ReachableViaLocalAreaNetwork);
}

// The texts leave the program, so renaming an enumerator must not change them.
TEST(Network, ReachabilityNamesAreTheTextsSent) {
    EXPECT_EQ(ToString(Reachability::NotReachable), "NotReachable");
    EXPECT_EQ(ToString(Reachability::ReachableViaCarrierDataNetwork), "ReachableViaCarrierDataNetwork");
    EXPECT_EQ(ToString(Reachability::ReachableViaLocalAreaNetwork), "ReachableViaLocalAreaNetwork");
}

}  // namespace
}  // namespace Platform
