/*
 * Turns templates and points into scene copies gathered under one container node. Awake prepares
 * that container and must have run before any load or clear, because both reach it through
 * _container.Value(). Each Load overload clears first when asked, then walks its input by index,
 * logs a warning for a missing template and passes the rest to SpawnAt. The returned list holds
 * just the copies made by that call.
 */
#include "foundation/components/spawning/SpawnSystem.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "foundation/engine/EngineUtil.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::Lib::Spawning {

using Platform::Ref;
using Platform::SceneNode;
using Platform::Vector3;

bool SpawnInfo::ContainsNullBlueprints() const {
    return std::any_of(Blueprints.begin(), Blueprints.end(), [](const Ref<SceneNode>& b) { return !b; });
}

void SpawnSystem::Awake() {
    // A container that is already set, for example by content, is kept, so a second Awake adds no
    // other node.
    if (_container) return;
    SceneNode& container = SceneNode::Create(name() + "Container");
    container.transform().SetParent(&transform(), false);
    // Set after parenting, so zero is relative to this node and not to the world.
    container.transform().SetLocalPosition(Vector3::zero);
    _container = Ref<Platform::Transform>(&container.transform());
}

SceneNode& SpawnSystem::SpawnAt(const SceneNode& blueprint, Vector3 localPosition) {
    // The engine's copy under a parent keeps the template's local placement.
    SceneNode& copy = Platform::EngineObject::Instantiate(blueprint, &_container.Value());
    // Just the position is replaced; the template's own scale stays, so a template scaled by 2
    // spawns at scale 2.
    copy.transform().SetLocalPosition(localPosition);
    return copy;
}

SpawnSystem::Spawned SpawnSystem::Load(const SpawnInfo* info, bool randomizePoints, bool destroyChildren) {
    Platform::ThrowIfNull(info, "info");
    const SpawnLayout* layout = info->Layout.Get();
    if (layout == nullptr) throw Platform::InvalidOperationException("Layout wasn't selected for provided SpawnInfo");
    if (destroyChildren) ClearContainer();

    std::vector<Vector3> shuffled;
    // Points at the layout's own list until a shuffle replaces it. The shuffled vector is declared
    // outside the block below because this pointer may still refer to it in the spawn loop.
    const std::vector<Vector3>* points = &layout->Points();
    if (randomizePoints) {
        // One key per point, in point order; equal keys keep the points' order.
        std::vector<std::pair<int, std::size_t>> keys;
        keys.reserve(points->size());
        for (std::size_t i = 0; i < points->size(); ++i)
            keys.emplace_back(Platform::Random::Range(0, std::numeric_limits<int>::max()), i);
        // Keys 5, 1, 3 sort to 1, 3, 5, which takes the points in the order 1, 2, 0.
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        shuffled.reserve(keys.size());
        for (const auto& key : keys) shuffled.push_back((*points)[key.second]);
        points = &shuffled;
    }

    // Five points and three templates give 3; two points and three templates give 2, and the third
    // template is not used.
    const std::size_t count = std::min(points->size(), info->Blueprints.size());
    Spawned spawned;
    spawned.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        const SceneNode* blueprint = info->Blueprints[k].Get();
        if (blueprint == nullptr) {
            Platform::Debug::LogWarning("SpawnSystem " + name() + ": template " + std::to_string(k) +
                                            " of the spawn info is missing; nothing is spawned at its point",
                                        this);
            // The index still advances, so later templates keep their own points. The result gets
            // shorter, though: with template 1 of three missing, spawned[1] is the copy of
            // template 2.
            continue;
        }
        spawned.emplace_back(&SpawnAt(*blueprint, (*points)[k]));
    }
    return spawned;
}

SpawnSystem::Spawned SpawnSystem::Load(const std::vector<BlueprintAt>& blueprintsWithPosition, bool destroyChildren) {
    // An empty list with destroyChildren set just empties the container.
    if (destroyChildren) ClearContainer();
    Spawned spawned;
    spawned.reserve(blueprintsWithPosition.size());
    for (std::size_t k = 0; k < blueprintsWithPosition.size(); ++k) {
        const BlueprintAt& pair = blueprintsWithPosition[k];
        const SceneNode* blueprint = pair.A.Get();
        if (blueprint == nullptr) {
            Platform::Debug::LogWarning("SpawnSystem " + name() + ": the template of pair " + std::to_string(k) +
                                            " is missing; nothing is spawned for it",
                                        this);
            continue;
        }
        spawned.emplace_back(&SpawnAt(*blueprint, pair.B));
    }
    return spawned;
}

// The children leave at the end of the frame, so a load that clears first has old and new copies
// side by side until then.
void SpawnSystem::ClearContainer() { Kestrel::Engine::EngineUtil::DestroyAllChildren(_container.Value()); }

}  // namespace Corvane::Lib::Spawning
