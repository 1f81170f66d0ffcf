/*
 * Checks how a camera carries points between world, viewport and screen, which cameras are listed,
 * and how the static Screen settings and render targets behave. The CameraTest helpers build a
 * tagged and placed camera node for the tests to adjust. Expected points are worked out by hand,
 * and many assume the default 1920 by 1080 screen, so a test must start from the reset state. In
 * viewport and screen points z is the distance in front of the camera in world units, not a
 * normalized depth.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Screen.h"
#include "platform/engine/tests/EngineTestSupport.h"

using namespace Platform;

namespace {

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    // The tolerance bounds the length of the difference, not each axis. A NaN in either vector
    // makes the comparison false, so it counts as a failure.
    if ((actual - expected).magnitude() <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.ToString(4) << " is not " << expected.ToString(4);
}

class CameraTest : public Testing::EngineTest {
protected:
    // Tag and position are set before the component is added, because on an active node Awake and
    // OnEnable run inside AddComponent and so find both in place.
    static Camera& MakeCamera(Vector3 position, std::string tag = "Untagged") {
        SceneNode& node = SceneNode::Create("Camera");
        node.SetTag(std::move(tag));
        node.transform().SetPosition(position);
        return node.AddComponent<Camera>();
    }
    // Orthographic, size 5, aspect 1.6 at (1, 2, -10): it sees x -7..9 and y -3..7.
    static Camera& Ortho() {
        Camera& c = MakeCamera({1, 2, -10});
        c.SetOrthographic(true);
        c.SetOrthographicSize(5);
        // Half the width is size times aspect, 5 * 1.6 = 8, which gives x from 1 - 8 = -7 to 1 + 8
        // = 9. A set aspect also no longer follows the screen.
        c.SetAspect(1.6f);
        return c;
    }
};

TEST_F(CameraTest, OrthographicViewportCentreLiesAlongForward) {
    Camera& c = Ortho();
    // Depth counts from the camera itself and not from its near plane: d = 0 gives back the
    // camera's own position, although the near plane lies 0.3 further on.
    for (float d : {0.0f, 0.3f, 10.0f, 25.0f})
        EXPECT_TRUE(Near(c.ViewportToWorldPoint({0.5f, 0.5f, d}), Vector3(1, 2, -10 + d))) << d;
    EXPECT_TRUE(Near(c.ViewportToWorldPoint({0, 0, 10}), Vector3(-7, -3, 0)));
    EXPECT_TRUE(Near(c.ViewportToWorldPoint({1, 1, 10}), Vector3(9, 7, 0)));
    // Turned to look along +x, forward is +x.
    c.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    // Four units along +x move the camera's x from 1 to 5, while y and z stay as they were.
    EXPECT_TRUE(Near(c.ViewportToWorldPoint({0.5f, 0.5f, 4}), Vector3(5, 2, -10)));
}

TEST_F(CameraTest, OrthographicVisibleRectangleMapsOntoTheScreen) {
    Camera& c = Ortho();
    // The camera's aspect of 1.6 differs from the screen's 1920 / 1080, yet its visible edges must
    // still land on the full width and height.
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    struct Case {
        Vector3 world, screen;
    };
    // In the last row x = 5 lies 12 of 16 units from the left edge, hence 0.75 w, and y = 0.5 lies
    // 3.5 of 10 units up, hence 0.35 h. Screen z is the distance from z = -10, so a world z of 5
    // gives 15.
    const Case cases[] = {
        {{-7, -3, 0}, {0, 0, 10}},
        {{9, 7, 0}, {w, h, 10}},
        {{1, 2, 5}, {w / 2, h / 2, 15}},
        {{-7, 7, -10}, {0, h, 0}},
        {{5, 0.5f, 0}, {w * 0.75f, h * 0.35f, 10}},
    };
    for (const auto& k : cases) {
        EXPECT_TRUE(Near(c.WorldToScreenPoint(k.world), k.screen)) << k.world.ToString();
        EXPECT_TRUE(Near(c.ScreenToWorldPoint(k.screen), k.world)) << k.screen.ToString();
    }
}

TEST_F(CameraTest, PerspectiveRoundTripsThroughTheScreen) {
    Camera& c = MakeCamera({3, -2, -15});
    c.transform().SetRotation(Quaternion::Euler(10, -20, 5));
    c.SetFieldOfView(50);
    const Vector3 points[] = {{0, 0, 0}, {4, 3, 2}, {-6, 1, 30}, {3, -2, -5}};
    for (const Vector3& p : points) {
        const Vector3 screen = c.WorldToScreenPoint(p);
        // A positive depth confirms that the sample lies in front of the turned camera.
        EXPECT_GT(screen.z, 0.0f);
        EXPECT_TRUE(Near(c.ScreenToWorldPoint(screen), p)) << p.ToString();
    }
    // Straight ahead at distance d lands in the screen's centre with z = d.
    const Vector3 ahead = c.transform().position() + c.transform().forward() * 7.0f;
    EXPECT_TRUE(Near(c.WorldToScreenPoint(ahead), Vector3(960, 540, 7)));
}

TEST_F(CameraTest, PerspectiveViewportEdgesFollowTheFieldOfView) {
    Camera& c = MakeCamera({0, 0, 0});
    // The angle is the full vertical one. Half of it fixes the height at a given distance, and the
    // aspect then fixes the width.
    c.SetFieldOfView(90);
    c.SetAspect(2);
    // tan(45 degrees) = 1: at distance 10 the view is 20 high and 40 wide.
    EXPECT_TRUE(Near(c.ViewportToWorldPoint({1, 1, 10}), Vector3(20, 10, 10)));
    EXPECT_TRUE(Near(c.ViewportToWorldPoint({0, 0.5f, 10}), Vector3(-20, 0, 10)));
}

TEST_F(CameraTest, MatricesAgreeWithThePointConversions) {
    for (bool ortho : {true, false}) {
        Camera& c = MakeCamera({2, 1, -8});
        c.SetOrthographic(ortho);
        c.transform().SetRotation(Quaternion::Euler(15, 30, 0));
        // The world point passes through the camera matrix first, so that matrix stands on the
        // right of the product.
        const Matrix4x4 viewProjection = c.projectionMatrix() * c.worldToCameraMatrix();
        const Vector3 p{1, 3, 4};
        const Vector4 clip = viewProjection * Vector4(p.x, p.y, p.z, 1.0f);
        const Vector3 viewport = c.WorldToViewportPoint(p);
        // After the division by w the visible range is -1 to 1, while the viewport runs from 0 to
        // 1: -1 becomes 0 and 0 becomes 0.5.
        EXPECT_NEAR(clip.x / clip.w * 0.5f + 0.5f, viewport.x, 1e-4f) << ortho;
        EXPECT_NEAR(clip.y / clip.w * 0.5f + 0.5f, viewport.y, 1e-4f) << ortho;
        // Camera space looks along -z: the depth is minus its z.
        EXPECT_NEAR(-c.worldToCameraMatrix().MultiplyPoint3x4(p).z, viewport.z, 1e-4f) << ortho;
    }
}

TEST_F(CameraTest, RaysStartOnTheNearPlane) {
    Camera& ortho = Ortho();
    const Ray r = ortho.ViewportPointToRay({0, 0, 0});
    // The viewport z of 0 is not used as a distance here: the origin sits on the near plane, 0.3
    // in front of z = -10.
    EXPECT_TRUE(Near(r.origin(), Vector3(-7, -3, -10 + 0.3f)));
    EXPECT_TRUE(Near(r.direction(), Vector3::forward));

    Camera& persp = MakeCamera({0, 0, 0});
    const Vector3 screen = persp.WorldToScreenPoint({3, 4, 12});
    const Ray ray = persp.ScreenPointToRay(screen);
    EXPECT_NEAR(ray.origin().z, 0.3f, 1e-5f);
    // With the camera at the world origin the point itself gives the direction; its length is
    // sqrt(9 + 16 + 144) = 13.
    EXPECT_TRUE(Near(ray.direction(), Vector3(3, 4, 12).normalized(), 1e-4f));
    // GetPoint measures from the ray's origin, which is already part of the way along the line, so
    // that part is taken off the 13.
    EXPECT_TRUE(Near(ray.GetPoint(13.0f - ray.origin().magnitude()), Vector3(3, 4, 12), 1e-2f));
}

TEST_F(CameraTest, AspectAndPixelRectFollowTheScreenUnlessSet) {
    Camera& c = MakeCamera({0, 0, 0});
    EXPECT_FLOAT_EQ(c.aspect(), 1920.0f / 1080.0f);
    c.SetRect({0.5f, 0, 0.5f, 1});
    EXPECT_EQ(c.pixelWidth(), 960);
    EXPECT_EQ(c.pixelHeight(), 1080);
    EXPECT_FLOAT_EQ(c.aspect(), 960.0f / 1080.0f);
    // The viewport covers the right half only.
    EXPECT_TRUE(Near(c.ViewportToScreenPoint({0, 0, 1}), Vector3(960, 0, 1)));
    // Pixel 1440 is midway between the viewport's left edge at 960 and its right edge at 1920.
    EXPECT_TRUE(Near(c.ScreenToViewportPoint({1440, 540, 1}), Vector3(0.5f, 0.5f, 1)));
    c.SetAspect(3);
    Screen::SetResolution(800, 600);
    // A set aspect survives a change of resolution. After the reset it comes from the camera's own
    // rectangle: half of 800 over 600.
    EXPECT_FLOAT_EQ(c.aspect(), 3.0f);
    c.ResetAspect();
    EXPECT_FLOAT_EQ(c.aspect(), 400.0f / 600.0f);
    c.SetPixelRect({0, 0, 800, 300});
    // The pixel rectangle is kept as fractions of the screen: 800 / 800 = 1 and 300 / 600 = 0.5.
    EXPECT_TRUE(c.rect() == Rect(0, 0, 1, 0.5f));
    // Too wide an angle is clamped to 179 degrees rather than refused with an exception.
    c.SetFieldOfView(500);
    EXPECT_FLOAT_EQ(c.fieldOfView(), 179.0f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveNode) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& untagged = MakeCamera({0, 0, 0});
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera({0, 0, 0}, "MainCamera");
    Camera& second = MakeCamera({0, 0, 0}, "MainCamera");
    // Both cameras carry the tag, and the one added earlier wins. The count below includes the
    // untagged camera too.
    EXPECT_EQ(Camera::Main(), &first);
    EXPECT_EQ(Camera::allCamerasCount(), 3);

    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    second.sceneNode().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    // The first camera is disabled and the second sits on an inactive node, which leaves the
    // untagged one.
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{&untagged});
    untagged.sceneNode().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &untagged);
    // The camera leaves the lookup at once, without a frame having to run.
    EngineObject::DestroyImmediate(untagged.sceneNode());
    EXPECT_EQ(Camera::Main(), nullptr);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &first);

    // A disabled camera on a node that becomes active stays out.
    second.SetEnabled(false);
    second.sceneNode().SetActive(true);
    // Activating the node does not touch the camera's own enabled flag, so just the first camera
    // is listed.
    EXPECT_EQ(Camera::allCamerasCount(), 1);
}

TEST_F(CameraTest, ScreenDefaultsToALandscapePhoneAndResets) {
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    EXPECT_FLOAT_EQ(Screen::dpi(), 320.0f);
    EXPECT_TRUE(Screen::safeArea() == Rect(0, 0, 1920, 1080));
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);

    // The settings are moved off their defaults first; otherwise the checks after the reset would
    // pass even if it did nothing.
    Screen::SetSafeArea({0, 0, 1920, 1040});
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    Screen::SetAutorotateToPortrait(false);
    Screen::SetDpi(480);
    Engine::Reset();
    EXPECT_TRUE(Screen::safeArea() == Rect(0, 0, 1920, 1080));
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
    EXPECT_TRUE(Screen::autorotateToPortrait());
    EXPECT_FLOAT_EQ(Screen::dpi(), 320.0f);
}

TEST_F(CameraTest, ScreenRefusesImpossibleValues) {
    EXPECT_THROW(Screen::SetResolution(0, 100), ArgumentOutOfRangeException);
    EXPECT_THROW(Screen::SetResolution(100, -1), ArgumentOutOfRangeException);
    EXPECT_THROW(Screen::SetSafeArea({0, 0, 1921, 1080}), ArgumentOutOfRangeException);
    EXPECT_THROW(Screen::SetSafeArea({-1, 0, 10, 10}), ArgumentOutOfRangeException);
    EXPECT_THROW(Screen::SetDpi(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(Screen::SetOrientation(static_cast<ScreenOrientation>(9)), ArgumentOutOfRangeException);
    // A refused resolution must leave the previous size in place.
    EXPECT_EQ(Screen::width(), 1920);
    // The empty safe area is a value callers compare against.
    Screen::SetSafeArea(Rect::zero);
    EXPECT_TRUE(Screen::safeArea() == Rect::zero);
}

TEST_F(CameraTest, ScreenOrientationTurnsTheScreen) {
    Screen::SetSafeArea({0, 0, 1920, 1040});
    Screen::SetOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    // Turning the screen drops the custom safe area: the 1040 high one is not rotated but replaced
    // by the whole new screen.
    EXPECT_TRUE(Screen::safeArea() == Rect(0, 0, 1080, 1920));
    Screen::SetOrientation(ScreenOrientation::AutoRotation);
    // AutoRotation names no particular side, so the portrait size stays until a fixed orientation
    // is set.
    EXPECT_EQ(Screen::width(), 1080);
    Screen::SetOrientation(ScreenOrientation::LandscapeRight);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeRight);
}

TEST_F(CameraTest, ARenderTargetIsHeldWeaklyAndSharedByCopies) {
    Camera& camera = MakeCamera({0, 0, -10});
    EXPECT_EQ(camera.renderTarget(), nullptr);  // the screen
    RenderTexture& target = RenderTexture::Create(512, 256, 16, "Logo3D");
    EXPECT_EQ(target.width(), 512);
    EXPECT_EQ(target.height(), 256);
    EXPECT_EQ(target.depth(), 16);
    camera.SetRenderTarget(target);
    EXPECT_EQ(camera.renderTarget(), &target);
    Camera* copy = EngineObject::Instantiate(camera.sceneNode()).GetComponent<Camera>();
    ASSERT_NE(copy, nullptr);
    // Copying the node copies the reference, not the texture, so both cameras draw into the same
    // target until one is given another.
    EXPECT_EQ(copy->renderTarget(), &target);
    copy->SetRenderTarget(nullptr);
    EXPECT_EQ(copy->renderTarget(), nullptr);
    EXPECT_EQ(camera.renderTarget(), &target);
    EngineObject::DestroyImmediate(target);
    // Nobody clears the camera's target here; the weak reference reads as null once the texture is
    // destroyed.
    EXPECT_EQ(camera.renderTarget(), nullptr);

    struct Bad {
        int width, height, depth;
    };
    // The rows are refused for a zero width, a height of 16385, a depth of 8 and a negative
    // height.
    for (const Bad& bad : {Bad{0, 4, 24}, Bad{4, 16385, 24}, Bad{4, 4, 8}, Bad{4, -1, 0}})
        EXPECT_THROW(RenderTexture::Create(bad.width, bad.height, bad.depth), ArgumentOutOfRangeException)
            << bad.width << " x " << bad.height << " depth " << bad.depth;
}

}  // namespace
