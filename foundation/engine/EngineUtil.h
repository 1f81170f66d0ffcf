#pragma once
// EngineUtil: the foundation's toolbox over the engine's objects: copies of templates placed
// under a parent, destroying, hierarchy walks and searches, get-or-add of components, particle
// control, render bounds, angles in radians, materials and a few checks.
//
// Walks hold the nodes they are about to visit weakly: a node destroyed by an earlier callback
// (DestroyImmediate) is skipped rather than visited. The walks over an object and its
// descendants share one scratch list; a walk that finds it in use (started from inside another
// walk's callback) fills a list of its own, so any walk may be nested in any other.

#include <bit>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Generator.h"
#include "platform/runtime/NumberFormat.h"
#include "platform/runtime/Sequence.h"
#include "platform/runtime/Type.h"

namespace Platform {
class ScrollView;
}  // namespace Platform

namespace Kestrel::Engine {

namespace Detail {

template <class T>
concept NodeOrComponent = std::is_base_of_v<Platform::SceneNode, T> || std::is_base_of_v<Platform::Component, T>;

// The object of a list entry (a Ref<T> or a T*): null when absent or destroyed.
template <class E>
auto* LiveEntry(const E& entry) noexcept {
    if constexpr (std::is_pointer_v<E>) return Platform::IsPresent(entry) ? entry : nullptr;
    else return entry.Get();
}

// The object of a list entry; MissingReferenceException when it is absent or destroyed.
template <class E>
auto& RequiredEntry(const E& entry) {
    auto* object = LiveEntry(entry);
    if (object == nullptr) Platform::Detail::ThrowMissingReference();
    return *object;
}

}  // namespace Detail

class EngineUtil {
public:
    EngineUtil() = delete;

    // Material copies by the key MaterialHash gives (GetFromPool).
    using TintedMaterialCache = std::unordered_map<std::int32_t, Platform::Ref<Platform::Material>>;

    // ---- Cloning ------------------------------------------------------------------------------
    // Every form creates the copy under its parent first (the engine's copy keeps the template's
    // local values there), then sets the local values it names, from the template's own local
    // values. Without a parent the copy is a root of the active scene at the template's world
    // place. ArgumentException for a destroyed template.

    // A copy of any engine object (node, component, material, data asset), without parent.
    template <class T>
        requires std::is_base_of_v<Platform::EngineObject, T>
    static T& Clone(const T& obj) {
        return Platform::EngineObject::Instantiate(obj);
    }

    // A copy of the template's scene node (a node, or a component's node) under parent (null: a
    // root of the active scene), as the template's type. With ignoreBlueprintTransformValues the
    // copy's local position, rotation and scale are then set to the template's local values;
    // otherwise the copy keeps what the engine's copy gave it.
    template <Detail::NodeOrComponent T>
    static T& Clone(const T& blueprint, Platform::Transform* parent, bool ignoreBlueprintTransformValues) {
        T& copy = Platform::EngineObject::Instantiate(blueprint, parent);
        if (ignoreBlueprintTransformValues) CopyLocalValues(blueprint.transform(), copy.transform());
        return copy;
    }
    template <Detail::NodeOrComponent T>
    static T& Clone(const T& blueprint, Platform::SceneNode& parent, bool ignoreBlueprintTransformValues) {
        return Clone(blueprint, &parent.transform(), ignoreBlueprintTransformValues);
    }

    // A copy under parent at localPosition (plus the template's local position when additive),
    // with the template's local rotation and scale. The same call serves the shifted form: a
    // shift added to the template's local position (additive), or standing for it.
    template <Detail::NodeOrComponent T>
    static T& Clone(const T& blueprint, Platform::Transform* parent, Platform::Vector3 localPosition, bool additive) {
        T& copy = Platform::EngineObject::Instantiate(blueprint, parent);
        const Platform::Transform& from = blueprint.transform();
        Platform::Transform& to = copy.transform();
        to.SetLocalPosition(additive ? from.localPosition() + localPosition : localPosition);
        to.SetLocalRotation(from.localRotation());
        to.SetLocalScale(from.localScale());
        return copy;
    }
    template <Detail::NodeOrComponent T>
    static T& Clone(const T& blueprint, const Platform::Component& parent, Platform::Vector3 localPosition, bool additive) {
        return Clone(blueprint, &parent.transform(), localPosition, additive);
    }
    template <Detail::NodeOrComponent T>
    static T& Clone(const T& blueprint, Platform::SceneNode& parent, Platform::Vector3 localPosition, bool additive) {
        return Clone(blueprint, &parent.transform(), localPosition, additive);
    }

