#pragma once
// The loggers that connect analytics to the vendors' kits on the device. Only the
// product-analytics bridge reaches a kit; the mobile-backend bridge hands its listed events to
// the push-message service; the social, install-tracking and attribution bridges deliver
// nothing. Vendor keys come from FrameworkSecrets, else from the configuration, and are
// reported only as set.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/services/analytics/AnalyticLogger.h"
#include "framework/services/analytics/AnalyticTracker.h"
#include "framework/services/analytics/IUserInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/kits/AttributionKit.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Corvane::Playforge::Account {
class AccountBase;
}

namespace Corvane::Analytics {

// Every event and user property goes to the product-analytics kit; at start the kit learns the
// user id "A" + install id, the known user's "UserID" and "Tags", the session number (added,
// then set) and, on the first launch, "InstallDate".
class AmplitudeAnalyticLogger : public Platform::DataAssetT<AmplitudeAnalyticLogger, AnalyticLogger> {
    PLATFORM_CLASS(AmplitudeAnalyticLogger, "Corvane.Analytics", PLATFORM_FIELD(_appKey, PLATFORM_PRIVATE))

public:
    AmplitudeAnalyticLogger() = default;
    AmplitudeAnalyticLogger(const AmplitudeAnalyticLogger& other) : DataAssetT(other), _appKey(other._appKey) {}

    LoggerType GetLoggerType() const override { return LoggerType::Amplitude; }
    void Initialize(AnalyticService& analyticService) override;
    void LogEvent(const std::string& eventName, const AnalyticPropertiesPtr& properties) override;
    void LogEvent(const std::string& eventName);
    void SetUserProperty(const std::string& propertyName, const std::string& value) override;
    void SetUserProperty(const std::string& propertyName, std::int32_t value) override;
    void AddUserProperty(const std::string& propertyName, std::int32_t value) override;
    void LogInfo() override;
    // Nothing while the account's user id is 0.
    void OnUserInfoChanged(IUserInfo& userInfo);

    std::string _appKey;

private:
    AnalyticService* _analyticService = nullptr;
};

// Listed events go to the push-message service's analytics bridge.
class FirebaseAnalyticLogger : public Platform::DataAssetT<FirebaseAnalyticLogger, AnalyticLogger> {
    PLATFORM_CLASS(FirebaseAnalyticLogger, "Corvane.Analytics", PLATFORM_FIELD(_events, PLATFORM_PRIVATE))

public:
    FirebaseAnalyticLogger() = default;
    FirebaseAnalyticLogger(const FirebaseAnalyticLogger& other) : DataAssetT(other), _events(other._events) {}

    LoggerType GetLoggerType() const override { return LoggerType::Firebase; }
    // The push-message service is looked up when an event goes to it.
    void Initialize(AnalyticService&) override {}
    void LogEvent(const std::string& eventName, const AnalyticPropertiesPtr& properties) override;
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetUserProperty(const std::string&, std::int32_t) override {}
    void AddUserProperty(const std::string&, std::int32_t) override {}
    void LogInfo() override {}

    std::vector<std::string> _events;
};

// Sends nothing; an unlisted event is logged as skipped.
class FacebookAnalyticLogger : public Platform::DataAssetT<FacebookAnalyticLogger, AnalyticLogger> {
    PLATFORM_CLASS(FacebookAnalyticLogger, "Corvane.Analytics", PLATFORM_FIELD(_events, PLATFORM_PRIVATE))

public:
    FacebookAnalyticLogger() = default;
    FacebookAnalyticLogger(const FacebookAnalyticLogger&) = default;

    LoggerType GetLoggerType() const override { return LoggerType::Facebook; }
    void Initialize(AnalyticService&) override {}
    void LogEvent(const std::string& eventName, const AnalyticPropertiesPtr& properties) override;
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetUserProperty(const std::string&, std::int32_t) override {}
    void AddUserProperty(const std::string&, std::int32_t) override {}
    void LogInfo() override {}

