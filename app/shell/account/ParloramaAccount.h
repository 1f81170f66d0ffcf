#pragma once
// The app's account: the framework account with the server user record and user properties,
// plus the two settings records of the backend's settings command (version and platform
// settings, stored as JSON), the game-language correction, and the reset of those records after
// an app update. Reads never fail: an absent record or member gives nothing, false, 0 or the
// stated default.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/account/PlatformSettings.h"
#include "app/shell/account/UserData.h"
#include "app/shell/account/VersionSettings.h"
#include "foundation/engine/storage/StoredSetting.h"
#include "framework/services/account/AccountWithUserData.h"
#include "framework/ui/bundles/IUpdateBundlesUrlProvider.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Brindlewick::Lib::Localization {
class LocalizationConfig;
}

namespace Parlorama {

class ParloramaAccount : public Corvane::Playforge::Account::AccountBaseWithUserProperties<UserData>,
                         public virtual Corvane::UI::IUpdateBundlesUrlProvider {
    PLATFORM_CLASS(ParloramaAccount, "Parlorama",
                   PLATFORM_INTERFACES(Corvane::Playforge::Account::IAccountWithUserProperties,
                                       Corvane::Playforge::Account::IUserPropertiesProvider, Corvane::UI::IUpdateBundlesUrlProvider),
                   PLATFORM_READONLY_PROPERTY(UserServerData, UserServerData),
                   PLATFORM_READONLY_PROPERTY(UserProperties, UserProperties),
                   PLATFORM_READONLY_PROPERTY(VersionSettings, VersionSettings),
                   PLATFORM_READONLY_PROPERTY(PlatformSettings, PlatformSettings),
                   PLATFORM_READONLY_PROPERTY(DebugEndConfigEnabled, DebugEndConfigEnabled))

public:
    using VersionSettingsPtr = std::shared_ptr<Brindlewick::Core::VersionSettings>;
    using PlatformSettingsPtr = std::shared_ptr<Parlorama::PlatformSettings>;
    using Duration = std::chrono::system_clock::duration;

    static constexpr std::string_view VersionSettingsKey = "Account.VersionSettingsV5";
    static constexpr std::string_view PlatformSettingsKey = "Account.PlatformSettings";
    static constexpr std::string_view DebugEndConfigEnabledKey = "Account.DebugEndConfigEnabled";
    static constexpr std::string_view EmailProperty = "Email";
    // Until the next planned update when the settings plan none.
    static constexpr Duration DefaultTimeToNextUpdate = std::chrono::hours(24 * 20);

    ParloramaAccount();

    // ---- Stored records.
    Setting<VersionSettingsPtr> VersionSettings() const { return _versionSettings; }
    Setting<PlatformSettingsPtr> PlatformSettings() const { return _platformSettings; }
    Setting<bool> DebugEndConfigEnabled() const { return _debugEndConfigEnabled; }

    // ---- The user.
    std::int64_t UserId() const override;
    std::optional<std::string> Country() const override;
    std::optional<std::vector<std::string>> Tags() const override;
    std::string InternalCampaignId() const override { return {}; }
    std::string OnBoardingType() const override { return {}; }
    std::string ActualCampaignId() const override;

    // ---- User properties (the synchronised ones, "Account.UserProperties").
    bool TryGetUserProperty(const std::string& propertyName, std::optional<std::string>& propertyValue) override;
    std::int32_t GetUserPropertyIntValue(std::string_view propertyName, std::int32_t defaultValue) override;
    bool EmailShader() const override;
    // Stores "Email" and schedules an upload of the user properties.
    void SetEmail(const std::string& email) override;
    // Sets the text in the stored user properties (made when there are none) and saves them.
    void StoreUserProperty(const std::string& propertyName, const std::string& value);

    // ---- Server settings.
    std::shared_ptr<const Corvane::Playforge::Account::NotificationSettings> NotificationSettings() const override;
    std::shared_ptr<const std::vector<Corvane::Playforge::Account::CrossPromoSettings>> CrossPromoSettings() const override;
    std::shared_ptr<const Corvane::Playforge::Account::CrossPromoAppsWindowSettings> CrossPromoAppsWindowSettings() const override;
    std::shared_ptr<const std::vector<Corvane::Playforge::Account::LocalizationUpdateDetails>> LocalizationUpdateDetails() const override;
    std::shared_ptr<const Corvane::Playforge::Account::EmailSharingSettings> EmailSharingSettings() const override;
    std::shared_ptr<const Corvane::Playforge::Account::AccountViewSettings> AccountViewSettings() const override;
    std::string PrivacyPolicyUrl() const override;
    // The stored recognition settings, or a default record (no period, URLs or upload address).
    Parlorama::RecognitionSettings CurrentRecognitionSettings() const;

    // ---- News and updates.
    Platform::Event<>& NewsSettingsChanged() override { return _newsSettingsChanged; }
    bool IsUpdateAvailable() const override;
    std::string NewsServerUrl() const override;
    std::string UpdateUrl() const override;
    // Until the planned update (negative once past); DefaultTimeToNextUpdate without one.
    Duration TimeToNextUpdate() const;
    std::int32_t MaxDayTillUpdateShown() const;
    // Base address of the remote asset bundles.
    std::string BundlesUpdateUrl() const override;

    // ---- A/B tests.
    // The version settings' choice; the old option while no version settings are stored.
    Text GetTestOption(std::string_view testName, const Text& countryCode, const Text& language, const Text& oldValue) override;
    std::optional<Corvane::Playforge::Account::ABTestSet> GetTestSet(std::string_view testSetName) const override;

    // ---- Language.
    // The language the app uses for a name from outside: the name itself when the app
    // configuration has a flag entry for it; else "Portuguese" → "PortugueseBrazilian",
    // "Spanish" → "SpanishMexico"; else "English".
    static std::string GetCorrectedLanguage(std::string_view language);
    // The same against the given flag list (none: no entry).
    static std::string GetCorrectedLanguage(std::string_view language, const Brindlewick::Lib::Localization::LocalizationConfig* flags);

    // ---- Lifecycle.
    void Initialize() override;
    // Every stored setting of the account back to its default, then the framework's reset.
    void Reset() override;
    // Stores the build's full version; a different stored one clears the settings records first.
    void UpdateApplicationVersion();
    void ResetOnVersionChange();

protected:
    // A new server user record: the tester state, and the game language the server holds.
    virtual void OnUserDataChanged(const std::shared_ptr<UserData>& userData);

private:
    const Parlorama::GlobalPlatformSettings* Global() const;

    Setting<VersionSettingsPtr> _versionSettings;
    Setting<PlatformSettingsPtr> _platformSettings;
    Setting<bool> _debugEndConfigEnabled;
    Platform::Event<> _newsSettingsChanged;
    bool _handlersAttached = false;
};

}  // namespace Parlorama
