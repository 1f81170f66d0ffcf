#pragma once
// The drawing tests' main camera in the "Permanent" layer.

#include "app/minigames/drawing/tests/DrawingTestSupport.h"

#include <memory>

#include "app/shell/ui/MainCamera.h"
#include "foundation/core/services/ServiceContainer.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tests/EngineTestSupport.h"

namespace Parlorama::Testing {

// A fresh engine and service container with the "Permanent" main camera: a 640 x 640 screen
// seen by an orthographic camera of size 5, so a 64 x 64 border at 6.4 pixels per unit centred
// on the origin fills the view and each of its pixels is 10 x 10 screen pixels.
class DrawingServicesTest : public Platform::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Kestrel::Service::ServiceContainer::Reset();
        Platform::Screen::SetResolution(640, 640);
        Platform::SceneNode& node = Platform::SceneNode::Create("Main Camera");
        node.transform().SetPosition({0, 0, -10});
        camera = &node.AddComponent<Platform::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5.0f);
        Kestrel::Service::ServiceContainer::Add("Permanent", std::make_shared<MainCamera>(camera));
    }
    void TearDown() override {
        Kestrel::Service::ServiceContainer::Reset();
        EngineTest::TearDown();
    }

    static constexpr float PixelsPerUnit = 6.4f;
    // The screen point at the centre of the border pixel (x, y).
    static Platform::Vector2 ScreenOfPixel(int x, int y) {
        return {10.0f * static_cast<float>(x) + 5.0f, 10.0f * static_cast<float>(y) + 5.0f};
    }

    Platform::Camera* camera = nullptr;
};

}  // namespace Parlorama::Testing
