/*
 * One process-wide Catalog holds media and subtitle tracks in two independent maps, so an address
 * may be in either or both. Add and AddSubtitles check before they store, and a refused entry
 * leaves the maps as they were. The asset's AddToCatalog feeds both through these methods. The
 * first use of State registers Clear as the reset hook.
 */
#include "platform/video/VideoMediaCatalog.h"

#include <cmath>
#include <map>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/FrameHooks.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {

namespace {

struct Catalog {
    // std::less<> lets find take a string_view without building a std::string.
    std::map<std::string, VideoMedia, std::less<>> media;
    std::map<std::string, std::vector<SubtitleCue>, std::less<>> subtitles;
};

Catalog& State() {
    static Catalog catalog;
    static const bool hooked = (FrameHooks::AddReset([] { VideoMediaCatalog::Clear(); }), true);
    (void)hooked;
    return catalog;
}

}  // namespace

void VideoMediaCatalog::Add(VideoMedia media) {
    if (media.address.empty()) throw ArgumentException("A catalogued video needs an address");
    if (!std::isfinite(media.durationMs) || media.durationMs < 0.0)
        throw ArgumentException("The duration of video " + media.address + " must be finite and not negative");
    // Negative values pass, since they stand for no failure.
    if (!std::isfinite(media.decodeFailureMs))
        throw ArgumentException("The decode failure time of video " + media.address + " must be finite");
    // The key is a separate copy because media, which holds the same string, is moved into the
    // value.
    std::string address = media.address;
    State().media.insert_or_assign(std::move(address), std::move(media));
}

void VideoMediaCatalog::AddSubtitles(std::string address, std::vector<SubtitleCue> cues) {
    if (address.empty()) throw ArgumentException("Catalogued subtitles need an address");
    State().subtitles.insert_or_assign(std::move(address), std::move(cues));
}

std::optional<VideoMedia> VideoMediaCatalog::Find(std::string_view address) {
    const Catalog& catalog = State();
    const auto found = catalog.media.find(address);
    if (found == catalog.media.end()) return std::nullopt;
    return found->second;
}

const std::vector<SubtitleCue>* VideoMediaCatalog::FindSubtitles(std::string_view address) {
    const Catalog& catalog = State();
    const auto found = catalog.subtitles.find(address);
    // Points into the map: Clear invalidates it and AddSubtitles for the same address overwrites
    // the cues behind it, so a caller that keeps them must copy.
    return found == catalog.subtitles.end() ? nullptr : &found->second;
}

void VideoMediaCatalog::Clear() {
    Catalog& catalog = State();
    catalog.media.clear();
    catalog.subtitles.clear();
}

void VideoMediaCatalogAsset::AddToCatalog() const {
    for (const VideoMedia& entry : media) {
        // Caught per entry, so one refused media does not keep the later ones out.
        try {
            VideoMediaCatalog::Add(entry);
        } catch (const ArgumentException& error) {
            Debug::LogError("Video catalog " + name() + ": " + error.Message(), this);
        }
    }
    for (const VideoSubtitleTrack& track : subtitles) {
        // Tested here because AddSubtitles would throw and end the loop.
        if (track.address.empty()) Debug::LogError("Video catalog " + name() + ": subtitles without an address", this);
        else VideoMediaCatalog::AddSubtitles(track.address, track.cues);
    }
}

}  // namespace Platform
