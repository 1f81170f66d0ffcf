/*
 * Drives a backend command from Start to its ending. Start builds and sends a request whose
 * callback lands in DownloadProgress; a good answer goes on through DownloadComplete and
 * ProcessCommand, a failure to TryEndWithError, which raises Delayed or ends the command. Endings
 * set status_ before SendOnComplete raises Completed, and Start, Stop and late callbacks check it
 * to do nothing afterwards. Init must come first, since it supplies the endpoint, the service and
 * the completion callback.
 */
#include "framework/services/backend/RemoteCommandBase.h"

#include <string>
#include <utility>

#include "foundation/core/services/LogUtil.h"
#include "framework/services/backend/BackendEndpoints.h"
#include "framework/services/backend/RemoteService.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "platform/engine/Time.h"
#include "platform/net/HttpDate.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Utf16.h"

namespace Corvane::Services {

using Platform::HttpRequest;
using Platform::HttpRequestState;
using Platform::LogType;

namespace {

// At most maxUnits UTF-16 units of text, never cutting a character in two.
std::string_view WholeCharactersUpTo(std::string_view text, int maxUnits) {
    int units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the UTF-8 length, and a 4-byte character takes two UTF-16 units.
        // With maxUnits 3, "aé😀" uses 1 + 1 units, the emoji would make 4, so the first 3 bytes
        // are returned. A stray continuation byte counts as one byte and one unit, which keeps the
        // loop moving.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const int needed = length == 4 ? 2 : 1;
        if (units + needed > maxUnits) break;
        units += needed;
        i = std::min(text.size(), i + length);
    }
    return text.substr(0, i);
}

}  // namespace

void RemoteCommandBase::Init(std::string serverUrl, RemoteService& remoteService, Callback onComplete) {
    status_ = CommandStatus::Unknown;
    remoteService_ = remoteService.WeakSelf();
    serverUrl_ = std::move(serverUrl);
    tries_ = Attempts;
    Completed.Add(std::move(onComplete));
}

// Serves the first attempt and the retries alike. It leaves tries_ alone, as TryEndWithError does
// the counting.
void RemoteCommandBase::Start() {
    if (IsEnded(status_)) return;
    const std::shared_ptr<RemoteCommandBase> self = weak_from_this().lock();  // handlers may drop the last owner
    timeSinceStart_ = Platform::Time::realtimeSinceStartup();
    if (request_ && !Platform::IsFinal(request_->State())) {
        // Callbacks are cleared before the abort so that the old request cannot report its own end
        // to this command.
        request_->ClearCallbacks();
        request_->Abort();
    }
    request_.reset();
    try {
        CreateRequest();
    } catch (...) {
        LogFailure("CreateRequest", std::current_exception());
        // A half-built request is dropped too, so a throwing CreateRequest ends below as Canceled,
        // without a retry.
        request_.reset();
    }
    // EndRefused has already raised Completed by now; going on would log a second, misleading
    // error for the null request.
    if (IsEnded(status_)) return;  // refused while building
    if (!request_) {
        Log(LogType::Error, Name() + " Request not created!");
        Stop();
        return;
    }
    Log(LogType::Log, Name() + " Starting downloading to " + request_->Url());
    status_ = CommandStatus::Downloading;
    // Redirects would carry the token headers to wherever the answer points.
    request_->SetFollowRedirects(false);
    // The command owns the request and the request owns its callback, so capturing a shared_ptr
    // here would form a cycle that keeps both alive.
    std::weak_ptr<RemoteCommandBase> weak = weak_from_this();
    request_->SetCallback([weak](HttpRequest& request) {
        if (auto self = weak.lock()) self->DownloadProgress(request);
    });
    request_->Send();
}

void RemoteCommandBase::Stop() {
    if (IsEnded(status_)) return;
    const std::shared_ptr<RemoteCommandBase> self = weak_from_this().lock();
    // Set before the handlers run, so a Stop or Start called from one of them returns at once.
    status_ = CommandStatus::Canceled;
    if (request_ && !Platform::IsFinal(request_->State())) {
        request_->ClearCallbacks();
        request_->Abort();
    }
    SendOnComplete();
}

// Zero means that no answer was kept, as after a timeout or a refusal. A failed answer is kept at
// the final attempt, so during retries this does not yet show its code.
int RemoteCommandBase::ErrorCode() const { return response_ ? response_->StatusCode() : 0; }

std::string RemoteCommandBase::Error() const {
    if (request_ && !request_->ErrorMessage().empty()) return request_->ErrorMessage();
    return "Unknown";
}

std::string RemoteCommandBase::Name() const {
    const std::string& name = GetType().Name();
    // Cuts the type-argument suffix: "Load`1" becomes "Load". Without a backtick, find gives npos
    // and the whole name stays.
    return name.substr(0, name.find('`'));
}

