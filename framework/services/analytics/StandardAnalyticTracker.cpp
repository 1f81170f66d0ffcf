/*
 * Turns calls from the app into named events and user properties and passes them to the static
 * entry points of AnalyticTracker. Small helpers build the property maps and forward them, so most
 * methods just fix a name and its keys. Initialize stores the shared instance and subscribes to
 * low-memory and user-info notices, which send data of their own. Methods that test Ready drop
 * their call while there is no instance, some with an error line; the others forward without that
 * test.
 */
#include "framework/services/analytics/StandardAnalyticTracker.h"

#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/account/AccountBase.h"
#include "framework/services/analytics/AnalyticService.h"
#include "framework/services/misc/ExternalAppsOperations.h"
#include "platform/device/DeviceLocale.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/FrameHooks.h"
#include "platform/runtime/Arithmetic.h"

namespace Corvane::Analytics {

namespace {

// Not an owner's handle: it is set in Initialize, cleared on reset, and tested before use because
// the asset behind it may be unloaded.
Platform::Ref<StandardAnalyticTracker> instance;

void ForgetInstanceOnReset() {
    // The static makes the hook register once, however often Initialize runs. The comma expression
    // is there to give the void call a value to store.
    static const bool hooked = (Platform::FrameHooks::AddReset([] { instance = nullptr; }), true);
    static_cast<void>(hooked);
}

using Entry = std::pair<const char*, Platform::Any>;

// Makes a new map for each call, so a caller may still add to it before sending, as TrackPlaytime
// does. The keys in one list should differ, since they are put in with Add.
AnalyticPropertiesPtr Map(std::initializer_list<Entry> entries) {
    auto map = std::make_shared<AnalyticProperties>();
    for (const Entry& entry : entries) map->Add(entry.first, entry.second);
    return map;
}

// Taking a std::string makes a literal such as "Yes" arrive in the Any as a string, not as a
// character pointer. Int and Float likewise pin the stored type to 32-bit integer and float.
Platform::Any Text(const std::string& text) { return Platform::Any(text); }
Platform::Any Int(std::int32_t value) { return Platform::Any(value); }
Platform::Any Float(float value) { return Platform::Any(value); }

// Without a map the event goes out with null properties, not with an empty map.
void Event(const std::string& name, AnalyticPropertiesPtr map = nullptr) { AnalyticTracker::TrackEvent(name, std::move(map)); }
void Property(const std::string& key, const std::string& value) { AnalyticTracker::SetUserProperty(key, value); }

// False before Initialize, after a reset, and once the asset is gone.
bool Ready() { return static_cast<bool>(instance); }

// A guarded operation that says why it dropped the call.
bool ReadyOrLog(const std::string& line) {
    // Callers build the line before this test, so it costs a string even when nothing is logged.
    if (Ready()) return true;
    Platform::Debug::LogError(line);
    return false;
}

void WhereAppVariant(const char* event, const std::string& where, const std::string& app, const std::string& variant) {
    Event(event, Map({{"Where", Text(where)}, {"App", Text(app)}, {"Variant", Text(variant)}}));
}

}  // namespace

void StandardAnalyticTracker::Initialize(AnalyticService& service) {
    ForgetInstanceOnReset();
    // Keeps a repeated Initialize from subscribing twice, which would send each LowMemory event
    // double.
    if (!_listening) {
        _listening = true;
        // Held weakly: the asset may be unloaded while the notices stay.
        Platform::Ref<StandardAnalyticTracker> self(this);
        _lowMemoryToken = Platform::Application::lowMemoryWarning.Add([self] {
            if (self) self->Application_lowMemory();
        });
        using Kestrel::Service::ServiceContainer;
        // Looked up during the first Initialize alone, so the account has to be a permanent
        // service by then for its notices to be heard. Without one, tracking goes on and just this
        // subscription is left out.
        if (auto* account = ServiceContainer::PermanentServices().TryGetService<Playforge::Account::AccountBase>())
            _userInfoToken = account->UserInfoChanged.Add([self](IUserInfo&) {
                if (self) self->OnUserInfoChanged();
            });
    }
    // Set before the base call, so that Ready already holds for anything sent from within it. With
    // several assets, the last one initialized is the shared instance.
    instance = this;
    AnalyticTracker::Initialize(service);
}

void StandardAnalyticTracker::OnDestroy() {
    Platform::Application::lowMemoryWarning.Remove(_lowMemoryToken);
    AnalyticTracker::OnDestroy();
}

StandardAnalyticTracker* StandardAnalyticTracker::Instance() noexcept { return instance.Get(); }

// The changed user info isn't read; the notice just prompts sending the time zone and push status
// again.
void StandardAnalyticTracker::OnUserInfoChanged() { TrackPushInfoUpdate(); }

void StandardAnalyticTracker::Application_lowMemory() { Event("LowMemory"); }

std::string StandardAnalyticTracker::FormatUtcOffset(std::int64_t minutes) {
    // The sign is taken off first, because -30 / 60 is 0 and would lose it. Thus -30 gives
    // "-00:30", -210 gives "-03:30" and 0 gives "+00:00".
    const char sign = minutes < 0 ? '-' : '+';
    const std::int64_t magnitude = minutes < 0 ? -minutes : minutes;
    char text[32];
    std::snprintf(text, sizeof text, "%c%02lld:%02lld", sign, static_cast<long long>(magnitude / 60),
                  static_cast<long long>(magnitude % 60));
    return text;
}

// ---- Push messages, device and user.

void StandardAnalyticTracker::TrackPushInfoUpdate() {
    // FormatUtcOffset expects minutes, so the duration returned by UtcOffset has to count in
    // minutes.
    Property("TimeZone", FormatUtcOffset(Platform::DeviceLocale::UtcOffset().count()));
    Property("PushStatus", Lib::Util::ExternalAppsOperations::IsPushNotificationsEnabled() ? "Yes" : "No");
}

// The answer is sent twice in different words: "Yes" or "No" in the event, "Agreed" or "Decline"
// in the user property.
void StandardAnalyticTracker::TrackPushRequestResult(bool requestResult) {
    Event("PushRequest", Map({{"Answer", Text(requestResult ? "Yes" : "No")}}));
    Property("PushRequest", requestResult ? "Agreed" : "Decline");
}

void StandardAnalyticTracker::TrackAPNSTokenUpdate(const std::string& token) { Property("APNSToken", token); }

void StandardAnalyticTracker::TrackFirebaseTokenUpdate(const std::string& token) {
    // An empty token isn't sent, so it can't replace one reported earlier. The time zone and push
    // status are sent either way.
    if (!token.empty()) Property("FCMToken", token);
    TrackPushInfoUpdate();
}

void StandardAnalyticTracker::TrackPushOpened(const std::string& analyticId) {
    Event("PushOpened", Map({{"AnalyticId", Text(analyticId)}}));
}

void StandardAnalyticTracker::TrackInternalCampaignId() {
    const std::shared_ptr<IUserInfo>& user = Service().UserInfo;
    // Checked before the dereference below: without user info this method throws instead of
    // skipping the property.
    Platform::ThrowIfNull(user, "UserInfo");
    Property("InternalCampaignId", user->InternalCampaignId());
}

void StandardAnalyticTracker::TrackLanguageChange(const std::string& language) {
    if (Ready()) Property("Language", language);
}

// In capitals here, unlike the "Yes" and "No" of PushStatus; comparisons on these values must keep
// the two apart.
void StandardAnalyticTracker::TrackIdfaAvailable(bool available) { Property("IdfaAvailable", available ? "YES" : "NO"); }

void StandardAnalyticTracker::SetAbTestValue(const std::string& abTestName, const std::string& abTestValue) {
    // The test's name becomes part of the key, so "Shop" is stored as "ABTestShop" and tests with
    // different names don't overwrite each other.
    Property("ABTest" + abTestName, abTestValue);
}

void StandardAnalyticTracker::TrackShowAccountLoginInMainMenuAbTest(const std::string& abTestName) {
    Property("ShowAccountLoginInMainMenuAbTest", abTestName);
}

void StandardAnalyticTracker::TrackLoadingABTest(const std::string& variant) { Property("LoadingABTest", variant); }

// ---- Loading, errors and connection.

void StandardAnalyticTracker::TrackLoadingStarted() {
    // Loading can begin before analytics is initialized; such early calls are dropped here without
    // a log line, not kept for later.
    if (Ready()) Event("LoadingStarted");
}

void StandardAnalyticTracker::TrackLoadingStageCompleted(const std::string& stageName, float duration) {
    if (Ready()) Event("LoadingStageCompleted", Map({{"Name", Text(stageName)}, {"ElapsedSeconds", Float(duration)}}));
}

// One call ends the loading with one of two events. The error message is used on failure alone,
// and the elapsed time is in whole seconds, where the stage event carries a fraction.
void StandardAnalyticTracker::TrackLoadingEnd(bool iSuccess, std::int32_t elapsedSeconds, const std::string& errorMessage) {
    if (!Ready()) return;
    if (iSuccess) Event("LoadingFinished", Map({{"ElapsedSeconds", Int(elapsedSeconds)}}));
    else Event("LoadingError", Map({{"ElapsedSeconds", Int(elapsedSeconds)}, {"Error", Text(errorMessage)}}));
}

void StandardAnalyticTracker::TrackLoadingStepStarted(const std::string& step) {
    // Unlike the loading methods above, a step that comes too early leaves an error line naming
    // it.
    if (ReadyOrLog("Cant send LoadingStepStarted " + step)) Event("LoadingStepStarted", Map({{"Step", Text(step)}}));
}

// The caller picks the event name and may pass null for props, which sends the event without
// properties.
void StandardAnalyticTracker::TrackLoadingStep(const std::string& eventName, AnalyticPropertiesPtr props) {
    if (ReadyOrLog("Cant send TrackLoadingStep " + eventName)) Event(eventName, std::move(props));
}

void StandardAnalyticTracker::TrackLoginResponse(const std::string& eventName, const std::optional<std::string>& data) {
    if (!ReadyOrLog("Cant send TrackLoginResponse " + eventName)) return;
    // The response's length in bytes is reported, not its content. Missing data counts as 0, the
    // same as an empty response.
    const std::size_t length = data ? data->size() : 0;
    // The length is wider than the 32-bit property, so it is converted with a saturating cast.
    // Going through double loses nothing for lengths up to 2^53.
    Event(eventName, Map({{"DataLength", Int(Platform::SaturatingCast<std::int32_t>(static_cast<double>(length)))}}));
}

void StandardAnalyticTracker::TrackShowLoading(const std::string& variant) { Event("ShowLoading", Map({{"Variant", Text(variant)}})); }

void StandardAnalyticTracker::TrackFreezeTaskDetected(const std::string& taskName, float duration) {
    if (Ready()) Event("FreezeDetected", Map({{"Task", Text(taskName)}, {"ElapsedSeconds", Float(duration)}}));
}

void StandardAnalyticTracker::TrackError(const std::string& error) {
    // The error text is itself the event name and there are no properties, so a logger with a list
    // of supported events takes just the texts it lists.
    if (Ready()) Event(error);
}

void StandardAnalyticTracker::TrackConnectionError(const std::string& command, std::int32_t errorCode, const std::string& errorMessage) {
    if (!Ready()) return;
    // The code is sent as text, so 404 arrives as "404" and not as a number.
    Event("ConnectionError",
          Map({{"Command", Text(command)}, {"Code", Text(std::to_string(errorCode))}, {"Message", Text(errorMessage)}}));
}

void StandardAnalyticTracker::TrackErrorPopShowed(const std::string& errorMessage) {
    Event("ErrorPopUp", Map({{"Error", Text(errorMessage)}}));
}

void StandardAnalyticTracker::TrackPing(float ping) {
    const std::int32_t session = Service().SessionCounter()->Value();
    // Pings are reported while the session counter is at 3 or below; from 4 on nothing is sent.
    if (session > 3) return;
    // From seconds to whole milliseconds: 0.25 gives 250, sent as the text "250". A plain cast of
    // a float beyond the 32-bit range would be undefined.
    const auto milliseconds = Platform::SaturatingCast<std::int32_t>(ping * 1000.0f);
    Event("Ping", Map({{"Session", Int(session)}, {"RequestDuration", Text(std::to_string(milliseconds))}}));
}

void StandardAnalyticTracker::TrackBundleDownloaded(const std::string& bundleName, std::int64_t downloadedBites, float downloadTime) {
    // Bundles under 10 MiB (10 * 1024 * 1024 bytes) aren't reported. One of exactly that size is,
    // with 10240 as its downloadedKBites; the division drops a part of a kilobyte.
    if (downloadedBites < 10'485'760) return;
    Event("BundleDownloaded", Map({{"BundleName", Text(bundleName)},
                                   {"downloadedKBites", Platform::Any(std::int64_t{downloadedBites / 1024})},
                                   {"secondsToDownload", Float(downloadTime)}}));
}

void StandardAnalyticTracker::TrackLocalizationUpdateError(const std::string& localizationName) {
    Event("LocalizationUpdateError", Map({{"Name", Text(localizationName)}}));
}

// ---- Play time and videos.

void StandardAnalyticTracker::TrackPlaytime(const std::string& where, std::int32_t playtimeInSeconds) {
    // Runs through the longer overload without an extra key, so both send the same event.
    TrackPlaytime(where, playtimeInSeconds, std::nullopt, {});
}

void StandardAnalyticTracker::TrackPlaytime(const std::string& where, std::int32_t playtimeInSeconds,
                                            const std::optional<std::string>& paramKey1, const std::string& paramValue1) {
    AnalyticPropertiesPtr map = Map({{"PlaytimeInSeconds", Int(playtimeInSeconds)}, {"Where", Text(where)}});
    // The caller names this key, and Set allows for one that is already in the map, such as
    // "Where". Without a key the value is ignored.
    if (paramKey1) map->Set(*paramKey1, Text(paramValue1));
    Event("Playtime", std::move(map));
}

void StandardAnalyticTracker::TrackVideoWatched(const std::string& miniGame, std::int32_t id, std::int32_t percent,
                                                const std::string& quality) {
    // The id goes out as "Episode" and the percentage as "Stage", the same keys that
    // TrackCartoonWatched uses.
    Event("VideoWatched", Map({{"MiniGame", Text(miniGame)}, {"Episode", Int(id)}, {"Stage", Int(percent)}, {"Quality", Text(quality)}}));
}

void StandardAnalyticTracker::TrackCartoonWatched(std::int32_t id, std::int32_t percent, const std::string& quality) {
    Event("CartoonWatched", Map({{"Episode", Int(id)}, {"Stage", Int(percent)}, {"Quality", Text(quality)}}));
}

void StandardAnalyticTracker::TrackCartoonButtonClicked(const std::string& videoID) {
    Event("CartoonButtonClicked", Map({{"VideoID", Text(videoID)}}));
}

void StandardAnalyticTracker::TrackCartoonPlaying(const std::string& videoID) { Event("CartoonPlaying", Map({{"VideoID", Text(videoID)}})); }

void StandardAnalyticTracker::TrackCartoonBackButtonClicked(const std::string& videoID) {
    Event("CartoonBackButtonClicked", Map({{"VideoID", Text(videoID)}}));
}

// The device's own back button has its own event, apart from CartoonBackButtonClicked, and carries
// no video id.
void StandardAnalyticTracker::TrackCartoonAndroidBackButtonClicked() { Event("CartoonAndroidBackButtonClicked"); }

void StandardAnalyticTracker::TrackCartoonURLRedirection(const std::string& url) { Event("CartoonURLRedirection", Map({{"URL", Text(url)}})); }

void StandardAnalyticTracker::TrackCartoonUnresolvedURL(const std::string& url) { Event("CartoonUnresolvedURL", Map({{"URL", Text(url)}})); }

void StandardAnalyticTracker::TrackVideoOnBoardingWatched(std::int32_t percent) {
    // Here too "Stage" holds the percentage watched, while in the OnBoardingStage events below the
    // same key holds a stage's name.
    Event("VideoOnBoardingWatched", Map({{"Stage", Int(percent)}}));
}

void StandardAnalyticTracker::TrackVideoOnBoardingSkipped(std::int32_t percent) {
    Event("VideoOnBoardingSkipped", Map({{"Stage", Int(percent)}}));
}

void StandardAnalyticTracker::TrackVideoOnBoardingError(const std::string& errorCode) {
    Event("VideoOnBoardingError", Map({{"ErrorCode", Text(errorCode)}}));
}

// ---- Onboarding.

void StandardAnalyticTracker::TrackOnBoardingStageView(const std::string& stage) { Event("OnBoardingStageView", Map({{"Stage", Text(stage)}})); }

void StandardAnalyticTracker::TrackOnBoardingStageCompleted(const std::string& stage, std::int32_t secondsToComplete) {
    Event("OnBoardingStageCompleted", Map({{"Stage", Text(stage)}, {"SecondsToComplete", Int(secondsToComplete)}}));
}

void StandardAnalyticTracker::TrackOnBoardingStatus(const std::string& status) {
    // Stored as a user property, not as an event. A call before Initialize is dropped with an
    // error line.
    if (ReadyOrLog("Analytic no initialized")) Property("OnBoardingType", status);
}

// Two separate properties, sent without a Ready test, unlike TrackOnBoardingStatus above.
void StandardAnalyticTracker::TrackOnBoardingABTests(const std::string& abtest, const std::string& welcomeAbTest) {
    Property("OnBoardingVariant", abtest);
    Property("OnBoardingWelcomeVoiceOver", welcomeAbTest);
}

// ---- Cross-promotion, sharing, rating and surveys.

void StandardAnalyticTracker::TrackCrossPromoView(const std::string& where, const std::string& app, const std::string& variant) {
    WhereAppVariant("CrossPromoView", where, app, variant);
}

void StandardAnalyticTracker::TrackCrossPromoAppClicked(const std::string& where, const std::string& app, const std::string& variant) {
    WhereAppVariant("CrossPromoAppClicked", where, app, variant);
    // The 1 is an increment, not a total; the running count isn't kept here. The view and close
    // events have no such counter.
    AnalyticTracker::AddUserProperty("CrossPromoAppClickedCount", 1);
}

void StandardAnalyticTracker::TrackCrossPromoCloseClicked(const std::string& where, const std::string& app, const std::string& variant) {
    WhereAppVariant("TrackCrossPromoCloseClicked", where, app, variant);
}

void StandardAnalyticTracker::CrossPromoPopUpView(const std::string& appId) { Event("CrossPromoPopUpView", Map({{"App", Text(appId)}})); }

void StandardAnalyticTracker::TrackCrossPromoPopUpDownloadButtonClicked(const std::string& appId) {
    Event("CrossPromoPopUpDownloadButtonClicked", Map({{"App", Text(appId)}}));
}

void StandardAnalyticTracker::TrackEmailSharingView(const std::string& source, const std::string& image) {
    // GetService, not the TryGetService of Initialize: this method can't do without the account,
    // because it reads the earlier count from there.
    auto& account = Kestrel::Service::ServiceContainer::PermanentServices().GetService<Playforge::Account::AccountBase>();
    // A user without a stored count starts at 0, so the first view sends 1. WrapAdd avoids the
    // undefined overflow of a signed addition at the largest value.
    const std::int32_t views = Platform::WrapAdd(account.GetUserPropertyIntValue("AskEmailViewCount", 0), 1);
    // The new total is set, where the other view counters send an increment of 1. This relies on
    // the account returning the latest count at the next view.
    AnalyticTracker::SetUserProperty("AskEmailViewCount", views);
    // Each view puts this back to "No"; TrackEmailSharingSubmited turns it to "Yes".
    Property("AskEmailSubmitted", "No");
    Event("AskEmailView", Map({{"Source", Text(source)}, {"Image", Text(image)}}));
}

void StandardAnalyticTracker::TrackEmailSharingSubmited(const std::string& source, const std::string& image) {
    Property("AskEmailSubmitted", "Yes");
    Event("AskEmailSubmitted", Map({{"Source", Text(source)}, {"Image", Text(image)}}));
}

void StandardAnalyticTracker::CopyLinkButtonClicked() { Event("CopyLinkButtonClicked"); }

void StandardAnalyticTracker::TrackReviewUs(const std::string& source) {
    Event("RateUsView", Map({{"Source", Text(source)}}));
    // An increment again: each time the request is shown adds 1, whatever the user then does.
    AnalyticTracker::AddUserProperty("RateUsViewCount", 1);
}

void StandardAnalyticTracker::TrackSurveyView(const std::string& source) {
    Event("SurveyView", Map({{"Source", Text(source)}}));
    AnalyticTracker::AddUserProperty("SurveyViewCount", 1);
}

// The answer is told apart in the event alone; the counter goes up by 1 for "Declined" as well as
// for "Agreed".
void StandardAnalyticTracker::TrackSurveyResult(const std::string& source, bool accept) {
    Event("SurveyButtonClicked", Map({{"Source", Text(source)}, {"Answer", Text(accept ? "Agreed" : "Declined")}}));
    AnalyticTracker::AddUserProperty("SurveyCompletedCount", 1);
}

void StandardAnalyticTracker::TrackSocialButtonClicked(const std::string& network) {
    Event("LibrarySocialButtonClicked", Map({{"SocialNetwork", Text(network)}}));
}

void StandardAnalyticTracker::TrackMenuUpcomingContentClicked() { Event("MenuUpcomingContentClicked"); }

void StandardAnalyticTracker::TrackPromoCodeClicked(const std::string& promoCodeId, const std::string& abTestValue) {
    Event("PromoCodeClicked", Map({{"PromoCodeId", Text(promoCodeId)}, {"ABTestVariant", Text(abTestValue)}}));
}

void StandardAnalyticTracker::TrackNewsWindowOpened() { Event("NewsWindowOpened"); }

void StandardAnalyticTracker::TrackNewVersionAvailableBtnClicked() { Event("NewVersionAvailableBtnClicked"); }

// Passes the caller's map on as it is, so the keys are the caller's choice; null sends the event
// without properties.
void StandardAnalyticTracker::TrackParentalGateError(AnalyticPropertiesPtr props) { Event("ParentalGateError", std::move(props)); }

// ---- Login window.

void StandardAnalyticTracker::TrackLoginViewShown(const std::string& reference) {
    // The login window events share the "Reference" key, so they can be grouped by it. Those for
    // clicks, errors and success add an "ActionType", which the shown and closed events don't
    // have.
    Event("LoginViewShown", Map({{"Reference", Text(reference)}}));
}

void StandardAnalyticTracker::TrackLoginViewLoginClicked(const std::string& reference, const std::string& actionType) {
    Event("LoginViewLoginClicked", Map({{"Reference", Text(reference)}, {"ActionType", Text(actionType)}}));
}

void StandardAnalyticTracker::TrackLoginViewRequestAnswerErrorOccurred(const std::string& reference, const std::string& actionType,
                                                                       const std::string& error) {
    // Differs from LoginViewSendCodeErrorOccurred below just by name: both carry the same three
    // keys, so the event name tells at which step the error came.
    Event("LoginViewRequestAnswerErrorOccurred",
          Map({{"Reference", Text(reference)}, {"ActionType", Text(actionType)}, {"Error", Text(error)}}));
}

void StandardAnalyticTracker::TrackLoginViewSendCodeClicked(const std::string& reference, const std::string& actionType) {
    Event("LoginViewSendCodeClicked", Map({{"Reference", Text(reference)}, {"ActionType", Text(actionType)}}));
}

void StandardAnalyticTracker::TrackLoginViewSendCodeErrorOccurred(const std::string& reference, const std::string& actionType,
                                                                  const std::string& error) {
    Event("LoginViewSendCodeErrorOccurred", Map({{"Reference", Text(reference)}, {"ActionType", Text(actionType)}, {"Error", Text(error)}}));
}

void StandardAnalyticTracker::TrackLoginViewLoggedIn(const std::string& reference, const std::string& actionType) {
    Event("TrackLoginViewLoggedIn", Map({{"Reference", Text(reference)}, {"ActionType", Text(actionType)}}));
}

void StandardAnalyticTracker::TrackLoginViewClosed(const std::string& reference, const std::string& reason) {
    // "Reason" is the caller's free text and isn't checked against a list of known reasons.
    Event("LoginViewClosed", Map({{"Reference", Text(reference)}, {"Reason", Text(reason)}}));
}

}  // namespace Corvane::Analytics
