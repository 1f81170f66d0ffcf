#pragma once
// The maker's newer collector: only the events of _supportedEvents, with per-event attributes and
// their property values as texts, posted to the backend's current server at the path of the
// connection named "Default" (fixed for the run). The backend's access and id tokens go along
// while held, to the hosts the backend commands trust only. The connection's analytics key comes
// from FrameworkSecrets (newAnalyticsKey), else from the configuration.
//
// User properties of _supportedProperties become "update_user_properties" events, queued only
// while that event is itself supported; an addition sends the increment itself.

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "framework/services/analytics/AnalyticTracker.h"
#include "framework/services/analytics/CollectorLogger.h"
#include "platform/runtime/Dictionary.h"
#include "platform/storage/Json.h"

namespace Corvane::Analytics {

class NewBrindlewickAnalyticLogger : public Platform::DataAssetT<NewBrindlewickAnalyticLogger, CollectorLogger> {
public:
    struct ConnectionData {
        PLATFORM_STRUCT(ConnectionData, "Corvane.Analytics", PLATFORM_FIELD(Name), PLATFORM_FIELD(Url), PLATFORM_FIELD(Secret))
        std::string Name;
        // The path on the backend's server.
        std::string Url;
        std::string Secret;
    };

    PLATFORM_CLASS(NewBrindlewickAnalyticLogger, "Corvane.Analytics", PLATFORM_FIELD(_connectionDatas, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_source, PLATFORM_PRIVATE), PLATFORM_FIELD(_supportedEvents, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_supportedProperties, PLATFORM_PRIVATE))

public:
    static constexpr std::string_view WaitingKey = "NewBrindlewickAnalytics.LoggedEvents";
    static constexpr std::string_view InFlightKey = "NewBrindlewickAnalytics.EventsInSending";
    static constexpr std::string_view DefaultConnection = "Default";
    static constexpr std::string_view UserPropertiesEvent = "update_user_properties";

    using JsonMap = Platform::Dictionary<std::string, Platform::Json::Value>;
    using TextMap = Platform::Dictionary<std::string, std::optional<std::string>>;

    struct AnalyticEvent {
        std::string Type = "client";
        std::optional<std::string> Source;
        std::string Name;
        std::optional<std::string> Uud;
        std::int64_t Time = 0;
        JsonMap Attributes;
        std::optional<TextMap> Properties;
        static constexpr auto JsonMembers() {
            using Platform::Json::Member;
            return std::tuple{Member("type", &AnalyticEvent::Type),
                              Member("source", &AnalyticEvent::Source),
                              Member("name", &AnalyticEvent::Name),
                              Member("uid", &AnalyticEvent::Uud),
                              Member("time", &AnalyticEvent::Time),
                              Member("event_attributes", &AnalyticEvent::Attributes),
                              Member("event_properties", &AnalyticEvent::Properties)};
        }
    };
    struct SendData {
        std::vector<AnalyticEvent> Events;
        static constexpr auto JsonMembers() { return std::tuple{Platform::Json::Member("events", &SendData::Events)}; }
    };

    NewBrindlewickAnalyticLogger() = default;
    NewBrindlewickAnalyticLogger(const NewBrindlewickAnalyticLogger&) = default;

    LoggerType GetLoggerType() const override { return LoggerType::NewBrindlewick; }
    // InvalidOperationException without a connection named "Default".
    void Initialize(AnalyticService& analyticService) override;
    void LogEvent(const std::string& eventName, const AnalyticPropertiesPtr& properties) override;
    void SetUserProperty(const std::string& propertyName, const std::string& value) override;
    void SetUserProperty(const std::string& propertyName, std::int32_t value) override;
    void AddUserProperty(const std::string& propertyName, std::int32_t value) override;
    void LogInfo() override {}

    JsonMap EventAttributes(std::chrono::system_clock::time_point t) const;
    // "session_duration_ms" of a real time since start-up, in 64 bits: 32 end after 24 days.
    static std::int64_t SessionDurationMs(float realtimeSinceStartup) noexcept {
        return static_cast<std::int64_t>(static_cast<double>(realtimeSinceStartup) * 1000.0);
    }
    std::string Body() override;

    std::size_t WaitingCount() override { return _events.IsOpen() ? _events.Waiting().size() : 0; }
    std::size_t InFlightCount() override { return _events.IsOpen() ? _events.InFlight().size() : 0; }
    StoredEventQueue<AnalyticEvent>& Events() noexcept { return _events; }
    std::int64_t SessionStartTime() const noexcept { return _sessionStartTime; }

    std::vector<ConnectionData> _connectionDatas;
    std::string _source;
    std::vector<std::string> _supportedEvents;
    std::vector<std::string> _supportedProperties;

private:
    void UpdateUserProperty(const std::string& propertyName, const std::string& value);
    void MoveToInFlight(std::size_t count) override { _events.TakeBatch(count); }
    void ClearInFlight() override { _events.ClearInFlight(); }
    void AddHeaders(Platform::HttpRequest& request) const override;

    StoredEventQueue<AnalyticEvent> _events;
    std::int64_t _sessionStartTime = 0;
};

// Entry points that reach the newer collector alone, bypassing every other logger.
class NewBrindlewickAnalyticTracker : public Platform::DataAssetT<NewBrindlewickAnalyticTracker, AnalyticTracker> {
    PLATFORM_CLASS(NewBrindlewickAnalyticTracker, "Corvane.Analytics")

public:
    NewBrindlewickAnalyticTracker() = default;
    NewBrindlewickAnalyticTracker(const NewBrindlewickAnalyticTracker&) = default;

    void Initialize(AnalyticService& service) override;

    static void TrackEvent(const std::string& eventName, AnalyticPropertiesPtr properties);
    static void SetUserProperty(const std::string& propertyKey, const std::string& propertyValue);
    static void SetUserProperty(const std::string& propertyKey, std::int32_t propertyValue);
    static void AddUserProperty(const std::string& propertyName, std::int32_t value);
    // Words of the text (runs of capitals, capitalized words with their digits, digits) joined
    // by "_", in lower case: "ABTestVariant" → "ab_test_variant". None gives none.
    static std::optional<std::string> ToSnakeCase(const std::optional<std::string>& str);
    // "playtime" with "game" = where, then each parameter under its snake-case key.
    static void TrackPlaytime(const std::string& where, const AnalyticProperties& parameters);

private:
    // The logger of the stored service; null when there is none. Engine::Reset forgets it.
    static NewBrindlewickAnalyticLogger* TargetLogger();
};

}  // namespace Corvane::Analytics
