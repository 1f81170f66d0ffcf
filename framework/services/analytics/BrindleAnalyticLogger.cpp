/*
 * Builds a record for each event at the moment it is logged, with its properties and a snapshot of
 * device, app and user data, and appends it to a stored queue. Initialize opens that queue and
 * then hands the target to the base class, whose send timer later moves a batch into flight and
 * calls back into Body for the JSON to post. Events logged before Initialize are dropped, because
 * the queue is not open yet. A separate diagnostic GET has its own retry timer but shares the base
 * class's delay steps.
 */
#include "framework/services/analytics/BrindleAnalyticLogger.h"

#include <chrono>

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/device/VersionInfo.h"
#include "framework/services/account/AuthInfoProvider.h"
#include "framework/services/analytics/AnalyticService.h"
#include "framework/services/backend/FrameworkSecrets.h"
#include "framework/services/misc/ShopUtil.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/DeviceLocale.h"
#include "platform/engine/Time.h"
#include "platform/runtime/DateTimeFormat.h"

namespace Corvane::Analytics {

namespace {

Platform::Json::Value OrNull(const std::optional<std::string>& text) { return text ? Platform::Json::Value(*text) : Platform::Json::Value(); }

// An empty secret counts as missing, so the configured text is taken; the result is empty when
// neither has text.
std::string Chosen(const std::optional<std::string>& secret, const std::string& configured) {
    return secret && !secret->empty() ? *secret : configured;
}

}  // namespace

void BrindleAnalyticLogger::Initialize(AnalyticService& analyticService) {
    const Services::FrameworkSecrets::Values& secrets = Services::FrameworkSecrets::Get();
    const std::string host = Chosen(secrets.analyticsHost, _sendEventUrlProd);
    // Registered before delivery starts, because Post later logs the full URL, host included.
    if (!host.empty()) Platform::Debug::AddSecret(host);
    // The queue must open before StartDelivery, which logs WaitingCount: that reads 0 while the
    // queue is closed.
    _events.Open(OpenStore(), std::string(WaitingKey), std::string(InFlightKey), MaxStoredEvents);
    // A missing host is passed on as an empty URL, since StartDelivery recognizes a missing target
    // only by empty text.
    StartDelivery(analyticService, host.empty() ? std::string() : "https://" + host + "/consumer", Chosen(secrets.analyticsKey, _secretProd));
}

// Usable even while the service, the user info or the version is null: the values they would give
// are entered as JSON null, so the built-in keys are present in every event.
BrindleAnalyticLogger::JsonMap BrindleAnalyticLogger::SuperProperties(std::chrono::system_clock::time_point t) const {
    JsonMap map;
    const Kestrel::Engine::VersionInfo* version = Kestrel::Engine::VersionInfo::Instance();
    const IUserInfo* user = _userInfo.get();
    map.Add("EventDate", Platform::FormatDateTime(t, "dd/MM/yyyy"));
    map.Add("EventTime", Platform::FormatDateTime(t, "HH:mm:ss"));
    map.Add("TimeZone", TimeZoneText(t));
    map.Add("SessionID", _service != nullptr ? Platform::Json::Value(_service->SessionId) : Platform::Json::Value());
    map.Add("UserID", user != nullptr ? Platform::Json::Value(user->UserID()) : Platform::Json::Value());
    map.Add("Platform", Lib::Util::ShopUtil::StoreName());
    map.Add("AppVersion", version != nullptr ? Platform::Json::Value(version->VersionNumber) : Platform::Json::Value());
    map.Add("BuildNumber", version != nullptr ? Platform::Json::Value(version->BuildNumber) : Platform::Json::Value());
    map.Add("DeviceName", Platform::DeviceInfo::Name());
    map.Add("OS", Platform::DeviceInfo::OperatingSystem());
    map.Add("DeviceCountry", Platform::DeviceLocale::RegionIso3());
    map.Add("DeviceRegion", Platform::DeviceLocale::RegionName());
    map.Add("Country", user != nullptr ? OrNull(user->Country()) : Platform::Json::Value());
    map.Add("Language", user != nullptr ? OrNull(user->Language()) : Platform::Json::Value());
    Platform::Json::Value firstVersion;
    Platform::Json::Value installDate;
    if (_service != nullptr) {
        firstVersion = OrNull(_service->FirstAppVersion()->Value());
        installDate = Platform::FormatDateTime(_service->InstallDateTime()->Value(), "dd/MM/yyyy");
    }
    map.Add("FirstAppVersion", std::move(firstVersion));
    map.Add("AppInstallDate", std::move(installDate));
    map.Add("Tags", user != nullptr ? OrNull(user->TagsText()) : Platform::Json::Value());
    map.Add("InternalCampaignId", user != nullptr ? Platform::Json::Value(user->InternalCampaignId()) : Platform::Json::Value());
    map.Add("OnBoardingType", user != nullptr ? Platform::Json::Value(user->OnBoardingType()) : Platform::Json::Value());
    // Merged last so that ContainsKey sees the built-in keys: a user property named "Country" is
    // skipped even when the built-in value is null.
    if (_additionalSuperProperties)
        for (const auto& [key, value] : *_additionalSuperProperties)
            if (!map.ContainsKey(key)) map.Add(key, value);
    return map;
}

void BrindleAnalyticLogger::LogEvent(const std::string& eventName, const AnalyticPropertiesPtr& properties) {
    if (!_events.IsOpen()) return;
    // One instant serves both the client time and the super properties, so the milliseconds and
    // the formatted date and time of a record agree.
    const auto t = Platform::Clock::UtcNow();
    AnalyticEvent event;
    event.ClientTime = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    event.Payload.Version = _formatVersion;
    event.Payload.Name = eventName;
    // Taken now and not at sending, so a user property set later does not change events already
    // queued.
    event.Payload.SuperProperties = SuperProperties(t);
    std::string entries;
    // A null pointer leaves Properties without a value, while an empty map gives a value with no
    // entries.
    if (properties) {
        JsonMap copy;
        for (const auto& [key, value] : *properties) {
            copy.Add(key, ValueJson(value));
            if (!entries.empty()) entries += ",";
            entries += key + ":" + value.ToString();
        }
        event.Payload.Properties = std::move(copy);
    }
    LogLine("logged event " + eventName + " properties:" + entries);
    _events.Add(std::move(event), MaxStoredEvents);
}

void BrindleAnalyticLogger::SetUserProperty(const std::string& propertyName, const std::string& value) {
    if (!_additionalSuperProperties) _additionalSuperProperties.emplace();
    _additionalSuperProperties->Set(propertyName, value);
}

// Stored as text: 5 rides in the super properties as the JSON string "5", not as a number.
void BrindleAnalyticLogger::SetUserProperty(const std::string& propertyName, std::int32_t value) {
    SetUserProperty(propertyName, std::to_string(value));
}

// Post calls this for every attempt, so a retry carries the user and device ids current at that
// time, not those at logging. The in-flight list is copied and stays in place for a further try.
std::string BrindleAnalyticLogger::Body() {
    SendData data;
    data.UserId = _userInfo ? std::optional<std::string>(_userInfo->UserID()) : std::nullopt;
    if (auto* auth = Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<Services::AuthInfoProvider>())
        data.DeviceId = auth->DeviceId();
    data.Data = _events.InFlight();
    return Platform::Json::Serialize(data, {.indented = true, .writeNulls = false});
}

void BrindleAnalyticLogger::GetRequest(const std::string& uri) { StartGet(uri, 0); }

// Here tries counts the failures so far: GetRequest starts at 0 and each retry passes one more.
// Does nothing until StartDelivery has set the service, which runs the waiting routine.
void BrindleAnalyticLogger::StartGet(const std::string& uri, int tries) {
    if (_service == nullptr || uri.empty()) return;
    auto request = Platform::HttpRequest::Create(uri);
    request->AddHeader("Content-Type", "application/json");
    request->AddHeader("x-brindlewick-analytics-key", Secret());
    request->Send();
    _service->StartRoutine(GetRoutine(Platform::Ref<BrindleAnalyticLogger>(this), std::move(request), uri, tries));
}

// The parameters are taken by value because the coroutine outlives the StartGet call; a reference
// to uri could dangle after the first yield.
Platform::Routine BrindleAnalyticLogger::GetRoutine(Platform::Ref<BrindleAnalyticLogger> self, std::shared_ptr<Platform::HttpRequest> request,
                                                    std::string uri, int tries) {
    Platform::WaitUntil done([request] { return Platform::IsFinal(request->State()); });
    co_yield done;
    request->ClearCallbacks();
    // The logger may have gone during the wait, so self is tested before any member is used.
    if (!self) co_return;
    if (request->State() == Platform::HttpRequestState::Finished && request->StatusCode() < 400) {
        self->LogLine(LastSegment(uri) + " Responce test code: " + std::to_string(request->StatusCode()) + " :\nReceived: " + request->Body());
        co_return;
    }
    self->LogLine("trying to get test again events count in sending:" + std::to_string(self->InFlightCount()));
    // Any failure, a 4xx answer included, leads to another GET, with no limit on tries. The first
    // failure gives 1, so the default settings wait 15 seconds, then 30.
    const int next = tries + 1;
    std::function<void()> again = [self, uri, next] {
        if (self) self->StartGet(uri, next);
    };
    self->_getRetry = Platform::Tweens::DelayedCall(self->RetryDelay(next), std::move(again), true);
}

void BrindleAnalyticLogger::OnDisable() {
    _getRetry.Kill();
    CollectorLogger::OnDisable();
}

}  // namespace Corvane::Analytics
