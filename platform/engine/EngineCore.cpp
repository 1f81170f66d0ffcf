/*
 * Runs the engine's world from one EngineCore instance: scenes and their node trees, component
 * callbacks, deferred destruction, routines and the frame loop. The public classes at the end are
 * thin front doors that forward to that instance. Destruction has two stages: an object is first
 * marked dead and moved to graveyard_, and its memory is released later by Flush, when no pass or
 * callback can still hold a raw pointer to it. Callbacks may change the hierarchy at nearly any
 * point, so the code walks snapshots or indices and checks its conditions again after a call.
 * RunFrame fixes the order of the passes, and Reset returns the instance to its start state.
 */
#include "platform/engine/EngineCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineInternal.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Guid.h"

namespace Platform {

namespace {

// Reads each component through its raw pointer, so it has to run while graveyard_ still holds the
// memory of the dead ones.
void RemoveDead(std::vector<Component*>& list) {
    std::erase_if(list, [](Component* c) { return c->IsDestroyed(); });
}

}  // namespace

// One started routine with what it waits for. routines_ holds it by unique_ptr, so a reference to
// it stays valid when a step starts more routines and the vector grows.
struct EngineCore::RunningRoutine {
    std::uint64_t id = 0;
    Ref<Behaviour> owner;
    std::vector<Routine> stack;  // the started routine, then the nested ones it waits on
    RoutineYield::Kind wait = RoutineYield::Kind::NextFrame;
    int minFrame = 0;        // first frame in which the wait may end
    double resumeAt = 0.0;   // Seconds / SecondsRealtime
    std::function<bool()> condition;
    bool finished = false;
};

EngineCore& EngineCore::Get() {
    static EngineCore core;
    return core;
}

// The start scene is made without nodes. An EngineObject constructor calls Get(), which must not
// be entered again while the static core is still being constructed.
EngineCore::EngineCore() { OpenStartScene(); }

// Bypasses LoadSceneNow, so no scene event is raised. It runs with scenes_ empty, which gives this
// scene the handle 1.
void EngineCore::OpenStartScene() {
    SceneData& first = NewScene("Untitled", "");
    first.loaded = true;
    loadOrder_.push_back(first.handle);
    activeScene_ = first.handle;
}

// ---- Scenes ------------------------------------------------------------------------------------

EngineCore::SceneData* EngineCore::FindScene(int handle) noexcept {
    // Handles count from 1: handle 1 is scenes_[0], and with two scenes handle 3 yields null.
    // Handle 0 means no scene, and templates carry it.
    if (handle <= 0 || static_cast<std::size_t>(handle) > scenes_.size()) return nullptr;
    return scenes_[static_cast<std::size_t>(handle) - 1].get();
}

EngineCore::SceneData& EngineCore::NewScene(std::string name, std::string path) {
    auto scene = std::make_unique<SceneData>();
    // Unloaded scenes keep their slot, so a handle is not given out twice before Reset. SceneData
    // is held by pointer, so references to it survive growth of the vector.
    scene->handle = static_cast<int>(scenes_.size()) + 1;
    scene->name = std::move(name);
    scene->path = std::move(path);
    scenes_.push_back(std::move(scene));
    return *scenes_.back();
}

// Made on first need and left out of loadOrder_. For that reason a Single load does not unload it,
// and sceneCount and the lookups by name or path do not see it.
EngineCore::SceneData& EngineCore::SurvivorScene() {
    if (SceneData* s = FindScene(survivorScene_)) return *s;
    SceneData& s = NewScene("KeptAcrossSceneLoads", "");
    s.loaded = true;
    s.survivors = true;
    survivorScene_ = s.handle;
    return s;
}

EngineCore::SceneData& EngineCore::TargetScene() {
    // While a scene's build function runs, new nodes go to that scene even if another one is
    // active.
    if (SceneData* s = FindScene(buildingScene_)) return *s;
    return *FindScene(activeScene_);
}

// Finds the list that owns the node: the parent's children, the templates for scene handle 0, or
// else the roots of its scene. The list is chosen from parent_ and sceneHandle_, so both must be
// current when this is called.
std::vector<std::shared_ptr<SceneNode>>& EngineCore::SiblingsOf(const SceneNode& node) {
    if (node.parent_ != nullptr) return node.parent_->children_;
    if (node.sceneHandle_ == 0) return templates_;
    return FindScene(node.sceneHandle_)->roots;
}

Scene EngineCore::LoadSceneNow(const SceneDescription& description, LoadSceneMode mode) {
    DepthScope depth(callbackDepth);
    const std::string path = description.path.empty() ? description.name : description.path;
    if (mode == LoadSceneMode::Single) {
        // A copy, because UnloadSceneNow erases handles from loadOrder_. Passing false there
        // leaves the active scene alone, so activeSceneChanged is raised once, for the new scene,
        // and not for the scenes in between.
        const std::vector<int> old = loadOrder_;
        for (int handle : old) UnloadSceneNow(*FindScene(handle), false);
    }
    SceneData& scene = NewScene(description.name, path);
    scene.loaded = true;
    loadOrder_.push_back(scene.handle);
    const int handle = scene.handle;
    const int previousActive = activeScene_;
    // An additive load keeps the active scene if that one is still loaded. With scene 1 active,
    // adding scene 2 leaves 1 active and raises sceneLoaded alone.
    if (mode == LoadSceneMode::Single || FindScene(activeScene_) == nullptr || !FindScene(activeScene_)->loaded)
        activeScene_ = handle;

    // Puts the previous value back on exit, also after an exception. A build function that loads
    // another scene therefore goes on building its own scene afterwards.
    struct Building {
        int& slot;
        int saved;
        Building(int& s, int value) : slot(s), saved(s) { slot = value; }
        ~Building() { slot = saved; }
    } building(buildingScene_, handle);
    if (description.build) description.build();

    // Both events follow the build, so listeners find the nodes in place. The previous scene may
    // be unloaded by now, but its handle still resolves to its name and path.
    if (activeScene_ != previousActive) SceneManager::activeSceneChanged.Invoke(MakeScene(previousActive), MakeScene(activeScene_));
    SceneManager::sceneLoaded.Invoke(MakeScene(handle), mode);
    return MakeScene(handle);
}

// Destroys the roots from the last to the first, then takes the scene out of the load order. Its
// SceneData stays in scenes_ with loaded false, so listeners of sceneUnloaded can still read its
// name.
void EngineCore::UnloadSceneNow(SceneData& scene, bool reassignActive) {
    if (!scene.loaded) return;
    DepthScope depth(callbackDepth);
    while (!scene.roots.empty()) {
        const std::size_t before = scene.roots.size();
        DestroyNow(*scene.roots.back());
        if (scene.roots.size() == before) scene.roots.pop_back();  // already being destroyed
    }
    scene.loaded = false;
    std::erase(loadOrder_, scene.handle);
    // The scene that was loaded earliest among those left becomes active. A Single load passes
    // false because it picks the active scene itself.
    if (reassignActive && activeScene_ == scene.handle && !loadOrder_.empty()) {
        activeScene_ = loadOrder_.front();
        SceneManager::activeSceneChanged.Invoke(MakeScene(scene.handle), MakeScene(activeScene_));
    }
    SceneManager::sceneUnloaded.Invoke(MakeScene(scene.handle));
}

// Counts down the queued loads and unloads and runs those that are due. With 3 frames, the first
// call sets progress 1/3, the second 2/3, and the third runs the operation.
void EngineCore::RunPendingSceneOperations() {
    if (pendingSceneOperations_.empty()) return;
    std::vector<PendingSceneOperation> due;
    std::vector<PendingSceneOperation> waiting;
    for (auto& op : pendingSceneOperations_) {
        if (--op.framesLeft > 0) {
            op.operation->SetProgress(static_cast<float>(op.frames - op.framesLeft) / static_cast<float>(op.frames));
            waiting.push_back(std::move(op));
        } else {
            due.push_back(std::move(op));
        }
    }
    // The waiting list is stored before anything runs, because a build function or listener may
    // queue a new operation. That one is then first counted in the next frame.
    pendingSceneOperations_ = std::move(waiting);
    for (auto& op : due) {
        Call(nullptr, [&] {
            if (op.load) {
                // The conditions for an unload are tested again here, since the scene may have
                // gone, or become the last one loaded, after the request was made.
                LoadSceneNow(op.description, op.mode);
            } else if (SceneData* s = FindScene(op.handle); s != nullptr && s->loaded) {
                if (loadOrder_.size() > 1) UnloadSceneNow(*s, true);
            }
        });
        // Completed also when the unload was skipped, so code waiting on the operation does not
        // wait forever.
        Call(nullptr, [&] { op.operation->Complete(); });
    }
}

// ---- Objects -----------------------------------------------------------------------------------

std::shared_ptr<SceneNode> EngineCore::NewNode(std::string name) {
    // Each node gets its transform in components_[0]; ReplaceTransform and CloneTree rely on that
    // slot. The node is not in a scene or list yet, so the caller has to store it.
    auto node = std::make_shared<SceneNode>(SceneNode::Key{}, std::move(name));
    auto transform = std::make_shared<Transform>(Transform::Key{});
    transform->node_ = node.get();
    transform->creationOrder_ = nextCreationOrder_++;
    node->transform_ = transform.get();
    node->components_.push_back(std::move(transform));
    return node;
}

// Puts a component on a node and, if the node is active, runs Awake and OnEnable at once. On an
// inactive node both wait until RefreshActive turns the node on.
void EngineCore::Attach(SceneNode& node, std::shared_ptr<Component> component) {
    ThrowIfNull(component, "component");
    if (node.IsDestroyed()) throw MissingReferenceException("Cannot add a component to a destroyed node");
    if (component->node_ != nullptr || component->IsDestroyed())
        throw InvalidOperationException("The component is already on a node");
    // A node has exactly one transform, so a transform of a derived type takes the place of the
    // plain one instead of being added beside it.
    if (auto transform = std::dynamic_pointer_cast<Transform>(component)) {
        ReplaceTransform(node, std::move(transform));
        return;
    }
    Component& c = Place(node, std::move(component));
    if (node.activeInHierarchy_) {
        Awaken(c);
        // Awake may destroy the component, disable it, switch the node off or already have led to
        // its enabling, so all four are tested again.
        if (!c.IsDestroyed() && c.enabled_ && node.activeInHierarchy_ && !c.enabledInHierarchy_) Enable(c);
    }
}

void EngineCore::ReplaceTransform(SceneNode& node, std::shared_ptr<Transform> replacement) {
    Transform& old = *node.transform_;
    // typeid compares the exact class. Just a plain Transform gives way; a node that already has a
    // derived one refuses a second.
    if (typeid(old) != typeid(Transform))
        throw InvalidOperationException("The node already has a transform of the kind '" + old.GetType().FullName() + "'");
    Transform& t = *replacement;
    t.node_ = &node;
    t.creationOrder_ = nextCreationOrder_++;
    // The local values carry over, so the node and its children stay where they were.
    t.localPosition_ = old.localPosition_;
    t.localRotation_ = old.localRotation_;
    t.localScale_ = old.localScale_;
    // Moved out first, so the old transform stays alive after its slot is overwritten and until it
    // is buried below.
    std::shared_ptr<Component> gone = std::move(node.components_[0]);
    node.components_[0] = std::move(replacement);
    node.transform_ = &t;
    // The plain transform runs no callbacks of its own; references to it test false from now on.
    gone->destroying_ = true;
    gone->enabledInHierarchy_ = false;
    gone->life_->alive = false;
    listsDirty_ = true;
    Bury(std::move(gone));
    Call(&t, [&t] { t.OnParentChanged(true); });
    if (node.activeInHierarchy_) {
        Awaken(t);
        if (!t.IsDestroyed() && node.activeInHierarchy_ && !t.enabledInHierarchy_) Enable(t);
    }
}

// Gives the component its node and creation number and enters it into the pass lists its callbacks
// call for. It is listed even on an inactive node, and the passes skip it while it is not enabled.
Component& EngineCore::Place(SceneNode& node, std::shared_ptr<Component> component) {
    Component& c = *component;
    c.node_ = &node;
    c.creationOrder_ = nextCreationOrder_++;
    node.components_.push_back(std::move(component));
    const std::uint8_t used = c.UsedCallbacks();
    // The lists hold raw pointers. Entries are appended in the order of the creation numbers,
    // which gives the passes their creation order.
    if (used & kCallbackUpdate) updaters_.push_back(&c);
    if (used & kCallbackLateUpdate) lateUpdaters_.push_back(&c);
    if (used & kCallbackFixedUpdate) fixedUpdaters_.push_back(&c);
    if (used & kCallbackGui) guiComponents_.push_back(&c);
    return c;
}

void EngineCore::AdoptObject(std::shared_ptr<EngineObject> object) {
    ThrowIfNull(object, "object");
    if (dynamic_cast<SceneNode*>(object.get()) != nullptr || dynamic_cast<Component*>(object.get()) != nullptr)
        throw ArgumentException("Scene nodes and components live in scenes, not in the object store");
    if (object->IsDestroyed()) throw ArgumentException("The object is destroyed");
    EngineObject& o = *object;
    // Stored before Awake runs, so an asset that destroys itself in Awake is found in objects_ and
    // buried properly.
    objects_.push_back(std::move(object));
    if (auto* asset = dynamic_cast<DataAsset*>(&o)) {
        Call(asset, [asset] { asset->Awake(); });
        if (!asset->IsDestroyed()) {
            // Set before OnEnable, so that destroying the asset from inside that callback still
            // runs OnDisable.
            asset->enabled_ = true;
            Call(asset, [asset] { asset->OnEnable(); });
        }
    }
}

std::shared_ptr<SceneNode> EngineCore::CloneTree(const SceneNode& source, ReferenceRemap& remap,
                                                 std::vector<Component*>& copies) {
    // Copies a node with its components and children without running a callback. Each pair of
    // original and copy goes into remap, and the component copies are collected, so the caller can
    // redirect references once the whole tree exists.
    std::shared_ptr<SceneNode> copy = NewNode(source.name());
    copy->activeSelf_ = source.activeSelf_;
    copy->layer_ = source.layer_;
    copy->tag_ = source.tag_;
    const Transform& st = *source.transform_;
    if (typeid(st) != typeid(Transform)) {
        // A derived transform is copied whole and takes the plain one's place.
        auto made = std::dynamic_pointer_cast<Transform>(st.CloneObject());
        if (!made || typeid(*made) != typeid(st))
            throw InvalidOperationException("A transform's copy is not of its type (is ComponentT missing?)");
        made->node_ = copy.get();
        // Takes over the number NewNode gave to the plain transform it replaces, so the copy keeps
        // its place in the creation order.
        made->creationOrder_ = copy->transform_->creationOrder_;
        copy->transform_ = made.get();
        copy->components_[0] = std::move(made);
    }
    Transform& t = *copy->transform_;
    t.localPosition_ = st.localPosition_;
    t.localRotation_ = st.localRotation_;
    t.localScale_ = st.localScale_;
    remap.Add(source, *copy);
    remap.Add(st, t);
    // Starts at 1 because slot 0, the transform, was handled above.
    for (std::size_t i = 1; i < source.components_.size(); ++i) {
        const Component& original = *source.components_[i];
        std::shared_ptr<EngineObject> made = original.CloneObject();
        auto component = std::dynamic_pointer_cast<Component>(made);
        // A class that inherits CloneObject from its base would come back as that base and lose
        // its own part; comparing the exact types catches this.
        if (!component || typeid(*component) != typeid(original))
            throw InvalidOperationException("A component's copy is not of its type (is ComponentT missing?)");
        remap.Add(original, *component);
        copies.push_back(component.get());
        Place(*copy, std::move(component));
    }
    for (const auto& child : source.children_) {
        std::shared_ptr<SceneNode> childCopy = CloneTree(*child, remap, copies);
        // The child copy is linked by hand, with no notification. Nothing in the new tree is awake
        // yet.
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

// Goes through the reference members that the type declares: reads the value out, lets the value
// type replace references to originals by their copies, and writes it back when that reports a
// change.
void ReferenceRemap::RemapMembers(Object& copy) const {
    const auto map = [this](Object* target) -> Object* { return Find(dynamic_cast<EngineObject*>(target)); };
    for (const MemberInfo* member : copy.GetType().ReferenceMembers()) {
        Any value = member->GetValue(&copy);
        if (member->ValueType().RemapReferences(value, map)) member->SetValue(&copy, value);
    }
}

// Copies a node tree or a stand-alone object. For a tree the order is fixed: clone, attach to
// parent or scene, set the pose, redirect references, then activate. Given a component, it copies
// that component's whole node and returns the matching component of the copy.
EngineObject& EngineCore::Instantiate(const EngineObject& original, Transform* parent, bool worldPositionStays,
                                      const Vector3* position, const Quaternion* rotation) {
    DepthScope depth(callbackDepth);
    if (original.IsDestroyed()) throw ArgumentException("The object to instantiate is absent (destroyed).");
    const SceneNode* sourceNode = dynamic_cast<const SceneNode*>(&original);
    if (sourceNode == nullptr)
        if (const auto* component = dynamic_cast<const Component*>(&original)) sourceNode = &component->sceneNode();

    if (sourceNode == nullptr) {
        std::shared_ptr<EngineObject> copy = original.CloneObject();
        if (!copy || typeid(*copy) != typeid(original))
            throw InvalidOperationException("An object's copy is not of its type (is DataAssetT missing?)");
        // Named before it is adopted, so Awake already sees the new name: "Rock" becomes
        // "Rock(Clone)".
        copy->SetName(original.name() + "(Clone)");
        EngineObject& made = *copy;
        AdoptObject(std::move(copy));
        return made;
    }

    SceneNode* parentNode = parent != nullptr ? &parent->sceneNode() : nullptr;
    if (parentNode != nullptr && parentNode->IsDestroyed()) throw MissingReferenceException("The parent is destroyed");

    ReferenceRemap remap;
    std::vector<Component*> copies;
    std::shared_ptr<SceneNode> root = CloneTree(*sourceNode, remap, copies);
    root->SetName(sourceNode->name() + "(Clone)");
    SceneNode& node = *root;

    // The tree is attached before any component wakes, so Awake finds the final parent and scene.
    if (parentNode != nullptr) {
        node.parent_ = parentNode;
        SetSceneHandle(node, parentNode->sceneHandle_);
        parentNode->children_.push_back(std::move(root));
    } else {
        SceneData& scene = TargetScene();
        SetSceneHandle(node, scene.handle);
        scene.roots.push_back(std::move(root));
    }

    Transform& t = *node.transform_;
    const Transform& st = *sourceNode->transform_;
    // An explicit pose wins. Without one, a copy made without a parent takes the original's world
    // position and rotation. Under a parent, worldPositionStays also keeps the world scale, and
    // otherwise the copied local values stand as they are.
    if (position != nullptr) t.SetPositionAndRotation(*position, *rotation);
    else if (parentNode == nullptr) t.SetPositionAndRotation(st.position(), st.rotation());  // local scale kept
    else if (worldPositionStays) t.SetWorldPose(st.position(), st.rotation(), st.lossyScale());
    const bool keptWorld = position != nullptr || parentNode == nullptr || worldPositionStays;
    Call(&t, [&t, keptWorld] { t.OnParentChanged(keptWorld); });
    if (parentNode != nullptr) NotifyChildrenChanged(parentNode);

    // Redirects references in all component copies before RefreshActive wakes the first one.
    // Otherwise an Awake could follow a reference into the original tree.
    for (Component* c : copies) {
        Call(c, [c, &remap] { remap.RemapMembers(*c); });
        Call(c, [c, &remap] { c->RemapReferences(remap); });
    }
    RefreshActive(node);

    // Finds the counterpart of what was passed in: a node for a node, a component for a component.
    EngineObject* result = remap.Find(&original);
    return *result;
}

// Descends through the whole subtree, because SiblingsOf and RefreshActive read the handle from
// the node itself, not from its root.
void EngineCore::SetSceneHandle(SceneNode& node, int handle) {
    node.sceneHandle_ = handle;
    for (const auto& child : node.children_) SetSceneHandle(*child, handle);
}

// Takes the node out of its owner's list and hands the ownership to the caller, who has to store
// or bury it. The result is null if the list does not hold the node. The scene handle is left as
// it was.
std::shared_ptr<SceneNode> EngineCore::Detach(SceneNode& node) {
    auto& siblings = SiblingsOf(node);
    // From the end: a node is mostly moved right after it was made (content builds whole trees).
    const auto found = std::find_if(siblings.rbegin(), siblings.rend(), [&node](const auto& p) { return p.get() == &node; });
    if (found == siblings.rend()) return nullptr;
    // Turns the reverse iterator into a forward one for the same element. For [a, b, c] with a
    // match on c, found.base() is the end, and next(found).base() points at c.
    const auto it = std::next(found).base();
    std::shared_ptr<SceneNode> self = std::move(*it);
    siblings.erase(it);
    node.parent_ = nullptr;
    return self;
}

// Moves a node under another parent, or to the roots of its scene for null, where it becomes the
// last sibling. The checks come before the first change, so a refused move leaves the tree as it
// was.
void EngineCore::SetParent(SceneNode& node, SceneNode* parent, bool worldPositionStays) {
    DepthScope depth(callbackDepth);
    if (node.IsDestroyed()) throw MissingReferenceException("The node is destroyed");
    if (parent == node.parent_) return;
    if (parent != nullptr) {
        if (parent->IsDestroyed()) throw MissingReferenceException("The parent is destroyed");
        // Walks from the new parent up to its root. Meeting the node on the way means the move
        // would close a loop and cut the subtree off from its scene.
        for (const SceneNode* p = parent; p != nullptr; p = p->parent_)
            if (p == &node) throw InvalidOperationException("A node cannot become a child of itself or of its own children");
        if (parent->isTemplate() != node.isTemplate())
            throw InvalidOperationException("Template nodes and scene nodes cannot be parented to each other");
    }
    Transform& t = *node.transform_;
    const Vector3 worldPosition = worldPositionStays ? t.position() : Vector3::zero;
    const Quaternion worldRotation = worldPositionStays ? t.rotation() : Quaternion::identity;
    const Vector3 worldScale = worldPositionStays ? t.lossyScale() : Vector3::one;

    SceneNode* oldParent = node.parent_;
    std::shared_ptr<SceneNode> self = Detach(node);
    if (!self) return;
    if (parent != nullptr) {
        node.parent_ = parent;
        SetSceneHandle(node, parent->sceneHandle_);
        parent->children_.push_back(std::move(self));
    } else {
        SiblingsOf(node).push_back(std::move(self));  // a root of its current scene
    }
    if (worldPositionStays) t.SetWorldPose(worldPosition, worldRotation, worldScale);
    Call(&t, [&t, worldPositionStays] { t.OnParentChanged(worldPositionStays); });
    NotifyChildrenChanged(oldParent);
    NotifyChildrenChanged(parent);
    // Comes last, because whether the node is active now depends on the new parent.
    RefreshActive(node);
}

void EngineCore::SetSiblingIndex(SceneNode& node, int index) {
    auto& siblings = SiblingsOf(node);
    auto it = std::find_if(siblings.begin(), siblings.end(), [&node](const auto& p) { return p.get() == &node; });
    if (it == siblings.end()) return;
    std::shared_ptr<SceneNode> self = std::move(*it);
    siblings.erase(it);
    // Clamped after the node was removed. With three siblings, index 5 becomes 2, the last place;
    // a negative index becomes 0.
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, std::move(self));
    NotifyChildrenChanged(node.parent_);
}

void EngineCore::NotifyChildrenChanged(SceneNode* parent) {
    // A dying parent is not told about children leaving it.
    if (parent == nullptr || parent->destroying_ || parent->IsDestroyed()) return;
    DepthScope depth(callbackDepth);
    Transform& t = *parent->transform_;
    Call(&t, [&t] { t.OnChildrenChanged(); });
}

void EngineCore::KeepAcrossSceneLoads(EngineObject& object) {
    SceneNode* node = dynamic_cast<SceneNode*>(&object);
    if (node == nullptr)
        if (auto* component = dynamic_cast<Component*>(&object)) node = &component->sceneNode();
    if (node == nullptr || node->isTemplate() || node->IsDestroyed()) return;
    while (node->parent_ != nullptr) node = node->parent_;
    // node is the topmost ancestor by now, so the whole tree moves, not just the object passed in.
    SceneData& survivors = SurvivorScene();
    if (node->sceneHandle_ == survivors.handle) return;
    std::shared_ptr<SceneNode> self = Detach(*node);
    if (!self) return;
    SetSceneHandle(*node, survivors.handle);
    survivors.roots.push_back(std::move(self));
}

// Visits depth first: a node, its components, then its children. A visitor that returns false ends
// the entire walk. Templates are not visited, since they belong to no scene.
void EngineCore::ForEachSceneObject(bool includeInactive, const std::function<bool(EngineObject&)>& visit) {
    // Index walks re-read the sizes, so a visitor that changes the hierarchy stays memory-safe.
    std::function<bool(SceneNode&)> walk = [&](SceneNode& node) {
        // Returning true skips this subtree and lets the walk go on with the next sibling.
        if (node.IsDestroyed() || (!includeInactive && !node.activeInHierarchy_)) return true;
        if (!visit(node)) return false;
        for (std::size_t i = 0; i < node.components_.size(); ++i) {
            Component& c = *node.components_[i];
            if (!c.IsDestroyed() && !visit(c)) return false;
        }
        for (std::size_t i = 0; i < node.children_.size(); ++i)
            if (!walk(*node.children_[i])) return false;
        return true;
    };
    // A copy, as the visitor may load or unload scenes; the handles are looked up again below. The
    // surviving scene comes last.
    std::vector<int> order = loadOrder_;
    if (survivorScene_ != 0) order.push_back(survivorScene_);
    for (int handle : order) {
        SceneData* scene = FindScene(handle);
        if (scene == nullptr || !scene->loaded) continue;
        for (std::size_t i = 0; i < scene->roots.size(); ++i) {
            // Holds the root during its walk, even if the visitor moves it elsewhere.
            std::shared_ptr<SceneNode> root = scene->roots[i];
            if (!walk(*root)) return;
        }
    }
}

// ---- Activation --------------------------------------------------------------------------------

void EngineCore::Awaken(Component& c) {
    // The flag is set before the call, so a component wakes at most once, even if its Awake
    // toggles the node or itself.
    if (c.awoken_) return;
    c.awoken_ = true;
    Call(&c, [&c] { c.Awake(); });
}

// Sets the flag before OnEnable, so a callback that disables the component again gets its
// OnDisable. Start is not run here but queued for the next start pass.
void EngineCore::Enable(Component& c) {
    c.enabledInHierarchy_ = true;
    Call(&c, [&c] { c.OnEnable(); });
    // startQueued_ keeps a component that is switched off and on before the start pass from
    // entering the queue twice.
    if (!c.started_ && !c.startQueued_ && !c.IsDestroyed()) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
}

void EngineCore::Disable(Component& c) {
    // Cleared before the call, so a nested attempt to disable the component does not run OnDisable
    // again.
    c.enabledInHierarchy_ = false;
    Call(&c, [&c] { c.OnDisable(); });
}

void EngineCore::SetEnabled(Component& c, bool enabled) {
    if (c.enabled_ == enabled) return;
    c.enabled_ = enabled;
    // Before Awake just the wish is recorded; Attach or RefreshActive reads enabled_ when the
    // component wakes.
    if (c.node_ == nullptr || !c.awoken_ || c.destroying_ || c.IsDestroyed()) return;
    DepthScope depth(callbackDepth);
    if (enabled && c.node_->activeInHierarchy_ && !c.enabledInHierarchy_) Enable(c);
    else if (!enabled && c.enabledInHierarchy_) Disable(c);
}

// Recomputes whether a node is active and carries a change down the tree: first the node's own
// components, then its children. If the result is unchanged it stops, as nothing below can differ
// either.
void EngineCore::RefreshActive(SceneNode& node) {
    if (node.IsDestroyed() || node.destroying_) return;
    const SceneData* scene = FindScene(node.sceneHandle_);
    // A root depends on its scene being loaded. A template has scene handle 0, finds no scene and
    // so stays inactive, which is why its components do not wake.
    const bool parentActive = node.parent_ != nullptr ? node.parent_->activeInHierarchy_ : scene != nullptr && scene->loaded;
    const bool active = node.activeSelf_ && parentActive;
    if (active == node.activeInHierarchy_) return;
    DepthScope depth(callbackDepth);
    node.activeInHierarchy_ = active;

    // A snapshot of references, because callbacks may add, remove or destroy components during the
    // loop. Components added meanwhile are woken by Attach.
    std::vector<Ref<Component>> components;
    components.reserve(node.components_.size());
    for (const auto& c : node.components_) components.emplace_back(c.get());
    for (const Ref<Component>& ref : components) {
        if (node.activeInHierarchy_ != active) return;  // a callback flipped it again; that call did the rest
        Component* c = ref.Get();
        if (c == nullptr || c->node_ != &node || c->destroying_) continue;
        if (active) {
            Awaken(*c);
            if (!c->IsDestroyed() && c->enabled_ && !c->enabledInHierarchy_ && node.activeInHierarchy_) Enable(*c);
        } else {
            if (c->enabledInHierarchy_) Disable(*c);
            // Switching off a node ends the routines of its components. Disabling just a component
            // through SetEnabled lets them run on.
            StopOwnedRoutines(*c);
        }
    }
    std::vector<Ref<SceneNode>> children;
    children.reserve(node.children_.size());
    for (const auto& child : node.children_) children.emplace_back(child.get());
    for (const Ref<SceneNode>& ref : children) {
        if (node.activeInHierarchy_ != active) return;
        SceneNode* child = ref.Get();
        // The parent is compared again, since a callback may have moved the child away; SetParent
        // has then refreshed it already.
        if (child != nullptr && child->parent_ == &node) RefreshActive(*child);
    }
}

// Collects the enabled components first and calls them afterwards, so a callback that changes the
// hierarchy does not disturb the walk. One that is destroyed or disabled in the meantime is passed
// over.
void EngineCore::NotifyApplication(const std::function<void(Component&)>& call) {
    DepthScope depth(callbackDepth);
    std::vector<Ref<Component>> targets;
    ForEachSceneObject(false, [&targets](EngineObject& o) {
        if (auto* c = dynamic_cast<Component*>(&o); c != nullptr && c->enabledInHierarchy_) targets.emplace_back(c);
        return true;
    });
    for (const Ref<Component>& ref : targets)
        if (Component* c = ref.Get(); c != nullptr && c->enabledInHierarchy_) Call(c, [c, &call] { call(*c); });
}

// ---- Destruction -------------------------------------------------------------------------------

void EngineCore::QueueDestroy(EngineObject& object, float delaySeconds) {
    if (object.IsDestroyed()) return;
    if (dynamic_cast<Transform*>(&object) != nullptr) {
        Debug::LogError("Destroying a Transform is not allowed; destroy its node instead.", &object);
        return;
    }
    // A negative, infinite or NaN delay counts as 0, which makes the object due in the next
    // destroy pass. The due time is in scaled time: at time 2.0 a delay of 0.5 gives 2.5, and a
    // time scale of 0 holds it back.
    const double delay = std::isfinite(delaySeconds) && delaySeconds > 0.0f ? delaySeconds : 0.0;
    destroyQueue_.push_back(PendingDestroy{Ref<EngineObject>(object), time + delay});
}

// Runs the callbacks and marks the object dead before it returns, but does not free it. The memory
// goes at the next Flush.
void EngineCore::DestroyNow(EngineObject& object) {
    if (object.IsDestroyed()) return;
    DepthScope depth(callbackDepth);
    if (auto* node = dynamic_cast<SceneNode*>(&object)) {
        DestroyNode(*node);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        // A node without its transform would break the rule that components_[0] is the transform.
        if (dynamic_cast<Transform*>(component) != nullptr) {
            Debug::LogError("Destroying a Transform is not allowed; destroy its node instead.", component);
            return;
        }
        DestroyComponent(*component);
    } else {
        DestroyAsset(object);
    }
}

// Takes a subtree down in stages: mark the nodes, disable the components, run OnDestroy, mark
// everything dead, detach and bury. References within the subtree still test true in both rounds
// of callbacks, because the objects are marked dead only afterwards.
void EngineCore::DestroyNode(SceneNode& node) {
    if (node.destroying_ || node.IsDestroyed()) return;
    std::vector<SceneNode*> subtree;  // parents before children
    std::function<void(SceneNode&)> collect = [&](SceneNode& n) {
        if (n.destroying_) return;
        // Marked before descending, so a nested destroy of a node in this subtree returns at once.
        n.destroying_ = true;
        subtree.push_back(&n);
        for (const auto& child : n.children_) collect(*child);
    };
    collect(node);
    std::vector<Ref<Component>> components;
    for (SceneNode* n : subtree)
        for (const auto& c : n->components_) components.emplace_back(c.get());

    for (const Ref<Component>& ref : components) {
        Component* c = ref.Get();
        if (c == nullptr || c->destroying_) continue;
        // Set before OnDisable, so a callback that destroys this same component has no further
        // effect.
        c->destroying_ = true;
        if (c->enabledInHierarchy_) Disable(*c);
        StopOwnedRoutines(*c);
    }
    for (SceneNode* n : subtree) n->activeInHierarchy_ = false;
    // A component that never woke gets no OnDestroy.
    for (const Ref<Component>& ref : components)
        if (Component* c = ref.Get(); c != nullptr && c->awoken_) Call(c, [c] { c->OnDestroy(); });

    // Callbacks may have added nodes or components under the dying node: they go with it.
    std::function<void(SceneNode&)> kill = [&](SceneNode& n) {
        n.destroying_ = true;
        n.activeInHierarchy_ = false;
        for (const auto& c : n.components_) {
            c->destroying_ = true;
            c->enabledInHierarchy_ = false;
            c->life_->alive = false;
        }
        for (const auto& child : n.children_) kill(*child);
        n.life_->alive = false;
    };
    kill(node);
    listsDirty_ = true;
    // Read before Detach, which clears parent_.
    SceneNode* parent = node.parent_;
    if (std::shared_ptr<SceneNode> self = Detach(node)) Bury(std::move(self));
    NotifyChildrenChanged(parent);
}

// The order is OnDisable, stopping its routines, OnDestroy, and then the mark as dead. During the
// callbacks the component is therefore still on its node and references to it hold.
void EngineCore::DestroyComponent(Component& c) {
    if (c.destroying_) return;
    c.destroying_ = true;
    if (c.enabledInHierarchy_) Disable(c);
    StopOwnedRoutines(c);
    if (c.awoken_) Call(&c, [&c] { c.OnDestroy(); });
    c.enabledInHierarchy_ = false;
    c.life_->alive = false;
    listsDirty_ = true;
    if (SceneNode* node = c.node_) {
        auto& list = node->components_;
        auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
        if (it != list.end()) {
            std::shared_ptr<Component> self = std::move(*it);
            list.erase(it);
            Bury(std::move(self));
        }
    }
}

void EngineCore::DestroyAsset(EngineObject& object) {
    auto* asset = dynamic_cast<DataAsset*>(&object);
    if (asset != nullptr) {
        // Cleared before the call, so OnDisable runs once for an enabling. Objects that are not
        // data assets have no callbacks and are just marked dead and buried.
        if (asset->enabled_) {
            asset->enabled_ = false;
            Call(asset, [asset] { asset->OnDisable(); });
        }
        Call(asset, [asset] { asset->OnDestroy(); });
    }
    object.life_->alive = false;
    auto it = std::find_if(objects_.begin(), objects_.end(), [&object](const auto& p) { return p.get() == &object; });
    if (it != objects_.end()) {
        std::shared_ptr<EngineObject> self = std::move(*it);
        objects_.erase(it);
        Bury(std::move(self));
    }
}

// Keeps the object's memory until Flush, so the raw pointers in the pass lists and in running
// loops stay readable.
void EngineCore::Bury(std::shared_ptr<EngineObject> object) { graveyard_.push_back(std::move(object)); }

void EngineCore::CompactLists() {
    if (!listsDirty_) return;
    RemoveDead(updaters_);
    RemoveDead(lateUpdaters_);
    RemoveDead(fixedUpdaters_);
    RemoveDead(guiComponents_);
    RemoveDead(startQueue_);
    listsDirty_ = false;
}

// For calls that arrive from outside the frame loop. Inside a frame or callback it does nothing,
// and the Flush at the end of the frame does the work.
void EngineCore::FlushIfIdle() {
    if (!inFrame && callbackDepth == 0) Flush();
}

void EngineCore::Flush() {
    // The pass lists drop their pointers to dead components before the memory behind them is
    // released.
    CompactLists();
    if (routineStepping_ == 0) CompactRoutines();
    // Destructors of released objects may release more.
    while (!graveyard_.empty()) {
        // Moved to a local first, because destructors running in dead.clear() may bury further
        // objects in graveyard_. Those are taken in the next round.
        std::vector<std::shared_ptr<EngineObject>> dead = std::move(graveyard_);
        graveyard_.clear();
        dead.clear();
        CompactLists();
    }
}

void EngineCore::RunDestroyPass() {
    // Repeats until nothing is due: an OnDestroy that queues another object without delay has it
    // destroyed in this same pass.
    for (;;) {
        // Due objects are collected first, since DestroyNow may append to destroyQueue_ and
        // invalidate the iterator. An object queued twice is dead by its second turn, and Get
        // returns null.
        std::vector<Ref<EngineObject>> due;
        for (auto it = destroyQueue_.begin(); it != destroyQueue_.end();) {
            if (!it->object) {
                it = destroyQueue_.erase(it);
            } else if (it->dueTime <= time) {
                due.push_back(it->object);
                it = destroyQueue_.erase(it);
            } else {
                ++it;
            }
        }
        if (due.empty()) return;
        for (const Ref<EngineObject>& ref : due)
            if (EngineObject* o = ref.Get()) DestroyNow(*o);
    }
}

// ---- Routines ----------------------------------------------------------------------------------

RoutineHandle EngineCore::StartRoutine(Behaviour& owner, Routine routine) {
    if (!routine) throw ArgumentNullException("routine");
    // A refused start is logged, and the empty handle returned reports not running.
    if (owner.IsDestroyed() || owner.node_ == nullptr || !owner.node_->activeInHierarchy_) {
        Debug::LogError("RoutineHandle couldn't be started because the node '" + owner.name() + "' is inactive or destroyed.",
                        owner.IsDestroyed() ? nullptr : &owner);
        return {};
    }
    auto entry = std::make_unique<RunningRoutine>();
    entry->id = nextRoutineId_++;
    entry->owner = Ref<Behaviour>(owner);
    entry->stack.push_back(std::move(routine));
    RunningRoutine& r = *entry;
    routines_.push_back(std::move(entry));
    // Counts the owner's unfinished routines; FinishRoutine lowers it again. At zero, StopRoutines
    // and StopOwnedRoutines can return without a search.
    ++owner.routineCount_;
    DepthScope depth(callbackDepth);
    // While this is above zero, CompactRoutines leaves the list alone. Without it a nested pass
    // could delete r in the middle of its step.
    ++routineStepping_;
    // The first step runs at once, inside StartRoutine. The routine may therefore be finished
    // before the caller gets the handle.
    StepRoutine(r);
    --routineStepping_;
    return RoutineHandle(r.id);
}

// Ends a routine but leaves its entry in routines_ for CompactRoutines, since a loop may be
// standing on it. The first line makes a second call harmless to the owner's count.
void EngineCore::FinishRoutine(RunningRoutine& r) {
    if (r.finished) return;
    r.finished = true;
    routinesDirty_ = true;
    if (Behaviour* owner = r.owner.Get()) --owner->routineCount_;
    r.condition = nullptr;
    // Frames of routines not running right now are destroyed here; a running one is kept alive
    // by its stepper until its step returns.
    std::vector<Routine> stack = std::move(r.stack);
    r.stack.clear();
}

void EngineCore::StopRoutine(std::uint64_t id) {
    for (std::size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i]->id == id) FinishRoutine(*routines_[i]);
}

void EngineCore::StopRoutines(Behaviour& owner, const Routine* only) {
    if (owner.routineCount_ == 0) return;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        RunningRoutine& r = *routines_[i];
        if (r.finished || r.owner.Get() != &owner) continue;
        // Compares with the routine that was started, the bottom of the stack. A nested routine
        // cannot be stopped on its own this way.
        if (only != nullptr && (r.stack.empty() || !(r.stack.front() == *only))) continue;
        FinishRoutine(r);
    }
}

