/*
 * Filters events against configured name lists, queues the accepted ones and hands them over as
 * JSON for posting to the backend's current server. Initialize must come first: it picks the
 * connection, opens the queue and starts delivery, and until then LogEvent drops what it gets.
 * LogEvent builds one record per event, Body turns the batch in flight into request text, and
 * AddHeaders adds the tokens. User property changes travel the same way, wrapped in an event of
 * their own. The tracker's static methods reach the logger through one shared slot, which the
 * tracker's Initialize fills.
 */
#include "framework/services/analytics/NewBrindlewickAnalyticLogger.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/device/VersionInfo.h"
#include "framework/services/account/AuthInfoProvider.h"
#include "framework/services/analytics/AnalyticService.h"
#include "framework/services/backend/BackendEndpoints.h"
#include "framework/services/backend/FrameworkSecrets.h"
#include "framework/services/backend/RemoteService.h"
#include "framework/services/misc/ShopUtil.h"
#include "platform/device/DeviceInfo.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/net/Url.h"
#include "platform/runtime/Exceptions.h"
#include "platform/text/Regex.h"

namespace Corvane::Analytics {

namespace {

// Exact, case-sensitive match. An empty list matches nothing, so a logger with no configured event
// names queues no events.
bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

Services::AuthInfoProvider* Auth() {
    return Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<Services::AuthInfoProvider>();
}

// The backend's current server with its path replaced; "" when there is none to take.
std::string TargetUrl(const std::string& path) {
    auto* remote = Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<Services::RemoteService>();
    if (remote == nullptr || path.empty()) return {};
    const auto server = Platform::Url::Parse(remote->ServerUrl());
    return server ? server->WithPath(path).ToString() : std::string();
}

// The slot is made on first use, and the same call adds the reset hook, once per process. After a
// reset the slot is empty and the static entry points do nothing until the tracker is initialized
// again.
Platform::Ref<NewBrindlewickAnalyticLogger>& TargetSlot() {
    static Platform::Ref<NewBrindlewickAnalyticLogger> target;
    static const bool hooked = (Platform::FrameHooks::AddReset([] { target = {}; }), true);
    (void)hooked;
    return target;
}

}  // namespace

void NewBrindlewickAnalyticLogger::Initialize(AnalyticService& analyticService) {
    const auto connection = std::find_if(_connectionDatas.begin(), _connectionDatas.end(),
                                         [](const ConnectionData& data) { return data.Name == DefaultConnection; });
    if (connection == _connectionDatas.end())
        throw Platform::InvalidOperationException("NewBrindlewickAnalyticLogger: no connection named \"Default\" is configured");
    // An empty key counts as absent and falls back to the connection's Secret. The connection is
    // needed even when the key is there, because its Url supplies the path.
    const std::optional<std::string>& key = Services::FrameworkSecrets::Get().newAnalyticsKey;
    const std::string secret = key && !key->empty() ? *key : connection->Secret;
    const std::string url = TargetUrl(connection->Url);
    // Opened before delivery starts, because Body, MoveToInFlight and ClearInFlight use _events
    // without testing IsOpen.
    _events.Open(OpenStore(), std::string(WaitingKey), std::string(InFlightKey), MaxStoredEvents);
    _sessionStartTime =
        std::chrono::duration_cast<std::chrono::milliseconds>(Platform::Clock::UtcNow().time_since_epoch()).count();
    StartDelivery(analyticService, url, secret);
}

NewBrindlewickAnalyticLogger::JsonMap NewBrindlewickAnalyticLogger::EventAttributes(std::chrono::system_clock::time_point t) const {
    JsonMap map;
    const Kestrel::Engine::VersionInfo* version = Kestrel::Engine::VersionInfo::Instance();
    Services::AuthInfoProvider* auth = Auth();
    const std::optional<std::string> language = _userInfo ? _userInfo->Language() : std::nullopt;
    // Without an auth provider the key still goes in, with a null value; session_id, app_version
    // and language do the same, so the set of keys doesn't vary between events.
    map.Add("device_id", auth != nullptr ? Platform::Json::Value(auth->DeviceId()) : Platform::Json::Value());
    map.Add("session_id", _service != nullptr ? Platform::Json::Value(_service->SessionId) : Platform::Json::Value());
    // Counted from start-up, so 12.5 seconds give 12500, while session_start_time_ms is the UTC
    // clock as read in Initialize.
    map.Add("session_duration_ms", SessionDurationMs(Platform::Time::realtimeSinceStartup()));
    map.Add("session_start_time_ms", _sessionStartTime);
    map.Add("app_version", version != nullptr ? Platform::Json::Value(version->VersionNumber) : Platform::Json::Value());
    map.Add("os", Platform::DeviceInfo::OperatingSystem());
    map.Add("platform", Lib::Util::ShopUtil::StoreName());
    map.Add("device_name", Platform::DeviceInfo::Name());
    map.Add("language", language ? Platform::Json::Value(*language) : Platform::Json::Value());
    map.Add("time_zone", TimeZoneText(t));
    return map;
}

void NewBrindlewickAnalyticLogger::LogEvent(const std::string& eventName, const AnalyticPropertiesPtr& properties) {
    // An event that comes too early or isn't listed is dropped without a log line.
    if (!_events.IsOpen() || !Contains(_supportedEvents, eventName)) return;
    // Read once, so that the event's time and its time_zone attribute belong to the same moment.
    const auto t = Platform::Clock::UtcNow();
    AnalyticEvent event;
    if (!_source.empty()) event.Source = _source;
    event.Name = eventName;
    if (_userInfo) event.Uud = _userInfo->UserID();
    // Whole seconds since the epoch, unlike the milliseconds of session_start_time_ms.
    event.Time = std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
    event.Attributes = EventAttributes(t);
    std::string entries;
    // Null properties leave event.Properties unset, which is distinct from the empty map that an
    // empty property list gives.
    if (properties) {
        TextMap texts;
        for (const auto& [key, value] : *properties) {
            texts.Add(key, ValueText(value));
            // This text serves the log line alone; the queued event takes its values from
            // ValueText.
            if (!entries.empty()) entries += ",";
            entries += key + ":" + value.ToString();
        }
        event.Properties = std::move(texts);
    }
    LogLine("logged event " + eventName + " properties:" + entries);
    _events.Add(std::move(event), MaxStoredEvents);
}

// A change has to pass two lists: the property name here, then the event name in LogEvent.
// SetUserProperty("Level", 5) thus becomes one event whose single property Level holds the text
// "5".
void NewBrindlewickAnalyticLogger::UpdateUserProperty(const std::string& propertyName, const std::string& value) {
    if (!Contains(_supportedProperties, propertyName)) return;
    auto map = std::make_shared<AnalyticProperties>();
    map->Add(propertyName, Platform::Any(value));
    LogEvent(std::string(UserPropertiesEvent), map);
}

void NewBrindlewickAnalyticLogger::SetUserProperty(const std::string& propertyName, const std::string& value) {
    UpdateUserProperty(propertyName, value);
}

void NewBrindlewickAnalyticLogger::SetUserProperty(const std::string& propertyName, std::int32_t value) {
    UpdateUserProperty(propertyName, std::to_string(value));
}

void NewBrindlewickAnalyticLogger::AddUserProperty(const std::string& propertyName, std::int32_t value) {
    UpdateUserProperty(propertyName, std::to_string(value));
}

std::string NewBrindlewickAnalyticLogger::Body() {
    SendData data;
    // Filled from the batch in flight, not from the waiting events, so MoveToInFlight has to run
    // before there is anything to send.
    data.Events = _events.InFlight();
    return Platform::Json::Serialize(data, {.indented = true, .writeNulls = false});
}

void NewBrindlewickAnalyticLogger::AddHeaders(Platform::HttpRequest& request) const {
    Services::AuthInfoProvider* auth = Auth();
    // Without tokens the request goes out unchanged. The test below looks at the request's own
    // URL, so a URL that doesn't parse or a host that isn't approved gets no token headers either.
    if (auth == nullptr || !auth->AccessTokens) return;
    const auto url = Platform::Url::Parse(request.Url());
    if (!url || !Services::BackendEndpoints::MayCarryTokens(*url)) return;
    request.AddHeader("x-brindlewick-access-token", auth->AccessTokens->AccessToken);
    request.AddHeader("x-brindlewick-id-token", auth->AccessTokens->IdToken);
}

// ---- Tracker.

void NewBrindlewickAnalyticTracker::Initialize(AnalyticService& service) {
    // The base goes first; the slot is then filled from this service, and a later Initialize with
    // another service redirects the static methods to that one's logger.
    AnalyticTracker::Initialize(service);
    TargetSlot() = Platform::Ref<NewBrindlewickAnalyticLogger>(
        service.GetLogger<NewBrindlewickAnalyticLogger>(AnalyticLogger::LoggerType::NewBrindlewick));
}

NewBrindlewickAnalyticLogger* NewBrindlewickAnalyticTracker::TargetLogger() { return TargetSlot().Get(); }

void NewBrindlewickAnalyticTracker::TrackEvent(const std::string& eventName, AnalyticPropertiesPtr properties) {
    // Masking happens here and in the text overload of SetUserProperty, not in the logger, so code
    // that calls the logger directly must mask its own values.
    if (NewBrindlewickAnalyticLogger* logger = TargetLogger()) logger->LogEvent(eventName, AnalyticService::Masked(properties));
}

void NewBrindlewickAnalyticTracker::SetUserProperty(const std::string& propertyKey, const std::string& propertyValue) {
    if (NewBrindlewickAnalyticLogger* logger = TargetLogger()) logger->SetUserProperty(propertyKey, AnalyticService::MaskText(propertyValue));
}

void NewBrindlewickAnalyticTracker::SetUserProperty(const std::string& propertyKey, std::int32_t propertyValue) {
    if (NewBrindlewickAnalyticLogger* logger = TargetLogger()) logger->SetUserProperty(propertyKey, propertyValue);
}

void NewBrindlewickAnalyticTracker::AddUserProperty(const std::string& propertyName, std::int32_t value) {
    if (NewBrindlewickAnalyticLogger* logger = TargetLogger()) logger->AddUserProperty(propertyName, value);
}

std::optional<std::string> NewBrindlewickAnalyticTracker::ToSnakeCase(const std::optional<std::string>& str) {
    if (!str) return std::nullopt;
    // The alternatives are tried in order. The first takes a run of capitals but leaves the last
    // one to a following word, so "ABTest" splits into "AB" and "Test". Digits stay with the
    // lower-case letters before them: "level2Boss" gives "level2" and "Boss". Other characters
    // match nothing and merely separate words, so "___" ends as an empty string.
    static const Platform::Regex words("[A-Z]{2,}(?=[A-Z][a-z]+[0-9]*|\\b)|[A-Z]?[a-z]+[0-9]*|[A-Z]|[0-9]+");
    std::string joined;
    for (const std::string& word : words.Matches(*str)) {
        if (!joined.empty()) joined += '_';
        joined += word;
    }
    std::transform(joined.begin(), joined.end(), joined.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return joined;
}

void NewBrindlewickAnalyticTracker::TrackPlaytime(const std::string& where, const AnalyticProperties& parameters) {
    auto map = std::make_shared<AnalyticProperties>();
    map->Add("game", Platform::Any(where));
    // Set rather than Add, because different keys can end up the same: "LevelId" and "level_id"
    // both become "level_id". The dereference holds because ToSnakeCase returns none just for a
    // missing input, and a key is always present here.
    for (const auto& [key, value] : parameters) map->Set(*ToSnakeCase(key), value);
    TrackEvent("playtime", std::move(map));
}

}  // namespace Corvane::Analytics
