/*
 * Turns an outline picture into a page that can be painted region by region. The constructor
 * classifies pixels by alpha, flood-fills the zones, then lets line pixels beside a zone join it
 * so that paint reaches under the outline. Painting goes through MarkPixelToChange, which changes
 * the buffers without touching the texture; ApplyMarkedPixelChanges, ApplyFade or Clear then bring
 * the shown buffer to the screen. The zone map, the target and the shown buffer share one index
 * and one length, so the loops walk them side by side.
 */
#include "app/minigames/drawing/DrawingCanvas.h"

#include <algorithm>
#include <array>
#include <climits>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Rect.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Format.h"

namespace Parlorama {

using Platform::Color32;
using Platform::Vector2;
using Platform::Vector2Int;
using Platform::Vector3;

namespace {

// Lines are the border pixels above this alpha.
constexpr int kLineAlpha = 220;
// How far a tap on a line looks for a region.
constexpr int kSeekRadius = 9;

}  // namespace

DrawingCanvas::DrawingCanvas(Platform::SpriteRenderer& border, const Platform::Texture2D* stored,
                             std::span<const Vector2Int> backgroundZones) {
    Platform::Sprite* borderSprite = border.sprite();
    Platform::Texture2D* borderTexture = borderSprite != nullptr ? borderSprite->texture() : nullptr;
    if (borderTexture == nullptr) throw Platform::ArgumentException("The border renderer has no sprite with a texture", "border");
    _width = borderTexture->width();
    _height = borderTexture->height();
    _pixelsPerUnit = borderSprite->pixelsPerUnit();
    // Read first: an unreadable border leaves nothing behind.
    _buffer = borderTexture->Pixels();

    // The copy gets the same parent as the border, so both keep the same placement; its sprite,
    // tint and sorting order are replaced below.
    Platform::SceneNode& copy =
        Platform::EngineObject::Instantiate(border.sceneNode(), border.sceneNode().transform().parent());
    _drawingSpriteRenderer = Platform::Ref<Platform::SpriteRenderer>(copy.GetComponent<Platform::SpriteRenderer>());

    _drawingTexture = Platform::Texture2D::Create(_width, _height, "DrawingTexture");
    const auto length = static_cast<std::size_t>(BufferLength());
    _buffer2.assign(length, InitialColor);
    _zoneBuffer.assign(length, 0);
    // _buffer still holds the border's pixels here, so each alpha must be read before the entry is
    // overwritten with the empty colour. Alpha 221 makes a line (-1); 220 stays open (0) for the
    // fill.
    for (std::size_t i = 0; i < length; ++i) {
        _zoneBuffer[i] = _buffer[i].a > kLineAlpha ? -1 : 0;
        _buffer[i] = InitialColor;
    }
    ApplyMarkedPixelChanges();

    Platform::Sprite& sprite = Platform::Sprite::Create(*_drawingTexture, Platform::Rect(0, 0, static_cast<float>(_width), static_cast<float>(_height)),
                                                        Vector2(0.5f, 0.5f), _pixelsPerUnit);
    if (Platform::SpriteRenderer* renderer = _drawingSpriteRenderer.Get()) {
        renderer->SetSprite(sprite);
        // A white tint shows the painted colours as they are, whatever tint came over from the
        // border.
        renderer->SetColor(Platform::Color::white);
        renderer->SetSortingOrder(border.sortingOrder() - 1);
    }
    // Taken once: the conversions between world and pixels keep using these bounds even if the
    // border moves later.
    _drawingBounds = border.bounds();

    CreateZones(backgroundZones);

    if (stored != nullptr) {
        if (stored->width() == _width && stored->height() == _height) {
            // Target and shown colours start out equal, so a fade has nothing to change until
            // something is painted.
            _buffer = stored->Pixels();
            _buffer2 = _buffer;
            ApplyMarkedPixelChanges();
        } else {
            Platform::Debug::LogWarning(Platform::Format("[Drawing] Stored picture {0}x{1} does not fit the page {2}x{3}; the page starts empty",
                                                         stored->width(), stored->height(), _width, _height));
        }
    }
}

DrawingCanvas::~DrawingCanvas() { Dispose(); }

Platform::Sprite* DrawingCanvas::DrawingSprite() const noexcept {
    Platform::SpriteRenderer* renderer = _drawingSpriteRenderer.Get();
    return renderer != nullptr ? renderer->sprite() : nullptr;
}

void DrawingCanvas::CreateZones(std::span<const Vector2Int> seeds) {
    int count = 0;
    for (const Vector2Int& seed : seeds) {
        if (seed.x < 0 || seed.y < 0 || seed.x >= _width || seed.y >= _height) {
            Platform::Debug::LogWarning(Platform::Format("[Drawing] Background seed {0};{1} lies outside the {2}x{3} picture", seed.x, seed.y, _width, _height));
            continue;
        }
        // Every seeded region gets the same number 1. A seed on a line (-1) or in a region already
        // filled by an earlier seed (1) is passed over.
        if (_zoneBuffer[static_cast<std::size_t>(GetIndexInBuffer(seed.x, seed.y))] == 0) {
            count = 1;
            FillZone(1, seed.x, seed.y);
        }
    }
    // Columns left to right, each from the bottom up: regions are numbered as first met.
    for (int x = 0; x < _width; ++x) {
        // With count at 1 after the seeds, three closed regions become 2, 3 and 4 and the total is
        // 4, the background included.
        for (int y = 0; y < _height; ++y) {
            if (_zoneBuffer[static_cast<std::size_t>(GetIndexInBuffer(x, y))] == 0) {
                ++count;
                FillZone(count, x, y);
            }
        }
    }
    // Has to follow the numbering: a neighbour still at 0 would pass the vote's test for negative
    // zones and be counted as a zone.
    CorrectBorders();
    _totalZoneCount = count;
}

// Fills the open pixels connected through their four sides; a diagonal gap between line pixels is
// not crossed. An explicit stack keeps large regions off the call stack. zoneId must not be 0,
// since a filled pixel would still look open and the loop would not end.
void DrawingCanvas::FillZone(int zoneId, int x, int y) {
    _stack.clear();
    _stack.emplace_back(x, y);
    while (!_stack.empty()) {
        const Vector2Int p = _stack.back();
        _stack.pop_back();
        int& zone = _zoneBuffer[static_cast<std::size_t>(GetIndexInBuffer(p.x, p.y))];
        // Stops at lines and drops pixels that several neighbours pushed before they were filled.
        if (zone != 0) continue;
        zone = zoneId;
        if (p.x > 0) _stack.emplace_back(p.x - 1, p.y);
        if (p.x < _width - 1) _stack.emplace_back(p.x + 1, p.y);
        if (p.y > 0) _stack.emplace_back(p.x, p.y - 1);
        if (p.y < _height - 1) _stack.emplace_back(p.x, p.y + 1);
    }
}

// Each line pixel takes the zone found most often in its 3x3 surroundings. One pass moves zones in
// by one pixel: of a line three pixels wide, both outer columns join their neighbours and the
// middle one stays -1.
void DrawingCanvas::CorrectBorders() {
    // Decided on the map as it is before the pass; written afterwards.
    std::vector<std::pair<int, int>> winners;
    for (int x = 0; x < _width; ++x) {
        for (int y = 0; y < _height; ++y) {
            const int index = GetIndexInBuffer(x, y);
            if (_zoneBuffer[static_cast<std::size_t>(index)] != -1) continue;
            std::array<std::pair<int, int>, 9> counts{};  // (zone, count) in the order first met
            int distinct = 0;
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    int zone = -1;
                    GetZoneSafe(x + dx, y + dy, zone);
                    if (zone < 0) continue;
                    int k = 0;
                    while (k < distinct && counts[static_cast<std::size_t>(k)].first != zone) ++k;
                    if (k == distinct) counts[static_cast<std::size_t>(distinct++)] = {zone, 0};
                    ++counts[static_cast<std::size_t>(k)].second;
                }
            }
            if (distinct == 0) continue;
            int best = 0;
            // The strict comparison leaves a tie with the zone met first, and the left column is
            // read first: a one-pixel vertical line with three pixels of zone 2 on its left and
            // three of zone 3 on its right goes to 2.
            for (int k = 1; k < distinct; ++k)
                if (counts[static_cast<std::size_t>(k)].second > counts[static_cast<std::size_t>(best)].second) best = k;
            winners.emplace_back(index, counts[static_cast<std::size_t>(best)].first);
        }
    }
    for (const auto& [index, zone] : winners) _zoneBuffer[static_cast<std::size_t>(index)] = zone;
}

