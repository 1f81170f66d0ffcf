#pragma once
// What the maker's two event collectors share: a waiting queue and an in-flight batch stored in
// a file of their own (StoredEventQueue), a send timer that moves a batch into flight, and the
// post routine, run on the analytics service's component, that delivers the batch and retries
// it after 15, 30, 45, then every 60 seconds (the configured steps, unscaled time).
//
// A batch is everything waiting, up to 15 events. Answers 400-499 other than 401, 403, 408 and
// 429 say the batch itself is refused: it is dropped with one error line instead of blocking
// delivery for ever. The waiting queue keeps its newest 1000 events, at start and during the run.
// Without a target (host or key) a collector keeps its queue, sends nothing and warns once.
// Logged URLs and bodies pass SecretMask; headers are never logged.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/engine/storage/FileStorageService.h"
#include "foundation/engine/storage/StoredSetting.h"
#include "framework/services/analytics/AnalyticLogger.h"
#include "framework/services/analytics/IUserInfo.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Tween.h"
#include "platform/net/HttpRequest.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Type.h"
#include "platform/storage/Json.h"

namespace Corvane::Services {
class AuthInfoProvider;
}

namespace Corvane::Analytics {

// The stored waiting queue and in-flight batch of one collector.
template <class Event>
class StoredEventQueue {
public:
    using List = std::shared_ptr<std::vector<Event>>;
    using Setting = Kestrel::Engine::Settings::StoredSetting<List>;

    // Binds both lists to the store; trims the waiting queue to its newest `limit`, then puts
    // an undelivered batch back behind it.
    void Open(const std::shared_ptr<Kestrel::Storage::IStorageService>& store, std::string waitingKey, std::string inFlightKey,
              std::size_t limit) {
        const auto empty = std::make_shared<std::vector<Event>>();
        _waiting = std::make_shared<Setting>(std::move(waitingKey), empty, store);
        _inFlight = std::make_shared<Setting>(std::move(inFlightKey), empty, store);
        if (Waiting().size() > limit) {
            Waiting().erase(Waiting().begin(), Waiting().end() - static_cast<std::ptrdiff_t>(limit));
            _waiting->Save();
        }
        if (!InFlight().empty()) {
            Waiting().insert(Waiting().end(), InFlight().begin(), InFlight().end());
            InFlight().clear();
            _waiting->Save();
            _inFlight->Save();
        }
    }
    bool IsOpen() const noexcept { return _waiting != nullptr; }

    std::vector<Event>& Waiting() { return Value(*_waiting); }
    std::vector<Event>& InFlight() { return Value(*_inFlight); }

    // Appends and saves; the oldest go beyond `limit`.
    void Add(Event event, std::size_t limit) {
        std::vector<Event>& waiting = Waiting();
        waiting.push_back(std::move(event));
        if (waiting.size() > limit) waiting.erase(waiting.begin(), waiting.end() - static_cast<std::ptrdiff_t>(limit));
        _waiting->Save();
    }
    // Moves the first `count` waiting events into flight; saves the batch, then the queue.
    void TakeBatch(std::size_t count) {
        std::vector<Event>& waiting = Waiting();
        InFlight().assign(std::make_move_iterator(waiting.begin()),
                          std::make_move_iterator(waiting.begin() + static_cast<std::ptrdiff_t>(count)));
        waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(count));
        _inFlight->Save();
        _waiting->Save();
    }
    void ClearInFlight() {
        InFlight().clear();
        _inFlight->Save();
    }

    const std::shared_ptr<Setting>& WaitingSetting() const noexcept { return _waiting; }
    const std::shared_ptr<Setting>& InFlightSetting() const noexcept { return _inFlight; }

private:
    // A stored null reads as a fresh empty list.
    static std::vector<Event>& Value(Setting& setting) {
        if (!setting.Value()) setting.SetValue(std::make_shared<std::vector<Event>>());
        return *setting.Value();
    }

    std::shared_ptr<Setting> _waiting;
    std::shared_ptr<Setting> _inFlight;
};