    std::vector<std::string> _events;
};

// Sends nothing.
class AdjustAnalyticLogger : public Platform::DataAssetT<AdjustAnalyticLogger, AnalyticLogger> {
public:
    struct EventData {
        PLATFORM_STRUCT(EventData, "Corvane.Analytics", PLATFORM_FIELD(Name), PLATFORM_FIELD(Key))
        std::string Name;
        std::string Key;
    };

    PLATFORM_CLASS(AdjustAnalyticLogger, "Corvane.Analytics", PLATFORM_FIELD(_appToken, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_events, PLATFORM_PRIVATE))

public:
    AdjustAnalyticLogger() = default;
    AdjustAnalyticLogger(const AdjustAnalyticLogger&) = default;

    LoggerType GetLoggerType() const override { return LoggerType::Adjust; }
    void Initialize(AnalyticService&) override {}
    void LogEvent(const std::string&, const AnalyticPropertiesPtr&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetUserProperty(const std::string&, std::int32_t) override {}
    void AddUserProperty(const std::string&, std::int32_t) override {}
    void LogInfo() override;

    std::string _appToken;
    std::vector<EventData> _events;
    // Not a registered field: the type registry describes no maps.
    std::map<std::string, std::string> _eventKeys;
};

class AppsflyerEventsListener;

// Sends nothing; its listener logs failed deep-link attributions.
class AppsflyerAnalyticLogger : public Platform::DataAssetT<AppsflyerAnalyticLogger, AnalyticLogger> {
    PLATFORM_CLASS(AppsflyerAnalyticLogger, "Corvane.Analytics", PLATFORM_FIELD(_devKeyIOS, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_devKeyAndroid, PLATFORM_PRIVATE), PLATFORM_FIELD(_iOsAppId, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_androidPackageName, PLATFORM_PRIVATE), PLATFORM_FIELD(_events, PLATFORM_PRIVATE))

public:
    AppsflyerAnalyticLogger() = default;
    AppsflyerAnalyticLogger(const AppsflyerAnalyticLogger& other);

    LoggerType GetLoggerType() const override { return LoggerType::Appsflyer; }
    void Initialize(AnalyticService& analyticService) override;
    void LogEvent(const std::string&, const AnalyticPropertiesPtr&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetUserProperty(const std::string&, std::int32_t) override {}
    void AddUserProperty(const std::string&, std::int32_t) override {}
    void LogInfo() override;
    // Made on first use as the scene object "AppsflyerEventsListener"; the same one later.
    AppsflyerEventsListener& GetEventsListener();

    std::string _devKeyIOS;
    std::string _devKeyAndroid;
    std::string _iOsAppId;
    std::string _androidPackageName;
    std::vector<std::string> _events;

private:
    Playforge::Account::AccountBase* _account = nullptr;
    Platform::Ref<AppsflyerEventsListener> _eventsListener;
};

// Hears the attribution kit's callbacks; kept across scene loads while the app runs.
class AppsflyerEventsListener : public Platform::ComponentT<AppsflyerEventsListener> {
    PLATFORM_CLASS(AppsflyerEventsListener, "Corvane.Analytics", PLATFORM_BASE(Platform::Behaviour))

public:
    AppsflyerEventsListener() = default;
    AppsflyerEventsListener(const AppsflyerEventsListener& other) : ComponentT(other) {}

    void Awake() override;
    void OnDestroy() override;

    void OnConversionDataReceived(const std::string&) {}
    void OnConversionDataFailed(const std::string&) {}
    void OnAppOpenAttributionFailed(const std::string& error);

private:
    std::shared_ptr<Platform::AttributionKit> _kit;
    Platform::EventToken _failed;
};

// Its Initialize does not even store the service.
class FacebookAnalyticTracker : public Platform::DataAssetT<FacebookAnalyticTracker, AnalyticTracker> {
    PLATFORM_CLASS(FacebookAnalyticTracker, "Corvane.Analytics")

public:
    FacebookAnalyticTracker() = default;
    FacebookAnalyticTracker(const FacebookAnalyticTracker&) = default;

    void Initialize(AnalyticService&) override {}
};

}  // namespace Corvane::Analytics
