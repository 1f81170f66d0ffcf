#pragma once
// EngineObject: the base of everything the engine owns and can destroy: scene nodes,
// components, data assets (later meshes and materials too).
//
// Ownership: the engine owns every engine object. Scenes own their root nodes, nodes own their
// children and their components, the engine's object store owns the objects that live outside
// scenes (data assets, meshes, materials). Code above the engine holds references (T&, T*) only
// for the current call and Ref<T> (Ref.h) for anything kept longer.
//
// Destroy(obj) is carried out at the end of the frame (disable, OnDestroy, detach, release);
// until then the object is present. DestroyImmediate does it at once. Either way the memory of a
// destroyed object is only released when no engine callback or frame is running, so `this`
// and references obtained in the current callback stay valid until it returns.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Platform {

class Transform;

// Whether the find functions include nodes that are not active in the hierarchy.
enum class FindObjectsInactive { Exclude, Include };

class EngineObject : public Object {
    PLATFORM_CLASS(EngineObject, "Platform")

public:
    ~EngineObject() override;
    EngineObject& operator=(const EngineObject&) = delete;

    // A component's name is its node's name.
    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    // Called by the content loader once every field of this object was set from a content file
    // (platform/content), before a loaded asset or scene is awoken: for the clamps and derived
    // values a load asks for. Copies made by Instantiate do not call it again.
    virtual void OnAfterLoad() {}

    // Unique for the run (1, 2, ... in creation order; restarts after Engine::Reset).
    int GetInstanceID() const noexcept { return instanceId_; }
    // Destroyed objects count as absent: Ref tests false, finds skip them.
    bool IsDestroyed() const noexcept { return !life_->alive; }

    // ---- Engine-wide operations on objects ----------------------------------------------------

    // Destroys obj at the end of the frame (delaySeconds > 0: at the end of the first frame whose
    // scaled time has passed the delay). A node goes with its children; a component alone (a
    // node's Transform cannot be destroyed: logged error). Null or absent: nothing.
    static void Destroy(EngineObject* obj, float delaySeconds = 0.0f);
    static void Destroy(EngineObject& obj, float delaySeconds = 0.0f) { Destroy(&obj, delaySeconds); }
    template <class T>
    static void Destroy(const Ref<T>& obj, float delaySeconds = 0.0f) {
        Destroy(static_cast<EngineObject*>(obj.Get()), delaySeconds);
    }
    // Destroys at once (callbacks run inside the call); for tests and editor-like tools.
    static void DestroyImmediate(EngineObject* obj);
    static void DestroyImmediate(EngineObject& obj) { DestroyImmediate(&obj); }
    template <class T>
    static void DestroyImmediate(const Ref<T>& obj) {
        DestroyImmediate(static_cast<EngineObject*>(obj.Get()));
    }

    // Marks the root of obj's hierarchy (obj a node or a component) to survive scene loads.
    static void KeepAcrossSceneLoads(EngineObject* obj);
    static void KeepAcrossSceneLoads(EngineObject& obj) { KeepAcrossSceneLoads(&obj); }

    // A copy of original: a node with its children and components, the node of a component
    // (returning the copy's component), or a data asset; named original's name + "(Clone)".
    // The copy's creation callbacks (Awake, OnEnable when active) run inside the call, after
    // references of copied components that point into the copied hierarchy were remapped to the
    // copies (registered members, then Component::RemapReferences). Without a parent the copy is a root of the active
    // scene at original's world position and rotation; with a parent it becomes its last child,
    // keeping original's local values unless worldPositionStays (then its world values). A copy
    // of a template node is a scene node unless its parent is a template.
    // ArgumentException for a destroyed original.
    template <class T>
    static T& Instantiate(const T& original) {
        return Cast<T>(InstantiateObject(original, nullptr, false, nullptr));
    }
    template <class T>
    static T& Instantiate(const T& original, Transform* parent, bool worldPositionStays = false) {
        return Cast<T>(InstantiateObject(original, parent, worldPositionStays, nullptr));
    }
    // The copy placed at a world position and rotation (under parent when given).
    template <class T>
    static T& Instantiate(const T& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
        const Pose pose{position, rotation};
        return Cast<T>(InstantiateObject(original, parent, false, &pose));
    }

    // The first live component (or node) of type T over the loaded scenes (scene load order,
    // then hierarchy order depth first, a node's components in order); null when none.
    template <class T>
    static T* FindFirst(FindObjectsInactive inactive = FindObjectsInactive::Exclude) {
        T* found = nullptr;
        ForEachSceneObject(inactive == FindObjectsInactive::Include, [&found](EngineObject& o) {
            found = dynamic_cast<T*>(&o);
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    static std::vector<T*> FindObjectsByType(FindObjectsInactive inactive = FindObjectsInactive::Exclude) {
        std::vector<T*> all;
        ForEachSceneObject(inactive == FindObjectsInactive::Include, [&all](EngineObject& o) {
            if (T* t = dynamic_cast<T*>(&o)) all.push_back(t);
            return true;
        });
        return all;
    }

    // Visits every live node of the loaded scenes, each followed by its components, in the order
    // of FindFirst, until visit returns false.
    static void ForEachSceneObject(bool includeInactive, const std::function<bool(EngineObject&)>& visit);

protected:
    EngineObject();
    explicit EngineObject(std::string name);
    // A copy keeps the name only: a new instance id, not destroyed.
    EngineObject(const EngineObject& other);

    // A new object of this one's exact run-time type with copied fields (ComponentT and
    // DataAssetT provide it). The default throws NotSupportedException.
    virtual std::shared_ptr<EngineObject> CloneObject() const;

private:
    friend const std::shared_ptr<Detail::LifeToken>& Detail::LifeTokenOf(const EngineObject&) noexcept;
    friend class EngineCore;

    struct Pose {
        Vector3 position;
        Quaternion rotation;
    };

    static EngineObject& InstantiateObject(const EngineObject& original, Transform* parent, bool worldPositionStays,
                                           const Pose* pose);

    template <class T>
    static T& Cast(EngineObject& copy) {
        if (T* t = dynamic_cast<T*>(&copy)) return *t;
        throw InvalidCastException("The copy is not of the original's type (is ComponentT/DataAssetT missing?)");
    }

    std::string name_;
    int instanceId_;
    std::shared_ptr<Detail::LifeToken> life_;
};

inline const std::shared_ptr<Detail::LifeToken>& Detail::LifeTokenOf(const EngineObject& object) noexcept {
    return object.life_;
}

}  // namespace Platform
