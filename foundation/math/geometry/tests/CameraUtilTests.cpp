/*
 * Checks the camera helpers against views small enough to work out by hand. Each test builds its
 * cameras on fresh nodes inside the engine fixture, then compares sizes, positions or projected
 * points. Orthographic cases rest on height = 2 x size and width = height x aspect; perspective
 * cases mostly use a 90 degree field of view, where half the visible height equals the distance.
 */
#include <gtest/gtest.h>

#include "foundation/math/geometry/CameraUtil.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tests/EngineTestSupport.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Engine {
namespace {

using Platform::Camera;
using Platform::Vector2;
using Platform::Vector3;

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    // Compares by distance, so the tolerance bounds the error of the whole vector and not of each
    // axis.
    if ((actual - expected).magnitude() <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.ToString(5) << " is not " << expected.ToString(5);
}

class CameraUtilTest : public Platform::Testing::EngineTest {
protected:
    static Camera& MakeCamera(Vector3 position) {
        Platform::SceneNode& node = Platform::SceneNode::Create("camera");
        node.transform().SetPosition(position);
        return node.AddComponent<Camera>();
    }
    // Orthographic, size 5, aspect 1.6: it sees 16 x 10 world units.
    static Camera& Ortho(Vector3 position) {
        Camera& camera = MakeCamera(position);
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(5);
        camera.SetAspect(1.6f);
        return camera;
    }
};

// Size is half the height of the box: 6 gives 3 and 1 gives 0.5. Width plays no part, as the
// second box is 4 wide while the view then shows only 1.6. The camera keeps its z of -10.
TEST_F(CameraUtilTest, SetBoundsFitsTheHeightAndCentresTheCamera) {
    Camera& camera = Ortho({7, 7, -10});
    CameraUtil::SetBounds(&camera, {-4, -3}, {4, 3});
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 3);
    EXPECT_TRUE(camera.transform().position().Equals(Vector3(0, 0, -10)));
    CameraUtil::SetBounds(&camera, {2, 10}, {6, 11});
    EXPECT_FLOAT_EQ(camera.orthographicSize(), 0.5f);
    EXPECT_TRUE(camera.transform().position().Equals(Vector3(4, 10.5f, -10)));
}

TEST_F(CameraUtilTest, VisibleSizeAndBoundsFollowTheAspect) {
    Camera& camera = Ortho({1, 2, -10});
    EXPECT_TRUE(CameraUtil::GetOrthographicSize(&camera).Equals(Vector2(16, 10)));
    EXPECT_FLOAT_EQ(CameraUtil::GetOrthographicWidth(&camera), 16);
    // The x at which the camera's left edge falls on 0: half the width of 16, whatever the
    // camera's present x.
    EXPECT_FLOAT_EQ(CameraUtil::GetAlignedPositionXMin(&camera, 0), 8);
    const Platform::Bounds bounds = CameraUtil::GetOrthographicBounds(&camera);
    EXPECT_TRUE(bounds.center.Equals(Vector3(1, 2, -10)));
    EXPECT_TRUE(bounds.size().Equals(Vector3(16, 10, 0)));
}

TEST_F(CameraUtilTest, AMissingCameraIsAnArgumentError) {
    // The unary plus turns each lambda into a plain function pointer, which gives the list a
    // single element type.
    for (auto call : {+[](const Camera* c) { CameraUtil::GetOrthographicSize(c); },
                      +[](const Camera* c) { CameraUtil::GetOrthographicBounds(c); },
                      +[](const Camera* c) { CameraUtil::GetOrthographicWidth(c); }}) {
        try {
            call(nullptr);
            ADD_FAILURE() << "no error for a null camera";
        } catch (const Platform::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), "camera");
        }
    }
    // A camera destroyed since: its handle yields null.
    Platform::Ref<Camera> camera = Ortho({0, 0, -10});
    Platform::EngineObject::DestroyImmediate(camera);
    EXPECT_THROW(CameraUtil::GetOrthographicBounds(camera.Get()), Platform::ArgumentNullException);
    EXPECT_THROW(CameraUtil::SetBounds(camera.Get(), {0, 0}, {1, 1}), Platform::ArgumentNullException);
}

