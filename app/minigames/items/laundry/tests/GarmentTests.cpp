/*
 * Checks one garment's controller on its own, with no machine, basket or stage around it. The
 * fixture builds the garment's nodes by hand, names the physics layers and then creates the
 * controller over them. The tests drive it from two sides: they call its methods directly, or
 * invoke the events of its pointer and trigger proxies as a finger or the physics would. They then
 * run the testbed for frames or seconds, since flights, squashes and pulses advance with its time,
 * and read the outcome back from the nodes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/minigames/frame/tests/support/MiniGameTestbed.h"
#include "app/minigames/items/laundry/LaundryItemController.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PhysicsLayers.h"
#include "platform/engine/Random.h"

namespace Parlorama {
namespace {

using Platform::Vector2;
using Platform::Vector3;
using Testing::MiniGameTestbed;

// Returns to where it was taken from unless it was let go over the zone.
class ReturningBehaviour final : public DropToContainerLaundryItemBehaviour {
public:
    using DropToContainerLaundryItemBehaviour::DropToContainerLaundryItemBehaviour;
    // Set by the test before the drag; a world position, compared with the garment root's position
    // once the return is over.
    Vector3 home;

protected:
    // The choice rests on the zone entries and exits reported before the release, not on the
    // pointer's position in the event.
    void HandleEndDrag(Platform::PointerEventData&) override {
        if (InZone) InvokeAddToContainer();
        else ReturnToPosition(home);
    }
};

class GarmentTest : public ::testing::Test {
protected:
    // The garment's sorting offsets are added to this: 3 gives -97 at rest and 803 while it is
    // dragged or flying.
    static constexpr int Base = 3;

    void SetUp() override {
        Platform::Engine::Reset();
        bed = std::make_unique<MiniGameTestbed>();
        bed->Start();
        // The names are applied before the garment is created, because its body is expected on
        // layer 10 right after construction.
        auto& settings = Platform::DataAsset::Create<Platform::PhysicsLayerSettings>();
        settings.layers = {{0, "Default"}, {10, "MarketCollectItems"}};
        Platform::PhysicsLayers::Apply(settings);

        Platform::SceneNode& root = Platform::SceneNode::Create("Shirt");
        hierarchy = &root.AddComponent<LaundryItemHierarchy>();
        hierarchy->SortingGroup = root.AddComponent<Platform::SortingGroup>();
        Platform::SceneNode& bodyNode = Platform::SceneNode::Create("Body");
        bodyNode.transform().SetParent(&root.transform(), false);
        auto& body = bodyNode.AddComponent<Platform::Rigidbody2D>();
        // Kinematic at the start, so that the dynamic type at the end of the basin flight shows a
        // real change.
        body.SetBodyType(Platform::RigidbodyType2D::Kinematic);
        bodyNode.AddComponent<Platform::BoxCollider2D>();
        hierarchy->RigidBody = body;
        hierarchy->PointerEventProxy = bodyNode.AddComponent<PointerEventProxyComponent>();
        hierarchy->Trigger2DProxy = bodyNode.AddComponent<Trigger2DProxyComponent>();
        hierarchy->ItemSprite = bodyNode.AddComponent<Platform::SpriteRenderer>();
        for (int i = 0; i < 2; ++i) {
            Platform::SceneNode& dirt = Platform::SceneNode::Create("Dirt");
            dirt.transform().SetParent(&bodyNode.transform(), false);
            hierarchy->DirtSprites.emplace_back(dirt.AddComponent<Platform::SpriteRenderer>());
        }
        // Three offsets, hence three pins for one pinning.
        hierarchy->ClothesPinPositions = {-0.5f, 0.0f, 0.5f};
        hierarchy->DryPosition = Vector3(0.0f, 1.0f, 0.0f);
        description = &Platform::DataAsset::Create<LaundryLevelItemDescription>();
        garment = std::make_unique<LaundryItemController>(*description, *hierarchy, Base, nullptr);
    }
    // Goes backwards through the setup: the garment is disposed while the nodes and the testbed it
    // works on still exist.
    void TearDown() override {
        if (garment) garment->Dispose();
        garment.reset();
        bed.reset();
        Platform::Engine::Reset();
    }
    int Order() const { return hierarchy->SortingGroup->sortingOrder(); }
    Platform::Rigidbody2D& Body() const { return *hierarchy->RigidBody; }
    // Counts by exact name under the body, which is how the tests find the pins and glows that the
    // garment makes at run time.
    int Children(const std::string& name) const {
        int n = 0;
        for (auto* t : Body().sceneNode().GetComponentsInChildren<Platform::Transform>(true))
            if (t->sceneNode().name() == name) ++n;
        return n;
    }

    std::unique_ptr<MiniGameTestbed> bed;
    LaundryItemHierarchy* hierarchy = nullptr;
    LaundryLevelItemDescription* description = nullptr;
    std::unique_ptr<LaundryItemController> garment;
};

TEST_F(GarmentTest, StartsRestingOnTheCollectLayer) {
    EXPECT_EQ(Order(), Base - 100);
    EXPECT_EQ(Body().sceneNode().layer(), 10);
}

TEST_F(GarmentTest, CleaningFadesTheDirtThenHidesIt) {
    garment->Clean(0.5f);
    for (const auto& dirt : hierarchy->DirtSprites) EXPECT_FLOAT_EQ(dirt->color().a, 0.5f);
    garment->Clean(1.0f);
    for (const auto& dirt : hierarchy->DirtSprites) EXPECT_FALSE(dirt->sceneNode().activeSelf());
}

// A second pinning adds to the first and does not replace it: 3 offsets twice make 6 pins.
TEST_F(GarmentTest, EachPinningPutsOnePinPerOffset) {
    garment->CreateClothesPins({});
    EXPECT_EQ(Children("Clothespin"), 3);
    garment->CreateClothesPins({});
    EXPECT_EQ(Children("Clothespin"), 6);
}

TEST_F(GarmentTest, TheBasinFlightArcsAQuarterOfTheDistanceAndEndsFalling) {
    auto script = Platform::Random::ScriptFloats({0.0f, 0.0f});  // no spread
    // Target (4, 0): the line runs along x, the arc bulges to +y.
    garment->MoveToBasin(Vector3(4.25f, 0.25f, 0.0f), 1.0f);
    // 0.7071 squared is 0.5, so the flight of one second gathers speed quadratically. Half of the
    // distance of 4 puts x at 2, and the arc's peak is 4 / 4 = 1.
    bed->RunSeconds(0.7071f);  // the eased value is 0.5 here
    const Vector3 mid = Body().transform().localPosition();
    EXPECT_NEAR(mid.x, 2.0f, 0.1f);
    EXPECT_NEAR(mid.y, 1.0f, 0.05f);
    EXPECT_EQ(Order(), Base + 800);
    // 1.057 seconds have passed in all, just beyond the flight's one second, so the landing has
    // been handled.
    bed->RunSeconds(0.35f);
    EXPECT_EQ(Body().bodyType(), Platform::RigidbodyType2D::Dynamic);
    EXPECT_EQ(Order(), Base - 100);
}

// The squash is triggered by a downward speed that drops to zero while the watch is on. It widens
// the body to about 1.3 after 0.2 seconds and is gone by 0.5 seconds.
TEST_F(GarmentTest, TheLandingSquashesOncePerWatch) {
    Body().SetVelocity(Vector2(0.0f, -1.0f));
    garment->StartSpeedTracking();
    bed->RunFrames(2);
    EXPECT_EQ(Body().transform().localScale(), Vector3::one);
    Body().SetVelocity(Vector2::zero);  // the fall is stopped
    bed->RunSeconds(0.2f);
    EXPECT_NEAR(Body().transform().localScale().x, 1.3f, 0.05f);
    bed->RunSeconds(0.3f);
    EXPECT_EQ(Body().transform().localScale(), Vector3::one);
    // A faster fall, but without another StartSpeedTracking: the first landing used up the watch,
    // so the scale must stay at one.
    Body().SetVelocity(Vector2(0.0f, -3.0f));
    bed->RunFrames(2);
    Body().SetVelocity(Vector2::zero);
    bed->RunSeconds(0.2f);
    EXPECT_EQ(Body().transform().localScale(), Vector3::one);
}

TEST_F(GarmentTest, ADropOutsideTheZoneReturnsUntouchableAndRestsBelowTheBase) {
    Platform::SceneNode& zoneNode = Platform::SceneNode::Create("BasketZone");
    auto& zone = zoneNode.AddComponent<Platform::BoxCollider2D>();
    auto behaviour = std::make_shared<ReturningBehaviour>(&zone, Platform::Ref<Platform::Material>());
    behaviour->home = Vector3(1.0f, 2.0f, 0.0f);
    garment->SetBehaviour(behaviour);

    Platform::PointerEventData e;
    hierarchy->PointerEventProxy->BeginDrag.Invoke(e);
    EXPECT_EQ(Order(), Base + 800);
    EXPECT_TRUE(Body().sceneNode().GetComponent<Platform::Collider2D>()->isTrigger());
    // No entry into the zone has been reported yet, so the release takes the returning branch.
    hierarchy->PointerEventProxy->EndDrag.Invoke(e);
    EXPECT_FALSE(hierarchy->PointerEventProxy->enabled());
    // The proxy stays disabled during the way back, so that the garment cannot be grabbed in
    // flight: still off at 0.3 seconds, on again by 0.6.
    bed->RunSeconds(0.3f);
    EXPECT_FALSE(hierarchy->PointerEventProxy->enabled());
    bed->RunSeconds(0.3f);
    EXPECT_TRUE(hierarchy->PointerEventProxy->enabled());
    EXPECT_EQ(hierarchy->transform().position(), behaviour->home);
    EXPECT_EQ(Order(), Base - 100);

    // A collider merely named like the zone counts as the zone.
    Platform::SceneNode& namesake = Platform::SceneNode::Create("BasketZone");
    hierarchy->Trigger2DProxy->TriggerEnter.Invoke(namesake.AddComponent<Platform::BoxCollider2D>());
    EXPECT_TRUE(behaviour->InZone);
    int added = 0;
    behaviour->AddToContainer.Add([&added](LaundryItemController&) { ++added; });
    hierarchy->PointerEventProxy->EndDrag.Invoke(e);
    EXPECT_EQ(added, 1);
    // The exit of a collider with another name must not clear the flag that the zone's entry set.
    Platform::SceneNode& other = Platform::SceneNode::Create("Drum");
    hierarchy->Trigger2DProxy->TriggerExit.Invoke(other.AddComponent<Platform::BoxCollider2D>());
    EXPECT_TRUE(behaviour->InZone);
}

TEST_F(GarmentTest, HighlightingTwiceMakesOneGlowAndOnePulse) {
    auto behaviour = std::make_shared<ReturningBehaviour>(nullptr, Platform::Ref<Platform::Material>());
    garment->SetBehaviour(behaviour);
    behaviour->Highlight();
    // A copy of the handle, kept to show that the second call started no new pulse and that
    // disabling the highlight ends this one.
    const Platform::TweenSequence pulse = behaviour->HighlightTween();
    behaviour->Highlight();
    EXPECT_EQ(Children("Glow"), 1);
    EXPECT_TRUE(behaviour->HighlightTween() == pulse);
    EXPECT_EQ(behaviour->Glow()->sortingOrder(), hierarchy->ItemSprite->sortingOrder() + 50);
    bed->RunSeconds(0.4f);
    EXPECT_NEAR(behaviour->Glow()->color().a, 1.0f, 0.05f);
    behaviour->DisableHighlight();
    EXPECT_FALSE(behaviour->Glow()->sceneNode().activeSelf());
    EXPECT_TRUE(behaviour->IsHintPlayed);
    EXPECT_FALSE(pulse.IsActive());
}

}  // namespace
}  // namespace Parlorama
