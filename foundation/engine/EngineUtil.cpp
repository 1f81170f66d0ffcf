/*
 * Implements the non-template part of the scene toolbox: hierarchy walks, UI copies, destroying,
 * render bounds, radian angles, a one-frame input pause and material swaps. Walks share one static
 * list: a TransformList borrows it when it is empty, fills it through Collect and empties it on
 * destruction, so a nested walk falls back to its own list. That list has no lock, so walks must
 * stay on one thread. The bulk destroy helpers gather weak references first and call Destroy only
 * after the last predicate has run.
 */
#include "foundation/engine/EngineUtil.h"

#include <cmath>

#include "foundation/engine/StaticPool.h"
#include "platform/engine/FloatMath.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Time.h"
#include "platform/engine/Routine.h"
#include "platform/input/EventSystem.h"
#include "platform/runtime/Arithmetic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

namespace Kestrel::Engine {

using Platform::Bounds;
using Platform::Component;
using Platform::EngineObject;
using Platform::FloatMath;
using Platform::Material;
using Platform::MeshFilter;
using Platform::MeshRenderer;
using Platform::Ref;
using Platform::Renderer;
using Platform::SceneNode;
using Platform::Transform;
using Platform::Vector2;
using Platform::Vector3;

namespace {

constexpr float kTwoPi = FloatMath::PI * 2.0f;

// Empty between walks; a walk that finds it filled takes a list of its own.
std::vector<Ref<Transform>>& SharedTransforms() {
    static std::vector<Ref<Transform>> transforms;
    return transforms;
}

// Adds a transform before its children, so parents precede their descendants in the list.
// Recursion goes as deep as the hierarchy does.
void Collect(Transform& transform, bool includeInactive, std::vector<Ref<Transform>>& out) {
    // Returning here drops the whole subtree. The test covers ancestors too, so a root below an
    // inactive node yields an empty list.
    if (!includeInactive && !transform.sceneNode().activeInHierarchy()) return;
    out.emplace_back(transform);
    for (int i = 0; i < transform.childCount(); ++i) Collect(transform.GetChild(i), includeInactive, out);
}

}  // namespace

// ---- Walks --------------------------------------------------------------------------------------

EngineUtil::TransformList::TransformList(const Transform& root, bool includeInactive) {
    std::vector<Ref<Transform>>& shared = SharedTransforms();
    // Being non-empty is the sole sign that the shared list is in use. A walk that collected
    // nothing leaves it looking free, which does no harm because such a walk has no entries to run
    // callbacks for.
    list_ = shared.empty() ? &shared : &own_;
    try {
        Collect(const_cast<Transform&>(root), includeInactive, *list_);
    } catch (...) {
        // The destructor does not run when a constructor throws. Without this clear the shared
        // list would stay filled and later walks could no longer borrow it.
        list_->clear();
        throw;
    }
}

// Clearing releases the shared list for the next walk, so a TransformList must live until its loop
// over items() has ended.
EngineUtil::TransformList::~TransformList() { list_->clear(); }

SceneNode& EngineUtil::CloneUI(const SceneNode& blueprint, Transform* parent) {
    const Platform::RectTransform* from = Platform::AsRectTransform(blueprint.transform());
    // Checked before Instantiate, so a template without a rectangle leaves no copy behind.
    if (from == nullptr) throw Platform::InvalidCastException("CloneUI: '" + blueprint.name() + "' has no rectangle transform");
    SceneNode& copy = EngineObject::Instantiate(blueprint, parent);
    Platform::RectTransform* to = Platform::AsRectTransform(copy.transform());
    if (to == nullptr) throw Platform::InvalidCastException("CloneUI: the copy has no rectangle transform");
    // Rotation is not among the values written here; it stays as Instantiate left it.
    to->SetLocalPosition(from->localPosition());
    to->SetLocalScale(from->localScale());
    to->SetAnchoredPosition(from->anchoredPosition());
    to->SetSizeDelta(from->sizeDelta());
    to->SetPivot(from->pivot());
    return copy;
}

// Only local values are written, so the world place follows the parent of the target. Local
// position (1, 0, 0) under an unturned, unscaled parent at (10, 0, 0) ends up at world x 11.
void EngineUtil::CopyLocalValues(const Transform& from, Transform& to) {
    to.SetLocalPosition(from.localPosition());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
}

// ---- Destroying ---------------------------------------------------------------------------------

void EngineUtil::DestroyObject(EngineObject* obj) { EngineObject::Destroy(obj); }

void EngineUtil::DestroyWithSceneNode(const Component* component) {
    // The presence test must come first, because sceneNode() is called on the component itself.
    if (Platform::IsPresent(component)) EngineObject::Destroy(&component->sceneNode());
}

void EngineUtil::DestroyAllObjects(const std::function<bool(SceneNode&)>& predicate) {
    std::vector<Ref<SceneNode>> accepted;
    for (SceneNode* node : EngineObject::FindObjectsByType<SceneNode>()) {
        const Ref<SceneNode> ref(node);
        if (predicate(*node)) accepted.push_back(ref);
    }
    for (const Ref<SceneNode>& node : accepted) EngineObject::Destroy(node);
}

void EngineUtil::DestroyAllChildren(const SceneNode& sceneNode) {
    // The transform is itself a component, so this call reaches the predicate form, with a
    // predicate that accepts every child.
    DestroyAllChildren(sceneNode.transform(), [](Transform&) { return true; });
}

void EngineUtil::DestroyAllChildren(const Component& component, const std::function<bool(Transform&)>& predicate) {
    const Transform& parent = component.transform();
    std::vector<Ref<SceneNode>> children;
    for (int i = 0; i < parent.childCount(); ++i) {
        Transform& child = parent.GetChild(i);
        // The weak reference is taken before the predicate runs, since the predicate may destroy
        // the child and its node could not be read from it afterwards.
        const Ref<SceneNode> node(child.sceneNode());
        if (predicate(child)) children.push_back(node);
    }
    for (const Ref<SceneNode>& node : children) EngineObject::Destroy(node);
}

// ---- Hierarchy ----------------------------------------------------------------------------------

SceneNode& EngineUtil::Parent(const Component& component) {
    Transform* parent = component.transform().parent();
    if (parent == nullptr) throw Platform::InvalidOperationException("'" + component.name() + "' has no parent");
    return parent->sceneNode();
}

SceneNode& EngineUtil::GetRoot(const SceneNode& sceneNode) { return sceneNode.transform().root().sceneNode(); }

SceneNode* EngineUtil::FindParent(const SceneNode& sceneNode, const std::function<bool(SceneNode&)>& predicate) {
    // The parent is read after the predicate returns, so the predicate must leave the node it is
    // given alive when it rejects it.
    for (Transform* t = &sceneNode.transform(); t != nullptr; t = t->parent())
        if (predicate(t->sceneNode())) return &t->sceneNode();
    return nullptr;
}

Platform::Sequence<SceneNode*> EngineUtil::FindChildren(const SceneNode& sceneNode, std::function<bool(SceneNode&)> predicate) {
    // Checked outside the generator, so an empty predicate throws at this call and not at the
    // first enumeration.
    Platform::ThrowIfNull(predicate, "predicate");
    return Platform::Sequence<SceneNode*>(
        [node = Ref<SceneNode>(const_cast<SceneNode&>(sceneNode)), predicate = std::move(predicate)]() -> Platform::Generator<SceneNode*> {
            // The child count is read again at each step, but the index just moves on. If the
            // consumer detaches child 0 of A, B, C after it is yielded, B becomes child 0 and the
            // next step looks at C.
            for (int i = 0; node && i < node->transform().childCount(); ++i) {
                SceneNode& child = node->transform().GetChild(i).sceneNode();
                if (predicate(child)) co_yield &child;
            }
        });
}

// ---- Components and meshes ----------------------------------------------------------------------

void EngineUtil::AddMeshFilterAndMesh(SceneNode& sceneNode, MeshFilter*& meshFilter, MeshRenderer*& meshRenderer) {
    meshFilter = &sceneNode.AddComponent<MeshFilter>();
    meshRenderer = &sceneNode.AddComponent<MeshRenderer>();
}

void EngineUtil::CreateMeshFilterWithMeshAndRenderer(SceneNode& sceneNode, MeshFilter*& meshFilter,
                                                     MeshRenderer*& meshRenderer) {
    meshFilter = &sceneNode.AddComponent<MeshFilter>();
    meshFilter->SetSharedMesh(Platform::Mesh::Create());
    meshRenderer = &sceneNode.AddComponent<MeshRenderer>();
}

// ---- Bounds -------------------------------------------------------------------------------------

Bounds EngineUtil::TransformBounds(const Transform& transform, const Bounds& localBounds) {
    const Vector3 x = transform.TransformDirection(Vector3(localBounds.extents.x, 0.0f, 0.0f));
    const Vector3 y = transform.TransformDirection(Vector3(0.0f, localBounds.extents.y, 0.0f));
    const Vector3 z = transform.TransformDirection(Vector3(0.0f, 0.0f, localBounds.extents.z));
    Bounds world;
    world.center = transform.TransformPoint(localBounds.center);
    // Absolute values keep the extents positive whatever way the axes point. For a plain quarter
    // turn about z, half extents (2, 1, 0.5) give the directions (0, 2, 0), (-1, 0, 0) and (0, 0,
    // 0.5), hence (1, 2, 0.5).
    world.extents = Vector3(std::abs(x.x) + std::abs(y.x) + std::abs(z.x), std::abs(x.y) + std::abs(y.y) + std::abs(z.y),
                            std::abs(x.z) + std::abs(y.z) + std::abs(z.z));
    return world;
}

void EngineUtil::AddToRenderBounds(const SceneNode& sceneNode, Bounds& bounds) {
    // Enclosing the same box twice changes nothing, so it does not matter if the children search
    // returns this renderer again.
    if (const Renderer* own = sceneNode.GetComponent<Renderer>(); own != nullptr && IsDrawn(*own))
        bounds.Encapsulate(own->bounds());
    // A renderer list selects the range template, which only grows the box. The SceneNode overload
    // would start the box afresh.
    CalculateRenderBounds(sceneNode.GetComponentsInChildren<Renderer>(), bounds);
}

bool EngineUtil::CalculateRenderBounds(const SceneNode& sceneNode, Bounds& bounds) {
    bool noneSkipped = true;
    if (const Renderer* own = sceneNode.GetComponent<Renderer>(); own == nullptr) {
        // The zero box makes the node's position part of the result: a node at x 5 with one child
        // box from 8 to 9 gives 5 to 9.
        bounds = Bounds(sceneNode.transform().position(), Vector3::zero);
    } else if (IsDrawn(*own)) {
        bounds = own->bounds();
    } else {
        // The caller's bounds stay in place and the renderers below are added to them, so the
        // caller must pass in a meaningful box.
        noneSkipped = false;
    }
    for (const Renderer* renderer : sceneNode.GetComponentsInChildren<Renderer>()) {
        if (IsDrawn(*renderer)) bounds.Encapsulate(renderer->bounds());
        else noneSkipped = false;
    }
    return noneSkipped;
}

// ---- Angles -------------------------------------------------------------------------------------

float EngineUtil::RadNormalize(float angle) {
    // fmod keeps the sign of the angle and returns less than one full turn in size, so a single
    // correction is enough: 1.5π becomes -0.5π and -1.5π becomes 0.5π. Both π and -π are left as
    // they are.
    float normalized = std::fmod(angle, kTwoPi);
    if (normalized > FloatMath::PI) normalized -= kTwoPi;
    if (normalized < -FloatMath::PI) normalized += kTwoPi;
    return normalized;
}

float EngineUtil::DeltaAngle(float current, float target) {
    float delta = FloatMath::Repeat(target - current, kTwoPi);
    // A turn of more than half a circle is replaced by the shorter one the other way. From -3 to 3
    // the difference is 6, which becomes about -0.283; from 3 to -3 it wraps to about 0.283 and
    // stays.
    if (delta > FloatMath::PI) delta -= kTwoPi;
    return delta;
}

float EngineUtil::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime) {
    return SmoothDampAngle(current, target, currentVelocity, smoothTime, FloatMath::Infinity, Platform::Time::deltaTime());
}

