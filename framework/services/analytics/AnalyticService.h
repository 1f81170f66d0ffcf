#pragma once
// The hub of analytics: one scene component kept across scene loads (made from the template
// "Analytic/AnalyticService") and registered in the "Permanent" layer. Every event and user
// property goes to every logger of its list, in order; its trackers give features static entry
// points. It also keeps the launch bookkeeping: the session counter (the current launch
// included), the install date (UTC), the first launch's app version and a random id per launch.
//
// Every text value handed on (property values, user property texts) passes MaskText, so that a
// secret the log masks (Debug::AddSecret) never reaches a logger either; the push token
// "FCMToken" is a delivery address and goes as it is.
//
//   Kestrel::SceneSingleton<AnalyticService>::EnsureInstance(AnalyticService::ResourcePath);
//   auto& analytics = AnalyticService::Instance();
//   analytics.UserInfo = account;
//   ServiceContainer::Add<AnalyticService>("Permanent", analytics.AsService());

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/services/IResettableService.h"
#include "foundation/core/services/IService.h"
#include "foundation/core/services/SceneSingleton.h"
#include "foundation/core/util/TimeUtil.h"
#include "foundation/engine/storage/StoredSetting.h"
#include "framework/services/analytics/AnalyticLogger.h"
#include "framework/services/analytics/AnalyticTracker.h"
#include "framework/services/analytics/IUserInfo.h"
#include "platform/engine/Ref.h"
#include "platform/net/Network.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Corvane::Analytics {

class AnalyticService : public Kestrel::SceneSingleton<AnalyticService>,
                        public virtual Kestrel::Service::IService,
                        public virtual Kestrel::Service::IResettableService {
    PLATFORM_CLASS(AnalyticService, "Corvane.Analytics",
                   PLATFORM_INTERFACES(Kestrel::Service::IService, Kestrel::Service::IResettableService),
                   PLATFORM_FIELD(_trackers, PLATFORM_PRIVATE), PLATFORM_FIELD(_loggers, PLATFORM_PRIVATE))

public:
    static constexpr std::string_view ResourcePath = "Analytic/AnalyticService";
    // The user property that may carry a secret-looking value and still goes as it is.
    static constexpr std::string_view PushTokenProperty = "FCMToken";

    template <class T>
    using Setting = std::shared_ptr<Kestrel::Engine::Settings::StoredSetting<T>>;

    AnalyticService() = default;
    AnalyticService(const AnalyticService& other);

    // ---- Bookkeeping (the settings are made on first use, on the "Permanent" layer's storage).
    Setting<std::int32_t> SessionCounter();
    Setting<Kestrel::TimeUtil::DateTime> InstallDateTime();
    Setting<std::optional<std::string>> FirstAppVersion();
    bool IsInstallLaunch = false;
    std::shared_ptr<Analytics::IUserInfo> UserInfo;
    std::string SessionId;
    bool IsStarted() const noexcept { return _started; }
    // Raised once, at the end of the component's start.
    Platform::Event<> Started;

    // ---- IService.
    const std::string& Layer() const override { return _layer; }
    void SetLayer(std::string layer) override { _layer = std::move(layer); }
    std::optional<std::string> LogName() const override { return std::string("[Analytic] "); }
    // The launch bookkeeping: a new session id, the counter counts this launch, and the first
    // launch notes the install date and the app version.
    void Initialize() override;
    // Nothing: the service lives for the whole run.
    void Dispose() override {}
    // Back to a first launch: the counter, install date and first version to their defaults.
    void Reset() override;

    // What the layer holds: the component itself, not owned (the engine owns it).
    std::shared_ptr<AnalyticService> AsService();

    // ---- Traffic, to every logger in list order.
    void TrackEvent(const std::string& eventName, AnalyticPropertiesPtr data);
    // Each logger gets its own one-entry map.
    void TrackEvent(const std::string& analyticKey, const std::string& propertyName, const std::string& propertyValue);
    void SetUserProperty(const std::string& propertyKey, const std::string& propertyValue);
    void SetUserProperty(const std::string& propertyKey, std::int32_t propertyValue);
    void AddUserProperty(const std::string& propertyKey, std::int32_t propertyValue);

    // The first logger of that type, as L; null when there is none or it is no L.
    template <class L = AnalyticLogger>
    L* GetLogger(AnalyticLogger::LoggerType loggerType) const {
        for (const Platform::Ref<AnalyticLogger>& logger : _loggers)
            if (logger && logger->GetLoggerType() == loggerType) return dynamic_cast<L*>(logger.Get());
        return nullptr;
    }
    void LogLoggersInfo();

    const std::vector<Platform::Ref<AnalyticTracker>>& Trackers() const noexcept { return _trackers; }
    const std::vector<Platform::Ref<AnalyticLogger>>& Loggers() const noexcept { return _loggers; }
    void SetTrackers(std::vector<Platform::Ref<AnalyticTracker>> trackers) { _trackers = std::move(trackers); }
    void SetLoggers(std::vector<Platform::Ref<AnalyticLogger>> loggers) { _loggers = std::move(loggers); }

    // The one masking of every text value handed on (Debug::MaskSecrets).
    static std::string MaskText(std::string_view text);
    // data itself, or one copy with its text values masked when any needed it.
    static AnalyticPropertiesPtr Masked(const AnalyticPropertiesPtr& data);

    // The engine's start of the component, once: loggers, then trackers are initialized, then
    // "Install" (first launch), "SessionStart", the reachability property and Started follow.
    void Start() override;

private:
    void HandleInternetReachabilityChanged(Platform::Reachability reachability);

    std::vector<Platform::Ref<AnalyticTracker>> _trackers;
    std::vector<Platform::Ref<AnalyticLogger>> _loggers;
    Setting<std::int32_t> _sessionCounter;
    Setting<Kestrel::TimeUtil::DateTime> _installDateTime;
    Setting<std::optional<std::string>> _firstAppVersion;
    std::string _layer;
    bool _installed = false;
    bool _started = false;
};

}  // namespace Corvane::Analytics
