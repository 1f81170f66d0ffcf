/*
 * Checks that a scene singleton keeps one instance whichever way it comes about: made on first
 * access, found in the scene, or cloned from a registered template. The test component counts its
 * awakes, which tells a new instance from a reused one. Engine and counter are static state, so
 * both are reset before each test. Destruction takes effect with a frame, so one is run before a
 * test looks for it.
 */
#include "foundation/core/services/SceneSingleton.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneNode.h"

namespace Kestrel::Testing {

using Platform::EngineObject;
using Platform::SceneNode;

class Player : public SceneSingleton<Player> {
    PLATFORM_CLASS(Player, "Kestrel.Testing")

public:
    static inline int awakes = 0;
    int volume = 0;

protected:
    void OnAwake() override { ++awakes; }
};

class SceneSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        Player::awakes = 0;
    }
    void TearDown() override { Platform::Engine::Reset(); }

    static int CountPlayers() { return static_cast<int>(EngineObject::FindObjectsByType<Player>().size()); }
};

TEST_F(SceneSingletonTest, FirstInstanceMakesOneNamedNode) {
    EXPECT_FALSE(Player::IsInstantiated());
    Player& player = Player::Instance();
    EXPECT_EQ(&Player::Instance(), &player);
    EXPECT_TRUE(Player::IsInstantiated());
    EXPECT_EQ(player.name(), "[Singleton] Player");
    EXPECT_EQ(Player::awakes, 1);
    EXPECT_EQ(CountPlayers(), 1);

    Platform::SceneManager::LoadScene(Platform::SceneDescription{"Next", "", {}});
    Platform::Engine::RunFrame(0.1f);
    EXPECT_EQ(&Player::Instance(), &player) << "survives scene loads";
}

TEST_F(SceneSingletonTest, APlacedInstanceIsAdoptedAndADuplicateDestroysItsNode) {
    SceneNode& placed = SceneNode::Create("Placed");
    Player& first = placed.AddComponent<Player>();
    // Instance takes over the component it finds, makes no second node and leaves the node's name
    // alone.
    EXPECT_EQ(&Player::Instance(), &first);
    EXPECT_EQ(first.name(), "Placed");
    EXPECT_EQ(CountPlayers(), 1);

    // A Ref turns false once its node is destroyed, where a raw pointer would dangle.
    Platform::Ref<SceneNode> duplicate;
    Platform::SceneManager::LoadScene(Platform::SceneDescription{"Second", "", [&duplicate] {
        SceneNode& node = SceneNode::Create("Duplicate");
        node.AddComponent<Player>();
        duplicate = &node;
    }});
    Platform::Engine::RunFrame(0.1f);
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(&Player::Instance(), &first);
    // The count stays at 1, so the duplicate was turned away before its OnAwake.
    EXPECT_EQ(Player::awakes, 1);
}

TEST_F(SceneSingletonTest, IsInstantiatedTurnsFalseOnceTheNodeIsDestroyed) {
    Player::Instance();
    Player::DestoyWithSceneNodeIfExists();
    EXPECT_TRUE(Player::IsInstantiated()) << "the engine destroys at the end of the frame";
    Platform::Engine::RunFrame(0.1f);
    EXPECT_FALSE(Player::IsInstantiated());
    Player::DestoyWithSceneNodeIfExists();

    Player::Instance();
    EXPECT_EQ(Player::awakes, 2);
}

TEST_F(SceneSingletonTest, EnsureInstanceClonesATemplateFromResources) {
    // An unknown path neither throws nor falls back to making a plain instance.
    Player::EnsureInstance("missing/Player");
    EXPECT_FALSE(Player::IsInstantiated());

    SceneNode& blueprintNode = SceneNode::CreateTemplate("PlayerTemplate");
    blueprintNode.AddComponent<Player>().volume = 7;
    Platform::Resources::Register("audio/Player", blueprintNode);
    // A component on a template does not wake, so preparing one leaves the singleton unclaimed.
    EXPECT_EQ(Player::awakes, 0);

    Player::EnsureInstance("audio/Player");
    ASSERT_TRUE(Player::IsInstantiated());
    Player& player = Player::Instance();
    // The 7 was set on the template alone; a freshly made Player would have 0.
    EXPECT_EQ(player.volume, 7);
    EXPECT_EQ(player.name(), "[Singleton] Player");
    EXPECT_EQ(Player::awakes, 1);
    EXPECT_NE(&player.sceneNode(), &blueprintNode);
}

}  // namespace Kestrel::Testing
