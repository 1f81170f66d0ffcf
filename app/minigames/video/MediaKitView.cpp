/*
 * Plays one episode at a time and steers the player, the pause panel and the subtitles by
 * _currentState. StartVideo opens the stream and waits in LoadingToPlay; the player's ReadyToPlay
 * event then seeks to the start time and plays. Clicks, the end of the episode and changes of the
 * connection move the state on, and the outside hears of it through the On... events. A new
 * quality waits in _newQuality until play is pressed, while _currentQuality describes the open
 * stream.
 */
#include "app/minigames/video/MediaKitView.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include "foundation/engine/localization/Localizator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/video/ActivityIndicator.h"

namespace Parlorama {

using Platform::VideoEventType;

namespace {

void LogThrown(const std::exception_ptr& error) { Platform::Debug::LogException(error); }

void SetNodeActive(Platform::SceneNode* node, bool active) {
    if (node != nullptr) node->SetActive(active);
}

// Shown in place of a "<" that is no markup: a less-than sign the label never reads as a tag.
constexpr std::string_view LiteralLessThan = "\xEF\xBC\x9C";  // U+FF1C

}  // namespace

// Copies just the references listed here. Playback state, subscription and fade are left at their
// defaults, so a copy has to go through StartVideo before it hears the player.
MediaKitView::MediaKitView(const MediaKitView& other)
    : ComponentT(other),
      _mediaPlayer(other._mediaPlayer),
      _pauseBtn(other._pauseBtn),
      _pauseGroup(other._pauseGroup),
      _timeline(other._timeline),
      _currentTime(other._currentTime),
      _videoDuration(other._videoDuration),
      _episode(other._episode),
      _title(other._title),
      _prevBtn(other._prevBtn),
      _nextBtn(other._nextBtn),
      _qualityHigh(other._qualityHigh),
      _qualityMid(other._qualityMid),
      _qualityLow(other._qualityLow),
      _blocked(other._blocked),
      _backButton(other._backButton),
      _upperTitleText(other._upperTitleText),
      _upperTitle(other._upperTitle),
      _subtitleText(other._subtitleText),
      _playBtn(other._playBtn),
      _backBtn(other._backBtn) {}

void MediaKitView::Awake() {
    // The listeners hold a Ref and resolve it at each call, so a click that arrives after the view
    // is gone does nothing.
    const Platform::Ref<MediaKitView> self(this);
    auto on = [self](void (MediaKitView::*handler)()) {
        return [self, handler] {
            if (MediaKitView* view = self.Get()) (view->*handler)();
        };
    };
    if (auto* b = _pauseBtn.Get()) b->onClick.AddListener(on(&MediaKitView::PauseClicked));
    if (auto* b = _playBtn.Get()) b->onClick.AddListener(on(&MediaKitView::PlayClicked));
    if (auto* b = _backBtn.Get()) b->onClick.AddListener(on(&MediaKitView::BackClicked));
    if (auto* b = _nextBtn.Get()) b->onClick.AddListener(on(&MediaKitView::NextVideoClicked));
    if (auto* b = _prevBtn.Get()) b->onClick.AddListener(on(&MediaKitView::PrevVideoClicked));
    if (auto* t = _timeline.Get())
        t->onValueChanged.AddListener([self](float value) {
            if (MediaKitView* view = self.Get()) view->VideoSliderMoved(value);
        });
    auto toggle = [self](void (MediaKitView::*handler)(bool)) {
        return [self, handler](bool value) {
            if (MediaKitView* view = self.Get()) (view->*handler)(value);
        };
    };
    if (auto* t = _qualityHigh.Get()) t->onValueChanged.AddListener(toggle(&MediaKitView::QualityHighValueChanged));
    if (auto* t = _qualityMid.Get()) t->onValueChanged.AddListener(toggle(&MediaKitView::QualityMidValueChanged));
    if (auto* t = _qualityLow.Get()) t->onValueChanged.AddListener(toggle(&MediaKitView::QualityLowValueChanged));
}

void MediaKitView::OnDestroy() {
    _fade.Kill();
    // RemoveAllListeners empties the player's whole event, not just this view's entry, so it is
    // called only if this view has subscribed.
    if (Platform::VideoPlayer* player = _mediaPlayer.Get(); player != nullptr && _subscribed) player->events.RemoveAllListeners();
}

// The player counts in milliseconds, this view in seconds. Without a player both this and
// VideoDuration return 0, which callers treat as not known.
float MediaKitView::CurrentTime() const {
    const Platform::VideoPlayer* player = _mediaPlayer.Get();
    return player == nullptr ? 0.0f : static_cast<float>(player->CurrentTimeMs() / 1000.0);
}

float MediaKitView::VideoDuration() const {
    const Platform::VideoPlayer* player = _mediaPlayer.Get();
    return player == nullptr ? 0.0f : static_cast<float>(player->DurationMs() / 1000.0);
}

void MediaKitView::Subscribe() {
    Platform::VideoPlayer* player = _mediaPlayer.Get();
    // StartVideo calls this for each episode; the flag keeps one listener instead of adding
    // another each time. BackClicked clears it.
    if (player == nullptr || _subscribed) return;
    _subscribed = true;
    const Platform::Ref<MediaKitView> self(this);
    player->events.AddListener([self](Platform::VideoPlayer& p, VideoEventType type, Platform::VideoErrorCode code) {
        if (MediaKitView* view = self.Get()) view->MediaPlayerEvent(p, type, code);
    });
}

void MediaKitView::StartVideo(VideoData& video, std::string serverUrl, VideoQuality quality, float startTime, bool canListNext,
                              bool canListPrev) {
    SetNodeActive(_upperTitle.Get(), false);
    _video = &video;
    _serverUrl = std::move(serverUrl);
    // Below any percentage, so the first progress check of an episode reports at once.
    _nextProgressEventSent = -1;
    _analitycUpdater = Kestrel::FloatElapsed(1.0f);
    _currentQuality = _newQuality = quality;
    _pausedByConnection = false;
    Subscribe();
    _fade.Kill();
    if (auto* group = _pauseGroup.Get()) group->SetAlpha(0.0f);
    ShowPausePanel(false);
    if (auto* pause = _pauseBtn.Get()) pause->sceneNode().SetActive(true);
    SetBackShown(false);
    SetBlocked(false);
    // Resumes two seconds early: 30 becomes 28. A result below zero, as from a start time of 0 or
    // 1, becomes 0.01.
    _startTime = startTime - 2.0f;
    if (_startTime < 0.0f) _startTime = 0.01f;
    _canListNext = canListNext;
    _canListPrev = canListPrev;
    _videoLoaded = false;
    UpdateTitle(video);
    // On failure OpenStream has already set the Error state, which must not be overwritten with
    // LoadingToPlay.
    if (!OpenStream()) return;
    ShowActivityIndicator();
    _currentState = States::LoadingToPlay;
}

// Returns the address for _currentQuality, so a change of quality must be stored there before the
// stream is opened. On an empty result, error holds the reason for the log; an exception from
// GetUrl is turned into such a reason too.
std::optional<std::string> MediaKitView::GetVideoUrl(std::string& error) const {
    const VideoData* video = _video.Get();
    if (video == nullptr) {
        error = "no episode";
        return std::nullopt;
    }
    std::string path;
    try {
        path = video->GetUrl(_currentQuality);
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    if (!VideoServerBase(_serverUrl)) {
        error = "no video server address";
        return std::nullopt;
    }
    std::optional<std::string> url = JoinVideoUrl(_serverUrl, path);
    if (!url) error = "the path '" + path + "' leaves the video server";
    return url;
}

bool MediaKitView::OpenStream() {
    std::string error;
    const std::optional<std::string> url = GetVideoUrl(error);
    Platform::VideoPlayer* player = _mediaPlayer.Get();
    if (!url || player == nullptr) {
        FailOpen(url ? "no player" : error);
        return false;
    }
    if (!player->Open(Platform::VideoLocation::AbsolutePathOrUrl, *url, false)) {
        FailOpen("the player refused the address");
        return false;
    }
    // Success means that the player took the address, not that it can play yet; that comes with
    // ReadyToPlay.
    return true;
}

void MediaKitView::FailOpen(const std::string& reason) {
    const VideoData* video = _video.Get();
    Platform::Debug::LogError("[MediaKitView] Episode " + std::to_string(video != nullptr ? video->Id() : 0) + " cannot open: " + reason);
    // From this state a returning connection tries to open the stream again.
    _currentState = States::Error;
}

void MediaKitView::UpdateTitle(const VideoData& video) {
    if (auto* label = _episode.Get()) {
        char number[16];
        // The sign is added apart from the padding, so -3 gives -03 and not -3. The dot follows
        // the number, or precedes it in a right-to-left language: episode 7 reads 07. or .07.
        std::snprintf(number, sizeof number, "%02d", std::abs(video.Order()));
        const std::string digits = (video.Order() < 0 ? "-" : "") + std::string(number);
        const auto language = Kestrel::Engine::Localization::Localizator::CurrentLanguage();
        const bool rightToLeft = language && language->IsRightToLeft;
        label->SetTextValue(rightToLeft ? "." + digits : digits + ".");
    }
    if (auto* title = _title.Get()) title->SetKey(video.TitleKey());
}

void MediaKitView::MediaPlayerEvent(Platform::VideoPlayer& player, VideoEventType eventType, Platform::VideoErrorCode) {
    switch (eventType) {
        case VideoEventType::ReadyToPlay:
            _videoLoaded = true;
            HideActivityIndicator();
            // Pause was pressed while the stream was loading, so the video stays paused and the
            // slider, locked by PauseClicked, is released.
            if (_currentState == States::LoadingToPause) {
                _currentState = States::Pause;
                if (auto* timeline = _timeline.Get()) timeline->SetInteractable(true);
            } else if (_currentState == States::LoadingToPlay) {
                // The seek has to wait for this event and is given in milliseconds: 28 seconds
                // become 28000.
                player.Seek(static_cast<double>(_startTime) * 1000.0);
                ShowPlayState();
            }
            break;
        case VideoEventType::FinishedPlaying: EndReached(); break;
        case VideoEventType::Error: _currentState = States::Error; break;
        case VideoEventType::SubtitleChanged:
            if (auto* label = _subtitleText.Get()) label->SetTextValue(SubtitleMarkup(player.CurrentSubtitleText()));
            break;
        case VideoEventType::Started: break;
    }
}

void MediaKitView::ShowPlayState() {
    if (_currentState == States::Play) return;
    _currentState = States::Play;
    if (auto* player = _mediaPlayer.Get()) player->Play();
}

void MediaKitView::PlayClicked() {
    if (_currentState == States::Play) return;
    _pausedByConnection = false;
    // An unchanged quality simply resumes. A changed one needs another stream, opened below, and
    // playing goes on when that is ready.
    if (_currentQuality == _newQuality) {
        _currentState = States::Play;
        _startTime = 0.0f;
        if (auto* player = _mediaPlayer.Get()) player->Play();
    } else {
        _currentQuality = _newQuality;
        const float duration = VideoDuration();
        const float current = CurrentTime();
        // Read from the old stream before OpenStream replaces it: a switch at 95 of 600 seconds
        // seeks the new one to 95. If the position is not usable, the earlier _startTime stays.
        if (duration > 0.0f && current > 0.0f && current < duration) _startTime = current;
        _videoLoaded = false;
        if (OpenStream()) _currentState = States::LoadingToPlay;
    }
    const Platform::Ref<MediaKitView> self(this);
    // The panel disappears and listeners hear of the resume once the fade has finished, whereas
    // PauseClicked reports the pause right away.
    FadePause(0.0f, [self] {
        MediaKitView* view = self.Get();
        if (view == nullptr) return;
        view->ShowPausePanel(false);
        if (auto* pause = view->_pauseBtn.Get()) pause->sceneNode().SetActive(true);
        view->SetBackShown(false);
        view->SetBlocked(false);
        view->OnPauseChanged.InvokeEach(LogThrown, false);
    });
}

void MediaKitView::PauseClicked() {
    switch (_currentState) {
        case States::Initializing:
        case States::LoadingToPlay:
            // Nothing can be sought yet, so the slider goes to 0 and stays locked until
            // ReadyToPlay.
            _currentState = States::LoadingToPause;
            SetTime(0.0f);
            if (auto* timeline = _timeline.Get()) timeline->SetInteractable(false);
            break;
        case States::LoadingToPause:
        // Already paused or about to be, so listeners get no second event.
        case States::Pause: return;
        default: {
            _currentState = States::Pause;
            const float duration = VideoDuration();
            // The slider runs from 0 to 1: 150 of 600 seconds give 0.25. An unknown duration gives
            // 0 instead of a division by zero.
            SetTime(duration > 0.0f ? CurrentTime() / duration : 0.0f);
            if (auto* timeline = _timeline.Get()) timeline->SetInteractable(true);
            break;
        }
    }
    // A pause counts as the user's own unless ConnectionAvailabilityChanged marks it afterwards.
    _pausedByConnection = false;
    // Set without notice, because the toggles' listeners would take the change for a choice by the
    // user.
    if (auto* t = _qualityHigh.Get()) t->SetIsOnWithoutNotify(_currentQuality == VideoQuality::HD);
    if (auto* t = _qualityMid.Get()) t->SetIsOnWithoutNotify(_currentQuality == VideoQuality::SD);
    if (auto* t = _qualityLow.Get()) t->SetIsOnWithoutNotify(_currentQuality == VideoQuality::Low);
    UpdatePauseState();
    if (auto* pause = _pauseBtn.Get()) pause->sceneNode().SetActive(false);
    if (auto* player = _mediaPlayer.Get()) player->Pause();
    _fade.Kill();
    if (auto* group = _pauseGroup.Get()) group->SetAlpha(0.0f);
    ShowPausePanel(true);
    SetBackShown(true);
    FadePause(1.0f, {});
    OnPauseChanged.InvokeEach(LogThrown, true);
    UpdateTimes(static_cast<int>(CurrentTime()));
}

// Replaces a running fade and starts from the present alpha, so a change of direction does not
// jump. Without a group there is nothing to fade and done runs at once, before this method
// returns.
void MediaKitView::FadePause(float to, std::function<void()> done) {
    _fade.Kill();
    Platform::CanvasGroup* group = _pauseGroup.Get();
    if (group == nullptr) {
        if (done) done();
        return;
    }
    const Platform::Ref<Platform::CanvasGroup> ref(group);
    _fade = Platform::Tweens::Value<float>(group->alpha(), to, FadeSeconds, [ref](float alpha) {
        if (auto* g = ref.Get()) g->SetAlpha(alpha);
    });
    if (done) _fade.OnComplete(std::move(done));
}

void MediaKitView::ShowPausePanel(bool shown) {
    if (auto* group = _pauseGroup.Get()) group->sceneNode().SetActive(shown);
}

void MediaKitView::SetBlocked(bool blocked) {
    if (auto* image = _blocked.Get()) image->SetEnabled(blocked);
}

void MediaKitView::SetBackShown(bool shown) { SetNodeActive(_backButton.Get(), shown); }

void MediaKitView::UpdatePauseState() {
    if (auto* next = _nextBtn.Get()) next->SetInteractable(_canListNext);
    if (auto* prev = _prevBtn.Get()) prev->SetInteractable(_canListPrev);
}

void MediaKitView::VideoSliderMoved(float percent) {
    const float duration = VideoDuration();
    // _timeUpdated is set while SetTime moves the slider, and the player must not seek then. A
    // move by the user does seek: 0.25 of 600 seconds goes to 150000 ms.
    if (!_timeUpdated)
        if (auto* player = _mediaPlayer.Get()) player->Seek(static_cast<double>(duration) * percent * 1000.0);
    UpdateTimes(static_cast<int>(duration * percent));
}

void MediaKitView::SetTime(float progress) {
    _timeUpdated = true;
    if (auto* timeline = _timeline.Get()) timeline->SetValue(progress);
    _timeUpdated = false;
}

void MediaKitView::UpdateTimes(int time) {
    if (auto* label = _videoDuration.Get()) label->SetTextValue(GetFormatedTime(static_cast<int>(VideoDuration())));
    if (auto* label = _currentTime.Get()) label->SetTextValue(GetFormatedTime(time));
}

std::string MediaKitView::GetFormatedTime(int seconds) {
    // Negative times show as 00:00; 125 seconds show as 02:05.
    if (seconds < 0) seconds = 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", (seconds / 60) % 60, seconds % 60);
    return text;
}

void MediaKitView::QualityHighValueChanged(bool value) {
    // A toggle also reports being switched off; that half is ignored here and in the two methods
    // below.
    if (value) ChangeQuality(VideoQuality::HD);
}
void MediaKitView::QualityMidValueChanged(bool value) {
    if (value) ChangeQuality(VideoQuality::SD);
}
void MediaKitView::QualityLowValueChanged(bool value) {
    if (value) ChangeQuality(VideoQuality::Low);
}

void MediaKitView::ChangeQuality(VideoQuality quality) {
    if (quality == _currentQuality) return;
    // The open stream is not touched. PlayClicked compares the two qualities and reopens the
    // episode if they differ, while listeners hear of the choice now.
    _newQuality = quality;
    OnVideoQualityChanged.InvokeEach(LogThrown, quality);
}

void MediaKitView::BackClicked() {
    _currentState = States::Initializing;
    // Cuts off the player, so its later events cannot change the state of a view that has been
    // left. Clearing _subscribed lets the next StartVideo attach again.
    if (auto* player = _mediaPlayer.Get()) player->events.RemoveAllListeners();
    _subscribed = false;
    HideActivityIndicator();
    OnBackClicked.InvokeEach(LogThrown);
}

void MediaKitView::NextVideoClicked() { OnNextVideoClicked.InvokeEach(LogThrown); }

void MediaKitView::PrevVideoClicked() { OnPrevVideoClicked.InvokeEach(LogThrown); }

void MediaKitView::EndReached() {
    if (_currentState == States::End) return;
    _currentState = States::End;
    // The mark is 100 only when 75 was the last one reported, so the end is sent here if
    // LateUpdate has not done it. After 100 has been sent the mark is 110, and nothing is sent
    // twice.
    if (_nextProgressEventSent == 100) SentProgressEvent(100);
    if (!_canListNext)
        BackClicked();
    else
        OnNextVideoClicked.InvokeEach(LogThrown);
}

void MediaKitView::LateUpdate() {
    if (!_videoLoaded || _currentState != States::Play) return;
    // Reached only during playback, so loading and paused time do not count towards the interval.
    if (!_analitycUpdater.CheckElapsed(Platform::Time::deltaTime())) return;
    const int percent = GetVideoProgressPercent();
    if (percent >= _nextProgressEventSent) SentProgressEvent(percent);
}

int MediaKitView::GetVideoProgressPercent() const {
    const int duration = static_cast<int>(VideoDuration());
    // An episode under one whole second has no progress to tell.
    if (duration <= 0) return 0;
    // Both times are cut to whole seconds before the integer division: 45.9 of 180.5 seconds gives
    // 4500 / 180 = 25.
    return static_cast<int>(CurrentTime()) * 100 / duration;
}

void MediaKitView::SentProgressEvent(int progress) {
    const VideoData* video = _video.Get();
    if (video != nullptr) OnVideoWatchingProgressChanged.InvokeEach(LogThrown, video->Id(), GetCurrentProgressEventPercent(progress), _currentQuality);
    // The mark moves on even if the episode is gone and no event was raised.
    UpdateNextProgressEventPercent(progress);
}

void MediaKitView::UpdateNextProgressEventPercent(int curPercent) {
    // 110 lies above 100 percent, which ends the reports for this episode. Below that, the next
    // mark is 25 above the one that belongs to curPercent.
    _nextProgressEventSent = curPercent > 99 ? 110 : GetCurrentProgressEventPercent(curPercent) + 25;
    Platform::Debug::Log("_nextProgressEventSent: " + std::to_string(_nextProgressEventSent));
}

// Rewrites subtitle markup for the label in one pass: font colour tags become the label's colour
// tags, underline tags are dropped, and a less-than sign that starts none of these is replaced by
// its look-alike.
std::string MediaKitView::SubtitleMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            out += text[i++];
            continue;
        }
        const std::string_view rest = text.substr(i);
        const std::size_t close = rest.find('>');
        // A tag is whole if it is closed before another one opens; an unfinished font tag is
        // therefore shown as text.
        const bool whole = close != std::string_view::npos && rest.substr(1, close).find('<') == std::string_view::npos;
        if (whole && rest.starts_with("<font color=")) {
            out += "<color=";
            // The prefix is 12 characters long, so this keeps the colour value and the closing
            // bracket. With the bracket at position 21, ten characters are kept and i moves on by
            // 22.
            out += rest.substr(12, close + 1 - 12);
            i += close + 1;
        } else if (rest.starts_with("</font>")) {
            out += "</color>";
            i += 7;
        } else if (rest.starts_with("<u>")) {
            i += 3;
        } else if (rest.starts_with("</u>")) {
            i += 4;
        } else {
            // Only the sign itself is replaced; the characters after it pass through the loop as
            // normal text.
            out += LiteralLessThan;
            ++i;
        }
    }
    return out;
}