void EngineCore::StopOwnedRoutines(Component& c) {
    if (c.routineCount_ == 0) return;  // only behaviours start routines
    if (auto* b = dynamic_cast<Behaviour*>(&c)) StopRoutines(*b, nullptr);
}

bool EngineCore::IsRoutineRunning(std::uint64_t id) const noexcept {
    for (const auto& r : routines_)
        if (r->id == id) return !r->finished;
    return false;
}

// Runs a routine until it waits for something, ends or is stopped. The top of the stack runs; a
// nested routine goes on top, and when it ends the one below continues within the same call.
void EngineCore::StepRoutine(RunningRoutine& r) {
    while (!r.finished) {
        Behaviour* owner = r.owner.Get();
        // The owner is tested in each round, since an earlier round may have destroyed it or
        // switched off its node.
        if (owner == nullptr || owner->node_ == nullptr || !owner->node_->activeInHierarchy_) {
            FinishRoutine(r);
            return;
        }
        Routine top = r.stack.back();  // keeps the running frame alive if the routine is stopped
        bool more = false;
        try {
            // An exception that leaves the routine is logged and ends the whole stack, including
            // the outer routines waiting on it.
            more = top.MoveNext();
        } catch (...) {
            Debug::LogException(std::current_exception(), r.owner.Get());
            FinishRoutine(r);
            return;
        }
        if (r.finished) return;  // stopped from inside its own step
        if (!more) {
            r.stack.pop_back();
            if (r.stack.empty()) {
                FinishRoutine(r);
                return;
            }
            continue;  // the waiting routine resumes in this same step
        }
        const RoutineYield& y = top.Current();
        r.condition = nullptr;
        r.wait = y.kind();
        // A wait lasts at least until the next frame, even one of 0 seconds. The EndOfFrame case
        // below may lower this.
        r.minFrame = frameCount + 1;
        switch (y.kind()) {
            case RoutineYield::Kind::Nested: {
                Routine nested = y.nested();
                // A routine already on the stack is waiting for this one, so neither could ever go
                // on.
                if (std::find(r.stack.begin(), r.stack.end(), nested) != r.stack.end()) {
                    Debug::LogError("A routine cannot wait on itself.", r.owner.Get());
                    FinishRoutine(r);
                    return;
                }
                r.stack.push_back(std::move(nested));
                // The nested routine makes its first step right away, in the same frame.
                continue;
            }
            case RoutineYield::Kind::NextFrame:
                return;
            case RoutineYield::Kind::Seconds:
                // Counted from the current scaled time: at time 3.0 a wait of 0.5 ends in the
                // first routine pass where time has reached 3.5.
                r.resumeAt = time + static_cast<double>(y.seconds());
                return;
            case RoutineYield::Kind::SecondsRealtime:
                r.resumeAt = unscaledTime + static_cast<double>(y.seconds());
                return;
            case RoutineYield::Kind::EndOfFrame:
                // A yield made before the end-of-frame pass is served in this same frame. One made
                // in that pass, later, or outside a frame waits for the next frame. This rests on
                // the order of the Pass values.
                r.minFrame = inFrame && pass < Pass::EndOfFrame ? frameCount : frameCount + 1;
                return;
            case RoutineYield::Kind::Until:
                r.condition = y.condition();
                return;
        }
        return;
    }
}

