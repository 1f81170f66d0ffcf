/*
 * Pairs each record's fields with a JsonMembers table of JSON keys and member pointers, which the
 * JSON layer uses to fill the record. PlatformSettings is the root and holds
 * GlobalPlatformSettings, which in turn holds the records of the single features. These links are
 * optionals, so a reader has to check each level before going down to the next. A new field needs
 * both its declaration and a table entry, or the backend's value for it never arrives.
 */
#pragma once
// The platform settings the backend's settings command returns: store pages, update and news
// settings, parental-area links, rate-us, survey, e-mail, cross-promotion and call-parents
// settings. Plain JSON records; an absent member keeps its default.

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/core/util/TimeUtil.h"
#include "framework/services/account/ServerSettings.h"
#include "platform/storage/Json.h"

namespace Parlorama {

// The store pages of one app.
struct UpdateStoreSettings {
    // Carried, never chosen.
    std::string AppUriInAppleStore;
    std::string AppUriInPlayMarket;
    std::string AppUriInAmazonStore;

    // The alternative store's page on an Amazon build, else the Android store's.
    const std::string& GetUrl() const;

    // Static and built from member pointers alone, so the table can be had without a record.
    // UpdatePlatformSettings takes it over as the first part of its own table.
    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("appUriInAppleStore", &UpdateStoreSettings::AppUriInAppleStore),
                          Member("appUriInPlayMarket", &UpdateStoreSettings::AppUriInPlayMarket),
                          Member("appUriInAmazonStore", &UpdateStoreSettings::AppUriInAmazonStore)};
    }
    // Compares the three addresses, not the result of GetUrl: two records that differ only in the
    // Apple page are unequal, though GetUrl gives the same page for both.
    friend bool operator==(const UpdateStoreSettings&, const UpdateStoreSettings&) = default;
};

// The JSON form is flat: the store page keys inherited from the base stand beside "newsUrl" in the
// same object, not in a nested one.
struct UpdatePlatformSettings : UpdateStoreSettings {
    // The news server.
    std::string NewsUrl;
    // Milliseconds since 1970-01-01 UTC of the next planned app update.
    std::optional<std::int64_t> NextUpdateTimeMs;
    // This default needs a record to live in. When no settings are stored at all, the account
    // reports 0 days, not 10.
    std::int32_t HideUpdateIfMoreDays = 10;

    // The UTC date of NextUpdateTimeMs; none without one, and none (with a warning naming
    // "nextUpdateDate") when it lies outside the date range.
    std::optional<Kestrel::TimeUtil::DateTime> NextUpdateDate() const;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        // The base's table has to be joined in by hand, since this JsonMembers hides the inherited
        // one; without the join the store addresses would stay empty. The key "nextUpdateDate"
        // fills NextUpdateTimeMs, so the key and the field name differ here.
        return std::tuple_cat(UpdateStoreSettings::JsonMembers(),
                              std::tuple{Member("newsUrl", &UpdatePlatformSettings::NewsUrl),
                                         Member("nextUpdateDate", &UpdatePlatformSettings::NextUpdateTimeMs),
                                         Member("hideUpdateIfMoreDays", &UpdatePlatformSettings::HideUpdateIfMoreDays)});
    }
    // Covers the base's addresses as well as the own fields. The raw stamp is compared, so two
    // different stamps outside the date range are unequal although both give no date.
    friend bool operator==(const UpdatePlatformSettings&, const UpdatePlatformSettings&) = default;
};

// Both tabs stay off until the backend turns them on.
struct TabsSettings {
    bool ShowAppsTab = false;
    bool ShowLibraryTab = false;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("showAppsTab", &TabsSettings::ShowAppsTab), Member("showLibraryTab", &TabsSettings::ShowLibraryTab)};
    }
    friend bool operator==(const TabsSettings&, const TabsSettings&) = default;
};

// An absent link reads as an empty string, so a link that was not sent and one sent empty look the
// same. The two nested records are optionals, and there the difference can be seen.
struct ParentalAreaSettings {
    std::string FacebookUrl;
    std::string InstagramUrl;
    std::string YoutubeUrl;
    std::string SiteUrl;
    std::string PrivacyPolicyUrl;
    std::string TermsOfUseUrl;
    std::string HelpUrl;
    // The store pages the share button copies.
    std::optional<UpdateStoreSettings> ShareAppLinks;
    // The type needs its namespace because the member bears the same name: inside this struct the
    // bare name would change its meaning from the type to the member, which the language forbids.
    // The same holds for the like-named members of the records below.
    std::optional<Parlorama::TabsSettings> TabsSettings;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("facebookUrl", &ParentalAreaSettings::FacebookUrl),
                          Member("instagramUrl", &ParentalAreaSettings::InstagramUrl),
                          Member("youtubeUrl", &ParentalAreaSettings::YoutubeUrl),
                          Member("siteUrl", &ParentalAreaSettings::SiteUrl),
                          Member("privacyPolicyUrl", &ParentalAreaSettings::PrivacyPolicyUrl),
                          Member("termsOfUseUrl", &ParentalAreaSettings::TermsOfUseUrl),
                          Member("helpUrl", &ParentalAreaSettings::HelpUrl),
                          Member("shareAppLinks", &ParentalAreaSettings::ShareAppLinks),
                          Member("tabsSettings", &ParentalAreaSettings::TabsSettings)};
    }
    friend bool operator==(const ParentalAreaSettings&, const ParentalAreaSettings&) = default;
};

