#pragma once
// The backend's news items, the page answer, the stored model and the news settings asset.
//
// A "news_date" that is not a date in the form "yyyy-MM-dd" reads as no date: such an item sorts
// after the dated ones, is never marked read by its age and shows no date.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "foundation/engine/assets/ConfigAssetSingleton.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"
#include "platform/storage/Json.h"

namespace Corvane::Services {

struct NewsData {
    std::string Id;
    std::string Platform;
    std::string Game;
    std::string DateString;
    std::string Type;
    std::string ShortDescriptionTid;
    std::string TitleTid;
    std::string DescriptionTid;
    std::string IconUrl;
    std::string BackgroundUrl;
    std::string ActionUrl;
    std::string ActionButtonIconUrl;
    std::string Language;
    std::string Country;
    bool Pinned = false;
    std::string ButtonTid;

    // The layout of the collapsible item with a small icon; any other type is the big-image one.
    static constexpr std::string_view StandardType = "Standard";

    // DateString read exactly as "yyyy-MM-dd"; none when it is not such a date.
    std::optional<std::chrono::sys_days> Date() const;
    // The date's UTC midnight in milliseconds since 1970-01-01; none without a date.
    std::optional<std::int64_t> DateMilliseconds() const;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("id", &NewsData::Id),
                          Member("platform", &NewsData::Platform),
                          Member("game", &NewsData::Game),
                          Member("news_date", &NewsData::DateString),
                          Member("type", &NewsData::Type),
                          Member("news_tid", &NewsData::ShortDescriptionTid),
                          Member("title_tid", &NewsData::TitleTid),
                          Member("description_tid", &NewsData::DescriptionTid),
                          Member("icon_url", &NewsData::IconUrl),
                          Member("background_url", &NewsData::BackgroundUrl),
                          Member("action_url", &NewsData::ActionUrl),
                          Member("action_icon_url", &NewsData::ActionButtonIconUrl),
                          Member("language", &NewsData::Language),
                          Member("country", &NewsData::Country),
                          Member("pinned", &NewsData::Pinned),
                          Member("button_tid", &NewsData::ButtonTid)};
    }
    friend bool operator==(const NewsData&, const NewsData&) = default;
};

// "yyyy-MM-dd" with four year digits and two month and day digits, a real calendar day.
std::optional<std::chrono::sys_days> ParseNewsDate(std::string_view text);

struct GetNewsListRemoteCommandResponse {
    std::optional<std::vector<NewsData>> News;
    // The key of the next page; empty or absent on the last page.
    std::optional<std::string> LastNewsId;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("news", &GetNewsListRemoteCommandResponse::News),
                          Member("last_key", &GetNewsListRemoteCommandResponse::LastNewsId)};
    }
};

struct NewsModelData {
    std::vector<NewsData> News;
    // None until the first read mark.
    std::optional<std::vector<std::string>> ReadNewsIds;
    // Milliseconds since 1970-01-01; items dated before it count as read. 0 while unset.
    std::int64_t AutoMarkReadDate = 0;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("News", &NewsModelData::News), Member("ReadNewsIds", &NewsModelData::ReadNewsIds),
                          Member("AutoMarkReadDate", &NewsModelData::AutoMarkReadDate)};
    }
    friend bool operator==(const NewsModelData&, const NewsModelData&) = default;
};

class NewsSettings : public Platform::DataAssetT<NewsSettings, Kestrel::Engine::ConfigAssetSingleton<NewsSettings>> {
    PLATFORM_CLASS(NewsSettings, "Corvane.Services", PLATFORM_FIELD(AppdId), PLATFORM_FIELD(AppSprite),
                   PLATFORM_FIELD(CloseBtnSprite))

public:
    static constexpr std::string_view AssetFileName = "Configs/NewsSettings";
    static constexpr std::string_view AssetMenuName = "Configs/News/Settings";

    NewsSettings() = default;
    NewsSettings(const NewsSettings&) = default;

    // The app id sent as "game".
    std::string AppdId;
    Platform::Ref<Platform::Sprite> AppSprite;
    Platform::Ref<Platform::Sprite> CloseBtnSprite;
};

}  // namespace Corvane::Services
