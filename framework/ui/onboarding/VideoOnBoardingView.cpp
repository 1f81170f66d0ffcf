/*
 * Opens the onboarding video and turns its progress, end, failure or skipping into analytics
 * reports and the closing of the window. Start subscribes to the player, whose events then set or
 * clear _videoStarted; LateUpdate measures progress only while that flag is set. Reports go
 * through the controller when there is one and straight to the tracker otherwise, and closing
 * follows the same split, so an outcome is not handled by both.
 */
#include "framework/ui/onboarding/VideoOnBoardingView.h"

#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "platform/engine/Time.h"

namespace Corvane::UI {

using Analytics::StandardAnalyticTracker;

// ---- Informer.

float VideoOnBoardingViewInformer::currentTime() const {
    return _mediaPlayer ? static_cast<float>(_mediaPlayer->CurrentTimeMs() / 1000.0) : 0.0f;
}

float VideoOnBoardingViewInformer::videoDuration() const {
    return _mediaPlayer ? static_cast<float>(_mediaPlayer->DurationMs() / 1000.0) : 0.0f;
}

std::int32_t VideoOnBoardingViewInformer::GetVideoProgressPercent() const {
    const auto duration = static_cast<std::int32_t>(videoDuration());
    // Under one whole second there is nothing to divide by: nothing counts as watched yet.
    if (duration <= 0) return 0;
    // Both times are cut to whole seconds, and the product comes before the division because 7 /
    // 30 alone would be 0: 7.9 s of 30.5 s gives 7 * 100 / 30 = 23.
    return static_cast<std::int32_t>(currentTime()) * 100 / duration;
}

void VideoOnBoardingViewInformer::Start() {
    _nextProgressEventSent = NoReportYet;
    _analitycUpdater = Kestrel::FloatElapsed(1.0f);
    Platform::VideoPlayer* player = _mediaPlayer.Get();
    if (player == nullptr) {
        ErrorHandler(Platform::VideoErrorCode::LoadFailed);
        return;
    }
    // Without this a second Start would overwrite the token and leave the earlier listener with no
    // way to remove it.
    Unsubscribe();
    const Platform::Ref<VideoOnBoardingViewInformer> self(this);
    // The listener is in place before Open, so events raised while opening are heard. It looks the
    // informer up on each event because the informer may be gone by then.
    _playerToken = player->events.AddListener(
        [self](Platform::VideoPlayer& source, Platform::VideoEventType type, Platform::VideoErrorCode code) {
            if (VideoOnBoardingViewInformer* informer = self.Get()) informer->PlayerEventHandler(source, type, code);
        });
    if (!player->Open(player->location(), player->path(), true)) ErrorHandler(Platform::VideoErrorCode::LoadFailed);
}

void VideoOnBoardingViewInformer::LateUpdate() {
    if (!_videoStarted) return;
    // Reached only while the video runs, so time spent waiting for the Started event does not
    // count towards the one-second interval.
    if (!_analitycUpdater.CheckElapsed(Platform::Time::deltaTime())) return;
    const std::int32_t percent = GetVideoProgressPercent();
    // The first check passes against -1. Later, 30 percent sends 25 and moves the threshold to 50,
    // so 31 to 49 send nothing.
    if (percent >= _nextProgressEventSent) SentProgressEvent(percent);
}

void VideoOnBoardingViewInformer::PlayerEventHandler(Platform::VideoPlayer&, Platform::VideoEventType eventType,
                                                      Platform::VideoErrorCode errorCode) {
    switch (eventType) {
        case Platform::VideoEventType::Error: ErrorHandler(errorCode); break;
        case Platform::VideoEventType::FinishedPlaying: EndReached(); break;
        case Platform::VideoEventType::Started: VideoStarted(); break;
        default: break;
    }
}

void VideoOnBoardingViewInformer::SentProgressEvent(std::int32_t percent) {
    if (const auto& controller = Controller()) controller->VideoWatchingProgressChanged(GetCurrentProgressEventPercent(percent));
    else StandardAnalyticTracker::TrackVideoOnBoardingWatched(GetCurrentProgressEventPercent(percent));
    UpdateNextProgressEventPercent(percent);
}

void VideoOnBoardingViewInformer::EndReached() {
    // The last check may have seen 97 percent and sent 75, which leaves the threshold at 100, so
    // the final report goes out here. If a check already sent 100, the threshold is 110 and
    // nothing is repeated.
    if (_nextProgressEventSent == 100) SentProgressEvent(100);
    _videoStarted = false;
    if (const auto& controller = Controller()) controller->CommandClose();
    else Close();
}

void VideoOnBoardingViewInformer::ErrorHandler(Platform::VideoErrorCode errorCode) {
    _videoStarted = false;
    const std::string code = Platform::EnumTraits<Platform::VideoErrorCode>::ToString(errorCode);
    if (const auto& controller = Controller()) {
        controller->VideoOnBoardingErrorHandler(code);
        return;
    }
    StandardAnalyticTracker::TrackVideoOnBoardingError(code);
    Close();
}

void VideoOnBoardingViewInformer::SkipButtonClickHandler() {
    _videoStarted = false;
    // The position is rounded down to a quarter, so a skip at 60 percent is tracked as 50.
    const std::int32_t stage = GetCurrentProgressEventPercent(GetVideoProgressPercent());
    if (const auto& controller = Controller()) {
        controller->VideoOnBoardingSkipped(stage);
        return;
    }
    StandardAnalyticTracker::TrackVideoOnBoardingSkipped(stage);
    Close();
}

void VideoOnBoardingViewInformer::Unsubscribe() {
    if (!_playerToken) return;
    if (Platform::VideoPlayer* player = _mediaPlayer.Get()) player->events.RemoveListener(*_playerToken);
    _playerToken.reset();
}

void VideoOnBoardingViewInformer::OnDestroy() { Unsubscribe(); }

// ---- Controller.

void VideoOnBoardingViewController::VideoWatchingProgressChanged(std::int32_t percent) {
    StandardAnalyticTracker::TrackVideoOnBoardingWatched(percent);
}

void VideoOnBoardingViewController::VideoOnBoardingSkipped(std::int32_t percent) {
    StandardAnalyticTracker::TrackVideoOnBoardingSkipped(percent);
    CommandClose();
}

void VideoOnBoardingViewController::VideoOnBoardingErrorHandler(const std::string& errorCode) {
    StandardAnalyticTracker::TrackVideoOnBoardingError(errorCode);
    CommandClose();
}

}  // namespace Corvane::UI
