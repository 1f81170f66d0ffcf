#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Downloads {

enum class OperationStatus { Unknown = 0, Downloading = 1, Done = 2, Error = 3, Canceled = 4 };
PLATFORM_ENUM(OperationStatus, "Kestrel.Downloads", Unknown, Downloading, Done, Error, Canceled)

// The one end of a download: no value on success (callers also take "" as success), else the
// error text.
using EndDownloadCallback = std::function<void(const std::optional<std::string>&)>;

// One download of a URL into a file: its progress, status and end callback.
class ICurrentDownloadOperationState {
public:
    PLATFORM_INTERFACE(ICurrentDownloadOperationState, "Kestrel.Downloads")

    virtual ~ICurrentDownloadOperationState() = default;

    // Raised with the progress.
    virtual Platform::EventToken AddProgressChanged(std::function<void(float)> handler) = 0;
    virtual bool RemoveProgressChanged(Platform::EventToken token) = 0;
    // 0 to 1.
    virtual float Progress() const = 0;
    virtual OperationStatus Status() const = 0;
    virtual const std::string& Error() const = 0;
    virtual const std::string& Url() const = 0;
    virtual const std::string& FilePath() const = 0;
    // Seconds.
    virtual float DownloadTime() const = 0;
    virtual const EndDownloadCallback& OnEndDownload() const = 0;
    virtual void SetOnEndDownload(EndDownloadCallback callback) = 0;
    // Bytes written to the file so far.
    virtual std::int64_t DownloadedBites() const = 0;
    virtual ICurrentDownloadOperationState& Init(std::string uri, std::string filePath) = 0;
    virtual void DownloadAsync() = 0;
    virtual void CancelDownloadAsync() = 0;
};

}  // namespace Kestrel::Downloads