    // A copy under parent with the template's local position and local scale, and the anchored
    // position, size and pivot of its rectangle. InvalidCastException, before anything is
    // copied, when the template has no rectangle transform.
    static Platform::SceneNode& CloneUI(const Platform::SceneNode& blueprint, Platform::Transform* parent);

    // A copy under parent with local position zero, rotation identity and scale one.
    template <Detail::NodeOrComponent T>
    static T& CloneWithUnitTransform(const T& blueprint, Platform::Transform* parent) {
        T& copy = Platform::EngineObject::Instantiate(blueprint, parent);
        Platform::Transform& to = copy.transform();
        to.SetLocalPosition(Platform::Vector3::zero);
        to.SetLocalRotation(Platform::Quaternion::identity);
        to.SetLocalScale(Platform::Vector3::one);
        return copy;
    }

    // The T of a parentless copy of the node; null when the copy has none (the copy stays).
    template <class T>
    static T* CloneAndGetComponent(const Platform::SceneNode& blueprint) {
        return Platform::EngineObject::Instantiate(blueprint).template GetComponent<T>();
    }

    // A copy of each element, in order. ArgumentException, before anything is copied, when an
    // element is absent or destroyed.
    template <class T>
    static std::vector<Platform::Ref<T>> CloneArray(const std::vector<Platform::Ref<T>>& array) {
        for (const Platform::Ref<T>& item : array)
            if (!item) throw Platform::ArgumentException("CloneArray: an element is absent or destroyed");
        std::vector<Platform::Ref<T>> copies;
        copies.reserve(array.size());
        for (const Platform::Ref<T>& item : array) copies.emplace_back(&Clone(*item));
        return copies;
    }

    // A new empty root node with a new T on it.
    template <class T>
    static T& CreateSceneNodeWithComponent() {
        return Platform::SceneNode::Create().AddComponent<T>();
    }

    // ---- Destroying ---------------------------------------------------------------------------
    // The engine's ordinary destroy (at the end of the frame); null or destroyed does nothing.
    static void DestroyObject(Platform::EngineObject* obj);

    // Destroys the component's whole scene node when the component is present; else nothing.
    static void DestroyWithSceneNode(const Platform::Component* component);
    static void DestroyWithSceneNode(const Platform::Ref<Platform::Component>& component) {
        DestroyWithSceneNode(component.Get());
    }

    // Every live node of the loaded scenes that the predicate accepts is collected, then each is
    // destroyed in that order.
    static void DestroyAllObjects(const std::function<bool(Platform::SceneNode&)>& predicate);

    // The direct children's nodes are collected, then destroyed (those the predicate accepts).
    static void DestroyAllChildren(const Platform::SceneNode& sceneNode);
    static void DestroyAllChildren(const Platform::Component& component) { DestroyAllChildren(component.sceneNode()); }
    static void DestroyAllChildren(const Platform::Component& component,
                                   const std::function<bool(Platform::Transform&)>& predicate);

    // Each element destroyed (absent ones skipped), then the list emptied. Elements are Ref<T>
    // or T* of an engine object type.
    template <class E>
    static void ClearAndDestroy(std::vector<E>& list) {
        for (const E& entry : list) DestroyObject(Detail::LiveEntry(entry));
        list.clear();
    }
    // Each element destroyed, then every slot set to null.
    template <class E>
    static void ClearAndDestroy(std::span<E> array) {
        for (E& entry : array) {
            DestroyObject(Detail::LiveEntry(entry));
            entry = nullptr;
        }
    }

    // Destroys the scene node of every component of the list that still exists, then empties
    // the list. Elements are Ref<C> or C* of a component type C.
    template <class E>
    static void ClearAndDestroySceneNodes(std::vector<E>& list) {
        DestroySceneNodes(std::span<const E>(list));
        list.clear();
    }

