/*
 * Turns pointer events into marked pixels on a DrawingCanvas, in two ways: FillPainter colours a
 * zone on a press, and Painter lays brush strokes along a drag. PainterBase holds what they share:
 * the canvas, the camera conversion and the current pencil with a copy of its pattern's pixels. In
 * both, a gesture ends the previous fade, clears the flags, marks pixels, applies them, then
 * starts a new fade and reports the zones and flagged points. SetPencil has to come first, since
 * without a pattern buffer nothing is painted.
 */
#include "app/minigames/drawing/Painters.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/shell/input/PointerEventProxyComponent.h"
#include "app/shell/ui/MainCamera.h"
#include "foundation/core/services/ServiceContainer.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/runtime/Format.h"

namespace Parlorama {

using Platform::Color32;
using Platform::Vector2;
using Platform::Vector3;

// ---- PainterBase ----

PainterBase::PainterBase(Platform::SpriteRenderer& border, const Platform::Texture2D* stored,
                         std::span<const Platform::Vector2Int> backgroundZones)
    : _canvas(std::make_unique<DrawingCanvas>(border, stored, backgroundZones)),
      _mainCamera(&Kestrel::Service::ServiceContainer::PermanentServices().GetService<MainCamera>()) {}

// The call is qualified because a destructor does not reach derived overrides. The derived
// destructors have run their own Dispose by now, so this one normally finds the work done.
PainterBase::~PainterBase() { PainterBase::Dispose(); }

void PainterBase::SetPencil(const DrawingPencil& pencil) {
    _currentColor = Color32(pencil.Color);
    Platform::Texture2D* pattern = pencil.Pattern.Get();
    if (pattern == nullptr) {
        if (!_madeUpTexture) _madeUpTexture = Platform::Texture2D::Create(2, 2, "PencilTexture");
        pattern = _madeUpTexture.Get();
    }
    // This changes the pattern texture itself, and the setting stays on it after another pencil is
    // chosen.
    pattern->SetFilter(Platform::FilterMode::Point);
    std::vector<Color32> buffer = pattern->Pixels();
    // Plain white leaves the tint unchanged when multiplied, so the fill comes out in the pencil's
    // own colour. Only the copied buffer is whitened, not the texture.
    if (!pencil.Pattern) std::fill(buffer.begin(), buffer.end(), Color32(255, 255, 255, 255));
    _pencilTexture = *pattern;
    _pencilTextureBuffer = std::move(buffer);
    _pencil = pencil;
}

// The result is not clamped to the page, so callers must handle points outside it.
Vector2 PainterBase::GetTexturePosition(Vector2 screenPoint) const {
    const Vector3 world = _mainCamera->ScreenToWorldPoint(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    return _canvas->GetCurrentTexturePosition(world);
}

// The position in the flag list is the canvas buffer index, which is why both painters size the
// list by BufferLength. The scan covers the whole page, so it runs once at the end of a gesture
// and not on each move.
std::vector<Vector3> PainterBase::MarkedPoints(const std::vector<bool>& marked) const {
    std::vector<Vector3> points;
    for (std::size_t i = 0; i < marked.size(); ++i)
        if (marked[i]) points.push_back(_canvas->GetPixelPosition(static_cast<int>(i)));
    return points;
}

// This is where _disposed is set. The overrides test it first and call this last, so that they
// still do their own cleanup. Only the made-up texture is destroyed, because the patterns belong
// to the content.
void PainterBase::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_canvas) _canvas->Dispose();
    if (_madeUpTexture) Platform::EngineObject::Destroy(_madeUpTexture);
}

// ---- FillPainter ----

FillPainter::FillPainter(Platform::SpriteRenderer& border, PointerEventProxyComponent& drawingZone, const Platform::Texture2D* stored,
                         std::span<const Platform::Vector2Int> backgroundZones)
    : PainterBase(border, stored, backgroundZones), _drawingZone(drawingZone) {
    _pointerDownToken = drawingZone.PointerDown.Add([this](Platform::PointerEventData& e) { HandlePointerDown(e); });
    _discarded.assign(static_cast<std::size_t>(_canvas->BufferLength()), false);
}

FillPainter::~FillPainter() { FillPainter::Dispose(); }

