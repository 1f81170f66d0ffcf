/*
 * Events and user properties pass through here to each configured logger in list order, with text
 * values masked once before the loop. Empty entries in the logger and tracker lists are skipped.
 * The launch bookkeeping runs in two steps: Initialize counts the session and decides whether this
 * is the first launch, and Start later uses that decision to send "Install". Initialize must
 * therefore come before Start.
 */
#include "framework/services/analytics/AnalyticService.h"

#include <utility>

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/device/VersionInfo.h"
#include "framework/services/connection/InternetReachabilityCheckerService.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Guid.h"

namespace Corvane::Analytics {

namespace {

template <class T>
std::shared_ptr<Kestrel::Engine::Settings::StoredSetting<T>> MakeSetting(std::string key, T defaultValue) {
    return std::make_shared<Kestrel::Engine::Settings::StoredSetting<T>>(std::move(key), std::move(defaultValue));
}

}  // namespace

// A copy (the template's clone) takes the configured lists, not the launch state.
AnalyticService::AnalyticService(const AnalyticService& other)
    : Kestrel::SceneSingleton<AnalyticService>(other), _trackers(other._trackers), _loggers(other._loggers) {}

// The setting is made once and then shared, so callers hold the same object. The two accessors
// below work the same way.
AnalyticService::Setting<std::int32_t> AnalyticService::SessionCounter() {
    if (!_sessionCounter) _sessionCounter = MakeSetting<std::int32_t>("AnalyticService.SessionCounter", 0);
    return _sessionCounter;
}

AnalyticService::Setting<Kestrel::TimeUtil::DateTime> AnalyticService::InstallDateTime() {
    if (!_installDateTime) _installDateTime = MakeSetting<Kestrel::TimeUtil::DateTime>("AnalyticService.InstallDateTime", {});
    return _installDateTime;
}

AnalyticService::Setting<std::optional<std::string>> AnalyticService::FirstAppVersion() {
    if (!_firstAppVersion)
        _firstAppVersion = MakeSetting<std::optional<std::string>>("AnalyticService.FirstAppVersion", std::nullopt);
    return _firstAppVersion;
}

void AnalyticService::Initialize() {
    SessionId = Platform::Guid::NewGuid().ToString("D");
    const Setting<std::int32_t> counter = SessionCounter();
    // The test has to come before the increment. A counter of 0 means a first launch and is stored
    // as 1; the next launch finds 1, is no install and stores 2.
    _installed = counter->Value() == 0;
    counter->SetValue(counter->Value() + 1);
    // Later launches stop here, which keeps the install date and first version from being
    // overwritten.
    if (!_installed) return;
    IsInstallLaunch = true;
    InstallDateTime()->SetValue(Platform::Clock::UtcNow());
    const Kestrel::Engine::VersionInfo* version = Kestrel::Engine::VersionInfo::Instance();
    FirstAppVersion()->SetValue(version != nullptr ? std::optional<std::string>(version->FullVersion()) : std::nullopt);
}

// Only the stored settings change. This launch keeps its session id and flags, and the next
// Initialize finds the counter at 0 and treats that launch as an install.
void AnalyticService::Reset() {
    SessionCounter()->Reset();
    InstallDateTime()->Reset();
    FirstAppVersion()->Reset();
}

std::shared_ptr<AnalyticService> AnalyticService::AsService() {
    // The deleter does nothing because the engine owns the component. Holding this pointer does
    // not keep the component alive.
    return std::shared_ptr<AnalyticService>(this, [](AnalyticService*) {});
}

void AnalyticService::Start() {
    if (_started) return;
    // Set before the work begins, so a call arriving while loggers or trackers initialize returns
    // at once.
    _started = true;
    // Loggers come before trackers, so that anything a tracker sends while initializing reaches
    // loggers that are ready.
    for (const Platform::Ref<AnalyticLogger>& logger : _loggers)
        if (logger) logger->Initialize(*this);
    for (const Platform::Ref<AnalyticTracker>& tracker : _trackers)
        if (tracker) tracker->Initialize(*this);
    if (_installed) TrackEvent("Install", nullptr);
    TrackEvent("SessionStart", nullptr);
    // The checker is looked up in the permanent layer, so it has to be registered there before the
    // component starts.
    auto& checker =
        Kestrel::Service::ServiceContainer::PermanentServices().GetService<Services::InternetReachabilityCheckerService>();
    checker.InternetReachabilityChanged.Add(this, &AnalyticService::HandleInternetReachabilityChanged);
    // The subscription reports later changes only, so the present state is handed over once by
    // hand.
    HandleInternetReachabilityChanged(Services::InternetReachabilityCheckerService::InternetReachability());
    Started.Invoke();
}

void AnalyticService::HandleInternetReachabilityChanged(Platform::Reachability reachability) {
    SetUserProperty("InternetReachability", Platform::EnumTraits<Platform::Reachability>::ToString(reachability));
}

std::string AnalyticService::MaskText(std::string_view text) { return Platform::Debug::MaskSecrets(text); }

// Copies only when needed, since the map belongs to the caller and must not be altered. With {"n":
// 5, "t": plain text} the same pointer comes back; if masking changes "t", a copy comes back with
// "t" replaced and "n" as it was.
AnalyticPropertiesPtr AnalyticService::Masked(const AnalyticPropertiesPtr& data) {
    if (!data) return data;
    AnalyticPropertiesPtr masked;
    for (const auto& [key, value] : *data) {
        if (!value.Is<std::string>()) continue;
        const std::string& text = value.As<std::string>();
        std::string hidden = MaskText(text);
        if (hidden == text) continue;
        // The copy is made at the first changed value and reused for later ones. The loop keeps
        // walking the original, so writing to the copy does not disturb it.
        if (!masked) masked = std::make_shared<AnalyticProperties>(*data);
        masked->Set(key, Platform::Any(std::move(hidden)));
    }
    return masked ? masked : data;
}

// The loggers share one map here, and it is the caller's own when nothing was masked. Null data is
// passed on as null.
void AnalyticService::TrackEvent(const std::string& eventName, AnalyticPropertiesPtr data) {
    const AnalyticPropertiesPtr handed = Masked(data);
    for (const Platform::Ref<AnalyticLogger>& logger : _loggers)
        if (logger) logger->LogEvent(eventName, handed);
}

void AnalyticService::TrackEvent(const std::string& analyticKey, const std::string& propertyName, const std::string& propertyValue) {
    const std::string value = MaskText(propertyValue);
    for (const Platform::Ref<AnalyticLogger>& logger : _loggers) {
        if (!logger) continue;
        // A new map for each logger keeps one logger's changes from reaching the next; the text
        // was already masked before the loop.
        auto map = std::make_shared<AnalyticProperties>();
        map->Add(propertyName, Platform::Any(value));
        logger->LogEvent(analyticKey, map);
    }
}

void AnalyticService::SetUserProperty(const std::string& propertyKey, const std::string& propertyValue) {
    // The exception needs an exact match of the key, including its case; text under another key is
    // masked.
    const std::string value = propertyKey == PushTokenProperty ? propertyValue : MaskText(propertyValue);
    for (const Platform::Ref<AnalyticLogger>& logger : _loggers)
        if (logger) logger->SetUserProperty(propertyKey, value);
}

// Numbers go on unchanged, since masking applies to text.
void AnalyticService::SetUserProperty(const std::string& propertyKey, std::int32_t propertyValue) {
    for (const Platform::Ref<AnalyticLogger>& logger : _loggers)
        if (logger) logger->SetUserProperty(propertyKey, propertyValue);
}

void AnalyticService::AddUserProperty(const std::string& propertyKey, std::int32_t propertyValue) {
    for (const Platform::Ref<AnalyticLogger>& logger : _loggers)
        if (logger) logger->AddUserProperty(propertyKey, propertyValue);
}

void AnalyticService::LogLoggersInfo() {
    for (const Platform::Ref<AnalyticLogger>& logger : _loggers)
        if (logger) logger->LogInfo();
}

}  // namespace Corvane::Analytics