    // Components: the node of each live one destroyed. Nodes: each destroyed.
    template <class E>
    static void DestroySceneNodes(std::span<const E> array) {
        for (const E& entry : array) {
            auto* object = Detail::LiveEntry(entry);
            using Object = std::remove_pointer_t<decltype(object)>;
            if constexpr (std::is_base_of_v<Platform::Component, Object>) DestroyWithSceneNode(object);
            else DestroyObject(object);
        }
    }

    // True for a live object; false for null or a destroyed one.
    static bool IsDestroyed(const Platform::EngineObject* obj) noexcept { return Platform::IsPresent(obj); }
    template <class T>
    static bool IsDestroyed(const Platform::Ref<T>& obj) noexcept {
        return static_cast<bool>(obj);
    }
    // The same under a name that says it.
    static bool IsAlive(const Platform::EngineObject* obj) noexcept { return Platform::IsPresent(obj); }
    template <class T>
    static bool IsAlive(const Platform::Ref<T>& obj) noexcept {
        return static_cast<bool>(obj);
    }

    // ---- Hierarchy ----------------------------------------------------------------------------
    // The node of the component's parent; InvalidOperationException for a root.
    static Platform::SceneNode& Parent(const Platform::Component& component);
    // The topmost ancestor (the node itself when it has no parent).
    static Platform::SceneNode& GetRoot(const Platform::SceneNode& sceneNode);

    // From the parent upwards, the first live T; null when no ancestor carries one.
    template <class T>
    static T* FindParent(const Platform::SceneNode& sceneNode) {
        for (const Platform::Transform* t = sceneNode.transform().parent(); t != nullptr; t = t->parent())
            if (T* found = t->sceneNode().template GetComponent<T>(); Platform::IsPresent(found)) return found;
        return nullptr;
    }
    // From the node itself upwards, the first node the predicate accepts; null when none does.
    static Platform::SceneNode* FindParent(const Platform::SceneNode& sceneNode,
                                           const std::function<bool(Platform::SceneNode&)>& predicate);
    static Platform::SceneNode* FindParent(const Platform::Component& component,
                                           const std::function<bool(Platform::SceneNode&)>& predicate) {
        return FindParent(component.sceneNode(), predicate);
    }

    // The T on the parent's node, or null; InvalidOperationException for a root.
    template <class T>
    static T* GetParentComponent(const Platform::Component& component) {
        return Parent(component).template GetComponent<T>();
    }

    // The direct children that the predicate accepts, in child order, enumerated lazily: each
    // enumeration walks the children afresh (and ends early when the node is destroyed).
    static Platform::Sequence<Platform::SceneNode*> FindChildren(const Platform::SceneNode& sceneNode,
                                                                 std::function<bool(Platform::SceneNode&)> predicate);

    // Every descendant, depth first (a child, then its subtree, then the next child); the node
    // itself is not visited.
    template <class F>
    static void ProcessChildren(const Platform::SceneNode& sceneNode, F&& callback) {
        const Platform::Ref<Platform::SceneNode> node(const_cast<Platform::SceneNode&>(sceneNode));
        for (int i = 0; node && i < node->transform().childCount(); ++i) {
            const Platform::Ref<Platform::SceneNode> child(node->transform().GetChild(i).sceneNode());
            callback(*child);
            if (child) ProcessChildren(*child, callback);
        }
    }
    template <class C, class F>
    static void ProcessChildren(const Platform::SceneNode& sceneNode, F&& callback, const C& context) {
        ProcessChildren(sceneNode, [&](Platform::SceneNode& child) { callback(child, context); });
    }

    // The predicate on the node, then on each child's subtree in order: true at once when a
    // call returns true (nothing after it is visited); false when none does.
    template <class F>
    static bool ProcessWithChildren(const Platform::SceneNode& sceneNode, F&& predicate) {
        const Platform::Ref<Platform::SceneNode> node(const_cast<Platform::SceneNode&>(sceneNode));
        if (predicate(*node)) return true;
        for (int i = 0; node && i < node->transform().childCount(); ++i)
            if (ProcessWithChildren(node->transform().GetChild(i).sceneNode(), predicate)) return true;
        return false;
    }

