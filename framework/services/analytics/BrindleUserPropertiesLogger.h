#pragma once
// Copies the listed analytics user properties into the user properties the backend keeps for
// the user (RemoteService::SendUserProperty), so that counting properties keep growing across
// launches: an addition reads the account's stored count first. Events pass by.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/services/analytics/AnalyticLogger.h"
#include "platform/runtime/Type.h"

namespace Corvane::Analytics {

class BrindleUserPropertiesLogger : public Platform::DataAssetT<BrindleUserPropertiesLogger, AnalyticLogger> {
    PLATFORM_CLASS(BrindleUserPropertiesLogger, "Corvane.Analytics", PLATFORM_FIELD(_isLogging, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_properties, PLATFORM_PRIVATE))

public:
    BrindleUserPropertiesLogger() = default;
    BrindleUserPropertiesLogger(const BrindleUserPropertiesLogger&) = default;

    LoggerType GetLoggerType() const override { return LoggerType::BrindlewickUserProperties; }
    void Initialize(AnalyticService&) override {}
    void LogEvent(const std::string&, const AnalyticPropertiesPtr&) override {}
    // Listed names only (exact); others are dropped silently.
    void SetUserProperty(const std::string& propertyName, const std::string& value) override;
    void SetUserProperty(const std::string& propertyName, std::int32_t value) override;
    // The account's stored count (0 when absent) plus value, through the int operation.
    void AddUserProperty(const std::string& propertyName, std::int32_t value) override;
    void LogInfo() override {}

    bool _isLogging = false;
    // An empty list lets nothing through.
    std::vector<std::string> _properties;
};

}  // namespace Corvane::Analytics
