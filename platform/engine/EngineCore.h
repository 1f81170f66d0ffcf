#pragma once
// Internal to the engine layer: the one world state behind SceneNode, Component, Scene, Time,
// Application and the frame loop. Code above the engine uses the public headers instead.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Component.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneNode.h"

namespace Platform {

class EngineCore {
public:
    static EngineCore& Get();

    // ---- Scenes -------------------------------------------------------------------------------
    struct SceneData {
        int handle = 0;
        std::string name;
        std::string path;
        bool loaded = false;
        bool survivors = false;  // the "KeptAcrossSceneLoads" scene
        std::vector<std::shared_ptr<SceneNode>> roots;
    };
    SceneData* FindScene(int handle) noexcept;
    SceneData& NewScene(std::string name, std::string path);
    SceneData& SurvivorScene();
    // The scene new root nodes go to: the one being built, else the active one.
    SceneData& TargetScene();
    std::vector<std::shared_ptr<SceneNode>>& SiblingsOf(const SceneNode& node);
    Scene MakeScene(int handle) const noexcept { return Scene(handle); }
    Scene LoadSceneNow(const SceneDescription& description, LoadSceneMode mode);
    void UnloadSceneNow(SceneData& scene, bool reassignActive);
    void RunPendingSceneOperations();

    // ---- Objects ------------------------------------------------------------------------------
    int NextInstanceId() noexcept { return nextInstanceId_++; }
    std::shared_ptr<SceneNode> NewNode(std::string name);
    void Attach(SceneNode& node, std::shared_ptr<Component> component);
    void AdoptObject(std::shared_ptr<EngineObject> object);
    EngineObject& Instantiate(const EngineObject& original, Transform* parent, bool worldPositionStays,
                              const Vector3* position, const Quaternion* rotation);
    void SetParent(SceneNode& node, SceneNode* parent, bool worldPositionStays);
    void SetSiblingIndex(SceneNode& node, int index);
    // Tells parent's transform that its children changed (null or dying: nothing).
    void NotifyChildrenChanged(SceneNode* parent);
    void KeepAcrossSceneLoads(EngineObject& object);
    void ForEachSceneObject(bool includeInactive, const std::function<bool(EngineObject&)>& visit);

    // ---- Activation and callbacks -------------------------------------------------------------
    void RefreshActive(SceneNode& node);
    void SetEnabled(Component& component, bool enabled);
    void Enable(Component& component);
    void Disable(Component& component);
    // Runs a user callback: counts as a callback in progress, logs what escapes it.
    template <class F>
    void Call(const EngineObject* context, F&& f);

    // ---- Destruction --------------------------------------------------------------------------
    void QueueDestroy(EngineObject& object, float delaySeconds);
    void DestroyNow(EngineObject& object);
    // Releases destroyed objects unless a frame or a callback is running.
    void FlushIfIdle();
    void Flush();

    // ---- Routines -----------------------------------------------------------------------------
    RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(std::uint64_t id);
    void StopRoutines(Behaviour& owner, const Routine* only);
    bool IsRoutineRunning(std::uint64_t id) const noexcept;

    // ---- Frame --------------------------------------------------------------------------------
    enum class Pass { None, FrameStart, Fixed, Start, Update, Tweens, Routines, LateUpdate, Layout, EndOfFrame, Gui, Destroy };
    void RunFrame(float dt);
    void Reset();
    // The components overriding OnGUI that run it now (Engine::ForEachGuiComponent).
    bool HasGuiComponents() const noexcept;
    void ForEachGuiComponent(const std::function<void(Component&)>& visit);

    // Time.
    double time = 0.0, unscaledTime = 0.0, fixedTime = 0.0;
    float deltaTime = 0.0f, unscaledDeltaTime = 0.0f, fixedDeltaTime = 0.02f, timeScale = 1.0f;
    int frameCount = 0;
    bool inFixedStep = false;

