#pragma once
// DrawingCanvas: the pixel model of one colouring page. The border picture (opaque outlines)
// gets a paint layer right below it: a texture of its size with two buffers behind it, the
// target colours and the colours shown now (a fill writes the target and lets the shown colours
// fade towards it), and a zone map built once from the outlines: -1 line, 1 background (the
// regions of the seeds), 2 and up the paintable regions. Pixels are indexed x + y * width,
// row 0 at the bottom.

#include <span>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector2Int.h"
#include "platform/engine/Vector3.h"

namespace Parlorama {

class DrawingCanvas {
public:
    // Width of the band along the texture's edges where painted alpha fades out.
    static constexpr int BorderWidth = 20;
    // What an empty page shows: cream, fully transparent.
    static constexpr Platform::Color32 InitialColor{249, 241, 216, 0};

    // Copies the border renderer's node as the paint layer (one sorting step below it), builds the
    // zones from the border texture's alpha and restores the stored picture when it has the
    // border's size. InvalidOperationException when the border texture cannot be read;
    // ArgumentException when the renderer has no sprite with a texture.
    DrawingCanvas(Platform::SpriteRenderer& border, const Platform::Texture2D* stored,
                  std::span<const Platform::Vector2Int> backgroundZones);
    DrawingCanvas(const DrawingCanvas&) = delete;
    DrawingCanvas& operator=(const DrawingCanvas&) = delete;
    ~DrawingCanvas();

    int width() const noexcept { return _width; }
    int height() const noexcept { return _height; }
    int BufferLength() const noexcept { return _width * _height; }
    int TotalZoneCount() const noexcept { return _totalZoneCount; }
    void SetTotalZoneCount(int count) noexcept { _totalZoneCount = count; }

    // Null once disposed.
    Platform::Texture2D* DrawingTexture() const noexcept { return _drawingTexture.Get(); }
    Platform::Sprite* DrawingSprite() const noexcept;
    Platform::SpriteRenderer* DrawingSpriteRenderer() const noexcept { return _drawingSpriteRenderer.Get(); }

    // ArgumentOutOfRangeException outside the texture.
    int GetZoneAtPoint(int x, int y) const;
    // The zone, or -1 outside the texture; the same value is stored in zone.
    int GetZoneSafe(int x, int y, int& zone) const noexcept;
    // The zone a tap at (centerX, centerY) paints: the zone there when it is not a line (1 for the
    // background), else the first region of 2 or more on the rings of 1 to 9 pixels around; -1.
    int SeekNearestDrawableZone(int centerX, int centerY) const noexcept;
    int GetIndexInBuffer(int x, int y) const noexcept { return x + y * _width; }

    // Writes one pixel (inside the texture; ArgumentOutOfRangeException otherwise): the colour
    // blended over the pixel by its alpha, with the alpha of the edge band. Masked: into the
    // target, the shown pixel becoming the old target (a fade shows it); else into the shown
    // pixel only (a fade takes it back).
    void MarkPixelToChange(int x, int y, Platform::Color32 color, bool masked);
    // Uploads the shown colours.
    void ApplyMarkedPixelChanges();
    // Every shown pixel moves by value (clamped to 0..1) of its way to the target; then uploads.
    void ApplyFade(float value);
    // Both buffers back to the initial colour; uploads.
    void Clear();

    Platform::Vector2 GetCurrentTexturePosition(Platform::Vector3 world) const noexcept;
    Platform::Vector3 GetPixelPosition(int index) const noexcept;
    std::vector<Platform::Vector3> GetZoneWorldPoints(int zoneId) const;
    // Zones of 2 and up holding a pixel whose target alpha is not 0, in the order of their first one.
    std::vector<int> GetDrawnZones() const;
    // The page with every empty zone white (made on first call, refreshed on each).
    Platform::Sprite& GetSpriteWithWhiteZones();

    std::span<const Platform::Color32> TargetPixels() const noexcept { return _buffer; }
    std::span<const Platform::Color32> ShownPixels() const noexcept { return _buffer2; }
    std::span<const int> Zones() const noexcept { return _zoneBuffer; }

    // Destroys the paint texture and the white-zones texture; a second call does nothing.
    void Dispose();

private:
    void CreateZones(std::span<const Platform::Vector2Int> seeds);
    void FillZone(int zoneId, int x, int y);
    void CorrectBorders();

    Platform::Bounds _drawingBounds;
    std::vector<Platform::Color32> _buffer;
    std::vector<Platform::Color32> _buffer2;
    std::vector<int> _zoneBuffer;
    Platform::Ref<Platform::SpriteRenderer> _drawingSpriteRenderer;
    Platform::Ref<Platform::Texture2D> _drawingTexture;
    int _totalZoneCount = 0;
    std::vector<Platform::Vector2Int> _stack;
    Platform::Ref<Platform::Sprite> _spriteWithWhiteZones;
    Platform::Ref<Platform::Texture2D> _whiteZonesTexture;
    int _width = 0;
    int _height = 0;
    float _pixelsPerUnit = 100.0f;
    bool _disposed = false;
};

}  // namespace Parlorama
