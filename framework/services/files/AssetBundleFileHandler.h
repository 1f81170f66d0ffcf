/*
 * Declares a handler that loads real bundles and a stand-alone one that imitates it behind the
 * same interface. The first takes caching, retries and user counting from FileHandler and adds the
 * request and the bundle. The second has no stages or file: Start makes it ready and the last
 * MarkUnused ends that.
 */
#pragma once
// A cached bundle file loaded through a bundle request. The last user letting go unloads the
// bundle with every object made from it; the file stays cached.

#include <memory>

#include "framework/services/files/FileHandler.h"
#include "framework/services/files/IAssetBundleFileHandler.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Event.h"

namespace Platform {
class BundleRequest;
}

namespace Corvane::Services {

class AssetBundleFileHandler : public FileHandler, public virtual IAssetBundleFileHandler {
public:
    ~AssetBundleFileHandler() override;

    // Null until a load has succeeded, and again after the last user has let go.
    Platform::ContentBundle* AssetBundle() const override;

protected:
    void OnCachingCompleted() override;
    void OnBecomeUnused() override;
    // Gives up a running request without reporting a result; does nothing when none is running.
    void AbortLoad() override;

private:
    void UnloadBundle();

    // Set only while a load is running, which the completion handler uses to tell a live load from
    // an abandoned one.
    std::shared_ptr<Platform::BundleRequest> _request;
    Platform::EventToken _requestToken;
    Platform::Ref<Platform::ContentBundle> _bundle;
};

// Used while bundle loading is emulated: ready at once, with no bundle.
class FakeAssetBundleFileHandler final : public virtual IAssetBundleFileHandler {
public:
    float CachingProgress() const override { return 1.0f; }
    Platform::EventToken AddCachingProgressChanged(std::function<void(IFileHandler&, float)> handler) override {
        // The handler is stored and can be removed, but this class never raises progress or
        // network errors.
        return _cachingProgressChanged.Add(std::move(handler));
    }
    bool RemoveCachingProgressChanged(Platform::EventToken token) override { return _cachingProgressChanged.Remove(token); }
    Platform::EventToken AddCached(std::function<void(IFileHandler&)> handler) override { return _cached.Add(std::move(handler)); }
    bool RemoveCached(Platform::EventToken token) override { return _cached.Remove(token); }
    Platform::EventToken AddNetworkErrorOccured(std::function<void(IFileHandler&, const std::string&)> handler) override {
        return _networkErrorOccured.Add(std::move(handler));
    }
    bool RemoveNetworkErrorOccured(Platform::EventToken token) override { return _networkErrorOccured.Remove(token); }

    bool IsNotStarted() const override { return false; }
    bool IsCached() const override { return true; }
    bool IsReady() const override { return _isReady; }
    // Runs the callback before returning, so the token is empty: there is nothing left to
    // unsubscribe.
    FileReadyToken Start(FileReadyCallback ready) override;
    // Raises the cached event on each call, since there is no stage to remember that it was
    // already raised.
    void Cache() override { _cached.Invoke(*this); }
    void CancelCache() override {}
    void Check() override {}
    void MarkUnused() override;
    void Dispose() override {}

    Platform::ContentBundle* AssetBundle() const override { return nullptr; }
    int UsageCounter() const noexcept { return _usageCounter; }

private:
    Platform::Event<IFileHandler&, float> _cachingProgressChanged;
    Platform::Event<IFileHandler&> _cached;
    Platform::Event<IFileHandler&, const std::string&> _networkErrorOccured;
    int _usageCounter = 0;
    bool _isReady = false;
};

}  // namespace Corvane::Services
