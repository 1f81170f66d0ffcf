#pragma once
// The seam for bundles fetched on demand by name; the system registers no implementation.

#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/core/services/ServiceBase.h"
#include "platform/engine/EngineObject.h"
#include "platform/runtime/Type.h"

namespace Corvane::UI {

enum class AssetCacheState { Unknown = 0, Cached = 1 };
PLATFORM_ENUM(AssetCacheState, "Corvane.UI", Unknown, Cached)

class AssetsHelpService : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(AssetsHelpService, "Corvane.UI", PLATFORM_BASE(Kestrel::Service::ServiceBase), PLATFORM_ABSTRACT)

public:
    virtual AssetCacheState GetBundleState(const std::string& bundleName) = 0;
    virtual void DownloadBundle(const std::string& bundleName) = 0;
    virtual void LoadBundle(const std::string& bundleName) = 0;
    virtual void UnloadBundle(const std::string& bundleName) = 0;

    template <class T>
    T* LoadAsset(const std::string& bundleName, std::string_view path, bool isFull) {
        static_assert(std::is_base_of_v<Platform::EngineObject, T>);
        return dynamic_cast<T*>(LoadAsset(bundleName, path, isFull, Platform::TypeOf<T>()));
    }

protected:
    // isFull: path is the full asset path, else a bare asset name.
    virtual Platform::EngineObject* LoadAsset(const std::string& bundleName, std::string_view path, bool isFull,
                                              const Platform::Type& type) = 0;
};

}  // namespace Corvane::UI
