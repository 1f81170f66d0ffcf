#pragma once
// The framework's records of the settings the backend sends with the app's server settings:
// plain JSON records (members by their wire names; an absent member keeps its default, a member
// of the wrong kind keeps it with a warning) and the few operations they carry.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "foundation/core/util/TimeUtil.h"
#include "platform/runtime/Dictionary.h"
#include "platform/storage/Json.h"

namespace Corvane::Playforge::Account {

using Platform::Json::Member;
using Platform::Json::NotOnWire;

// A version number. The app has a version record of its own.
struct VersionSettings {
    std::int32_t Major = 0;
    std::int32_t Minor = 0;
    std::int32_t Patch = 0;

    // Compares with a version text of two to four non-negative integers separated by "." (major
    // first); a component a side lacks is lower than any number, so 1.2.3 is older than 1.2.3.0.
    // Negative when this record is older, 0 when equal, positive when newer. FormatException
    // naming the text for anything else.
    int CompareToVersion(std::string_view versionString) const;

    static constexpr auto JsonMembers() {
        return std::tuple{Member("major", &VersionSettings::Major), Member("minor", &VersionSettings::Minor),
                          Member("patch", &VersionSettings::Patch)};
    }
    friend bool operator==(const VersionSettings&, const VersionSettings&) = default;
};

struct UpdateDetails {
    std::string Lang;
    std::string Upcoming;
    std::string Past;

    static constexpr auto JsonMembers() {
        return std::tuple{Member("language", &UpdateDetails::Lang), Member("upcoming", &UpdateDetails::Upcoming),
                          Member("past", &UpdateDetails::Past)};
    }
    friend bool operator==(const UpdateDetails&, const UpdateDetails&) = default;
};

// One downloadable localization file.
struct LocalizationUpdateDetails {
    std::string Id;
    std::string Url;
    // Milliseconds since 1970-01-01 00:00 UTC.
    std::int64_t DateLong = 0;

    // The epoch plus DateLong milliseconds; ArgumentOutOfRangeException naming DateLong when that
    // lies outside the date-time's range.
    Kestrel::TimeUtil::DateTime Date() const;

    static constexpr auto JsonMembers() {
        return std::tuple{Member("id", &LocalizationUpdateDetails::Id), Member("url", &LocalizationUpdateDetails::Url),
                          Member("date", &LocalizationUpdateDetails::DateLong)};
    }
    friend bool operator==(const LocalizationUpdateDetails&, const LocalizationUpdateDetails&) = default;
};

struct NotificationSettings {
    // Minutes.
    std::vector<std::int32_t> SendNotificationAfterOfflineMin;

    static constexpr auto JsonMembers() {
        return std::tuple{Member("sendNotificationAfterOfflineMin", &NotificationSettings::SendNotificationAfterOfflineMin)};
    }
    friend bool operator==(const NotificationSettings&, const NotificationSettings&) = default;
};

struct NewVersionAvailableWindowSettings {
    bool Enabled = false;
    // Sessions to wait before the window may show again.
    std::int32_t SessionsBetweenShow = 0;

    static constexpr auto JsonMembers() {
        return std::tuple{Member("enabled", &NewVersionAvailableWindowSettings::Enabled),
                          Member("sessionsBetweenShow", &NewVersionAvailableWindowSettings::SessionsBetweenShow)};
    }
    friend bool operator==(const NewVersionAvailableWindowSettings&, const NewVersionAvailableWindowSettings&) = default;
};

struct RateUsSettings {
    std::string UserStatus;
    // The rate-the-app dialog may follow an accepted e-mail request.
    bool AskAfterEmailSharing = false;

    static constexpr auto JsonMembers() {
        return std::tuple{Member("userStatus", &RateUsSettings::UserStatus),
                          Member("askAfterEmailSharing", &RateUsSettings::AskAfterEmailSharing)};
    }
    friend bool operator==(const RateUsSettings&, const RateUsSettings&) = default;
};

// The parents' survey of the app's settings window.
struct SurveySettings {
    bool AskWhenParentSectionOpened = false;
    std::int32_t IntervalDaysIfRejected = 0;
    std::int32_t IntervalDaysIfAccepted = 0;
    std::string Link;
    std::string LinkFollowOnSurvey;