float EngineUtil::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                                  float deltaTime) {
    // The target is replaced by its equivalent nearest to current: from 3 towards -3 the aim is
    // about 3.283. The result is not wrapped, so it can leave -π..π. currentVelocity carries state
    // between calls, so each smoothed angle needs its own.
    return FloatMath::SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime, maxSpeed,
                                 deltaTime);
}

Vector2 EngineUtil::SmoothDampAngle(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                                    float maxSpeed, float deltaTime) {
    return Vector2::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

Vector2 EngineUtil::SmoothDampVec2(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime) {
    return Vector2::SmoothDamp(current, target, currentVelocity, smoothTime, FloatMath::Infinity, Platform::Time::deltaTime());
}

// ---- Input and UI ---------------------------------------------------------------------------------

namespace {
// The reference is taken by value so that it is kept in the coroutine frame; the caller has
// returned by the time the routine resumes.
Platform::Routine EnableNextFrame(Platform::Ref<Platform::EventSystem> system) {
    co_yield Platform::Routines::NextFrame;
    if (Platform::EventSystem* s = system.Get()) s->SetEnabled(true);
}
}  // namespace

void EngineUtil::TurnOffGameInputForOneFrame() {
    Platform::EventSystem* system = Platform::EventSystem::current();
    // A system that is already disabled is left alone, so this never re-enables one that was
    // switched off elsewhere, and a second call in the same frame starts no second routine.
    if (system == nullptr || !system->enabled()) return;
    system->SetEnabled(false);
    system->StartRoutine(EnableNextFrame(Platform::Ref<Platform::EventSystem>(system)));
}

void EngineUtil::ScrollToPositionY(const Platform::ScrollView& scrollView, Vector3 worldPosition) {
    Platform::RectTransform* content = scrollView.content();
    if (content == nullptr) throw Platform::InvalidOperationException("ScrollToPositionY: the scroll view has no content");
    const Transform& view = scrollView.transform();
    const float contentY = view.InverseTransformPoint(content->position()).y;
    const float targetY = view.InverseTransformPoint(worldPosition).y;
    // The difference stays the same while content and target scroll together, so repeating the
    // call for a point on the content gives the same offset. With the content at 100 and the point
    // at -200, the anchored y becomes 300. The value is not clamped to the scroll range.
    content->SetAnchoredPosition(Vector2(content->anchoredPosition().x, contentY - targetY));
}

// ---- Materials and animation --------------------------------------------------------------------

std::int32_t EngineUtil::MaterialHash(const Material& material, Platform::Color colorA, Platform::Color colorB) {
    return material.GetInstanceID() ^ Platform::WrapAdd(colorA.GetHashCode(), colorB.GetHashCode());
}

Material& EngineUtil::GetFromPool(TintedMaterialCache& pool, const Material& matBlueprint, std::string_view colorNameA,
                                  Platform::Color colorA, std::string_view colorNameB, Platform::Color colorB) {
    // The lookup inserts an empty reference on a miss, so a new key and a destroyed copy take the
    // same path below. If cloning throws, the empty entry remains and counts as a miss next time.
    // The property names are not part of the key, so one cache should serve one pair of names.
    Ref<Material>& cached = pool[MaterialHash(matBlueprint, colorA, colorB)];
    if (Material* material = cached.Get()) return *material;
    Material& tinted = Pooling::StaticPool::CloneFromPool(matBlueprint);
    tinted.SetColor(colorNameA, colorA);
    tinted.SetColor(colorNameB, colorB);
    cached = tinted;
    return tinted;
}

void EngineUtil::ReplaceMaterial(Renderer& renderer, const Material* toReplace, Material* toSet) {
    std::vector<Ref<Material>> materials = renderer.sharedMaterials();
    bool changed = false;
    for (Ref<Material>& material : materials) {
        // Comparing through Get() makes a null toReplace match empty and destroyed entries alike.
        if (material.Get() != toReplace) continue;
        material = toSet;
        changed = true;
    }
    if (changed) renderer.SetSharedMaterials(std::move(materials));
}

void EngineUtil::ReplaceMaterial(Renderer& renderer, const std::function<bool(Material*)>& predicate, Material* toSet) {
    const std::vector<Ref<Material>>& current = renderer.sharedMaterials();
    std::vector<Ref<Material>> working;
    for (std::size_t i = 0; i < current.size(); ++i) {
        if (!predicate(current[i].Get())) continue;
        // The copy is made at the first accepted entry, and its being non-empty then doubles as
        // the sign that something changed. The predicate is still given entries of current, not
        // the replaced ones.
        if (working.empty()) working = current;
        working[i] = toSet;
    }
    if (!working.empty()) renderer.SetSharedMaterials(std::move(working));
}

Platform::AnimationClip* EngineUtil::GetAnimationClip(const Platform::Animator& animator, std::string_view name) {
    for (Platform::AnimationClip* clip : animator.animationClips())
        if (clip->name() == name) return clip;
    return nullptr;
}

}  // namespace Kestrel::Engine
