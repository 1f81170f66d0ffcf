#include "foundation/engine/SceneLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneNode.h"

namespace Kestrel::Engine::Testing {

using Platform::LoadSceneMode;
using Platform::LogType;
using Platform::Scene;
using Platform::SceneManager;
using ::testing::ElementsAre;

// Scenes "Tiles/A", "Tiles/B" and "Menu" that count how often they are built.
class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        for (const char* path : {"Tiles/A", "Tiles/B", "Menu"}) {
            // Takes the part after the slash, so "Tiles/A" gives "A". In "Menu" nothing is found,
            // and npos + 1 wraps to 0, which keeps the whole name.
            const std::string name = std::string(path).substr(std::string(path).find('/') + 1);
            // The builder refers to this fixture, so the registration must not be used after the
            // test; TearDown resets the engine.
            SceneManager::Register({name, path, [this, p = std::string(path)] { ++builds[p]; }});
        }
    }
    void TearDown() override { Platform::Engine::Reset(); }

    SceneLoader::Callback Note(std::string tag) {
        return [this, tag = std::move(tag)](Scene scene) { calls.push_back(tag + ":" + scene.path()); };
    }

    std::map<std::string, int> builds;
    std::vector<std::string> calls;
};

TEST_F(SceneLoaderTest, RequestsForOnePathShareOneLoadAndCallBackInOrder) {
    SceneLoader& loader = SceneLoader::Instance();
    loader.LoadScene("Tiles/A", Note("A"), LoadSceneMode::Additive, true);
    loader.LoadScene("Tiles/A", Note("B"), LoadSceneMode::Additive, true);
    // Both requests are queued, but no callback may run before a frame has passed.
    EXPECT_TRUE(calls.empty());
    Platform::Engine::RunFrame(0.1f);
    EXPECT_EQ(builds["Tiles/A"], 1);
    EXPECT_THAT(calls, ElementsAre("A:Tiles/A", "B:Tiles/A"));
    // The list is emptied but its entry stays: at() would throw if the path had been removed.
    EXPECT_TRUE(SceneLoader::CallbacksLoadingScenes().at("Tiles/A").empty());

    // Run and emptied: the next request starts a new load; one without a callback leaves nothing.
    loader.LoadScene("Tiles/A", nullptr, LoadSceneMode::Additive, false);
    loader.LoadScene("Tiles/A", Note("C"), LoadSceneMode::Additive, false);
    // One shared load before, plus one for each of these two requests. Were a waiting entry left
    // by the request without a callback, the second would have joined it.
    EXPECT_EQ(builds["Tiles/A"], 3);
    EXPECT_THAT(calls, ElementsAre("A:Tiles/A", "B:Tiles/A", "C:Tiles/A"));

    SceneManager::LoadScene("Tiles/B", LoadSceneMode::Additive);  // loaded by other means: nothing waits
    EXPECT_EQ(calls.size(), 3u);
}

// A throwing callback must not stop the others, nor stay in the list to run again.
TEST_F(SceneLoaderTest, AThrowingCallbackIsLoggedAndTheOthersStillRunOnce) {
    Platform::RecordingLogSink log;
    SceneLoader& loader = SceneLoader::Instance();
    // Queued first, so that the callback after it is the one at risk from the exception.
    loader.LoadScene("Tiles/A", [](Scene) { throw std::runtime_error("tile failed"); }, LoadSceneMode::Additive, true);
    loader.LoadScene("Tiles/A", Note("B"), LoadSceneMode::Additive, true);
    Platform::Engine::RunFrame(0.1f);
    EXPECT_THAT(calls, ElementsAre("B:Tiles/A"));
    EXPECT_TRUE(log.Contains(LogType::Error, "tile failed"));

    loader.LoadScene("Tiles/A", Note("C"), LoadSceneMode::Additive, false);
    EXPECT_EQ(builds["Tiles/A"], 2);
    EXPECT_THAT(calls, ElementsAre("B:Tiles/A", "C:Tiles/A"));
    // Still one error after the second load, which shows that the throwing callback did not run
    // again.
    EXPECT_EQ(log.Count(LogType::Error), 1u);
}

TEST_F(SceneLoaderTest, ASingleRequestDropsEveryWaitingCallback) {
    SceneLoader& loader = SceneLoader::Instance();
    loader.LoadScene("Tiles/B", Note("waiting"), LoadSceneMode::Additive, true);
    // Loading in Single mode replaces the open scenes, so the callbacks still waiting for others
    // are dropped before the frame that would have run them.
    loader.LoadScene("Menu", Note("menu"), LoadSceneMode::Single, false);
    Platform::Engine::RunFrame(0.1f);
    EXPECT_EQ(builds["Tiles/B"], 1);  // its load, already started, still happens
    EXPECT_THAT(calls, ElementsAre("menu:Menu"));
    EXPECT_TRUE(SceneLoader::IsInstantiated());  // kept across the single load
}

TEST_F(SceneLoaderTest, ALoadThatCannotStartLeavesNothingWaiting) {
    SceneLoader& loader = SceneLoader::Instance();
    // The path is not registered yet, so the load throws, and the callback has to be taken out
    // again before the exception leaves.
    EXPECT_THROW(loader.LoadScene("Missing", Note("x"), LoadSceneMode::Additive, false), Platform::ArgumentException);
    // Registering the same path lets the retry succeed. Had "x" stayed in the list, it would now
    // be called along with "y".
    SceneManager::Register({"Missing", "Missing", {}});
    loader.LoadScene("Missing", Note("y"), LoadSceneMode::Additive, false);
    EXPECT_THAT(calls, ElementsAre("y:Missing"));
}

TEST_F(SceneLoaderTest, UnloadCallsBackOnceTheUnloadCompletes) {
    SceneLoader& loader = SceneLoader::Instance();
    loader.LoadScene("Tiles/A", nullptr, LoadSceneMode::Additive, false);
    // The handle is taken while the scene is loaded, and it can still be asked for its state after
    // the unload.
    const Scene tiles = SceneManager::GetSceneByPath("Tiles/A");
    loader.UnloadScene(tiles, Note("unloaded"));
    EXPECT_TRUE(calls.empty());
    Platform::Engine::RunFrame(0.1f);
    EXPECT_THAT(calls, ElementsAre("unloaded:Tiles/A"));
    EXPECT_FALSE(tiles.isLoaded());

    loader.UnloadScene(std::string_view("A"), Note("again"));  // no longer loaded: nothing
    // Runs two frames to give a late callback the chance to show up.
    Platform::Engine::RunFrames(2, 0.1f);
    EXPECT_EQ(calls.size(), 1u);

    loader.LoadScene("Tiles/B", nullptr, LoadSceneMode::Additive, false);
    // The scene is found by its short name, but the callback still sees its full path, "Tiles/B".
    loader.UnloadScene(std::string_view("B"), Note("byName"));
    Platform::Engine::RunFrame(0.1f);
    EXPECT_THAT(calls, ElementsAre("unloaded:Tiles/A", "byName:Tiles/B"));
}

}  // namespace Kestrel::Engine::Testing
