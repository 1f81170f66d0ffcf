#pragma once
// A window that plays the onboarding video full screen and reports how much of it was watched:
// each second of playing checks the watched share, reported in quarters (0, 25, 50, 75, and 100
// at the end when 75 was the last). The window closes itself at the end, on a skip and when the
// player fails.

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/math/numbers/FloatElapsed.h"
#include "framework/ui/windows/ControllerFactory.h"
#include "framework/ui/windows/Window.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Type.h"
#include "platform/video/VideoPlayer.h"

namespace Corvane::UI {

class VideoOnBoardingViewController;

class VideoOnBoardingViewInformer
    : public Platform::ComponentT<VideoOnBoardingViewInformer, Informers::WindowInformer<VideoOnBoardingViewController>> {
    PLATFORM_CLASS(VideoOnBoardingViewInformer, "Corvane.UI", PLATFORM_FIELD(_mediaPlayer, PLATFORM_PRIVATE),
                   PLATFORM_METHOD(SkipButtonClickHandler))

public:
    // No report yet; all reported.
    static constexpr std::int32_t NoReportYet = -1;
    static constexpr std::int32_t AllReported = 110;

    VideoOnBoardingViewInformer() = default;
    VideoOnBoardingViewInformer(const VideoOnBoardingViewInformer&) = default;

    // Seconds.
    float currentTime() const;
    float videoDuration() const;
    // Whole seconds played × 100 / whole seconds of duration; 0 under one whole second.
    std::int32_t GetVideoProgressPercent() const;
    static std::int32_t GetCurrentProgressEventPercent(std::int32_t percent) { return percent / 25 * 25; }
    // The next percentage to report after reporting this one.
    static std::int32_t NextReportAfter(std::int32_t percent) {
        return percent > 99 ? AllReported : GetCurrentProgressEventPercent(percent) + 25;
    }
    void UpdateNextProgressEventPercent(std::int32_t percent) { _nextProgressEventSent = NextReportAfter(percent); }
    std::int32_t NextProgressEventSent() const noexcept { return _nextProgressEventSent; }

    void PlayerEventHandler(Platform::VideoPlayer& player, Platform::VideoEventType eventType, Platform::VideoErrorCode errorCode);
    void VideoStarted() { _videoStarted = true; }
    void SkipButtonClickHandler();

    void SetPlayer(Platform::VideoPlayer* player) { _mediaPlayer = player; }
    Platform::VideoPlayer* Player() const noexcept { return _mediaPlayer.Get(); }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void SentProgressEvent(std::int32_t percent);
    void EndReached();
    void ErrorHandler(Platform::VideoErrorCode errorCode);
    void Unsubscribe();

    Platform::Ref<Platform::VideoPlayer> _mediaPlayer;
    std::int32_t _nextProgressEventSent = NoReportYet;
    Kestrel::FloatElapsed _analitycUpdater;
    bool _videoStarted = false;
    std::optional<Platform::EventToken> _playerToken;
};

class VideoOnBoardingViewController final
    : public Informers::WindowController<VideoOnBoardingViewInformer, VideoOnBoardingViewController> {
    PLATFORM_CLASS(VideoOnBoardingViewController, "Corvane.UI",
                   PLATFORM_ATTRIBUTES(Informers::ControllerFor<VideoOnBoardingViewInformer>(),
                                       CORVANE_CONTROLLER_CONSTRUCTOR(VideoOnBoardingViewInformer)))

public:
    void VideoWatchingProgressChanged(std::int32_t percent);
    void VideoOnBoardingSkipped(std::int32_t percent);
    void VideoOnBoardingErrorHandler(const std::string& errorCode);

private:
    explicit VideoOnBoardingViewController(VideoOnBoardingViewInformer& informer) : WindowController(informer) {}
    friend class VideoOnBoardingViewInformer;
};

}  // namespace Corvane::UI
