/*
 * Drives the tutorial view through a small scene built by hand and checks what it does to its
 * nodes, animators, renderers and sounds. The fixture wires the view's references directly, so no
 * asset is loaded, and the tests read results from the nodes it keeps pointers to. Time moves by
 * explicit frames of fixed length, so the seconds quoted in a test are the sum of the frames run
 * so far. The hand's animator is judged by the calls recorded for it, in order, rather than by any
 * animation state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/components/tutorial/MainMenuTutorialCat.h"
#include "platform/audio/AudioLog.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/tests/EngineTestSupport.h"
#include "platform/input/EventData.h"

namespace Corvane::Lib::Util {
namespace {

using Platform::Engine;
using Platform::Ref;
using Platform::SceneNode;
using Platform::Testing::Near;
using Platform::Vector3;
using ::testing::ElementsAre;

class TutorialCatTest : public Platform::Testing::EngineTest {
protected:
    // The base set-up runs first because everything after it creates engine objects. References
    // are assigned by hand where a loaded scene would have filled them; the skip button, click
    // hand, panel and audio source stay unset, and the tests that need them add their own.
    void SetUp() override {
        EngineTest::SetUp();
        SceneNode& root = SceneNode::Create("Tutorial");
        tutorial = &root.AddComponent<MainMenuTutorialCat>();
        catNode = &Child("Cat");
        tutorial->_draggableCat = Ref<SimpleDraggableBehaviour>(&catNode->AddComponent<SimpleDraggableBehaviour>());
        hand = &Child("Hand");
        handAnimator = &hand->AddComponent<Platform::Animator>();
        handRenderer = &hand->AddComponent<Platform::MeshRenderer>();
        tutorial->_tutorialHand = Ref<SceneNode>(hand);
        tutorial->_tutorialHandAnimator = Ref<Platform::Animator>(handAnimator);
        arrow = &Child("Arrow");
        line = &arrow->AddComponent<Platform::LineRenderer>();
        head = &Child("Head").transform();
        tutorial->_arrow = Ref<SceneNode>(arrow);
        tutorial->_arrowLineRenderer = Ref<Platform::LineRenderer>(line);
        tutorial->_arrowEnd = Ref<Platform::Transform>(head);
        tutorial->_arrowHeadLenght = 1.0f;
        // The arrow starts inactive so that a test can tell that the hand loop switched it on.
        arrow->SetActive(false);
    }
    SceneNode& Child(const std::string& name) {
        SceneNode& node = SceneNode::Create(name);
        node.transform().SetParent(&tutorial->transform(), false);
        return node;
    }
    // Lines are taken for the hand's animator alone, so calls on another animator, such as the tap
    // hand's, do not disturb these expectations.
    std::vector<std::string> HandCalls() const { return recording.Lines(handAnimator); }

    MainMenuTutorialCat* tutorial = nullptr;
    SceneNode* catNode = nullptr;
    SceneNode* hand = nullptr;
    Platform::Animator* handAnimator = nullptr;
    Platform::MeshRenderer* handRenderer = nullptr;
    SceneNode* arrow = nullptr;
    Platform::LineRenderer* line = nullptr;
    Platform::Transform* head = nullptr;
    Platform::AnimatorRecording recording;
};

TEST_F(TutorialCatTest, TheArrowPointsFromTheCatAndKeepsItsHeadFree) {
    // One target with the expected end of the shaft and the expected turn of the head, in signed
    // degrees from the positive x axis.
    struct Case {
        Vector3 target;
        Vector3 shaftEnd;
        float angle;
    };
    // The cat is at the origin and the head is 1 long, so a target 5 up ends the shaft at 4. The
    // second case shows that the target's z is dropped. A target nearer than the head's length
    // (0.5) gives a shaft of no length instead of one pointing backwards, and a target on the cat
    // itself gives angle 0.
    for (const Case& c : {Case{{0, 5, 0}, {0, 4, 0}, 90}, Case{{0, -5, 3}, {0, -4, 0}, -90}, Case{{0.5f, 0, 0}, {0, 0, 0}, 0},
                          Case{{0, 0, 0}, {0, 0, 0}, 0}, Case{{-3, 0, 0}, {-2, 0, 0}, 180}}) {
        SCOPED_TRACE(testing::Message() << c.target.x << ", " << c.target.y);
        tutorial->DrawArrow(c.target, 1.0f);
        EXPECT_TRUE(Near(head->position(), Vector3(c.target.x, c.target.y, 0)));
        // The expected angle is brought into the range 0 to 360 before comparing: -90 becomes 270.
        EXPECT_NEAR(std::fabs(head->eulerAngles().z - (c.angle < 0 ? c.angle + 360 : c.angle)), 0.0f, 1e-3f);
        ASSERT_EQ(line->positionCount(), MainMenuTutorialCat::ArrowPoints);
        EXPECT_TRUE(Near(line->GetPosition(0), Vector3::zero));
        EXPECT_TRUE(Near(line->GetPosition(19), c.shaftEnd));
        // Points 0 to 19 are evenly spaced, so point 10 lies 10/19 of the way along: about y =
        // 2.105 for a shaft that ends at 4.
        EXPECT_TRUE(Near(line->GetPosition(10), c.shaftEnd * (10.0f / 19.0f)));
    }
    // Part of the growth: the head moves in, the shaft shrinks by the head's length.
    catNode->transform().SetPosition({1, 1, 0});
    // The cat is at y = 1 and the target 10 above it. Growth 0.5 covers 5 of that, which puts the
    // head at y = 6 and the end of the shaft one head length lower, at 5.
    tutorial->DrawArrow({1, 11, 0}, 0.5f);
    EXPECT_TRUE(Near(head->position(), Vector3(1, 6, 0)));
    EXPECT_TRUE(Near(line->GetPosition(19), Vector3(1, 5, 0)));
}

TEST_F(TutorialCatTest, TheHandLoopGrowsTheArrowOnceThenGlidesFromTheCatAgainAndAgain) {
    const Vector3 target(0, 5, 0);
    // Switched off first, so that the next check proves the call itself activates the hand.
    hand->SetActive(false);
    tutorial->ShowAndMoveFinger(target);
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_THAT(HandCalls(), ElementsAre("SetBool Wavy True"));
    EXPECT_TRUE(Near(head->position(), Vector3(0, 1, 0)));  // drawn at once at growth 0.2

    Engine::RunFrame(0.1f);
    // Waving is set inside the call, while Shown comes only once the loop has run a frame; the
    // order of the two lines is part of the check.
    EXPECT_THAT(HandCalls(), ElementsAre("SetBool Wavy True", "SetBool Shown True"));
    EXPECT_TRUE(arrow->activeSelf());
    Engine::RunFrames(20, 0.1f);  // 2.1 s: grown, waving over, gliding
    EXPECT_TRUE(Near(head->position(), target));
    EXPECT_EQ(HandCalls().back(), "SetBool Wavy False");
    EXPECT_LT(hand->transform().position().y, 0.1f);
    Engine::RunFrames(20, 0.1f);  // 4.1 s: arrived and hidden
    EXPECT_TRUE(Near(hand->transform().position(), target));
    EXPECT_EQ(HandCalls().back(), "SetBool Shown False");
    recording.Clear();
    // The head is moved to a place no drawing would choose. If the second pass drew the arrow, the
    // head would leave it, so finding it there afterwards proves the arrow is drawn in the first
    // pass only.
    head->SetPosition({7, 7, 0});
    Engine::RunFrames(12, 0.1f);  // 5.3 s: again from the cat, without the arrow
    // The recording was cleared, so this one line is all the second pass has sent so far: the hand
    // appears without waving.
    EXPECT_THAT(HandCalls(), ElementsAre("SetBool Shown True"));
    EXPECT_LT(hand->transform().position().y, 0.5f);
    EXPECT_EQ(head->position(), Vector3(7, 7, 0));
    EXPECT_TRUE(tutorial->HandSequence().IsActive());

    // Hidden, the hand stays active and its loop ends; shown again, the loop restarts bare.
    tutorial->HideFinger();
    EXPECT_FALSE(handRenderer->enabled());
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_FALSE(tutorial->HandSequence().IsActive());
    const Vector3 stopped = hand->transform().position();
    // Three seconds is long enough for a running loop to move the hand, so an unchanged position
    // shows that nothing drives it any more.
    Engine::RunFrames(30, 0.1f);
    EXPECT_EQ(hand->transform().position(), stopped);
    tutorial->ShowFinger(target);
    EXPECT_TRUE(handRenderer->enabled());
    // After 2.5 s the restarted loop has already brought the hand to the target.
    Engine::RunFrames(25, 0.1f);
    EXPECT_TRUE(Near(hand->transform().position(), target));

    // Stopped: the arrow and the hand go.
    tutorial->StopMoveFinger();
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_FALSE(hand->activeSelf());
    // A superset is enough here because the recording also holds the calls of the loop that ran
    // before the stop.
    EXPECT_THAT(HandCalls(), ::testing::IsSupersetOf({"SetBool Shown False", "SetBool Wavy False"}));
}

TEST_F(TutorialCatTest, StoppingWithoutALoopOnlyHidesTheArrowAndTheLoopDiesWithTheView) {
    arrow->SetActive(true);
    // No loop was started, so the hand must stay active and its animator must receive nothing.
    tutorial->StopMoveFinger();
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_TRUE(HandCalls().empty());

    tutorial->ShowAndMoveFinger({3, 0, 0});
    Engine::RunFrame(0.1f);
    // The handle is copied before the view is destroyed, because the view cannot be asked for it
    // afterwards.
    const Platform::TweenSequence loop = tutorial->HandSequence();
    Platform::EngineObject::Destroy(tutorial);
    Engine::RunFrames(2, 0.1f);
    EXPECT_FALSE(loop.IsActive());
}

TEST_F(TutorialCatTest, TheViewsOtherPartsFollowTheirOperations) {
    // The animator sits on a child of the tap hand, so the triggers checked below must reach it
    // from the parent node.
    SceneNode& tapHand = Child("TapHand");
    SceneNode& tapChild = SceneNode::Create("Sprite");
    tapChild.transform().SetParent(&tapHand.transform(), false);
    Platform::Animator& tapAnimator = tapChild.AddComponent<Platform::Animator>();
    tutorial->_clickHand = Ref<SceneNode>(&tapHand);
    tapHand.SetActive(false);
    tutorial->ShowClickHand({2, 3, 0});
    EXPECT_TRUE(tapHand.activeSelf());
    EXPECT_EQ(tapHand.transform().position(), Vector3(2, 3, 0));
    tutorial->HideClickHand();
    EXPECT_FALSE(tapHand.activeSelf());
    EXPECT_THAT(recording.Lines(&tapAnimator), ElementsAre("SetTrigger Show", "SetTrigger Hide"));

    SceneNode& panel = Child("Panel");
    tutorial->_mainPanel = Ref<SceneNode>(&panel);
    tutorial->SetEnabled(false);
    EXPECT_FALSE(panel.activeSelf());

    ConstantMovement& drift = Child("Cloud").AddComponent<ConstantMovement>();
    // The second entry is deliberately empty: switching the movements has to pass over it.
    tutorial->_constantMovements = {Ref<ConstantMovement>(&drift), Ref<ConstantMovement>()};
    tutorial->SetEnableMovements(false);
    EXPECT_FALSE(drift.enabled());

    Platform::AudioLog audio;
    Platform::AudioSource& source = tutorial->sceneNode().AddComponent<Platform::AudioSource>();
    tutorial->_audioSource = Ref<Platform::AudioSource>(&source);
    tutorial->PlayTutorialSound(&Platform::AudioClip::Create("hello", 2.0f));
    EXPECT_TRUE(source.playing());
    // No frame runs between this call and the check, so the source must have stopped by the time
    // the call returns.
    tutorial->FadeLastSound();
    EXPECT_FALSE(source.playing());

    SceneNode& skip = Child("Skip");
    SimpleDraggableBehaviour& button = skip.AddComponent<SimpleDraggableBehaviour>();
    auto& anchor = skip.AddComponent<Corvane::Lib::Cameras::Anchor2Camera>();
    tutorial->_skipTutorialButton = Ref<SimpleDraggableBehaviour>(&button);
    Platform::Camera& camera = Child("Camera").AddComponent<Platform::Camera>();
    // The view is given only the button; the camera has to reach the anchor that shares the
    // button's node.
    tutorial->SetCamera(&camera);
    EXPECT_EQ(anchor.AnchoredCamera(), &camera);
    tutorial->SetSkipTutorialEnabled(false);
    EXPECT_FALSE(skip.activeSelf());
    tutorial->SetSkipTutorialEnabled(true);
}

TEST_F(TutorialCatTest, ASkipTapRaisesTheEventForItsSubscribers) {
    SceneNode& skip = Child("Skip");
    SimpleDraggableBehaviour& button = skip.AddComponent<SimpleDraggableBehaviour>();
    tutorial->_skipTutorialButton = Ref<SimpleDraggableBehaviour>(&button);
    Engine::RunFrame(0.02f);  // Start subscribes
    Platform::PointerEventData tap;
    tap.pointerId = 0;
    button.OnPointerClick(tap);  // no subscribers: nothing
    // The count starts after a first tap that had no subscriber, so a final 1 also shows that the
    // earlier tap is not kept and delivered later.
    int skips = 0;
    tutorial->SkipTutorialClicked.Add([&] { ++skips; });
    button.OnPointerClick(tap);
    EXPECT_EQ(skips, 1);
}

}  // namespace
}  // namespace Corvane::Lib::Util
