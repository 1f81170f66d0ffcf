#pragma once
// The framework's account service: the small per-user state kept between launches (game
// language, markers of the push, notification, survey, rate-us, new-version, e-mail sharing and
// cross-promotion features, the selected A/B options), who the user is (id, country, tags) and
// which server settings apply. A concrete account of the app supplies the user record and the
// server settings; it is registered once in the "Permanent" layer and found there as AccountBase.
//
// The stored settings are made in the constructor, on the "Permanent" layer's storage service,
// and exposed as registered properties so that a reset (StoredSettingUtil::ResetAllSettings)
// finds them. Dates are UTC.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/services/IService.h"
#include "foundation/core/util/TimeUtil.h"
#include "foundation/engine/storage/StoredSetting.h"
#include "framework/services/account/AbTests.h"
#include "framework/services/account/ServerSettings.h"
#include "framework/services/analytics/IUserInfo.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"
#include "platform/storage/Json.h"

namespace Corvane::Playforge::Account {

// The user record's side of the account (marker).
class IUserData {
public:
    PLATFORM_INTERFACE(IUserData, "Corvane.Playforge.Account")
    virtual ~IUserData() = default;
};

// Server tag names; a tag is tested by the member's name.
enum class UserTags { internal_tester = 0, external_tester = 1 };
PLATFORM_ENUM(UserTags, "Corvane.Playforge.Account", internal_tester, external_tester)

class AccountBase : public Platform::Object,
                    public virtual Kestrel::Service::IService,
                    public virtual Analytics::IUserInfo,
                    public virtual IUserData {
    PLATFORM_CLASS(AccountBase, "Corvane.Playforge.Account", PLATFORM_ABSTRACT,
                   PLATFORM_INTERFACES(Kestrel::Service::IService, Analytics::IUserInfo, IUserData),
                   PLATFORM_READONLY_PROPERTY(GameLanguage, GameLanguage),
                   PLATFORM_READONLY_PROPERTY(ApplicationVersion, ApplicationVersion),
                   PLATFORM_READONLY_PROPERTY(DynamicLink, DynamicLink), PLATFORM_READONLY_PROPERTY(AppsFlyerId, AppsFlyerId),
                   PLATFORM_READONLY_PROPERTY(IsSoundEnabled, IsSoundEnabled),
                   PLATFORM_READONLY_PROPERTY(CrossPromoApps, CrossPromoApps),
                   PLATFORM_READONLY_PROPERTY(CrossPromoAppsWindowNextSession, CrossPromoAppsWindowNextSession),
                   PLATFORM_READONLY_PROPERTY(FirebaseMessagingToken, FirebaseMessagingToken),
                   PLATFORM_READONLY_PROPERTY(PushNotificationLastSessionShowNumber, PushNotificationLastSessionShowNumber),
                   PLATFORM_READONLY_PROPERTY(NotificationItems, NotificationItems),
                   PLATFORM_READONLY_PROPERTY(NextTimeToShowSurvey, NextTimeToShowSurvey),
                   PLATFORM_READONLY_PROPERTY(NextTimeToShowRateUs, NextTimeToShowRateUs),
                   PLATFORM_READONLY_PROPERTY(SurveyWasAccepted, SurveyWasAccepted),
                   PLATFORM_READONLY_PROPERTY(NextSessionToShowNewVersionAvailableWindow, NextSessionToShowNewVersionAvailableWindow),
                   PLATFORM_READONLY_PROPERTY(ABTestSelectedOptions, ABTestSelectedOptions),
                   PLATFORM_READONLY_PROPERTY(EmailSharingNextSession, EmailSharingNextSession))

public:
    template <class T>
    using Setting = std::shared_ptr<Kestrel::Engine::Settings::StoredSetting<T>>;
    using Text = std::optional<std::string>;
    using DateTime = Kestrel::TimeUtil::DateTime;
    using AbTestOptionList = std::shared_ptr<std::vector<ABTestOptionId>>;

    static const std::string LogPrefix;

    AccountBase(const AccountBase&) = delete;
    AccountBase& operator=(const AccountBase&) = delete;

    // Raised by Reset: the other holders of user state clear theirs.
    Platform::Event<> OnReset;
    Platform::Event<IUserInfo&> UserInfoChanged;
    // False until UpdateInternalTesterState runs.
    bool IsInternalTester = false;

    // ---- The analytics' view of the user.
    std::string UserID() const override;
    std::optional<std::string> Language() const override;
    std::optional<std::string> TagsText() const override;

    // ---- IService.
    const std::string& Layer() const override { return _layer; }
    void SetLayer(std::string layer) override { _layer = std::move(layer); }
    void Dispose() override {}
    std::optional<std::string> LogName() const override { return LogPrefix; }

    // ---- Supplied by the concrete account.
    // 0 when unknown.
    virtual std::int64_t UserId() const = 0;
    virtual std::optional<std::vector<std::string>> Tags() const = 0;
    virtual std::string ActualCampaignId() const = 0;
    virtual std::shared_ptr<const Playforge::Account::NotificationSettings> NotificationSettings() const = 0;
    virtual std::shared_ptr<const std::vector<Playforge::Account::CrossPromoSettings>> CrossPromoSettings() const = 0;
    virtual std::shared_ptr<const Playforge::Account::CrossPromoAppsWindowSettings> CrossPromoAppsWindowSettings() const = 0;
    virtual std::shared_ptr<const std::vector<Playforge::Account::LocalizationUpdateDetails>> LocalizationUpdateDetails() const = 0;
    // None in the base.
    virtual Text GetAppleAdAttributions() const { return std::nullopt; }
    // None in the base (nothing of the account sets them): the features that need them stay off.
    virtual std::shared_ptr<const Playforge::Account::CrossPromoBottomBarSettings> CrossPromoBottomBarSettings() const { return nullptr; }
    virtual std::shared_ptr<const VersionSettings> LastVersionAvailableInAppStore() const { return nullptr; }
    virtual std::shared_ptr<const Playforge::Account::NewVersionAvailableWindowSettings> NewVersionAvailableWindowSettings() const {
        return nullptr;
    }
    virtual std::string PrivacyPolicyUrl() const = 0;
    // The user has given an e-mail address.
    virtual bool EmailShader() const = 0;
    virtual std::shared_ptr<const Playforge::Account::EmailSharingSettings> EmailSharingSettings() const = 0;
    virtual std::shared_ptr<const Playforge::Account::AccountViewSettings> AccountViewSettings() const = 0;
    virtual void SetEmail(const std::string& email) = 0;
    virtual Platform::Event<>& NewsSettingsChanged() = 0;
    virtual bool IsUpdateAvailable() const = 0;
    virtual std::string NewsServerUrl() const = 0;
    virtual std::string UpdateUrl() const = 0;

    // Writes "Account.GameLanguage".
    virtual void SetGameLanguage(const std::string& language);
    // The option of the set for this user; NotImplementedException in the base.
    virtual Text GetTestOption(std::string_view testSetName, const Text& countryCode, const Text& language, const Text& oldValue);
    // The first set of that name of the server settings; none in the base.
    virtual std::optional<ABTestSet> GetTestSet(std::string_view testSetName) const;
    // Raises OnReset; a concrete account resets its stored settings first.
    virtual void Reset();
    // Subscribes to changes of "Account.GameLanguage": each new language becomes Localizator's
    // current one and is reported as the analytics user property "Language".
    void Initialize() override;
    virtual std::int32_t GetUserPropertyIntValue(std::string_view propertyName, std::int32_t defaultValue) = 0;
    virtual void OnUserInfoChanged(IUserInfo& info);

    // ---- Tags.
    // Ordinal; false without tags.
    bool UserHasTag(std::string_view tag) const;
    bool UserHasTag(UserTags tag) const;
    // Tags holding "auto_tester", or both "external_tester" and "internal_tester".
    bool IsAutotester() const;
    // The environment's enableDebugButtons, or the "internal_tester" tag.
    void UpdateInternalTesterState();

    // ---- A/B options.
    // The option of the first stored entry of the set; none without one.
    Text GetAbTestSelectedOptionBySetName(std::string_view testSetName);
    // Replaces the option of the set's first entry or appends an entry (making the list), and saves.
    void SetAbTestSelectedOptionBySetName(std::string_view testSetName, const Text& value);
    // Asks GetTestOption with the account's country, the current language and the stored option;
    // a different answer is stored and true returned, the same one changes nothing.
    bool CheckAbTestOption(std::string_view testSetName);
    // Removes the set's first entry and saves; nothing without a stored list.
    void RemoveAbTest(std::string_view name);
    // The part before "_" of the stored option when it splits into exactly two parts; else none.
    Text GetAbTestId(std::string_view abTestName);

    // ---- Stored settings.
    Setting<Text> GameLanguage() const { return _gameLanguage; }
    Setting<Text> ApplicationVersion() const { return _applicationVersion; }
    Setting<Text> DynamicLink() const { return _dynamicLink; }
    Setting<Text> AppsFlyerId() const { return _appsFlyerId; }
    Setting<bool> IsSoundEnabled() const { return _isSoundEnabled; }
    Setting<std::shared_ptr<std::vector<CrossPromoApp>>> CrossPromoApps() const { return _crossPromoApps; }
    Setting<std::int32_t> CrossPromoAppsWindowNextSession() const { return _crossPromoAppsWindowNextSession; }
    Setting<Text> FirebaseMessagingToken() const { return _firebaseMessagingToken; }
    Setting<std::int32_t> PushNotificationLastSessionShowNumber() const {
        return _pushNotificationLastSessionShowNumber;
    }
    // The pending local notifications, kept as their JSON list until their record type joins.
    Setting<std::shared_ptr<Platform::Json::Value>> NotificationItems() const { return _notificationItems; }
    Setting<DateTime> NextTimeToShowSurvey() const { return _nextTimeToShowSurvey; }
    Setting<DateTime> NextTimeToShowRateUs() const { return _nextTimeToShowRateUs; }
    Setting<bool> SurveyWasAccepted() const { return _surveyWasAccepted; }
    Setting<std::int32_t> NextSessionToShowNewVersionAvailableWindow() const {
        return _nextSessionToShowNewVersionAvailableWindow;
    }
    Setting<AbTestOptionList> ABTestSelectedOptions() const { return _abTestSelectedOptions; }
    Setting<std::int32_t> EmailSharingNextSession() const { return _emailSharingNextSession; }

protected:
    AccountBase();

private:
    void HandleGameLanguageChanged(const Text& language);

    std::string _layer;
    Setting<Text> _gameLanguage;
    Setting<Text> _applicationVersion;
    Setting<Text> _dynamicLink;
    Setting<Text> _appsFlyerId;
    Setting<bool> _isSoundEnabled;
    Setting<std::shared_ptr<std::vector<CrossPromoApp>>> _crossPromoApps;
    Setting<std::int32_t> _crossPromoAppsWindowNextSession;
    Setting<Text> _firebaseMessagingToken;
    Setting<std::int32_t> _pushNotificationLastSessionShowNumber;
    Setting<std::shared_ptr<Platform::Json::Value>> _notificationItems;
    Setting<DateTime> _nextTimeToShowSurvey;
    Setting<DateTime> _nextTimeToShowRateUs;
    Setting<bool> _surveyWasAccepted;
    Setting<std::int32_t> _nextSessionToShowNewVersionAvailableWindow;
    Setting<AbTestOptionList> _abTestSelectedOptions;
    Setting<std::int32_t> _emailSharingNextSession;
    bool _languageHandlerAttached = false;
};

}  // namespace Corvane::Playforge::Account
