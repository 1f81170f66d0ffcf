#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/physics2d/tests/Physics2DTestSupport.h"

using namespace Platform;
using Platform::Testing::Journal;
using Platform::Testing::TriggerProbe;

namespace {

using Lines = std::vector<std::string>;

// A static trigger zone without a body at the origin, and a kinematic body with a trigger box
// that starts far to its left.
class TriggerTest : public Testing::Physics2DTest {
protected:
    void SetUp() override {
        Physics2DTest::SetUp();
        zone = &Node("zone", {0, 0});
        zoneBox = &Box(*zone, {2, 2}, true);
        zone->AddComponent<TriggerProbe>();
        mover = &Node("mover", {-5, 0});
        body = &Body(*mover, RigidbodyType2D::Kinematic);
        moverBox = &Box(*mover, Vector2::one, true);
        mover->AddComponent<TriggerProbe>();
    }
    void MoveTo(Vector2 p) {
        body->MovePosition(p);
        Steps(1);
    }
    void Enter() {
        MoveTo({0.5f, 0});
        Journal().clear();
    }

public:
    SceneNode* zone = nullptr;
    SceneNode* mover = nullptr;
    BoxCollider2D* zoneBox = nullptr;
    BoxCollider2D* moverBox = nullptr;
    Rigidbody2D* body = nullptr;
};

TEST_F(TriggerTest, AKinematicTriggerEnteringAStaticZoneRaisesEnterAndExitOnBoth) {
    Steps(2);
    EXPECT_TRUE(Journal().empty());
    MoveTo({0.5f, 0});
    EXPECT_EQ(Journal(), (Lines{"zone enter mover", "mover enter zone"}));  // the older collider first
    Journal().clear();
    Steps(3);
    MoveTo({0, 0.3f});
    EXPECT_TRUE(Journal().empty());  // still inside: nothing new
    MoveTo({5, 0});
    EXPECT_EQ(Journal(), (Lines{"zone exit mover", "mover exit zone"}));
}

TEST_F(TriggerTest, APlainColliderOnABodyEntersATriggerZoneToo) {
    moverBox->SetIsTrigger(false);
    MoveTo({0.5f, 0});
    EXPECT_EQ(Journal(), (Lines{"zone enter mover", "mover enter zone"}));
}

struct LeaveCase {
    const char* what;
    std::function<void(TriggerTest&)> act;
    Lines atOnce;    // inside the call
    Lines nextStep;  // from the next frame's step (its pass, or the destruction at its end)
};
void PrintTo(const LeaveCase& k, std::ostream* os) { *os << k.what; }


class LeaveTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

// Both sides hear the exit, the leaving one on its components still enabled then. Only a
// destruction carried out at once reports inside the call: the collider is gone by the next pass.
TEST_P(LeaveTest, ExitComesWhenAColliderLeavesTheWorld) {
    const LeaveCase& k = GetParam();
    Enter();
    k.act(*this);
    EXPECT_EQ(Journal(), k.atOnce) << k.what;
    Journal().clear();
    Steps(1);
    EXPECT_EQ(Journal(), k.nextStep) << k.what;
    Journal().clear();
    Steps(2);
    EXPECT_TRUE(Journal().empty()) << k.what;  // once
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeaveTest,
    ::testing::Values(
        LeaveCase{"its collider disabled", [](TriggerTest& t) { t.moverBox->SetEnabled(false); }, {},
                  {"zone exit mover", "mover exit zone"}},
        LeaveCase{"the zone's node deactivated (its listeners are off)", [](TriggerTest& t) { t.zone->SetActive(false); }, {},
                  {"mover exit zone"}},
        LeaveCase{"its collider destroyed", [](TriggerTest& t) { EngineObject::Destroy(*t.moverBox); }, {},
                  {"zone exit mover", "mover exit zone"}},
        LeaveCase{"its node destroyed at once", [](TriggerTest& t) { EngineObject::DestroyImmediate(*t.mover); },
                  {"zone exit mover", "mover exit zone"}, {}},
        LeaveCase{"its body no longer simulated", [](TriggerTest& t) { t.body->SetSimulated(false); }, {},
                  {"zone exit mover", "mover exit zone"}}));

// Off and on again before the next pass, still overlapping: neither an exit nor a second enter.
TEST_F(TriggerTest, AColliderBackBeforeThePassGoesOnAsBefore) {
    Enter();
    moverBox->SetEnabled(false);
    moverBox->SetEnabled(true);
    Steps(2);
    EXPECT_TRUE(Journal().empty());

    moverBox->SetEnabled(false);
    Steps(1);
    moverBox->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(Journal(), (Lines{"zone exit mover", "mover exit zone", "zone enter mover", "mover enter zone"}));
}

// Dragged by its node, as a pointer drags it: the pose goes into the body before the step.
TEST_F(TriggerTest, AKinematicTriggerDraggedIntoAZoneEntersOnceEach) {
    mover->transform().SetPosition(Vector3(0.5f, 0, 0));
    EXPECT_TRUE(Journal().empty());
    Steps(1);
    EXPECT_EQ(Journal(), (Lines{"zone enter mover", "mover enter zone"}));
    mover->transform().SetPosition(Vector3(0.2f, 0.1f, 0));
    Steps(3);
    EXPECT_EQ(Journal().size(), 2u);
}

// A switch to a layer that does not touch the zone's applies at the next step.
TEST_F(TriggerTest, ANodeMovedToALayerThatDoesNotTouchLeavesAtTheNextPass) {
    Enter();
    Physics2D::SetLayersCollide(0, 9, false);
    mover->SetLayer(9);
    EXPECT_TRUE(Journal().empty());
    Steps(1);
    EXPECT_EQ(Journal(), (Lines{"zone exit mover", "mover exit zone"}));
}

TEST_F(TriggerTest, PairsNeedABodyAndLayersThatCollide) {
    // Two zones without bodies overlap without a word.
    SceneNode& other = Node("other zone", {0.5f, 0});
    Box(other, {2, 2}, true);
    other.AddComponent<TriggerProbe>();
    Steps(2);
    EXPECT_TRUE(Journal().empty());

    mover->SetLayer(8);
    Physics2D::SetLayersCollide(8, 0, false);
    MoveTo({0.5f, 0});
    EXPECT_TRUE(Journal().empty());
    Physics2D::SetLayersCollide(0, 8, true);
    Steps(1);
    EXPECT_EQ(Journal(), (Lines{"zone enter mover", "mover enter zone", "mover enter other zone", "other zone enter mover"}));
}

class Thrower : public ComponentT<Thrower> {
public:
    void OnTriggerEnter(Collider2D&) override { throw InvalidOperationException("thrower fails"); }
};

// Reports reach the collider's node and its body's node, on enabled components that override
// the callbacks; one that throws is logged and the rest still hear.
TEST_F(TriggerTest, ReportsReachEnabledListenersOnTheColliderAndTheBodyNodes) {
    EXPECT_NE(TriggerProbe().UsedCallbacks() & kCallbackTrigger, 0);
    EXPECT_EQ(Testing::Probe().UsedCallbacks() & kCallbackTrigger, 0);

    EngineObject::DestroyImmediate(*moverBox);
    SceneNode& part = SceneNode::Create("part");
    part.transform().SetParent(&mover->transform(), false);
    part.AddComponent<Thrower>();
    Box(part, Vector2::one, true);
    part.AddComponent<TriggerProbe>();
    part.AddComponent<TriggerProbe>().SetEnabled(false);
    RecordingLogSink log;
    Journal().clear();

    MoveTo({0.5f, 0});
    EXPECT_EQ(Journal(), (Lines{"zone enter part", "part enter zone", "mover enter zone"}));
    EXPECT_TRUE(log.Contains(LogType::Error, "thrower fails"));
}

// A listener that switches the other side off while hearing the enter: that side never hears the
// enter, and the exit, in the next pass, goes to the listener's side alone.
class Switcher : public ComponentT<Switcher> {
public:
    Ref<Collider2D> target;
    void OnTriggerEnter(Collider2D& other) override {
        Journal().push_back(name() + " enter " + other.name());
        if (Collider2D* t = target.Get()) t->SetEnabled(false);
    }
    void OnTriggerExit(Collider2D& other) override { Journal().push_back(name() + " exit " + other.name()); }
};

TEST_F(TriggerTest, AListenerDisablingTheOtherSideEndsThePairThere) {
    EngineObject::DestroyImmediate(*zone->GetComponent<TriggerProbe>());
    zone->AddComponent<Switcher>().target = moverBox;
    MoveTo({0.5f, 0});
    EXPECT_EQ(Journal(), (Lines{"zone enter mover"}));
    Steps(1);
    EXPECT_EQ(Journal(), (Lines{"zone enter mover", "zone exit mover"}));
    Steps(2);
    EXPECT_EQ(Journal().size(), 2u);
}

}  // namespace
