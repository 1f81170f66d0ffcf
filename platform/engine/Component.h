#pragma once
// Components: the parts of a scene node that the engine calls back.
//
// Every component class derives through the CRTP helper, which gives the engine the copy used
// by Instantiate (copy-constructing the fields) and tells it which per-frame callbacks the
// class overrides, so that components without Update/LateUpdate/FixedUpdate cost nothing per
// frame:
//
//   class Spinner : public ComponentT<Spinner> {              // base defaults to Behaviour
//   public:
//       void Update() override { transform().Rotate(Vector3(0, 0, 90 * Time::deltaTime())); }
//       void RemapReferences(ReferenceRemap& remap) override { remap(cache); }
//       Ref<Transform> cache;   // found at run time, so not a registered member
//   };
//   class FastSpinner : public ComponentT<FastSpinner, Spinner> { ... };
//
// A class that is to be made by registered type (SceneNode::AddComponent(const Type&)) also
// declares itself, naming its component base: PLATFORM_CLASS(Spinner, "Kestrel", PLATFORM_BASE(Behaviour)).
//
// Callbacks are public virtual functions; an override may be declared under any access. The
// engine calls them:
// - Awake: once, when the component is created on a node active in the hierarchy (inside
//   AddComponent / Instantiate), else when its node first becomes active in the hierarchy.
// - OnEnable / OnDisable: when the component becomes (stops being) enabled on a node active in
//   the hierarchy (after Awake; SetActive, SetEnabled, SetParent, destruction).
// - Start: once, in the first frame's start pass after it became enabled, before its first
//   Update. Update, LateUpdate, FixedUpdate: see Engine.h for the frame order.
// - OnDestroy: once, when it is destroyed (after OnDisable), only when it was awoken.
// - OnApplicationFocus(bool), OnApplicationPause(bool), OnApplicationQuit(): on enabled
//   components of active nodes (Application.h).
// - OnTriggerEnter(other), OnTriggerExit(other): from the 2D physics world (platform/physics2d),
//   when a collider of this node, or of the body on this node, begins or stops overlapping
//   another one, either of them a trigger; only classes that override one are visited.
// - OnGUI: in every pass of the immediate-mode GUI (platform/gui, Gui phase), on started
//   components enabled on active nodes, in creation order; only classes that override it.
// An exception escaping a callback is logged (Debug::LogException) and the engine goes on.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/engine/Bindable.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/runtime/Members.h"

namespace Platform {

class SceneNode;
class Transform;
class ReferenceRemap;
class Collider2D;

// The per-frame callbacks a component class overrides.
enum ComponentCallbacks : std::uint8_t {
    kCallbacksNone = 0,
    kCallbackUpdate = 1,
    kCallbackLateUpdate = 2,
    kCallbackFixedUpdate = 4,
    kCallbackTrigger = 8,  // OnTriggerEnter or OnTriggerExit
    kCallbackGui = 16,
};

class Component : public EngineObject {
    PLATFORM_CLASS(Component, "Platform", PLATFORM_BASE(EngineObject))

public:
    // The node this component is on. MissingReferenceException for a component that was made
    // outside AddComponent and never attached.
    SceneNode& sceneNode() const;
    Transform& transform() const;

    // The node's name and tag.
    const std::string& name() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // The node's components (SceneNode.h).
    template <class T>
    T* GetComponent() const;
    template <class T>
    bool TryGetComponent(T*& component) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // Enabled on a node that is active in the hierarchy (and awoken): receives Update etc.
    bool isActiveAndEnabled() const noexcept { return enabledInHierarchy_; }
    // Its destruction (or its node's) is being carried out, or is done: true in its OnDisable
    // and OnDestroy then.
    bool isBeingDestroyed() const noexcept { return destroying_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider2D& /*other*/) {}
    virtual void OnTriggerExit(Collider2D& /*other*/) {}
    virtual void OnGUI() {}

    // Called on the copies made by Instantiate, after the whole hierarchy was copied and before
    // any copy's Awake, once the registered members holding references (Ref fields and
    // properties, lists of them, records holding them) point into the copy: pass every other
    // Ref field to remap (an override calls its base's first).
    virtual void RemapReferences(ReferenceRemap& /*remap*/) {}

    // The per-frame callbacks this class overrides (ComponentT provides it).
    virtual std::uint8_t UsedCallbacks() const { return kCallbacksNone; }

protected:
    Component() = default;
    // A copy is detached and not yet awoken; it keeps the enabled flag.
    Component(const Component& other) : EngineObject(other), enabled_(other.enabled_) {}

    // The node, or null before the component is attached.
    SceneNode* attachedNode() const noexcept { return node_; }

    // The enabled flag (exposed by Behaviour); non-behaviour components stay enabled.
    bool enabledSelf() const noexcept { return enabled_; }
    void SetEnabledSelf(bool enabled);

private:
    friend class EngineCore;
    friend class SceneNode;

