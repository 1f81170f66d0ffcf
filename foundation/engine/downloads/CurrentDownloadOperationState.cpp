#include "foundation/engine/downloads/CurrentDownloadOperationState.h"

#include "platform/engine/Debug.h"
#include "platform/net/HttpRequest.h"
#include "platform/runtime/Exceptions.h"
#include "platform/storage/Files.h"

namespace Kestrel::Downloads {

using Platform::HttpRequest;
using Platform::HttpRequestState;

void CurrentDownloadOperationState::DownloadAsync() {
    if (_webClient && !Platform::IsFinal(_webClient->State()))
        throw Platform::InvalidOperationException("This download state is downloading " + ShownUrl() + " already.");
    auto self = Self();
    _status = OperationStatus::Downloading;
    _received = 0;
    _canceled = false;
    _webClient = MakeRequest([self](HttpRequest& request) { static_cast<CurrentDownloadOperationState&>(*self).OnRequest(request); });
    _webClient->SetMaxBodySize(_maxFileSize);
    try {
        StartPartFile();
    } catch (const Platform::IOException& failure) {
        return End(failure.Message());
    }
    _webClient->Send();
}

void CurrentDownloadOperationState::CancelDownloadAsync() {
    if (!_webClient || Platform::IsFinal(_webClient->State())) return;
    _canceled = true;
    _webClient->Abort();
}

void CurrentDownloadOperationState::OnRequest(HttpRequest& request) {
    try {
        const std::vector<std::string> fragments = request.TakeFragments();
        AppendToPartFile(fragments);
        for (const std::string& block : fragments) _received += static_cast<std::int64_t>(block.size());
    } catch (const Platform::IOException& failure) {
        if (auto held = std::exchange(_webClient, nullptr)) {
            held->ClearCallbacks();
            held->Abort();
        }
        return End(failure.Message());
    }
    const bool announced = request.FirstHeader("content-length").has_value();
    const auto total = request.ContentLength();
    if (total && *total > 0 && _received <= *total) _progress = static_cast<float>(_received * 100 / *total) * 0.01f;
    if (!Platform::IsFinal(request.State())) return;

    _webClient = nullptr;
    if (request.State() == HttpRequestState::Aborted && _canceled) {
        Platform::Debug::Log("DownloadAsync.Canceled = True");
        DropPartFile();
        _progress = 0.0f;
        _status = OperationStatus::Canceled;
        return;
    }
    std::string error = request.FailureText();
    if (error.empty() && announced && (!total || _received != *total)) error = "Response body incomplete";
    if (!error.empty()) return End(error);
    try {
        CompletePartFile();
    } catch (const Platform::IOException& failure) {
        return End(failure.Message());
    }
    _progress = 1.0f;
    _status = OperationStatus::Done;
    if (_onEndDownload) _onEndDownload(std::nullopt);
}

void CurrentDownloadOperationState::End(const std::string& error) {
    Platform::Debug::LogError("DownloadAsync.Error = " + error);
    DropPartFile();
    _progress = 0.0f;
    _status = OperationStatus::Error;
    _error = error;
    if (_onEndDownload) _onEndDownload(error);
}

}  // namespace Kestrel::Downloads
