/*
 * Playback is simulated: Open picks a state from the catalog, Play, Pause and Seek only change
 * flags and the position, and the frame-start hook advances the enabled players through Step,
 * which raises the events. Listeners may close, reopen or destroy the player, so Raise reports
 * whether the same opening still stands, and Step and Stop go no further when it does not.
 * Subtitles are independent of the opening: Close leaves them loaded.
 */
#include "platform/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/engine/Debug.h"
#include "platform/engine/EnabledList.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/Files.h"

namespace Platform {

namespace {

EnabledList<VideoPlayer>& Players() {
    static EnabledList<VideoPlayer> players;
    static const bool hooked = [] {
        FrameHooks::Add(FramePhase::FrameStart, [] {
            const float dt = Time::unscaledDeltaTime();
            players.ForEach([dt](VideoPlayer& player) {
                // Caught per player, so an exception from one Step is logged and the others still
                // advance in this frame.
                try {
                    player.Step(dt);
                } catch (...) {
                    Debug::LogException(std::current_exception(), &player);
                }
            });
        });
        FrameHooks::AddReset([] { players.Clear(); });
        return true;
    }();
    (void)hooked;
    return players;
}

std::string Below(const std::filesystem::path& folder, std::string_view path) {
    std::string address = folder.generic_string();
    if (!address.empty() && address.back() != '/') address += '/';
    address += path;
    return address;
}

// The file a local address names; none for a URL of another scheme.
std::optional<std::filesystem::path> LocalFile(const std::string& address) {
    constexpr std::string_view kFile = "file://";
    if (address.starts_with(kFile)) return std::filesystem::path(address.substr(kFile.size()));
    if (address.find("://") != std::string::npos) return std::nullopt;
    return std::filesystem::path(address);
}

bool IsFile(const std::filesystem::path& file) {
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing.
    return std::filesystem::is_regular_file(file, error);
}

}  // namespace

// A copy takes the listeners and the configured source, but none of the playback state, recorded
// calls or subtitles.
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : ComponentT(other), events(other.events), location_(other.location_), path_(other.path_) {}

std::string VideoPlayer::ResolveAddress(VideoLocation location, std::string_view path) {
    switch (location) {
        case VideoLocation::StreamingAssets: return Below(AppPaths::StreamingAssetsPath(), path);
        case VideoLocation::PersistentData: return Below(AppPaths::PersistentDataPath(), path);
        case VideoLocation::AbsolutePathOrUrl: break;
    }
    return std::string(path);
}

void VideoPlayer::Close() {
    // Lets Raise notice that a listener closed or reopened the player, even if state_ looks the
    // same afterwards.
    ++opening_;
    state_ = State::Closed;
    media_ = VideoMedia{};
    framesLeft_ = 0;
    timeMs_ = 0.0;
    playRequested_ = playing_ = begun_ = startedRaised_ = finished_ = durationKnown_ = false;
}

bool VideoPlayer::Open(VideoLocation location, std::string_view path, bool autoPlay) {
    address_ = path.empty() ? std::string() : ResolveAddress(location, path);
    calls_.push_back(VideoPlayerCall{VideoCallKind::Open, address_, autoPlay, 0.0});
    // Comes before the checks, so an Open that returns false still ends the previous video.
    Close();
    if (path.empty()) return false;
    // A local file must exist even if its address is catalogued; URLs of other schemes go straight
    // to the catalog.
    if (const auto file = LocalFile(address_); file && !IsFile(*file)) return false;

    std::optional<VideoMedia> media = VideoMediaCatalog::Find(address_);
    if (!media) media = VideoMediaCatalog::Find(path);
    if (media) {
        media_ = std::move(*media);
        state_ = State::Loading;
        // With 3, successive Steps count down to 2, 1 and 0, and the third makes the media ready.
        framesLeft_ = std::max(1, media_.framesUntilReady);
    } else {
        // Open still returns true here; the failure arrives as a LoadFailed event from the next
        // Step.
        state_ = State::NotCatalogued;
    }
    playRequested_ = autoPlay;
    Players();  // the frame-start hook
    return true;
}

void VideoPlayer::Play() {
    calls_.push_back(VideoPlayerCall{VideoCallKind::Play, {}, false, 0.0});
    if (state_ == State::Loading || state_ == State::NotCatalogued) {
        playRequested_ = true;
        return;
    }
    if (state_ != State::Ready || playing_) return;
    // Playing again after the end starts from 0, unless a Seek to before the end has cleared
    // finished_.
    if (finished_) {
        finished_ = false;
        timeMs_ = 0.0;
    }
    // begun_ makes the next Step leave the position alone, so playback starts exactly where it
    // stands and the first advance comes one Step later.
    playing_ = begun_ = true;
}

void VideoPlayer::Pause() {
    calls_.push_back(VideoPlayerCall{VideoCallKind::Pause, {}, false, 0.0});
    playRequested_ = playing_ = begun_ = false;
}

void VideoPlayer::Seek(double timeMs) {
    if (std::isnan(timeMs)) throw ArgumentException("A video cannot seek to NaN");
    calls_.push_back(VideoPlayerCall{VideoCallKind::Seek, {}, false, timeMs});
    timeMs_ = std::clamp(timeMs, 0.0, DurationMs());
    if (timeMs_ < DurationMs()) finished_ = false;
}

bool VideoPlayer::EnableSubtitles(VideoLocation location, std::string_view path) {
    // Dropped first, so a failed call leaves no subtitles enabled.
    subtitles_.reset();
    const std::string address = path.empty() ? std::string() : ResolveAddress(location, path);
    const std::vector<SubtitleCue>* catalogued = VideoMediaCatalog::FindSubtitles(address);
    if (catalogued == nullptr && !path.empty()) catalogued = VideoMediaCatalog::FindSubtitles(path);
    if (catalogued != nullptr) {
        // Copied, because the pointer leads into the catalog, which may be cleared while the
        // player lives.
        subtitles_ = *catalogued;
        return true;
    }
    const auto file = LocalFile(address);
    if (path.empty() || !file || !IsFile(*file)) {
        Debug::LogWarning("Subtitles not found: " + address, this);
        return false;
    }
    std::string text;
    try {
        text = Files::ReadText(*file);
    } catch (const IOException& error) {
        Debug::LogWarning("Subtitles not read: " + address + ": " + error.Message(), this);
        return false;
    }
    subtitles_ = SubRip::Parse(text, [this, &address](const std::string& line) { Debug::LogWarning(line + " in " + address, this); });
    return true;
}

// subtitleText_ keeps its value until the next UpdateSubtitle, which clears it and raises
// SubtitleChanged.
void VideoPlayer::DisableSubtitles() { subtitles_.reset(); }

void VideoPlayer::OnEnable() { Players().Add(*this); }
void VideoPlayer::OnDisable() { Players().Remove(*this); }

bool VideoPlayer::Raise(VideoEventType type, VideoErrorCode code) {
    const Ref<VideoPlayer> self(*this);
    const std::uint64_t opening = opening_;
    events.Invoke(*this, type, code);
    // self is tested before any member is read, since the listener may have destroyed the player.
    // On false the caller must return without touching playback state.
    return self && !IsDestroyed() && opening == opening_;
}

bool VideoPlayer::Stop(VideoEventType type, VideoErrorCode code, double timeMs) {
    // A step can overshoot, so the position is set to the exact time: from 980 a 33 ms step
    // reaches 1013, and a 1000 ms video ends at 1000.
    timeMs_ = timeMs;
    playRequested_ = playing_ = begun_ = false;
    // A finished video stays Ready so that Play can restart it; after a failure Play does nothing
    // until a new Open.
    if (type == VideoEventType::FinishedPlaying) finished_ = true;
    else state_ = State::Failed;
    // The subtitle is brought up to date first; if its listener closes or reopens the player, the
    // final event is not raised.
    return UpdateSubtitle() && Raise(type, code);
}

bool VideoPlayer::UpdateSubtitle() {
    // The two branches differ in kind, so the result is a temporary copy, which the reference
    // keeps alive to the end of the method.
    const std::string& text = subtitles_ ? SubRip::TextAt(*subtitles_, timeMs_) : std::string();
    if (text == subtitleText_) return true;
    subtitleText_ = text;
    return Raise(VideoEventType::SubtitleChanged);
}

void VideoPlayer::Step(float dt) {
    switch (state_) {
        case State::NotCatalogued:
            // Set before raising, so the error comes once and a listener can call Open without its
            // new state being overwritten.
            state_ = State::Failed;
            Raise(VideoEventType::Error, VideoErrorCode::LoadFailed);
            return;
        case State::Loading:
            // neverReady is tested first, so the countdown does not run for such media.
            if (media_.neverReady || --framesLeft_ > 0) break;
            state_ = State::Ready;
            durationKnown_ = true;
            if (playRequested_) playing_ = begun_ = true;
            playRequested_ = false;
            if (!Raise(VideoEventType::ReadyToPlay)) return;
            break;
        case State::Ready:
            if (!playing_ || begun_) break;
            timeMs_ += static_cast<double>(dt) * 1000.0;
            // Tested before the end, so a step that passes both reports the failure: with a
            // failure at 990 and a duration of 1000, going from 980 to 1013 raises DecodeFailed.
            if (media_.decodeFailureMs >= 0.0 && timeMs_ >= media_.decodeFailureMs) {
                Stop(VideoEventType::Error, VideoErrorCode::DecodeFailed, media_.decodeFailureMs);
                return;
            }
            if (timeMs_ >= media_.durationMs) {
                Stop(VideoEventType::FinishedPlaying, VideoErrorCode::None, media_.durationMs);
                return;
            }
            break;
        case State::Closed:
        case State::Failed: break;
    }
    // Read again after ReadyToPlay, whose listener may have called Play or Pause.
    if (playing_) {
        begun_ = false;
        // Only Close resets this flag, so Started comes once per opening, not after a pause or on
        // a replay.
        if (!startedRaised_) {
            startedRaised_ = true;
            if (!Raise(VideoEventType::Started)) return;
        }
    }
    // Reached in the Closed and Failed states too, so changes to the subtitles or the position
    // still show.
    UpdateSubtitle();
}

}  // namespace Platform
