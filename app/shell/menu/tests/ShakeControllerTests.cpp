/*
 * Feeds a ShakeController made-up accelerations on a started test app and counts how often its
 * Shake event fires. SetUp puts an event proxy and the controller into one service layer but
 * leaves the layer uninitialized, so each test calls InitializeLayer before its first jolt.
 * TearDown disposes the layer, which would otherwise stay registered for the next test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/shell/menu/ShakeController.h"
#include "app/testing/TestApp.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "platform/input/Input.h"

namespace Parlorama {
namespace {

using Kestrel::Service::ServiceContainer;

constexpr std::string_view Layer = "MainMenuLayer";

class ShakeControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.Start();
        ServiceContainer::Add<Corvane::Services::EngineEventProxy>(Layer, std::make_shared<Corvane::Services::EngineEventProxy>());
        shake = std::make_shared<ShakeController>(ShakeController::DefaultTimeOut, ShakeController::DefaultMagnitudeThreshold);
        ServiceContainer::Add<ShakeController>(Layer, shake);
        shake->Shake.Add([this] { ++shakes; });
    }
    void TearDown() override { ServiceContainer::Dispose(Layer); }
    // One frame of the given acceleration (in g, along y), then still.
    void Jolt(float g) {
        Platform::Input::SetAcceleration({0.0f, g, 0.0f});
        // The controller must see the jolt in a frame of its own. The zero set afterwards is first
        // read by the next frame that runs.
        app.RunFrames(1);
        Platform::Input::SetAcceleration({0.0f, 0.0f, 0.0f});
    }

    Testing::TestApp app;
    std::shared_ptr<ShakeController> shake;
    int shakes = 0;
};

TEST_F(ShakeControllerTest, OnlyAnAccelerationAboveTheThresholdCountsFromTheFirstFrame) {
    ServiceContainer::InitializeLayer(Layer);
    Jolt(2.0f);
    EXPECT_EQ(shakes, 0);
    Jolt(2.01f);
    EXPECT_EQ(shakes, 1) << "no wait after the menu opened";
}

TEST_F(ShakeControllerTest, ShakesCloserThanTheTimeOutCountOnce) {
    ServiceContainer::InitializeLayer(Layer);
    Jolt(3.0f);
    app.RunSeconds(4.0f);
    Jolt(3.0f);
    EXPECT_EQ(shakes, 1);
    // The wait is measured from the shake that counted: 4 + 1.02 s is enough, although the ignored
    // jolt was only 1.02 s ago.
    app.RunSeconds(1.02f);
    Jolt(3.0f);
    EXPECT_EQ(shakes, 2) << "5.01 s and more after the first";
    shake->InvokeShake();
    EXPECT_EQ(shakes, 3) << "by hand, whatever the time-out";
}

TEST_F(ShakeControllerTest, TheLayersDisposalEndsTheWatch) {
    ServiceContainer::InitializeLayer(Layer);
    auto& proxy = ServiceContainer::GetService<Corvane::Services::EngineEventProxy>(Layer);
    EXPECT_EQ(proxy.Updated.Count(), 1);
    shake->Dispose();
    EXPECT_EQ(proxy.Updated.Count(), 0);
    Jolt(3.0f);
    EXPECT_EQ(shakes, 0);
}

}  // namespace
}  // namespace Parlorama
