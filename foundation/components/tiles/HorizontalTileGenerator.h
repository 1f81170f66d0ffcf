#pragma once
// HorizontalTileGenerator<TTile, TSource>: fills the horizontal span its camera sees, plus
// ExtraTiles cells on each side, with tiles in cells of TileSize.x world units, so that a scene
// scrolls sideways without end. Each empty cell gets a source chosen at random among those its
// two neighbours do not hold (where Tiles allows it) and a tile made from it, or an out-of-span
// tile of that source moved there. Subclasses say what a tile is (SetX, CreateInstance,
// SetCaption). Fills run on creation and after each frame's updates.
//
// A tile whose content is gone (destroyed) counts as no tile and is forgotten. No fill is made
// while the cell width is not a finite number above 0 or Tiles is empty (one warning each).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Vector2.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Corvane::Lib::TileGenerator {

template <class TTile, class TSource>
class HorizontalTileGenerator : public Platform::Behaviour {
public:
    class Tile {
    public:
        Tile(TTile content, TSource source) : content_(std::move(content)), source_(std::move(source)) {}
        int Position = 0;
        const TTile& Content() const noexcept { return content_; }
        const TSource& Source() const noexcept { return source_; }

    private:
        TTile content_;
        TSource source_;
    };

    // Editor-set.
    std::vector<TSource> Tiles;
    Platform::Vector2 TileSize;
    int ExtraTiles = 0;

    // TileSize.x over the generator's world scale on x.
    float ScaledTileWidth() const { return TileSize.x / transform().lossyScale().x; }

    // Fills for targetCamera from the generator's present place.
    void Init(Platform::Camera& targetCamera) {
        _lastOffset = transform().position().x;
        _cachedCamera = Platform::Ref<Platform::Camera>(&targetCamera);
        Fill();
    }

    // Every tile made so far, in order of creation.
    const std::vector<Tile>& CurrentTiles() const noexcept { return _currentTiles; }

    // The first live tile of that cell, or null.
    const Tile* TileAt(int cellIndex) const {
        for (const Tile& tile : _currentTiles)
            if (tile.Position == cellIndex && IsPresent(tile.Content())) return &tile;
        return nullptr;
    }
    const TSource* SourceAt(int cellIndex) const {
        const Tile* tile = TileAt(cellIndex);
        return tile == nullptr ? nullptr : &tile->Source();
    }

    void Awake() override {
        _lastOffset = transform().position().x;
        Fill();
    }
    void LateUpdate() override { Fill(); }

    // One fill pass (Awake and LateUpdate run it).
    void Fill() {
        Platform::Camera* camera = FindCamera();
        if (camera == nullptr) return;
        const float w = ScaledTileWidth();
        if (!(w > 0.0f) || !std::isfinite(w)) {
            WarnOnce(_warnedWidth, "the tile width is not a finite number above 0; no tiles are made");
            return;
        }
        if (Tiles.empty()) {
            WarnOnce(_warnedEmpty, "Tiles is empty; no tiles are made");
            return;
        }
        const auto shift = static_cast<int>(std::floor((_lastOffset - transform().position().x) / w));
        const int left = static_cast<int>(std::floor(camera->ViewportToWorldPoint({0, 0, 0}).x / w)) - ExtraTiles + shift;
        const int right = static_cast<int>(std::ceil(camera->ViewportToWorldPoint({1, 1, 1}).x / w)) + ExtraTiles + shift;
        if (right < left) return;
        std::erase_if(_currentTiles, [](const Tile& tile) { return !IsPresent(tile.Content()); });
        for (int i = left; i <= right; ++i) {
            if (TileAt(i) != nullptr) continue;
            const TSource source = ChooseSource(i);
            if (Tile* reused = OutOfSpanTile(source, left, right)) {
                MoveTileTo(*reused, i);
            } else if (std::unique_ptr<Tile> made = CreateTile(source, i)) {
                _currentTiles.push_back(std::move(*made));
            }
        }
    }

protected:
    HorizontalTileGenerator() = default;
    HorizontalTileGenerator(const HorizontalTileGenerator& other)
        : Behaviour(other), Tiles(other.Tiles), TileSize(other.TileSize), ExtraTiles(other.ExtraTiles) {}

