#pragma once
// The framework's fixed analytics vocabulary: one static operation per standard event or user
// property, so that features never spell names or keys themselves. Maps keep their keys in the
// order listed and their values boxed with their types (text, int32, int64, float).
//
// Operations marked "guarded" drop the call (some with an error line) until the tracker asset
// has been initialized by the analytics service; the others go straight to AnalyticTracker's
// entry points, which throw before any tracker holds the service.

#include <cstdint>
#include <optional>
#include <string>

#include "framework/services/analytics/AnalyticTracker.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Corvane::Analytics {

class StandardAnalyticTracker : public Platform::DataAssetT<StandardAnalyticTracker, AnalyticTracker> {
    PLATFORM_CLASS(StandardAnalyticTracker, "Corvane.Analytics")

public:
    StandardAnalyticTracker() = default;
    StandardAnalyticTracker(const StandardAnalyticTracker&) : StandardAnalyticTracker() {}

    // Listens to the engine's low-memory notice and to the account's user-info changes, becomes
    // the instance and stores the service.
    void Initialize(AnalyticService& service) override;
    void OnDestroy() override;
    // The initialized tracker asset; null before.
    static StandardAnalyticTracker* Instance() noexcept;

    // ---- Push messages, device and user.
    // "TimeZone" (the device's UTC offset, "+03:00") then "PushStatus" ("Yes"/"No").
    static void TrackPushInfoUpdate();
    static void TrackPushRequestResult(bool requestResult);
    static void TrackAPNSTokenUpdate(const std::string& token);
    // "FCMToken" unless empty, then the push info in any case.
    static void TrackFirebaseTokenUpdate(const std::string& token);
    static void TrackPushOpened(const std::string& analyticId);
    static void TrackInternalCampaignId();
    // Guarded.
    static void TrackLanguageChange(const std::string& language);
    static void TrackIdfaAvailable(bool available);
    static void SetAbTestValue(const std::string& abTestName, const std::string& abTestValue);
    static void TrackShowAccountLoginInMainMenuAbTest(const std::string& abTestName);
    static void TrackLoadingABTest(const std::string& variant);

    // ---- Loading, errors and connection.
    static void TrackLoadingStarted();                                                     // guarded
    static void TrackLoadingStageCompleted(const std::string& stageName, float duration);  // guarded
    // "LoadingFinished" {ElapsedSeconds} on success, else "LoadingError" {ElapsedSeconds, Error}. Guarded.
    static void TrackLoadingEnd(bool iSuccess, std::int32_t elapsedSeconds, const std::string& errorMessage);
    static void TrackLoadingStepStarted(const std::string& step);                                 // guarded, logged
    static void TrackLoadingStep(const std::string& eventName, AnalyticPropertiesPtr props);     // guarded, logged
    static void TrackLoginResponse(const std::string& eventName, const std::optional<std::string>& data);  // guarded, logged
    static void TrackShowLoading(const std::string& variant);
    static void TrackFreezeTaskDetected(const std::string& taskName, float duration);  // guarded
    static void TrackError(const std::string& error);                                  // guarded
    static void TrackConnectionError(const std::string& command, std::int32_t errorCode, const std::string& errorMessage);  // guarded
    static void TrackErrorPopShowed(const std::string& errorMessage);
    // Only while the session counter is at most 3; the duration in whole milliseconds as text.
    static void TrackPing(float ping);
    // Only from 10 MiB on; the size in whole KiB.
    static void TrackBundleDownloaded(const std::string& bundleName, std::int64_t downloadedBites, float downloadTime);
    static void TrackLocalizationUpdateError(const std::string& localizationName);

    // ---- Play time and videos.
    static void TrackPlaytime(const std::string& where, std::int32_t playtimeInSeconds);
    // The extra entry (replacing one of the same key) only when a key is given.
    static void TrackPlaytime(const std::string& where, std::int32_t playtimeInSeconds, const std::optional<std::string>& paramKey1,
                              const std::string& paramValue1);
    static void TrackVideoWatched(const std::string& miniGame, std::int32_t id, std::int32_t percent, const std::string& quality);
    static void TrackCartoonWatched(std::int32_t id, std::int32_t percent, const std::string& quality);
    static void TrackCartoonButtonClicked(const std::string& videoID);
    static void TrackCartoonPlaying(const std::string& videoID);
    static void TrackCartoonBackButtonClicked(const std::string& videoID);
    static void TrackCartoonAndroidBackButtonClicked();
    static void TrackCartoonURLRedirection(const std::string& url);
    static void TrackCartoonUnresolvedURL(const std::string& url);
    static void TrackVideoOnBoardingWatched(std::int32_t percent);
    static void TrackVideoOnBoardingSkipped(std::int32_t percent);
    static void TrackVideoOnBoardingError(const std::string& errorCode);

    // ---- Onboarding.
    static void TrackOnBoardingStageView(const std::string& stage);
    static void TrackOnBoardingStageCompleted(const std::string& stage, std::int32_t secondsToComplete);
    static void TrackOnBoardingStatus(const std::string& status);  // guarded, logged
    static void TrackOnBoardingABTests(const std::string& abtest, const std::string& welcomeAbTest);

    // ---- Cross-promotion, sharing, rating and surveys.
    static void TrackCrossPromoView(const std::string& where, const std::string& app, const std::string& variant);
    static void TrackCrossPromoAppClicked(const std::string& where, const std::string& app, const std::string& variant);
    static void TrackCrossPromoCloseClicked(const std::string& where, const std::string& app, const std::string& variant);
    static void CrossPromoPopUpView(const std::string& appId);
    static void TrackCrossPromoPopUpDownloadButtonClicked(const std::string& appId);
    // The account's "AskEmailViewCount" plus 1, "AskEmailSubmitted" "No", then the event.
    static void TrackEmailSharingView(const std::string& source, const std::string& image);
    static void TrackEmailSharingSubmited(const std::string& source, const std::string& image);
    static void CopyLinkButtonClicked();
    static void TrackReviewUs(const std::string& source);
    static void TrackSurveyView(const std::string& source);
    static void TrackSurveyResult(const std::string& source, bool accept);
    static void TrackSocialButtonClicked(const std::string& network);
    static void TrackMenuUpcomingContentClicked();
    static void TrackPromoCodeClicked(const std::string& promoCodeId, const std::string& abTestValue);
    static void TrackNewsWindowOpened();
    static void TrackNewVersionAvailableBtnClicked();
    static void TrackParentalGateError(AnalyticPropertiesPtr props);

    // ---- Login window.
    static void TrackLoginViewShown(const std::string& reference);
    static void TrackLoginViewLoginClicked(const std::string& reference, const std::string& actionType);
    static void TrackLoginViewRequestAnswerErrorOccurred(const std::string& reference, const std::string& actionType,
                                                         const std::string& error);
    static void TrackLoginViewSendCodeClicked(const std::string& reference, const std::string& actionType);
    static void TrackLoginViewSendCodeErrorOccurred(const std::string& reference, const std::string& actionType,
                                                    const std::string& error);
    static void TrackLoginViewLoggedIn(const std::string& reference, const std::string& actionType);
    static void TrackLoginViewClosed(const std::string& reference, const std::string& reason);

    // The UTC offset as sign, two-digit hours, ":" and two-digit minutes.
    static std::string FormatUtcOffset(std::int64_t minutes);

private:
    void OnUserInfoChanged();
    void Application_lowMemory();

    Platform::EventToken _lowMemoryToken;
    Platform::EventToken _userInfoToken;
    bool _listening = false;
};

}  // namespace Corvane::Analytics
