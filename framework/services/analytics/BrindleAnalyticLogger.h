#pragma once
// The maker's older collector: every event, with super properties describing the device, the
// app and the user, posted to "https://" + host + "/consumer" in an envelope with the user id
// and the device id. The host and the analytics key come from FrameworkSecrets (analyticsHost,
// analyticsKey), else from the configuration.
//
// User properties set here ride on every later event's super properties (never replacing a
// built-in one) and are lost at restart; additions are ignored.

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "framework/services/analytics/CollectorLogger.h"
#include "platform/runtime/Dictionary.h"
#include "platform/storage/Json.h"

namespace Corvane::Analytics {

class BrindleAnalyticLogger : public Platform::DataAssetT<BrindleAnalyticLogger, CollectorLogger> {
    PLATFORM_CLASS(BrindleAnalyticLogger, "Corvane.Analytics", PLATFORM_FIELD(_formatVersion, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_sendEventUrlProd, PLATFORM_PRIVATE), PLATFORM_FIELD(_secretProd, PLATFORM_PRIVATE))

public:
    static constexpr std::string_view WaitingKey = "Analytics.LoggedEvents";
    static constexpr std::string_view InFlightKey = "Analytics.EventsInSending";

    using JsonMap = Platform::Dictionary<std::string, Platform::Json::Value>;

    struct PayloadData {
        std::int32_t Version = 1;
        std::string Name;
        std::optional<JsonMap> Properties;
        JsonMap SuperProperties;
        static constexpr auto JsonMembers() {
            using Platform::Json::Member;
            return std::tuple{Member("version", &PayloadData::Version), Member("name", &PayloadData::Name),
                              Member("properties", &PayloadData::Properties), Member("super_properties", &PayloadData::SuperProperties)};
        }
    };
    struct AnalyticEvent {
        std::int64_t ClientTime = 0;
        PayloadData Payload;
        static constexpr auto JsonMembers() {
            using Platform::Json::Member;
            return std::tuple{Member("client_time", &AnalyticEvent::ClientTime), Member("payload", &AnalyticEvent::Payload)};
        }
    };
    struct SendData {
        std::optional<std::string> UserId;
        std::optional<std::string> DeviceId;
        std::vector<AnalyticEvent> Data;
        static constexpr auto JsonMembers() {
            using Platform::Json::Member;
            return std::tuple{Member("user_id", &SendData::UserId), Member("device_id", &SendData::DeviceId),
                              Member("data", &SendData::Data)};
        }
    };

    BrindleAnalyticLogger() = default;
    BrindleAnalyticLogger(const BrindleAnalyticLogger&) = default;

    LoggerType GetLoggerType() const override { return LoggerType::Brindlewick; }
    void Initialize(AnalyticService& analyticService) override;
    void LogEvent(const std::string& eventName, const AnalyticPropertiesPtr& properties) override;
    void SetUserProperty(const std::string& propertyName, const std::string& value) override;
    void SetUserProperty(const std::string& propertyName, std::int32_t value) override;
    void AddUserProperty(const std::string&, std::int32_t) override {}
    void LogInfo() override {}

    // Diagnostics, called by nothing here: asks the collector at uri for its last 100 events (a
    // GET with the POST's headers), trying again after the retry delays until it answers.
    void GetRequest(const std::string& uri);

    // The super properties of an event logged at t.
    JsonMap SuperProperties(std::chrono::system_clock::time_point t) const;
    // The body of the batch in flight.
    std::string Body() override;

    std::size_t WaitingCount() override { return _events.IsOpen() ? _events.Waiting().size() : 0; }
    std::size_t InFlightCount() override { return _events.IsOpen() ? _events.InFlight().size() : 0; }
    StoredEventQueue<AnalyticEvent>& Events() noexcept { return _events; }

    std::int32_t _formatVersion = 1;
    std::string _sendEventUrlProd;
    std::string _secretProd;

protected:
    void OnDisable() override;

private:
    void StartGet(const std::string& uri, int tries);
    static Platform::Routine GetRoutine(Platform::Ref<BrindleAnalyticLogger> self, std::shared_ptr<Platform::HttpRequest> request,
                                        std::string uri, int tries);
    void MoveToInFlight(std::size_t count) override { _events.TakeBatch(count); }
    void ClearInFlight() override { _events.ClearInFlight(); }

    StoredEventQueue<AnalyticEvent> _events;
    std::optional<JsonMap> _additionalSuperProperties;
    Platform::Tween _getRetry;
};

}  // namespace Corvane::Analytics
