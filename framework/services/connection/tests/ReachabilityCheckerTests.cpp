/*
 * Runs the reachability service in a container layer together with its proxy, switching the
 * network state between short runs of frames and checking that each switch yields one event and
 * one log line until the layer is disposed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/connection/InternetReachabilityCheckerService.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/services/tests/ServicesTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/net/Network.h"

namespace Corvane::Testing {
namespace {

using Kestrel::Service::ServiceContainer;
using Platform::Reachability;
using Services::InternetReachabilityCheckerService;

class ReachabilityCheckerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Initialize looks the proxy up among its own layer's services, so both are registered in
        // the same layer.
        ServiceContainer::GetLayerSafe("Menu").Add<Services::EngineEventProxy>(std::make_shared<Services::EngineEventProxy>());
        checker = std::make_shared<InternetReachabilityCheckerService>();
        ServiceContainer::GetLayerSafe("Menu").Add<InternetReachabilityCheckerService>(checker);
        checker->InternetReachabilityChanged.Add([this](Reachability r) { seen.push_back(r); });
    }

    std::shared_ptr<InternetReachabilityCheckerService> checker;
    std::vector<Reachability> seen;
};

TEST_F(ReachabilityCheckerTest, EachChangeIsAnnouncedOnceFromTheLayersProxy) {
    // This starting value becomes the baseline when the layer is initialised, and so the left side
    // of the first log line.
    EXPECT_EQ(InternetReachabilityCheckerService::InternetReachability(), Reachability::ReachableViaLocalAreaNetwork);
    ServiceContainer::InitializeLayer("Menu");
    Platform::Engine::RunFrames(3, 0.02f);
    EXPECT_TRUE(seen.empty()) << "nothing until the state changes";

    // Three frames per state: a checker that failed to remember the new state would announce it
    // three times.
    Platform::Network::SetReachability(Reachability::NotReachable);
    Platform::Engine::RunFrames(3, 0.02f);
    Platform::Network::SetReachability(Reachability::ReachableViaCarrierDataNetwork);
    Platform::Engine::RunFrames(3, 0.02f);
    EXPECT_EQ(seen, (std::vector<Reachability>{Reachability::NotReachable, Reachability::ReachableViaCarrierDataNetwork}));
    EXPECT_EQ(Lines("Internet reachability changed ReachableViaLocalAreaNetwork->NotReachable"), 1);
    EXPECT_EQ(Lines("Internet reachability changed NotReachable->ReachableViaCarrierDataNetwork"), 1);

    ServiceContainer::Dispose("Menu");
    // Differs from the last state seen, carrier data, so a handler still attached would add a
    // third entry.
    Platform::Network::SetReachability(Reachability::NotReachable);
    Platform::Engine::RunFrames(3, 0.02f);
    EXPECT_EQ(seen.size(), 2u) << "a disposed checker watches no more";
}

}  // namespace
}  // namespace Corvane::Testing
