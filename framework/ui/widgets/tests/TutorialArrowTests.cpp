/*
 * Checks the shape and the timing of the tutorial arrow: a line body, a head at the finish, and a
 * hand that travels repeatedly from start to finish. The shape tests call RedrawArrow directly,
 * while the timing tests call Show and then count frames. Hide notices are gathered in one counter
 * on the fixture, which therefore adds up over the arrows a test makes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/ui/FrameworkUiModule.h"
#include "framework/ui/widgets/TutorialArrowWithHand.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/SceneNode.h"

namespace Corvane::Testing {
namespace {

using Platform::Vector3;

// An arrow template (body line, head node, hand node) and the two end points.
class TutorialArrow : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        RegisterFrameworkModules();
        auto& node = Platform::SceneNode::CreateTemplate("Arrow");
        auto& body = node.AddComponent<Platform::LineRenderer>();
        auto& head = Platform::SceneNode::CreateTemplate("Head");
        head.transform().SetParent(&node.transform());
        auto& hand = Platform::SceneNode::CreateTemplate("Hand");
        hand.transform().SetParent(&node.transform());
        // The last argument is the length of the head, 0.5, by which the body stops short of the
        // finish.
        node.AddComponent<UI::TutorialArrowWithHand>().SetParts(&body, &head.transform(), &hand, 0.5f);
        arrowTemplate = &node;
        start = &Platform::SceneNode::Create("Start").transform();
        finish = &Platform::SceneNode::Create("Finish").transform();
        start->SetPosition({1, 1, 0});
    }
    void TearDown() override { Platform::Engine::Reset(); }

    // Creates an arrow from the template and counts its hide notices. Start and finish are passed
    // as transforms, so moving them later also moves an arrow that is being shown.
    UI::TutorialArrowWithHand& Make(float moveTime, float hideTime) {
        auto& arrow = UI::TutorialArrowWithHand::Create(*arrowTemplate, *start, *finish, moveTime, hideTime);
        arrow.OnHide.Add([this] { ++hides; });
        return arrow;
    }
    static Platform::Transform& Part(UI::TutorialArrowWithHand& arrow, const char* name) {
        return *arrow.sceneNode().transform().Find(name);
    }

    Platform::SceneNode* arrowTemplate = nullptr;
    Platform::Transform* start = nullptr;
    Platform::Transform* finish = nullptr;
    int hides = 0;
};

TEST_F(TutorialArrow, TheHeadPointsAlongTheArrowAndTheBodyStopsAHeadShortOfIt) {
    struct Case {
        Vector3 finish;
        float angle;
    };
    // Angles are measured around the start at (1, 1), so a finish at (1, -2) lies straight below
    // and gives -90. The last case has a depth of 5, which must affect neither the angle nor the
    // length.
    for (const Case c : {Case{{4, 1, 0}, 0}, Case{{-2, 1, 0}, 180}, Case{{1, -2, 0}, -90}, Case{{1, 4, 0}, 90}, Case{{2, 2, 5}, 45}}) {
        finish->SetPosition(c.finish);
        auto& arrow = Make(1, 1);
        arrow.RedrawArrow(1);
        Platform::Transform& head = Part(arrow, "Head");
        EXPECT_EQ(head.rotation(), Platform::Quaternion::Euler(0, 0, c.angle)) << c.angle;
        EXPECT_EQ(head.position(), (Vector3{c.finish.x, c.finish.y, 0})) << "the depth of the way is 0";
        const auto& points = arrow.sceneNode().GetComponent<Platform::LineRenderer>()->GetPositions();
        ASSERT_EQ(points.size(), 20u);
        EXPECT_EQ(points[0], start->position());
        Vector3 way = c.finish - start->position();
        way.z = 0;
        // The body is shorter than the way by the head: a finish at (4, 1) is 3 away, so the last
        // of the 20 points lies 2.5 from the start.
        EXPECT_NEAR((points[19] - start->position()).magnitude(), way.magnitude() - 0.5f, 1e-5f);
    }
    // This way is about 0.22 long, shorter than the head. The body then collapses onto the start
    // and does not run backward, while the head still sits on the finish.
    finish->SetPosition({1.2f, 1.1f, 0});
    auto& close = Make(1, 1);
    close.RedrawArrow(1);
    for (const Vector3& point : close.sceneNode().GetComponent<Platform::LineRenderer>()->GetPositions()) EXPECT_EQ(point, start->position());
    EXPECT_EQ(Part(close, "Head").position(), finish->position());
}

TEST_F(TutorialArrow, TheHandHidesOncePerPassAndTheArrowOnceMoreWhenRemoved) {
    finish->SetPosition({3, 1, 0});
    // A pass of 0.1 s takes four frames of 0.025 s. The way is 2 long, so the hand advances 0.5
    // per frame, beginning with 1.5 on the first.
    auto& arrow = Make(0.1f, 0.05f);
    arrow.Show();
    Platform::Transform& hand = Part(arrow, "Hand");
    // Show alone does not reveal the hand; the first frame does.
    EXPECT_FALSE(hand.sceneNode().activeSelf());
    std::vector<float> seen;
    for (int frame = 0; frame < 4; ++frame) {
        Platform::Engine::RunFrame(0.025f);
        EXPECT_TRUE(hand.sceneNode().activeSelf());
        seen.push_back(hand.position().x);
    }
    EXPECT_EQ(seen, (std::vector<float>{1.5f, 2.0f, 2.5f, 3.0f})) << "the last frame of a pass is on the finish";
    EXPECT_EQ(hides, 0);
    // The hide comes on the frame after the hand reaches the finish, so the finish position stays
    // visible for a whole frame.
    Platform::Engine::RunFrame(0.025f);
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(hand.sceneNode().activeSelf());
    Platform::Engine::RunFrames(12, 0.025f);  // a pause of two frames, then a pass of four, twice
    EXPECT_EQ(hides, 3);

    start->SetPosition({0, 0, 0});
    Platform::Engine::RunFrame(0.025f);
    EXPECT_EQ(arrow.sceneNode().GetComponent<Platform::LineRenderer>()->GetPosition(0), Vector3::zero) << "it follows the points";
    // Removal raises one last notice, and the frames run afterwards must raise no more.
    arrow.HideAndDestroy();
    EXPECT_EQ(hides, 4);
    Platform::Engine::RunFrames(10, 0.025f);
    EXPECT_EQ(hides, 4);
}

TEST_F(TutorialArrow, ZeroTimesTakeOneFramePerPassAndPause) {
    finish->SetPosition({3, 1, 0});
    auto& arrow = Make(0, 0);
    arrow.Show();
    // Odd frames place the hand on the finish and even frames hide it: seven frames give hides at
    // 2, 4 and 6 and leave the hand on the finish.
    Platform::Engine::RunFrames(7, 0.02f);
    EXPECT_EQ(hides, 3);
    EXPECT_EQ(Part(arrow, "Hand").position(), finish->position());
}

}  // namespace
}  // namespace Corvane::Testing
