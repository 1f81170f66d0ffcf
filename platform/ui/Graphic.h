#pragma once
// Graphic: the base of everything a canvas draws. A graphic fills a vertex buffer
// (FillVertices) whenever the engine rebuilds it, lets the mesh modifiers of its node change the
// stream (in component order) and hands the result to its node's CanvasRenderer (added with the
// graphic, as is a RectTransform). Rebuilds happen in the layout phase for graphics marked dirty:
// vertices (a colour, size or content change), material (the material or texture) and layout
// (sizes the layout system reads). A graphic whose rectangle is not finite draws nothing and
// logs one warning until its rectangle is finite again.
//
// Draw order (depth): graphics under an enabled root canvas are drawn in hierarchy order, parents
// before children, siblings in order; depth is that rank, -1 for a graphic that is not drawn.

#include <cstdint>
#include <utility>

#include "platform/engine/Camera.h"
#include "platform/engine/Color.h"
#include "platform/engine/Material.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"
#include "platform/ui/QueueMark.h"
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/VertexBuffer.h"

namespace Platform {

class Canvas;
class CanvasRenderer;

// Changes a graphic's vertex stream after it was filled (shadows, outlines, ...).
class IMeshModifier {
public:
    PLATFORM_INTERFACE(IMeshModifier, "Platform")
    virtual ~IMeshModifier() = default;

    virtual void ModifyMesh(VertexBuffer& vertices) = 0;
};

// Decides whether a pointer at a screen point hits its node's graphic (and those below it).
class IRaycastFilter {
public:
    PLATFORM_INTERFACE(IRaycastFilter, "Platform")
    virtual ~IRaycastFilter() = default;

    virtual bool AcceptsHit(Vector2 screenPoint, const Camera* camera) const = 0;
};

class Graphic : public UiBehaviour {
    PLATFORM_CLASS(Graphic, "Platform", PLATFORM_BASE(UiBehaviour), PLATFORM_FIELD(m_Color, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(m_RaycastTarget, PLATFORM_PROTECTED), PLATFORM_FIELD(m_Material, PLATFORM_PROTECTED))

public:
    Color color() const noexcept { return m_Color; }
    // Marks the vertices dirty when any component differs.
    void SetColor(Color color);
    bool raycastTarget() const noexcept { return m_RaycastTarget; }
    void SetRaycastTarget(bool value) noexcept { m_RaycastTarget = value; }

    // The material set, else the UI's default material.
    Material& material() const;
    void SetMaterial(Material* material);
    // The shared "UI/Default" material (made again after Engine::Reset).
    static Material& defaultMaterial();
    // The texture drawn with: the material's "_MainTex" when it has one, else the white texture.
    virtual EngineObject* mainTexture() const;

    int depth() const;
    // The nearest enabled canvas on the node or above it.
    Canvas* canvas() const;
    CanvasRenderer& canvasRenderer() const;

    virtual void SetAllDirty();
    virtual void SetLayoutDirty();
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    bool verticesDirty() const noexcept { return verticesDirty_; }
    bool materialDirty() const noexcept { return materialDirty_; }

    // What the layout phase runs for a dirty graphic: UpdateGeometry and/or UpdateMaterial.
    void Rebuild();
    // Fills the vertices now, runs the mesh modifiers and hands the stream to the renderer.
    void UpdateGeometry();
    // Gives the renderer the material and mainTexture.
    virtual void UpdateMaterial();
    // Sizes the rectangle to the graphic's content; nothing for a plain graphic.
    virtual void SetNativeSize() {}

    // The rectangle, on whole screen pixels when the canvas is pixel perfect (screen space).
    Rect PixelAdjustedRect() const;

    // Cross-fades the renderer's tint (not color()) to target over duration seconds, linearly,
    // on unscaled time when ignoreTimeScale; without useAlpha the tint keeps its alpha. A new
    // fade replaces the running one; a duration of 0 sets the tint at once.
    void FadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);

    // True when a pointer at the screen point hits this graphic: it is enabled and a raycast
    // target, the point lies in its rectangle, and on its node and each node above (up to a
    // canvas that overrides sorting) every enabled raycast filter accepts it and no canvas group
    // stops pointer rays (groups above one that ignores its parents do not count).
    bool Raycast(Vector2 screenPoint, const Camera* camera) const;

    // After content set the fields directly: checks them and marks everything dirty.
    virtual void OnAfterLoad();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRectSizeChanged() override;

protected:
    Graphic() = default;
    Graphic(const Graphic& other);

    // The default: one quad over PixelAdjustedRect in color(), texture (0, 0) to (1, 1).
    virtual void FillVertices(VertexBuffer& vertices);

    // Stores value when it differs from field in any way; true when it did (setters then mark
    // what the field changes).
    template <class T>
    static bool SetProperty(T& field, T value) {
        if constexpr (requires { field.Equals(value); }) {
            if (field.Equals(value)) return false;
        } else {
            if (field == value) return false;
        }
        field = std::move(value);
        return true;
    }

    Color m_Color = Color::white;
    bool m_RaycastTarget = true;
    Ref<Material> m_Material;

private:
    friend class UiUpdate;

    void Queue();

    bool verticesDirty_ = true;
    bool materialDirty_ = true;
    bool warnedRect_ = false;
    Detail::QueueMark queued_;
    int depth_ = -1;
    std::uint64_t depthGeneration_ = 0;
    // The canvas as found at a hierarchy generation (found again after any change).
    mutable Ref<Canvas> canvas_;
    mutable std::uint64_t canvasGeneration_ = 0;
    Tween fade_;
};

}  // namespace Platform
