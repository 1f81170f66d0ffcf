/*
 * Makes, places and names tiles for two generators, one fed by template nodes and one by scenes. A
 * template is copied at once. A scene tile is filled at once if LoadedTiles already holds its
 * scene; otherwise CreateInstance returns an empty node and starts a load, whose callback records
 * the scene and lets OnLoaded fill the node. The scene list is shared by the scene generators, and
 * destroying one empties it for the others.
 */
#include "foundation/components/tiles/TileGenerators.h"

#include "foundation/engine/SceneLoader.h"
#include "platform/engine/FrameHooks.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::Lib::TileGenerator {

using Platform::Ref;
using Platform::SceneNode;
using Platform::Vector3;

namespace {
// Changes x only and skips a missing tile. The value is divided by the tile's own lossy scale, so
// x 6 at scale 2 becomes local x 3.
void SetTileX(const Ref<SceneNode>& obj, float x) {
    SceneNode* node = obj.Get();
    if (node == nullptr) return;
    Platform::Transform& t = node->transform();
    const Vector3 local = t.localPosition();
    t.SetLocalPosition(Vector3(x / t.lossyScale().x, local.y, local.z));
}
}  // namespace

// ---- Template copies ------------------------------------------------------------------------------

void SceneNodeHorizontalTileGenerator::SetX(const Ref<SceneNode>& obj, float x) { SetTileX(obj, x); }

Ref<SceneNode> SceneNodeHorizontalTileGenerator::CreateInstance(const Ref<SceneNode>& source) {
    const SceneNode* blueprint = source.Get();
    if (blueprint == nullptr) {
        Platform::Debug::LogWarning(name() + ": a tile template is missing; its cell stays empty", this);
        return {};
    }
    return Ref<SceneNode>(&Platform::EngineObject::Instantiate(*blueprint, &transform()));
}

void SceneNodeHorizontalTileGenerator::SetCaption(const Ref<SceneNode>& obj, const std::string& addName) {
    SceneNode* node = obj.Get();
    if (node == nullptr) return;
    node->SetName("->" + addName);
    // Child order thus follows the order of captioning: a tile captioned again moves behind the
    // rest.
    node->transform().SetAsLastSibling();
}

// ---- Scene tiles --------------------------------------------------------------------------------

std::vector<std::pair<Kestrel::Engine::SceneReference, Platform::Scene>>& SceneHorizontalTileGenerator::LoadedTiles() {
    static std::vector<std::pair<Kestrel::Engine::SceneReference, Platform::Scene>> loaded;
    // Registration is part of a static's initialisation, so the hook is added once however often
    // this runs.
    static const bool registered = (Platform::FrameHooks::AddReset([] { loaded.clear(); }), true);
    (void)registered;
    return loaded;
}

// The result points into the shared vector; use it before the list grows or is cleared.
Platform::Scene* SceneHorizontalTileGenerator::LoadedScene(const Kestrel::Engine::SceneReference& source) {
    for (auto& [reference, scene] : LoadedTiles())
        if (reference.Equals(source)) return &scene;
    return nullptr;
}

void SceneHorizontalTileGenerator::CopyRoots(Platform::Scene scene, Platform::Transform& into) {
    // Activation is explicit because OnLoaded has switched the source roots off by the time a
    // later tile copies them.
    for (SceneNode* root : scene.GetRootSceneNodes()) Platform::EngineObject::Instantiate(*root, &into).SetActive(true);
}

void SceneHorizontalTileGenerator::SetX(const Ref<SceneNode>& obj, float x) { SetTileX(obj, x); }

void SceneHorizontalTileGenerator::SetCaption(const Ref<SceneNode>& obj, const std::string& addName) {
    if (SceneNode* node = obj.Get()) node->SetName("->" + addName);
}

Ref<SceneNode> SceneHorizontalTileGenerator::CreateInstance(const Kestrel::Engine::SceneReference& source) {
    if (source.IsNull()) throw Platform::ArgumentNullException("source");
    if (const Platform::Scene* scene = LoadedScene(source)) {
        SceneNode& tile = SceneNode::Create(scene->name());
        tile.transform().SetParent(&transform(), true);
        CopyRoots(*scene, tile.transform());
        return Ref<SceneNode>(&tile);
    }
    SceneNode& tile = SceneNode::Create(source.Path());
    tile.transform().SetParent(&transform(), false);
    tile.transform().SetLocalPosition(Vector3::zero);
    Ref<SceneNode> handle(&tile);
    // Counted before the request, so the decrement in OnLoaded always has its increment first.
    ++_sceneLoadCounter;
    Kestrel::Engine::SceneLoader::Instance().LoadScene(
        source.Path(),
        [self = Ref<SceneHorizontalTileGenerator>(this), source, handle](Platform::Scene scene) {
            // Recorded even if the generator is gone, so later tiles can use the scene. When
            // several loads of one source end, the first is kept.
            if (LoadedScene(source) == nullptr) LoadedTiles().emplace_back(source, scene);
            if (SceneHorizontalTileGenerator* generator = self.Get()) generator->OnLoaded(handle, scene);
        },
        Platform::LoadSceneMode::Additive, true);
    return handle;
}

void SceneHorizontalTileGenerator::OnLoaded(const Ref<SceneNode>& tile, Platform::Scene scene) {
    for (SceneNode* root : scene.GetRootSceneNodes()) {
        if (SceneNode* into = tile.Get()) Platform::EngineObject::Instantiate(*root, &into->transform()).SetActive(true);
        root->SetActive(false);
    }
    // Lowered before the event, also when the tile is gone, so handlers see 0 at the last pending
    // load.
    --_sceneLoadCounter;
    OnSceneLoaded.Invoke(_sceneLoadCounter);
}

void SceneHorizontalTileGenerator::OnDestroy() {
    for (const auto& [reference, scene] : LoadedTiles())
        if (scene.isLoaded()) Platform::SceneManager::UnloadSceneAsync(scene);
    LoadedTiles().clear();
}

}  // namespace Corvane::Lib::TileGenerator