    virtual void SetX(const TTile& obj, float x) = 0;
    // An empty content when no tile could be made (the subclass says why).
    virtual TTile CreateInstance(const TSource& source) = 0;
    virtual void SetCaption(const TTile& obj, const std::string& addName) = 0;
    // Whether a and b are the same source.
    virtual bool SameSource(const TSource& a, const TSource& b) const = 0;
    static bool IsPresent(const TTile& content) { return static_cast<bool>(content); }

    // The tile, not yet in the list; null when CreateInstance made nothing.
    std::unique_ptr<Tile> CreateTile(const TSource& source, int position) {
        TTile content = CreateInstance(source);
        if (!IsPresent(content)) return nullptr;
        auto tile = std::make_unique<Tile>(std::move(content), source);
        MoveTileTo(*tile, position);
        return tile;
    }
    void MoveTileTo(Tile& tile, int position) {
        tile.Position = position;
        SetX(tile.Content(), ScaledTileWidth() * static_cast<float>(position));
        SetCaption(tile.Content(), std::to_string(position));
    }

    // The generator's scene's camera, found once; null (for this frame) while the scene loads
    // or has none (a warning each frame).
    Platform::Camera* FindCamera() {
        if (Platform::Camera* cached = _cachedCamera.Get()) return cached;
        const Platform::Scene scene = sceneNode().scene();
        if (!scene.isLoaded()) return nullptr;
        for (Platform::SceneNode* root : scene.GetRootSceneNodes()) {
            if (Platform::Camera* camera = root->GetComponentInChildren<Platform::Camera>()) {
                _cachedCamera = Platform::Ref<Platform::Camera>(camera);
                return camera;
            }
        }
        Platform::Debug::LogWarning("Scene '" + scene.name() + "' Root count = '" + std::to_string(scene.rootCount()) + "'",
                                    this);
        return nullptr;
    }

    float _lastOffset = 0.0f;

private:
    // Neither neighbour's source where Tiles allows it; any of Tiles otherwise.
    TSource ChooseSource(int cell) const {
        std::vector<const TSource*> excluded;
        if (const TSource* s = SourceAt(cell - 1)) excluded.push_back(s);
        if (const TSource* s = SourceAt(cell + 1)) excluded.push_back(s);
        if (excluded.size() < Tiles.size()) {
            // The distinct sources left, in the order of their first occurrence.
            std::vector<std::size_t> candidates;
            for (std::size_t k = 0; k < Tiles.size(); ++k) {
                const TSource& s = Tiles[k];
                const auto same = [&](const TSource* other) { return SameSource(s, *other); };
                if (std::any_of(excluded.begin(), excluded.end(), same)) continue;
                if (std::any_of(candidates.begin(), candidates.end(), [&](std::size_t c) { return SameSource(s, Tiles[c]); }))
                    continue;
                candidates.push_back(k);
            }
            if (!candidates.empty())
                return Tiles[candidates[static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(candidates.size())))]];
        }
        return Tiles[static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(Tiles.size())))];
    }

    // Outside [left, right], by position (list order among equals), of that source.
    Tile* OutOfSpanTile(const TSource& source, int left, int right) {
        Tile* best = nullptr;
        for (Tile& tile : _currentTiles) {
            if (tile.Position <= right && tile.Position >= left) continue;
            if (!SameSource(tile.Source(), source)) continue;
            if (best == nullptr || tile.Position < best->Position) best = &tile;
        }
        return best;
    }

    void WarnOnce(bool& warned, const std::string& what) {
        if (warned) return;
        warned = true;
        Platform::Debug::LogWarning(name() + ": " + what, this);
    }

    std::vector<Tile> _currentTiles;
    Platform::Ref<Platform::Camera> _cachedCamera;
    bool _warnedWidth = false;
    bool _warnedEmpty = false;
};

}  // namespace Corvane::Lib::TileGenerator
