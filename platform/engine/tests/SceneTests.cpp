/*
 * Exercises scene loading, object lookup and the resource registry. A small scene description with
 * a builder function is loaded directly, or registered and then loaded by name, and the tests
 * check which nodes exist, which scene they belong to and which scene is active. Asynchronous
 * loads and unloads need frames to run before they take effect, so those tests step the engine and
 * look at the state in between. Lookups go by type, and the number stored in a component tells
 * which node was found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/tests/EngineTestSupport.h"

namespace Platform {
namespace {

using Testing::Journal;
using Testing::Probe;
using Strings = std::vector<std::string>;

class Scenes : public Testing::EngineTest {};

class Marker : public ComponentT<Marker> {
public:
    explicit Marker(int v = 0) : value(v) {}
    int value;
};

// A description holds a name, a path and a builder that runs when the scene is loaded. Nodes
// created inside the builder belong to the new scene, in creation order.
SceneDescription MenuScene() {
    return {"Menu", "Scenes/Menu", [] {
                SceneNode::Create("first").AddComponent<Marker>(1);
                SceneNode::Create("second").AddComponent<Marker>(2);
            }};
}

TEST_F(Scenes, LoadSceneDestroysNodesNotMarkedToSurviveAndBuildsTheNewOnes) {
    Ref<Probe> doomed = SceneNode::Create("doomed").AddComponent<Probe>("doomed");
    SceneNode& keeperChild = SceneNode::Create("keeperChild");
    SceneNode& keeper = SceneNode::Create("keeper");
    // The child is parented before it is marked, so the mark has to reach the root as well for
    // both nodes to survive.
    keeperChild.transform().SetParent(&keeper.transform());
    Ref<Probe> kept = keeperChild.AddComponent<Probe>("kept");
    EngineObject::KeepAcrossSceneLoads(keeperChild);  // marks the whole hierarchy from its root
    Journal().clear();

    std::vector<std::string> loaded;
    SceneManager::sceneLoaded.Add([&](Scene s, LoadSceneMode) { loaded.push_back(s.name()); });
    const Scene menu = SceneManager::LoadScene(MenuScene());

    // The surviving component gets no callback at all from the load; only the doomed one is
    // disabled and then destroyed.
    EXPECT_EQ(Journal(), (Strings{"doomed.OnDisable", "doomed.OnDestroy"}));
    EXPECT_FALSE(doomed);
    EXPECT_TRUE(kept);
    EXPECT_EQ(keeper.scene().name(), "KeptAcrossSceneLoads");
    EXPECT_EQ(keeperChild.scene(), keeper.scene());
    EXPECT_EQ(loaded, Strings{"Menu"});
    EXPECT_EQ(SceneManager::GetActiveScene(), menu);
    EXPECT_EQ(menu.path(), "Scenes/Menu");
    // The scene that holds the kept nodes is not included in the count.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    ASSERT_EQ(menu.rootCount(), 2);
    EXPECT_EQ(menu.GetRootSceneNodes()[0]->name(), "first");
}

TEST_F(Scenes, FindFirstObjectByTypeFindsTheFirstLiveOne) {
    SceneManager::LoadScene(MenuScene());
    Marker* first = EngineObject::FindFirst<Marker>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->value, 1);

    // The destroy takes effect at once, so the next search already skips the first marker without
    // a frame in between.
    EngineObject::DestroyImmediate(first->sceneNode());
    first = EngineObject::FindFirst<Marker>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->value, 2);

    // A search skips inactive nodes unless it is told to include them.
    first->sceneNode().SetActive(false);
    EXPECT_EQ(EngineObject::FindFirst<Marker>(), nullptr);
    EXPECT_EQ(EngineObject::FindFirst<Marker>(FindObjectsInactive::Include), first);

    SceneNode::CreateTemplate("template").AddComponent<Marker>(3);  // templates are never found
    // Of the three markers, 1 has been destroyed and 3 sits on a template, so only the inactive
    // marker 2 is counted.
    EXPECT_EQ(EngineObject::FindObjectsByType<Marker>(FindObjectsInactive::Include).size(), 1u);
}

TEST_F(Scenes, AdditiveLoadKeepsTheLoadedScenesAndTheActiveOne) {
    const Scene active = SceneManager::GetActiveScene();
    SceneNode::Create("base");
    // An additive load leaves the existing nodes in place and does not make the new scene active,
    // although its builder's nodes go into the new scene.
    const Scene extra = SceneManager::LoadScene(MenuScene(), LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::GetActiveScene(), active);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(active.rootCount(), 1);
    EXPECT_EQ(extra.rootCount(), 2);
    // Nodes made outside the builder go to the active scene again.
    EXPECT_EQ(SceneNode::Create("later").scene(), active);
}

TEST_F(Scenes, AsyncLoadAndUnloadHappenAtTheNextFrameStart) {
    // Loading by name needs the description to be registered first.
    SceneManager::Register(MenuScene());
    auto op = SceneManager::LoadSceneAsync("Menu", LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    int completions = 0;
    op->completed.Add([&](AsyncOperation&) { ++completions; });
    EXPECT_FALSE(op->isDone());
    // The request alone creates nothing: the scene is not valid until the next frame begins.
    EXPECT_FALSE(SceneManager::GetSceneByName("Menu").IsValid());
    Engine::RunFrame(0.005f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(completions, 1);
    const Scene menu = SceneManager::GetSceneByPath("Scenes/Menu");
    ASSERT_TRUE(menu.isLoaded());

    auto unload = SceneManager::UnloadSceneAsync(menu);
    ASSERT_NE(unload, nullptr);
    // The unload is only requested here; the scene and its nodes stay until the next frame.
    EXPECT_TRUE(menu.isLoaded());
    Engine::RunFrame(0.005f);
    EXPECT_TRUE(unload->isDone());
    EXPECT_FALSE(menu.isLoaded());
    EXPECT_EQ(EngineObject::FindFirst<Marker>(), nullptr);
}

TEST_F(Scenes, AsyncOperationsCanBeMadeToTakeMoreFrames) {
    SceneManager::Register(MenuScene());
    // With three frames set, the operation is still open after two, with its progress past one
    // half, and is done after the third. The loaded event fires only then. The setting applies to
    // unloads too.
    SceneManager::SetAsyncOperationFrames(3);
    std::vector<std::string> loaded;
    SceneManager::sceneLoaded.Add([&](Scene scene, LoadSceneMode) { loaded.push_back(scene.path()); });
    auto op = SceneManager::LoadSceneAsync("Menu", LoadSceneMode::Additive);
    Engine::RunFrame(0.005f);
    Engine::RunFrame(0.005f);
    EXPECT_FALSE(op->isDone());
    EXPECT_GT(op->progress(), 0.5f);
    EXPECT_TRUE(loaded.empty());
    Engine::RunFrame(0.005f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(loaded, Strings{"Scenes/Menu"});

    auto unload = SceneManager::UnloadSceneAsync(SceneManager::GetSceneByPath("Scenes/Menu"));
    Engine::RunFrames(2, 0.005f);
    EXPECT_FALSE(unload->isDone());
    Engine::RunFrame(0.005f);
    EXPECT_TRUE(unload->isDone());
    // At least one frame is required, so zero throws.
    EXPECT_THROW(SceneManager::SetAsyncOperationFrames(0), ArgumentOutOfRangeException);

    Engine::Reset();
    EXPECT_EQ(SceneManager::asyncOperationFrames(), 1);
}

TEST_F(Scenes, BadSceneRequestsAreRefused) {
    RecordingLogSink log;
    EXPECT_THROW(SceneManager::LoadScene("Nowhere"), ArgumentException);
    // Refused unloads return null and log an error instead of throwing, unlike loading an unknown
    // name. The two calls here account for the two errors counted below.
    EXPECT_EQ(SceneManager::UnloadSceneAsync(SceneManager::GetActiveScene()), nullptr);  // the last scene
    EXPECT_EQ(SceneManager::UnloadSceneAsync(Scene()), nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 2u);
    // One scene is loaded, so 0 is the only valid index.
    EXPECT_THROW(SceneManager::GetSceneAt(1), IndexOutOfRangeException);
}

// A minimal asset type, separate from nodes and components, to check lookups by type.
class Config : public DataAssetT<Config> {
public:
    int level = 0;
};

TEST_F(Scenes, ResourcesLoadByPathAndType) {
    Config& config = DataAsset::Create<Config>();
    SceneNode& prefab = SceneNode::CreateTemplate("Prefab");
    prefab.AddComponent<Marker>(7);
    Resources::Register("Configs/Main", config);
    Resources::Register("Prefabs/Thing", prefab);

    EXPECT_EQ(Resources::Load<Config>("Configs/Main"), &config);
    // Asking for the wrong type gives null, the same as a missing path, so the caller cannot tell
    // the two apart from the result.
    EXPECT_EQ(Resources::Load<Marker>("Configs/Main"), nullptr);  // another type
    EXPECT_EQ(Resources::Load<Config>("Configs/Missing"), nullptr);
    ASSERT_NE(Resources::Load<Marker>("Prefabs/Thing"), nullptr);  // a node's component
    EXPECT_EQ(Resources::Load<Marker>("Prefabs/Thing")->value, 7);
    // The same path gives the component or the node itself, depending on the type asked for.
    EXPECT_EQ(Resources::Load("Prefabs/Thing", TypeOf<SceneNode>()), &prefab);

    // The path stays registered to a destroyed asset, and loading it reads as null.
    EngineObject::DestroyImmediate(config);
    EXPECT_EQ(Resources::Load<Config>("Configs/Main"), nullptr);
}

TEST_F(Scenes, ReleasingUnusedResourcesKeepsWhatIsLoadedAndIsCountedUntilAReset) {
    SceneNode& prefab = SceneNode::CreateTemplate("Prefab");
    Resources::Register("Prefabs/Thing", prefab);
    Resources::ReleaseUnused();
    Resources::ReleaseUnused();
    // The counter counts calls, not released objects: nothing was dropped, yet it reads 2.
    EXPECT_EQ(Resources::ReleaseUnusedCount(), 2);
    EXPECT_EQ(Resources::Load("Prefabs/Thing"), &prefab);

    Engine::Reset();
    EXPECT_EQ(Resources::ReleaseUnusedCount(), 0);
}

}  // namespace
}  // namespace Platform
