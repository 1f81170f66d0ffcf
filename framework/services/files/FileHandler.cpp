/*
 * Brings a file into the cache and loads it for its users. A handler goes from NotStarted through
 * Started and Caching to Cached and, if it has a user, on through Processing to Ready; the last
 * MarkUnused takes it back to Cached. Downloads go to a temporary file that is checked and then
 * moved into place, and failed attempts are repeated after a delay. Handlers with the same cache
 * path share one download: one owns it and the others wait to be woken. Init must come first,
 * since it sets the address and path.
 */
#include "framework/services/files/FileHandler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "foundation/engine/downloads/CurrentDownloadOperationStateHttpPro.h"
#include "framework/services/files/FileDigest.h"
#include "framework/services/files/RemoteFileStorage.h"
#include "platform/engine/Debug.h"
#include "platform/net/Url.h"
#include "platform/runtime/Exceptions.h"
#include "platform/storage/Files.h"

namespace Corvane::Services {

namespace {

// Seconds before the next attempt after this many failed ones in a row.
float RetryDelay(int failedAttempts) {
    constexpr float delays[] = {1.0f, 2.0f, 4.0f, 8.0f, 16.0f};
    constexpr int known = static_cast<int>(std::size(delays));
    // 1 failure gives 1 s, 3 give 4 s, 5 give 16 s, and from 6 on it stays at 30 s. Counts below 1
    // are treated as 1.
    return failedAttempts <= known ? delays[std::max(failedAttempts, 1) - 1] : 30.0f;
}

// Folds ASCII letters only, which is enough for hexadecimal digits. Different lengths compare as
// unequal.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

}  // namespace

FileHandler::FileHandler() = default;

FileHandler::~FileHandler() {
    // AbortLoad is not called here: a virtual call from a base destructor no longer reaches the
    // derived class, so the derived destructors call it themselves.
    if (_downloader) _downloader->CancelDownloadAsync();
    _retry.Kill();
}

std::optional<std::string> FileHandler::CreateLocalFileName(std::string_view url, const std::optional<std::string>& hash) {
    const std::string_view path = Platform::WithoutQuery(url);
    const std::size_t slash = path.find_last_of('/');
    const std::string name = Platform::Files::SafeFileName(slash == std::string_view::npos ? path : path.substr(slash + 1));
    // "." and ".." name directories and cannot serve as a cache file.
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    if (!hash || hash->empty()) return name;
    const std::string safeHash = Platform::Files::SafeFileName(*hash);
    const std::size_t dot = name.rfind('.');
    // Without an extension the hash goes at the end: "data" with hash "ab12" becomes "data_ab12".
    if (dot == std::string::npos || dot + 1 == name.size()) return name + "_" + safeHash;
    return name.substr(0, dot) + "_" + safeHash + "." + name.substr(dot);
}

void FileHandler::Init(std::string url, const std::filesystem::path& cacheDirectory, const std::optional<std::string>& hash) {
    const auto name = CreateLocalFileName(url, hash);
    // Thrown before any member changes. The message leaves out the address's query, as the log
    // lines do.
    if (!name) throw Platform::ArgumentException("The address has no valid file name: " + std::string(Platform::WithoutQuery(url)));
    _url = std::move(url);
    _localFileName = Platform::Files::JoinInside(cacheDirectory, *name).string();
}

// Checked when a download completes; empty means no check. A file already in the cache is not
// hashed.
void FileHandler::SetExpectedMd5(std::string md5) { _expectedMd5 = std::move(md5); }

bool FileHandler::IsLocalFile() const { return _url.starts_with("file://") || _url.starts_with("jar:"); }

std::string FileHandler::ShownUrl() const { return std::string(Platform::WithoutQuery(_url)); }

std::string FileHandler::Source() const { return IsLocalFile() ? _url : "file://" + _localFileName; }

void FileHandler::Log(std::string_view text) const {
    Platform::Debug::Log("[FileHandler][" + ShownUrl() + "] " + std::string(text));
}

void FileHandler::LogError(std::string_view text) const {
    Platform::Debug::LogError("[FileHandler][" + ShownUrl() + "] " + std::string(text));
}

// Each call counts as one user and needs its own MarkUnused. In the Ready stage the callback runs
// before this returns, so its token can no longer unsubscribe it.
FileReadyToken FileHandler::Start(FileReadyCallback ready) {
    Log("Start");
    ++_usageCounter;
    const FileReadyToken token{++_nextToken};
    _readyActions.push_back({token, std::move(ready)});
    switch (_readyStage) {
        case FileReadyStage::NotStarted:
            _readyStage = FileReadyStage::Started;
            Process();
            break;
        // No temporary file is pending in this stage, so DownloadCompleted skips the check and the
        // move and goes straight on to loading.
        case FileReadyStage::Cached: DownloadCompleted(std::nullopt); break;
        case FileReadyStage::Ready: RunReadyCallbacks(); break;
        default: break;
    }
    return token;
}

// Withdraws the callback but not the use: MarkUnused is still due.
bool FileHandler::Unsubscribe(FileReadyToken token) {
    const auto it = std::find_if(_readyActions.begin(), _readyActions.end(), [&](const ReadyAction& a) { return a.token == token; });
    if (!token || it == _readyActions.end()) return false;
    _readyActions.erase(it);
    return true;
}

// Fetches the file without adding a user, so the path ends at Cached unless Start is called
// meanwhile.
void FileHandler::Cache() {
    if (_readyStage != FileReadyStage::NotStarted) return;
    _readyStage = FileReadyStage::Started;
    Process();
}

void FileHandler::CancelCache() {
    if (_readyStage != FileReadyStage::Caching) return;
    StopDownload();
    _waitingFor.reset();
    _tempFileName.reset();  // the part left behind is deleted before the next attempt
    // Must precede ReleaseWaiters: a woken waiter looks at this stage, and would wait for this
    // handler again if it still read Caching.
    _readyStage = FileReadyStage::NotStarted;
    ReleaseWaiters();
}

// Recognises a file that is already there, without starting a download or raising events.
void FileHandler::Check() {
    if (_readyStage != FileReadyStage::NotStarted) return;
    if (IsLocalFile() || Platform::Files::Exists(_localFileName)) {
        _tempFileName.reset();
        _readyStage = FileReadyStage::Cached;
    }
}

// With two users the first call just counts down and the second unloads. A running download is
// left to finish and ends at Cached.
void FileHandler::MarkUnused() {
    if (--_usageCounter > 0) return;
    _usageCounter = 0;
    OnBecomeUnused();
    // A load still running is cut off with the product, so the next Start loads again.
    if (_readyStage == FileReadyStage::Ready || _readyStage == FileReadyStage::Processing) _readyStage = FileReadyStage::Cached;
}

bool FileHandler::DeleteCachedFile() {
    // Refused while someone uses the file or a download or load is under way.
    if (IsLocalFile() || _usageCounter > 0 || _readyStage != FileReadyStage::Cached) return false;
    Log("Delete cached file '" + _localFileName + "'");
    try {
        Platform::Files::Delete(_localFileName);
    } catch (const std::exception& e) {
        LogError(std::string("Cannot delete the cached file: ") + e.what());
        return false;
    }
    _readyStage = FileReadyStage::NotStarted;
    _cachingProgress = 0.0f;
    return true;
}

void FileHandler::Abort() {
    StopDownload();
    _waitingFor.reset();
    AbortLoad();
    // Each interrupted stage falls back to one from which Start can begin again; Ready is left as
    // it is.
    if (_readyStage == FileReadyStage::Caching || _readyStage == FileReadyStage::Started) _readyStage = FileReadyStage::NotStarted;
    if (_readyStage == FileReadyStage::Processing) _readyStage = FileReadyStage::Cached;
}

void FileHandler::Process() {
    if (_readyStage != FileReadyStage::Started) return;
    Log("Process");
    _readyStage = FileReadyStage::Caching;
    CachingStep();
}

void FileHandler::CachingStep() {
    // Existence alone proves the file complete, because downloads reach this path only by the
    // final move. A waiter woken after a successful download also finishes here.
    if (IsLocalFile() || Platform::Files::Exists(_localFileName)) {
        _tempFileName.reset();
        CachingCompleted();
        return;
    }
    if (const auto shared = _sharedDownloads.lock()) {
        auto& downloading = shared->downloading[_localFileName];
        const auto owner = downloading.lock();
        // Wait only for another handler that is really downloading or between attempts. An owner
        // that is gone, has stopped or is itself waiting is replaced by this one.
        if (owner && owner.get() != this && owner->_readyStage == FileReadyStage::Caching && owner->_waitingFor.expired()) {
            Log("Wait for the download of '" + owner->ShownUrl() + "'");
            _waitingFor = owner;
            owner->_waiters.push_back(weak_from_this());
            return;
        }
        downloading = weak_from_this();
    }
    _tempFileName = _localFileName + ".tmp";
    if (Platform::Files::Exists(*_tempFileName)) {
        Log("Delete existing temp file " + *_tempFileName);
        Platform::Files::Delete(*_tempFileName);
    }
    Log("Start caching");
    auto downloader = std::make_shared<Kestrel::Downloads::CurrentDownloadOperationStateHttpPro>();
    downloader->Init(_url, *_tempFileName);
    // The callbacks must not keep the handler alive. It has to be owned by a shared_ptr, otherwise
    // this is empty and no callback reaches it.
    const std::weak_ptr<FileHandler> weak = weak_from_this();
    // Used for comparison only: a late callback from a replaced or cancelled downloader no longer
    // matches _downloader and is ignored.
    const auto* operation = downloader.get();
    downloader->AddProgressChanged([weak, operation](float progress) {
        const auto self = weak.lock();
        if (self && self->_downloader.get() == operation) self->SetCachingProgress(progress);
    });
    downloader->SetOnEndDownload([weak, operation](const std::optional<std::string>& error) {
        const auto self = weak.lock();
        if (!self || self->_downloader.get() != operation) return;
        self->_downloader.reset();
        self->DownloadCompleted(error && !error->empty() ? error : std::nullopt);
    });
    // Stored before the download starts, so that even a callback raised during DownloadAsync
    // matches.
    _downloader = downloader;
    downloader->DownloadAsync();
}

void FileHandler::DownloadCompleted(const std::optional<std::string>& downloadError) {
    std::optional<std::string> error = downloadError;
    if (!error && _tempFileName) {
        const std::string temp = *_tempFileName;
        try {
            // The check comes before the move, so a file with the wrong hash never reaches the
            // cache path.
            if (!_expectedMd5.empty() && !EqualsIgnoringCase(Md5OfFile(temp), _expectedMd5)) {
                Platform::Files::Delete(temp);
                error = "DownloadError: Hash mismatch URl: " + ShownUrl();
            } else {
                Platform::Files::Move(temp, _localFileName);
                Log("Moved temp file '" + temp + "' to '" + _localFileName + "'");
                _tempFileName.reset();
            }
        } catch (const std::exception& e) {
            error = std::string("DownloadError: ") + e.what();
        }
    }
    if (error) {
        Log("Downloading completed with error='" + *error + "'");
        if (_readyStage == FileReadyStage::NotStarted) return;
        FailAttempt(*error);
        return;
    }
    _failedAttempts = 0;
    CachingCompleted();
    // Waiters are woken once the file is in place, so they find it instead of downloading it.
    ReleaseWaiters();
}

// There is no last attempt: it goes on until one succeeds or the handler is cancelled or aborted.
// The queued ready callbacks and the waiters stay in place meanwhile.
void FileHandler::FailAttempt(const std::string& error) {
    _networkErrorOccured.Invoke(*this, error);
    if (_readyStage != FileReadyStage::Caching) return;  // cancelled by a listener
    ++_failedAttempts;
    _retry.Kill();
    const std::weak_ptr<FileHandler> weak = weak_from_this();
    _retry = Platform::Tweens::DelayedCall(
        RetryDelay(_failedAttempts),
        [weak] {
            const auto self = weak.lock();
            // The stage may have changed during the delay, so it is checked again before a new
            // attempt.
            if (self && self->_readyStage == FileReadyStage::Caching && self->_waitingFor.expired()) self->CachingStep();
        },
        true);
}

void FileHandler::CachingCompleted() {
    Log("Caching completed successful");
    _readyStage = FileReadyStage::Cached;
    SetCachingProgress(1.0f);
    _cached.Invoke(*this);
    // Listeners of the cached event may have changed the stage or the user count. If one called
    // Start, the load is already running and must not begin twice.
    if (_usageCounter > 0 && _readyStage == FileReadyStage::Cached) {
        _readyStage = FileReadyStage::Processing;
        OnCachingCompleted();
    }
}

// With nothing to load, the handler is ready as soon as its file is cached.
void FileHandler::OnCachingCompleted() { LoadSucceeded(); }

void FileHandler::LoadSucceeded() { RunReadyCallbacks(); }

void FileHandler::LoadFailed(const std::string& error) {
    if (_readyStage != FileReadyStage::Processing) return;
    // A local file has no download that could replace it, so it is neither deleted nor tried
    // again.
    if (IsLocalFile()) {
        LogError("Cannot load the file, it stays unused: " + error);
        return;
    }
    Log("Delete damaged cached file '" + _localFileName + "'");
    try {
        // The file has to go, because CachingStep would take it for a good one and load it again.
        Platform::Files::Delete(_localFileName);
    } catch (const std::exception& e) {
        LogError(std::string("Cannot delete the damaged file: ") + e.what());
    }
    // FailAttempt schedules a retry in this stage only.
    _readyStage = FileReadyStage::Caching;
    FailAttempt(error);
}

void FileHandler::RunReadyCallbacks() {
    _readyStage = FileReadyStage::Ready;
    // The queue is emptied before the calls, so each callback runs once and may itself call Start
    // or Unsubscribe without disturbing the loop.
    auto actions = std::move(_readyActions);
    _readyActions.clear();
    for (auto& action : actions) {
        if (!action.callback) continue;
        try {
            action.callback(*this);
        } catch (const std::exception& e) {
            // One failing callback does not keep the others from running.
            Platform::Debug::LogException(e);
        }
    }
}

void FileHandler::SetCachingProgress(float progress) {
    _cachingProgress = progress;
    _cachingProgressChanged.Invoke(*this, progress);
}

void FileHandler::StopDownload() {
    if (_downloader) {
        // The member is emptied before cancelling, so an end callback raised by the cancel is
        // ignored instead of counting as a failure.
        const auto downloader = std::move(_downloader);
        _downloader.reset();
        downloader->CancelDownloadAsync();
    }
    _retry.Kill();
    _retry = {};
}

void FileHandler::ReleaseWaiters() {
    // A woken waiter may run at once. If A cancels while B and C wait, B takes over the download,
    // and C then finds B as owner and waits for B.
    auto waiters = std::move(_waiters);
    _waiters.clear();
    for (const auto& weak : waiters)
        if (const auto waiter = weak.lock()) waiter->WakeUp(*this);
}

void FileHandler::WakeUp(const FileHandler& owner) {
    // Ignores a wake-up from an owner this handler no longer waits for, for instance after it was
    // cancelled.
    if (_waitingFor.lock().get() != &owner) return;
    _waitingFor.reset();
    if (_readyStage == FileReadyStage::Caching) CachingStep();
}

}  // namespace Corvane::Services