    static constexpr auto JsonMembers() {
        return std::tuple{Member("askWhenParentSectionOpened", &SurveySettings::AskWhenParentSectionOpened),
                          Member("intervalDaysIfRejected", &SurveySettings::IntervalDaysIfRejected),
                          Member("intervalDaysIfAccepted", &SurveySettings::IntervalDaysIfAccepted),
                          Member("link", &SurveySettings::Link), Member("linkFollowOnSurvey", &SurveySettings::LinkFollowOnSurvey)};
    }
    friend bool operator==(const SurveySettings&, const SurveySettings&) = default;
};

struct EmailSharingSettings {
    // Sessions between two e-mail requests.
    std::int32_t SessionsCountToShow = 0;

    static constexpr auto JsonMembers() { return std::tuple{Member("sessionsCountToShow", &EmailSharingSettings::SessionsCountToShow)}; }
    friend bool operator==(const EmailSharingSettings&, const EmailSharingSettings&) = default;
};

// One of the maker's other apps.
struct CrossPromoApp {
    std::string AppId;
    // The app's package name.
    std::string BundleId;
    std::string AppIcon;
    std::string AppURLInAppleStore;
    std::string AppURLInPlayMarket;
    std::string AppURLInAmazonStore;
    std::string CoverImage;
    std::string Name;
    std::string Description;
    std::string Button;
    std::string IOSUrlScheme;
    std::string AppIconSquare;
    std::string TopBarTid;
    std::string TopBarButtonTid;
    // Local files of the downloaded pictures, set by the program; never on the wire.
    std::string IconPath;
    std::string CoverPath;
    std::string IconSquarePath;

    // The alternative store's address on an Amazon build, else the Android store's.
    const std::string& GetUrl() const;
    // None on Android.
    std::optional<std::string> GetUrlScheme() const { return std::nullopt; }

    static constexpr auto JsonMembers() {
        return std::tuple{Member("appID", &CrossPromoApp::AppId),
                          Member("bundleId", &CrossPromoApp::BundleId),
                          Member("appIcon", &CrossPromoApp::AppIcon),
                          Member("appURLInAppleStore", &CrossPromoApp::AppURLInAppleStore),
                          Member("appURLInPlayMarket", &CrossPromoApp::AppURLInPlayMarket),
                          Member("appURLInAmazonStore", &CrossPromoApp::AppURLInAmazonStore),
                          Member("coverImage", &CrossPromoApp::CoverImage),
                          Member("name", &CrossPromoApp::Name),
                          Member("description", &CrossPromoApp::Description),
                          Member("button", &CrossPromoApp::Button),
                          Member("iosurlScheme", &CrossPromoApp::IOSUrlScheme),
                          Member("appIconSquare", &CrossPromoApp::AppIconSquare),
                          Member("topBarTid", &CrossPromoApp::TopBarTid),
                          Member("topBarButtonTid", &CrossPromoApp::TopBarButtonTid),
                          Member("IconPath", &CrossPromoApp::IconPath, NotOnWire),
                          Member("CoverPath", &CrossPromoApp::CoverPath, NotOnWire),
                          Member("IconSquarePath", &CrossPromoApp::IconSquarePath, NotOnWire)};
    }
    friend bool operator==(const CrossPromoApp&, const CrossPromoApp&) = default;
};

// Targeting of cross-promotion.
struct CrossPromoSettings {
    std::vector<std::string> CountryCodes;
    std::vector<std::string> AppIDs;

    static constexpr auto JsonMembers() {
        return std::tuple{Member("countryCodes", &CrossPromoSettings::CountryCodes), Member("appIDs", &CrossPromoSettings::AppIDs)};
    }
    friend bool operator==(const CrossPromoSettings&, const CrossPromoSettings&) = default;
};

// The server settings of the cross-promotion window.
struct CrossPromoAppsWindowSettings {
    bool Enable = false;
    // Sessions to wait after a showing.
    std::int32_t SessionsCountToShow = 0;
    std::int32_t StartShowFromSession = 0;
    // Seconds until the window moves on to the next app.
    float TimeToChangeApp = 0;
    std::vector<std::string> AppIDs;

    static constexpr auto JsonMembers() {
        return std::tuple{Member("enable", &CrossPromoAppsWindowSettings::Enable),
                          Member("sessionsCountToShow", &CrossPromoAppsWindowSettings::SessionsCountToShow),
                          Member("startShowFromSession", &CrossPromoAppsWindowSettings::StartShowFromSession),
                          Member("timeToChangeApp", &CrossPromoAppsWindowSettings::TimeToChangeApp),
                          Member("apps", &CrossPromoAppsWindowSettings::AppIDs)};
    }
    friend bool operator==(const CrossPromoAppsWindowSettings&, const CrossPromoAppsWindowSettings&) = default;
};

struct CrossPromoBottomBarItemSettings {
    std::string Id;
    // What a tap opens.
    std::string Action;
    std::string TopTid;
    std::string BottomTid;
    // The A/B variant, put in by the program when the bar is built.
    std::string Variant;

