#pragma once
// The streamed download every caller uses: a GET whose body arrives in fragments of 0x20000
// bytes, appended to the part file in each callback, so the body is never held whole. The
// response must carry a "content-length" (a decimal integer up to MaxFileSize); the download is
// Done only once that many bytes were written and the stream ended whole. The 30-second limit
// applies to connecting and to each stall, not to the whole transfer, so a large file on a slow
// connection is never cut off while bytes still come.
//
// Every other ending is an error, reported once through OnEndDownload and the error line
// "DownloadAsync.Error = <error> URl: <URL>"; later reports of the request change nothing.
// CancelDownloadAsync stops a running download without an end callback (Status stays
// Downloading). URLs in log lines and error texts lose their query and fragment.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/engine/downloads/CurrentDownloadOperationStateBase.h"

namespace Kestrel::Downloads {

class CurrentDownloadOperationStateHttpPro : public CurrentDownloadOperationStateBase {
    PLATFORM_CLASS(CurrentDownloadOperationStateHttpPro, "Kestrel.Downloads")

public:
    static constexpr std::chrono::milliseconds DefaultTimeLimit{30'000};

    // The limit for connecting and for each stall (> 0).
    std::chrono::milliseconds TimeLimit() const noexcept { return _timeLimit; }
    void SetTimeLimit(std::chrono::milliseconds limit);

    // The HTTP client's request while one is held.
    const std::shared_ptr<Platform::HttpRequest>& WebClient() const noexcept { return _webClient; }

    // InvalidOperationException while a download of this state runs, or when the state is not
    // held by a shared_ptr.
    void DownloadAsync() override;
    void CancelDownloadAsync() override;

private:
    void OnRequest(Platform::HttpRequest& request);
    // Reads "content-length" once; false when the download has ended over it.
    bool ReadLength(const Platform::HttpRequest& request);
    // False when the download has ended over them.
    bool ProcessFragments(const std::vector<std::string>& fragments);
    void Succeed();
    void EndWithError(const std::string& error);

    std::shared_ptr<Platform::HttpRequest> _webClient;
    std::int64_t _downloaded = 0;
    std::int64_t _total = 0;
    bool _totalKnown = false;
    float _startTime = 0.0f;
    std::chrono::milliseconds _timeLimit = DefaultTimeLimit;
};

}  // namespace Kestrel::Downloads