void MediaKitView::EnableSubtitles(Platform::VideoLocation location, const std::string& path) {
    Platform::RichTextLabel* label = _subtitleText.Get();
    // Without a label the player is not asked for subtitles either, as nothing could show them.
    if (label == nullptr) return;
    if (auto* player = _mediaPlayer.Get()) player->EnableSubtitles(location, path);
    label->sceneNode().SetActive(true);
}

void MediaKitView::DisableSubtitles() {
    Platform::RichTextLabel* label = _subtitleText.Get();
    if (label == nullptr) return;
    label->sceneNode().SetActive(false);
    if (auto* player = _mediaPlayer.Get()) player->DisableSubtitles();
}

void MediaKitView::SetTitlePanelText(const std::string& text) {
    SetNodeActive(_upperTitle.Get(), true);
    if (auto* label = _upperTitleText.Get()) label->SetTextValue(text);
}

void MediaKitView::ShowActivityIndicator() { Platform::ActivityIndicator::Start(); }

void MediaKitView::HideActivityIndicator() { Platform::ActivityIndicator::Stop(); }

void MediaKitView::ConnectionAvailabilityChanged(bool availability) {
    if (availability) {
        switch (_currentState) {
            case States::Initializing:
            case States::LoadingToPlay:
            case States::Error:
                // The stream had not become ready or had failed, so it is opened from the
                // beginning and starts at _startTime when ready. If opening fails again, the state
                // stays Error.
                _videoLoaded = false;
                if (OpenStream()) _currentState = States::LoadingToPlay;
                SetBackShown(false);
                break;
            case States::Pause:
                // Only the pause the loss made is undone.
                if (_pausedByConnection) PlayClicked();
                break;
            default: SetBackShown(false); break;
        }
        SetBlocked(false);
    } else {
        if (_currentState == States::Play) {
            PauseClicked();
            // Must follow PauseClicked, which clears the flag. It lets the returning connection
            // resume this pause but not one the user made.
            _pausedByConnection = true;
        } else {
            // PauseClicked shows the back button by itself; in the other states it has to be shown
            // here.
            SetBackShown(true);
        }
        SetBlocked(true);
    }
}

}  // namespace Parlorama