    // Application.
    bool playing = true, quitRequested = false, focused = true, paused = false;
    int targetFrameRate = -1;
    RuntimePlatform platform = RuntimePlatform::Android;

    bool inFrame = false;
    Pass pass = Pass::None;
    int callbackDepth = 0;

    void NotifyApplication(const std::function<void(Component&)>& call);

private:
    EngineCore();

    // A callback (or an engine call that may run callbacks) in progress: memory of destroyed
    // objects is not released meanwhile.
    struct DepthScope {
        int& depth;
        explicit DepthScope(int& d) noexcept : depth(d) { ++depth; }
        ~DepthScope() { --depth; }
        DepthScope(const DepthScope&) = delete;
        DepthScope& operator=(const DepthScope&) = delete;
    };

    struct RunningRoutine;
    struct PendingDestroy {
        Ref<EngineObject> object;
        double dueTime;
    };
    struct PendingSceneOperation {
        bool load;
        SceneDescription description;
        LoadSceneMode mode;
        int handle;
        std::shared_ptr<AsyncOperation> operation;
        int frames;       // frame starts the operation takes
        int framesLeft;
    };

    void OpenStartScene();
    // Puts component on node and lists it for the per-frame passes it uses.
    Component& Place(SceneNode& node, std::shared_ptr<Component> component);
    // Puts a derived transform in the place of the node's plain Transform, keeping its pose.
    void ReplaceTransform(SceneNode& node, std::shared_ptr<Transform> replacement);
    void Awaken(Component& component);
    void StopOwnedRoutines(Component& component);
    void DestroyNode(SceneNode& node);
    void DestroyComponent(Component& component);
    void DestroyAsset(EngineObject& object);
    void Bury(std::shared_ptr<EngineObject> object);
    std::shared_ptr<SceneNode> Detach(SceneNode& node);
    void SetSceneHandle(SceneNode& node, int handle);
    std::shared_ptr<SceneNode> CloneTree(const SceneNode& source, ReferenceRemap& remap, std::vector<Component*>& copies);
    void RunComponentPass(std::vector<Component*>& list, void (Component::*callback)());
    void RunStartPass();
    void RunRoutinePass(bool endOfFrame);
    void StepRoutine(RunningRoutine& routine);
    void FinishRoutine(RunningRoutine& routine);
    bool RoutineReady(RunningRoutine& routine, bool endOfFrame);
    void CompactRoutines();
    void RunDestroyPass();
    void CompactLists();

    std::vector<std::unique_ptr<SceneData>> scenes_;  // by handle - 1; unloaded ones stay as records
    std::vector<int> loadOrder_;                      // loaded normal scenes
    int activeScene_ = 0;
    int survivorScene_ = 0;
    int buildingScene_ = 0;
    std::vector<SceneDescription> registeredScenes_;
    std::vector<PendingSceneOperation> pendingSceneOperations_;
    int asyncSceneFrames_ = 1;

    std::vector<std::shared_ptr<SceneNode>> templates_;
    std::vector<std::shared_ptr<EngineObject>> objects_;
    std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_, guiComponents_, startQueue_;
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<std::shared_ptr<EngineObject>> graveyard_;
    bool listsDirty_ = false;

    std::vector<std::unique_ptr<RunningRoutine>> routines_;
    std::uint64_t nextRoutineId_ = 1;
    int routineStepping_ = 0;
    bool routinesDirty_ = false;

    int nextInstanceId_ = 1;
    std::uint64_t nextCreationOrder_ = 1;

    friend class SceneManager;
    friend class SceneNode;
};

template <class F>
void EngineCore::Call(const EngineObject* context, F&& f) {
    const DepthScope scope(callbackDepth);
    try {
        f();
    } catch (...) {
        Debug::LogException(std::current_exception(), context != nullptr && !context->IsDestroyed() ? context : nullptr);
    }
}

}  // namespace Platform
