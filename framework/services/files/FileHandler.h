#pragma once
// The download-once handler of one remote file. It downloads the file into its storage's folder
// (through "<local name>.tmp", moved into place once whole and, when an MD5 is expected, once it
// matches), keeps it there across runs and, while it has users, loads it into its kind's product.
// A failed attempt raises NetworkErrorOccured and is retried after 1, 2, 4, 8, 16, then every 30
// unscaled seconds; a cached file that fails to load is deleted and downloaded again.
//
// Handlers are held by shared_ptr (their storage's); downloads, loads and retries hold them weakly.
// Handlers of one storage that share a local file share one download.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/services/files/FileReadyStage.h"
#include "framework/services/files/IFileHandler.h"
#include "platform/engine/Tween.h"

namespace Kestrel::Downloads {
class CurrentDownloadOperationStateHttpPro;
}

namespace Corvane::Services {

struct SharedDownloads;

class FileHandler : public virtual IFileHandler, public std::enable_shared_from_this<FileHandler> {
public:
    FileHandler();
    ~FileHandler() override;
    FileHandler(const FileHandler&) = delete;
    FileHandler& operator=(const FileHandler&) = delete;

    // The local file name of a file address and an optional hash: the address's last path segment
    // (without query and fragment); with a hash, its stem + "_" + hash, then "." + its extension
    // when it has one (so "a.b.json" with "h" is "a.b_h..json"). Both parts keep only A-Z a-z 0-9
    // . _ -, the others become "_". None when the file name is empty, "." or "..".
    static std::optional<std::string> CreateLocalFileName(std::string_view url, const std::optional<std::string>& hash);

    // Sets Url and LocalFileName (the cache folder with the local file name). ArgumentException
    // when the address has no valid file name.
    void Init(std::string url, const std::filesystem::path& cacheDirectory, const std::optional<std::string>& hash);

    // The file's MD5 (hexadecimal, either case) that a download must match; empty: unchecked.
    void SetExpectedMd5(std::string md5);
    const std::string& ExpectedMd5() const noexcept { return _expectedMd5; }

    float CachingProgress() const override { return _cachingProgress; }
    Platform::EventToken AddCachingProgressChanged(std::function<void(IFileHandler&, float)> handler) override {
        return _cachingProgressChanged.Add(std::move(handler));
    }
    bool RemoveCachingProgressChanged(Platform::EventToken token) override { return _cachingProgressChanged.Remove(token); }
    Platform::EventToken AddCached(std::function<void(IFileHandler&)> handler) override { return _cached.Add(std::move(handler)); }
    bool RemoveCached(Platform::EventToken token) override { return _cached.Remove(token); }
    Platform::EventToken AddNetworkErrorOccured(std::function<void(IFileHandler&, const std::string&)> handler) override {
        return _networkErrorOccured.Add(std::move(handler));
    }
    bool RemoveNetworkErrorOccured(Platform::EventToken token) override { return _networkErrorOccured.Remove(token); }

    bool IsNotStarted() const override { return _readyStage == FileReadyStage::NotStarted; }
    bool IsCached() const override {
        return _readyStage == FileReadyStage::Cached || _readyStage == FileReadyStage::Processing ||
               _readyStage == FileReadyStage::Ready;
    }
    bool IsReady() const override { return _readyStage == FileReadyStage::Ready; }
    // Packed with the app or already on the device ("file://", "jar:"): never downloaded.
    bool IsLocalFile() const;

    FileReadyToken Start(FileReadyCallback ready) override;
    void Cache() override;
    void CancelCache() override;
    void Check() override;
    void MarkUnused() override;
    // Removes a waiting ready callback; the user count stays.
    bool Unsubscribe(FileReadyToken token);
    void Dispose() override {}

    // Deletes the cached copy of an unused downloaded file, so that the next Start downloads it
    // again (a copy its reader found damaged). False for a local file, one with users, or one not
    // cached.
    bool DeleteCachedFile();

    // Stops the download, a pending retry and a load; the storage's end.
    void Abort();

    const std::string& Url() const noexcept { return _url; }
    // Url as log lines show it: without query and fragment.
    std::string ShownUrl() const;
    const std::string& LocalFileName() const noexcept { return _localFileName; }
    FileReadyStage ReadyStage() const noexcept { return _readyStage; }
    int UsageCounter() const noexcept { return _usageCounter; }

protected:
    // The file is cached and has users: load it, then LoadSucceeded or LoadFailed. The base
    // loads nothing.
    virtual void OnCachingCompleted();
    // The last user let go: drop the product and stop an unfinished load.
    virtual void OnBecomeUnused() {}
    // Stops an unfinished load without dropping the product.
    virtual void AbortLoad() {}

    // Url for a local file, else "file://" + LocalFileName.
    std::string Source() const;
    void Log(std::string_view text) const;
    void LogError(std::string_view text) const;

    void LoadSucceeded();
    // Logged by the kind already. A downloaded file is deleted and downloaded again; a local one
    // leaves the handler Processing.
    void LoadFailed(const std::string& error);

private:
    friend class RemoteFileStorage;

    struct ReadyAction {
        FileReadyToken token;
        FileReadyCallback callback;
    };

    void Process();
    void CachingStep();
    void DownloadCompleted(const std::optional<std::string>& error);
    void CachingCompleted();
    void RunReadyCallbacks();
    void FailAttempt(const std::string& error);
    void SetCachingProgress(float progress);
    void StopDownload();
    // The downloads of the other handlers of the storage that share this file end here.
    void ReleaseWaiters();
    void WakeUp(const FileHandler& owner);

    Platform::Event<IFileHandler&, float> _cachingProgressChanged;
    Platform::Event<IFileHandler&> _cached;
    Platform::Event<IFileHandler&, const std::string&> _networkErrorOccured;
    std::vector<ReadyAction> _readyActions;
    std::string _localFileName;
    std::optional<std::string> _tempFileName;
    float _cachingProgress = 0.0f;
    int _usageCounter = 0;
    FileReadyStage _readyStage = FileReadyStage::NotStarted;
    std::shared_ptr<Kestrel::Downloads::CurrentDownloadOperationStateHttpPro> _downloader;
    std::string _url;

    std::string _expectedMd5;
    std::uint64_t _nextToken = 0;
    int _failedAttempts = 0;
    Platform::Tween _retry;
    std::weak_ptr<SharedDownloads> _sharedDownloads;
    std::weak_ptr<FileHandler> _waitingFor;
    std::vector<std::weak_ptr<FileHandler>> _waiters;
};

}  // namespace Corvane::Services