void FillPainter::HandlePointerDown(Platform::PointerEventData& e) {
    if (Locked || _disposed) return;
    // The old fade writes to the same canvas, so it has to end before new pixels are marked.
    _fadeTween.Kill(true);
    std::fill(_discarded.begin(), _discarded.end(), false);
    InvokeDraw(1.0f);
    const Vector2 p = GetTexturePosition(e.position);
    const int cx = static_cast<int>(p.x);
    const int cy = static_cast<int>(p.y);
    const int zone = _canvas->SeekNearestDrawableZone(cx, cy);
    _currentDrawingZone = zone;
    Platform::Debug::Log(Platform::Format("Zone = {0} Point {1};{2}", zone, cx, cy));
    // Zones below 2 cannot be filled. The press then ends without an end-draw report, although
    // InvokeDraw has already run.
    if (zone < 2) return;
    Fill(zone, cx, cy);
    const std::vector<Vector3> points = MarkedPoints(_discarded);
    _canvas->ApplyMarkedPixelChanges();
    DrawingCanvas* canvas = _canvas.get();
    // The callback holds a bare canvas pointer, which is valid only while the canvas lives;
    // Dispose therefore kills the fade before the base lets the canvas go.
    _fadeTween = Platform::Tweens::Value<float>(0.0f, 1.0f, FadeSeconds, [canvas](float value) { canvas->ApplyFade(value); });
    // Reported at once, while the fade is still running.
    InvokeEndDraw(std::vector<int>{zone}, points);
}

void FillPainter::Fill(int zone, int cx, int cy) {
    DrawingCanvas& canvas = *_canvas;
    const Platform::Texture2D* pattern = PencilTexture();
    const int pw = pattern != nullptr ? pattern->width() : 1;
    const int ph = pattern != nullptr ? pattern->height() : 1;
    const std::span<const Color32> buffer = PencilTextureBuffer();
    // Without a pencil the sizes default to 1 x 1 while the buffer is empty, so 0 differs from 1
    // and the fill stops here.
    if (buffer.size() != static_cast<std::size_t>(pw) * static_cast<std::size_t>(ph)) return;  // no pencil chosen yet
    const bool sparkles = Pencil().HasSparkles;
    const Platform::Color tint = CurrentColor();
    // The search square is cut to the page, which keeps the indices below in range and the
    // remainders non-negative. Zone pixels farther than FillReach from the press on either axis
    // stay as they are.
    const int x0 = std::max(cx - FillReach, 0), x1 = std::min(cx + FillReach, canvas.width() - 1);
    const int y0 = std::max(cy - FillReach, 0), y1 = std::min(cy + FillReach, canvas.height() - 1);
    const std::span<const int> zones = canvas.Zones();
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            const int index = canvas.GetIndexInBuffer(x, y);
            // Membership is by zone number alone, with no check that pixels connect, so separate
            // patches with the same number inside the square are filled together.
            if (zones[static_cast<std::size_t>(index)] != zone) continue;
            _discarded[static_cast<std::size_t>(index)] = true;
            // Tiling starts at the page's origin, not at the press, so neighbouring fills with one
            // pattern line up. With a 64 x 64 pattern, pixel (130, 70) reads column 2 of row 6,
            // index 2 + 6 * 64 = 386.
            const Color32 pixel = buffer[static_cast<std::size_t>(x % pw + (y % ph) * pw)];
            Color32 color = pixel;
            if (!sparkles) {
                color = Color32(static_cast<Platform::Color>(pixel) * tint);
                // Alpha becomes all or nothing: a pattern pixel of alpha 40 ends at 255, and one
                // of 0 stays 0, whatever the pencil's alpha.
                color.a = pixel.a != 0 ? 255 : 0;
            }
            canvas.MarkPixelToChange(x, y, color, true);
        }
    }
}

void FillPainter::Dispose() {
    if (_disposed) return;
    // The component may have been destroyed with its scene, in which case there is nothing to
    // unsubscribe from.
    if (PointerEventProxyComponent* zone = _drawingZone.Get()) zone->PointerDown.Remove(_pointerDownToken);
    _fadeTween.Kill();
    PainterBase::Dispose();
}

// ---- Painter ----