    // The T of the node and of each descendant that has one, in ProcessWithChildren order
    // (inactive nodes included).
    template <class T>
    static std::vector<T*> GetListOfComponentsInChildren(const Platform::SceneNode& sceneNode) {
        std::vector<T*> found;
        ProcessWithChildren(sceneNode, [&found](Platform::SceneNode& node) {
            if (T* component = node.template GetComponent<T>()) found.push_back(component);
            return false;
        });
        return found;
    }

    // The first T in ProcessWithChildren order that the predicate accepts, or null.
    template <class T, class F>
    static T* GetComponentInChildren(const Platform::SceneNode& sceneNode, F&& predicate) {
        T* result = nullptr;
        ProcessWithChildren(sceneNode, [&](Platform::SceneNode& node) {
            T* component = node.template GetComponent<T>();
            if (component == nullptr || !predicate(*component)) return false;
            result = component;
            return true;
        });
        return result;
    }
    template <class T, class F>
    static T* GetComponentInChildren(const Platform::Component& component, F&& predicate) {
        return GetComponentInChildren<T>(component.sceneNode(), std::forward<F>(predicate));
    }

    // Among the direct children in order, the first child's T that exists and is accepted.
    template <class T, class F>
    static T* FindChildComponent(const Platform::SceneNode& sceneNode, F&& predicate) {
        const Platform::Transform& parent = sceneNode.transform();
        for (int i = 0; i < parent.childCount(); ++i) {
            T* component = parent.GetChild(i).sceneNode().template GetComponent<T>();
            if (component != nullptr && predicate(*component)) return component;
        }
        return nullptr;
    }

    // The first of the node and all its descendants (inactive ones included) that is accepted.
    template <class F>
    static Platform::SceneNode* FindChildInChildren(const Platform::SceneNode& sceneNode, F&& predicate) {
        Platform::Transform* found = FindChildTransform(sceneNode, [&](Platform::Transform& t) { return predicate(t.sceneNode()); });
        return found != nullptr ? &found->sceneNode() : nullptr;
    }
    template <class F>
    static Platform::Transform* FindChildTransform(const Platform::SceneNode& sceneNode, F&& predicate) {
        const TransformList list(sceneNode.transform(), true);
        for (const Platform::Ref<Platform::Transform>& entry : list.items())
            if (Platform::Transform* t = entry.Get(); t != nullptr && predicate(*t)) return t;
        return nullptr;
    }
    template <class C, class F>
    static Platform::Transform* FindChildTransform(const Platform::SceneNode& sceneNode, F&& predicate, const C& context) {
        return FindChildTransform(sceneNode, [&](Platform::Transform& t) { return predicate(t, context); });
    }

    // The callback with the node itself and every descendant (inactive ones only with
    // includeInactive; an inactive node's subtree is then left out), the node first.
    template <class F>
    static void ForAllObjects(const Platform::SceneNode& sceneNode, F&& callback, bool includeInactive) {
        ForAllTransforms(sceneNode, [&](Platform::Transform& t) { callback(t.sceneNode()); }, includeInactive);
    }
    template <class F>
    static void ForAllObjects(const Platform::Component& component, F&& callback, bool includeInactive) {
        ForAllObjects(component.sceneNode(), std::forward<F>(callback), includeInactive);
    }
    template <class C, class F>
    static void ForAllObjects(const Platform::SceneNode& sceneNode, F&& callback, const C& context, bool includeInactive) {
        ForAllObjects(sceneNode, [&](Platform::SceneNode& node) { callback(node, context); }, includeInactive);
    }
    template <class C, class F>
    static void ForAllObjects(const Platform::Component& component, F&& callback, const C& context, bool includeInactive) {
        ForAllObjects(component.sceneNode(), std::forward<F>(callback), context, includeInactive);
    }