bool EngineCore::RoutineReady(RunningRoutine& r, bool endOfFrame) {
    if (r.finished || frameCount < r.minFrame) return false;
    // An end-of-frame wait ends just in the end-of-frame pass, and the other waits just in the
    // ordinary one.
    if ((r.wait == RoutineYield::Kind::EndOfFrame) != endOfFrame) return false;
    switch (r.wait) {
        case RoutineYield::Kind::Seconds:
            return time >= r.resumeAt;
        case RoutineYield::Kind::SecondsRealtime:
            return unscaledTime >= r.resumeAt;
        case RoutineYield::Kind::Until: {
            if (!r.condition) return true;
            try {
                return r.condition();
            } catch (...) {
                // A condition that throws would throw again each frame, so the routine is logged
                // and ended.
                Debug::LogException(std::current_exception(), r.owner.Get());
                FinishRoutine(r);
                return false;
            }
        }
        default:
            return true;
    }
}

void EngineCore::RunRoutinePass(bool endOfFrame) {
    DepthScope depth(callbackDepth);
    ++routineStepping_;
    // The count is fixed at the start. Routines started during the pass have already made their
    // first step in StartRoutine.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RunningRoutine& r = *routines_[i];
        if (RoutineReady(r, endOfFrame)) StepRoutine(r);
    }
    --routineStepping_;
    CompactRoutines();
}

