#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundation/components/cameras/Anchor2Camera.h"
#include "foundation/components/cameras/BoundedBlickMover.h"
#include "foundation/components/cameras/BoundedCamera.h"
#include "foundation/components/cameras/BoundedDraggableObject.h"
#include "foundation/components/cameras/DraggableCamera.h"
#include "foundation/components/cameras/FloatChangeBuffer.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/input/tests/InputTestSupport.h"

using namespace Platform;
using namespace Corvane::Lib::Cameras;
using Corvane::Lib::Util::FloatChangeBuffer;
using Platform::Testing::Near;

namespace {

using CameraTest = Testing::InputTest;

TEST_F(CameraTest, TheChangeBufferSumsTheValuesOfItsWindow) {
    FloatChangeBuffer buffer(30);
    Engine::RunFrame(0.1f);
    EXPECT_EQ(buffer.GetAverage(0.3f), 0.0f);  // new slots hold zeros
    buffer.Add(5);
    buffer.Reset();
    EXPECT_EQ(buffer.GetAverage(0.3f), 0.0f);
    buffer.Add(1);
    buffer.Add(2);
    EXPECT_EQ(buffer.GetAverage(0.3f), 3.0f);
    Engine::RunFrame(0.2f);
    buffer.Add(4);
    EXPECT_EQ(buffer.GetAverage(0.3f), 7.0f);
    EXPECT_EQ(buffer.GetAverage(0.1f), 4.0f);  // the first two are 0.2 s old
    for (int i = 0; i < 40; ++i) buffer.Add(1);
    EXPECT_EQ(buffer.GetAverage(100.0f), 30.0f);  // only the 30 newest are held

    // Without the mend a buffer without slots failed at its first use.
    EXPECT_THROW(FloatChangeBuffer(0), ArgumentOutOfRangeException);
    EXPECT_NO_THROW(FloatChangeBuffer(1).Add(1));
}

// A 20 x 4 unit object (border box centred on it) seen by the test camera's 10 x 10 view.
class BoundedObjectTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        SceneNode& node = Box("object", {0, 0}, {20, 20});
        object = &node.AddComponent<BoundedDraggableObject>();
        object->ObjectBorderBounds = Bounds(Vector3::zero, Vector3(20, 20, 0));
        object->ConstraintCamera = Ref<Camera>(camera);
    }
    Vector3 Position() const { return object->transform().position(); }
    // A drag of 20 pixels a frame (0.02 s) to the right, from the screen centre.
    void Drag(int steps) {
        Press(0, Pixel({0, 0}));
        for (int i = 1; i <= steps; ++i) Move(0, Pixel({0.2f * static_cast<float>(i), 0.1f * static_cast<float>(i)}));
    }

    BoundedDraggableObject* object = nullptr;
};

TEST_F(BoundedObjectTest, ADragMovesOnTheAllowedAxesAndTheReleaseGlidesOn) {
    object->AllowYAxisDrag = false;
    Drag(5);
    // From the press position on: 5 steps of 0.2 units in x, none in y.
    EXPECT_TRUE(Near(Position(), Vector3(1, 0, 0), 1e-4f));
    Release(0, Pixel({1, 0.5f}));
    // 1 unit in the last 0.3 s: 3.33 units a second, for 0.3 s: 1 unit further, in 2 s.
    Engine::RunFrames(110, 0.02f);
    EXPECT_TRUE(Near(Position(), Vector3(2, 0, 0), 1e-3f));
}