    // The same walk with transforms.
    template <class F>
    static void ForAllTransforms(const Platform::SceneNode& sceneNode, F&& callback, bool includeInactive) {
        const TransformList list(sceneNode.transform(), includeInactive);
        for (const Platform::Ref<Platform::Transform>& entry : list.items())
            if (Platform::Transform* t = entry.Get()) callback(*t);
    }
    template <class F>
    static void ForAllTransforms(const Platform::Component& component, F&& callback, bool includeInactive) {
        ForAllTransforms(component.sceneNode(), std::forward<F>(callback), includeInactive);
    }
    template <class C, class F>
    static void ForAllTransforms(const Platform::SceneNode& sceneNode, F&& callback, const C& context, bool includeInactive) {
        ForAllTransforms(sceneNode, [&](Platform::Transform& t) { callback(t, context); }, includeInactive);
    }
    template <class C, class F>
    static void ForAllTransforms(const Platform::Component& component, F&& callback, const C& context, bool includeInactive) {
        ForAllTransforms(component.sceneNode(), std::forward<F>(callback), context, includeInactive);
    }

    // The same walk without the component's own transform.
    template <class F>
    static void ForAllChildTransforms(const Platform::Component& component, F&& callback, bool includeInactive) {
        const Platform::Transform* own = &component.transform();
        ForAllTransforms(component.sceneNode(), [&](Platform::Transform& t) {
            if (&t != own) callback(t);
        }, includeInactive);
    }
    template <class C, class F>
    static void ForAllChildTransforms(const Platform::Component& component, F&& callback, const C& context, bool includeInactive) {
        ForAllChildTransforms(component, [&](Platform::Transform& t) { callback(t, context); }, includeInactive);
    }

    // Sets the active state of the node of each live component.
    template <class Range>
    static void SetActive(const Range& components, bool value) {
        for (const auto& entry : components)
            if (auto* component = Detail::LiveEntry(entry)) component->sceneNode().SetActive(value);
    }

    // ---- Components and meshes ----------------------------------------------------------------
    // The live T on the node, or a new one added to it.
    template <class T>
    static T& GetOrAddComponent(Platform::SceneNode& sceneNode) {
        if (T* found = sceneNode.GetComponent<T>(); Platform::IsPresent(found)) return *found;
        return sceneNode.AddComponent<T>();
    }
    template <class T>
    static T& GetOrAddComponent(const Platform::Component& component) {
        return GetOrAddComponent<T>(component.sceneNode());
    }
    // The component of that type on the node, else one added; InvalidCastException, before
    // anything is added, when the type is not a T.
    template <class T>
    static T& GetOrAddComponent(Platform::SceneNode& sceneNode, const Platform::Type& type) {
        if (!Platform::TypeOf<T>().IsAssignableFrom(type))
            throw Platform::InvalidCastException("'" + type.FullName() + "' is not a " + Platform::TypeOf<T>().FullName());
        Platform::Component* component = sceneNode.GetComponent(type);
        if (!Platform::IsPresent(component)) component = &sceneNode.AddComponent(type);
        return dynamic_cast<T&>(*component);
    }
    // Nothing when the reference holds a live T; else the get-or-add result is stored in it.
    template <class T>
    static void GetOrAddComponent(const Platform::Component& component, Platform::Ref<T>& reference) {
        if (reference) return;
        reference = &GetOrAddComponent<T>(component.sceneNode());
    }

    // Adds a mesh filter, then a mesh renderer; no mesh is made.
    static void AddMeshFilterAndMesh(Platform::SceneNode& sceneNode, Platform::MeshFilter*& meshFilter,
                                     Platform::MeshRenderer*& meshRenderer);
    // Adds a mesh filter holding a new empty mesh as its shared mesh, then a mesh renderer.
    static void CreateMeshFilterWithMeshAndRenderer(Platform::SceneNode& sceneNode, Platform::MeshFilter*& meshFilter,
                                                    Platform::MeshRenderer*& meshRenderer);

    // ---- Particles ----------------------------------------------------------------------------
    // Ranges of Ref<ParticleSystem> or ParticleSystem*. The first three skip absent systems;
    // the others raise MissingReferenceException for one.