void EngineCore::CompactRoutines() {
    if (!routinesDirty_ || routineStepping_ > 0) return;
    std::erase_if(routines_, [](const std::unique_ptr<RunningRoutine>& r) { return r->finished; });
    routinesDirty_ = false;
}

// ---- Frame -------------------------------------------------------------------------------------

void EngineCore::RunComponentPass(std::vector<Component*>& list, void (Component::*callback)()) {
    // Components added during the pass lie beyond n and wait for the next one. The list is not
    // compacted before the end of the frame, so the indices hold and dead entries can still be
    // read and skipped.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Without a Start there is no update. The fixed steps run before the start pass, so a new
        // component gets its first FixedUpdate in a later frame at the earliest.
        if (c->IsDestroyed() || !c->enabledInHierarchy_ || !c->started_) continue;
        Call(c, [c, callback] { (c->*callback)(); });
    }
}

void EngineCore::RunStartPass() {
    // The size is read again each time, so components enabled by a Start get their own Start in
    // this same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        // Cleared even when the component is skipped below, so one that is disabled now can be
        // queued again when it is enabled.
        c->startQueued_ = false;
        if (c->IsDestroyed() || c->started_ || !c->enabledInHierarchy_) continue;
        c->started_ = true;
        Call(c, [c] { c->Start(); });
    }
    startQueue_.clear();
}