// How long the parental gate waits before its voice prompt, in seconds.
struct CallParentsSettings {
    // In seconds, unlike the recognition time-outs, which arrive in milliseconds. A zero is handed
    // on as it is; this record puts no other default in its place.
    float SettingsWaitDuration = 0;
    float CrossPromoWaitDuration = 0;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("settingsWaitDuration", &CallParentsSettings::SettingsWaitDuration),
                          Member("crossPromoWaitDuration", &CallParentsSettings::CrossPromoWaitDuration)};
    }
    friend bool operator==(const CallParentsSettings&, const CallParentsSettings&) = default;
};

// An empty optional tells a part that was not sent from a part whose fields merely have their
// defaults.
struct GlobalPlatformSettings {
    std::optional<Corvane::Playforge::Account::RateUsSettings> RateUsSettings;
    std::optional<Corvane::Playforge::Account::EmailSharingSettings> EmailSharingSettings;
    std::optional<Corvane::Playforge::Account::SurveySettings> SurveySettings;
    // No list and an empty list are different states, and the comparison below treats them as
    // unequal.
    std::optional<std::vector<Corvane::Playforge::Account::CrossPromoSettings>> CrossPromoSettings;
    std::optional<Parlorama::ParentalAreaSettings> ParentalAreaSettings;
    std::optional<Corvane::Playforge::Account::NotificationSettings> NotificationSettings;
    std::optional<Parlorama::UpdatePlatformSettings> UpdatePlatformSettings;
    std::optional<Parlorama::CallParentsSettings> CallParentsSettings;
    std::optional<Corvane::Playforge::Account::CrossPromoAppsWindowSettings> CrossPromoAppsWindowSettings;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("rateUsSettings", &GlobalPlatformSettings::RateUsSettings),
                          Member("emailSharingSettings", &GlobalPlatformSettings::EmailSharingSettings),
                          Member("surveySettings", &GlobalPlatformSettings::SurveySettings),
                          Member("crossPromoSettings", &GlobalPlatformSettings::CrossPromoSettings),
                          Member("parentalAreaSettings", &GlobalPlatformSettings::ParentalAreaSettings),
                          Member("notificationSettings", &GlobalPlatformSettings::NotificationSettings),
                          Member("updatePlatformSettings", &GlobalPlatformSettings::UpdatePlatformSettings),
                          Member("callParentsSettings", &GlobalPlatformSettings::CallParentsSettings),
                          Member("crossPromoAppsWindowSettings", &GlobalPlatformSettings::CrossPromoAppsWindowSettings)};
    }
    friend bool operator==(const GlobalPlatformSettings&, const GlobalPlatformSettings&) = default;
};

// Holds store pages in two places: directly in UpdatePlatformSettings, and again in the global
// record's part of the same name. The account's update address comes from the direct one, its news
// address from the global one.
struct PlatformSettings {
    bool NewVersionAvailableInAppStore = false;
    // This app's store pages: the update and rate-us target.
    std::optional<UpdateStoreSettings> UpdatePlatformSettings;
    std::optional<Parlorama::GlobalPlatformSettings> GlobalPlatformSettings;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        // The key "updateSettings" fills the field UpdatePlatformSettings, while the key
        // "updatePlatformSettings" belongs one level down in GlobalPlatformSettings. The field
        // here has the smaller type UpdateStoreSettings, so a "newsUrl" or "nextUpdateDate" put
        // under "updateSettings" has no field to go to.
        return std::tuple{Member("newVersionAvailableInAppStore", &PlatformSettings::NewVersionAvailableInAppStore),
                          Member("updateSettings", &PlatformSettings::UpdatePlatformSettings),
                          Member("globalPlatformSettings", &PlatformSettings::GlobalPlatformSettings)};
    }
    friend bool operator==(const PlatformSettings&, const PlatformSettings&) = default;
};

}  // namespace Parlorama
