/*
 * Loads and unloads scenes, holding callbacks by path until the engine's loaded event arrives.
 * LoadScene files a callback in a static map, and OnSceneLoaded takes that path's list out and
 * runs it. The map is shared by static methods and does not belong to the component, whose OnAwake
 * and OnDestroy only attach and detach the event handler.
 */
#include "foundation/engine/SceneLoader.h"

#include <exception>
#include <memory>
#include <utility>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Debug.h"
#include "platform/engine/FrameHooks.h"

namespace Kestrel::Engine {

using Platform::LoadSceneMode;
using Platform::Scene;
using Platform::SceneManager;

std::unordered_map<std::string, std::vector<SceneLoader::Callback>>& SceneLoader::Pending() {
    static std::unordered_map<std::string, std::vector<Callback>> pending;
    // Static initialization runs this once, so the reset hook is added a single time however often
    // the map is asked for.
    static const bool registered = (Platform::FrameHooks::AddReset([] { pending.clear(); }), true);
    (void)registered;
    return pending;
}

void SceneLoader::OnAwake() { _sceneLoaded = SceneManager::sceneLoaded.Add(&SceneLoader::OnSceneLoaded); }

void SceneLoader::OnDestroy() { SceneManager::sceneLoaded.Remove(_sceneLoaded); }

void SceneLoader::LoadScene(const std::string& scenePath, Callback callback, LoadSceneMode mode, bool async) {
    auto& pending = Pending();
    // Clearing has to precede the lookup below, because it would invalidate the reference to this
    // path's list.
    if (mode == LoadSceneMode::Single) pending.clear();
    std::vector<Callback>& waiting = pending[scenePath];
    if (callback) waiting.push_back(std::move(callback));
    // A first callback makes the size 1 and goes on to start the load; a second for the same path
    // makes it 2 and returns here, to be served by that load.
    if (waiting.size() > 1) return;  // a load of this path is under way
    try {
        if (async) SceneManager::LoadSceneAsync(scenePath, mode);
        else SceneManager::LoadScene(scenePath, mode);
    } catch (...) {
        // No load started: nothing may wait for one, or later requests would never start it.
        pending.erase(scenePath);
        throw;
    }
}

void SceneLoader::OnSceneLoaded(Scene scene, LoadSceneMode /*mode*/) {
    const std::string path = scene.path();
    if (path.empty()) return;
    auto& pending = Pending();
    auto found = pending.find(path);
    // The event also reports scenes that were not requested here; they have no entry and are
    // ignored.
    if (found == pending.end()) return;
    // Taken out before the first call: a callback may request this path again, and none of
    // these runs twice.
    const std::vector<Callback> callbacks = std::exchange(found->second, {});
    for (const Callback& callback : callbacks) {
        try {
            callback(scene);
        } catch (const std::exception& error) {
            Platform::Debug::LogException(error);
        } catch (...) {
            Platform::Debug::LogException(std::current_exception());
        }
    }
}

void SceneLoader::UnloadScene(Scene scene, Callback callback) {
    const std::shared_ptr<Platform::AsyncOperation> operation = SceneManager::UnloadSceneAsync(scene);
    // A null operation means no unload began, so the callback is dropped.
    if (operation && callback)
        operation->completed.Add([scene, callback = std::move(callback)](Platform::AsyncOperation&) { callback(scene); });
}

void SceneLoader::UnloadScene(std::string_view sceneName, Callback callback) {
    const Scene scene = SceneManager::GetSceneByName(sceneName);
    if (scene.isLoaded()) UnloadScene(scene, std::move(callback));
}

}  // namespace Kestrel::Engine