Painter::Painter(Platform::SpriteRenderer& border, PointerEventProxyComponent& drawingZone, const Platform::Texture2D* stored,
                 std::span<const Platform::Vector2Int> backgroundZones)
    : PainterBase(border, stored, backgroundZones), _drawingZone(drawingZone) {
    // Dispose removes these tokens by index, so the order here and there must match.
    _tokens.push_back(drawingZone.PointerDown.Add([this](Platform::PointerEventData& e) { HandlePointerDown(e); }));
    _tokens.push_back(drawingZone.BeginDrag.Add([this](Platform::PointerEventData& e) { HandleBeginDrag(e); }));
    _tokens.push_back(drawingZone.Drag.Add([this](Platform::PointerEventData& e) { HandleDrag(e); }));
    _tokens.push_back(drawingZone.EndDrag.Add([this](Platform::PointerEventData& e) { HandleEndDrag(e); }));
    _discarded.assign(static_cast<std::size_t>(_canvas->BufferLength()), false);
}

Painter::~Painter() { Painter::Dispose(); }

// Starts a stroke from code in free mode, where the brush may cross zones, and then joins the
// press position to the current one.
void Painter::InvokeBeginDraw(Platform::PointerEventData& e) {
    BeginDraw(e, false);
    HandleBeginDrag(e);
}
void Painter::InvokeDraw(Platform::PointerEventData& e) { HandleDrag(e); }
void Painter::InvokeEndDraw(Platform::PointerEventData& e) { HandleEndDrag(e); }

bool Painter::IsDrawableZone() const noexcept {
    // In zone mode a stroke that began without a drawable zone stays dead for its whole drag; in
    // free mode only the lock counts.
    if (_useCurrentDrawingZone && _currentDrawingZone <= 1) return false;
    return !Locked;
}

void Painter::BeginDraw(Platform::PointerEventData& e, bool useZone) {
    if (Locked || _disposed) return;
    _fadeTween.Kill(true);
    std::fill(_discarded.begin(), _discarded.end(), false);
    // Lets the drag begin with the first movement instead of after the event system's threshold
    // distance.
    e.useDragThreshold = false;
    const Vector2 p = GetTexturePosition(e.position);
    const int cx = static_cast<int>(p.x);
    const int cy = static_cast<int>(p.y);
    // Starting from -1 makes a lookup that sets no zone count as a miss, which leads to the
    // nearest-zone search below.
    int zone = -1;
    _canvas->GetZoneSafe(cx, cy, zone);
    Platform::Debug::Log(Platform::Format("Pos {0} Zone {1}", p.ToString(), zone));
    _useCurrentDrawingZone = useZone;
    _currentDrawingZone = zone;
    _currentDrawingZones.clear();
    if (zone <= 1) {
        _currentDrawingZone = _canvas->SeekNearestDrawableZone(cx, cy);
        // The low zone number stays stored, and through IsDrawableZone it makes the drag handlers
        // ignore the rest of this stroke.
        if (_currentDrawingZone <= 1 && _useCurrentDrawingZone) return;
    }
    Paint(p, BrushRadius);
    InvokeDraw(1.0f);
    _canvas->ApplyMarkedPixelChanges();
}

void Painter::HandleBeginDrag(Platform::PointerEventData& e) {
    if (!IsDrawableZone() || _disposed) return;
    // Starts at the press position to cover whatever the pointer travelled before the drag was
    // recognised.
    PaintBetween(GetTexturePosition(e.pressPosition), GetTexturePosition(e.position), BrushRadius);
    _canvas->ApplyMarkedPixelChanges();
    InvokeDraw(1.0f);
}

void Painter::HandleDrag(Platform::PointerEventData& e) {
    if (!IsDrawableZone() || _disposed) return;
    // Subtracting the delta gives the previous pointer position, so segments join: at (120, 50)
    // with a delta of (20, 0) the stroke runs from (100, 50).
    PaintBetween(GetTexturePosition(e.position - e.delta), GetTexturePosition(e.position), BrushRadius);
    _canvas->ApplyMarkedPixelChanges();
    InvokeDraw(1.0f);
}

