#pragma once
// The file cache of bundles and their manifests, which also finds assets over the bundles its
// handlers hold loaded.

#include <type_traits>

#include "framework/services/files/AssetBundleFileHandler.h"
#include "framework/services/files/RemoteFileStorage.h"
#include "platform/bundles/ContentBundle.h"

namespace Corvane::Services {

class RemoteBundleStorage : public RemoteFileStorage {
public:
    using RemoteFileStorage::RemoteFileStorage;

    // The first T at the asset path in the loaded bundles, in the order their handlers were
    // made; null when none holds one. Never starts a load.
    template <class T>
    T* LoadAsset(std::string_view path) const {
        static_assert(std::is_base_of_v<Platform::EngineObject, T>);
        for (const auto& entry : Handlers()) {
            const auto* handler = dynamic_cast<const IAssetBundleFileHandler*>(entry.second.get());
            Platform::ContentBundle* bundle = handler != nullptr ? handler->AssetBundle() : nullptr;
            if (bundle == nullptr || !bundle->isLoaded()) continue;
            if (T* asset = bundle->Load<T>(path)) return asset;
        }
        return nullptr;
    }
};

}  // namespace Corvane::Services
