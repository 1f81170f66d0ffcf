/*
 * Carries analytics calls to the device kits, or drops them where a bridge delivers nothing.
 * Services come from the permanent container: the product-analytics bridge requires the account
 * when it starts, while the other lookups accept a missing service. A vendor key is taken from
 * FrameworkSecrets first and from the logger's own configured field second, and the LogInfo
 * methods apply the same order when they report whether a key is set. The product-analytics bridge
 * fetches the current kit at each call instead of keeping it, whereas the attribution listener
 * holds on to the kit it subscribed to.
 */
#include "framework/services/analytics/VendorAnalyticLoggers.h"

#include <algorithm>
#include <map>

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/account/AccountBase.h"
#include "framework/services/account/AuthInfoProvider.h"
#include "framework/services/analytics/AnalyticService.h"
#include "framework/services/backend/FrameworkSecrets.h"
#include "framework/services/push/FirebaseService.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/kits/ProductAnalyticsKit.h"
#include "platform/runtime/DateTimeFormat.h"

namespace Corvane::Analytics {

namespace {

// The match is exact and case-sensitive, and an empty list matches no name.
bool Listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

Kestrel::Service::ServiceContainerLayer& Permanent() { return Kestrel::Service::ServiceContainer::PermanentServices(); }

// A secret that is present but empty counts as missing, just as in
// AmplitudeAnalyticLogger::Initialize.
bool IsSet(const std::optional<std::string>& secret, const std::string& configured) {
    return (secret && !secret->empty()) || !configured.empty();
}

// Takes only a flag, so the key itself cannot end up in the log line.
void LogKey(const std::string& logger, const std::string& what, bool set) {
    Platform::Debug::Log("[" + logger + "] " + what + (set ? " is set" : " is not set"));
}

}  // namespace

// ---- Product analytics.

void AmplitudeAnalyticLogger::Initialize(AnalyticService& analyticService) {
    _analyticService = &analyticService;
    const std::shared_ptr<Platform::IProductAnalyticsKit> kit = Platform::IProductAnalyticsKit::Current();
    const std::optional<std::string>& secret = Services::FrameworkSecrets::Get().productAnalyticsKey;
    kit->SetLogging(true);
    kit->Init(secret && !secret->empty() ? *secret : _appKey);
    auto& account = Permanent().GetService<Playforge::Account::AccountBase>();
    // The lambda holds a Ref instead of a bare this and tests it at each call, because the event
    // can outlive the logger asset.
    account.UserInfoChanged.Add([self = Platform::Ref<AmplitudeAnalyticLogger>(this)](IUserInfo& info) {
        if (self) self->OnUserInfoChanged(info);
    });
    auto* auth = Permanent().TryGetService<Services::AuthInfoProvider>();
    kit->SetUserId("A" + (auth != nullptr ? auth->InstallId() : std::string()));
    // The event reports later changes only, so a user who is already known at start is passed on
    // by hand here, ahead of the session properties.
    if (account.UserId() != 0) OnUserInfoChanged(account);
    kit->AddUserProperty("SessionNumber", 1);
    const std::int32_t sessions = analyticService.SessionCounter()->Value();
    // A counter of 1 marks the first launch; later starts leave the date alone. The time is UTC
    // without a zone suffix, such as 2023-11-14T22:13:00.
    if (sessions == 1) kit->SetUserProperty("InstallDate", Platform::FormatDateTime(Platform::Clock::UtcNow(), "yyyy-MM-ddTHH:mm:ss"));
    // Setting comes after adding, so the counter has the last word: on the second launch the kit
    // gets add 1, then set 2.
    kit->SetUserProperty("SessionNumber", sessions);
}

// The account's id decides whether anything is sent, while the values come from the argument.
// Missing tags go out as an empty text.
void AmplitudeAnalyticLogger::OnUserInfoChanged(IUserInfo& userInfo) {
    auto* account = Permanent().TryGetService<Playforge::Account::AccountBase>();
    if (account == nullptr || account->UserId() == 0) return;
    const std::shared_ptr<Platform::IProductAnalyticsKit> kit = Platform::IProductAnalyticsKit::Current();
    kit->SetUserProperty("UserID", userInfo.UserID());
    kit->SetUserProperty("Tags", userInfo.TagsText().value_or(std::string()));
}

// A null map takes the overload without properties, since there is nothing to dereference.
void AmplitudeAnalyticLogger::LogEvent(const std::string& eventName, const AnalyticPropertiesPtr& properties) {
    if (properties) Platform::IProductAnalyticsKit::Current()->LogEvent(eventName, *properties);
    else LogEvent(eventName);
}

void AmplitudeAnalyticLogger::LogEvent(const std::string& eventName) { Platform::IProductAnalyticsKit::Current()->LogEvent(eventName); }

void AmplitudeAnalyticLogger::SetUserProperty(const std::string& propertyName, const std::string& value) {
    Platform::IProductAnalyticsKit::Current()->SetUserProperty(propertyName, value);
}

void AmplitudeAnalyticLogger::SetUserProperty(const std::string& propertyName, std::int32_t value) {
    Platform::IProductAnalyticsKit::Current()->SetUserProperty(propertyName, value);
}

void AmplitudeAnalyticLogger::AddUserProperty(const std::string& propertyName, std::int32_t value) {
    Platform::IProductAnalyticsKit::Current()->AddUserProperty(propertyName, value);
}

void AmplitudeAnalyticLogger::LogInfo() {
    LogKey("AmplitudeAnalyticLogger", "app key", IsSet(Services::FrameworkSecrets::Get().productAnalyticsKey, _appKey));
}

// ---- Mobile backend.

void FirebaseAnalyticLogger::LogEvent(const std::string& eventName, const AnalyticPropertiesPtr& properties) {
    if (!Listed(_events, eventName)) return;
    auto* firebase = Permanent().TryGetService<Services::FirebaseService>();
    if (firebase == nullptr) return;
    // Copying into a std::map sorts the parameters by key, so their original order is lost. With
    // null properties the event still goes out, with an empty map.
    std::map<std::string, Platform::Any> parameters;
    if (properties)
        for (const auto& [key, value] : *properties) parameters[key] = value;
    firebase->LogEvent(eventName, parameters);
}

// ---- Social.

void FacebookAnalyticLogger::LogEvent(const std::string& eventName, const AnalyticPropertiesPtr&) {
    if (!Listed(_events, eventName)) Platform::Debug::Log("FB skip log " + eventName + " event");
}

// ---- Install tracking.

void AdjustAnalyticLogger::LogInfo() {
    LogKey("AdjustAnalyticLogger", "app token", IsSet(Services::FrameworkSecrets::Get().attributionAppToken, _appToken));
}

// ---- Attribution.

AppsflyerAnalyticLogger::AppsflyerAnalyticLogger(const AppsflyerAnalyticLogger& other)
    : DataAssetT(other),
      _devKeyIOS(other._devKeyIOS),
      _devKeyAndroid(other._devKeyAndroid),
      _iOsAppId(other._iOsAppId),
      _androidPackageName(other._androidPackageName),
      _events(other._events) {}

void AppsflyerAnalyticLogger::Initialize(AnalyticService&) {
    _account = Permanent().TryGetService<Playforge::Account::AccountBase>();
}

void AppsflyerAnalyticLogger::LogInfo() {
    // The Android key is looked at first and the iOS key only if that one is empty, whatever the
    // platform. One configured key of the two is therefore enough for "is set".
    LogKey("AppsflyerAnalyticLogger", "dev key",
           IsSet(Services::FrameworkSecrets::Get().attributionDevKey, _devKeyAndroid.empty() ? _devKeyIOS : _devKeyAndroid));
}

AppsflyerEventsListener& AppsflyerAnalyticLogger::GetEventsListener() {
    if (!_eventsListener) _eventsListener = Platform::SceneNode::Create("AppsflyerEventsListener").AddComponent<AppsflyerEventsListener>();
    return *_eventsListener;
}

void AppsflyerEventsListener::Awake() {
    if (Platform::Application::isPlaying()) Platform::EngineObject::KeepAcrossSceneLoads(sceneNode());
    // Kept as a member so that OnDestroy removes the handler from the very kit it was added to,
    // even if Current() returns another one by then.
    _kit = Platform::AttributionKit::Current();
    _failed = _kit->AppOpenAttributionFailed.Add([self = Platform::Ref<AppsflyerEventsListener>(this)](const std::string& error) {
        if (self) self->OnAppOpenAttributionFailed(error);
    });
}

void AppsflyerEventsListener::OnDestroy() {
    // The kit is null if Awake never ran. The handler has to be removed before the pointer is
    // released.
    if (_kit) _kit->AppOpenAttributionFailed.Remove(_failed);
    _kit.reset();
}

void AppsflyerEventsListener::OnAppOpenAttributionFailed(const std::string& error) {
    Platform::Debug::LogError("AppsflyerEventsHandler reading deeplink attributions error: " + error);
}

}  // namespace Corvane::Analytics
