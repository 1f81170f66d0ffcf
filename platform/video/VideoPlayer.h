#pragma once
// VideoPlayer: a component that plays one video at a time. Headless nothing is decoded or shown:
// what a media does comes from the VideoMediaCatalog, and its play position is data that
// advances with the frames.
//
// Open(location, path, autoPlay) resolves the address (the path itself, or the path below the
// streaming-assets or persistent-data folder) and returns false, raising nothing, for an empty
// path or a local file that does not exist ("file://" addresses and plain paths are local). Else
// it returns true and the media loads: at a later frame start (the catalog says which; never for a
// media that never gets ready) it raises ReadyToPlay, and Started when playing was asked (by
// autoPlay or Play); an address the catalog lacks raises Error(LoadFailed) at the next frame
// start instead. Opening again closes the media there was: its pending events are dropped and
// the new one starts at 0.
//
// Timing: in each frame start a playing media advances by the unscaled frame time (not in the
// frame start in which it became ready or started). Reaching the catalogued decode failure time
// stops it with Error(DecodeFailed); reaching the end stops it with FinishedPlaying, raised once
// (Play after the end starts over from 0). Started is raised once per opening, the first time
// playing begins. DurationMs is 0 until the media is ready; Seek clamps to [0, duration].
//
// Subtitles: EnableSubtitles reads a SubRip file (the catalog's cues for that address first);
// SubtitleChanged is raised in the frame start in which CurrentSubtitleText changes, also when
// subtitles are switched off. Events are raised only inside frame starts, on a player enabled on
// an active node; the listeners may open, seek or destroy the player.
//
// Every Open, Play, Pause and Seek is kept in calls() for tests.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"
#include "platform/video/SubRip.h"
#include "platform/video/VideoMediaCatalog.h"

namespace Platform {

enum class VideoLocation { AbsolutePathOrUrl, StreamingAssets, PersistentData };
PLATFORM_ENUM(VideoLocation, "Platform", AbsolutePathOrUrl, StreamingAssets, PersistentData)

enum class VideoEventType { ReadyToPlay, Started, FinishedPlaying, Error, SubtitleChanged };
PLATFORM_ENUM(VideoEventType, "Platform", ReadyToPlay, Started, FinishedPlaying, Error, SubtitleChanged)

enum class VideoErrorCode { None, LoadFailed, DecodeFailed };
PLATFORM_ENUM(VideoErrorCode, "Platform", None, LoadFailed, DecodeFailed)

enum class VideoCallKind { Open, Play, Pause, Seek };

struct VideoPlayerCall {
    VideoCallKind kind;
    std::string address;  // Open: the resolved address
    bool autoPlay = false;
    double timeMs = 0.0;  // Seek: as asked, before clamping

    friend bool operator==(const VideoPlayerCall&, const VideoPlayerCall&) = default;
};

class VideoPlayer final : public ComponentT<VideoPlayer> {
    PLATFORM_CLASS(VideoPlayer, "Platform", PLATFORM_FIELD(location_, PLATFORM_NAME("location")),
                   PLATFORM_FIELD(path_, PLATFORM_NAME("path")))

public:
    VideoPlayer() = default;
    // A copy has the configured location and path and the listeners, nothing opened.
    VideoPlayer(const VideoPlayer& other);

    // The file the player is set up with (the owner opens it).
    VideoLocation location() const noexcept { return location_; }
    void SetLocation(VideoLocation location) noexcept { location_ = location; }
    const std::string& path() const noexcept { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }

    // The address location and path name: the path itself, or joined below the folder.
    static std::string ResolveAddress(VideoLocation location, std::string_view path);

    bool Open(VideoLocation location, std::string_view path, bool autoPlay);
    void Play();
    void Pause();
    // ArgumentException for NaN.
    void Seek(double timeMs);

    double CurrentTimeMs() const noexcept { return timeMs_; }
    double DurationMs() const noexcept { return durationKnown_ ? media_.durationMs : 0.0; }
    // The address opened last ("" before any).
    const std::string& address() const noexcept { return address_; }
    bool isReady() const noexcept { return state_ == State::Ready; }
    bool isPlaying() const noexcept { return playing_; }
    bool isFinished() const noexcept { return finished_; }

    // Loads the subtitles at the address; false (with a warning) when there are none there.
    bool EnableSubtitles(VideoLocation location, std::string_view path);
    void DisableSubtitles();
    bool subtitlesEnabled() const noexcept { return subtitles_.has_value(); }
    const std::string& CurrentSubtitleText() const noexcept { return subtitleText_; }

    EngineEvent<VideoPlayer&, VideoEventType, VideoErrorCode> events;

    const std::vector<VideoPlayerCall>& calls() const noexcept { return calls_; }

    // One frame start of dt unscaled seconds; the engine calls it.
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(ReferenceRemap& remap) override { events.RemapReferences(remap); }

private:
    enum class State { Closed, Loading, NotCatalogued, Ready, Failed };

    // Raises the event; false when a listener opened another media or destroyed the player.
    bool Raise(VideoEventType type, VideoErrorCode code = VideoErrorCode::None);
    // Stops playing at the end or at a decode failure; false as Raise.
    bool Stop(VideoEventType type, VideoErrorCode code, double timeMs);
    bool UpdateSubtitle();
    void Close();

    VideoLocation location_ = VideoLocation::AbsolutePathOrUrl;
    std::string path_;

    State state_ = State::Closed;
    VideoMedia media_;
    std::string address_;
    std::uint64_t opening_ = 0;  // counts openings, so a listener's Open ends the old one's step
    int framesLeft_ = 0;
    double timeMs_ = 0.0;
    bool playRequested_ = false;
    bool playing_ = false;
    bool begun_ = false;  // began playing since the last frame start: not advanced in the next
    bool startedRaised_ = false;
    bool finished_ = false;
    bool durationKnown_ = false;  // ready once since the opening
    std::optional<std::vector<SubtitleCue>> subtitles_;
    std::string subtitleText_;
    std::vector<VideoPlayerCall> calls_;
};

}  // namespace Platform