namespace {
bool RunsGui(const Component& c) noexcept { return !c.IsDestroyed() && c.isActiveAndEnabled(); }
}  // namespace

bool EngineCore::HasGuiComponents() const noexcept {
    return std::any_of(guiComponents_.begin(), guiComponents_.end(),
                       [](const Component* c) { return RunsGui(*c) && c->started_; });
}

void EngineCore::ForEachGuiComponent(const std::function<void(Component&)>& visit) {
    const DepthScope scope(callbackDepth);
    // Visits the entries listed now; components that the visitor adds wait for the next walk.
    const std::size_t n = guiComponents_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = guiComponents_[i];
        if (RunsGui(*c) && c->started_) visit(*c);
    }
}

// Runs one frame on the calling thread. The clocks move first, so each pass of the frame sees the
// same time, apart from the fixed steps, which report their own.
void EngineCore::RunFrame(float dt) {
    if (inFrame) throw InvalidOperationException("RunFrame cannot be called from inside a frame");
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(dt >= 0.0f) || !std::isfinite(dt)) throw ArgumentOutOfRangeException("dt must be a finite number >= 0");
    inFrame = true;
    // Clears the frame state also when an exception leaves the frame; otherwise each later
    // RunFrame would be refused.
    struct FrameEnd {
        EngineCore& core;
        ~FrameEnd() {
            core.pass = Pass::None;
            core.inFixedStep = false;
            core.inFrame = false;
        }
    } frameEnd{*this};

    ++frameCount;
    unscaledDeltaTime = dt;
    // With dt 0.1 and a time scale of 0.5, the unscaled clock moves by 0.1 and the scaled one by
    // 0.05.
    deltaTime = dt * timeScale;
    unscaledTime += dt;
    time += deltaTime;

    pass = Pass::FrameStart;
    Detail::RunMainThreadWork();
    RunPendingSceneOperations();
    FrameHooks::Run(FramePhase::FrameStart);

    pass = Pass::Fixed;
    // fixedTime follows time in whole steps and the rest carries over. From 0 with steps of 0.02
    // and time at 0.05, two steps run, up to 0.04, and 0.01 is left for later frames. A long frame
    // runs many steps.
    while (fixedTime + fixedDeltaTime <= time) {
        fixedTime += fixedDeltaTime;
        // While this is set, Time::deltaTime and Time::time answer with the fixed step's values.
        inFixedStep = true;
        RunComponentPass(fixedUpdaters_, &Component::FixedUpdate);
        FrameHooks::Run(FramePhase::BeforePhysics);
        FrameHooks::Run(FramePhase::Physics);
        inFixedStep = false;
    }

    pass = Pass::Start;
    RunStartPass();
    pass = Pass::Update;
    RunComponentPass(updaters_, &Component::Update);
    pass = Pass::Tweens;
    FrameHooks::Run(FramePhase::Tweens);
    pass = Pass::Routines;
    RunRoutinePass(false);
    FrameHooks::Run(FramePhase::Animation);
    pass = Pass::LateUpdate;
    RunComponentPass(lateUpdaters_, &Component::LateUpdate);
    pass = Pass::Layout;
    FrameHooks::Run(FramePhase::Layout);
    pass = Pass::EndOfFrame;
    RunRoutinePass(true);
    pass = Pass::Gui;
    FrameHooks::Run(FramePhase::Gui);
    pass = Pass::Destroy;
    RunDestroyPass();
    // Called directly, because inFrame is still true and FlushIfIdle would do nothing.
    Flush();
}

