/*
 * Runs as a coroutine that, unless bundle loading is emulated, ends with the manager's
 * currentManifest filled in. It first waits for the embedded manifest, then repeats one attempt
 * until a manifest parses: ask for the address, get a handler for the file, wait for it, read its
 * data. Failures show the connection error through the loading context's reporter, and success
 * hides it.
 */
#include "framework/ui/bundles/CheckRemoteManifestTask.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "foundation/engine/EngineUtil.h"
#include "framework/services/files/BinaryFileHandler.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "framework/ui/loading/TroubleReporter.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Routine.h"

namespace Corvane::UI {

using Services::BinaryFileHandler;
using Services::IFileHandler;

CheckRemoteManifestTask::CheckRemoteManifestTask(AssetsManager& manager, NetworkTaskContext loadingContext)
    : ProgressTaskBase(std::string(TaskName), TaskWeight), _manager(manager), _loadingContext(std::move(loadingContext)) {}

void CheckRemoteManifestTask::ShowConnectionError() const {
    if (_loadingContext.LoadingTroubleReporter) _loadingContext.LoadingTroubleReporter->ShowConnectionError(0, "0:" + Name);
}

void CheckRemoteManifestTask::HideConnectionError() const {
    if (_loadingContext.LoadingTroubleReporter) _loadingContext.LoadingTroubleReporter->HideConnectionError();
}

Platform::Routine CheckRemoteManifestTask::Body() {
    if (_manager.EmulateBundleLoading()) {
        SetIsCompleted(true);
        co_return;
    }
    while (!_manager.streamingAssetsManifest) co_yield nullptr;

    while (!_manager.currentManifest) {
        // Asked for again on each attempt, so a changed address is picked up.
        _manager.currentUpdateUrl = _manager.UpdateUrl();
        const std::string manifestUrl =
            AssetsManager::JoinUrl(_manager.currentUpdateUrl, std::string(Kestrel::Engine::EngineUtil::PlatformName()) +
                                                                  std::string(AssetsManager::ManifestSuffix));
        // An address ending in bundles/1.0.5/Android/ gives the key "1_0_5", which becomes part of
        // the cached file's identity; an empty key is passed on as no hash.
        const std::string key = AssetsManager::GetHashFromUpdatePath(_manager.currentUpdateUrl);
        Log("Check manifest " + _manager.currentUpdateUrl + "#" + key);
        const auto handler = _manager.remoteBundles.GetFile<BinaryFileHandler>(manifestUrl, key.empty() ? std::nullopt : std::optional(key));
        if (!handler) {
            // An address without a file name: reported and asked for again, it may change.
            ShowConnectionError();
            const Platform::WaitSeconds wait{RetrySeconds};
            co_yield wait;
            continue;
        }

        // Shared with the callback, which may outlive this coroutine's frame if the coroutine is
        // destroyed while the handler still works.
        const auto ready = std::make_shared<bool>(false);
        const std::weak_ptr<ProgressTaskBase> weak = weak_from_this();
        // Only shows the error; the wait below goes on until the handler reports ready.
        const Platform::EventToken errors = handler->AddNetworkErrorOccured([weak](IFileHandler&, const std::string&) {
            if (const auto self = weak.lock()) static_cast<const CheckRemoteManifestTask&>(*self).ShowConnectionError();
        });
        handler->Start([ready](IFileHandler&) { *ready = true; });
        while (!*ready) co_yield nullptr;
        handler->RemoveNetworkErrorOccured(errors);

        // Left empty by a failed read and tested after the catch, since C++ allows no co_yield
        // inside an exception handler.
        std::optional<AssetBundleJsonManifest> manifest;
        try {
            manifest = AssetBundleJsonManifest::Read(handler->Data());
        } catch (const std::exception& e) {
            Platform::Debug::LogError("[" + Name + "] Current assets manifest unreadable, fetched again: " + e.what());
        }
        handler->MarkUnused();
        if (!manifest) {
            // Without the deletion the next attempt could be given the same unreadable file,
            // cached under this key.
            handler->DeleteCachedFile();
            ShowConnectionError();
            const Platform::WaitSeconds wait{RetrySeconds};
            co_yield wait;
            continue;
        }
        _manager.currentManifest = std::move(manifest);
        Log("Current assets manifest loaded");
        HideConnectionError();
    }
    SetIsCompleted(true);
}

}  // namespace Corvane::UI
