#pragma once
// The video theater's player screen: it opens an episode from the video server at its resume
// position, plays and pauses (a pause panel with the timeline, times, quality choice, previous,
// next and back), follows the server's reachability, shows subtitles and reports watching
// progress in steps of 25 percent. It keeps no stored state: the theater gives it the episode,
// the server, the quality and the start time and listens to its events.
//
// Bad input never escapes: an episode whose address cannot be built (no server, no quality
// paths, a path that would leave the server) logs one error with the episode's id and puts the
// view in Error, as a stream error does.

#include <string>

#include "app/minigames/video/VideoData.h"
#include "foundation/engine/localization/LocalizedRichTextLabel.h"
#include "foundation/math/numbers/FloatElapsed.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/video/VideoPlayer.h"

namespace Parlorama {

class MediaKitView final : public Platform::ComponentT<MediaKitView> {
    PLATFORM_CLASS(MediaKitView, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(_mediaPlayer, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_pauseBtn, PLATFORM_PRIVATE), PLATFORM_FIELD(_pauseGroup, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_timeline, PLATFORM_PRIVATE), PLATFORM_FIELD(_currentTime, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_videoDuration, PLATFORM_PRIVATE), PLATFORM_FIELD(_episode, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_title, PLATFORM_PRIVATE), PLATFORM_FIELD(_prevBtn, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_nextBtn, PLATFORM_PRIVATE), PLATFORM_FIELD(_qualityHigh, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_qualityMid, PLATFORM_PRIVATE), PLATFORM_FIELD(_qualityLow, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_blocked, PLATFORM_PRIVATE), PLATFORM_FIELD(_backButton, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_upperTitleText, PLATFORM_PRIVATE), PLATFORM_FIELD(_upperTitle, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_subtitleText, PLATFORM_PRIVATE), PLATFORM_FIELD(_playBtn, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_backBtn, PLATFORM_PRIVATE))

public:
    enum class States { Initializing, LoadingToPlay, LoadingToPause, Play, Pause, End, Error };

    static constexpr float FadeSeconds = 0.3f;

    MediaKitView() = default;
    MediaKitView(const MediaKitView& other);

    Platform::Event<VideoQuality> OnVideoQualityChanged;
    // Episode id, percent (a multiple of 25), quality.
    Platform::Event<int, int, VideoQuality> OnVideoWatchingProgressChanged;
    Platform::Event<> OnNextVideoClicked;
    Platform::Event<> OnPrevVideoClicked;
    Platform::Event<> OnBackClicked;
    Platform::Event<bool> OnPauseChanged;

    void StartVideo(VideoData& video, std::string serverUrl, VideoQuality quality, float startTime, bool canListNext, bool canListPrev);
    void ConnectionAvailabilityChanged(bool availability);

    bool IsEndReached() const noexcept { return _currentState == States::End; }
    float CurrentTime() const;
    float VideoDuration() const;
    States CurrentState() const noexcept { return _currentState; }
    float StartTime() const noexcept { return _startTime; }
    VideoQuality CurrentQuality() const noexcept { return _currentQuality; }
    VideoQuality NewQuality() const noexcept { return _newQuality; }
    int NextProgressEventSent() const noexcept { return _nextProgressEventSent; }
    Platform::VideoPlayer* MediaPlayer() const noexcept { return _mediaPlayer.Get(); }

    // Control handlers (wired to the template's controls when the view wakes).
    void PlayClicked();
    void PauseClicked();
    void BackClicked();
    void NextVideoClicked();
    void PrevVideoClicked();
    void VideoSliderMoved(float percent);
    void QualityHighValueChanged(bool value);
    void QualityMidValueChanged(bool value);
    void QualityLowValueChanged(bool value);

    void ChangeQuality(VideoQuality quality);
    void UpdateTitle(const VideoData& video);
    // The episode's address; nothing (with the reason in error) when it cannot be built.
    std::optional<std::string> GetVideoUrl(std::string& error) const;
    void UpdatePauseState();
    void UpdateTimes(int time);
    void SetTime(float progress);
    void ShowPlayState();
    void EndReached();
    // Whole seconds played × 100 / whole seconds of the episode; 0 for one under a second.
    int GetVideoProgressPercent() const;
    void SentProgressEvent(int progress);
    static int GetCurrentProgressEventPercent(int curPercent) { return (curPercent / 25) * 25; }
    void UpdateNextProgressEventPercent(int curPercent);
    // "mm:ss", the minutes within the hour.
    static std::string GetFormatedTime(int seconds);
    // The subtitle as the label shows it: the colour and underline tags converted, every other
    // "<" shown as a character and never read as markup.
    static std::string SubtitleMarkup(std::string_view text);

    void EnableSubtitles(Platform::VideoLocation location, const std::string& path);
    void DisableSubtitles();
    void SetTitlePanelText(const std::string& text);
    static void ShowActivityIndicator();
    static void HideActivityIndicator();

    void MediaPlayerEvent(Platform::VideoPlayer& player, Platform::VideoEventType eventType, Platform::VideoErrorCode errorCode);

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Opens the current address without playing; Error (one log line) when there is none.
    bool OpenStream();
    void FailOpen(const std::string& reason);
    void ShowPausePanel(bool shown);
    void FadePause(float to, std::function<void()> done);
    void SetBlocked(bool blocked);
    void SetBackShown(bool shown);
    void Subscribe();

    Platform::Ref<Platform::VideoPlayer> _mediaPlayer;
    Platform::Ref<Platform::Button> _pauseBtn;
    Platform::Ref<Platform::CanvasGroup> _pauseGroup;
    Platform::Ref<Platform::Slider> _timeline;
    Platform::Ref<Platform::RichTextLabel> _currentTime;
    Platform::Ref<Platform::RichTextLabel> _videoDuration;
    Platform::Ref<Platform::RichTextLabel> _episode;
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> _title;
    Platform::Ref<Platform::Button> _prevBtn;
    Platform::Ref<Platform::Button> _nextBtn;
    Platform::Ref<Platform::Toggle> _qualityHigh;
    Platform::Ref<Platform::Toggle> _qualityMid;
    Platform::Ref<Platform::Toggle> _qualityLow;
    Platform::Ref<Platform::Image> _blocked;
    Platform::Ref<Platform::SceneNode> _backButton;
    Platform::Ref<Platform::RichTextLabel> _upperTitleText;
    Platform::Ref<Platform::SceneNode> _upperTitle;
    Platform::Ref<Platform::RichTextLabel> _subtitleText;
    // The pause panel's play button and the back button's own control, wired to their handlers.
    Platform::Ref<Platform::Button> _playBtn;
    Platform::Ref<Platform::Button> _backBtn;

    States _currentState = States::Initializing;
    bool _videoLoaded = false;
    bool _canListPrev = false;
    bool _canListNext = false;
    float _startTime = 0.0f;
    VideoQuality _currentQuality = VideoQuality::HD;
    VideoQuality _newQuality = VideoQuality::HD;
    int _nextProgressEventSent = -1;
    Kestrel::FloatElapsed _analitycUpdater{1.0f};
    Platform::Ref<VideoData> _video;
    std::string _serverUrl;
    bool _timeUpdated = false;
    // The pause the connection's loss made, which its return undoes; a pause the child chose stays.
    bool _pausedByConnection = false;
    bool _subscribed = false;
    Platform::Tween _fade;
};

PLATFORM_ENUM(MediaKitView::States, "Parlorama.MediaKitView", Initializing, LoadingToPlay, LoadingToPause, Play, Pause, End, Error)

}  // namespace Parlorama
