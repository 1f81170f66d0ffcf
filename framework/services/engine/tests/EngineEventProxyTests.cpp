/*
 * Runs engine frames by hand and checks which proxy handlers are called, in what order and until
 * when. Each test puts a proxy into a service layer; apart from the argument checks, the tests
 * then add callbacks that count or record their calls, step the engine by frames of fixed length
 * and compare the result. Engine and service container are shared global state, so the fixture
 * resets both before and after each test. Expected counts follow from the number of frames times
 * their length.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"

namespace EngineEventProxyTests {

using Corvane::Services::EngineEventProxy;
using Kestrel::Service::ServiceContainer;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class EngineEventProxyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        ServiceContainer::Reset();
    }
    // The reverse of SetUp: the services are let go first, while the engine that owns their nodes
    // has not yet been reset.
    void TearDown() override {
        ServiceContainer::Reset();
        Platform::Engine::Reset();
    }

    // A proxy added to the layer and the layer initialized; the test keeps it past its layer.
    EngineEventProxy& MakeProxy(std::string_view layer) {
        auto proxy = std::make_shared<EngineEventProxy>();
        ServiceContainer::Add<EngineEventProxy>(layer, proxy);
        ServiceContainer::InitializeLayer(layer);
        _kept.push_back(proxy);
        return *proxy;
    }

    // Keeps the references returned by MakeProxy valid after a layer is disposed, so a test can
    // still question a disposed proxy. The proxies go with the fixture, after TearDown.
    std::vector<std::shared_ptr<EngineEventProxy>> _kept;

    // The names of the live root nodes of every loaded scene.
    static std::vector<std::string> RootNames() {
        std::vector<std::string> names;
        Platform::EngineObject::ForEachSceneObject(true, [&names](Platform::EngineObject& o) {
            // The walk also meets components and child nodes. The cast drops whatever is not a
            // node, and the parent test drops nodes below a root.
            if (auto* node = dynamic_cast<Platform::SceneNode*>(&o); node != nullptr && node->transform().parent() == nullptr)
                names.push_back(node->name());
            // True carries the walk on to the next object; the first test relies on this to find
            // both proxies' nodes.
            return true;
        });
        return names;
    }
};

TEST_F(EngineEventProxyTest, EachLayersProxyRaisesItsFrameEventsUntilItsLayerIsDisposed) {
    EngineEventProxy& permanent = MakeProxy("Permanent");
    EngineEventProxy& data = MakeProxy("Data");
    EXPECT_THAT(RootNames(), ElementsAre("EngineEventProxy_Permanent", "EngineEventProxy_Data"));
    Platform::Engine::RunFrame(0.01f);  // the components start; physics steps begin the frame after

    std::vector<std::string> heard;
    permanent.FixedUpdated.Add([&heard] { heard.push_back("P.FixedUpdated"); });
    permanent.Updated.Add([&heard] { heard.push_back("P.Updated"); });
    permanent.LateUpdated.Add([&heard] { heard.push_back("P.LateUpdated"); });
    permanent.ApplicationFocused.Add([&heard](bool focus) { heard.push_back(focus ? "P.Focus" : "P.NoFocus"); });
    data.Updated.Add([&heard] { heard.push_back("D.Updated"); });
    data.Updated.Add([&heard] { heard.push_back("D.Updated2"); });

    Platform::Engine::RunFrame(0.02f);
    // Both proxies get their Updated before either gets LateUpdated, because the engine finishes
    // one phase for all components before the next. Within Data the two handlers keep the order in
    // which they were added.
    EXPECT_THAT(heard, ElementsAre("P.FixedUpdated", "P.Updated", "D.Updated", "D.Updated2", "P.LateUpdated"));

    heard.clear();
    // Focus is raised during this call and not in a later frame, so P.NoFocus comes first in the
    // list. Data has no focus handler and adds nothing.
    Platform::Application::SetFocus(false);
    ServiceContainer::Dispose("Data");
    Platform::Engine::RunFrame(0.02f);
    Platform::Engine::RunFrame(0.02f);
    // One focus entry plus two frames of three Permanent events makes seven. Data's handlers are
    // still registered on the kept proxy, but nothing raises them any more.
    EXPECT_THAT(heard, ElementsAre("P.NoFocus", "P.FixedUpdated", "P.Updated", "P.LateUpdated", "P.FixedUpdated",
                                   "P.Updated", "P.LateUpdated"));
    EXPECT_EQ(data.ProxySceneNode(), nullptr);
    EXPECT_THAT(RootNames(), ElementsAre("EngineEventProxy_Permanent"));
}

TEST_F(EngineEventProxyTest, NothingIsRaisedBeforeInitializeAndTheNodeSurvivesSceneLoads) {
    auto proxy = std::make_shared<EngineEventProxy>();
    ServiceContainer::Add<EngineEventProxy>("Permanent", proxy);
    int updates = 0;
    proxy->Updated.Add([&updates] { ++updates; });
    // This frame runs with a handler added but no node made, so the count must stay at 0. The same
    // handler works after InitializeLayer without being added again.
    Platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(proxy->ProxySceneNode(), nullptr);

    ServiceContainer::InitializeLayer("Permanent");
    Platform::SceneManager::LoadScene(Platform::SceneDescription{"Next", "", nullptr});
    Platform::Engine::RunFrames(2, 0.02f);
    // Two frames after the scene load give two calls: the component neither went with the old
    // scene nor was doubled.
    EXPECT_EQ(updates, 2);
    ASSERT_NE(proxy->ProxySceneNode(), nullptr);
    EXPECT_EQ(proxy->ProxySceneNode()->scene().name(), "KeptAcrossSceneLoads");
}

TEST_F(EngineEventProxyTest, DisposingHandlersRunOnceWhileTheNodeStillExists) {
    EngineEventProxy& proxy = MakeProxy("MainMenuLayer");
    // The Ref does not keep the node alive; it turns empty once the node is destroyed, which the
    // last checks use.
    Platform::Ref<Platform::SceneNode> node = proxy.ProxySceneNode();
    std::vector<bool> nodeFound;
    proxy.Disposing.Add([&] { nodeFound.push_back(node && Platform::EngineObject::FindFirst<Corvane::Services::EngineEventProxyComponent>() != nullptr); });

    Platform::RecordingLogSink log;
    proxy.Dispose();
    // The second call must log the error and raise nothing, so nodeFound keeps a single entry.
    proxy.Dispose();
    Platform::Engine::RunFrame(0.02f);
    EXPECT_THAT(nodeFound, ElementsAre(true));
    EXPECT_FALSE(node);
    EXPECT_TRUE(log.Contains(Platform::LogType::Error, "Object already disposed Corvane.Services.EngineEventProxy"));
}

TEST_F(EngineEventProxyTest, AThrowingHandlerEndsThatFramesWalkAndIsLoggedByTheEngine) {
    EngineEventProxy& proxy = MakeProxy("Permanent");
    std::vector<std::string> heard;
    proxy.Updated.Add([&heard] {
        heard.push_back("first");
        throw std::runtime_error("boom");
    });
    proxy.Updated.Add([&heard] { heard.push_back("second"); });
    proxy.LateUpdated.Add([&heard] { heard.push_back("late"); });
    Platform::RecordingLogSink log;
    Platform::Engine::RunFrame(0.02f);
    // LateUpdate is a separate engine callback, so "late" is still heard in the same frame
    // although "second" was skipped.
    EXPECT_THAT(heard, ElementsAre("first", "late"));
    EXPECT_TRUE(log.Contains(Platform::LogType::Error, "boom"));
}

TEST_F(EngineEventProxyTest, APeriodicalUpdaterCallsEveryPeriodOfUnscaledTimeUntilItsProxyGoes) {
    EngineEventProxy& proxy = MakeProxy("Permanent");
    // With scaled time standing still, calls can come from unscaled time alone.
    Platform::Time::SetTimeScale(0.0f);
    std::vector<float> calls;
    auto updater = proxy.CreatePeriodicalUpdater(1.0f, [&calls] { calls.push_back(Platform::Time::unscaledTime()); });
    // 14 frames of 0.25 s make 3.5 s: calls fall at 1, 2 and 3 s, and the remaining half second is
    // too short for a fourth.
    Platform::Engine::RunFrames(14, 0.25f);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_FLOAT_EQ(calls[0], 1.0f);
    EXPECT_FLOAT_EQ(calls[1], 2.0f);
    EXPECT_FLOAT_EQ(calls[2], 3.0f);

    ServiceContainer::Dispose("Permanent");
    EXPECT_TRUE(updater->Disposed());
    // Two more seconds, up to 5.5 s, would have brought the calls at 4 and 5 s if the updater were
    // still running.
    Platform::Engine::RunFrames(8, 0.25f);
    EXPECT_EQ(calls.size(), 3u);
    updater->Dispose();  // after its proxy: nothing more
    EXPECT_TRUE(updater->Disposed());
}

TEST_F(EngineEventProxyTest, AnUpdaterDisposedFirstStopsOnceAndLeavesTheOthersRunning) {
    EngineEventProxy& proxy = MakeProxy("Permanent");
    int first = 0;
    int second = 0;
    auto disposedEarly = proxy.CreatePeriodicalUpdater(0.5f, [&first] { ++first; });
    auto keptRunning = proxy.CreatePeriodicalUpdater(0.5f, [&second] { ++second; });
    // 0.75 s pass, so each updater has been called once, at 0.5 s.
    Platform::Engine::RunFrames(3, 0.25f);
    disposedEarly->Dispose();
    disposedEarly->Dispose();
    EXPECT_TRUE(disposedEarly->Disposed());
    EXPECT_EQ(proxy.Disposing.Count(), 1);  // only the other updater still listens
    // The clock reaches 1.75 s. The kept updater adds its calls at 1.0 and 1.5 s and comes to 3,
    // while the disposed one stays at 1.
    Platform::Engine::RunFrames(4, 0.25f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 3);

    proxy.Dispose();
    EXPECT_TRUE(keptRunning->Disposed());
    Platform::Engine::RunFrames(4, 0.25f);
    EXPECT_EQ(second, 3);
}

TEST_F(EngineEventProxyTest, APeriodMustBeFiniteAndAboveZero) {
    EngineEventProxy& proxy = MakeProxy("Permanent");
    // NaN is listed because it fails every ordered comparison, so a check written as period <= 0
    // alone would let it through.
    for (const float period : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(period);
        try {
            proxy.CreatePeriodicalUpdater(period, [] {});
            ADD_FAILURE() << "no exception";
        } catch (const Platform::ArgumentOutOfRangeException& error) {
            EXPECT_THAT(error.Message(), ::testing::HasSubstr("period"));
        }
    }
    EXPECT_THROW(proxy.CreatePeriodicalUpdater(1.0f, nullptr), Platform::ArgumentNullException);
    // A rejected call must leave no updater subscribed to the proxy's Disposing.
    EXPECT_EQ(proxy.Disposing.Count(), 0);
}

}  // namespace EngineEventProxyTests