    static constexpr auto JsonMembers() {
        return std::tuple{Member("id", &CrossPromoBottomBarItemSettings::Id), Member("action", &CrossPromoBottomBarItemSettings::Action),
                          Member("topTid", &CrossPromoBottomBarItemSettings::TopTid),
                          Member("bottomTid", &CrossPromoBottomBarItemSettings::BottomTid),
                          Member("Variant", &CrossPromoBottomBarItemSettings::Variant, NotOnWire)};
    }
    friend bool operator==(const CrossPromoBottomBarItemSettings&, const CrossPromoBottomBarItemSettings&) = default;
};

struct CrossPromoBottomBarSettings {
    bool Enabled = false;
    std::vector<CrossPromoBottomBarItemSettings> Variants;

    static constexpr auto JsonMembers() {
        return std::tuple{Member("enabled", &CrossPromoBottomBarSettings::Enabled), Member("variants", &CrossPromoBottomBarSettings::Variants)};
    }
    friend bool operator==(const CrossPromoBottomBarSettings&, const CrossPromoBottomBarSettings&) = default;
};

struct AccountTabShowItemSettings {
    bool Enabled = false;
    // The A/B test set whose option must be "Show" for the tab to appear; none or empty: no test.
    std::string EnabledAbTest;

    static constexpr auto JsonMembers() {
        return std::tuple{Member("enabled", &AccountTabShowItemSettings::Enabled),
                          Member("enabledAbTest", &AccountTabShowItemSettings::EnabledAbTest)};
    }
    friend bool operator==(const AccountTabShowItemSettings&, const AccountTabShowItemSettings&) = default;
};

// A promo code and the address it is redeemed at, for some countries.
struct PromoCodeItemCountrySettings {
    // Country codes, or "Default".
    std::vector<std::string> CountryCodes;
    std::string Promocode;
    std::string Action;

    static constexpr auto JsonMembers() {
        return std::tuple{Member("countries", &PromoCodeItemCountrySettings::CountryCodes),
                          Member("promocode", &PromoCodeItemCountrySettings::Promocode),
                          Member("action", &PromoCodeItemCountrySettings::Action)};
    }
    friend bool operator==(const PromoCodeItemCountrySettings&, const PromoCodeItemCountrySettings&) = default;
};

// One promo-code card of the account window.
struct PromoCodeItemSettings {
    // A/B options list these ids.
    std::string Id;
    std::vector<PromoCodeItemCountrySettings> CountrySettings;
    std::vector<std::string> TextsTids;
    std::string ButtonTid;
    std::string Layout;
    std::string Image;
    std::string Variant;

    // The first entry holding the country code, else the first holding "Default", else null.
    const PromoCodeItemCountrySettings* GetCountrySettings(std::string_view countryCode) const;

    static constexpr auto JsonMembers() {
        return std::tuple{Member("id", &PromoCodeItemSettings::Id),
                          Member("countrySettings", &PromoCodeItemSettings::CountrySettings),
                          Member("textsTids", &PromoCodeItemSettings::TextsTids),
                          Member("buttonTid", &PromoCodeItemSettings::ButtonTid),
                          Member("layout", &PromoCodeItemSettings::Layout),
                          Member("image", &PromoCodeItemSettings::Image),
                          Member("Variant", &PromoCodeItemSettings::Variant, NotOnWire)};
    }
    friend bool operator==(const PromoCodeItemSettings&, const PromoCodeItemSettings&) = default;
};

// The account window's settings.
struct AccountViewSettings {
    Platform::Dictionary<std::string, AccountTabShowItemSettings> TabsShowSettings;
    std::vector<PromoCodeItemSettings> PromoCodes;

    static constexpr auto JsonMembers() {
        return std::tuple{Member("tabsShowSettings", &AccountViewSettings::TabsShowSettings),
                          Member("promoCodes", &AccountViewSettings::PromoCodes)};
    }
};

// The names of the A/B test sets the framework reads.
struct ServerSettingsBase {
    static constexpr std::string_view OnBoardingAbTest = "Onboarding";
    static constexpr std::string_view ShowAccountLoginInMainMenuAbTest = "ShowAccountLoginInMainMenu";
    static constexpr std::string_view CrossPromoTopBarTests = "CrossPromoTopBarTests";
    static constexpr std::string_view CrossPromoBottomBarTests = "CrossPromoBottomBarTests";
    static constexpr std::string_view PromoCodesTests = "PromoCodesTests";
};

}  // namespace Corvane::Playforge::Account