// Position, rotation and field of view are carried over, but the target keeps its own scale of 2.
// Rotations are compared by the angle between them because a quaternion and its negative mean the
// same turn.
TEST_F(CameraUtilTest, SettingsCarryPlacementAndFieldOfViewToAnotherCamera) {
    Camera& source = MakeCamera({3, -4, 5});
    source.transform().SetRotation(Platform::Quaternion::Euler(10, 20, 30));
    source.SetFieldOfView(42);
    Camera& target = MakeCamera({0, 0, 0});
    target.transform().SetLocalScale({2, 2, 2});

    const CameraMatrixData settings = CameraUtil::GetSettings(&source);
    EXPECT_EQ(settings.Fov, 42);
    CameraUtil::SetSettings(&target, settings);
    EXPECT_TRUE(Near(target.transform().position(), {3, -4, 5}));
    EXPECT_LT(Platform::Quaternion::Angle(target.transform().rotation(), source.transform().rotation()), 0.01f);
    EXPECT_EQ(target.fieldOfView(), 42);
    EXPECT_TRUE(target.transform().localScale().Equals(Vector3(2, 2, 2)));
}

TEST_F(CameraUtilTest, ScreenRectangleEnclosesTheProjectedCorners) {
    // 1920 x 1080 pixels, size 5: the camera at (0, 0, -10) sees x +-8.889 and y +-5.
    Camera& camera = MakeCamera({0, 0, -10});
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(5);
    // 1080 pixels over 10 units is 108 pixels per unit, so the box of +-1 covers 960 +- 108 by 540
    // +- 108. The z values are distances from the camera: -1 and 1 seen from -10 give 9 and 11.
    const Platform::Bounds screen = CameraUtil::ScreenRectangle(Platform::Bounds({0, 0, 0}, {2, 2, 2}), &camera);
    EXPECT_TRUE(Near(screen.min(), {852, 432, 9}, 1e-2f));
    EXPECT_TRUE(Near(screen.max(), {1068, 648, 11}, 1e-2f));
}

TEST_F(CameraUtilTest, ViewportPointToWorldGivesTheWorldXAtTheDepthOfAPlane) {
    // The view is 16 wide around x = 3, so its edges are at 11 and -5. The plane's depth, 0 or 20,
    // does not matter without perspective.
    Camera& ortho = Ortho({3, 0, -10});
    EXPECT_NEAR(CameraUtil::ViewportPointToWorld(&ortho, 1, 0.5f, 0), 11, 1e-4f);
    EXPECT_NEAR(CameraUtil::ViewportPointToWorld(&ortho, 0, 0, 20), -5, 1e-4f);

    Camera& perspective = MakeCamera({0, 0, -10});
    perspective.SetFieldOfView(90);
    perspective.SetAspect(2);
    // At depth 10 a 90 degree camera sees y +-10 and, at aspect 2, x +-20.
    EXPECT_NEAR(CameraUtil::ViewportPointToWorld(&perspective, 1, 0.5f, 0), 20, 1e-3f);
    // Viewport x 0.25 is halfway from the centre to the left edge, so it gives -20 / 2 = -10; the
    // viewport y of 0.9 does not change the x.
    EXPECT_NEAR(CameraUtil::ViewportPointToWorld(&perspective, 0.25f, 0.9f, 0), -10, 1e-3f);
}

TEST_F(CameraUtilTest, PerspectiveSizingFormulas) {
    // Half the height is distance x tan(half the angle): tan 45 = 1 keeps 10 as 10 in both
    // directions, and tan 30 = 0.577 scales the 3.
    EXPECT_NEAR(CameraUtil::CalculateOrthoSize(90, 10), 10, 1e-5f);
    EXPECT_NEAR(CameraUtil::CalculateZDistanceForOrtho(90, 10), 10, 1e-5f);
    EXPECT_NEAR(CameraUtil::CalculateOrthoSize(60, 3), 3 * 0.57735027f, 1e-5f);

    // Set before the width formulas, whose expected values rest on this 2:1 screen: half the
    // height is 10 at distance 10, so half the width is 20 and the full width 40.
    Platform::Screen::SetResolution(2000, 1000);
    EXPECT_NEAR(CameraUtil::CalculateViewHalfWidthSize(90, 10), 20, 1e-4f);
    EXPECT_NEAR(CameraUtil::CalculateFrustrumWidth(90, 10), 40, 1e-4f);
    // The 40 passed here is the full width from the line above, and the result is the distance of
    // 10 it came from.
    EXPECT_NEAR(CameraUtil::CalculateZDistanceForHalfWidth(90, 40), 10, 1e-4f);
}

}  // namespace
}  // namespace Kestrel::Engine
