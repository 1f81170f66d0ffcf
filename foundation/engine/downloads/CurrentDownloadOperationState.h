#pragma once
// The plain download variant (nothing in the app makes one): the same contract over the same
// HTTP transport, reporting as a simple file-download client does. Progress moves in whole
// percents of the "content-length" when there is one and raises no ProgressChanged; cancelling
// ends with Status Canceled and no end callback; a failure sets Error and passes it to
// OnEndDownload. DownloadTime and DownloadedBites stay 0. The bytes go through the part file
// as in every download state.

#include <memory>

#include "foundation/engine/downloads/CurrentDownloadOperationStateBase.h"

namespace Kestrel::Downloads {

class CurrentDownloadOperationState : public CurrentDownloadOperationStateBase {
    PLATFORM_CLASS(CurrentDownloadOperationState, "Kestrel.Downloads")

public:
    // The request while one is held.
    const std::shared_ptr<Platform::HttpRequest>& WebClient() const noexcept { return _webClient; }

    void DownloadAsync() override;
    void CancelDownloadAsync() override;

private:
    void OnRequest(Platform::HttpRequest& request);
    void End(const std::string& error);

    std::shared_ptr<Platform::HttpRequest> _webClient;
    std::int64_t _received = 0;
    bool _canceled = false;
};

}  // namespace Kestrel::Downloads