    // With clear, every live system cleared first; then emission of each switched on or off.
    template <class Range>
    static void SetEmitForParticleSystems(const Range& systems, bool value, bool clear) {
        if (clear) ClearParticleSystems(systems);
        for (const auto& entry : systems)
            if (Platform::ParticleSystem* system = Detail::LiveEntry(entry)) system->SetEmissionEnabled(value);
    }
    template <class Range>
    static void ClearParticleSystems(const Range& systems) {
        for (const auto& entry : systems)
            if (Platform::ParticleSystem* system = Detail::LiveEntry(entry)) system->Clear();
    }
    // Each system emits at once as many particles as it holds.
    template <class Range>
    static void CallEmit(const Range& systems) {
        for (const auto& entry : systems) {
            Platform::ParticleSystem& system = Detail::RequiredEntry(entry);
            system.Emit(system.particleCount());
        }
    }
    template <class Range>
    static void CallEmit(const Range& systems, int count) {
        for (const auto& entry : systems) Detail::RequiredEntry(entry).Emit(count);
    }
    template <class Range>
    static void CallPlayForParticleSystems(const Range& systems) {
        for (const auto& entry : systems) Detail::RequiredEntry(entry).Play();
    }

    // ---- Bounds -------------------------------------------------------------------------------
    // The world box of a box in the transform's local space: the centre as a point, the three
    // half-extent axes as directions, each world half-extent the sum of their absolute values.
    static Platform::Bounds TransformBounds(const Platform::Transform& transform, const Platform::Bounds& localBounds);

    // Grows bounds to enclose the node's own renderer (when visible and enabled), then every
    // visible, enabled renderer of the node and its active descendants.
    static void AddToRenderBounds(const Platform::SceneNode& sceneNode, Platform::Bounds& bounds);
    // Starts from the node's own renderer (visible and enabled: its bounds; none: a zero box at
    // the node's position; otherwise bounds unchanged), then encloses every visible, enabled
    // renderer of the node and its active descendants. True when no renderer was passed over.
    static bool CalculateRenderBounds(const Platform::SceneNode& sceneNode, Platform::Bounds& bounds);
    // Grows bounds to enclose each visible, enabled renderer of the range (absent ones skipped).
    template <class Range>
    static void CalculateRenderBounds(const Range& renderers, Platform::Bounds& bounds) {
        for (const auto& entry : renderers)
            if (const Platform::Renderer* renderer = Detail::LiveEntry(entry); renderer != nullptr && IsDrawn(*renderer))
                bounds.Encapsulate(renderer->bounds());
    }
    // The union of the renderers' bounds; the zero box for an empty list. MissingReferenceException
    // for an absent renderer.
    template <class E>
    static Platform::Bounds CombineRenderBounds(const std::vector<E>& renderers) {
        if (renderers.empty()) return Platform::Bounds();
        Platform::Bounds combined = Detail::RequiredEntry(renderers.front()).bounds();
        for (std::size_t i = 1; i < renderers.size(); ++i) combined.Encapsulate(Detail::RequiredEntry(renderers[i]).bounds());
        return combined;
    }

    // ---- Angles (radians) and layers ----------------------------------------------------------
    // The angle brought into -π..π.
    static float RadNormalize(float angle);
    // The shortest signed turn from current to target, in (-π, π].
    static float DeltaAngle(float current, float target);
    // A critically damped step towards the target by the shortest turn; updates velocity. The
    // short form has no speed limit and takes this frame's time step.
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                                 float deltaTime);
    // The two-component smoothing, without angle wrapping.
    static Platform::Vector2 SmoothDampAngle(Platform::Vector2 current, Platform::Vector2 target,
                                             Platform::Vector2& currentVelocity, float smoothTime, float maxSpeed,
                                             float deltaTime);
    // The same with no speed limit over this frame's time step.
    static Platform::Vector2 SmoothDampVec2(Platform::Vector2 current, Platform::Vector2 target,
                                            Platform::Vector2& currentVelocity, float smoothTime);
    // The index of the mask's highest set bit; 31 for 0 and for a mask with its top bit set.
    static constexpr int ToLayer(std::int32_t layerMask) noexcept {
        if (layerMask <= 0) return 31;
        return 31 - std::countl_zero(static_cast<std::uint32_t>(layerMask));
    }

