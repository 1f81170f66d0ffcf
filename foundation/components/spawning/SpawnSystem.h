#pragma once
// Spawning: copies of template scene nodes put under a container, one per point of an
// editor-made layout (SpawnSystem), and short-lived copies at a node's place or at a tap
// (SpawnHelper, SpawnOnClick, in SpawnHelpers.h).
//
//   SpawnInfo info;  info.Layout = layout;  info.Blueprints = {tree, bush};
//   std::vector<Ref<SceneNode>> spawned = system.Load(&info, /*randomizePoints*/ true, /*destroyChildren*/ true);
//
// A missing template entry is passed over with a warning naming its index; its point stays
// unused.

#include <string>
#include <vector>

#include "foundation/components/ParentAsset.h"
#include "foundation/core/util/Tuple.h"
#include "platform/engine/Component.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Corvane::Lib::Spawning {

// Local positions under the spawn container.
class SpawnLayout : public Platform::DataAssetT<SpawnLayout, Kestrel::Components::ChildAsset> {
    PLATFORM_CLASS(SpawnLayout, "Corvane.Lib.Spawning", PLATFORM_FIELD(_points))

public:
    SpawnLayout() = default;
    SpawnLayout(const SpawnLayout&) = default;

    // The list itself.
    std::vector<Platform::Vector3>& Points() noexcept { return _points; }
    const std::vector<Platform::Vector3>& Points() const noexcept { return _points; }

    // The asset's name.
    std::string ToString() const override { return name(); }

    // Editor-set.
    std::vector<Platform::Vector3> _points;
};

class SpawnSystemData : public Platform::DataAssetT<SpawnSystemData, Kestrel::Components::ParentAsset<SpawnLayout>> {
    PLATFORM_CLASS(SpawnSystemData, "Corvane.Lib.Spawning")

public:
    static constexpr std::string_view AssetFileName = "SpawnSystemData";
    static constexpr std::string_view AssetMenuName = "Data/Spawn system/Spawn System Data";

    SpawnSystemData() = default;
    SpawnSystemData(const SpawnSystemData&) = default;

    std::string DefaultChildName() const override { return "New Layout"; }
};

// What to spawn where: templates in spawn order and the layout giving their points.
struct SpawnInfo {
    PLATFORM_STRUCT(SpawnInfo, "Corvane.Lib.Spawning", PLATFORM_FIELD(Layout), PLATFORM_FIELD(Blueprints))

    Platform::Ref<SpawnLayout> Layout;
    std::vector<Platform::Ref<Platform::SceneNode>> Blueprints;

    // True when an entry of Blueprints is absent or destroyed.
    bool ContainsNullBlueprints() const;
};

class SpawnSystem : public Platform::ComponentT<SpawnSystem> {
    PLATFORM_CLASS(SpawnSystem, "Corvane.Lib.Spawning", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(_data, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_container, PLATFORM_PRIVATE))

public:
    using Spawned = std::vector<Platform::Ref<Platform::SceneNode>>;
    using BlueprintAt = Kestrel::Pair<Platform::Ref<Platform::SceneNode>, Platform::Vector3>;

    SpawnSystem() = default;
    SpawnSystem(const SpawnSystem&) = default;

    // Editor-set; the system never picks a layout from it.
    SpawnSystemData* Data() const noexcept { return _data.Get(); }
    void SetData(SpawnSystemData* data) { _data = Platform::Ref<SpawnSystemData>(data); }
    // Null once destroyed; made on creation when none was set.
    Platform::Transform* Container() const noexcept { return _container.Get(); }

    Spawned Load(const SpawnInfo* info, bool destroyChildren) { return Load(info, false, destroyChildren); }
    // A copy of template k at point k for k below both counts, in that order; with
    // randomizePoints the points are taken in the order of one random key each (the layout's
    // list is not changed). ArgumentNullException "info" and InvalidOperationException for an
    // info without layout, before anything changes. MissingReferenceException once the
    // container is destroyed.
    Spawned Load(const SpawnInfo* info, bool randomizePoints, bool destroyChildren);
    // A copy of each pair's template at its local position, in order.
    Spawned Load(const std::vector<BlueprintAt>& blueprintsWithPosition, bool destroyChildren);

    // Destroys every child of the container.
    void ClearContainer();

    void Awake() override;

private:
    Platform::SceneNode& SpawnAt(const Platform::SceneNode& blueprint, Platform::Vector3 localPosition);

    Platform::Ref<SpawnSystemData> _data;
    Platform::Ref<Platform::Transform> _container;
};

}  // namespace Corvane::Lib::Spawning