int DrawingCanvas::GetZoneAtPoint(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        throw Platform::ArgumentOutOfRangeException(Platform::Format("Point {0};{1} lies outside the {2}x{3} picture", x, y, _width, _height));
    return _zoneBuffer[static_cast<std::size_t>(GetIndexInBuffer(x, y))];
}

int DrawingCanvas::GetZoneSafe(int x, int y, int& zone) const noexcept {
    zone = (x < 0 || y < 0 || x >= _width || y >= _height) ? -1 : _zoneBuffer[static_cast<std::size_t>(GetIndexInBuffer(x, y))];
    return zone;
}

// The background counts when tapped directly but not on the rings, so a tap on a line beside it
// still looks for a paintable region.
int DrawingCanvas::SeekNearestDrawableZone(int centerX, int centerY) const noexcept {
    int zone = -1;
    if (GetZoneSafe(centerX, centerY, zone) > 0) return zone;
    // Rings are square and grow outwards: a region 3 pixels to the left is found before one 5
    // pixels to the right.
    for (int r = 1; r <= kSeekRadius; ++r) {
        for (int j = -r; j < r; ++j) {
            if (GetZoneSafe(centerX - r, centerY + j, zone) >= 2) return zone;
            if (GetZoneSafe(centerX + r, centerY + j, zone) >= 2) return zone;
            if (GetZoneSafe(centerX + j, centerY - r, zone) >= 2) return zone;
            if (GetZoneSafe(centerX + j, centerY + r, zone) >= 2) return zone;
        }
    }
    return -1;
}