void Painter::HandleEndDrag(Platform::PointerEventData& e) {
    if (!IsDrawableZone() || _disposed) return;
    PaintBetween(GetTexturePosition(e.position - e.delta), GetTexturePosition(e.position), BrushRadius);
    _canvas->ApplyMarkedPixelChanges();
    const std::vector<Vector3> points = MarkedPoints(_discarded);
    Platform::Debug::Log(Platform::Format("Discarded {0}", points.size()));
    DrawingCanvas* canvas = _canvas.get();
    _fadeTween = Platform::Tweens::Value<float>(0.0f, 1.0f, FadeSeconds, [canvas](float value) { canvas->ApplyFade(value); });
    // Paint collects zones only in free mode, so in zone mode the list is still empty here and
    // receives its single zone.
    if (_useCurrentDrawingZone) _currentDrawingZones.push_back(_currentDrawingZone);
    InvokeEndDraw(_currentDrawingZones, points);
}

void Painter::PaintBetween(Vector2 a, Vector2 b, int radius) {
    const float d = Vector2::Distance(a, b);
    if (!(d > 0.0f)) {
        Paint(a, radius);
        return;
    }
    // Stamps the brush every 10 pixels. For a distance of 25 the step is 0.4, giving stamps at 0,
    // 10 and 20; the end point gets one only when a step lands on it.
    for (float t = 0.0f; t <= 1.0f; t += 10.0f / d) Paint(a + (b - a) * t, radius);
}

void Painter::Paint(Vector2 p, int radius) {
    DrawingCanvas& canvas = *_canvas;
    const Platform::Texture2D* pattern = PencilTexture();
    if (pattern == nullptr) return;
    const int pw = pattern->width(), ph = pattern->height();
    const std::span<const Color32> brush = PencilTextureBuffer();
    const Color32 color = CurrentColor();
    const int ix = static_cast<int>(p.x), iy = static_cast<int>(p.y);
    for (int x = ix - radius; x <= ix + radius; ++x) {
        for (int j = -radius; j <= radius; ++j) {
            const int y = iy + j;
            if (x < 0 || y < 0 || x >= canvas.width() || y >= canvas.height()) continue;
            // The pattern is a brush mask centred on the point; outside it nothing is laid.
            const int bx = (x - ix) + pw / 2, by = j + ph / 2;
            // Only the pattern's alpha is used, as the brush's shape; the colour comes from the
            // pencil. With a 32-pixel-wide pattern the centre reads column 16.
            const int brushAlpha = (bx >= 0 && by >= 0 && bx < pw && by < ph) ? brush[static_cast<std::size_t>(bx + by * pw)].a : 0;
            const int zone = canvas.GetZoneAtPoint(x, y);
            // Zone mode lets paint through in the stroke's own zone alone, free mode everywhere
            // except zone 1.
            const bool masked = _useCurrentDrawingZone ? zone == _currentDrawingZone : zone != 1;
            // The two alphas multiply as ints, so nothing overflows before the division: 128 * 128
            // / 255 gives 64.
            canvas.MarkPixelToChange(x, y, Color32(color.r, color.g, color.b, static_cast<std::uint8_t>(brushAlpha * color.a / 255)), masked);
            // Here the flags mean the opposite of those in FillPainter: they record pixels under
            // the brush square that the mask refused.
            if (!masked) _discarded[static_cast<std::size_t>(canvas.GetIndexInBuffer(x, y))] = true;
            // Adds each zone once per stroke. The whole brush square counts, even where the
            // pattern's alpha is 0.
            if (zone != 1 && !_useCurrentDrawingZone &&
                std::find(_currentDrawingZones.begin(), _currentDrawingZones.end(), zone) == _currentDrawingZones.end()) {
                _currentDrawingZones.push_back(zone);
                Platform::Debug::Log(Platform::Format("New zone {0}", zone));
            }
        }
    }
}

void Painter::Dispose() {
    if (_disposed) return;
    if (PointerEventProxyComponent* zone = _drawingZone.Get()) {
        zone->PointerDown.Remove(_tokens[0]);
        zone->BeginDrag.Remove(_tokens[1]);
        zone->Drag.Remove(_tokens[2]);
        zone->EndDrag.Remove(_tokens[3]);
    }
    // The fade must stop before the base disposes the canvas it writes to.
    _fadeTween.Kill();
    PainterBase::Dispose();
}

}  // namespace Parlorama