// Works in stages: end the routines, destroy the objects with their callbacks, release the memory,
// run the reset hooks, and then set the plain state back. It raises no scene events itself, since
// the roots are destroyed without going through UnloadSceneNow.
void EngineCore::Reset() {
    if (inFrame || callbackDepth > 0) throw InvalidOperationException("Engine::Reset cannot run inside a frame or a callback");
    {
        DepthScope depth(callbackDepth);
        for (std::size_t i = 0; i < routines_.size(); ++i) FinishRoutine(*routines_[i]);
        destroyQueue_.clear();
        pendingSceneOperations_.clear();
        // Empties a list from the back, including what callbacks add on the way. An entry is
        // popped by hand just when the size is unchanged and the same object is still last, which
        // tells it from a newly added one.
        auto destroyAll = [this](auto& list) {
            while (!list.empty()) {
                const std::size_t before = list.size();
                auto keep = list.back();
                DestroyNow(*keep);
                if (list.size() == before && list.back() == keep) list.pop_back();
            }
        };
        // Walked by index, because a callback may create scenes and make the vector grow.
        for (std::size_t i = 0; i < scenes_.size(); ++i) destroyAll(scenes_[i]->roots);
        destroyAll(templates_);
        destroyAll(objects_);
        // A second round for routines that the callbacks started during the destruction above.
        for (std::size_t i = 0; i < routines_.size(); ++i) FinishRoutine(*routines_[i]);
    }
    Flush();
    routines_.clear();
    FrameHooks::RunReset();
    Flush();  // what the reset hooks let go

    scenes_.clear();
    loadOrder_.clear();
    registeredScenes_.clear();
    asyncSceneFrames_ = 1;
    survivorScene_ = 0;
    buildingScene_ = 0;
    // scenes_ is empty here, so the new start scene gets the handle 1 again.
    OpenStartScene();
    updaters_.clear();
    lateUpdaters_.clear();
    fixedUpdaters_.clear();
    guiComponents_.clear();
    startQueue_.clear();
    listsDirty_ = false;
    nextRoutineId_ = 1;
    routinesDirty_ = false;
    // Ids and creation numbers start over, so a run after Reset numbers its objects as a fresh
    // engine would.
    nextInstanceId_ = 1;
    nextCreationOrder_ = 1;

    time = unscaledTime = fixedTime = 0.0;
    deltaTime = unscaledDeltaTime = 0.0f;
    fixedDeltaTime = 0.02f;
    timeScale = 1.0f;
    frameCount = 0;
    inFixedStep = false;

    playing = true;
    quitRequested = false;
    focused = true;
    paused = false;
    targetFrameRate = -1;
    platform = RuntimePlatform::Android;

    SceneManager::sceneLoaded.Clear();
    SceneManager::sceneUnloaded.Clear();
    SceneManager::activeSceneChanged.Clear();
    Application::logMessageReceived.Clear();
    Application::quitting.Clear();
    Application::lowMemoryWarning.Clear();
    Resources::Clear();
    Detail::ResetRandom();
    Detail::ResetClock();
    Detail::ResetLog();
    Detail::ResetMainThreadWork();
    Guid::ResetNewGuids();
}

// ---- Public front doors ------------------------------------------------------------------------

void Engine::RunFrame(float dt) { EngineCore::Get().RunFrame(dt); }
bool Engine::IsInFrame() noexcept { return EngineCore::Get().inFrame; }
void Engine::Reset() { EngineCore::Get().Reset(); }
bool Engine::HasGuiComponents() noexcept { return EngineCore::Get().HasGuiComponents(); }
void Engine::ForEachGuiComponent(const std::function<void(Component&)>& visit) {
    EngineCore::Get().ForEachGuiComponent(visit);
}
EngineObject& Engine::Adopt(std::shared_ptr<EngineObject> object) {
    ThrowIfNull(object, "object");
    EngineObject& o = *object;
    EngineCore::Get().AdoptObject(std::move(object));
    return o;
}

// EngineObject

EngineObject::EngineObject() : instanceId_(EngineCore::Get().NextInstanceId()), life_(std::make_shared<Detail::LifeToken>()) {}
EngineObject::EngineObject(std::string name)
    : name_(std::move(name)), instanceId_(EngineCore::Get().NextInstanceId()), life_(std::make_shared<Detail::LifeToken>()) {}
