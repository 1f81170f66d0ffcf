/*
 * Exercises the spawn system and the short-lived spawners against a running test engine. The first
 * fixture compares copies with layout points by their local positions, using scripted random keys
 * where the order matters. The second sends hand-made pointer events and steps through frames of
 * fixed length to reach the end of a copy's life. Destroyed children leave at the end of a frame,
 * so child counts after a clear are read once a frame has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/components/spawning/SpawnHelpers.h"
#include "foundation/components/spawning/SpawnSystem.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/input/EventData.h"
#include "platform/input/tests/InputTestSupport.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::Lib::Spawning {
namespace {

using Platform::LogType;
using Platform::Ref;
using Platform::SceneNode;
using Platform::Vector3;

// Holds one spawn system, an empty layout and three templates, A, B and C. Each test fills the
// layout itself through Points.
class SpawnSystemTest : public Platform::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        trees = &SceneNode::Create("Trees");
        // Away from the origin, so that local and world positions differ: a copy placed at a world
        // point would show a local x that is 100 too low.
        trees->transform().SetPosition({100, 0, 0});
        system = &trees->AddComponent<SpawnSystem>();
        layout = &Platform::DataAsset::Create<SpawnLayout>();
        for (const char* name : {"A", "B", "C"}) {
            SceneNode& t = SceneNode::CreateTemplate(name);
            // A scale other than 1 lets a test see that the template's own placement survives the
            // spawn.
            t.transform().SetLocalScale({2, 2, 2});
            templates.emplace_back(&t);
        }
    }
    void Points(int count) {
        layout->_points.clear();
        // The x of a point equals its index, so point 2 is (2, 20, 0), and Placed can read the
        // index back from a copy.
        for (int i = 0; i < count; ++i) layout->_points.emplace_back(static_cast<float>(i), 10.0f * i, 0.0f);
    }
    // "<name>@<point index>" of each spawned copy, found by its local position.
    static std::vector<std::string> Placed(const SpawnSystem::Spawned& spawned) {
        std::vector<std::string> placed;
        for (const Ref<SceneNode>& copy : spawned)
            placed.push_back(copy->name() + "@" + std::to_string(static_cast<int>(copy->transform().localPosition().x)));
        return placed;
    }

    SceneNode* trees = nullptr;
    SpawnSystem* system = nullptr;
    SpawnLayout* layout = nullptr;
    std::vector<Ref<SceneNode>> templates;
};

TEST_F(SpawnSystemTest, TheContainerIsMadeOnCreationAtLocalZero) {
    Platform::Transform* container = system->Container();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->name(), "TreesContainer");
    EXPECT_EQ(container->parent(), &trees->transform());
    EXPECT_EQ(container->localPosition(), Vector3::zero);
}

TEST_F(SpawnSystemTest, EachTemplateTakesThePointOfItsIndexWhileBothLast) {
    struct Case {
        int points;
        std::vector<std::string> expected;
    };
    // One case has more points than the three templates, the other fewer, so each list gets to be
    // the one that ends first.
    for (const Case& c : {Case{5, {"A(Clone)@0", "B(Clone)@1", "C(Clone)@2"}}, Case{2, {"A(Clone)@0", "B(Clone)@1"}}}) {
        SCOPED_TRACE(c.points);
        Points(c.points);
        SpawnInfo info;
        info.Layout = Ref<SpawnLayout>(layout);
        info.Blueprints = templates;
        // In this two-argument overload the flag means destroyChildren; the points are taken
        // unshuffled.
        const SpawnSystem::Spawned spawned = system->Load(&info, true);
        EXPECT_EQ(Placed(spawned), c.expected);
        for (std::size_t k = 0; k < spawned.size(); ++k) {
            EXPECT_EQ(spawned[k]->transform().localPosition(), layout->Points()[k]);
            EXPECT_EQ(spawned[k]->transform().parent(), system->Container());
            EXPECT_EQ(spawned[k]->transform().localScale(), Vector3(2, 2, 2));  // the template's placement
        }
        Platform::Engine::RunFrame(0.02f);  // the destroyed children go at the frame's end
        // In the second case the three copies of the first must be gone, which leaves 2 and not 5.
        EXPECT_EQ(system->Container()->childCount(), static_cast<int>(c.expected.size()));
    }
}

TEST_F(SpawnSystemTest, ShuffledPointsFollowOneKeyEachAndLeaveTheLayoutAlone) {
    Points(3);
    const std::vector<Vector3> before = layout->Points();
    SpawnInfo info;
    info.Layout = Ref<SpawnLayout>(layout);
    info.Blueprints = templates;
    // Sorted, the keys 5, 1, 3 become 1, 3, 5 and belong to points 1, 2, 0, so A, B and C land
    // there in turn.
    auto keys = Platform::Random::Script({5, 1, 3});
    const SpawnSystem::Spawned spawned = system->Load(&info, true, false);
    EXPECT_EQ(Placed(spawned), (std::vector<std::string>{"A(Clone)@1", "B(Clone)@2", "C(Clone)@0"}));
    // Nothing is left of the script, so the load drew a key for each of the three points.
    EXPECT_EQ(keys.remainingIntegers(), 0u);
    EXPECT_EQ(layout->Points(), before);

    // Equal keys keep the points' order.
    auto ties = Platform::Random::Script({7, 7, 2});
    // Key 2 puts point 2 first; the two sevens then leave point 0 ahead of point 1.
    EXPECT_EQ(Placed(system->Load(&info, true, true)), (std::vector<std::string>{"A(Clone)@2", "B(Clone)@0", "C(Clone)@1"}));
}

TEST_F(SpawnSystemTest, AMissingTemplateIsSkippedWithAWarningNamingItsIndex) {
    Points(3);
    SpawnInfo info;
    info.Layout = Ref<SpawnLayout>(layout);
    // The gap is in the middle, to show that C keeps point 2 and does not move up to point 1.
    info.Blueprints = {templates[0], Ref<SceneNode>(), templates[2]};
    EXPECT_TRUE(info.ContainsNullBlueprints());
    Platform::RecordingLogSink log;
    EXPECT_EQ(Placed(system->Load(&info, false)), (std::vector<std::string>{"A(Clone)@0", "C(Clone)@2"}));
    ASSERT_EQ(log.Count(LogType::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogType::Warning, "template 1"));

    // The same for a pair whose template was destroyed.
    Platform::EngineObject::DestroyImmediate(templates[1]);
    log.Clear();
    const SpawnSystem::Spawned pairs =
        system->Load({{templates[2], Vector3(4, 0, 0)}, {templates[1], Vector3(5, 0, 0)}, {templates[0], Vector3(6, 0, 0)}}, false);
    EXPECT_EQ(Placed(pairs), (std::vector<std::string>{"C(Clone)@4", "A(Clone)@6"}));
    EXPECT_TRUE(log.Contains(LogType::Warning, "pair 1"));
    // Neither load cleared the container, so the two copies of the first and the two of the second
    // add up to 4.
    EXPECT_EQ(system->Container()->childCount(), 4);
}

TEST_F(SpawnSystemTest, ABadInfoChangesNothingEvenWhenChildrenAreToGo) {
    Points(1);
    SpawnInfo info;
    info.Layout = Ref<SpawnLayout>(layout);
    info.Blueprints = templates;
    // One point gives one copy, the child that has to survive both failing loads below.
    system->Load(&info, false);
    EXPECT_THROW(system->Load(nullptr, true), Platform::ArgumentNullException);
    info.Layout = {};
    // Caught by hand and not with EXPECT_THROW, so that the message can be compared too.
    try {
        system->Load(&info, true);
        FAIL() << "no error";
    } catch (const Platform::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Layout wasn't selected for provided SpawnInfo");
    }
    // Destruction takes effect at the end of a frame; without this frame, the count would still be
    // 1 even if a failed load had cleared the container.
    Platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(system->Container()->childCount(), 1);
    system->ClearContainer();
    Platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(system->Container()->childCount(), 0);
}

// ---- Short-lived copies ---------------------------------------------------------------------

using Util::SpawnHelper;
using Util::SpawnOnClick;

// Puts a click spawner on a node at (1, 1, 3) and counts its event in clicks. The taps aim at x 2
// and y -1, so a copy placed at the tap cannot be mistaken for one placed at the node.
class SpawnOnClickTest : public Platform::Testing::InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        blueprint = &SceneNode::CreateTemplate("Splash");
        node = &SceneNode::Create("Pond");
        node->transform().SetPosition({1, 1, 3});
        spawner = &node->AddComponent<SpawnOnClick>();
        spawner->SetBlueprint(blueprint);
        spawner->OnClick().AddListener([this] { ++clicks; });
    }
    // Builds the event data for a click without going through input dispatch. With withCamera
    // false, pressCamera stays unset.
    Platform::PointerEventData Tap(int pointerId, bool withCamera = true) const {
        Platform::PointerEventData data;
        data.pointerId = pointerId;
        data.position = Pixel({2, -1});
        if (withCamera) data.pressCamera = Ref<Platform::Camera>(camera);
        return data;
    }

    SceneNode* blueprint = nullptr;
    SceneNode* node = nullptr;
    SpawnOnClick* spawner = nullptr;
    int clicks = 0;
};

TEST_F(SpawnOnClickTest, TheFirstPointerSpawnsAtTheTapForOneSecondOfRealTime) {
    // Id 1 is above 0, so neither a copy nor an event call may follow.
    Platform::PointerEventData second = Tap(1);
    spawner->OnPointerClick(second);
    EXPECT_EQ(node->transform().childCount(), 0);
    EXPECT_EQ(clicks, 0);

    Platform::PointerEventData first = Tap(0);
    spawner->OnPointerClick(first);
    ASSERT_EQ(node->transform().childCount(), 1);
    EXPECT_EQ(clicks, 1);
    // Held as a Ref, because it turns false once the node is destroyed and can be tested after
    // that.
    Ref<SceneNode> copy(&node->transform().GetChild(0).sceneNode());
    // x and y come from the tap, z from the node. The tolerance allows for rounding on the way
    // from pixel to world.
    EXPECT_TRUE(Platform::Testing::Near(copy->transform().position(), Vector3(2, -1, 3), 1e-4f));

    // With the time scale at 0, just real time moves on. 45 frames of 0.02 make 0.9 seconds,
    // within the default life of 1; ten more make 1.1, past it.
    Platform::Time::SetTimeScale(0);
    Platform::Engine::RunFrames(45, 0.02f);
    EXPECT_TRUE(copy);
    Platform::Engine::RunFrames(10, 0.02f);
    EXPECT_FALSE(copy);
}

TEST_F(SpawnOnClickTest, WithoutAPressCameraNoCopyIsMadeButTheEventStillFires) {
    Platform::RecordingLogSink log;
    Platform::PointerEventData tap = Tap(0, false);
    spawner->OnPointerClick(tap);
    EXPECT_EQ(node->transform().childCount(), 0);
    // The event is invoked although no copy was made.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
}

TEST_F(SpawnOnClickTest, ACopyDestroyedEarlyIsLeftAloneWhenItsTimeComes) {
    SpawnHelper& helper = node->AddComponent<SpawnHelper>();
    helper.SetBlueprint(blueprint);
    helper.SetSpawnObjectLifeTime(0.5f);
    helper.Spawn();
    ASSERT_EQ(node->transform().childCount(), 1);
    Platform::Transform& copy = node->transform().GetChild(0);
    // SpawnHelper uses the node's own world position; no tap is involved.
    EXPECT_EQ(copy.position(), Vector3(1, 1, 3));
    // Ends the copy before its 0.5 seconds are over. The 40 frames below last 0.8 seconds, so the
    // planned removal comes due while the copy is already gone.
    Platform::EngineObject::Destroy(copy.sceneNode());
    // Opened after the spawn, so it records just what the frames log; an empty log shows that the
    // late removal passes silently.
    Platform::RecordingLogSink log;
    Platform::Engine::RunFrames(40, 0.02f);
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(node->transform().childCount(), 0);
}

}  // namespace
}  // namespace Corvane::Lib::Spawning
