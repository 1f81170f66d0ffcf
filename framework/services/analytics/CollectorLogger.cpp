/*
 * Moves stored events to a collector over HTTP, one batch at a time. StartDelivery fixes the
 * target and starts a repeating timer; each tick may take a batch into flight and post it, and a
 * routine on the service waits for the result. Delivered then clears the batch or arms a retry
 * that posts it again. The in-flight list also serves as the busy flag, so no second batch starts
 * while one is undelivered. Derived classes supply the queue and the body, and must open the queue
 * before calling StartDelivery.
 */
#include "framework/services/analytics/CollectorLogger.h"

#include <algorithm>
#include <chrono>

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/account/AuthInfoProvider.h"
#include "framework/services/analytics/AnalyticService.h"
#include "framework/services/backend/SecretMask.h"
#include "platform/device/DeviceLocale.h"
#include "platform/engine/Debug.h"
#include "platform/net/Url.h"
#include "platform/runtime/Format.h"

namespace Corvane::Analytics {

namespace {

// Statuses that say the batch may go through later: it is kept and tried again.
bool Retryable(int status) { return status < 400 || status >= 500 || status == 401 || status == 403 || status == 408 || status == 429; }

}  // namespace

// Copies only the configured fields; the target, service, timers and try count of this class stay
// at their defaults in the copy. A new configuration field has to be added here, or copies
// silently lose it.
void CollectorLogger::CopyConfiguration(const CollectorLogger& other) {
    _isLogging = other._isLogging;
    _maxEventsPerPacket = other._maxEventsPerPacket;
    _sendPeriod = other._sendPeriod;
    _sendTriesTimeIncrease = other._sendTriesTimeIncrease;
    _sendTriesTimeDeltaMax = other._sendTriesTimeDeltaMax;
    _storedAnalyicEventsFileName = other._storedAnalyicEventsFileName;
}

std::optional<std::string> CollectorLogger::ValueText(const Platform::Any& value) {
    if (!value.HasValue()) return std::nullopt;
    return value.ToString();
}

// Integers keep their own type, so large 64-bit values are not rounded through a double. A float
// takes the detour through text because widening 0.1f to double would give 0.10000000149011612,
// where its shortest text reads back as 0.1.
Platform::Json::Value CollectorLogger::ValueJson(const Platform::Any& value) {
    if (!value.HasValue()) return nullptr;
    if (value.Is<std::string>()) return value.As<std::string>();
    if (value.Is<bool>()) return value.As<bool>();
    if (value.Is<std::int32_t>()) return value.As<std::int32_t>();
    if (value.Is<std::int64_t>()) return value.As<std::int64_t>();
    if (value.Is<std::uint32_t>()) return value.As<std::uint32_t>();
    if (value.Is<std::uint64_t>()) return value.As<std::uint64_t>();
    // Floats go as their shortest invariant text reads back, as the stored JSON writes them.
    if (value.Is<float>() || value.Is<double>()) return Platform::Json::Parse(value.Is<float>() ? Platform::Json::Serialize(value.As<float>())
                                                                                                 : Platform::Json::Serialize(value.As<double>()));
    return value.ToString();
}

std::string CollectorLogger::TimeZoneText(std::chrono::system_clock::time_point utc) {
    const auto minutes = Platform::DeviceLocale::UtcOffsetAt(utc).count();
    // The sign is split off before dividing: -30 minutes gives "-00:30", while -30 / 60 is 0 and
    // would lose the minus. An offset of 0 gives "+00:00".
    const auto absolute = minutes < 0 ? -minutes : minutes;
    const auto twoDigits = [](auto value) { return (value < 10 ? "0" : "") + std::to_string(value); };
    return (minutes < 0 ? "-" : "+") + twoDigits(absolute / 60) + ":" + twoDigits(absolute % 60);
}

std::shared_ptr<Kestrel::Storage::IStorageService> CollectorLogger::OpenStore() const {
    return std::make_shared<Code::Lib::Kestrel::Storage::FileStorageService>(_storedAnalyicEventsFileName);
}

void CollectorLogger::StartDelivery(AnalyticService& service, std::string url, std::string secret) {
    _service = &service;
    _userInfo = service.UserInfo;
    // Both parts or neither are kept, so a non-empty _sendEventUrl also means that there is a key.
    // SendLoggedEvents relies on this and tests the URL alone.
    if (!url.empty() && !secret.empty()) {
        _sendEventUrl = std::move(url);
        _secret = std::move(secret);
        Platform::Debug::AddSecret(_secret);
    }
    const float period = _sendPeriod;
    // The timer runs even without a target, which is how the warning gets written. The first send
    // comes one full period after the start, and -1 repeats the call without end.
    _sendTimer = Platform::Tweens::DelayedCall(period, [self = Platform::Ref<CollectorLogger>(this)] {
                     if (self) self->SendLoggedEvents();
                 }, true).SetLoops(-1);
    LogLine("initalized loaded stored events count:" + std::to_string(WaitingCount()));
}

float CollectorLogger::RetryDelay(int tries) const {
    // The defaults give 15, 30, 45 and 60; a fifth failure gives 75, capped to 60. The product is
    // taken in 64 bits so that a high try count cannot overflow before the cap applies.
    return static_cast<float>(std::min(static_cast<std::int64_t>(tries) * _sendTriesTimeIncrease, std::int64_t{_sendTriesTimeDeltaMax}));
}

void CollectorLogger::SendLoggedEvents() {
    const std::size_t waiting = WaitingCount();
    // Taking a batch overwrites the in-flight list, so a tick during a delivery or a retry wait
    // must leave here, or the undelivered events would be lost.
    if (waiting == 0 || InFlightCount() != 0) return;
    if (_sendEventUrl.empty()) {
        if (!_warnedNoTarget)
            Platform::Debug::LogWarning("[" + GetType().Name() + "] no collector host or analytics key is set: " + std::to_string(waiting) +
                                        " events wait unsent");
        _warnedNoTarget = true;
        return;
    }
    // With the default limit of 15, 7 waiting events all go, while 40 send the first 15 and leave
    // 25 for later ticks.
    const std::size_t count =
        waiting < static_cast<std::size_t>(std::max(_maxEventsPerPacket, 0)) ? waiting : std::min(PacketSize, waiting);
    MoveToInFlight(count);
    // The count belongs to one batch, so a new batch starts again at the shortest retry delay.
    _sendTries = 0;
    Post();
}

// Serves the first try and every retry: the body is rebuilt from the in-flight list, which stays
// stored until Delivered clears it.
void CollectorLogger::Post() {
    if (_service == nullptr || InFlightCount() == 0) return;
    const std::string body = Body();
    const std::size_t count = InFlightCount();
    LogLine("sending events count:" + std::to_string(count) + " to " + _sendEventUrl + " data \n" + body);
    auto request = Platform::HttpRequest::Create(_sendEventUrl, Platform::HttpMethod::Post);
    request->SetRawBody(body);
    request->AddHeader("Content-Type", "application/json");
    request->AddHeader("x-brindlewick-analytics-key", _secret);
    AddHeaders(*request);
    request->SetTimeout(std::chrono::milliseconds(0));
    request->Send();
    _service->StartRoutine(PostRoutine(Platform::Ref<CollectorLogger>(this), std::move(request), count));
}

// Shares ownership of the request, which must outlive Post. If the logger is gone when the answer
// comes, the result is ignored and the batch stays stored; the next Open puts it back into the
// waiting queue.
Platform::Routine CollectorLogger::PostRoutine(Platform::Ref<CollectorLogger> self, std::shared_ptr<Platform::HttpRequest> request,
                                               std::size_t count) {
    Platform::WaitUntil done([request] { return Platform::IsFinal(request->State()); });
    co_yield done;
    if (self) self->Delivered(*request, count);
    request->ClearCallbacks();
}

// Sorts the result three ways: 200 clears the batch, 400 drops it, and 503 or no answer at all
// keeps it for a retry. If the collector took a batch but its answer was lost, the same events are
// sent again.
void CollectorLogger::Delivered(Platform::HttpRequest& request, std::size_t count) {
    const int status = request.StatusCode();
    const bool answered = request.State() == Platform::HttpRequestState::Finished;
    if (answered && status < 400) {
        ClearInFlight();
        LogLine(UrlName() + " Responce code: " + std::to_string(status) + " :\nReceived: " + request.Body());
        return;
    }
    if (answered && !Retryable(status)) {
        ClearInFlight();
        // Written even with _isLogging off, since events are lost here. It bypasses LogLine, so it
        // has to mask the text itself. The count comes from the time of posting, as the in-flight
        // list is already empty.
        Platform::Debug::LogError(Services::SecretMask::MaskForOutput("[" + GetType().Name() + "] " + UrlName() + " refused a batch with " +
                                                                      std::to_string(status) + ": " + std::to_string(count) +
                                                                      " events dropped"));
        return;
    }
    // Raised before the delay is computed, so the first failure waits one step and not 0 seconds.
    ++_sendTries;
    const std::string error = answered ? std::to_string(status) + " " + request.Reason() : request.ErrorMessage();
    LogLine(UrlName() + ": Error: " + error);
    LogLine("trying to send again events count in sending:" + std::to_string(InFlightCount()));
    _retryTimer = Platform::Tweens::DelayedCall(RetryDelay(_sendTries), [self = Platform::Ref<CollectorLogger>(this)] {
        if (self) self->Post();
    }, true);
}

std::string CollectorLogger::LastSegment(std::string_view url) {
    // The query goes first because it may contain slashes: "host/consumer?p=a/b" gives "consumer",
    // where a plain search for the last slash would give "b".
    url = Platform::WithoutQuery(url);
    const std::size_t slash = url.find_last_of('/');
    return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

void CollectorLogger::LogLine(std::string_view text) const {
    if (_isLogging) Platform::Debug::Log(Services::SecretMask::MaskForOutput(text));
}

void CollectorLogger::OnDisable() {
    // Stops the pending retry and the send timer but leaves the in-flight batch in the store, from
    // where a later Open recovers it.
    _retryTimer.Kill();
    _sendTimer.Kill();
    AnalyticLogger::OnDisable();
}

}  // namespace Corvane::Analytics