// A copy is an object of its own: it shares the name but gets a new id and a new life token, so
// references to the original do not lead to it.
EngineObject::EngineObject(const EngineObject& other)
    : Object(other), name_(other.name_), instanceId_(EngineCore::Get().NextInstanceId()), life_(std::make_shared<Detail::LifeToken>()) {}
// Covers objects that are deleted without passing through DestroyNow. The token is shared, so it
// can still be read after the object is gone.
EngineObject::~EngineObject() { life_->alive = false; }

std::shared_ptr<EngineObject> EngineObject::CloneObject() const {
    throw NotSupportedException("This engine object cannot be copied");
}

void EngineObject::Destroy(EngineObject* obj, float delaySeconds) {
    if (obj != nullptr) EngineCore::Get().QueueDestroy(*obj, delaySeconds);
}

// The callbacks have run when this returns. Outside a frame or callback the memory is released as
// well, so obj must not be used afterwards.
void EngineObject::DestroyImmediate(EngineObject* obj) {
    if (obj == nullptr) return;
    EngineCore& core = EngineCore::Get();
    core.DestroyNow(*obj);
    core.FlushIfIdle();
}

void EngineObject::KeepAcrossSceneLoads(EngineObject* obj) {
    if (obj != nullptr) EngineCore::Get().KeepAcrossSceneLoads(*obj);
}

EngineObject& EngineObject::InstantiateObject(const EngineObject& original, Transform* parent, bool worldPositionStays,
                                              const Pose* pose) {
    // Position and rotation are passed together or not at all, because Instantiate reads the
    // rotation whenever the position is given.
    return EngineCore::Get().Instantiate(original, parent, worldPositionStays, pose ? &pose->position : nullptr,
                                         pose ? &pose->rotation : nullptr);
}

void EngineObject::ForEachSceneObject(bool includeInactive, const std::function<bool(EngineObject&)>& visit) {
    ThrowIfNull(visit, "visit");
    EngineCore::Get().ForEachSceneObject(includeInactive, visit);
}

void Detail::ThrowMissingReference() {
    throw MissingReferenceException("The referenced engine object is absent (destroyed or never set).");
}

// SceneNode

// Scene 0 (a template) until placed in a scene.
SceneNode::SceneNode(Key, std::string name) : EngineObject(std::move(name)) {}

SceneNode::~SceneNode() = default;

SceneNode& SceneNode::Create(std::string name) {
    EngineCore& core = EngineCore::Get();
    std::shared_ptr<SceneNode> node = core.NewNode(std::move(name));
    EngineCore::SceneData& scene = core.TargetScene();
    node->sceneHandle_ = scene.handle;
    node->activeInHierarchy_ = scene.loaded;  // nothing to awake yet: only the transform
    SceneNode& made = *node;
    scene.roots.push_back(std::move(node));
    return made;
}

// The scene handle stays 0, so components added to a template do not wake. Instantiate gives its
// copies a scene, and they wake there.
SceneNode& SceneNode::CreateTemplate(std::string name) {
    EngineCore& core = EngineCore::Get();
    std::shared_ptr<SceneNode> node = core.NewNode(std::move(name));
    SceneNode& made = *node;
    core.templates_.push_back(std::move(node));
    return made;
}

Scene SceneNode::scene() const { return EngineCore::Get().MakeScene(sceneHandle_); }
bool SceneNode::isTemplate() const noexcept { return sceneHandle_ == 0; }

void SceneNode::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    // activeSelf_ is just the node's own switch; under an inactive parent RefreshActive finds no
    // change and runs no callbacks.
    EngineCore::Get().RefreshActive(*this);
}

void SceneNode::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw ArgumentOutOfRangeException("A layer must be in the range [0...31]");
    layer_ = layer;
}

void SceneNode::AttachComponent(std::shared_ptr<Component> component) {
    EngineCore& core = EngineCore::Get();
    EngineCore::DepthScope depth(core.callbackDepth);
    core.Attach(*this, std::move(component));
}

// Refuses the plain Transform, which each node already has. A type derived from it is accepted and
// replaces that one in Attach.
Component& SceneNode::AddComponent(const Type& type) {
    if (!TypeOf<Component>().IsAssignableFrom(type) || !type.HasDefaultConstructor() || type == TypeOf<Transform>())
        throw ArgumentException("'" + type.FullName() + "' is not a component type that can be added");
    std::shared_ptr<Component> component = std::dynamic_pointer_cast<Component>(type.CreateInstance());
    if (!component) throw ArgumentException("'" + type.FullName() + "' did not make a component");
    // Taken before the move below empties the pointer.
    Component& added = *component;
    AttachComponent(std::move(component));
    return added;
}

Component* SceneNode::GetComponent(const Type& type) const {
    // Returns the first match in the order of the list. The transform is at index 0, so asking for
    // the Component type itself yields the transform.
    for (const auto& c : components_)
        if (type.IsInstanceOfType(c.get())) return c.get();
    return nullptr;
}

Component& SceneNode::GetComponentAtIndex(int index) const {
    CheckIndex(index, components_.size());
    return *components_[static_cast<std::size_t>(index)];
}

// Component

SceneNode& Component::sceneNode() const {
    if (node_ == nullptr) throw MissingReferenceException("The component is not on a node");
    return *node_;
}
Transform& Component::transform() const { return sceneNode().transform(); }
const std::string& Component::name() const { return node_ != nullptr ? node_->name() : EngineObject::name(); }
void Component::SetName(std::string name) {
    // A component on a node has no name of its own: this renames the node, and with it what its
    // other components report.
    if (node_ != nullptr) node_->SetName(std::move(name));
    else EngineObject::SetName(std::move(name));
}
const std::string& Component::tag() const { return sceneNode().tag(); }
bool Component::CompareTag(std::string_view tag) const { return sceneNode().CompareTag(tag); }
void Component::SetEnabledSelf(bool enabled) { EngineCore::Get().SetEnabled(*this, enabled); }

RoutineHandle Behaviour::StartRoutine(Routine routine) { return EngineCore::Get().StartRoutine(*this, std::move(routine)); }
void Behaviour::StopRoutine(const RoutineHandle& handle) {
    if (handle) EngineCore::Get().StopRoutine(handle.Id());
}
void Behaviour::StopRoutine(const Routine& routine) {
    if (routine) EngineCore::Get().StopRoutines(*this, &routine);
}
void Behaviour::StopAllRoutines() { EngineCore::Get().StopRoutines(*this, nullptr); }

bool RoutineHandle::IsRunning() const { return id_ != 0 && EngineCore::Get().IsRoutineRunning(id_); }

// DataAsset

void DataAsset::Adopt(std::shared_ptr<DataAsset> asset) { EngineCore::Get().AdoptObject(std::move(asset)); }

// Checks the type before making an instance. Adopt runs Awake and OnEnable, so both are done when
// the reference is returned.
DataAsset& DataAsset::Create(const Type& type) {
    if (!TypeOf<DataAsset>().IsAssignableFrom(type) || !type.HasDefaultConstructor())
        throw ArgumentException("'" + type.FullName() + "' is not a data asset type that can be created");
    std::shared_ptr<DataAsset> asset = std::dynamic_pointer_cast<DataAsset>(type.CreateInstance());
    if (!asset) throw ArgumentException("'" + type.FullName() + "' did not make a data asset");
    DataAsset& made = *asset;
    Adopt(std::move(asset));
    return made;
}

// Transform hierarchy

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    EngineCore::Get().SetParent(sceneNode(), parent != nullptr ? &parent->sceneNode() : nullptr, worldPositionStays);
}

int Transform::GetSiblingIndex() const noexcept {
    const SceneNode& node = *attachedNode();
    const auto& siblings = EngineCore::Get().SiblingsOf(node);
    // A linear search among the siblings, so its cost grows with their number.
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &node) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) { EngineCore::Get().SetSiblingIndex(sceneNode(), index); }
// SetSiblingIndex clamps the index, so the largest int means the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

// Scene

bool Scene::IsValid() const noexcept { return EngineCore::Get().FindScene(handle_) != nullptr; }
bool Scene::isLoaded() const noexcept {
    const auto* s = EngineCore::Get().FindScene(handle_);
    return s != nullptr && s->loaded;
}
const std::string& Scene::name() const noexcept {
    // The result is a reference, so an invalid handle needs a string that outlives the call.
    static const std::string empty;
    const auto* s = EngineCore::Get().FindScene(handle_);
    return s != nullptr ? s->name : empty;
}
const std::string& Scene::path() const noexcept {
    static const std::string empty;
    const auto* s = EngineCore::Get().FindScene(handle_);
    return s != nullptr ? s->path : empty;
}
int Scene::rootCount() const noexcept {
    const auto* s = EngineCore::Get().FindScene(handle_);
    return s != nullptr ? static_cast<int>(s->roots.size()) : 0;
}
std::vector<SceneNode*> Scene::GetRootSceneNodes() const {
    std::vector<SceneNode*> roots;
    if (const auto* s = EngineCore::Get().FindScene(handle_))
        for (const auto& r : s->roots) roots.push_back(r.get());
    return roots;
}

