/*
 * Decides which handler serves a bundle name: a fake one, the shipped file or a download kept in
 * the cache. Initialize starts reading the shipped manifest, which arrives through a callback.
 * GetAssetBundleHandler also needs currentManifest and currentUpdateUrl, so the manifest check
 * must have run before it is called, except under emulation. The handlers come from remoteBundles,
 * which LoadAsset searches as well.
 */
#include "framework/ui/bundles/AssetsManager.h"

#include <exception>
#include <vector>

#include "foundation/core/services/LogUtil.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/EngineUtil.h"
#include "framework/services/files/BinaryFileHandler.h"
#include "framework/ui/bundles/CheckRemoteManifestTask.h"
#include "framework/ui/bundles/IUpdateBundlesUrlProvider.h"
#include "platform/crypto/Crypto.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Exceptions.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/Files.h"

namespace Corvane::UI {

using Services::AssetBundleFileHandler;
using Services::BinaryFileHandler;
using Services::IAssetBundleFileHandler;
using Services::IFileHandler;

AssetsManager::AssetsManager(const std::string& cacheDirectoryName, BundleSource source)
    : remoteBundles(Platform::AppPaths::PersistentDataPath() / cacheDirectoryName),
      _source(source),
      _localBundlesFolder(Platform::AppPaths::DataPath() / "local-bundles" / std::string(Kestrel::Engine::EngineUtil::PlatformName())) {}

std::string AssetsManager::LogPrefix() const { return Kestrel::LogUtil::CreateLogPrefix(GetType().Name()); }

void AssetsManager::Initialize() {
    account = &Kestrel::Service::ServiceContainer::GetService<IUpdateBundlesUrlProvider>("Permanent");
    if (!EmulateBundleLoading()) StartLoadStreamingAssetsManifest();
}

void AssetsManager::StartLoadStreamingAssetsManifest() {
    const auto path = Platform::AppPaths::StreamingAssetsPath() / std::string(EmbeddedManifestName);
    if (!Platform::Files::Exists(path)) {
        Platform::Debug::LogError(LogPrefix() + "No streaming assets manifest at '" + path.string() + "': no bundle is shipped");
        // An empty manifest means that nothing is shipped, while an unset one means that it has
        // not been read yet. The failure paths here set it so that the two stay apart.
        streamingAssetsManifest.emplace();
        return;
    }
    auto handler = remoteBundles.GetFile<BinaryFileHandler>(CreateStreamingAssetsUri(EmbeddedManifestName));
    if (!handler) {
        streamingAssetsManifest.emplace();
        return;
    }
    // The callback writes to this manager, which therefore has to outlive the load.
    handler->Start([this](IFileHandler& ready) {
        auto& file = dynamic_cast<BinaryFileHandler&>(ready);
        try {
            streamingAssetsManifest = AssetBundleJsonManifest::Read(file.Data());
        } catch (const std::exception& e) {
            Platform::Debug::LogError(LogPrefix() + "Streaming assets manifest unreadable, taken as empty: " + e.what());
            streamingAssetsManifest.emplace();
        }
        // The manifest holds its own copies of the names and hashes by now, so the file's bytes
        // are no longer needed.
        file.MarkUnused();
        Platform::Debug::Log(LogPrefix() + "Streaming assets manifest loaded");
    });
}

std::shared_ptr<Kestrel::Engine::Tasks::IProgressTask> AssetsManager::GetCheckManifestTask(NetworkTaskContext loadingContext) {
    // The task works on this manager by reference and is its friend, so it can reach
    // currentManifest and currentUpdateUrl, which the manager's own methods only read.
    return std::make_shared<CheckRemoteManifestTask>(*this, std::move(loadingContext));
}

std::string AssetsManager::UpdateUrl() const {
    if (UseLocalBundles()) {
        std::string folder = std::filesystem::absolute(_localBundlesFolder).generic_string();
        if (!folder.ends_with('/')) folder += '/';
        return "file://" + folder;
    }
    // Checked after the local case, which needs no address provider.
    if (account == nullptr) throw Platform::InvalidOperationException("AssetsManager is not initialized");
    return account->BundlesUpdateUrl();
}

std::shared_ptr<IAssetBundleFileHandler> AssetsManager::GetAssetBundleHandler(const std::string& name) {
    if (EmulateBundleLoading()) return GetStreamingAssetsBundle(name);
    if (!currentManifest) throw Platform::InvalidOperationException("Bundle '" + name + "' asked for before the manifest check");
    const AssetBundleJsonManifestItem* item = currentManifest->Find(name);
    if (item == nullptr) throw Platform::ArgumentException("Bundle '" + name + "' not found in manifest");
    const std::string& hash = item->Description.Hash128;
    // The hash decides, not the name alone. If the server lists "ui" with hash a1, a shipped "ui"
    // with a1 is used, but one with b2 is passed over and a1 is downloaded. A shipped manifest
    // that is not read yet counts as having no match.
    if (const AssetBundleJsonManifestItem* shipped = streamingAssetsManifest ? streamingAssetsManifest->Find(name) : nullptr;
        shipped != nullptr && shipped->Description.Hash128 == hash)
        return GetStreamingAssetsBundle(name);

    // The hash goes along with the address, so a bundle whose content changed under the same name
    // is told apart from the cached one.
    auto handler = remoteBundles.GetFile<AssetBundleFileHandler>(JoinUrl(currentUpdateUrl, name), hash);
    if (!handler) throw Platform::InvalidOperationException("Bundle '" + name + "' has no bundle handler in the cache");
    // The size test keeps the copy within the digest's 16 bytes; a hash of another length is
    // ignored. Handlers are shared, so a digest that is already set is left as it is.
    if (item->MD5Hash.size() == Platform::Md5Digest{}.size() && handler->ExpectedMd5().empty()) {
        Platform::Md5Digest digest{};
        std::copy(item->MD5Hash.begin(), item->MD5Hash.end(), digest.begin());
        handler->SetExpectedMd5(Platform::ToHex(digest));
    }
    return handler;
}

std::shared_ptr<IAssetBundleFileHandler> AssetsManager::GetStreamingAssetsBundle(const std::string& name) {
    if (EmulateBundleLoading()) {
        // The reference is to the map's own slot, which is null at the first request and filled
        // then. Later requests for the name get the same fake handler.
        auto& fake = _fakeHandlers[name];
        if (!fake) fake = std::make_shared<Services::FakeAssetBundleFileHandler>();
        return fake;
    }
    // The suffix is added for shipped files only; a download uses the bare bundle name.
    auto handler = remoteBundles.GetFile<AssetBundleFileHandler>(CreateStreamingAssetsUri(name + std::string(BundleSuffix)));
    if (!handler) throw Platform::ArgumentException("The shipped bundle '" + name + "' has no valid file name");
    return handler;
}

std::string AssetsManager::CreateStreamingAssetsUri(std::string_view name) {
    return JoinUrl(Platform::AppPaths::StreamingAssetsUrl(), name);
}

std::string AssetsManager::JoinUrl(std::string_view base, std::string_view name) {
    std::string url(base);
    // An empty base gets no slash, so the result is then the name alone.
    if (!url.empty() && !url.ends_with('/')) url += '/';
    url += name;
    return url;
}

std::string AssetsManager::GetHashFromUpdatePath(std::string_view updateUrl) {
    std::vector<std::size_t> slashes;
    for (std::size_t at = updateUrl.find('/'); at != std::string_view::npos; at = updateUrl.find('/', at + 1)) slashes.push_back(at);
    // The address has to end with a slash for the right segment to be found: "x/1.2-3/android/"
    // has three and gives "1_2_3", while "x/1.2-3/android" has two and gives "".
    if (slashes.size() < 3) return {};
    const std::size_t from = slashes[slashes.size() - 3] + 1;
    std::string key(updateUrl.substr(from, slashes[slashes.size() - 2] - from));
    for (char& c : key)
        if (c == '.' || c == '-') c = '_';
    return key;
}

}  // namespace Corvane::UI
