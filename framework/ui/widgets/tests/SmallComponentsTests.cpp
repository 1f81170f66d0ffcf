/*
 * Checks two small components against hand-computed values: a scaler that fits a node to the
 * screen ratio, and a follower that copies one transform's pose to another. The scaler is driven
 * by engine frames, the follower by a late-update event that the test raises itself. The engine is
 * reset around each test, so no nodes carry over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/ui/FrameworkUiModule.h"
#include "framework/ui/widgets/SmallComponents.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SceneNode.h"

namespace Corvane::Testing {
namespace {

class SmallComponents : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        RegisterFrameworkModules();
    }
    void TearDown() override { Platform::Engine::Reset(); }
};

// The factor at match 0 is the screen ratio divided by the reference ratio: 1920/1080 over
// 1024/768 is 1.3333. At match 1 it is the inverse, 0.75. Equal ratios give 1 at any size, as 2048
// by 1536 shows.
TEST_F(SmallComponents, ScalerFollowsTheScreenRatio) {
    struct Case {
        int refWidth, refHeight, width, height;
        float match, factor;
    };
    for (const Case& c : std::vector<Case>{{1024, 768, 1920, 1080, 0.0f, 1.3333333f},
                                           {1024, 768, 1920, 1080, 1.0f, 0.75f},
                                           {1024, 768, 1024, 768, 0.4f, 1.0f},
                                           {1024, 768, 2048, 1536, 1.0f, 1.0f},
                                           // A zero side stands as the ratio 1.
                                           {0, 768, 1920, 1080, 0.0f, 1.7777778f},
                                           {1024, 0, 1920, 1080, 1.0f, 0.5625f}}) {
        Platform::Screen::SetResolution(c.width, c.height);
        auto& node = Platform::SceneNode::Create("Scaled");
        node.transform().SetLocalScale({2, 3, 1});
        auto& scaler = node.AddComponent<UI::SceneNodeScreenRatioScaler>();
        scaler.SetReferenceResolution({c.refWidth, c.refHeight});
        scaler.SetMatchWidthOrHeight(c.match);
        Platform::Engine::RunFrame(0.02f);
        // The second frame guards against scaling an already scaled node: the result must stay at
        // 2 * 1.3333 and not grow by the factor again.
        Platform::Engine::RunFrame(0.02f);
        const Platform::Vector3 scale = node.transform().localScale();
        EXPECT_NEAR(scale.x, 2 * c.factor, 1e-4) << c.refWidth << "x" << c.refHeight << " m " << c.match;
        EXPECT_NEAR(scale.y, 3 * c.factor, 1e-4);
        // The depth starts at 1 and is scaled by the same factor as the other two axes.
        EXPECT_NEAR(scale.z, c.factor, 1e-4);
        Platform::EngineObject::Destroy(node);
    }
}

TEST_F(SmallComponents, FollowerCopiesThePoseAtEachLateFrameOnceSubscribed) {
    auto proxy = std::make_shared<Services::EngineEventProxy>();
    auto& master = Platform::SceneNode::Create("Hand").transform();
    auto& slave = Platform::SceneNode::Create("Tool").transform();
    master.SetPosition({1, 2, 3});
    master.SetLocalScale({2, 2, 2});
    UI::TransformFollower follower(slave, master, proxy);
    // Starting twice must leave a single subscription. The pose is also copied at once, before any
    // late update is raised.
    follower.StartFollow();
    follower.StartFollow();
    EXPECT_EQ(proxy->LateUpdated.Count(), 1);
    EXPECT_EQ(slave.position(), Platform::Vector3(1, 2, 3));
    master.SetPosition({4, 5, 6});
    master.SetRotation(Platform::Quaternion::Euler(0, 0, 90));
    proxy->LateUpdated.Invoke();
    EXPECT_EQ(slave.position(), Platform::Vector3(4, 5, 6));
    EXPECT_NEAR(slave.rotation().eulerAngles().z, 90.0f, 1e-3);
    EXPECT_EQ(slave.localScale(), Platform::Vector3(2, 2, 2));
    follower.StopFollow();
    EXPECT_EQ(proxy->LateUpdated.Count(), 0);
    follower.StartFollow();
    // Dispose ends a running follow by itself and may be called again without effect.
    follower.Dispose();
    follower.Dispose();
    EXPECT_EQ(proxy->LateUpdated.Count(), 0);
    EXPECT_TRUE(follower.State().Disposed);

    // A follower that was never started can be disposed too, and disposing does not mark it as
    // started.
    UI::TransformFollower idle(slave, master, proxy);
    idle.Dispose();
    EXPECT_TRUE(idle.State().Disposed);
    EXPECT_FALSE(idle.State().Started);
}

}  // namespace
}  // namespace Corvane::Testing
