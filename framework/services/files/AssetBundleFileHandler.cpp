/*
 * Loads a cached bundle through an asynchronous request and unloads it when its users are gone.
 * The base class calls OnCachingCompleted once the file is in place; the request's completion then
 * stores the bundle and reports success or failure back to the base.
 */
#include "framework/services/files/AssetBundleFileHandler.h"

#include "platform/bundles/BundleRequest.h"
#include "platform/bundles/ContentBundle.h"

namespace Corvane::Services {

AssetBundleFileHandler::~AssetBundleFileHandler() {
    AbortLoad();
    UnloadBundle();
}

Platform::ContentBundle* AssetBundleFileHandler::AssetBundle() const { return _bundle.Get(); }

void AssetBundleFileHandler::OnCachingCompleted() {
    AbortLoad();
    const std::string source = Source();
    Log("Load bundle from '" + source + "'");
    _request = Platform::BundleRequest::Get(source);
    const std::weak_ptr<FileHandler> weak = weak_from_this();
    _requestToken = _request->completed.Add([weak](Platform::AsyncOperation&) {
        const auto self = std::static_pointer_cast<AssetBundleFileHandler>(weak.lock());
        // An empty _request means the load was given up in the meantime, so its result is ignored.
        if (!self || !self->_request) return;
        // Taken out of the member before reporting, because LoadSucceeded runs user callbacks that
        // may start or abort a load on this handler.
        const auto request = std::move(self->_request);
        self->_request.reset();
        if (Platform::ContentBundle* bundle = request->bundle()) {
            self->UnloadBundle();
            self->_bundle = Platform::Ref<Platform::ContentBundle>(bundle);
            self->Log("Bundle loaded");
            self->LoadSucceeded();
        } else {
            self->Log(request->error());
            self->LoadFailed(request->error());
        }
    });
}

void AssetBundleFileHandler::OnBecomeUnused() {
    AbortLoad();
    if (_bundle) {
        UnloadBundle();
        Log("Bundle unloaded");
    }
}

void AssetBundleFileHandler::AbortLoad() {
    if (!_request) return;
    // The handler comes off before Abort, so that a completion raised by aborting is not taken for
    // a failed load.
    _request->completed.Remove(_requestToken);
    _request->Abort();
    _request.reset();
}

void AssetBundleFileHandler::UnloadBundle() {
    // The bundle may have been destroyed or unloaded elsewhere, hence both tests before Unload.
    if (Platform::ContentBundle* bundle = _bundle.Get(); bundle != nullptr && bundle->isLoaded()) bundle->Unload(true);
    _bundle = {};
}

FileReadyToken FakeAssetBundleFileHandler::Start(FileReadyCallback ready) {
    ++_usageCounter;
    _isReady = true;
    if (ready) ready(*this);
    return {};
}

void FakeAssetBundleFileHandler::MarkUnused() {
    // Surplus calls are clamped to 0, so the next Start counts from 1 again.
    if (--_usageCounter > 0) return;
    _usageCounter = 0;
    _isReady = false;
}

}  // namespace Corvane::Services
