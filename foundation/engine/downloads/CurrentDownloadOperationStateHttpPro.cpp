#include "foundation/engine/downloads/CurrentDownloadOperationStateHttpPro.h"

#include <chrono>

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/Url.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Utf16.h"
#include "platform/storage/Files.h"

namespace Kestrel::Downloads {

using Platform::HttpRequest;
using Platform::HttpRequestState;

namespace {

// A server's error page is cut to this many characters in the error text.
constexpr int ShownBodyLength = 512;

// No stack trace is kept: the line after the message stays empty.
std::string RequestError(const std::string& message) {
    return "Request Finished with Error! " + (message.empty() ? std::string("No Exception") : message + "\n");
}

}  // namespace

void CurrentDownloadOperationStateHttpPro::SetTimeLimit(std::chrono::milliseconds limit) {
    if (limit.count() <= 0) throw Platform::ArgumentOutOfRangeException("The time limit must be positive.");
    _timeLimit = limit;
}

void CurrentDownloadOperationStateHttpPro::DownloadAsync() {
    if (_webClient && !Platform::IsFinal(_webClient->State()))
        throw Platform::InvalidOperationException("This download state is downloading " + ShownUrl() + " already.");
    auto self = Self();
    _status = OperationStatus::Downloading;
    _startTime = Platform::Time::realtimeSinceStartup();
    // This download's counts: the part file starts empty.
    _downloaded = 0;
    _total = 0;
    _totalKnown = false;
    _downloadedBites = 0;

    const auto url = Platform::UrlParts::Parse(_url);
    if (!url || !url->IsHttp()) return EndWithError("DownloadError: Unsupported Url URl: " + ShownUrl());

    _webClient = MakeRequest([self](HttpRequest& request) {
        static_cast<CurrentDownloadOperationStateHttpPro&>(*self).OnRequest(request);
    });
    try {
        StartPartFile();
    } catch (const Platform::IOException& failure) {
        return EndWithError(RequestError(failure.Message()));
    }
    _webClient->SetConnectTimeout(_timeLimit);
    _webClient->SetStallTimeout(_timeLimit);
    _webClient->SetTimeout(std::chrono::milliseconds{0});
    _webClient->Send();
}

void CurrentDownloadOperationStateHttpPro::CancelDownloadAsync() {
    if (!_webClient || Platform::IsFinal(_webClient->State())) return;
    _webClient->ClearCallbacks();
    _webClient->Abort();
    DropPartFile();
}

void CurrentDownloadOperationStateHttpPro::OnRequest(HttpRequest& request) {
    switch (request.State()) {
        case HttpRequestState::Processing:
            if (ReadLength(request)) ProcessFragments(request.TakeFragments());
            return;
        case HttpRequestState::Finished:
            if (!request.IsSuccess()) {
                const std::string body = Platform::Utf16Truncate(request.Body(), ShownBodyLength);
                return EndWithError("Request finished Successfully, but the server sent an error. Status Code: " +
                                    std::to_string(request.StatusCode()) + "-" + request.Reason() + " Message: " + body);
            }
            if (!ReadLength(request) || !ProcessFragments(request.TakeFragments())) return;
            if (!request.StreamComplete() || _downloaded != _total)
                return EndWithError("DownloadError: Incomplete body URl: " + ShownUrl());
            return Succeed();
        case HttpRequestState::Error: return EndWithError(RequestError(request.ErrorMessage()));
        // Only the transport aborts with callbacks still attached: the download did not end well.
        case HttpRequestState::Aborted: return EndWithError("Request Aborted!");
        case HttpRequestState::ConnectionTimedOut: return EndWithError("Connection Timed Out!");
        case HttpRequestState::TimedOut: return EndWithError("Processing the request Timed Out!");
        default: return;
    }
}

bool CurrentDownloadOperationStateHttpPro::ReadLength(const HttpRequest& request) {
    if (_totalKnown) return true;
    if (!request.FirstHeader("content-length")) {
        EndWithError("DownloadError: Url doesn't contain content-length URl: " + ShownUrl());
        return false;
    }
    const auto length = request.ContentLength();
    if (!length) {
        EndWithError("DownloadError: Url has invalid content-length URl: " + ShownUrl());
        return false;
    }
    if (*length > _maxFileSize) {
        EndWithError("DownloadError: File too large URl: " + ShownUrl());
        return false;
    }
    _total = *length;
    _totalKnown = true;
    return true;
}

bool CurrentDownloadOperationStateHttpPro::ProcessFragments(const std::vector<std::string>& fragments) {
    if (fragments.empty()) return true;
    std::int64_t added = 0;
    for (const std::string& block : fragments) added += static_cast<std::int64_t>(block.size());
    // More than announced can never end whole.
    if (_downloaded + added > _total) {
        EndWithError("DownloadError: Incomplete body URl: " + ShownUrl());
        return false;
    }
    try {
        AppendToPartFile(fragments);
    } catch (const Platform::IOException& failure) {
        EndWithError(RequestError(failure.Message()));
        return false;
    }
    _downloaded += added;
    _downloadedBites = _downloaded;
    _progress = static_cast<float>(_downloaded) / static_cast<float>(_total);
    InvokeProgressChanged();
    return true;
}

void CurrentDownloadOperationStateHttpPro::Succeed() {
    try {
        CompletePartFile();
    } catch (const Platform::IOException& failure) {
        return EndWithError(RequestError(failure.Message()));
    }
    if (_total == 0) {  // nothing arrived to move it
        _progress = 1.0f;
        InvokeProgressChanged();
    }
    _status = OperationStatus::Done;
    _webClient = nullptr;
    _downloadTime = Platform::Time::realtimeSinceStartup() - _startTime;
    if (_onEndDownload) _onEndDownload(std::nullopt);
}

void CurrentDownloadOperationStateHttpPro::EndWithError(const std::string& error) {
    Platform::Debug::LogError("DownloadAsync.Error = " + error + " URl: " + ShownUrl());
    if (auto request = std::exchange(_webClient, nullptr)) {
        request->ClearCallbacks();
        request->Abort();
    }
    DropPartFile();
    _status = OperationStatus::Error;
    if (_onEndDownload) _onEndDownload(error);
}

}  // namespace Kestrel::Downloads
