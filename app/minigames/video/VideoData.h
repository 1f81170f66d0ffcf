#pragma once
// The video theater's content and server records: one episode (VideoData), the game's description
// (one per game: cartoons or songs) and the backend's per-game settings.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/minigames/frame/MiniGameHeaderDescription.h"
#include "foundation/engine/assets/AssetReference.h"
#include "framework/services/debug/ItemData.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/storage/Json.h"

namespace Parlorama {

// One episode: its paths on the video server, one per quality.
class VideoData : public Platform::DataAssetT<VideoData, Corvane::Services::ItemData> {
    PLATFORM_CLASS(VideoData, "Parlorama", PLATFORM_BASE(Corvane::Services::ItemData), PLATFORM_FIELD(_type, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_qualities, PLATFORM_PRIVATE))

public:
    static constexpr std::string_view AssetMenuName = "Data/Video";
    static constexpr std::string_view AssetFileName = "VideoData";
    static constexpr std::string_view QualitiesNotDefined = "Qualities not defined in video";

    enum class VideoQuality { Low = 0, SD = 1, HD = 2 };

    VideoData() = default;
    VideoData(const VideoData&) = default;
    VideoData(std::string titleKey, ItemType type, std::vector<std::string> qualities);

    ItemType Type() const override { return _type; }
    const std::vector<std::string>& Qualities() const noexcept { return _qualities; }

    // The path of that quality (the last one past the end, the first for a negative value),
    // escaped as a URI: characters a URI may not hold are percent-encoded, reserved ones stay.
    // ArgumentOutOfRangeException "Qualities not defined in video" without paths.
    std::string GetUrl(VideoQuality quality) const;

    // Test and content helpers: the item fields of the base, which keeps them private.
    void SetItem(int id, int order, std::string titleKey);
    void SetQualities(std::vector<std::string> qualities) { _qualities = std::move(qualities); }

private:
    ItemType _type = ItemType::None;
    std::vector<std::string> _qualities;
};

using VideoQuality = VideoData::VideoQuality;
PLATFORM_ENUM(VideoData::VideoQuality, "Parlorama.VideoData", Low, SD, HD)

// "Low", "SD" or "HD"; the number for any other value.
std::string VideoQualityName(VideoQuality quality);
// A stored or chosen number brought into Low…HD.
VideoQuality ClampVideoQuality(int value) noexcept;

// The game's description, one per game.
class VideoDescription : public Platform::DataAssetT<VideoDescription, MiniGameDescription> {
    PLATFORM_CLASS(VideoDescription, "Parlorama", PLATFORM_BASE(MiniGameDescription), PLATFORM_FIELD(Location), PLATFORM_FIELD(Selection),
                   PLATFORM_FIELD(Theater), PLATFORM_FIELD(VideoWindow), PLATFORM_FIELD(_videos, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_background, PLATFORM_PRIVATE), PLATFORM_FIELD(_titleLocalizationKey, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_descriptionLocalizationKey, PLATFORM_PRIVATE))

public:
    static constexpr std::string_view AssetMenuName = "Descriptions/Video";
    static constexpr std::string_view AssetFileName = "Video";

    VideoDescription() = default;
    VideoDescription(const VideoDescription&) = default;

    // Its root carries a VideoInformer.
    Kestrel::Engine::SceneNodeReference Location;
    // The scene-side selection (SelectionInformer) and theater (TheaterInformer).
    Kestrel::Engine::SceneNodeReference Selection;
    Kestrel::Engine::SceneNodeReference Theater;
    // Its root carries a VideoViewInformer.
    Kestrel::Engine::SceneNodeReference VideoWindow;

    // The episodes in carousel order; entries that are missing are left out.
    std::vector<VideoData*> Videos() const;
    Platform::Sprite* Background() const noexcept { return _background.Get(); }
    const std::string& TitleLocalizationKey() const noexcept { return _titleLocalizationKey; }
    const std::string& DescriptionLocalizationKey() const noexcept { return _descriptionLocalizationKey; }

    void SetVideos(std::vector<Platform::Ref<VideoData>> videos) { _videos = std::move(videos); }

private:
    std::vector<Platform::Ref<VideoData>> _videos;
    Platform::Ref<Platform::Sprite> _background;
    std::string _titleLocalizationKey;
    std::string _descriptionLocalizationKey;
};

// One episode's flags from the backend.
struct VideoItemSettings {
    bool IsNew = false;
    bool ComingSoon = false;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("isNew", &VideoItemSettings::IsNew), Member("comingSoon", &VideoItemSettings::ComingSoon)};
    }
    friend bool operator==(const VideoItemSettings&, const VideoItemSettings&) = default;
};

// A game's server settings.
struct VideoSettings {
    std::string ServerUrl;
    std::optional<std::map<int, VideoItemSettings>> Videos;
    int MinStartSeconds = 0;
    int MinEndSeconds = 0;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("serverUrl", &VideoSettings::ServerUrl), Member("videos", &VideoSettings::Videos),
                          Member("minStartSeconds", &VideoSettings::MinStartSeconds),
                          Member("minEndSeconds", &VideoSettings::MinEndSeconds)};
    }
    friend bool operator==(const VideoSettings&, const VideoSettings&) = default;
};

// The video server's base address when text is an absolute http or https URL; nothing else.
std::optional<std::string> VideoServerBase(std::string_view serverUrl);
// An episode's address: path joined as a URL below the server's base (a leading "/" dropped).
// Nothing for a base that VideoServerBase refuses and for a path with a scheme, a ".." segment,
// a "\\" or no text.
std::optional<std::string> JoinVideoUrl(std::string_view serverUrl, std::string_view path);

}  // namespace Parlorama
