#pragma once
// A local catalogue of asset bundles: one entry per bundle instance (name and content hash) with
// its cache and load state, its dependencies and the loaded bundle, plus asset loading from an
// entry's bundle. Nothing in the app fills it yet; the app loads through the assets manager.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/bundles/ContentBundle.h"
#include "platform/bundles/ContentHash.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Type.h"

namespace Brindlewick::Core::Model {

// Base of the app's data records.
class DataBase {
public:
    virtual ~DataBase() = default;
};

}  // namespace Brindlewick::Core::Model

namespace Parlorama {

enum class AssetBundleCacheState { Unknown = 0, Cached = 1, MarkForDeleting = 3 };
PLATFORM_ENUM(AssetBundleCacheState, "Parlorama", Unknown, Cached, MarkForDeleting)

enum class AssetBundleState { Unknown = 0, Loaded = 1, Applied = 2, Error = 3 };
PLATFORM_ENUM(AssetBundleState, "Parlorama", Unknown, Loaded, Applied, Error)

struct BundleInstanceId {
    BundleInstanceId() = default;
    BundleInstanceId(std::string bundleName, std::string hash128String)
        : BundleName(std::move(bundleName)), Hash128String(std::move(hash128String)) {}

    std::string BundleName;
    std::string Hash128String;

    // Case-sensitive substring tests on the name.
    bool ContainsContent() const { return Contains("content"); }
    bool ContainsOnlyContentWithoutHeader() const { return Contains("content") && !Contains("header"); }
    bool ContainsConfigs() const { return Contains("config"); }
    // The app configuration's main-menu bundle name; an empty one (no configuration) matches nothing.
    bool ContainMainMenu(std::string_view mainMenuBundleName) const {
        return !mainMenuBundleName.empty() && Contains(mainMenuBundleName);
    }

    friend bool operator==(const BundleInstanceId&, const BundleInstanceId&) = default;

private:
    bool Contains(std::string_view part) const { return BundleName.find(part) != std::string::npos; }
};

namespace BundleAssetLoading {
// The log lines of the loads; each logs what it could not find.
Platform::EngineObject* FindByName(Platform::ContentBundle* bundle, std::string_view name);
Platform::EngineObject* LoadByPath(Platform::ContentBundle* bundle, std::string_view path, bool isFull);

// An asset that is a T, else a scene node's component of type T, else nothing.
template <class T>
T* Resolve(Platform::EngineObject* asset) {
    if (asset == nullptr) return nullptr;
    if (T* typed = dynamic_cast<T*>(asset)) return typed;
    if constexpr (std::is_base_of_v<Platform::Component, T>) {
        if (auto* node = dynamic_cast<Platform::SceneNode*>(asset)) return node->template GetComponent<T>();
    }
    return nullptr;
}
}  // namespace BundleAssetLoading

struct AssetBundleStorageDataEntry {
    BundleInstanceId InstanceId;
    AssetBundleCacheState CacheState = AssetBundleCacheState::Unknown;
    std::vector<BundleInstanceId> Dependencies;
    bool IsEmulated = false;
    AssetBundleState State = AssetBundleState::Unknown;
    Platform::Ref<Platform::ContentBundle> AssetBundle;
    float DownloadingProgress = 0.0f;
    std::int32_t Priority = 0;
    std::int32_t ErrorCount = 0;
    std::vector<BundleInstanceId> CachedDependenciesLocalized;
    std::optional<bool> CachedIsAllDependedBundleInDataBase;

    static bool IsEmbedded(std::string_view bundleName, const std::vector<std::string>& defaultBundleNames);

    // The parsed hash (the invalid all-zero one for text that is no hash).
    Platform::ContentHash Hash() const { return Platform::ContentHash::Parse(InstanceId.Hash128String); }
    void SetHash(const Platform::ContentHash& hash) { InstanceId.Hash128String = hash.ToString(); }

    // The first asset whose path holds the lower-cased name, loaded by its file name.
    template <class T>
    T* FindAndLoadAssetByName(std::string_view name) const {
        return BundleAssetLoading::Resolve<T>(BundleAssetLoading::FindByName(AssetBundle.Get(), name));
    }
    // The asset at "assets/assetbundle/" + path, or at path itself when isFull.
    template <class T>
    T* LoadAsset(std::string_view path, bool isFull) const {
        return BundleAssetLoading::Resolve<T>(BundleAssetLoading::LoadByPath(AssetBundle.Get(), path, isFull));
    }
};

class AssetBundleStorageData : public Brindlewick::Core::Model::DataBase {
public:
    std::vector<AssetBundleStorageDataEntry>& Entries() noexcept { return _entries; }
    const std::vector<AssetBundleStorageDataEntry>& Entries() const noexcept { return _entries; }

private:
    std::vector<AssetBundleStorageDataEntry> _entries;
};

}  // namespace Parlorama
