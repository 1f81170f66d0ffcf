/*
 * Changes to a graphic become work done later: setters raise dirty flags and queue the graphic
 * with UiUpdate, and Rebuild then refreshes the vertices, the material or both on the node's
 * CanvasRenderer. A disabled graphic keeps its flags but is not queued, and OnEnable marks
 * everything again. The canvas and the depth are cached against UiUpdate's hierarchy generation,
 * so both enabling and disabling report a hierarchy change. Raycast and FadeColor act at once,
 * outside that queue.
 */
#include "platform/ui/Graphic.h"

#include <cmath>
#include <exception>

#include "platform/engine/Debug.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectConversions.h"
#include "platform/ui/UiUpdate.h"

namespace Platform {

namespace {

bool IsFinite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

Ref<Material>& DefaultMaterialSlot() {
    static Ref<Material> material;  // destroyed with every object by Engine::Reset, then made again
    return material;
}

// The buffer rebuilds fill; a rebuild started from inside another one gets its own.
struct Scratch {
    VertexBuffer buffer;
    bool busy = false;
};

}  // namespace

// Of this class's own fields a copy takes only the colour, the raycast flag and the material. The
// rest start from their initial values, so the copy is dirty, not queued and has no fade running.
Graphic::Graphic(const Graphic& other)
    : UiBehaviour(other), m_Color(other.m_Color), m_RaycastTarget(other.m_RaycastTarget), m_Material(other.m_Material) {}

void Graphic::SetColor(Color color) {
    if (color.Equals(m_Color)) return;
    m_Color = color;
    SetVerticesDirty();
}

Material& Graphic::material() const {
    if (Material* m = m_Material.Get()) return *m;
    return defaultMaterial();
}

void Graphic::SetMaterial(Material* material) {
    if (m_Material.Get() == material) return;
    m_Material = Ref<Material>(material);
    SetMaterialDirty();
}

Material& Graphic::defaultMaterial() {
    Ref<Material>& slot = DefaultMaterialSlot();
    if (!slot) slot = Material::Create("UI/Default");
    return *slot;
}

EngineObject* Graphic::mainTexture() const {
    if (EngineObject* texture = material().GetTexture("_MainTex")) return texture;
    return &Texture2D::white();
}

// A stale generation makes UiUpdate rank the graphics again. One that still lacks the current
// generation after that pass was not ranked, and answers -1 instead of its old rank.
int Graphic::depth() const {
    const std::uint64_t generation = UiUpdate::hierarchyGeneration();
    if (depthGeneration_ != generation) UiUpdate::ComputeDepths();
    return depthGeneration_ == generation ? depth_ : -1;
}

Canvas* Graphic::canvas() const {
    const std::uint64_t generation = UiUpdate::hierarchyGeneration();
    // WasDestroyed catches a canvas that went away while the generation stayed the same.
    if (canvasGeneration_ != generation || canvas_.WasDestroyed()) {
        canvas_ = Ref<Canvas>(Canvas::Find(sceneNode()));
        canvasGeneration_ = generation;
    }
    return canvas_.Get();
}

// Although const, this can add a component to the node. Code that must not create one, such as
// OnDisable, uses FindExact instead.
CanvasRenderer& Graphic::canvasRenderer() const {
    SceneNode& node = sceneNode();
    if (CanvasRenderer* r = FindExact<CanvasRenderer>(node)) return *r;
    return node.AddComponent<CanvasRenderer>();
}

// The mark keeps a graphic from being queued twice, however many setters run before the next
// Rebuild.
void Graphic::Queue() {
    if (queued_.set || !isActiveAndEnabled()) return;
    queued_.set = true;
    UiUpdate::QueueGraphic(*this);
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::SetLayoutDirty() {
    if (isActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void Graphic::SetVerticesDirty() {
    verticesDirty_ = true;
    Queue();
}

void Graphic::SetMaterialDirty() {
    materialDirty_ = true;
    Queue();
}

void Graphic::Rebuild() {
    // Cleared before the work, so a change made during the rebuild can queue the graphic again.
    queued_.set = false;
    if (!isActiveAndEnabled()) return;
    if (verticesDirty_) UpdateGeometry();
    if (materialDirty_) UpdateMaterial();
}

void Graphic::UpdateGeometry() {
    // Lowered before filling, so a SetVerticesDirty made by FillVertices or a modifier is kept for
    // the next rebuild.
    verticesDirty_ = false;
    CanvasRenderer& renderer = canvasRenderer();
    if (!IsFinite(rectTransform().rect())) {
        if (!warnedRect_)
            Debug::LogWarning("Graphic '" + name() + "' has a rectangle that is not finite; it draws nothing.", this);
        warnedRect_ = true;
        // The empty stream replaces the previous one; returning without it would leave the old
        // geometry in the renderer.
        renderer.SetVertices(VertexBuffer());
        return;
    }
    warnedRect_ = false;
    static Scratch scratch;
    VertexBuffer local;
    const bool shared = !scratch.busy;
    VertexBuffer& vertices = shared ? scratch.buffer : local;
    // Releases the shared buffer on every way out, including an exception from FillVertices or a
    // modifier. A nested rebuild has on == false, so it leaves the mark of the outer one, which is
    // still filling the buffer.
    struct Busy {
        Scratch& s;
        bool on;
        ~Busy() {
            if (on) s.busy = false;
        }
    } busy{scratch, shared};
    if (shared) scratch.busy = true;
    vertices.Clear();
    FillVertices(vertices);
    const SceneNode& node = sceneNode();
    for (int i = 0; i < node.componentCount(); ++i) {
        Component& c = node.GetComponentAtIndex(i);
        auto* modifier = dynamic_cast<IMeshModifier*>(&c);
        if (modifier == nullptr) continue;
        // A modifier that is not a Behaviour has no enabled state here and is run regardless.
        if (const auto* b = dynamic_cast<const Behaviour*>(&c); b != nullptr && !b->isActiveAndEnabled()) continue;
        modifier->ModifyMesh(vertices);
    }
    renderer.SetVertices(vertices);
}

void Graphic::UpdateMaterial() {
    materialDirty_ = false;
    canvasRenderer().SetMaterial(&material(), mainTexture());
}

// Corners go bottom left, top left, top right, bottom right, and the two triangles share the
// diagonal from 0 to 2. A rectangle with x 0 to 10 and y 0 to 20 gives (0,0), (0,20), (10,20),
// (10,0). The indices count from 0, which is why the buffer must be empty first.
void Graphic::FillVertices(VertexBuffer& vertices) {
    const Rect r = PixelAdjustedRect();
    const Color32 c(m_Color);
    vertices.Clear();
    vertices.AddVertex(Vector3(r.xMin(), r.yMin(), 0.0f), c, Vector2(0.0f, 0.0f));
    vertices.AddVertex(Vector3(r.xMin(), r.yMax(), 0.0f), c, Vector2(0.0f, 1.0f));
    vertices.AddVertex(Vector3(r.xMax(), r.yMax(), 0.0f), c, Vector2(1.0f, 1.0f));
    vertices.AddVertex(Vector3(r.xMax(), r.yMin(), 0.0f), c, Vector2(1.0f, 0.0f));
    vertices.AddTriangle(0, 1, 2);
    vertices.AddTriangle(2, 3, 0);
}

Rect Graphic::PixelAdjustedRect() const {
    const RectTransform& rect = rectTransform();
    const Canvas* c = canvas();
    // The render mode is asked of the root canvas, since the nearest canvas may be a nested one.
    if (c == nullptr || !c->pixelPerfect() || c->rootCanvas().renderMode() == RenderMode::WorldSpace) return rect.rect();
    return RectConversions::PixelAdjustRect(rect, *c);
}

void Graphic::FadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    CanvasRenderer& renderer = canvasRenderer();
    // The old fade is stopped before the tint is read, so a fade interrupted halfway continues
    // from the tint reached.
    fade_.Kill();
    fade_ = nullptr;
    const Color current = renderer.color();
    if (!useAlpha) target.a = current.a;
    if (current.Equals(target)) return;
    // The negated test also sends a NaN duration down the immediate path.
    if (!(duration > 0.0f) || !isActiveAndEnabled()) {
        renderer.SetColor(target);
        return;
    }
    // The tween's callbacks hold a Ref, not a reference, because the renderer may be destroyed
    // while the fade runs; they then read a default colour and write nothing.
    Ref<CanvasRenderer> ref(renderer);
    fade_ = Tweens::ColorTo([ref] { return ref ? ref->color() : Color(); },
                            [ref](Color c) {
                                if (CanvasRenderer* r = ref.Get()) r->SetColor(c);
                            },
                            target, duration)
                .SetEase(Ease::Linear)
                .SetUnscaled(ignoreTimeScale)
                .SetTarget(renderer);
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* camera) const {
    if (!isActiveAndEnabled() || !m_RaycastTarget) return false;
    if (!RectConversions::RectangleContainsScreenPoint(rectTransform(), screenPoint, camera)) return false;
    // Turns false at the first enabled group that ignores its parents. Filters are still asked
    // after that; only further groups are passed over.
    bool groupsCount = true;
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        const SceneNode& node = t->sceneNode();
        bool lastLevel = false;
        for (int i = 0; i < node.componentCount(); ++i) {
            const Component& c = node.GetComponentAtIndex(i);
            if (const auto* b = dynamic_cast<const Behaviour*>(&c); b != nullptr && !b->isActiveAndEnabled()) continue;
            if (const auto* canvasAbove = dynamic_cast<const Canvas*>(&c);
                canvasAbove != nullptr && canvasAbove->overrideSorting())
                lastLevel = true;
            if (const auto* group = dynamic_cast<const CanvasGroup*>(&c)) {
                if (!groupsCount) continue;
                if (!group->blocksPointerRays()) return false;
                if (group->ignoreParentGroups()) groupsCount = false;
                continue;
            }
            if (const auto* filter = dynamic_cast<const IRaycastFilter*>(&c);
                filter != nullptr && !filter->AcceptsHit(screenPoint, camera))
                return false;
        }
        // Checked after the component loop, so the filters and groups on the overriding canvas's
        // own node still have their say. A disabled canvas was skipped above and does not end the
        // walk.
        if (lastLevel) break;
    }
    return true;
}

void Graphic::OnAfterLoad() { SetAllDirty(); }

void Graphic::Awake() {
    // Both calls are made for their side effect: the node gets its RectTransform and
    // CanvasRenderer before anything needs them.
    rectTransform();
    canvasRenderer();
}

void Graphic::OnEnable() {
    UiUpdate::HierarchyChanged();
    SetAllDirty();
}

void Graphic::OnDisable() {
    UiUpdate::HierarchyChanged();
    if (CanvasRenderer* renderer = FindExact<CanvasRenderer>(sceneNode())) renderer->Clear();
    // Marked directly because SetLayoutDirty does nothing for a graphic that is not active and
    // enabled, yet the layout must still learn that this one is gone.
    if (RectTransform* rect = AsRectTransform(transform())) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void Graphic::OnRectSizeChanged() { SetVerticesDirty(); }

}  // namespace Platform