    SceneNode* node_ = nullptr;       // owner; outlives the component
    std::uint64_t creationOrder_ = 0;
    int routineCount_ = 0;            // routines started on it and still listed
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledInHierarchy_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    bool destroyQueued_ = false;
};

// A component with an enabled flag and routines.
class Behaviour : public Component {
    PLATFORM_CLASS(Behaviour, "Platform", PLATFORM_BASE(Component), PLATFORM_PROPERTY(enabled, enabled, SetEnabled),
                   PLATFORM_METHOD(SetEnabled, PLATFORM_ATTRIBUTES(Bindable())))

public:
    bool enabled() const noexcept { return enabledSelf(); }
    // Raises OnEnable / OnDisable when the node is active in the hierarchy.
    void SetEnabled(bool enabled) { SetEnabledSelf(enabled); }

    // Starts routine on this behaviour and runs its first step inside the call. On a node that is
    // not active in the hierarchy (or a destroyed behaviour) logs an error and returns no handle.
    // ArgumentNullException for a null routine.
    RoutineHandle StartRoutine(Routine routine);
    // Ends the routine (from inside its own step too); an unknown or ended handle does nothing.
    void StopRoutine(const RoutineHandle& handle);
    // Ends the runs of routine started on this behaviour.
    void StopRoutine(const Routine& routine);
    void StopAllRoutines();

protected:
    Behaviour() = default;
    Behaviour(const Behaviour&) = default;
};

namespace Detail {
// True when D still has Component's own definition of the callback (public and not redeclared
// anywhere between); a redeclaration (any access) counts as an override.
template <class D>
concept InheritsUpdate = requires {
    { &D::Update } -> std::same_as<void (Component::*)()>;
};
template <class D>
concept InheritsLateUpdate = requires {
    { &D::LateUpdate } -> std::same_as<void (Component::*)()>;
};
template <class D>
concept InheritsFixedUpdate = requires {
    { &D::FixedUpdate } -> std::same_as<void (Component::*)()>;
};
template <class D>
concept InheritsOnGui = requires {
    { &D::OnGUI } -> std::same_as<void (Component::*)()>;
};
template <class D>
concept InheritsTriggerCallbacks = requires {
    { &D::OnTriggerEnter } -> std::same_as<void (Component::*)(Collider2D&)>;
    { &D::OnTriggerExit } -> std::same_as<void (Component::*)(Collider2D&)>;
};
}  // namespace Detail

// The CRTP base of every component class (see the top of this file).
template <class Derived, class Base = Behaviour>
class ComponentT : public Base {
    static_assert(std::is_base_of_v<Component, Base>, "ComponentT: the base must be a component");

public:
    // AddComponent<T> checks that T is its own ComponentSelf (a class that skips ComponentT
    // would be copied as its base).
    using ComponentSelf = Derived;

    std::uint8_t UsedCallbacks() const override {
        return static_cast<std::uint8_t>((Detail::InheritsUpdate<Derived> ? 0 : kCallbackUpdate) |
                                         (Detail::InheritsLateUpdate<Derived> ? 0 : kCallbackLateUpdate) |
                                         (Detail::InheritsFixedUpdate<Derived> ? 0 : kCallbackFixedUpdate) |
                                         (Detail::InheritsTriggerCallbacks<Derived> ? 0 : kCallbackTrigger) |
                                         (Detail::InheritsOnGui<Derived> ? 0 : kCallbackGui));
    }

protected:
    ComponentT() = default;
    ComponentT(const ComponentT&) = default;

    std::shared_ptr<EngineObject> CloneObject() const override {
        if constexpr (std::is_copy_constructible_v<Derived> && !std::is_abstract_v<Derived>) {
            return std::make_shared<Derived>(static_cast<const Derived&>(*this));
        } else {
            throw NotSupportedException("This component type cannot be copied");
        }
    }
};

// Maps the objects of an original hierarchy to their copies during Instantiate.
class ReferenceRemap {
public:
    // Points ref at the copy of its object when that object was copied; leaves it otherwise.
    template <class T>
    void operator()(Ref<T>& ref) const {
        if (EngineObject* copy = Find(ref.Get())) ref = Ref<T>(dynamic_cast<T*>(copy));
    }
    template <class T>
    void operator()(std::vector<Ref<T>>& refs) const {
        for (Ref<T>& r : refs) (*this)(r);
    }

    // Points the registered members of copy that hold references (Type::ReferenceMembers) at
    // the copies of their objects; a member whose value does not change is not set.
    void RemapMembers(Object& copy) const;

    // The copy of original, or null when it lies outside the copied hierarchy.
    EngineObject* Find(const EngineObject* original) const {
        if (original == nullptr) return nullptr;
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }

    void Add(const EngineObject& original, EngineObject& copy) { map_[&original] = &copy; }

private:
    std::unordered_map<const EngineObject*, EngineObject*> map_;
};

}  // namespace Platform

#include "platform/engine/SceneNode.h"
