#pragma once
// Bases of content assets: ConfigAssetWithChildren for assets that hold child assets,
// ConfigAssetLocationAware for assets that know their own project path, and
// AssetsFolderCollector<T> for an asset listing the assets of a folder (filled by editor tools).

#include <string>
#include <vector>

#include "foundation/engine/assets/InspectorMarkers.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Generator.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Sequence.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine {

class ConfigAssetWithChildren : public Platform::DataAsset {
    PLATFORM_CLASS(ConfigAssetWithChildren, "Kestrel.Engine")

protected:
    ConfigAssetWithChildren() = default;
    ConfigAssetWithChildren(const ConfigAssetWithChildren&) = default;
};

class ConfigAssetLocationAware : public Platform::DataAsset {
    PLATFORM_CLASS(ConfigAssetLocationAware, "Kestrel.Engine",
                   PLATFORM_FIELD(_assetPath, PLATFORM_PROTECTED, PLATFORM_ATTRIBUTES(std::make_shared<ReadOnlyAttribute>())))

public:
    const std::string& AssetPath() const noexcept { return _assetPath; }

    // Calls OnEnabled once the engine has enabled the loaded asset.
    void OnEnable() override { OnEnabled(); }
    virtual void OnEnabled() {}

protected:
    ConfigAssetLocationAware() = default;
    ConfigAssetLocationAware(const ConfigAssetLocationAware&) = default;

    // Written by editor tools.
    std::string _assetPath;
};

// Which folders a collector searches: the folder itself, or it and all folders below it.
enum class SearchOption { TopDirectoryOnly = 0, AllDirectories = 1 };
PLATFORM_ENUM(SearchOption, "System.IO", TopDirectoryOnly, AllDirectories)

// A derived collector registers the stored fields with its own type:
// PLATFORM_FIELD(_subFolder, PLATFORM_PROTECTED), PLATFORM_FIELD(_searchOption, PLATFORM_PROTECTED),
// PLATFORM_FIELD(_assets, PLATFORM_PROTECTED, PLATFORM_ATTRIBUTES(std::make_shared<ReadOnlyAttribute>())).
template <class T>
class AssetsFolderCollector : public ConfigAssetLocationAware {
public:
    // The stored list, each element cast to T when it is reached (null for an absent one;
    // InvalidCastException for one of another type).
    Platform::Sequence<T*> Assets() const {
        return Platform::Sequence<T*>([assets = _assets]() -> Platform::Generator<T*> {
            for (const auto& asset : assets) {
                Platform::EngineObject* object = asset.Get();
                T* typed = dynamic_cast<T*>(object);
                if (object != nullptr && typed == nullptr)
                    throw Platform::InvalidCastException("The collected asset " + object->name() + " is a " +
                                                         object->GetType().FullName() + " of another type than the collector's");
                co_yield typed;
            }
        });
    }

protected:
    AssetsFolderCollector() = default;
    AssetsFolderCollector(const AssetsFolderCollector&) = default;

    // A folder below the asset's own folder.
    std::string _subFolder;
    SearchOption _searchOption = SearchOption::TopDirectoryOnly;
    std::vector<Platform::Ref<Platform::EngineObject>> _assets;
};

}  // namespace Kestrel::Engine