    // ---- Materials and animation --------------------------------------------------------------
    // The material's hash (its instance id) XOR (colorA's hash + colorB's hash), wrapping.
    static std::int32_t MaterialHash(const Platform::Material& material, Platform::Color colorA, Platform::Color colorB);
    // The tinted copy of matBlueprint cached under MaterialHash (a destroyed entry counts as
    // none); a miss takes a copy from the template's pool (StaticPool::CloneFromPool), sets its
    // colour property colorNameA to colorA and colorNameB to colorB, and caches it.
    static Platform::Material& GetFromPool(TintedMaterialCache& pool, const Platform::Material& matBlueprint,
                                           std::string_view colorNameA, Platform::Color colorA,
                                           std::string_view colorNameB, Platform::Color colorB);
    // The shared materials with every entry that is toReplace (null: every empty or destroyed
    // entry) set to toSet; given back only when something changed.
    static void ReplaceMaterial(Platform::Renderer& renderer, const Platform::Material* toReplace, Platform::Material* toSet);
    // The materials with every entry the predicate accepts (it sees null for an empty or
    // destroyed one) set to toSet, in a copy of the list given back only when one was accepted.
    // The materials themselves are not copied.
    static void ReplaceMaterial(Platform::Renderer& renderer, const std::function<bool(Platform::Material*)>& predicate,
                                Platform::Material* toSet);
    // The first clip of the animator's controller named exactly name, or null.
    static Platform::AnimationClip* GetAnimationClip(const Platform::Animator& animator, std::string_view name);

    // ---- Input and UI -------------------------------------------------------------------------
    // Disables the current event system for one frame (input of the next frame start is dropped);
    // a routine on it enables it again in the next frame's routine pass, unless it was destroyed.
    // Nothing without an enabled event system.
    static void TurnOffGameInputForOneFrame();
    // Moves the scroll view's content vertically: with both points in the view's own space, its
    // anchored y becomes the content's y less the given point's. InvalidOperationException for a
    // view without content.
    static void ScrollToPositionY(const Platform::ScrollView& scrollView, Platform::Vector3 worldPosition);

    // ---- Platform and checks ------------------------------------------------------------------
    static constexpr std::string_view PlatformName() noexcept { return "Android"; }

    // Logs "Error in min:<min>max:<max> - <message>" when min > max.
    template <class N>
        requires std::is_arithmetic_v<N>
    static void CheckRange(N min, N max, std::string_view message, const Platform::EngineObject* context) {
        if (min > max)
            Platform::Debug::LogError("Error in min:" + NumberText(min) + "max:" + NumberText(max) + " - " + std::string(message),
                                      context);
    }
    // Logs "<value>is out of range (<min> - <max>) - <message>" when value lies outside min..max.
    template <class N>
        requires std::is_arithmetic_v<N>
    static void CheckRange(N value, N min, N max, std::string_view message, const Platform::EngineObject* context) {
        if (value < min || value > max)
            Platform::Debug::LogError(NumberText(value) + "is out of range (" + NumberText(min) + " - " + NumberText(max) +
                                          ") - " + std::string(message),
                                      context);
    }

private:
    // The object and its descendants in the engine's children-search order (the object first,
    // depth first), held weakly. Uses the shared scratch list unless a walk already fills it;
    // empties what it used when it goes.
    class TransformList {
    public:
        TransformList(const Platform::Transform& root, bool includeInactive);
        ~TransformList();
        TransformList(const TransformList&) = delete;
        TransformList& operator=(const TransformList&) = delete;

        const std::vector<Platform::Ref<Platform::Transform>>& items() const noexcept { return *list_; }

    private:
        std::vector<Platform::Ref<Platform::Transform>> own_;
        std::vector<Platform::Ref<Platform::Transform>>* list_;
    };

    static void CopyLocalValues(const Platform::Transform& from, Platform::Transform& to);
    static bool IsDrawn(const Platform::Renderer& renderer) noexcept { return renderer.visible() && renderer.enabled(); }

    template <class N>
    static std::string NumberText(N value) {
        if constexpr (std::is_same_v<N, bool>) return Platform::FormatBool(value);
        else return Platform::FormatNumber(value);
    }
};

}  // namespace Kestrel::Engine
