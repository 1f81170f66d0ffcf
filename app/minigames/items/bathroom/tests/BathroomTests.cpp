/*
 * Checks the belt arithmetic and the naming choice as plain function calls, then the hint timing,
 * the activity registry and the activity base class against engine components. The fixture resets
 * the engine around each of its tests and runs a testbed, whose time the tests advance with
 * RunSeconds and whose log they count with Lines. Two empty hierarchy types and an activity double
 * take the place of real activities: the hierarchy carries the enabled state, and the double
 * counts the hints and disposals that reach it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/conversation/sound/PhraseProvider.h"
#include "app/minigames/frame/tests/support/MiniGameTestbed.h"
#include "app/minigames/items/bathroom/BathroomActivity.h"
#include "app/minigames/items/bathroom/BathroomHintController.h"
#include "app/minigames/items/bathroom/BathroomTakeStage.h"
#include "foundation/core/services/ServiceContainer.h"
#include "platform/engine/Engine.h"

namespace Parlorama {
namespace {

using Testing::MiniGameTestbed;
using Platform::Vector3;

// ---- The belt ------------------------------------------------------------------------------------

struct BeltCase {
    // stubs is how many are on offer, not how many are placed: 3 real objects with 10 stubs take 4
    // of them, 6 real objects with 10 stubs take none.
    int real, stubs;
    float viewWidth;
    int objects;
    // The expected figures fit spacing = length / (objects - 1) and maxOffset = (length + spacing)
    // / 2. For 7 objects: 21 / 6 = 3.5 and (21 + 3.5) / 2 = 12.25.
    float length, spacing, maxOffset;
};

TEST(BathroomBelt, ObjectsLengthSpacingAndWrapLimit) {
    const BeltCase cases[] = {
        {3, 10, 12.0f, 7, 21.0f, 3.5f, 12.25f},
        {3, 2, 12.0f, 5, 15.0f, 3.75f, 9.375f},
        {6, 10, 12.0f, 6, 18.0f, 3.6f, 10.8f},
        // One object: the spacing is the whole belt, not a division by zero.
        {1, 0, 12.0f, 1, 15.0f, 15.0f, 15.0f},
    };
    for (const BeltCase& c : cases) {
        // The rows share the same EXPECT lines, so the trace is what tells which row failed.
        SCOPED_TRACE(testing::Message() << c.real << " real, " << c.stubs << " stubs");
        const int objects = c.real + BathroomTakeStage::StubCount(c.real, c.stubs);
        EXPECT_EQ(objects, c.objects);
        const auto layout = BathroomTakeStage::Spread(objects, c.viewWidth);
        EXPECT_FLOAT_EQ(layout.Length, c.length);
        EXPECT_FLOAT_EQ(layout.Spacing, c.spacing);
        EXPECT_FLOAT_EQ(layout.MaxOffset, c.maxOffset);
    }
    // An empty belt gets the same spacing as a single object; with a length of 15, dividing by
    // objects - 1 would give -15.
    EXPECT_FLOAT_EQ(BathroomTakeStage::Spread(0, 12.0f).Spacing, 15.0f);
}

TEST(BathroomBelt, NamingConversationFollowsSpeechNoveltyAndAnswers) {
    using N = BathroomTakeStage::NamingConversation;
    struct Case {
        bool offline, newAndFirst;
        int correct;
        N expected;
    };
    // Online, the third correct answer is the turning point: 2 still give NotFamiliar, 3 give
    // WhatIsIt. Offline, the same 3 give NotNewOffline, so the answer count does not lead to
    // WhatIsIt there.
    const Case cases[] = {
        {false, true, 0, N::New},          {false, false, 0, N::NotFamiliar},   {false, false, 2, N::NotFamiliar},
        {false, false, 3, N::WhatIsIt},    {true, true, 0, N::NewOffline},      {true, false, 3, N::NotNewOffline},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BathroomTakeStage::ChooseNaming(c.offline, c.newAndFirst, c.correct), c.expected)
            << c.offline << c.newAndFirst << c.correct;
}

// ---- On the testbed ------------------------------------------------------------------------------

class BathroomTest : public ::testing::Test {
protected:
    // The phrase provider is registered after the testbed exists and before it starts, so it is
    // already in the container when Start runs.
    void SetUp() override {
        Platform::Engine::Reset();
        bed = std::make_unique<MiniGameTestbed>();
        Kestrel::Service::ServiceContainer::Add<PhraseProvider>("Data", std::make_shared<PhraseProvider>());
        bed->Start();
    }
    // The testbed goes first, while the engine state it was built on still exists.
    void TearDown() override {
        bed.reset();
        Platform::Engine::Reset();
    }
    std::unique_ptr<MiniGameTestbed> bed;
};

// This type and OtherHierarchy differ only in identity, which is what the registry's Of<> matchers
// tell apart.
class TestHierarchy final : public Platform::ComponentT<TestHierarchy, BathroomActivityHierarchy> {
    PLATFORM_CLASS(TestHierarchy, "Parlorama.Tests", PLATFORM_BASE(BathroomActivityHierarchy))
};
class OtherHierarchy final : public Platform::ComponentT<OtherHierarchy, BathroomActivityHierarchy> {
    PLATFORM_CLASS(OtherHierarchy, "Parlorama.Tests", PLATFORM_BASE(BathroomActivityHierarchy))
};

// Makes the protected side of the activity base observable: Finish() reaches Complete(), and the
// counters record the OnPlayHint and OnDispose calls. The name returned by TypeName is the one the
// hint controller writes to its log.
class ActivityDouble final : public BathroomActivityBase<BathroomActivityHierarchy> {
public:
    explicit ActivityDouble(BathroomActivityHierarchy& hierarchy, std::string name = "ActivityDouble")
        : BathroomActivityBase({&hierarchy, nullptr, nullptr, nullptr}), _name(std::move(name)) {}
    std::string TypeName() const override { return _name; }
    void Finish() { Complete(); }
    int hints = 0;
    int disposed = 0;

protected:
    void OnDispose() override { ++disposed; }
    void OnPlayHint() override { ++hints; }

private:
    std::string _name;
};

// Three activities cover the three outcomes: First is never enabled to begin with, Second is
// enabled but completed, and Third is enabled and open, so the search must pass two entries to
// reach it.
TEST_F(BathroomTest, HintWaitsOnceFromTheLastScheduleAndPassesOverDisabledAndCompletedActivities) {
    Platform::SceneNode& node = Platform::SceneNode::Create("activities");
    auto& off = node.AddComponent<TestHierarchy>();
    auto& done = node.AddComponent<TestHierarchy>();
    auto& on = node.AddComponent<TestHierarchy>();
    done.SetEnabled(true);
    on.SetEnabled(true);
    auto first = std::make_shared<ActivityDouble>(off, "First");
    auto second = std::make_shared<ActivityDouble>(done, "Second");
    auto third = std::make_shared<ActivityDouble>(on, "Third");
    second->Finish();
    BathroomActivityList activities{first, second, third};
    BathroomHintController hints(nullptr, activities, 5.0f);

    hints.ScheduleHint();
    bed->RunSeconds(3.0f);
    // Rescheduling at 3 s replaces the pending wait. The hint is now due at 8 s instead of 5 s, so
    // it is absent at 7 s and present at 8.5 s.
    hints.ScheduleHint();
    bed->RunSeconds(4.0f);  // 7 s after the first, 4 after the second
    EXPECT_EQ(third->hints, 0);
    bed->RunSeconds(1.5f);
    EXPECT_EQ(third->hints, 1);
    EXPECT_EQ(first->hints + second->hints, 0);
    // The activity is found for both ScheduleHint calls, but only the second wait runs to its end
    // and plays.
    EXPECT_EQ(bed->Lines("Has hint in Third"), 2);
    EXPECT_EQ(bed->Lines("Play hint in Third"), 1);
    bed->RunSeconds(10.0f);
    EXPECT_EQ(third->hints, 1);  // nothing rescheduled

    // Once enabled, the first activity is found again.
    off.SetEnabled(true);
    // First stands before Third in the list, so it now gets the hint and Third stays at 1.
    hints.ScheduleHint();
    bed->RunSeconds(5.5f);
    EXPECT_EQ(first->hints, 1);

    // After Dispose a schedule request is ignored. The total of 2 is the one hint of Third plus
    // the one of First from before.
    hints.Dispose();
    hints.ScheduleHint();
    EXPECT_FALSE(hints.HintPending());
    bed->RunSeconds(6.0f);
    EXPECT_EQ(first->hints + third->hints, 2);
}

TEST_F(BathroomTest, APhraseWithoutAClipPlaysNothing) {
    BathroomActivityList none;
    BathroomHintController hints(nullptr, none, 5.0f);
    hints.Play("Say_No_Such_Phrase", nullptr, 0.5f);
    EXPECT_EQ(bed->Lines("Play Say_No_Such_Phrase"), 1);
    EXPECT_EQ(bed->Lines("Clip not defined tid=Say_No_Such_Phrase"), 1);
    // Runs past the 0.5 given to Play while the controller and testbed are still alive, so that
    // delayed work would show up inside this test.
    bed->RunSeconds(1.0f);
}

// The tree holds OtherHierarchy on the root and on the child, and TestHierarchy twice on the
// child, so each type occurs more than once and the search has to go below the root.
TEST_F(BathroomTest, ActivitiesComeFromTheRegistryWashingFirstThenOnePerTypeInTableOrder) {
    Platform::SceneNode& blueprint = Platform::SceneNode::Create("blueprint");
    blueprint.AddComponent<OtherHierarchy>();
    Platform::SceneNode& child = Platform::SceneNode::Create("child");
    child.transform().SetParent(&blueprint.transform());
    child.AddComponent<TestHierarchy>();
    child.AddComponent<TestHierarchy>();
    child.AddComponent<OtherHierarchy>();

    BathroomActivityBuild shared;
    // Nothing registered: a blueprint adds no activity.
    EXPECT_TRUE(BathroomActivityRegistry::Build(blueprint, shared).empty());

    std::vector<std::string> made;
    // name is copied into Create because the entry outlives this call; made is captured by
    // reference and must outlive the registration.
    auto entry = [&made](std::string name, int order, bool every, BathroomActivityRegistry::Match match) {
        BathroomActivityRegistry::Entry e;
        e.Name = name;
        e.Order = order;
        e.EveryHierarchy = every;
        e.Matches = std::move(match);
        e.Create = [&made, name](const BathroomActivityBuild& build) -> std::shared_ptr<IBathroomActivityController> {
            made.push_back(name);
            return std::make_shared<ActivityDouble>(*build.Hierarchy, name);
        };
        return e;
    };
    // Registered in the reverse of their Order values, so the result can't come from registration
    // order.
    BathroomActivityRegistry::Register(entry("Spray", 2, false, BathroomActivityRegistry::Of<TestHierarchy>()));
    BathroomActivityRegistry::Register(entry("Tooth", 1, false, BathroomActivityRegistry::Of<OtherHierarchy>()));
    BathroomActivityRegistry::Register(entry("Wash", 0, true, BathroomActivityRegistry::Of<OtherHierarchy>()));
    const BathroomActivityList activities = BathroomActivityRegistry::Build(blueprint, shared);
    // Wash takes every match and is made for both OtherHierarchy components. Tooth matches the
    // same two but is made once, and Spray is made once for two TestHierarchy components.
    EXPECT_EQ(made, (std::vector<std::string>{"Wash", "Wash", "Tooth", "Spray"}));
    EXPECT_EQ(activities.size(), 4u);

    // The reset also empties the registry: a hierarchy that matched two entries before now yields
    // nothing.
    Platform::Engine::Reset();
    made.clear();
    Platform::SceneNode& again = Platform::SceneNode::Create("again");
    again.AddComponent<OtherHierarchy>();
    EXPECT_TRUE(BathroomActivityRegistry::Build(again, shared).empty());
}

// Runs without the fixture, so it resets the engine itself at both ends.
TEST(BathroomActivity, CompletedActivitiesHaveNoHintAndCompleteRaisesCompleted) {
    Platform::Engine::Reset();
    Platform::SceneNode& node = Platform::SceneNode::Create("a");
    auto& hierarchy = node.AddComponent<TestHierarchy>();
    ActivityDouble activity(hierarchy);
    int completed = 0;
    activity.Completed().Add([&completed] { ++completed; });
    EXPECT_FALSE(activity.HasHint());
    EXPECT_FALSE(activity.PlayHint());
    int changes = 0;
    hierarchy.EnabledChanged.Add([&changes](bool) { ++changes; });
    hierarchy.SetEnabled(true);
    // Setting the same value again must not raise EnabledChanged a second time.
    hierarchy.SetEnabled(true);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(activity.PlayHint());
    activity.Finish();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(activity.IsCompleted());
    // The hierarchy is still enabled here; completion alone takes the hint away.
    EXPECT_FALSE(activity.HasHint());
    activity.Dispose();
    EXPECT_EQ(activity.disposed, 1);
    Platform::Engine::Reset();
}

}  // namespace
}  // namespace Parlorama