class CollectorLogger : public AnalyticLogger {
    PLATFORM_CLASS(CollectorLogger, "Corvane.Analytics", PLATFORM_BASE(AnalyticLogger), PLATFORM_ABSTRACT,
                   PLATFORM_FIELD(_isLogging, PLATFORM_PROTECTED), PLATFORM_FIELD(_maxEventsPerPacket, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_sendPeriod, PLATFORM_PROTECTED), PLATFORM_FIELD(_sendTriesTimeIncrease, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_sendTriesTimeDeltaMax, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_storedAnalyicEventsFileName, PLATFORM_PROTECTED))

public:
    static constexpr std::size_t MaxStoredEvents = 1000;
    static constexpr std::size_t PacketSize = 15;

    const std::string& SendEventUrl() const noexcept { return _sendEventUrl; }
    int SendTries() const noexcept { return _sendTries; }
    virtual std::size_t WaitingCount() = 0;
    virtual std::size_t InFlightCount() = 0;

    // The send timer's call: moves a batch into flight and starts its delivery, unless nothing
    // waits, a batch is still in flight, or there is no target.
    void SendLoggedEvents();
    // Seconds before the next try after `tries` failures.
    float RetryDelay(int tries) const;

    // The configuration, as content sets it.
    bool _isLogging = false;
    std::int32_t _maxEventsPerPacket = 15;
    float _sendPeriod = 60;
    std::int32_t _sendTriesTimeIncrease = 15;
    std::int32_t _sendTriesTimeDeltaMax = 60;
    std::string _storedAnalyicEventsFileName;

    // The text form of a value in "event_properties" and log lines: texts as they are, numbers
    // in the invariant culture ("0.5"), none for an empty value.
    static std::optional<std::string> ValueText(const Platform::Any& value);
    // A property value as stored and sent: texts, booleans and numbers as themselves, null for
    // an empty value, the text form of anything else.
    static Platform::Json::Value ValueJson(const Platform::Any& value);
    // "+03:00", "-05:30": the device's offset from UTC at that instant.
    static std::string TimeZoneText(std::chrono::system_clock::time_point utc);

protected:
    CollectorLogger() = default;
    CollectorLogger(const CollectorLogger& other) : AnalyticLogger(other) { CopyConfiguration(other); }
    CollectorLogger& operator=(const CollectorLogger&) = delete;

    // The file store of the queue (one per logger).
    std::shared_ptr<Kestrel::Storage::IStorageService> OpenStore() const;
    // Keeps the service, its user info and the AuthInfoProvider of the "Permanent" layer, fixes
    // the target (empty url or secret: none) and starts the send timer.
    void StartDelivery(AnalyticService& service, std::string url, std::string secret);

    // The batch in flight as the request body.
    virtual std::string Body() = 0;
    virtual void MoveToInFlight(std::size_t count) = 0;
    virtual void ClearInFlight() = 0;
    // Headers beyond the content type and the analytics key.
    virtual void AddHeaders(Platform::HttpRequest&) const {}

    // A diagnostic line, with _isLogging only, masked.
    void LogLine(std::string_view text) const;
    const std::string& Secret() const noexcept { return _secret; }
    // The URL's last path segment, for the log lines.
    static std::string LastSegment(std::string_view url);

    AnalyticService* _service = nullptr;
    std::shared_ptr<IUserInfo> _userInfo;
    std::shared_ptr<Services::AuthInfoProvider> _authInfoProvider;

    void OnDisable() override;

private:
    void CopyConfiguration(const CollectorLogger& other);
    void Post();
    static Platform::Routine PostRoutine(Platform::Ref<CollectorLogger> self, std::shared_ptr<Platform::HttpRequest> request,
                                         std::size_t count);
    void Delivered(Platform::HttpRequest& request, std::size_t count);
    std::string UrlName() const { return LastSegment(_sendEventUrl); }

    std::string _sendEventUrl;
    std::string _secret;
    int _sendTries = 0;
    bool _warnedNoTarget = false;
    Platform::Tween _sendTimer;
    Platform::Tween _retryTimer;
};

}  // namespace Corvane::Analytics
