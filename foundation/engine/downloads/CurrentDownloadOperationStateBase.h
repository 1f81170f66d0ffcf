#pragma once
// The shared part of the download states. A state is held by a shared_ptr (std::make_shared):
// while its download runs, the request holds it too, so a state nobody else keeps lives until
// its download ends.
//
// The bytes go to FilePath + ".part", made fresh when the download starts; only a download
// that ended whole renames it to FilePath, and every other ending deletes it, so a file at
// FilePath is always a whole one.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/engine/downloads/ICurrentDownloadOperationState.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Platform {
class HttpRequest;
}

namespace Kestrel::Downloads {

class CurrentDownloadOperationStateBase : public Platform::Object,
                                          public virtual ICurrentDownloadOperationState,
                                          public std::enable_shared_from_this<CurrentDownloadOperationStateBase> {
    PLATFORM_CLASS(CurrentDownloadOperationStateBase, "Kestrel.Downloads", PLATFORM_INTERFACES(ICurrentDownloadOperationState))

public:
    using OperationStatus = Downloads::OperationStatus;

    // The largest body a download accepts unless set otherwise: 512 MiB.
    static constexpr std::int64_t DefaultMaxFileSize = std::int64_t{512} * 1024 * 1024;

    Platform::EventToken AddProgressChanged(std::function<void(float)> handler) override {
        return _progressChanged.Add(std::move(handler));
    }
    bool RemoveProgressChanged(Platform::EventToken token) override { return _progressChanged.Remove(token); }
    float Progress() const override { return _progress; }
    OperationStatus Status() const override { return _status; }
    const std::string& Error() const override { return _error; }
    const std::string& Url() const override { return _url; }
    const std::string& FilePath() const override { return _filePath; }
    float DownloadTime() const override { return _downloadTime; }
    const EndDownloadCallback& OnEndDownload() const override { return _onEndDownload; }
    void SetOnEndDownload(EndDownloadCallback callback) override { _onEndDownload = std::move(callback); }
    std::int64_t DownloadedBites() const override { return _downloadedBites; }

    // Progress 0, the URL and path stored, DownloadedBites 0, Status Unknown, Error "".
    ICurrentDownloadOperationState& Init(std::string uri, std::string filePath) override;

    // Raises ProgressChanged with Progress when it has listeners.
    void InvokeProgressChanged();

    // A body over this many bytes ends the download with "DownloadError: File too large".
    std::int64_t MaxFileSize() const noexcept { return _maxFileSize; }
    void SetMaxFileSize(std::int64_t bytes);

    // FilePath + ".part".
    std::string PartPath() const { return _filePath + ".part"; }

protected:
    // This state as the owner a request's callback keeps; InvalidOperationException unless
    // the state is held by a shared_ptr.
    std::shared_ptr<CurrentDownloadOperationStateBase> Self();
    // The URL as log lines and error texts show it: without query and fragment.
    std::string ShownUrl() const;
    // A streamed GET of the URL in fragments of 0x20000 bytes.
    std::shared_ptr<Platform::HttpRequest> MakeRequest(std::function<void(Platform::HttpRequest&)> callback) const;
    // Deletes FilePath and starts an empty part file (IOException on a failure).
    void StartPartFile() const;
    // Appends the blocks to the part file (IOException on a failure).
    void AppendToPartFile(const std::vector<std::string>& blocks) const;
    // Renames the part file to FilePath (IOException on a failure).
    void CompletePartFile() const;
    // Deletes the part file; a failure is logged.
    void DropPartFile() const noexcept;

    Platform::Event<float> _progressChanged;
    float _progress = 0.0f;
    OperationStatus _status = OperationStatus::Unknown;
    std::string _error;
    std::string _filePath;
    EndDownloadCallback _onEndDownload;
    std::int64_t _downloadedBites = 0;
    float _downloadTime = 0.0f;
    std::string _url;
    std::int64_t _maxFileSize = DefaultMaxFileSize;
};

}  // namespace Kestrel::Downloads
