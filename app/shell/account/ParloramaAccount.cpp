/*
 * Answers the app's questions about the user, the server settings, updates, tests and language
 * from stored records that may be absent. The getters read the current record on each call and
 * turn a missing record or member into a neutral value, so callers need no checks of their own.
 * Initialize must run before changes are passed on: it compares the stored version with the
 * build's, clears outdated settings and then attaches the handlers. From then on a new user record
 * updates the tester state and the game language, and new version settings raise the news event.
 */
#include "app/shell/account/ParloramaAccount.h"

#include "app/shell/startup/AppConfig.h"
#include "foundation/components/localization/LocalizationConfig.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/device/VersionInfo.h"
#include "foundation/engine/storage/StoredSettingUtil.h"
#include "framework/services/backend/RemoteService.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"

namespace Parlorama {

namespace {

using PropertiesRecord = Corvane::Playforge::Account::UserProperties;
using Kestrel::Engine::Settings::StoredSetting;

// A pointer to a member of a shared record that keeps the record alive; null without it.
template <class T, class R>
std::shared_ptr<const T> Share(const std::shared_ptr<R>& record, const std::optional<T>& member) {
    if (!record || !member) return nullptr;
    // The aliasing constructor shares ownership of the whole record but points at the member. A
    // caller can therefore keep the result after ResetOnVersionChange has dropped the record from
    // the setting.
    return std::shared_ptr<const T>(record, &*member);
}

// The build's full version: the version asset's, else the engine's version text.
std::string BuildFullVersion() {
    // This text is what UpdateApplicationVersion compares, so a switch between the two sources
    // counts as a version change if their texts differ.
    if (const Kestrel::Engine::VersionInfo* info = Kestrel::Engine::VersionInfo::Instance()) return info->FullVersion();
    return Platform::Application::version();
}

}  // namespace

// Each setting gets its storage key and its default. The default of both records is null, which is
// why the getters below test the pointer before they read a member.
ParloramaAccount::ParloramaAccount()
    : _versionSettings(std::make_shared<StoredSetting<VersionSettingsPtr>>(std::string(VersionSettingsKey), VersionSettingsPtr())),
      _platformSettings(std::make_shared<StoredSetting<PlatformSettingsPtr>>(std::string(PlatformSettingsKey), PlatformSettingsPtr())),
      _debugEndConfigEnabled(std::make_shared<StoredSetting<bool>>(std::string(DebugEndConfigEnabledKey), false)) {}

// ---- The user.

std::int64_t ParloramaAccount::UserId() const {
    const std::shared_ptr<UserData>& record = UserServerData()->Value();
    // 0 stands for having no user record, so callers cannot take it for a real id.
    return record ? record->UserLongId : 0;
}

std::optional<std::string> ParloramaAccount::Country() const {
    const std::shared_ptr<UserData>& record = UserServerData()->Value();
    return record ? record->Country : std::nullopt;
}

std::optional<std::vector<std::string>> ParloramaAccount::Tags() const {
    const std::shared_ptr<UserData>& record = UserServerData()->Value();
    return record ? record->Tags : std::nullopt;
}

std::string ParloramaAccount::ActualCampaignId() const {
    const std::shared_ptr<UserData>& record = UserServerData()->Value();
    // No record and a record without a campaign id both end as an empty string; a caller cannot
    // tell them apart.
    return record ? record->ActualCampaignId().value_or(std::string()) : std::string();
}

// ---- User properties.

bool ParloramaAccount::TryGetUserProperty(const std::string& propertyName, std::optional<std::string>& propertyValue) {
    const std::shared_ptr<PropertiesRecord>& properties = UserProperties()->Value();
    // Cleared first, so a value left from an earlier call cannot pass for a result when there are
    // no properties.
    propertyValue.reset();
    if (!properties) return false;
    properties->TryGetUserProperty(propertyName, propertyValue);
    // Success depends on the text found, not on the inner call's result: a property stored as an
    // empty string counts as not set and gives false.
    return propertyValue && !propertyValue->empty();
}

std::int32_t ParloramaAccount::GetUserPropertyIntValue(std::string_view propertyName, std::int32_t defaultValue) {
    std::optional<std::string> text;
    if (!TryGetUserProperty(std::string(propertyName), text)) return defaultValue;
    // The default replaces a missing, empty or unparsable text. A number that parses is returned
    // even if it is 0: with default 5, the text "0" gives 0.
    return Corvane::Playforge::Account::ParseInt32(*text).value_or(defaultValue);
}

bool ParloramaAccount::EmailShader() const {
    const std::shared_ptr<PropertiesRecord>& properties = UserProperties()->Value();
    return properties && !properties->GetString(EmailProperty).empty();
}

// A new record is handed over with SetValue, while an existing one is changed in place through the
// shared pointer and then saved. If SetString returns false, nothing is saved.
void ParloramaAccount::StoreUserProperty(const std::string& propertyName, const std::string& value) {
    const auto& setting = UserProperties();
    std::shared_ptr<PropertiesRecord> properties = setting->Value();
    if (!properties) {
        properties = std::make_shared<PropertiesRecord>();
        properties->SetString(propertyName, value);
        setting->SetValue(std::move(properties));
    } else if (properties->SetString(propertyName, value)) {
        setting->Save();
    }
}

void ParloramaAccount::SetEmail(const std::string& email) {
    StoreUserProperty(std::string(EmailProperty), email);
    // The service is looked up at each call and may be absent; the email is then stored locally
    // and this call schedules no upload. Storing comes first, so the upload is scheduled with the
    // new value in place.
    auto* remote = Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<Corvane::Services::RemoteService>();
    if (remote != nullptr) remote->ScheduleUserPropertiesUpdate();
}

// ---- Server settings.

const GlobalPlatformSettings* ParloramaAccount::Global() const {
    // The pointer leads into the stored record and does not keep it alive, so it is for use within
    // one getter. Results that leave the class as pointers go through Share.
    const PlatformSettingsPtr& settings = _platformSettings->Value();
    return settings && settings->GlobalPlatformSettings ? &*settings->GlobalPlatformSettings : nullptr;
}

std::shared_ptr<const Corvane::Playforge::Account::NotificationSettings> ParloramaAccount::NotificationSettings() const {
    const PlatformSettingsPtr& settings = _platformSettings->Value();
    // Global() must be tested first: when it is not null, both the record and its global part
    // exist, and the dereference in the second operand is valid. The next three getters rely on
    // the same order.
    return Global() ? Share(settings, settings->GlobalPlatformSettings->NotificationSettings) : nullptr;
}

std::shared_ptr<const std::vector<Corvane::Playforge::Account::CrossPromoSettings>> ParloramaAccount::CrossPromoSettings() const {
    const PlatformSettingsPtr& settings = _platformSettings->Value();
    return Global() ? Share(settings, settings->GlobalPlatformSettings->CrossPromoSettings) : nullptr;
}

std::shared_ptr<const Corvane::Playforge::Account::CrossPromoAppsWindowSettings> ParloramaAccount::CrossPromoAppsWindowSettings() const {
    const PlatformSettingsPtr& settings = _platformSettings->Value();
    return Global() ? Share(settings, settings->GlobalPlatformSettings->CrossPromoAppsWindowSettings) : nullptr;
}

std::shared_ptr<const Corvane::Playforge::Account::EmailSharingSettings> ParloramaAccount::EmailSharingSettings() const {
    const PlatformSettingsPtr& settings = _platformSettings->Value();
    return Global() ? Share(settings, settings->GlobalPlatformSettings->EmailSharingSettings) : nullptr;
}

std::shared_ptr<const std::vector<Corvane::Playforge::Account::LocalizationUpdateDetails>> ParloramaAccount::LocalizationUpdateDetails()
    const {
    const VersionSettingsPtr& settings = _versionSettings->Value();
    // Version settings have no global part in between, so the record's own check is enough here.
    return settings ? Share(settings, settings->LocalizationUpdateDetails) : nullptr;
}

std::shared_ptr<const Corvane::Playforge::Account::AccountViewSettings> ParloramaAccount::AccountViewSettings() const {
    const VersionSettingsPtr& settings = _versionSettings->Value();
    return settings ? Share(settings, settings->AccountViewSettings) : nullptr;
}

std::string ParloramaAccount::PrivacyPolicyUrl() const {
    const GlobalPlatformSettings* global = Global();
    return global && global->ParentalAreaSettings ? global->ParentalAreaSettings->PrivacyPolicyUrl : std::string();
}

RecognitionSettings ParloramaAccount::CurrentRecognitionSettings() const {
    const VersionSettingsPtr& settings = _versionSettings->Value();
    if (settings && settings->RecognitionSettings) return *settings->RecognitionSettings;
    return {};
}

// ---- News and updates.

bool ParloramaAccount::IsUpdateAvailable() const {
    const PlatformSettingsPtr& settings = _platformSettings->Value();
    return settings && settings->NewVersionAvailableInAppStore;
}

std::string ParloramaAccount::NewsServerUrl() const {
    const GlobalPlatformSettings* global = Global();
    return global && global->UpdatePlatformSettings ? global->UpdatePlatformSettings->NewsUrl : std::string();
}

std::string ParloramaAccount::UpdateUrl() const {
    const PlatformSettingsPtr& settings = _platformSettings->Value();
    // This reads the update settings directly in the platform record, whereas NewsServerUrl and
    // TimeToNextUpdate read those inside its global part. The two members can be present
    // independently.
    return settings && settings->UpdatePlatformSettings ? settings->UpdatePlatformSettings->GetUrl() : std::string();
}

ParloramaAccount::Duration ParloramaAccount::TimeToNextUpdate() const {
    const GlobalPlatformSettings* global = Global();
    if (!global || !global->UpdatePlatformSettings) return DefaultTimeToNextUpdate;
    const std::optional<Kestrel::TimeUtil::DateTime> date = global->UpdatePlatformSettings->NextUpdateDate();
    // The difference is not clamped: a date 24 hours ahead gives 24 hours, one 24 hours past gives
    // minus 24 hours. A missing or unavailable date gives the default of 20 days.
    return date ? *date - Platform::Clock::UtcNow() : DefaultTimeToNextUpdate;
}

std::int32_t ParloramaAccount::MaxDayTillUpdateShown() const {
    const GlobalPlatformSettings* global = Global();
    return global && global->UpdatePlatformSettings ? global->UpdatePlatformSettings->HideUpdateIfMoreDays : 0;
}

std::string ParloramaAccount::BundlesUpdateUrl() const {
    const VersionSettingsPtr& settings = _versionSettings->Value();
    return settings && settings->UpdateSettings ? settings->UpdateSettings->UpdateURL : std::string();
}

// ---- A/B tests.

ParloramaAccount::Text ParloramaAccount::GetTestOption(std::string_view testName, const Text& countryCode, const Text& language,
                                                       const Text& oldValue) {
    const VersionSettingsPtr& settings = _versionSettings->Value();
    // Without settings nothing is known about the tests: the user keeps the option held.
    if (!settings) return oldValue;
    return settings->GetTestOption(testName, countryCode, language, oldValue);
}

std::optional<Corvane::Playforge::Account::ABTestSet> ParloramaAccount::GetTestSet(std::string_view testSetName) const {
    const VersionSettingsPtr& settings = _versionSettings->Value();
    const Corvane::Playforge::Account::ABTestSet* set = settings ? settings->GetTestSet(testSetName) : nullptr;
    if (set == nullptr) return std::nullopt;
    // Returned as a copy, so the result does not depend on the stored record staying in place.
    return *set;
}

// ---- Language.

std::string ParloramaAccount::GetCorrectedLanguage(std::string_view language, const Brindlewick::Lib::Localization::LocalizationConfig* flags) {
    // The flag list is asked first, so "Spanish" stays "Spanish" where it has an entry and becomes
    // "SpanishMexico" where it has none. The replacement names are returned without a lookup of
    // their own.
    if (flags != nullptr && flags->FindFlags(language) != nullptr) return std::string(language);
    if (language == "Portuguese") return "PortugueseBrazilian";
    if (language == "Spanish") return "SpanishMexico";
    return "English";
}

std::string ParloramaAccount::GetCorrectedLanguage(std::string_view language) {
    const AppConfig* config = AppConfig::Instance();
    // Without an app configuration there is no flag list, and a name such as "German" then falls
    // through to "English".
    return GetCorrectedLanguage(language, config != nullptr ? config->Localization().Localization.Get() : nullptr);
}

// ---- Lifecycle.

void ParloramaAccount::Initialize() {
    // The qualified name calls the base version; an unqualified call would enter this override
    // again without end.
    AccountBaseWithUserProperties::Initialize();
    UpdateApplicationVersion();
    // The version check above runs on every call, but the handlers are attached once. Without the
    // flag, a second Initialize would make each change arrive twice.
    if (_handlersAttached) return;
    _handlersAttached = true;
    UserServerData()->OnChanged.Add([this](UserDataSetting&, const Kestrel::ChangedEventArgument<std::shared_ptr<UserData>>& change) {
        // Runs before the user info notification, so the language from the new record has already
        // been applied when that goes out.
        OnUserDataChanged(change.NewValue);
        OnUserInfoChanged(*this);
    });
    // The event carries no values; subscribers have to read the account again.
    _versionSettings->OnChanged.Add(
        [this](StoredSetting<VersionSettingsPtr>&, const Kestrel::ChangedEventArgument<VersionSettingsPtr>&) { _newsSettingsChanged.Invoke(); });
}

void ParloramaAccount::OnUserDataChanged(const std::shared_ptr<UserData>& userData) {
    // Stands before the early return, so the tester state is also updated when the record is null
    // or has no language.
    UpdateInternalTesterState();
    // A record without a language says nothing about it: the user's choice stays.
    if (!userData || !userData->Language || userData->Language->empty()) return;
    SetGameLanguage(GetCorrectedLanguage(*userData->Language));
}

void ParloramaAccount::Reset() {
    Kestrel::Engine::Settings::StoredSettingUtil::ResetAllSettings(*this);
    AccountBaseWithUserProperties::Reset();
}

void ParloramaAccount::UpdateApplicationVersion() {
    const std::string version = BuildFullVersion();
    // The comparison must come before the new version is stored, or the two would match and
    // outdated records would stay. With "1.2" stored and a "1.3" build, both records are cleared
    // and "1.3" is stored; the next start finds them equal and clears nothing. Any difference
    // counts, including a step back to an older build.
    if (ApplicationVersion()->Value() != version) ResetOnVersionChange();
    ApplicationVersion()->SetValue(version);
}

void ParloramaAccount::ResetOnVersionChange() {
    // With both records null, the getters fall back to their defaults until new settings are
    // stored; GetTestOption, for instance, returns the old option. The user record and user
    // properties are not touched here.
    _versionSettings->SetValue(nullptr);
    _platformSettings->SetValue(nullptr);
}

}  // namespace Parlorama
