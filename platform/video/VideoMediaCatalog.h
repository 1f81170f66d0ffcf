#pragma once
// VideoMediaCatalog: what the headless video player knows of the media it can open, since
// nothing is decoded here. Tests and content describe each media by its address (a path or a
// URL, as the player resolves it, or the path as given to Open): its duration, how many frame
// starts it takes to become ready (or that it never does), and where it fails to decode. Subtitle
// tracks may be catalogued by address too (for subtitles that are no local file).
//
// The catalog is the engine's state: Engine::Reset empties it. Content fills it through a
// VideoMediaCatalogAsset, whose AddToCatalog the app calls.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/DataAsset.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"
#include "platform/video/SubRip.h"

namespace Platform {

struct VideoMedia {
    PLATFORM_STRUCT(VideoMedia, "Platform", PLATFORM_FIELD(address), PLATFORM_FIELD(durationMs),
                    PLATFORM_FIELD(framesUntilReady), PLATFORM_FIELD(neverReady), PLATFORM_FIELD(decodeFailureMs))

    std::string address;
    double durationMs = 0.0;
    // Frame starts after the opening one that pass before the media is ready; 1 (the next frame
    // start) at least.
    int framesUntilReady = 1;
    bool neverReady = false;
    // Playing reaches this time and fails with DecodeFailed; negative: it decodes to the end.
    double decodeFailureMs = -1.0;
};

struct VideoSubtitleTrack {
    PLATFORM_STRUCT(VideoSubtitleTrack, "Platform", PLATFORM_FIELD(address), PLATFORM_FIELD(cues))

    std::string address;
    std::vector<SubtitleCue> cues;
};

class VideoMediaCatalog {
public:
    VideoMediaCatalog() = delete;

    // Adds or replaces the media of its address. ArgumentException for an empty address or a
    // duration or failure time that is not finite, or a negative duration.
    static void Add(VideoMedia media);
    static void AddSubtitles(std::string address, std::vector<SubtitleCue> cues);
    static std::optional<VideoMedia> Find(std::string_view address);
    static const std::vector<SubtitleCue>* FindSubtitles(std::string_view address);
    static void Clear();
};

// Content's way into the catalog: a list of media and subtitle tracks.
class VideoMediaCatalogAsset final : public DataAssetT<VideoMediaCatalogAsset> {
    PLATFORM_CLASS(VideoMediaCatalogAsset, "Platform", PLATFORM_FIELD(media), PLATFORM_FIELD(subtitles))

public:
    std::vector<VideoMedia> media;
    std::vector<VideoSubtitleTrack> subtitles;

    // Adds every entry to the catalog; an entry the catalog refuses is logged and left out.
    void AddToCatalog() const;
};

}  // namespace Platform
