#pragma once
// The two kinds of endless horizontal tiles: SceneNodeHorizontalTileGenerator copies template
// nodes under itself; SceneHorizontalTileGenerator loads scenes additively (once per process for
// each scene, shared by every instance) and copies their root nodes into an empty tile node,
// which stays empty until the load completes.

#include <string>
#include <utility>
#include <vector>

#include "foundation/components/tiles/HorizontalTileGenerator.h"
#include "foundation/engine/assets/AssetReference.h"
#include "platform/runtime/Event.h"

namespace Corvane::Lib::TileGenerator {

// A multicast callback with one argument; raising one without handlers does nothing.
template <class T>
using GenericArgDelegate = Platform::Event<T>;

using NodeTiles = HorizontalTileGenerator<Platform::Ref<Platform::SceneNode>, Platform::Ref<Platform::SceneNode>>;

class SceneNodeHorizontalTileGenerator : public Platform::ComponentT<SceneNodeHorizontalTileGenerator, NodeTiles> {
    PLATFORM_CLASS(SceneNodeHorizontalTileGenerator, "Corvane.Lib.TileGenerator", PLATFORM_BASE(Behaviour),
                   PLATFORM_FIELD(Tiles), PLATFORM_FIELD(TileSize), PLATFORM_FIELD(ExtraTiles))

public:
    SceneNodeHorizontalTileGenerator() = default;
    SceneNodeHorizontalTileGenerator(const SceneNodeHorizontalTileGenerator&) = default;

protected:
    void SetX(const Platform::Ref<Platform::SceneNode>& obj, float x) override;
    // Null for a missing template (a warning).
    Platform::Ref<Platform::SceneNode> CreateInstance(const Platform::Ref<Platform::SceneNode>& source) override;
    // "->" + addName, moved to the end of its siblings.
    void SetCaption(const Platform::Ref<Platform::SceneNode>& obj, const std::string& addName) override;
    bool SameSource(const Platform::Ref<Platform::SceneNode>& a, const Platform::Ref<Platform::SceneNode>& b) const override {
        return a.Get() == b.Get();
    }
};

using SceneTiles = HorizontalTileGenerator<Platform::Ref<Platform::SceneNode>, Kestrel::Engine::SceneReference>;

class SceneHorizontalTileGenerator : public Platform::ComponentT<SceneHorizontalTileGenerator, SceneTiles> {
    PLATFORM_CLASS(SceneHorizontalTileGenerator, "Corvane.Lib.TileGenerator", PLATFORM_BASE(Behaviour),
                   PLATFORM_FIELD(Tiles), PLATFORM_FIELD(TileSize), PLATFORM_FIELD(ExtraTiles))

public:
    SceneHorizontalTileGenerator() = default;
    // A copy starts with no loads of its own.
    SceneHorizontalTileGenerator(const SceneHorizontalTileGenerator& other) : ComponentT(other) {}

    // The scene loaded for each source, shared by all instances until any of them is destroyed.
    static std::vector<std::pair<Kestrel::Engine::SceneReference, Platform::Scene>>& LoadedTiles();

    // Raised after each load with the number still pending.
    GenericArgDelegate<int> OnSceneLoaded;
    int SceneLoadCounter() const noexcept { return _sceneLoadCounter; }

    // Unloads every scene of LoadedTiles and forgets them.
    void OnDestroy() override;

protected:
    void SetX(const Platform::Ref<Platform::SceneNode>& obj, float x) override;
    // ArgumentNullException "source" for a reference without a path.
    Platform::Ref<Platform::SceneNode> CreateInstance(const Kestrel::Engine::SceneReference& source) override;
    void SetCaption(const Platform::Ref<Platform::SceneNode>& obj, const std::string& addName) override;
    bool SameSource(const Kestrel::Engine::SceneReference& a, const Kestrel::Engine::SceneReference& b) const override {
        return a.Equals(b);
    }

private:
    static Platform::Scene* LoadedScene(const Kestrel::Engine::SceneReference& source);
    static void CopyRoots(Platform::Scene scene, Platform::Transform& into);
    void OnLoaded(const Platform::Ref<Platform::SceneNode>& tile, Platform::Scene scene);

    int _sceneLoadCounter = 0;
};

}  // namespace Corvane::Lib::TileGenerator
