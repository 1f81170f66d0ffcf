#pragma once
// Asset bundles by name. A bundle comes from the app's shipped copy when the shipped manifest
// lists it with the hash the bundle server's current manifest gives, else it is downloaded once
// per hash into the cache folder. Assets are found by asset path over every loaded bundle.
//
// While bundle loading is emulated (source EngineDatabase) no manifest is read, every handler is
// a FakeAssetBundleFileHandler and the manifest check completes at once. With local bundles the
// update address is a "file://" folder, read in place.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/core/services/ServiceBase.h"
#include "foundation/engine/tasks/IProgressTask.h"
#include "framework/services/config/Config.h"
#include "framework/services/files/AssetBundleFileHandler.h"
#include "framework/services/files/RemoteBundleStorage.h"
#include "framework/ui/bundles/AssetBundleJsonManifest.h"
#include "framework/ui/loading/NetworkTaskContext.h"
#include "platform/runtime/Type.h"

namespace Corvane::UI {

class IUpdateBundlesUrlProvider;
class CheckRemoteManifestTask;

class AssetsManager : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(AssetsManager, "Corvane.UI", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    using BundleSource = Services::BundleAssetsSourceInEditor;

    static constexpr std::string_view EmbeddedManifestName = "embedded_bundles.manifest.json";
    static constexpr std::string_view ManifestSuffix = ".manifest.json";
    static constexpr std::string_view BundleSuffix = ".bundle";

    // The cache folder is cacheDirectoryName under the persistent data folder ("Qzr_RemoteBundles"
    // in the app).
    explicit AssetsManager(const std::string& cacheDirectoryName, BundleSource source = Services::Config::BundleAssetsSourceInEditor());
    AssetsManager(const AssetsManager&) = delete;
    AssetsManager& operator=(const AssetsManager&) = delete;

    // Takes the update address provider from the "Permanent" layer, then reads the shipped manifest.
    void Initialize() override;

    // The step that fetches the current manifest; the loading queue runs it.
    std::shared_ptr<Kestrel::Engine::Tasks::IProgressTask> GetCheckManifestTask(NetworkTaskContext loadingContext);

    // The shared handler of a bundle of the current manifest. ArgumentException "Bundle '<name>'
    // not found in manifest"; InvalidOperationException before the manifest check.
    std::shared_ptr<Services::IAssetBundleFileHandler> GetAssetBundleHandler(const std::string& name);
    // The shared handler of the shipped "<name>.bundle", never downloaded.
    std::shared_ptr<Services::IAssetBundleFileHandler> GetStreamingAssetsBundle(const std::string& name);

    // The first T at the asset path over the loaded bundles, in the order their handlers were made.
    template <class T>
    T* LoadAsset(std::string_view path) const {
        return remoteBundles.LoadAsset<T>(path);
    }

    static std::string CreateStreamingAssetsUri(std::string_view name);
    // The version key: the segment between the third-last and the second-last "/", with "." and
    // "-" as "_"; "" when the address has fewer than three "/".
    static std::string GetHashFromUpdatePath(std::string_view updateUrl);
    // base + "/" + name, without doubling a final "/".
    static std::string JoinUrl(std::string_view base, std::string_view name);

    bool EmulateBundleLoading() const noexcept { return _source == BundleSource::EngineDatabase; }
    bool UseLocalBundles() const noexcept { return _source == BundleSource::LocalBundles; }
    // The "file://" folder of local bundles; by default "local-bundles/<platform>" of the data folder.
    void SetLocalBundlesFolder(std::filesystem::path folder) { _localBundlesFolder = std::move(folder); }

    const std::string& CurrentUpdateUrl() const noexcept { return currentUpdateUrl; }
    const AssetBundleJsonManifest* CurrentManifest() const noexcept { return currentManifest ? &*currentManifest : nullptr; }
    const AssetBundleJsonManifest* StreamingAssetsManifest() const noexcept {
        return streamingAssetsManifest ? &*streamingAssetsManifest : nullptr;
    }
    Services::RemoteBundleStorage& RemoteBundles() noexcept { return remoteBundles; }

private:
    friend class CheckRemoteManifestTask;

    void StartLoadStreamingAssetsManifest();
    std::string UpdateUrl() const;
    std::string LogPrefix() const;

    IUpdateBundlesUrlProvider* account = nullptr;
    std::string currentUpdateUrl;
    std::optional<AssetBundleJsonManifest> currentManifest;
    std::optional<AssetBundleJsonManifest> streamingAssetsManifest;
    Services::RemoteBundleStorage remoteBundles;

    BundleSource _source;
    std::filesystem::path _localBundlesFolder;
    std::map<std::string, std::shared_ptr<Services::FakeAssetBundleFileHandler>, std::less<>> _fakeHandlers;
};

}  // namespace Corvane::UI
