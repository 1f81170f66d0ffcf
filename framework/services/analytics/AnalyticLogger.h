#pragma once
// One destination of analytics: the maker's own collectors and the vendor bridges are loggers,
// data assets listed in the analytics service's template. Every event and user property goes to
// every logger in list order; each decides what it forwards.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/DataAsset.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Dictionary.h"
#include "platform/runtime/Type.h"

namespace Corvane::Analytics {

class AnalyticService;

// An event's properties in insertion order, values boxed with their types: text, 32-bit and
// 64-bit integers, floats. Events without properties carry null.
using AnalyticProperties = Platform::Dictionary<std::string, Platform::Any>;
using AnalyticPropertiesPtr = std::shared_ptr<AnalyticProperties>;

class AnalyticLogger : public Platform::DataAsset {
    PLATFORM_CLASS(AnalyticLogger, "Corvane.Analytics", PLATFORM_ABSTRACT)

public:
    // One value per logger class.
    enum class LoggerType {
        Brindlewick = 0,
        Adjust = 1,
        Amplitude = 2,
        Facebook = 3,
        BrindlewickUserProperties = 4,
        Appsflyer = 5,
        Firebase = 6,
        NewBrindlewick = 7,
    };

    virtual LoggerType GetLoggerType() const = 0;
    // Once, when the service's component starts.
    virtual void Initialize(AnalyticService& analyticService) = 0;
    virtual void LogEvent(const std::string& eventName, const AnalyticPropertiesPtr& properties) = 0;
    virtual void SetUserProperty(const std::string& propertyName, const std::string& value) = 0;
    virtual void SetUserProperty(const std::string& propertyName, std::int32_t value) = 0;
    // Adds to a counting property.
    virtual void AddUserProperty(const std::string& propertyName, std::int32_t value) = 0;
    // The logger's configuration for diagnostics; a vendor key is reported only as set.
    virtual void LogInfo() = 0;

protected:
    AnalyticLogger() = default;
    AnalyticLogger(const AnalyticLogger&) = default;
};
PLATFORM_ENUM(AnalyticLogger::LoggerType, "Corvane.Analytics", Brindlewick, Adjust, Amplitude, Facebook, BrindlewickUserProperties,
              Appsflyer, Firebase, NewBrindlewick)

}  // namespace Corvane::Analytics
