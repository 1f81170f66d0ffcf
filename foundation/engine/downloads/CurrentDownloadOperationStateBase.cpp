#include "foundation/engine/downloads/CurrentDownloadOperationStateBase.h"

#include "platform/engine/Debug.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/Url.h"
#include "platform/runtime/Exceptions.h"
#include "platform/storage/Files.h"

namespace Kestrel::Downloads {

using Platform::Files;

ICurrentDownloadOperationState& CurrentDownloadOperationStateBase::Init(std::string uri, std::string filePath) {
    _progress = 0.0f;
    _url = std::move(uri);
    _downloadedBites = 0;
    _status = OperationStatus::Unknown;
    _error.clear();
    _filePath = std::move(filePath);
    return *this;
}

void CurrentDownloadOperationStateBase::InvokeProgressChanged() {
    if (!_progressChanged.Empty()) _progressChanged.Invoke(_progress);
}

void CurrentDownloadOperationStateBase::SetMaxFileSize(std::int64_t bytes) {
    if (bytes < 0) throw Platform::ArgumentOutOfRangeException("The largest file size must not be negative.");
    _maxFileSize = bytes;
}

std::shared_ptr<CurrentDownloadOperationStateBase> CurrentDownloadOperationStateBase::Self() {
    auto self = weak_from_this().lock();
    if (!self) throw Platform::InvalidOperationException("A download state must be held by a shared_ptr (std::make_shared) to download.");
    return self;
}

std::string CurrentDownloadOperationStateBase::ShownUrl() const { return std::string(Platform::WithoutQuery(_url)); }

std::shared_ptr<Platform::HttpRequest> CurrentDownloadOperationStateBase::MakeRequest(
    std::function<void(Platform::HttpRequest&)> callback) const {
    auto request = Platform::HttpRequest::Create(_url, Platform::HttpMethod::Get, std::move(callback));
    request->SetStreaming(true);
    request->SetFragmentSize(0x20000);
    return request;
}

void CurrentDownloadOperationStateBase::StartPartFile() const {
    if (_filePath.empty()) throw Platform::IOException("The download has no file path.");
    Files::Delete(_filePath);
    Files::WriteText(PartPath(), {});
}

void CurrentDownloadOperationStateBase::AppendToPartFile(const std::vector<std::string>& blocks) const {
    Files::AppendBlocks(PartPath(), blocks);
}

void CurrentDownloadOperationStateBase::CompletePartFile() const { Files::Move(PartPath(), _filePath); }

void CurrentDownloadOperationStateBase::DropPartFile() const noexcept {
    try {
        Files::Delete(PartPath());
    } catch (const Platform::IOException& failure) {
        Platform::Debug::LogWarning(failure.Message());
    }
}

}  // namespace Kestrel::Downloads