TEST_F(BoundedObjectTest, AReleaseAfterAPauseOrWithoutAMeasuringWindowGivesNoGlide) {
    struct Case {
        const char* what;
        float window;
        float pause;
    };
    const Case cases[] = {
        {"a pause longer than the window", 0.3f, 0.5f},
        {"a window of 0", 0.0f, 0.0f},  // without the mend: a glide to NaN
        {"a window that is not a number", std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        object->transform().SetPosition(Vector3::zero);
        object->AverageOffsetMeasureTime = c.window;
        Drag(5);
        if (c.pause > 0.0f) Engine::RunFrame(c.pause);
        const Vector3 released = Position();
        Release(0, Pixel({1, 0.5f}));
        Engine::RunFrames(110, 0.02f);
        EXPECT_TRUE(Near(Position(), released, 1e-4f));
    }
}

TEST_F(BoundedObjectTest, TheClampKeepsTheViewCoveredAndANarrowBoxOnTheRightEdge) {
    object->transform().SetPosition(Vector3(8, -9, 0));  // the box's left and top edges inside the view
    Engine::RunFrame(0.02f);
    EXPECT_TRUE(Near(Position(), Vector3(5, -5, 0), 1e-4f));

    // Narrower than the view and inside it: both corrections run, the right edge's last.
    object->ObjectBorderBounds = Bounds(Vector3(1, 0, 0), Vector3(4, 20, 0));
    object->transform().SetPosition(Vector3::zero);
    Engine::RunFrame(0.02f);
    EXPECT_NEAR(Position().x + 1 + 2, 5.0f, 1e-4f);
}

TEST_F(BoundedObjectTest, ALockedObjectNeitherDragsNorClamps) {
    object->LockObjectDragging();
    Drag(3);
    Release(0, Pixel({0.6f, 0.3f}));
    EXPECT_TRUE(Near(Position(), Vector3::zero, 1e-5f));
    object->transform().SetPosition(Vector3(8, -9, 0));
    Engine::RunFrame(0.02f);
    EXPECT_TRUE(Near(Position(), Vector3(8, -9, 0), 1e-5f));
    object->UnlockObjectMoving();
    Engine::RunFrame(0.02f);
    EXPECT_TRUE(Near(Position(), Vector3(5, -5, 0), 1e-4f));
}

TEST_F(BoundedObjectTest, APressCancelsTheGlideAndMoveToWithItsCallback) {
    int pressed = 0, arrived = 0;
    object->OnPointerDownHandler = [&] { ++pressed; };
    object->MoveTo(Vector3(3, 0, 0), [&] { ++arrived; });
    Engine::RunFrames(110, 0.02f);
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(Near(Position(), Vector3(3, 0, 0), 1e-4f));

    object->MoveTo(Vector3(-3, 0, 0), [&] { ++arrived; });
    Engine::RunFrames(10, 0.02f);
    Press(0, Pixel({0, 0}));
    const Vector3 stopped = Position();
    Engine::RunFrames(110, 0.02f);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(Near(Position(), stopped, 1e-5f));
}

TEST_F(CameraTest, ADraggableCameraMovesAgainstTheFingerThroughItsDragCollider) {
    DraggableCamera& dragger = camera->sceneNode().AddComponent<DraggableCamera>();
    SceneNode* collider = camera->transform().childCount() == 1 ? &camera->transform().GetChild(0).sceneNode() : nullptr;
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->name(), "DragCollider");
    BoxCollider2D* box = collider->GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_TRUE(box->size() == Vector2(10, 10));
    EXPECT_TRUE(collider->transform().localPosition() == Vector3(0, 0, camera->farClipPlane() - 1));
    ASSERT_NE(collider->GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_EQ(collider->GetComponent<SpriteRenderer>()->sortingOrder(), -1000);
    EXPECT_EQ(dragger.Camera(), camera);

    std::vector<std::string> heard;
    dragger.BeginDrag.Add([&](PointerEventData&) { heard.push_back("begin"); });
    dragger.Drag.Add([&](PointerEventData&) { heard.push_back("drag"); });
    dragger.EndDrag.Add([&](PointerEventData&) { heard.push_back("end"); });
    Press(0, Pixel({0, 0}));
    Move(0, Pixel({1, 0}));
    Move(0, Pixel({2, 0}));
    // Measured against the camera's place at each step: two units to the left.
    EXPECT_TRUE(Near(camera->transform().position(), Vector3(-2, 0, -10), 1e-3f));
    Release(0, Pixel({2, 0}));
    Engine::RunFrames(110, 0.02f);
    EXPECT_LT(camera->transform().position().x, -2.5f);  // it glided on
    EXPECT_EQ(heard, (std::vector<std::string>{"begin", "drag", "drag", "end"}));

    dragger.LockCamera();
    const Vector3 before = camera->transform().position();
    Press(0, Pixel({0, 0}));
    Move(0, Pixel({1, 0}));
    Release(0, Pixel({1, 0}));
    EXPECT_TRUE(Near(camera->transform().position(), before, 1e-5f));
}

TEST_F(CameraTest, ADraggableCameraWithoutACameraFailsAtCreation) {
    RecordingLogSink log;
    SceneNode::Create("no camera").AddComponent<DraggableCamera>();
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

TEST_F(CameraTest, TheBoundedCameraKeepsItsViewInsideTheBounds) {
    BoundedCamera& bounded = camera->sceneNode().AddComponent<BoundedCamera>();
    bounded.CameraBounds = Bounds(Vector3::zero, Vector3(8, 40, 0));  // narrower than the 10-unit view
    camera->transform().SetPosition(Vector3(0, -30, -10));
    bounded.InvokeLateUpdate();
    // The right edge wins on x; the bottom edge is taken on y.
    EXPECT_TRUE(Near(camera->transform().position(), Vector3(4 - 5, -20 + 5, -10), 1e-4f));
    bounded.CameraBounds = Bounds(Vector3::zero, Vector3(40, 40, 0));
    camera->transform().SetPosition(Vector3(30, 30, -10));
    Engine::RunFrame(0.02f);
    EXPECT_TRUE(Near(camera->transform().position(), Vector3(15, 15, -10), 1e-4f));
}

// Sets an editor-set field through the type registry, as content does.
template <class C>
void SetPrivate(C& component, const char* field, const Any& value) {
    const FieldInfo* info = TypeOf<C>().GetField(field, BindingFlags::Instance | BindingFlags::NonPublic);
    ASSERT_NE(info, nullptr) << field;
    info->SetValue(&component, value);
}

TEST_F(CameraTest, AnAnchorPinsItsNodeToACornerOfTheView) {
    SceneNode& node = SceneNode::Create("anchored");
    node.transform().SetPosition(Vector3(0, 0, 3));
    Anchor2Camera& anchor = node.AddComponent<Anchor2Camera>();
    anchor.SetOffset(Vector3(-1, 0.5f, 7));
    EXPECT_TRUE(anchor.Offset() == Vector3(-1, 0.5f, 0));
    anchor.InvokeUpdate();
    EXPECT_TRUE(Near(node.transform().position(), Vector3(0, 0, 3), 1e-6f));  // no camera yet

    anchor.SetAnchoredCamera(camera);
    Engine::RunFrame(0.02f);
    EXPECT_TRUE(Near(node.transform().position(), Vector3(5 - 1, -5 + 0.5f, 3), 1e-4f));  // bottom right
    anchor.SetLeft(true);
    SetPrivate(anchor, "_top", Any(true));
    anchor.InvokeUpdate();
    EXPECT_TRUE(Near(node.transform().position(), Vector3(-5 - 1, 5 + 0.5f, 3), 1e-4f));

    SetPrivate(anchor, "_constraintHorizontal", Any(false));
    SetPrivate(anchor, "_constraintVertical", Any(false));
    camera->transform().SetPosition(Vector3(100, 100, -10));
    anchor.InvokeUpdate();
    EXPECT_TRUE(Near(node.transform().position(), Vector3(-6, 5.5f, 3), 1e-4f));
}

TEST_F(CameraTest, TheGlintRunsAcrossItsBoxAgainAndAgain) {
    for (float speed : {2.0f, -2.0f}) {
        SCOPED_TRACE(speed);
        SceneNode& mover = SceneNode::Create("mover");
        mover.transform().SetPosition(Vector3(10, 0, 0));
        SceneNode& blick = SceneNode::Create("blick");
        blick.transform().SetPosition(Vector3(0, 3, 1));
        blick.SetActive(false);
        BoundedBlickMover& glint = mover.AddComponent<BoundedBlickMover>();
        SetPrivate(glint, "_moveBounds", Any(Bounds(Vector3::zero, Vector3(2, 1, 0))));
        SetPrivate(glint, "_blick", Any(Ref<SceneNode>(blick)));
        SetPrivate(glint, "_speedX", Any(speed));
        SetPrivate(glint, "_startDelay", Any(0.1f));
        SetPrivate(glint, "_hideDuration", Any(0.5f));
        SetPrivate(glint, "_enableOnStart", Any(true));

        std::vector<float> xs;  // the glint's x after each frame it is shown
        for (int frame = 0; frame < 30; ++frame) {
            Engine::RunFrame(0.1f);
            if (blick.activeSelf()) xs.push_back(blick.transform().position().x);
        }
        // After the start delay: from the start edge (9, or 11 for a negative speed) by 0.2 units
        // a frame, across the box's width and at most one frame's travel past its far edge.
        ASSERT_GE(xs.size(), 12u);
        const float start = speed > 0 ? 9.0f : 11.0f;
        EXPECT_NEAR(xs[0], start + speed * 0.1f, 1e-4f);
        EXPECT_NEAR(xs[1] - xs[0], speed * 0.1f, 1e-4f);
        EXPECT_NEAR(xs[9], start + speed * 1.0f, 1e-4f);  // the last step of the first run
        EXPECT_NEAR(xs[10], start + speed * 0.1f, 1e-4f);  // the next run, after the hide time
        EXPECT_TRUE(Near(blick.transform().position(), Vector3(blick.transform().position().x, 3, 1), 1e-6f));

        glint.Disable();
        EXPECT_FALSE(blick.activeSelf());
        Engine::RunFrames(20, 0.1f);
        EXPECT_FALSE(blick.activeSelf());
        EngineObject::DestroyImmediate(mover);
        EngineObject::DestroyImmediate(blick);
    }
}

}  // namespace