// SceneManager

Scene SceneManager::GetActiveScene() {
    EngineCore& core = EngineCore::Get();
    return core.MakeScene(core.activeScene_);
}

bool SceneManager::SetActiveScene(Scene scene) {
    EngineCore& core = EngineCore::Get();
    const auto* s = core.FindScene(scene.handle());
    // The scene that keeps surviving nodes cannot become active. A scene that is already active
    // returns true without raising the event.
    if (s == nullptr || !s->loaded || s->survivors) return false;
    if (core.activeScene_ != s->handle) {
        const Scene previous = core.MakeScene(core.activeScene_);
        core.activeScene_ = s->handle;
        activeSceneChanged.Invoke(previous, scene);
    }
    return true;
}

int SceneManager::sceneCount() { return static_cast<int>(EngineCore::Get().loadOrder_.size()); }

Scene SceneManager::GetSceneAt(int index) {
    EngineCore& core = EngineCore::Get();
    CheckIndex(index, core.loadOrder_.size());
    return core.MakeScene(core.loadOrder_[static_cast<std::size_t>(index)]);
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    // Searches the loaded scenes in load order, so of two with the same name the one loaded
    // earlier is returned.
    EngineCore& core = EngineCore::Get();
    for (int h : core.loadOrder_)
        if (core.FindScene(h)->name == name) return core.MakeScene(h);
    return {};
}

Scene SceneManager::GetSceneByPath(std::string_view path) {
    EngineCore& core = EngineCore::Get();
    for (int h : core.loadOrder_)
        if (core.FindScene(h)->path == path) return core.MakeScene(h);
    return {};
}

void SceneManager::Register(SceneDescription description) {
    // The path is the key: registering the same path again replaces the entry. Without a path the
    // name serves as one.
    if (description.path.empty()) description.path = description.name;
    auto& list = EngineCore::Get().registeredScenes_;
    for (auto& d : list)
        if (d.path == description.path) {
            d = std::move(description);
            return;
        }
    list.push_back(std::move(description));
}

namespace {
const SceneDescription& FindRegistered(const std::vector<SceneDescription>& list, std::string_view pathOrName) {
    // Paths are tried for the whole list before names, so a scene whose path is "B" wins over an
    // earlier one merely named "B". The reference returned points into the list and holds until
    // the list changes.
    for (const auto& d : list)
        if (d.path == pathOrName) return d;
    for (const auto& d : list)
        if (d.name == pathOrName) return d;
    throw ArgumentException("Scene '" + std::string(pathOrName) + "' is not registered");
}
}  // namespace

Scene SceneManager::LoadScene(const SceneDescription& description, LoadSceneMode mode) {
    EngineCore& core = EngineCore::Get();
    const SceneDescription copy = description;  // the builder may replace the registered one
    Scene scene = core.LoadSceneNow(copy, mode);
    // Releases the nodes of the scenes just unloaded, unless the call came from inside a frame or
    // callback.
    core.FlushIfIdle();
    return scene;
}

Scene SceneManager::LoadScene(std::string_view pathOrName, LoadSceneMode mode) {
    return LoadScene(FindRegistered(EngineCore::Get().registeredScenes_, pathOrName), mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const SceneDescription& description, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    EngineCore& core = EngineCore::Get();
    // Nothing is loaded yet; RunPendingSceneOperations does it at the start of a later frame. The
    // frame count is stored with the request, so changing the setting later does not affect it.
    core.pendingSceneOperations_.push_back({true, description, mode, 0, op, core.asyncSceneFrames_, core.asyncSceneFrames_});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view pathOrName, LoadSceneMode mode) {
    return LoadSceneAsync(FindRegistered(EngineCore::Get().registeredScenes_, pathOrName), mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    EngineCore& core = EngineCore::Get();
    const auto* s = core.FindScene(scene.handle());
    if (s == nullptr || !s->loaded || s->survivors) {
        Debug::LogError("Scene to unload is invalid or not loaded.");
        return nullptr;
    }
    // Counts the scenes loaded at the time of the request. With two loaded, unloads of both are
    // accepted here, and the second is then skipped when it comes due.
    if (core.loadOrder_.size() <= 1) {
        Debug::LogError("Unloading the last loaded scene is not supported.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    core.pendingSceneOperations_.push_back(
        {false, {}, LoadSceneMode::Single, s->handle, op, core.asyncSceneFrames_, core.asyncSceneFrames_});
    return op;
}

void SceneManager::SetAsyncOperationFrames(int frames) {
    // The count also serves as the divisor for the progress, so it must not be 0. With 1 the
    // operation runs at the start of the next frame.
    if (frames < 1) throw ArgumentOutOfRangeException("An asynchronous scene operation takes at least one frame");
    EngineCore::Get().asyncSceneFrames_ = frames;
}

int SceneManager::asyncOperationFrames() { return EngineCore::Get().asyncSceneFrames_; }

// Time

float Time::deltaTime() noexcept {
    const EngineCore& c = EngineCore::Get();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() noexcept { return EngineCore::Get().unscaledDeltaTime; }
float Time::fixedDeltaTime() noexcept { return EngineCore::Get().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    // A step of 0 would keep the fixed loop in RunFrame from ever ending.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) throw ArgumentOutOfRangeException("fixedDeltaTime must be > 0");
    EngineCore::Get().fixedDeltaTime = seconds;
}
float Time::timeScale() noexcept { return EngineCore::Get().timeScale; }
void Time::SetTimeScale(float scale) {
    // 0 is allowed and stops scaled time: no fixed steps fall due and waits in scaled seconds
    // stand still, while Update still runs.
    if (!(scale >= 0.0f) || !std::isfinite(scale)) throw ArgumentOutOfRangeException("timeScale must be a finite number >= 0");
    EngineCore::Get().timeScale = scale;
}
float Time::time() noexcept {
    const EngineCore& c = EngineCore::Get();
    // Inside a fixed step this is the time of that step, which may lie behind the frame's time.
    // The value is kept as a double, and the float returned loses precision as it grows.
    return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
double Time::timeAsDouble() noexcept {
    const EngineCore& c = EngineCore::Get();
    return c.inFixedStep ? c.fixedTime : c.time;
}
float Time::unscaledTime() noexcept { return static_cast<float>(EngineCore::Get().unscaledTime); }
double Time::unscaledTimeAsDouble() noexcept { return EngineCore::Get().unscaledTime; }
float Time::fixedTime() noexcept { return static_cast<float>(EngineCore::Get().fixedTime); }
// The same clock as unscaledTime: it moves by the dt given to RunFrame, not by the system's clock.
float Time::realtimeSinceStartup() noexcept { return static_cast<float>(EngineCore::Get().unscaledTime); }
int Time::frameCount() noexcept { return EngineCore::Get().frameCount; }

// Application

bool Application::isPlaying() noexcept { return EngineCore::Get().playing; }
void Application::SetIsPlaying(bool playing) noexcept { EngineCore::Get().playing = playing; }

void Application::Quit() {
    EngineCore& core = EngineCore::Get();
    if (core.quitRequested) return;
    // Set before the callbacks, so a Quit called from one of them returns at once. Components are
    // told first, then the listeners of quitting; the process itself is not ended here.
    core.quitRequested = true;
    core.NotifyApplication([](Component& c) { c.OnApplicationQuit(); });
    quitting.Invoke();
    core.FlushIfIdle();
}
void Application::ReportLowMemory() { lowMemoryWarning.Invoke(); }
bool Application::isQuitRequested() noexcept { return EngineCore::Get().quitRequested; }

void Application::SetFocus(bool hasFocus) {
    EngineCore& core = EngineCore::Get();
    if (core.focused == hasFocus) return;
    // Stored before the components are told, so isFocused already gives the new value inside their
    // callbacks. Setting the same value again tells nobody.
    core.focused = hasFocus;
    core.NotifyApplication([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
    core.FlushIfIdle();
}
bool Application::isFocused() noexcept { return EngineCore::Get().focused; }

void Application::SetPause(bool paused) {
    EngineCore& core = EngineCore::Get();
    if (core.paused == paused) return;
    core.paused = paused;
    core.NotifyApplication([paused](Component& c) { c.OnApplicationPause(paused); });
    core.FlushIfIdle();
}
bool Application::isPaused() noexcept { return EngineCore::Get().paused; }

int Application::targetFrameRate() noexcept { return EngineCore::Get().targetFrameRate; }
// The value is just stored; RunFrame does not pace itself by it.
void Application::SetTargetFrameRate(int fps) noexcept { EngineCore::Get().targetFrameRate = fps; }
RuntimePlatform Application::platform() noexcept { return EngineCore::Get().platform; }
void Application::SetPlatform(RuntimePlatform platform) noexcept { EngineCore::Get().platform = platform; }

std::string Application::PlatformName(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IOS:
            return "IOS";
        case RuntimePlatform::Linux:
            return "Linux";
    }
    // Reached for a value outside the named ones, which a cast from an integer can produce.
    return "Unknown";
}

}  // namespace Platform