void DrawingCanvas::MarkPixelToChange(int x, int y, Color32 color, bool masked) {
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        throw Platform::ArgumentOutOfRangeException(Platform::Format("Pixel {0};{1} lies outside the {2}x{3} picture", x, y, _width, _height));
    // d stays at INT_MAX away from the edges, which gives alpha 255 without the multiplication. In
    // the band it is the distance to the nearer edge: x = 5 gives 5 * 255 / 20 = 63, x = 0 gives
    // 0. This alpha replaces the pixel's old one; the paint's own alpha only weighs the colours.
    int d = INT_MAX;
    if (x < BorderWidth || x > _width - BorderWidth) d = std::min(x, _width - x);
    if (y < BorderWidth || y > _height - BorderWidth) d = std::min({d, y, _height - y});
    const int alpha = d > BorderWidth ? 255 : d * 255 / BorderWidth;
    const int a = color.a;
    const auto blend = [&](Color32 base) {
        // Both shares are truncated separately: 249 under 100 at alpha 128 gives 124 + 50 = 174.
        const auto mix = [a](int b, int c) { return static_cast<std::uint8_t>(b * (255 - a) / 255 + c * a / 255); };
        return Color32(mix(base.r, color.r), mix(base.g, color.g), mix(base.b, color.b), static_cast<std::uint8_t>(alpha));
    };
    const auto i = static_cast<std::size_t>(GetIndexInBuffer(x, y));
    if (masked) {
        // The old target must be saved before the next line overwrites it, or the new colour would
        // show at once with nothing left to fade.
        _buffer2[i] = _buffer[i];
        _buffer[i] = blend(_buffer[i]);
    } else {
        _buffer2[i] = blend(_buffer2[i]);
    }
}

void DrawingCanvas::ApplyMarkedPixelChanges() {
    if (Platform::Texture2D* texture = _drawingTexture.Get()) {
        texture->WritePixels(_buffer2);
        texture->Upload();
    }
}

void DrawingCanvas::ApplyFade(float value) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    // Going from 100 to 200 by 0.25 gives 125. Truncation can hold a rising channel just short, as
    // 199 towards 200 by 0.5 stays 199, so a fade should end with value 1 to land on the target.
    const auto step = [v](std::uint8_t s, std::uint8_t t) {
        return static_cast<std::uint8_t>(static_cast<float>(s) + static_cast<float>(t - s) * v);
    };
    for (std::size_t i = 0; i < _buffer2.size(); ++i) {
        Color32& s = _buffer2[i];
        const Color32 t = _buffer[i];
        s = Color32(step(s.r, t.r), step(s.g, t.g), step(s.b, t.b), step(s.a, t.a));
    }
    ApplyMarkedPixelChanges();
}