Platform::Any RemoteCommandBase::TryToGetParameter(const std::string& key) const {
    const Platform::Any* value = Parameters.TryGet(key);
    return value != nullptr ? *value : Platform::Any();
}

std::optional<std::string> RemoteCommandBase::TextParameter(const std::string& key) const {
    const Platform::Any value = TryToGetParameter(key);
    // text points into the local value, so the string is copied out before value goes away.
    if (const std::string* text = value.TryAs<std::string>()) return *text;
    return std::nullopt;
}

// Header values and body are written as they are; EndWithError gets them masked by passing the
// dump through Log.
std::string RemoteCommandBase::DumpRequest(const HttpRequest& request) {
    std::string dump = "------ Begin Dump ------\n";
    dump.append(Platform::MethodName(request.Method())).append(" ").append(request.Url()).append("\n");
    for (const Platform::HttpHeader& header : request.Headers()) dump.append(header.name).append(": ").append(header.value).append("\n");
    if (!request.RawBody().empty()) dump.append(request.RawBody()).append("\n");
    dump.append("------ End Dump ------");
    return dump;
}

void RemoteCommandBase::TryEndWithError(const std::shared_ptr<HttpRequest>& response) {
    // Starting from 3, the first two failures leave 2 and 1 and raise Delayed; the third leaves 0
    // and ends the command.
    if (--tries_ < 1) {
        EndWithError(response);
        return;
    }
    if (response) Log(LogType::Log, Name() + " Delayed " + std::to_string(response->StatusCode()) + " " + response->Reason());
    // Nothing is restarted here and the status stays Downloading: the next attempt begins when
    // someone calls Start again.
    Delayed.InvokeEach([this](const std::exception_ptr& error) { LogFailure("Delayed", error); },
                       static_cast<IRemoteCommand&>(*this));
}

// A null response means the exchange failed without an answer; the log line then describes the
// request's state instead of a status code.
void RemoteCommandBase::EndWithError(const std::shared_ptr<HttpRequest>& response) {
    const std::string uri = request_ ? request_->Url() : serverUrl_;
    const std::string dump = request_ ? DumpRequest(*request_) : std::string();
    std::string line;
    if (response) {
        // Kept before Completed is raised, so handlers can read ErrorCode and the body.
        response_ = response;
        const std::string code = std::to_string(response->StatusCode());
        // These values do not go through Log, so they are masked here. The event is sent only when
        // the server answered.
        Analytics::StandardAnalyticTracker::TrackConnectionError(SecretMask::MaskForOutput(uri), response->StatusCode(),
                                                                 SecretMask::MaskForOutput(response->Reason()));
        line = Name() + " " + uri + " finished with error " + code + "-" + response->Reason() + " Message: " + response->Body() +
               "\r\n" + dump;
    } else if (request_ && request_->State() == HttpRequestState::Error) {
        line = Name() + " " + uri + " finished with error=" + Platform::ToString(request_->State()) + " " +
               Platform::ToString(request_->ErrorKind()) + " " + request_->ErrorMessage() + "\r\n" + dump;
    } else {
        // Timeouts arrive here, where the state itself names the failure.
        const std::string state = request_ ? Platform::ToString(request_->State()) : "Initial";
        line = Name() + " " + uri + " finished with error=" + state + "\r\n" + dump;
    }
    Log(LogType::Error, line);
    status_ = CommandStatus::Error;
    SendOnComplete();
}

// Bypasses the retry count and the connection event, because nothing was sent. CreateRequest may
// call it, and Start then notices the ended status.
void RemoteCommandBase::EndRefused(std::string_view reason) {
    if (IsEnded(status_)) return;
    Log(LogType::Error, Name() + " " + std::string(reason));
    request_.reset();
    status_ = CommandStatus::Error;
    SendOnComplete();
}

// Changes the status without raising Completed. While an answer is being processed,
// DownloadComplete raises it afterwards, so a ProcessCommand that calls this should simply return.
void RemoteCommandBase::SetParsingError(std::string_view reason) {
    status_ = CommandStatus::ParsingError;
    Log(LogType::Error, Name() + " ParsingError: " + std::string(reason));
}

std::optional<Platform::Url> RemoteCommandBase::EndpointWithPath(std::string_view path) const {
    std::optional<Platform::Url> endpoint = Platform::Url::Parse(serverUrl_);
    if (!endpoint) return std::nullopt;
    return endpoint->WithPath(path);
}

std::string RemoteCommandBase::ServicePrefix() { return BackendEndpoints::ApplicationId(); }

std::string RemoteCommandBase::GetJsonResult() const { return response_ ? response_->Body() : std::string(); }

