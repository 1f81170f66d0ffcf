#pragma once
// Painters turn touches on a colouring page into colour on its canvas. PainterBase owns the
// canvas and the chosen pencil and reports strokes: Draw when painting starts or goes on (the
// page plays its drawing sound), EndDraw with the zones painted and the world points of the
// pixels that changed (the page's effects). FillPainter colours a whole zone per tap, with a
// half-second fade from the old colours; Painter paints brush strokes by dragging, keeping paint
// inside the zone the stroke began in and letting the rest fade away.

#include <memory>
#include <span>
#include <vector>

#include "app/minigames/drawing/DrawingCanvas.h"
#include "app/minigames/drawing/DrawingPencil.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Tween.h"
#include "platform/input/EventData.h"
#include "platform/runtime/Event.h"

namespace Parlorama {

class MainCamera;
class PointerEventProxyComponent;

class PainterBase {
public:
    PainterBase(const PainterBase&) = delete;
    PainterBase& operator=(const PainterBase&) = delete;
    virtual ~PainterBase();

    // Painting started or went on; the volume factor is always 1.
    Platform::Event<float> Draw;
    // A stroke ended: the zones it painted and the world points of its changed pixels.
    Platform::Event<const std::vector<int>&, const std::vector<Platform::Vector3>&> EndDraw;

    DrawingCanvas& Canvas() noexcept { return *_canvas; }
    const DrawingCanvas& Canvas() const noexcept { return *_canvas; }

    bool Locked = false;
    void SetLocked(bool locked) noexcept { Locked = locked; }

    // Takes the pencil's colour and pattern (a made-up white 2 x 2 one when it has none).
    // InvalidOperationException for a pattern that cannot be read.
    void SetPencil(const DrawingPencil& pencil);
    const DrawingPencil& Pencil() const noexcept { return _pencil; }
    Platform::Color32 CurrentColor() const noexcept { return _currentColor; }
    void SetCurrentColor(Platform::Color32 color) noexcept { _currentColor = color; }
    Platform::Texture2D* PencilTexture() const noexcept { return _pencilTexture.Get(); }
    std::span<const Platform::Color32> PencilTextureBuffer() const noexcept { return _pencilTextureBuffer; }

    // The screen point as a world point (depth 0) mapped onto the canvas texture.
    Platform::Vector2 GetTexturePosition(Platform::Vector2 screenPoint) const;

    Platform::Texture2D* DrawingTexture() const noexcept { return _canvas->DrawingTexture(); }
    Platform::Sprite* DrawingSprite() const noexcept { return _canvas->DrawingSprite(); }
    int TotalZoneCount() const noexcept { return _canvas->TotalZoneCount(); }
    void Clear() { _canvas->Clear(); }
    std::vector<Platform::Vector3> GetZoneWorldPoints(int zone) const { return _canvas->GetZoneWorldPoints(zone); }
    Platform::Sprite& GetSpriteWithWhiteZones() { return _canvas->GetSpriteWithWhiteZones(); }
    std::vector<int> GetDrawnZones() const { return _canvas->GetDrawnZones(); }

    void InvokeDraw(float volume) { Draw.Invoke(volume); }
    void InvokeEndDraw(const std::vector<int>& zones, const std::vector<Platform::Vector3>& points) { EndDraw.Invoke(zones, points); }

    // Pointer entry points for another input source.
    virtual void InvokeBeginDraw(Platform::PointerEventData& e) = 0;
    virtual void InvokeDraw(Platform::PointerEventData& e) = 0;
    virtual void InvokeEndDraw(Platform::PointerEventData& e) = 0;

    // Disposes the canvas; a second call does nothing.
    virtual void Dispose();

protected:
    PainterBase(Platform::SpriteRenderer& border, const Platform::Texture2D* stored, std::span<const Platform::Vector2Int> backgroundZones);

    // The world points of the marked pixels, in index order.
    std::vector<Platform::Vector3> MarkedPoints(const std::vector<bool>& marked) const;

    std::unique_ptr<DrawingCanvas> _canvas;
    bool _disposed = false;

private:
    MainCamera* _mainCamera = nullptr;
    DrawingPencil _pencil;
    Platform::Color32 _currentColor{255, 255, 255, 255};
    Platform::Ref<Platform::Texture2D> _pencilTexture;
    Platform::Ref<Platform::Texture2D> _madeUpTexture;
    std::vector<Platform::Color32> _pencilTextureBuffer;
};

class FillPainter final : public PainterBase {
public:
    // How far a fill reaches from the tap on each axis.
    static constexpr int FillReach = 512;
    static constexpr float FadeSeconds = 0.5f;

    FillPainter(Platform::SpriteRenderer& border, PointerEventProxyComponent& drawingZone, const Platform::Texture2D* stored,
                std::span<const Platform::Vector2Int> backgroundZones);
    ~FillPainter() override;

    // A tap: the zone under it (or the nearest region to a tap on a line) filled with the pencil.
    void HandlePointerDown(Platform::PointerEventData& e);

    void InvokeBeginDraw(Platform::PointerEventData&) override {}
    void InvokeDraw(Platform::PointerEventData&) override {}
    void InvokeEndDraw(Platform::PointerEventData&) override {}
    using PainterBase::InvokeDraw;
    using PainterBase::InvokeEndDraw;

    int CurrentDrawingZone() const noexcept { return _currentDrawingZone; }
    const Platform::Tween& FadeTween() const noexcept { return _fadeTween; }

    void Dispose() override;

private:
    void Fill(int zone, int cx, int cy);

    Platform::Ref<PointerEventProxyComponent> _drawingZone;
    Platform::EventToken _pointerDownToken{};
    int _currentDrawingZone = 0;
    Platform::Tween _fadeTween;
    std::vector<bool> _discarded;
};

class Painter final : public PainterBase {
public:
    static constexpr int BrushRadius = 10;
    static constexpr float FadeSeconds = 4.0f;

    Painter(Platform::SpriteRenderer& border, PointerEventProxyComponent& drawingZone, const Platform::Texture2D* stored,
            std::span<const Platform::Vector2Int> backgroundZones);
    ~Painter() override;

    void InvokeBeginDraw(Platform::PointerEventData& e) override;
    void InvokeDraw(Platform::PointerEventData& e) override;
    void InvokeEndDraw(Platform::PointerEventData& e) override;
    using PainterBase::InvokeDraw;
    using PainterBase::InvokeEndDraw;

    void HandlePointerDown(Platform::PointerEventData& e) { BeginDraw(e, true); }
    void HandleBeginDrag(Platform::PointerEventData& e);
    void HandleDrag(Platform::PointerEventData& e);
    void HandleEndDrag(Platform::PointerEventData& e);

    // False when the stroke is bound to a zone of 1 or less, else not Locked.
    bool IsDrawableZone() const noexcept;

    void Dispose() override;

private:
    void BeginDraw(Platform::PointerEventData& e, bool useZone);
    void PaintBetween(Platform::Vector2 a, Platform::Vector2 b, int radius);
    void Paint(Platform::Vector2 p, int radius);

    Platform::Ref<PointerEventProxyComponent> _drawingZone;
    std::vector<Platform::EventToken> _tokens;
    int _currentDrawingZone = 0;
    bool _useCurrentDrawingZone = false;
    Platform::Tween _fadeTween;
    std::vector<int> _currentDrawingZones;
    std::vector<bool> _discarded;
};

}  // namespace Parlorama
