#pragma once
// EngineUtil: the foundation's helpers over the engine's objects: copies of templates,
// destroying, and mesh components.

#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"

namespace Kestrel::Engine {

class EngineUtil {
public:
    EngineUtil() = delete;

    // A new copy of the engine object by the engine's instantiate, without parent; the copy's
    // creation callbacks run inside the call. ArgumentException for a destroyed object.
    template <class T>
        requires std::is_base_of_v<Platform::EngineObject, T>
    static T& Clone(const T& obj) {
        return Platform::EngineObject::Instantiate(obj);
    }

    // A copy of the template's scene node (a node, or a component's node) under parent (null: a
    // root of the active scene), as the template's type. With ignoreBlueprintTransformValues the
    // copy's local position, rotation and scale are then set to the template's local values;
    // otherwise the copy keeps what the engine's copy gave it.
    template <class T>
        requires std::is_base_of_v<Platform::SceneNode, T> || std::is_base_of_v<Platform::Component, T>
    static T& Clone(const T& blueprint, Platform::Transform* parent, bool ignoreBlueprintTransformValues) {
        T& copy = Platform::EngineObject::Instantiate(blueprint, parent);
        if (ignoreBlueprintTransformValues) {
            const Platform::Transform& from = blueprint.transform();
            Platform::Transform& to = copy.transform();
            to.SetLocalPosition(from.localPosition());
            to.SetLocalRotation(from.localRotation());
            to.SetLocalScale(from.localScale());
        }
        return copy;
    }

    // Destroys the component's whole scene node when the component is present; else nothing.
    static void DestroyWithSceneNode(const Platform::Component* component);
    static void DestroyWithSceneNode(const Platform::Ref<Platform::Component>& component) {
        DestroyWithSceneNode(component.Get());
    }

    // The engine's ordinary destroy (at the end of the frame); null does nothing.
    static void DestroyObject(Platform::EngineObject* obj);

    // Adds a mesh filter, then a mesh renderer; no mesh is made.
    static void AddMeshFilterAndMesh(Platform::SceneNode& sceneNode, Platform::MeshFilter*& meshFilter,
                                     Platform::MeshRenderer*& meshRenderer);
    // Adds a mesh filter holding a new empty mesh as its shared mesh, then a mesh renderer.
    static void CreateMeshFilterWithMeshAndRenderer(Platform::SceneNode& sceneNode, Platform::MeshFilter*& meshFilter,
                                                    Platform::MeshRenderer*& meshRenderer);

    // Destroys the scene node of every component of the list that still exists, then empties
    // the list. Elements are Ref<C> or C* of a component type C.
    template <class E>
    static void ClearAndDestroySceneNodes(std::vector<E>& list) {
        for (const E& entry : list) {
            if constexpr (std::is_pointer_v<E>) DestroyWithSceneNode(entry);
            else DestroyWithSceneNode(entry.Get());
        }
        list.clear();
    }
};

}  // namespace Kestrel::Engine