void RemoteCommandBase::Log(LogType type, std::string_view text) const {
    // Masking the finished line here lets callers compose it from raw URLs, bodies and dumps.
    const std::string masked = SecretMask::Apply(text);
    switch (type) {
        case LogType::Log: Kestrel::LogUtil::LogPrefix(LogPrefix, masked); break;
        case LogType::Warning: Kestrel::LogUtil::LogWarningPrefix(LogPrefix, masked); break;
        case LogType::Error: Kestrel::LogUtil::LogErrorPrefix(LogPrefix, masked); break;
    }
}

void RemoteCommandBase::DownloadProgress(HttpRequest& request) {
    // Ignores a callback from a request that a later Start has replaced, or one that arrives after
    // the ending.
    if (&request != request_.get() || IsEnded(status_)) return;
    const std::shared_ptr<RemoteCommandBase> self = shared_from_this();  // handlers may drop the last owner
    // A Delayed handler may call Start, which resets request_; this copy keeps the answered
    // request alive until the switch is done.
    const std::shared_ptr<HttpRequest> current = request_;
    try {
        switch (request.State()) {
            case HttpRequestState::Finished:
                // 304 is accepted explicitly, so ProcessCommand may also meet an answer with no
                // new content.
                if (request.IsSuccess() || request.StatusCode() == 304) DownloadComplete(current);
                else TryEndWithError(current);
                break;
            case HttpRequestState::Error:
            case HttpRequestState::ConnectionTimedOut:
            case HttpRequestState::TimedOut: TryEndWithError(nullptr); break;
            default: break;  // Aborted follows Stop, which has completed the command
        }
    } catch (...) {
        LogFailure("DownloadProgress", std::current_exception());
        // Completes a command that had not ended when the exception escaped, so its owner is not
        // left waiting.
        if (!IsEnded(status_)) {
            status_ = CommandStatus::Error;
            SendOnComplete();
        }
    }
}

void RemoteCommandBase::DownloadComplete(const std::shared_ptr<HttpRequest>& response) {
    // Start renews timeSinceStart_ on each attempt, so earlier failures and the waits between them
    // do not count: sent at 12.0 and answered at 12.5 gives 0.5.
    ping_ = Platform::Time::realtimeSinceStartup() - timeSinceStart_;
    const std::optional<Platform::Url> url = Platform::Url::Parse(response->Url());
    Log(LogType::Log, Name() + " Ping " + (url ? url->Path() : std::string()) + " - " +
                          Platform::FormatValue(Platform::Any(ping_), "", Platform::Culture::Invariant()));
    // Status and response are set before ProcessCommand, which reads the body through
    // GetJsonResult and may turn Done into ParsingError.
    status_ = CommandStatus::Done;
    response_ = response;
    const auto now = Platform::Clock::UtcNow();
    const std::optional<std::string> date = response->FirstHeader(DatePropertyName);
    const auto serverTime = date ? Platform::ParseHttpDate(*date, now) : std::nullopt;
    // The device's clock stands in when the date header is absent or does not parse. The time is
    // set before ProcessCommand, so that code already sees it on the service.
    if (const auto service = remoteService_.lock()) service->SetServerTime(serverTime.value_or(now));
    RunProcessCommand();
    SendOnComplete();
}

// Stops exceptions here, so that DownloadComplete still goes on to raise Completed.
void RemoteCommandBase::RunProcessCommand() {
    try {
        ProcessCommand();
    } catch (const std::exception& error) {
        SetParsingError(error.what());
    } catch (...) {
        SetParsingError("unknown failure");
    }
}

void RemoteCommandBase::SendOnComplete() {
    Log(LogType::Log, Name() + " complete with status " + Services::ToString(status_));
    Completed.InvokeEach([this](const std::exception_ptr& error) { LogFailure("Completed", error); },
                         static_cast<IRemoteCommand&>(*this));
}

void RemoteCommandBase::LogRequestData(std::string_view json) const {
    // Masked before it is cut, since a secret split at the limit might no longer be recognised.
    const std::string masked = SecretMask::MaskForOutput(json);
    const std::string_view shown = WholeCharactersUpTo(masked, MaxLoggedJsonLength);
    std::string line = Name() + " RequestData: " + std::string(shown);
    if (shown.size() < masked.size()) line += "....";
    Log(LogType::Log, line);
}

// error must not be null, because it is rethrown to reach its message; exceptions not derived from
// std::exception keep the default text.
void RemoteCommandBase::LogFailure(std::string_view where, const std::exception_ptr& error) const {
    std::string what = "unknown failure";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log(LogType::Error, Name() + " " + std::string(where) + " failed: " + what);
}

}  // namespace Corvane::Services
