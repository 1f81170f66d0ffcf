#pragma once
// Scenes and scene loading.
//
// A scene is described by code: a SceneDescription names it and builds its nodes. Loading in
// Single mode destroys every node of the loaded scenes except those marked with
// KeepAcrossSceneLoads (OnDisable / OnDestroy run during the load; their memory goes at the end of
// the frame), then builds the new scene (SceneNode::Create inside the builder puts nodes into it,
// Awake and OnEnable run as they are made), makes it the active scene and raises sceneLoaded.
// Additive mode keeps the loaded scenes and the active one. LoadScene does this inside the call;
// LoadSceneAsync at the start of the next frame (its operation completes then), or of a later
// one when a test sets SetAsyncOperationFrames.
//
// At start (and after Engine::Reset) one empty scene "Untitled" (path "") is loaded and active.
// Nodes marked to survive live in the scene "KeptAcrossSceneLoads", which FindFirst
// searches too but sceneCount does not count.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Event.h"

namespace Platform {

class AsyncOperation;
class SceneNode;

enum class LoadSceneMode { Single = 0, Additive = 1 };

struct SceneDescription {
    std::string name;
    // Defaults to name when empty.
    std::string path;
    // Creates the scene's nodes; may be empty.
    std::function<void()> build;
};

// A value handle to a loaded (or once loaded) scene. A default Scene is invalid.
class Scene {
public:
    Scene() noexcept = default;

    // True for a handle that names a scene the engine made (loaded or unloaded since).
    bool IsValid() const noexcept;
    bool isLoaded() const noexcept;
    // Empty for an invalid scene.
    const std::string& name() const noexcept;
    const std::string& path() const noexcept;
    int handle() const noexcept { return handle_; }
    int rootCount() const noexcept;
    // The root nodes in sibling order (valid for the current frame).
    std::vector<SceneNode*> GetRootSceneNodes() const;

    friend bool operator==(Scene, Scene) = default;

private:
    friend class EngineCore;
    explicit Scene(int handle) noexcept : handle_(handle) {}
    int handle_ = 0;
};

class SceneManager {
public:
    static Scene GetActiveScene();
    // False (nothing changes) for a scene that is not loaded or not a normal scene.
    static bool SetActiveScene(Scene scene);
    // Loaded scenes, "KeptAcrossSceneLoads" not counted, in load order.
    static int sceneCount();
    // IndexOutOfRangeException outside 0..sceneCount()-1.
    static Scene GetSceneAt(int index);
    // The first loaded scene of that name / path, or an invalid Scene.
    static Scene GetSceneByName(std::string_view name);
    static Scene GetSceneByPath(std::string_view path);

    // Makes a description loadable by its name and by its path (replacing one of the same path).
    static void Register(SceneDescription description);

    static Scene LoadScene(const SceneDescription& description, LoadSceneMode mode = LoadSceneMode::Single);
    // A registered scene by path or name; ArgumentException when none is registered.
    static Scene LoadScene(std::string_view pathOrName, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const SceneDescription& description,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view pathOrName,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Destroys the scene's nodes at the start of the next frame and completes the operation then
    // (raising sceneUnloaded). Null, with a logged error, for a scene that is not loaded, for the
    // last loaded scene and for "KeptAcrossSceneLoads".
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);

    // For tests: an asynchronous load or unload requested from now on happens at the frames-th
    // frame start after the request (1 at first and after Engine::Reset: the next one), its
    // progress growing by 1 / frames at each start before. ArgumentOutOfRangeException below 1.
    static void SetAsyncOperationFrames(int frames);
    static int asyncOperationFrames();

    // Raised after a scene was built (engine notifications; cleared by Engine::Reset).
    static inline Event<Scene, LoadSceneMode> sceneLoaded;
    static inline Event<Scene> sceneUnloaded;
    // (previous active, new active)
    static inline Event<Scene, Scene> activeSceneChanged;
};

}  // namespace Platform
