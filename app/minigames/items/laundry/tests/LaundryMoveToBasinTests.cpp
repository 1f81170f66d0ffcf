/*
 * Runs the basin stage in simulated seconds against a small hand-made scene and checks when
 * garments fly, when the avatar and camera move on, and when the stage completes. Collect() fills
 * the shared args with garments, Start() hands those args to a new stage, and the tests then
 * alternate bed->RunSeconds() with reads of item index, body type, tween speed and completion
 * count. Collect() has to come before Start(), because the first throw already happens there. Most
 * checks sit just before and just after an expected moment, so a changed duration shows up as a
 * failure on one side.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/conversation/avatar/AvatarController.h"
#include "app/minigames/frame/tests/support/MiniGameTestbed.h"
#include "app/minigames/items/laundry/LaundryItemController.h"
#include "app/minigames/items/laundry/LaundryMoveToBasinStage.h"
#include "app/minigames/items/laundry/tests/HandMadeAvatar.h"
#include "app/shell/ui/MainCamera.h"
#include "foundation/core/services/ServiceContainer.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PhysicsLayers.h"

namespace Parlorama {
namespace {

using Platform::SceneNode;
using Platform::Vector3;
using Testing::MiniGameTestbed;

SceneNode& ChildOf(SceneNode& parent, const char* name) {
    SceneNode& node = SceneNode::Create(name);
    node.transform().SetParent(&parent.transform(), false);
    return node;
}

// Collected garments, a basin, an avatar and the camera; the stage is made per test.
class MoveToBasin : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        bed = std::make_unique<MiniGameTestbed>();
        bed->Start();
        auto& layers = Platform::DataAsset::Create<Platform::PhysicsLayerSettings>();
        layers.layers = {{0, "Default"}, {10, "MarketCollectItems"}};
        Platform::PhysicsLayers::Apply(layers);

        SceneNode& room = SceneNode::Create("Room");
        auto& location = room.AddComponent<LaundryLocationHierarchy>();
        SceneNode& basinNode = ChildOf(room, "Basin");
        auto& basin = basinNode.AddComponent<LaundryBasketHierarchy>();
        SceneNode& spawn = ChildOf(basinNode, "Spawn");
        spawn.transform().SetPosition(Vector3(10.0f, -2.0f, 0.0f));
        basin.SpawnPosition = spawn.transform();
        location.Basin = basin;
        args.Location = location;

        args.Avatar = Testing::MakeHandMadeAvatar();
        // The camera target is relative, so its start is kept here and the tests expect
        // cameraStart + CameraShift; the avatar's target is an absolute position.
        cameraStart = Camera().position();
    }
    void TearDown() override {
        // The stage goes first, while the garments and avatar it works on still exist. It is null
        // if a test never started it, and one test has already disposed it, so Dispose() must bear
        // a second call.
        if (stage) stage->Dispose();
        stage.reset();
        for (const auto& item : args.CollectedItems) item->Dispose();
        // Clearing args lets go of the garments and the avatar before the bed and the engine are
        // taken down.
        args = {};
        bed.reset();
        Platform::Engine::Reset();
    }
    static Platform::Transform& Camera() {
        return Kestrel::Service::ServiceContainer::PermanentServices().GetService<MainCamera>().Transform();
    }
    void Collect(int count) {
        for (int i = 0; i < count; ++i) {
            SceneNode& root = SceneNode::Create("Garment");
            auto& hierarchy = root.AddComponent<LaundryItemHierarchy>();
            hierarchy.SortingGroup = root.AddComponent<Platform::SortingGroup>();
            SceneNode& bodyNode = ChildOf(root, "Body");
            auto& body = bodyNode.AddComponent<Platform::Rigidbody2D>();
            // Landed() reads the switch from kinematic to dynamic, so a garment has to begin as
            // kinematic or it would count as landed before its flight.
            body.SetBodyType(Platform::RigidbodyType2D::Kinematic);
            bodyNode.AddComponent<Platform::BoxCollider2D>();
            hierarchy.RigidBody = body;
            hierarchy.ItemSprite = bodyNode.AddComponent<Platform::SpriteRenderer>();
            auto& description = Platform::DataAsset::Create<LaundryLevelItemDescription>();
            args.CollectedItems.push_back(std::make_shared<LaundryItemController>(description, hierarchy, i, nullptr));
        }
    }
    void Start() {
        stage = std::make_shared<LaundryMoveToBasinStage>(args);
        // The handler is added before Start() so that no completion can slip past the counter.
        stage->Completed.Add([this](int) { ++completed; });
        stage->Start();
    }
    void Tap() { args.Avatar->ClickOnAvatar.Invoke(); }
    // The garment has landed: its flight's last step makes it fall freely.
    bool Landed(int i) const { return args.CollectedItems[static_cast<std::size_t>(i)]->Hierarchy()->RigidBody->bodyType() == Platform::RigidbodyType2D::Dynamic; }
    // 1 is normal flight speed, 2 is a flight that a tap has hurried.
    float FlightScale(int i) const { return args.CollectedItems[static_cast<std::size_t>(i)]->MoveSequence().timeScale(); }
    bool AvatarMoving() const { return args.Avatar->MoveSequence().IsActive(); }

    std::unique_ptr<MiniGameTestbed> bed;
    LaundryStageArgs args;
    std::shared_ptr<LaundryMoveToBasinStage> stage;
    Vector3 cameraStart;
    int completed = 0;
};

TEST_F(MoveToBasin, OneGarmentFliesOneAndAHalfSecondsThenAvatarAndCameraMoveForASecond) {
    Collect(1);
    Start();
    // ItemIndex() counts the garments thrown so far. The first leaves within Start() without a
    // pause, and with a single garment there is no next one to hurry.
    EXPECT_EQ(stage->ItemIndex(), 1);
    EXPECT_FALSE(stage->HurryEnabled());
    bed->RunSeconds(1.4f);
    EXPECT_FALSE(Landed(0));
    EXPECT_FALSE(AvatarMoving());
    bed->RunSeconds(0.2f);
    EXPECT_TRUE(Landed(0));
    EXPECT_TRUE(AvatarMoving());
    // Too late to hurry: the tap changes nothing.
    Tap();
    EXPECT_FLOAT_EQ(FlightScale(0), 1.0f);
    // The avatar set off at 1.5 s and needs one second. The clock goes from 1.6 to 2.4 s, still
    // short of the end, and then to 2.6 s, past it.
    bed->RunSeconds(0.8f);
    EXPECT_EQ(completed, 0);
    bed->RunSeconds(0.2f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(args.Avatar->ModelRoot()->position(), LaundryMoveToBasinStage::AvatarPosition);
    EXPECT_EQ(args.Avatar->ModelRoot()->localScale(), LaundryMoveToBasinStage::AvatarScale);
    EXPECT_EQ(Camera().position(), cameraStart + LaundryMoveToBasinStage::CameraShift);
    // Two more seconds show that completion is raised once and not repeated.
    bed->RunSeconds(2.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(MoveToBasin, ThreeGarmentsGoEverySevenTenthsAndAllAreThrownBeforeTheMoveOn) {
    Collect(3);
    Start();
    // Throws fall at 0, 0.7 and 1.4 s, and each later one is checked 0.05 s before and after. The
    // times are absolute, so the loop runs only the difference: 0.65, 0.10, 0.60 and 0.10 s.
    const struct {
        float at;
        int thrown;
    } steps[] = {{0.65f, 1}, {0.75f, 2}, {1.35f, 2}, {1.45f, 3}};
    float now = 0.0f;
    for (const auto& s : steps) {
        bed->RunSeconds(s.at - now);
        now = s.at;
        EXPECT_EQ(stage->ItemIndex(), s.thrown) << s.at;
    }
    // The last garment, thrown at 1.4 s, lands at 2.9 s; only then do the avatar and camera go.
    bed->RunSeconds(2.85f - now);
    EXPECT_FALSE(AvatarMoving());
    EXPECT_FALSE(Landed(2));
    bed->RunSeconds(0.1f);
    EXPECT_TRUE(Landed(2));
    EXPECT_TRUE(AvatarMoving());
    // From 2.95 to 3.85 s, then to 3.95 s: the move on starts at 2.9 s and ends at 3.9 s.
    bed->RunSeconds(0.9f);
    EXPECT_EQ(completed, 0);
    bed->RunSeconds(0.1f);
    EXPECT_EQ(completed, 1);
}

TEST_F(MoveToBasin, ATapThrowsTheNextAtOnceAndDoublesTheSpeedOfTheGarmentInTheAir) {
    Collect(3);
    Start();
    bed->RunSeconds(0.3f);
    Tap();
    EXPECT_EQ(stage->ItemIndex(), 2);
    EXPECT_FLOAT_EQ(FlightScale(0), 2.0f);
    EXPECT_FLOAT_EQ(FlightScale(1), 1.0f);
    // The pause that was pending is gone: nothing at 0.7 s, the next throw 0.7 s after the tap.
    bed->RunSeconds(0.5f);
    EXPECT_EQ(stage->ItemIndex(), 2);
    EXPECT_FALSE(Landed(0));
    // 0.3 s at normal speed and the other 1.2 s at double: down at 0.9 s.
    bed->RunSeconds(0.15f);
    EXPECT_TRUE(Landed(0));
    EXPECT_FALSE(Landed(1));
    EXPECT_EQ(stage->ItemIndex(), 2);
    bed->RunSeconds(0.1f);
    EXPECT_EQ(stage->ItemIndex(), 3);
    EXPECT_FALSE(stage->HurryEnabled());
    // Nothing is left to throw, so this tap must not speed up the last garment either.
    Tap();
    EXPECT_FLOAT_EQ(FlightScale(2), 1.0f);
    // Thrown at 1.0 s: lands at 2.5 s, the stage completes at 3.5 s.
    bed->RunSeconds(2.4f);
    EXPECT_EQ(completed, 0);
    bed->RunSeconds(0.2f);
    EXPECT_EQ(completed, 1);
}

TEST_F(MoveToBasin, RepeatedTapsThrowEveryGarmentAtOnceSpeedingEachFlightUnderWay) {
    Collect(3);
    Start();
    // The first tap throws garment 1 and doubles garment 0, the second throws garment 2 and
    // doubles garment 1. Garment 0 stays at 2 and does not reach 4, and the last two taps find
    // nothing to throw.
    for (int i = 0; i < 4; ++i) Tap();
    EXPECT_EQ(stage->ItemIndex(), 3);
    EXPECT_FLOAT_EQ(FlightScale(0), 2.0f);
    EXPECT_FLOAT_EQ(FlightScale(1), 2.0f);
    EXPECT_FLOAT_EQ(FlightScale(2), 1.0f);
    // Garment 2 left at 0 s at normal speed, so it lands at 1.5 s and the stage ends at 2.5 s,
    // between the two checks.
    bed->RunSeconds(2.4f);
    EXPECT_EQ(completed, 0);
    bed->RunSeconds(0.2f);
    EXPECT_EQ(completed, 1);
}

TEST_F(MoveToBasin, LeavingMidwayStopsTheThrowsAndNeverCompletes) {
    Collect(3);
    Start();
    bed->RunSeconds(0.3f);
    stage->Dispose();
    Tap();
    // Undisturbed, the three throws and the move on would be over by 3.9 s, so five seconds would
    // reveal a timer that outlived Dispose().
    bed->RunSeconds(5.0f);
    EXPECT_EQ(stage->ItemIndex(), 1);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(AvatarMoving());
}

TEST_F(MoveToBasin, WithNothingToThrowTheStageStillMovesOnAndCompletes) {
    Start();
    EXPECT_EQ(bed->Lines("No collected garment to throw into the basin"), 1);
    // With no flight to wait for, the one-second move begins at once and ends between 0.9 and 1.1
    // s.
    bed->RunSeconds(0.9f);
    EXPECT_EQ(completed, 0);
    bed->RunSeconds(0.2f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Camera().position(), cameraStart + LaundryMoveToBasinStage::CameraShift);
}

}  // namespace
}  // namespace Parlorama
