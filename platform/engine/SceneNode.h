#pragma once
// SceneNode: a node of a scene's hierarchy with a name, an active flag, a layer, a tag, a
// Transform (always its first component) and an ordered list of components.
//
// Active state: activeSelf is the node's own flag; activeInHierarchy is true when it and all its
// parents are active and the node lies in a loaded scene. Template nodes (CreateTemplate) lie
// outside every scene: never active in the hierarchy, never updated or found, their components
// are not awoken; they exist to be copied with Instantiate (prefab-like content).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Scene.h"

namespace Platform {

class SceneNode final : public EngineObject {
    PLATFORM_CLASS(SceneNode, "Platform", PLATFORM_BASE(EngineObject))

    struct Key {
        explicit Key() = default;
    };

public:
    // A new active root node of the active scene (of the scene being built during a scene load).
    static SceneNode& Create(std::string name = "New Node");
    // A new template node, outside every scene.
    static SceneNode& CreateTemplate(std::string name = "New Node");

    SceneNode(Key, std::string name);
    ~SceneNode() override;

    Transform& transform() const noexcept { return *transform_; }
    // The scene of the node's root; an invalid Scene for templates.
    Scene scene() const;
    bool isTemplate() const noexcept;

    bool activeSelf() const noexcept { return activeSelf_; }
    bool activeInHierarchy() const noexcept { return activeInHierarchy_; }
    // Raises Awake (first activation), OnEnable / OnDisable on the components of the subtree
    // whose state changes, parents before children, each node's components in order.
    void SetActive(bool value);

    // 0 to 31; ArgumentOutOfRangeException otherwise.
    int layer() const noexcept { return layer_; }
    void SetLayer(int layer);
    // "Untagged" at first.
    const std::string& tag() const noexcept { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const noexcept { return tag_ == tag; }

    // Adds a T (constructed from args) at the end of the component list; its Awake and (when
    // the node is active in the hierarchy) OnEnable run inside the call.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent: T must be a component");
        static_assert(std::is_same_v<typename T::ComponentSelf, T>,
                      "AddComponent: derive T from ComponentT<T, Base>");
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& added = *component;
        AttachComponent(std::move(component));
        return added;
    }
    // By registered type: a concrete component type with a default constructor
    // (ArgumentException otherwise).
    Component& AddComponent(const Type& type);

    // The first component of type T (the node's own, any state), or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (T* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    Component* GetComponent(const Type& type) const;
    template <class T>
    bool TryGetComponent(T*& component) const {
        component = GetComponent<T>();
        return component != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        GetComponents(found);
        return found;
    }
    // Clears out first.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        out.clear();
        CollectOwn(out);
    }

    // Depth first, this node first; with includeInactive false only nodes active in the
    // hierarchy are searched.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // This node, then the nearest parent, and so on.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneNode* n = this; n != nullptr; n = n->parent_) {
            if (!includeInactive && !n->activeInHierarchy_) continue;
            if (T* t = n->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const SceneNode* n = this; n != nullptr; n = n->parent_)
            if (includeInactive || n->activeInHierarchy_) n->CollectOwn(found);
        return found;
    }

    int componentCount() const noexcept { return static_cast<int>(components_.size()); }
    // IndexOutOfRangeException outside 0..componentCount()-1.
    Component& GetComponentAtIndex(int index) const;

private:
    friend class EngineCore;
    friend class Transform;

    void AttachComponent(std::shared_ptr<Component> component);

    template <class T>
    void CollectOwn(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        CollectOwn(out);
        for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
    }

    std::vector<std::shared_ptr<Component>> components_;  // [0] is the transform
    std::vector<std::shared_ptr<SceneNode>> children_;    // in sibling order
    SceneNode* parent_ = nullptr;                          // owner of this node, or null for a root
    Transform* transform_ = nullptr;
    int sceneHandle_ = 0;  // kept on every node of a hierarchy
    int layer_ = 0;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool destroyQueued_ = false;
};

// ---- Component's forwarding templates --------------------------------------------------------

template <class T>
T* Component::GetComponent() const {
    return sceneNode().GetComponent<T>();
}
template <class T>
bool Component::TryGetComponent(T*& component) const {
    return sceneNode().TryGetComponent(component);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return sceneNode().GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return sceneNode().GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return sceneNode().GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return sceneNode().GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
    return sceneNode().GetComponentsInParent<T>(includeInactive);
}

}  // namespace Platform

#include "platform/engine/Transform.h"