void DrawingCanvas::Clear() {
    for (std::size_t i = 0; i < _buffer.size(); ++i) {
        if (_zoneBuffer[i] == 0) continue;
        _buffer[i] = InitialColor;
        _buffer2[i] = InitialColor;
    }
    ApplyMarkedPixelChanges();
}

// Not clamped: a point outside the bounds gives a position outside the texture, which callers must
// check. With min.x -2, size.x 4 and width 800, world x 0 becomes 400.
Vector2 DrawingCanvas::GetCurrentTexturePosition(Vector3 world) const noexcept {
    const Vector3 min = _drawingBounds.min();
    const Vector3 size = _drawingBounds.size();
    return {(world.x - min.x) * static_cast<float>(_width) / size.x, (world.y - min.y) * static_cast<float>(_height) / size.y};
}

// Undoes GetIndexInBuffer: at width 800, index 1605 is x 5, y 2. The result is the pixel's lower
// left corner, not its centre.
Vector3 DrawingCanvas::GetPixelPosition(int index) const noexcept {
    const int x = index % _width;
    const int y = index / _width;
    const Vector3 min = _drawingBounds.min();
    const Vector3 size = _drawingBounds.size();
    return {min.x + size.x * static_cast<float>(x) / static_cast<float>(_width),
            min.y + size.y * static_cast<float>(y) / static_cast<float>(_height), min.z};
}

std::vector<Vector3> DrawingCanvas::GetZoneWorldPoints(int zoneId) const {
    std::vector<Vector3> points;
    for (std::size_t i = 0; i < _zoneBuffer.size(); ++i)
        if (_zoneBuffer[i] == zoneId) points.push_back(GetPixelPosition(static_cast<int>(i)));
    return points;
}

std::vector<int> DrawingCanvas::GetDrawnZones() const {
    std::vector<int> zones;
    std::vector<bool> seen(static_cast<std::size_t>(std::max(_totalZoneCount, 0)) + 1, false);
    for (std::size_t i = 0; i < _zoneBuffer.size(); ++i) {
        const int zone = _zoneBuffer[i];
        // Reads the target, so a region counts as drawn before its fade has finished.
        if (zone < 2 || _buffer[i].a == 0) continue;
        // SetTotalZoneCount may have set a total below the numbers in the map, so the list grows
        // when needed.
        if (static_cast<std::size_t>(zone) >= seen.size()) seen.resize(static_cast<std::size_t>(zone) + 1, false);
        if (seen[static_cast<std::size_t>(zone)]) continue;
        seen[static_cast<std::size_t>(zone)] = true;
        zones.push_back(zone);
    }
    return zones;
}

Platform::Sprite& DrawingCanvas::GetSpriteWithWhiteZones() {
    if (!_spriteWithWhiteZones || !_whiteZonesTexture) {
        Platform::Texture2D& texture = Platform::Texture2D::Create(_width, _height, "SpriteWithWhiteZones");
        _whiteZonesTexture = texture;
        _spriteWithWhiteZones = Platform::Sprite::Create(texture, Platform::Rect(0, 0, static_cast<float>(_width), static_cast<float>(_height)),
                                                         Vector2(0.5f, 0.5f), _pixelsPerUnit);
    }
    // Works on a copy, so the whitening never reaches the target. It goes pixel by pixel: bare
    // spots in a partly painted zone turn white too, while lines and background keep their
    // colours.
    std::vector<Color32> pixels = _buffer;
    for (std::size_t i = 0; i < pixels.size(); ++i)
        if (_zoneBuffer[i] >= 2 && pixels[i].a == 0) pixels[i] = Color32(255, 255, 255, 255);
    Platform::Texture2D& texture = *_whiteZonesTexture;
    texture.WritePixels(pixels);
    texture.Upload();
    return *_spriteWithWhiteZones;
}

void DrawingCanvas::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_drawingTexture) Platform::EngineObject::Destroy(_drawingTexture);
    if (_whiteZonesTexture) Platform::EngineObject::Destroy(_whiteZonesTexture);
}

}  // namespace Parlorama
