/*
 * Exercises the washing at two levels. WashingMachineTest builds a machine and a powder box from
 * bare nodes and passes the pour values from one to the other itself, so that speed, shake and
 * gravity can be checked without a game. LaundryWashStageTest starts the game with a take stage
 * that fills the basket at once, then plays the wash stage by dragging garments and tapping. Both
 * advance time by running frames on the bed and so find moments to within a few frames. Washing
 * switches the engine-wide gravity to zero, and several tests check that the earlier value
 * returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/sound/SoundsManager.h"
#include "app/minigames/items/laundry/LaundryController.h"
#include "app/minigames/items/laundry/LaundryGuessAndDryStage.h"
#include "app/minigames/items/laundry/LaundryWashStage.h"
#include "app/minigames/items/laundry/WashingMachineController.h"
#include "app/minigames/items/laundry/tests/ItemGameSupport.h"
#include "app/shell/ui/MainCamera.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Time.h"
#include "platform/physics2d/Physics2D.h"

namespace Parlorama::Testing {
namespace {

using Kestrel::Service::ServiceContainer;
using Platform::Vector2;
using Platform::Vector3;

// The unit of the time tolerances: 3 * Frame allows 0.05 seconds.
constexpr float Frame = 1.0f / 60.0f;

// ---- The machine and the powder box on their own ----------------------------------------------------

class WashingMachineTest : public ::testing::Test {
protected:
    // Not the default, so that what comes back is what was saved.
    const Vector2 gravity{0.0f, -4.0f};

    void SetUp() override {
        Platform::Engine::Reset();
        bed = std::make_unique<MiniGameTestbed>();
        bed->Start();
        Platform::Physics2D::SetGravity(gravity);
        // Cleared by hand because one test runs TearDown and SetUp a second time on the same
        // fixture object.
        pour.clear();
        started = wakeUps = finished = clicks = 0;
        shake = 0.0f;

        auto& controller = Platform::DataAsset::Create<Platform::AnimatorController>();
        for (const char* name : {"DetergentDoorOpen", "Wash", "ClothDoorOpen"}) controller.AddParameter(name, Platform::AnimatorParameterType::Bool);
        for (const char* name : {"DetergentLevel", "Progress", "WashSpeed"}) controller.AddParameter(name, Platform::AnimatorParameterType::Float);
        controller.AddParameter("Tap", Platform::AnimatorParameterType::Trigger);
        controller.AddLayer("Base").AddState("Idle");

        Platform::SceneNode& node = Platform::SceneNode::Create("Machine");
        node.transform().SetPosition(Vector3(11.0f, -1.3f, 0.0f));
        hierarchy = &node.AddComponent<WashingMachineHierarchy>();
        hierarchy->Animator = node.AddComponent<Platform::Animator>();
        hierarchy->Animator->SetController(&controller);
        hierarchy->CloseAudioSource = node.AddComponent<Platform::AudioSource>();
        // Five seconds outlast the pour, which takes about one, so the clip cannot run out by
        // itself and a position near its start means it was played again.
        hierarchy->CloseAudioSource->SetClip(Platform::Ref<Platform::AudioClip>(&Platform::AudioClip::Create("Close", 5.0f)));
        hierarchy->DrumTransform = Child(node, "Drum").transform();
        hierarchy->StartButton = Child(node, "StartButton").AddComponent<PointerEventProxyComponent>();
        auto& bubbles = Child(node, "Bubbles").AddComponent<Platform::ParticleSystem>();
        bubbles.SetEmissionEnabled(false);
        hierarchy->BubblesParticleSystem = bubbles;
        hierarchy->ClickParticleSystem = Child(node, "Click").AddComponent<Platform::ParticleSystem>();
        hierarchy->HintArrows = Child(node, "HintArrows");

        Platform::SceneNode& box = Platform::SceneNode::Create("Powder");
        box.transform().SetPosition(Vector3(13.0f, 1.6f, 0.0f));
        powderHierarchy = &box.AddComponent<WashingPowderHierarchy>();
        powderHierarchy->BoxSpriteRenderer = box.AddComponent<Platform::SpriteRenderer>();
        powderHierarchy->BoxSpriteRenderer->SetSortingOrder(10);

        machine = std::make_shared<WashingMachineController>(*hierarchy);
        powder = std::make_shared<WashingPowderController>(*powderHierarchy, Vector3(10.4f, 0.4f, 0.0f));
        // The two controllers do not know each other here; this handler is the link. It records
        // the value before handing it on, so pour already holds the 1 even if SetPowder starts the
        // washing in the same call.
        powder->PowderStatusChanged.Add([this](float value) {
            pour.push_back(value);
            machine->SetPowder(value);
        });
        machine->WashingStarted.Add([this] { ++started; });
        machine->WakeUpApplied.Add([this] { ++wakeUps; });
        machine->WashingFinished.Add([this] { ++finished; });
        machine->Clicked.Add([this](Platform::Transform&) { ++clicks; });
        // Each report is a step, not a position; the sum is the machine's present offset from its
        // start.
        machine->MachinePositionChanged.Add([this](float dy) { shake += dy; });
    }
    // One test has already disposed the machine by the time this runs, so Dispose must bear a
    // second call. Both controllers are disposed while the nodes they refer to still exist.
    void TearDown() override {
        machine->Dispose();
        powder->Dispose();
        machine.reset();
        powder.reset();
        bed.reset();
        Platform::Engine::Reset();
    }
    static Platform::SceneNode& Child(Platform::SceneNode& parent, const char* name) {
        Platform::SceneNode& child = Platform::SceneNode::Create(name);
        child.transform().SetParent(&parent.transform(), false);
        return child;
    }
    // Sends the pointer-up alone: the machine takes a release as the tap, with no press before it.
    void Release() {
        Platform::PointerEventData e;
        hierarchy->StartButton->PointerUp.Invoke(e);
    }
    // Garments in, then the pour, until the washing runs.
    void StartWashing() {
        // An empty garment list is enough to count as loaded. The limit of 300 frames, five
        // seconds, leaves room for the pour, which ends about two seconds after Apply. A failed
        // assertion here returns only from this helper, not from the test that called it.
        machine->AllClothesLoaded({});
        powder->Apply(1.0f);
        for (int frame = 0; frame < 300 && started == 0; ++frame) bed->RunFrames(1);
        ASSERT_EQ(started, 1);
    }
    float Speed() const { return machine->WashingSequence().timeScale(); }
    float Param(const char* name) const { return hierarchy->Animator->GetFloat(name); }
    bool Flag(const char* name) const { return hierarchy->Animator->GetBool(name); }
    // Runs until the washing ends; the seconds it took.
    float RunToEnd(float limit) {
        // Gives up after limit seconds without failing, so callers have to check finished
        // themselves.
        const float start = Platform::Time::time();
        while (finished == 0 && Platform::Time::time() - start < limit) bed->RunFrames(1);
        return Platform::Time::time() - start;
    }

    std::unique_ptr<MiniGameTestbed> bed;
    WashingMachineHierarchy* hierarchy = nullptr;
    WashingPowderHierarchy* powderHierarchy = nullptr;
    std::shared_ptr<WashingMachineController> machine;
    std::shared_ptr<WashingPowderController> powder;
    std::vector<float> pour;
    int started = 0, wakeUps = 0, finished = 0, clicks = 0;
    float shake = 0.0f;
};

TEST_F(WashingMachineTest, ThePourRunsToOneInASecondReplayingTheCloseSoundAndStartsTheWashingWithoutATap) {
    machine->AllClothesLoaded({});
    EXPECT_FALSE(Flag("ClothDoorOpen"));
    EXPECT_TRUE(Flag("DetergentDoorOpen"));
    powder->Apply(1.0f);
    EXPECT_EQ(powderHierarchy->BoxSpriteRenderer->sortingOrder(), WashingPowderController::PourSortingOrder);
    const float start = Platform::Time::time();
    float first = -1.0f, last = -1.0f;
    Platform::AudioSource& close = *hierarchy->CloseAudioSource;
    for (int frame = 0; frame < 200 && started == 0; ++frame) {
        // Frames without a new pour value are skipped, so first and last are the times of the
        // first and the last update, measured from Apply.
        const std::size_t before = pour.size();
        bed->RunFrames(1);
        if (pour.size() == before) continue;
        if (first < 0.0f) first = Platform::Time::time() - start;
        last = Platform::Time::time() - start;
        // Each update below 1 plays the close sound from its start again.
        if (pour.back() < 1.0f) {
            EXPECT_TRUE(close.playing());
            // A clip left running from the first update would soon be past two frames, about 0.033
            // seconds; staying below that at each update shows the restart.
            EXPECT_LT(close.time(), 2.0f * Frame);
            EXPECT_EQ(started, 0);
        }
    }
    ASSERT_FALSE(pour.empty());
    // About a second passes before the first value, and the values then take another second to
    // reach 1, so the washing starts some two seconds after Apply.
    EXPECT_NEAR(first, 1.0f, 3.0f * Frame);
    EXPECT_NEAR(last - first, 1.0f, 3.0f * Frame);
    EXPECT_EQ(pour.back(), 1.0f);
    for (std::size_t i = 1; i < pour.size(); ++i) EXPECT_LE(pour[i - 1], pour[i]);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(machine->PowderLoaded());
    EXPECT_FALSE(Flag("DetergentDoorOpen"));
    EXPECT_TRUE(Flag("Wash"));
    EXPECT_EQ(Platform::Physics2D::gravity(), Vector2::zero);
    EXPECT_EQ(machine->WashingSequence().clock(), Platform::TweenClock::PhysicsStep);

    // The box goes back and is drawn as before.
    bed->RunSeconds(1.2f);
    EXPECT_EQ(powderHierarchy->transform().position(), Vector3(13.0f, 1.6f, 0.0f));
    EXPECT_EQ(powderHierarchy->BoxSpriteRenderer->sortingOrder(), 10);
}

TEST_F(WashingMachineTest, TheSavedGravityComesBackAtTheEndOfTheWashingAndWhenLeftMidWash) {
    for (const bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "left mid-wash" : "to the end");
        if (leave) {
            // The first pass uses the fixture as gtest set it up; the second needs a new machine
            // and new counters, so it rebuilds everything.
            TearDown();
            SetUp();
        }
        StartWashing();
        bed->RunSeconds(2.0f);
        EXPECT_EQ(Platform::Physics2D::gravity(), Vector2::zero);
        if (leave) {
            machine->Dispose();
            // Checked with no frame in between: Dispose itself has to put the gravity back. The
            // extra second then shows that the stopped sequence no longer raises WashingFinished.
            EXPECT_EQ(Platform::Physics2D::gravity(), gravity);
            EXPECT_FALSE(machine->WashingSequence().IsActive());
            bed->RunSeconds(1.0f);
            EXPECT_EQ(finished, 0);
        } else {
            RunToEnd(120.0f);
            EXPECT_EQ(finished, 1);
            EXPECT_EQ(Platform::Physics2D::gravity(), gravity);
            EXPECT_TRUE(Flag("ClothDoorOpen"));
            EXPECT_FALSE(Flag("Wash"));
            EXPECT_EQ(Param("Progress"), 0.0f);
        }
    }
}

TEST_F(WashingMachineTest, WithoutTapsTheSpeedFallsToThirtyPercentAndAReleaseWakesTheMachineUp) {
    StartWashing();
    const float start = Platform::Time::time();
    // Waits for moments counted from the same start, so the rounding to whole frames does not add
    // up from one wait to the next.
    auto runTo = [&](float seconds) {
        while (Platform::Time::time() - start < seconds) bed->RunFrames(1);
    };
    // The fall is gradual: the speed is untouched at 0.45 seconds, somewhere between 1 and 0.3 at
    // 2 seconds, and at its floor by 3.55.
    runTo(0.45f);
    EXPECT_EQ(Speed(), 1.0f);
    EXPECT_EQ(Param("WashSpeed"), 1.0f);
    runTo(2.0f);
    EXPECT_LT(Speed(), 1.0f);
    EXPECT_GT(Speed(), 0.3f);
    runTo(3.55f);
    EXPECT_FLOAT_EQ(Speed(), 0.3f);
    EXPECT_FLOAT_EQ(Param("WashSpeed"), 0.3f);

    // No frame runs between this reading and the checks after the release, so the bubble count
    // rises by the wake-up burst alone, and speed, trigger and scale show what the release does
    // within its own call.
    const int bubbles = hierarchy->BubblesParticleSystem->particleCount();
    Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(wakeUps, 1);
    EXPECT_EQ(Speed(), 1.0f);
    EXPECT_EQ(Param("WashSpeed"), 1.0f);
    EXPECT_TRUE(Flag("Tap"));
    EXPECT_EQ(hierarchy->BubblesParticleSystem->particleCount(), bubbles + WashingMachineController::WakeUpBubbles);
    EXPECT_EQ(hierarchy->transform().localScale(), Vector3(0.95f, 0.95f, 0.95f));
    bed->RunSeconds(0.4f);
    EXPECT_EQ(Speed(), 1.0f);
    EXPECT_EQ(hierarchy->transform().localScale(), Vector3::one);
    // With the 0.4 seconds above this makes 3.6 since the release, so the wait and the fall run
    // again in full, as they did after the start.
    bed->RunSeconds(3.2f);
    EXPECT_FLOAT_EQ(Speed(), 0.3f);
    EXPECT_EQ(started, 1);
}

TEST_F(WashingMachineTest, AReleaseBeforeTheGarmentsAndThePowderAreInOnlyRaisesClicked) {
    // One release comes before the garments, the other between garments and powder. Both raise
    // Clicked, but neither bounces the machine, starts it or touches the gravity.
    Release();
    machine->AllClothesLoaded({});
    Release();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(hierarchy->transform().localScale(), Vector3::one);
    EXPECT_EQ(Platform::Physics2D::gravity(), gravity);
}

TEST_F(WashingMachineTest, TheShakeGoesOnToTheEndOfTheSlowedWashingAndAfterItAReleaseRaisesNothing) {
    StartWashing();
    const float startY = hierarchy->transform().position().y;
    const float start = Platform::Time::time();
    float lastShake = -1.0f;
    while (finished == 0 && Platform::Time::time() - start < 120.0f) {
        const float before = shake;
        bed->RunFrames(1);
        // The reports add up to the machine's move.
        ASSERT_NEAR(shake, hierarchy->transform().position().y - startY, 1e-4f);
        if (shake != before) lastShake = Platform::Time::time() - start;
    }
    const float took = Platform::Time::time() - start;
    ASSERT_EQ(finished, 1);
    // Ten sequence seconds, most of them at 30 %.
    EXPECT_GT(took, 25.0f);
    EXPECT_GT(lastShake, took - 0.5f);
    EXPECT_FLOAT_EQ(hierarchy->transform().position().y, startY);

    // Before the washing a release still raised Clicked; once it has finished, not even that is
    // raised.
    Release();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(wakeUps, 0);
    EXPECT_EQ(started, 1);
    bed->RunSeconds(1.0f);
    EXPECT_EQ(finished, 1);
}

// ---- The wash stage in the sample room --------------------------------------------------------------

// Puts the first three garments of the description into the basket, as the take stage leaves
// them: resting there, locked.
class BasketFiller final : public ILaundryStage {
public:
    explicit BasketFiller(LaundryStageArgs& args) : _args(args) {}
    void StartStage() override {
        auto& assets = ServiceContainer::PermanentServices().GetService<Corvane::UI::AssetsManager>();
        LaundryLocationHierarchy& location = *_args.Location;
        const Vector3 basket = location.Basket->transform().position();
        for (int i = 0; i < 3; ++i) {
            LaundryLevelItemDescription& description = *_args.LaundryDescription->Items[static_cast<std::size_t>(i)];
            auto* blueprint = assets.LoadAsset<Platform::SceneNode>(description.Blueprint.Path());
            Platform::SceneNode& node = Platform::EngineObject::Instantiate(*blueprint, &location.transform(), false);
            LaundryItemHierarchy& hierarchy = *node.GetComponentInChildren<LaundryItemHierarchy>(true);
            // Index 0, 1 and 2 give x offsets of -0.9, 0 and 0.9 from the basket, so the garments
            // lie side by side instead of on one spot.
            hierarchy.transform().SetPosition(basket + Vector3(-0.9f + 0.9f * static_cast<float>(i), 0.0f, -8.0f));
            auto item = std::make_shared<LaundryItemController>(description, hierarchy, i, nullptr);
            // The disabled proxy is the lock; the tests take its enabling as the sign that the
            // camera has arrived. The dynamic body and solid collider let the garment rest in the
            // basket under gravity.
            hierarchy.PointerEventProxy->SetEnabled(false);
            hierarchy.RigidBody->SetBodyType(Platform::RigidbodyType2D::Dynamic);
            hierarchy.RigidBody->sceneNode().GetComponent<Platform::Collider2D>()->SetIsTrigger(false);
            _args.CollectedItems.push_back(std::move(item));
        }
        // Raised from within StartStage, so the controller moves on to the wash stage during this
        // call. Keep it last: the controller may dispose this stage before it returns.
        Completed.Invoke(0);
    }
    void Dispose() override {}

private:
    LaundryStageArgs& _args;
};

class LaundryWashStageTest : public ItemGameTest {
protected:
    void SetUp() override {
        Prepare("laundry");
        // Registered before the game starts, so that the controller builds the filler and not the
        // usual take stage. As the filler completes at once, the wash stage is already current
        // when StageArgs appears.
        LaundryStages::Register(LaundryStages::Kind::Take, [](LaundryStageArgs& args) { return std::make_shared<BasketFiller>(args); });
        game = &bed->StartGame<LaundryController>(std::string(LaundryController::LayerId), Header("Laundry"), &MiniGameTestbed::AddProxy);
        for (int frame = 0; frame < 300 && game->StageArgs() == nullptr; ++frame) bed->RunFrames(1);
        ASSERT_NE(Wash(), nullptr);
        ASSERT_EQ(Items().size(), 3u);
        wash = Wash();
        machineNode = &Location().Machine->transform();
        machineStartY = machineNode->position().y;
        // From when the camera has arrived.
        for (int frame = 0; frame < 300 && !Unlocked(*Items()[0]); ++frame) bed->RunFrames(1);
        ASSERT_TRUE(Unlocked(*Items()[0]));
        ASSERT_LT(Vector3::Distance(Camera().position(), LaundryWashStage::CameraPosition), 1e-4f);
        arrived = Platform::Time::time();
    }

    // Null as soon as another stage runs, which the tests use to notice the end of the washing.
    // The wash field is a plain pointer and must not be followed after that.
    LaundryWashStage* Wash() const { return dynamic_cast<LaundryWashStage*>(game->Stage()); }
    LaundryLocationHierarchy& Location() const { return *game->StageArgs()->Location; }
    const std::vector<std::shared_ptr<LaundryItemController>>& Items() const { return game->StageArgs()->CollectedItems; }
    static Platform::Transform& Camera() { return ServiceContainer::PermanentServices().GetService<MainCamera>().Transform(); }
    static SoundsManager& Sounds() { return ServiceContainer::PermanentServices().GetService<SoundsManager>(); }
    static bool Unlocked(const LaundryItemController& item) { return item.Hierarchy()->PointerEventProxy->enabled(); }
    bool ArrowsShown() const { return Location().Machine->HintArrows->activeSelf(); }
    float Since() const { return Platform::Time::time() - arrived; }
    // The clip the main source has started since the last look, if any.
    std::string Started() {
        Platform::AudioSource* main = Sounds().MainSource();
        const bool playing = main->playing() && main->clip() != nullptr;
        const float time = playing ? main->time() : 0.0f;
        // A start shows in one of three ways: silence before, a playing time that went back, or
        // another clip. From 0.50 to 0.02 seconds in the same clip is a replay. Each call replaces
        // the remembered state, so tests call it once and drop the result to set the baseline,
        // then look again every frame or two.
        const bool fresh = playing && (!wasPlaying || time < lastTime || main->clip() != lastClip);
        wasPlaying = playing;
        lastTime = time;
        lastClip = playing ? main->clip() : nullptr;
        return fresh ? main->clip()->name() : std::string();
    }
    void Drop(int index) {
        LaundryItemController& item = *Items()[static_cast<std::size_t>(index)];
        DragTo(*item.Hierarchy()->PointerEventProxy, *item.ItemRootTransform(), Location().Machine->ActiveZone->transform().position());
    }
    // Lets go above the basin, away from the machine's zone, then waits 0.6 seconds so that the
    // garment is back before the caller looks at counts or its body.
    void Miss(int index) {
        LaundryItemController& item = *Items()[static_cast<std::size_t>(index)];
        DragTo(*item.Hierarchy()->PointerEventProxy, *item.ItemRootTransform(), Location().Basin->transform().position() + Vector3(0.0f, 3.0f, 0.0f));
        bed->RunSeconds(0.6f);
    }
    void Tap(PointerEventProxyComponent& proxy) {
        Platform::PointerEventData e;
        proxy.PointerDown.Invoke(e);
        proxy.PointerUp.Invoke(e);
    }
    // Every garment in, then until the washing runs.
    void LoadAll() {
        for (int i = 0; i < 3; ++i) {
            Drop(i);
            bed->RunFrames(2);
        }
        for (int frame = 0; frame < 600 && !game->WashingMachine()->Started(); ++frame) bed->RunFrames(1);
        ASSERT_TRUE(game->WashingMachine()->Started());
    }

    LaundryController* game = nullptr;
    LaundryWashStage* wash = nullptr;
    Platform::Transform* machineNode = nullptr;
    float machineStartY = 0.0f;
    float arrived = 0.0f;
    bool wasPlaying = false;
    float lastTime = 0.0f;
    Platform::AudioClip* lastClip = nullptr;
};

TEST_F(LaundryWashStageTest, HintsGlowAtTheDelayAndSpeakOnThePeriodsUntilTheFirstDropEndsThemForGood) {
    // The expected moments below are worked out from these two settings, so the test stops here if
    // the description has changed.
    ASSERT_EQ(game->Description()->HintDelayTimeout, 10.0f);
    ASSERT_EQ(game->Description()->HintPeriodTimeout, 5.0f);
    std::vector<float> hints;
    bool glowSeen = false;
    Started();
    while (Since() < 36.0f) {
        bed->RunFrames(1);
        const bool glowing = LaundryWashStage::WashBehaviour(*Items()[0])->Highlighted();
        if (glowing && !glowSeen) {
            glowSeen = true;
            EXPECT_NEAR(Since(), 10.0f, 2.0f * Frame);
        }
        if (Started().find("TakeAndPut") != std::string::npos) hints.push_back(Since());
    }
    std::string heard;
    for (float h : hints) heard += " " + std::to_string(h);
    ASSERT_EQ(hints.size(), 4u) << heard;
    // The glow comes at 10 and the first phrase one period later, at 15. None is expected at 20;
    // from 25 on they follow every 5 seconds.
    const float expected[] = {15.0f, 25.0f, 30.0f, 35.0f};
    for (std::size_t i = 0; i < hints.size(); ++i) EXPECT_NEAR(hints[i], expected[i], 3.0f * Frame) << i;
    for (const auto& item : Items()) EXPECT_TRUE(LaundryWashStage::WashBehaviour(*item)->Highlighted());

    bed->RunSeconds(1.0f);
    Drop(0);
    EXPECT_FALSE(wash->HintCycleRunning());
    for (const auto& item : Items()) {
        auto* b = LaundryWashStage::WashBehaviour(*item);
        // The dropped garment may have lost its wash behaviour already, so null counts as not
        // glowing.
        EXPECT_TRUE(b == nullptr || !b->Highlighted());
    }
    Started();
    for (int frame = 0; frame < 60 * 30; ++frame) {
        bed->RunFrames(1);
        EXPECT_EQ(Started().find("TakeAndPut"), std::string::npos) << Since();
    }
    EXPECT_EQ(bed->Lines("Destroy delay hint"), 1);
}

TEST_F(LaundryWashStageTest, ArrowsComeAfterALongDragOrExactlyTheThirdMissAndNeverAfterTheFirstDrop) {
    EXPECT_FALSE(ArrowsShown());
    // A drag held just short of the arrow delay, then one held for it; let go beside the machine.
    LaundryItemController& item = *Items()[0];
    PointerEventProxyComponent& proxy = *item.Hierarchy()->PointerEventProxy;
    const float delay = game->Description()->ArrowDelayTime;
    Platform::PointerEventData e;
    // The pointer stays on the garment throughout, so what brings the arrows is the time the drag
    // is held: at 0.2 seconds short of the delay there are none, at 0.05 past it they show.
    e.position = MiniGameTestbed::ScreenOf(item.ItemRootTransform()->position());
    proxy.PointerDown.Invoke(e);
    proxy.BeginDrag.Invoke(e);
    e.dragging = true;
    bed->RunSeconds(delay - 0.2f);
    proxy.Drag.Invoke(e);
    EXPECT_FALSE(ArrowsShown());
    bed->RunSeconds(0.25f);
    proxy.Drag.Invoke(e);
    EXPECT_TRUE(ArrowsShown());
    proxy.EndDrag.Invoke(e);
    proxy.PointerUp.Invoke(e);
    bed->RunSeconds(0.6f);
    EXPECT_EQ(wash->ItemReturnsCount(), 1);

    // That was the first miss; only the third shows the arrows.
    const struct {
        int misses;
        bool shown;
    } cases[] = {{2, false}, {3, true}, {4, false}};
    for (const auto& c : cases) {
        // Hidden by hand before each miss, so that arrows seen afterwards come from that miss.
        // Garment 0 made the first miss and garment 1 makes the rest, which shows that the count
        // belongs to the stage and not to a garment.
        game->WashingMachine()->SetHintArrowsVisible(false);
        Miss(1);
        EXPECT_EQ(wash->ItemReturnsCount(), c.misses);
        EXPECT_EQ(ArrowsShown(), c.shown) << "miss " << c.misses;
    }
    // A missed garment is back where its drag began, solid again.
    EXPECT_EQ(Items()[1]->Hierarchy()->RigidBody->bodyType(), Platform::RigidbodyType2D::Dynamic);
    EXPECT_FALSE(Items()[1]->Hierarchy()->RigidBody->sceneNode().GetComponent<Platform::Collider2D>()->isTrigger());

    game->WashingMachine()->SetHintArrowsVisible(true);
    Drop(2);
    EXPECT_FALSE(ArrowsShown());
    // These misses no longer count: the total is still 4 at the end, and neither they nor the long
    // drag after them bring the arrows back.
    for (int miss = 0; miss < 3; ++miss) Miss(1);
    EXPECT_FALSE(ArrowsShown());
    // The event object is used again, so the drag flag and the position left from the first drag
    // are reset before the new press.
    e.dragging = false;
    e.position = MiniGameTestbed::ScreenOf(item.ItemRootTransform()->position());
    proxy.PointerDown.Invoke(e);
    proxy.BeginDrag.Invoke(e);
    e.dragging = true;
    bed->RunSeconds(delay + 0.5f);
    proxy.Drag.Invoke(e);
    proxy.EndDrag.Invoke(e);
    proxy.PointerUp.Invoke(e);
    EXPECT_FALSE(ArrowsShown());
    EXPECT_EQ(wash->ItemReturnsCount(), 4);
}

TEST_F(LaundryWashStageTest, ASecondBasketTapRestartsThePhraseAndTheBounceAndAfterTheLastDropTapsDoNothing) {
    LaundryBasketHierarchy& basket = *Location().Basket;
    const Vector3 scale = basket.transform().localScale();
    Started();
    Tap(*basket.PointerEventProxy);
    bed->RunFrames(1);
    EXPECT_EQ(Started(), "Say_Laundry_LaundryBasket_Gizmotalk");
    bed->RunSeconds(0.15f);
    EXPECT_NE(basket.transform().localScale(), scale);
    Started();
    Tap(*basket.PointerEventProxy);
    // The first bounce is stopped with its phrase, the thing back at its own scale.
    EXPECT_EQ(basket.transform().localScale(), scale);
    bed->RunFrames(2);
    EXPECT_EQ(Started(), "Say_Laundry_LaundryBasket_Gizmotalk");
    EXPECT_NE(basket.transform().localScale(), scale);
    bed->RunSeconds(1.5f);
    EXPECT_EQ(basket.transform().localScale(), scale);

    // The machine names itself and bounces but does not start.
    Started();
    Tap(*Location().Machine->StartButton);
    bed->RunFrames(2);
    EXPECT_EQ(Started(), "Say_Laundry_WashingMachine_Gizmotalk");
    EXPECT_NE(machineNode->localScale(), Vector3::one);
    EXPECT_FALSE(game->WashingMachine()->Started());
    bed->RunSeconds(1.5f);
    EXPECT_EQ(machineNode->localScale(), Vector3::one);

    for (int i = 0; i < 3; ++i) {
        Drop(i);
        bed->RunFrames(2);
    }
    EXPECT_FALSE(wash->TapsEnabled());
    bed->RunSeconds(0.5f);
    // Each row pairs what is tapped with what would bounce. For the machine they differ: the tap
    // goes to the start button, the bounce would show on the machine's own node.
    const struct {
        PointerEventProxyComponent* proxy;
        Platform::Transform* animated;
    } taps[] = {{basket.PointerEventProxy.Get(), &basket.transform()},
                {Location().Basin->PointerEventProxy.Get(), &Location().Basin->transform()},
                {Location().WashingPowder->PointerEventProxy.Get(), &Location().WashingPowder->transform()},
                {Location().Machine->StartButton.Get(), machineNode}};
    for (const auto& tap : taps) {
        ASSERT_NE(tap.proxy, nullptr);
        const Vector3 before = tap.animated->localScale();
        Started();
        Tap(*tap.proxy);
        bed->RunFrames(2);
        EXPECT_EQ(Started().find("Say_Laundry_"), std::string::npos) << tap.animated->sceneNode().name();
        EXPECT_EQ(tap.animated->localScale(), before) << tap.animated->sceneNode().name();
    }
}

TEST_F(LaundryWashStageTest, TheLastLandingPoursTheWashingShakesTheAvatarThreefoldAndItsEndCompletesWithTheRunsRecord) {
    EXPECT_EQ(&wash->Args(), game->StageArgs());
    for (int i = 0; i < 3; ++i) {
        Drop(i);
        bed->RunFrames(2);
    }
    // A drop counts when it is made, but the washing waits for the landing: the log line is absent
    // now and there 1.1 seconds later.
    EXPECT_EQ(wash->AddToContainerCount(), 3);
    EXPECT_EQ(bed->Lines("HandleDropInContainer: Completed"), 0);
    bed->RunSeconds(1.1f);
    EXPECT_EQ(bed->Lines("HandleDropInContainer: Completed"), 1);
    EXPECT_TRUE(game->WashingPowder()->MoveTween().IsActive());
    EXPECT_FALSE(game->WashingMachine()->Started());
    for (int frame = 0; frame < 200 && !game->WashingMachine()->Started(); ++frame) bed->RunFrames(1);
    ASSERT_TRUE(game->WashingMachine()->Started());
    EXPECT_EQ(Platform::Physics2D::gravity(), Vector2::zero);
    ASSERT_NE(wash->WakeUpConversation(), nullptr);

    // The avatar stands three times as far from its place as the machine from its own.
    Platform::Transform& avatar = *game->Avatar()->ModelRoot();
    // Guards against an empty check: with the machine at rest, both offsets are zero and the
    // comparison below passes without proving anything.
    int moved = 0;
    for (int frame = 0; frame < 120; ++frame) {
        bed->RunFrames(1);
        const float machineOffset = machineNode->position().y - machineStartY;
        // A machine 0.02 above its place must have the avatar 0.06 above StartAvatarPosition.
        EXPECT_NEAR(avatar.position().y - LaundryWashStage::StartAvatarPosition.y, 3.0f * machineOffset, 1e-4f);
        if (std::abs(machineOffset) > 1e-4f) ++moved;
    }
    EXPECT_GT(moved, 0);
    EXPECT_EQ(avatar.localScale(), Vector3::one);

    // The first wake-up tap ends the wake-up conversation.
    Tap(*Location().Machine->StartButton);
    EXPECT_EQ(wash->WakeUpConversation(), nullptr);
    EXPECT_EQ(game->WashingMachine()->WashingSequence().timeScale(), 1.0f);

    // The end of the washing completes the stage; the controller disposes it and takes the same
    // record to the dryer.
    for (int frame = 0; frame < 60 * 60 && Wash() != nullptr; ++frame) bed->RunFrames(1);
    ASSERT_EQ(Wash(), nullptr);
    EXPECT_NE(dynamic_cast<LaundryGuessAndDryStage*>(game->Stage()), nullptr);
    EXPECT_EQ(Items().size(), 3u);
    EXPECT_EQ(Platform::Physics2D::gravity(), Vector2(0.0f, -9.81f));
    for (const auto& item : Items()) {
        // The garments go on to the dryer without their wash behaviour and with their dirt hidden.
        EXPECT_EQ(item->Behaviour(), nullptr);
        for (const auto& dirt : item->Hierarchy()->DirtSprites) EXPECT_FALSE(dirt->sceneNode().activeSelf());
    }
}

TEST_F(LaundryWashStageTest, LeavingTheGameMidWashRestoresTheGravity) {
    LoadAll();
    bed->RunSeconds(1.0f);
    EXPECT_EQ(Platform::Physics2D::gravity(), Vector2::zero);
    // No frame runs after StopGame, so stopping has to restore the gravity by itself; the value
    // belongs to the whole engine and would otherwise stay at zero for what runs next.
    bed->StopGame();
    EXPECT_EQ(Platform::Physics2D::gravity(), Vector2(0.0f, -9.81f));
}

}  // namespace
}  // namespace Parlorama::Testing
