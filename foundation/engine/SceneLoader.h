#pragma once
// SceneLoader: the one scene component that loads scenes by path and calls back once the engine
// reports a scene loaded. Requests for a path share one load: each request's callback runs, in
// request order, when that scene is there. A single-mode request drops every callback still
// waiting (for any path) before it registers its own.
//
//   SceneLoader::Instance().LoadScene("Scenes/Tiles/Forest", [](Platform::Scene scene) { ... },
//                                     Platform::LoadSceneMode::Additive, true);
//
// A callback that throws is logged; the others still run, and none runs again at a later load.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/core/services/SceneSingleton.h"
#include "platform/engine/Scene.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine {

class SceneLoader : public SceneSingleton<SceneLoader> {
    PLATFORM_CLASS(SceneLoader, "Kestrel.Engine", PLATFORM_BASE(SceneSingleton<SceneLoader>))

public:
    using Callback = std::function<void(Platform::Scene)>;

    SceneLoader() = default;
    SceneLoader(const SceneLoader& other) : SceneSingleton(other) {}

    // Registers the callback (may be empty) for scenePath and starts the engine's load
    // (immediate, or asynchronous with async) unless one for that path is already waited for.
    void LoadScene(const std::string& scenePath, Callback callback, Platform::LoadSceneMode mode, bool async);

    // Starts the engine's asynchronous unload; the callback (when given) runs with the scene
    // once it completes. A scene the engine refuses to unload (an error line) never calls back.
    void UnloadScene(Platform::Scene scene, Callback callback);
    // The same for the loaded scene of that name; nothing (and no callback) when none is loaded.
    void UnloadScene(std::string_view sceneName, Callback callback);

    // The callbacks waiting for each path (a path's list stays, empty, once run).
    static const std::unordered_map<std::string, std::vector<Callback>>& CallbacksLoadingScenes() { return Pending(); }

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    static std::unordered_map<std::string, std::vector<Callback>>& Pending();
    static void OnSceneLoaded(Platform::Scene scene, Platform::LoadSceneMode mode);

    Platform::EventToken _sceneLoaded;
};

}  // namespace Kestrel::Engine
