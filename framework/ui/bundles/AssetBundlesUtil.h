#pragma once
// Assets of references through the "Permanent" layer's AssetsManager.

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/assets/AssetReference.h"
#include "framework/ui/bundles/AssetsManager.h"

namespace Corvane::UI {

struct AssetBundlesUtil {
    AssetBundlesUtil() = delete;

    // The T at the reference's asset path over the loaded bundles, or null.
    template <class T>
    static T* LoadFromBundle(const Kestrel::Engine::AssetReferenceT<T>& reference) {
        return Kestrel::Service::ServiceContainer::GetService<AssetsManager>("Permanent").LoadAsset<T>(reference.Path());
    }
};

}  // namespace Corvane::UI
