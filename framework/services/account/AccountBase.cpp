/*
 * Keeps small per-user state in stored settings and combines it with what the concrete account
 * supplies to answer questions about language, tags and A/B options. A language change travels
 * through its setting: SetGameLanguage writes it, and the handler attached by Initialize switches
 * Localizator and reports the change, so Initialize has to run first. CheckAbTestOption reads the
 * stored option, asks GetTestOption and writes back a different answer; the other A/B methods work
 * on the same stored list.
 */
#include "framework/services/account/AccountBase.h"

#include <algorithm>

#include "foundation/core/services/LogUtil.h"
#include "foundation/engine/localization/Localizator.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "framework/services/config/Config.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::Playforge::Account {

namespace {

template <class T, class... Default>
std::shared_ptr<Kestrel::Engine::Settings::StoredSetting<T>> MakeSetting(std::string key, Default&&... defaultValue) {
    // With no default arguments T is value-initialized: a Text starts as none and a shared_ptr as
    // null, which is why the A/B methods test the list before using it.
    return std::make_shared<Kestrel::Engine::Settings::StoredSetting<T>>(std::move(key), T(std::forward<Default>(defaultValue)...));
}

// The first entry of the set in the list; null when there is none.
ABTestOptionId* FindEntry(std::vector<ABTestOptionId>& list, std::string_view testSetName) {
    // The pointer leads into the vector itself, so writing through it edits the stored list; a
    // later push_back or erase can invalidate it.
    const auto found = std::find_if(list.begin(), list.end(), [&](const ABTestOptionId& entry) { return entry.TestSetName == testSetName; });
    return found != list.end() ? &*found : nullptr;
}

}  // namespace

const std::string AccountBase::LogPrefix = Kestrel::LogUtil::CreateLogPrefix("Account");

// Each key names the place where earlier launches left the value, so renaming one makes the
// setting start again from its default.
AccountBase::AccountBase()
    : _gameLanguage(MakeSetting<Text>("Account.GameLanguage")),
      _applicationVersion(MakeSetting<Text>("Account.ApplicationVersion")),
      _dynamicLink(MakeSetting<Text>("Account.DynamicLink")),
      _appsFlyerId(MakeSetting<Text>("Account.AppsFlyerId")),
      _isSoundEnabled(MakeSetting<bool>("Account.IsSoundEnabled", true)),
      _crossPromoApps(MakeSetting<std::shared_ptr<std::vector<CrossPromoApp>>>("Account.CrossPromoApps")),
      _crossPromoAppsWindowNextSession(MakeSetting<std::int32_t>("Account.CrossPromoAppsWindowNextSession", 0)),
      _firebaseMessagingToken(MakeSetting<Text>("Account.FirebaseMessagingToken")),
      _pushNotificationLastSessionShowNumber(MakeSetting<std::int32_t>("Account.PushNotificationLastSessionShowNumber", -1)),
      _notificationItems(MakeSetting<std::shared_ptr<Platform::Json::Value>>("Account.NotificationItemsV2")),
      _nextTimeToShowSurvey(MakeSetting<DateTime>("Account.NextTimeToShowSurvey", Kestrel::TimeUtil::MinDate)),
      _nextTimeToShowRateUs(MakeSetting<DateTime>("Account.NextTimeToShowRateUs", Kestrel::TimeUtil::MinDate)),
      _surveyWasAccepted(MakeSetting<bool>("Account.SurveyWasAccepted", false)),
      _nextSessionToShowNewVersionAvailableWindow(MakeSetting<std::int32_t>("Account.NextSessionToShowNewVersionAvailableWindow", 0)),
      _abTestSelectedOptions(MakeSetting<AbTestOptionList>("Account.ABTestSelectedOptions")),
      _emailSharingNextSession(MakeSetting<std::int32_t>("Account.EmailSharingNextSession", 0)) {}

// An unknown user, whose id is 0, is reported as the text "0".
std::string AccountBase::UserID() const { return std::to_string(UserId()); }

std::optional<std::string> AccountBase::Language() const {
    // Reads the language in use from Localizator, not the "Account.GameLanguage" setting; the two
    // can differ until the change handler has run.
    const auto language = Kestrel::Engine::Localization::Localizator::CurrentLanguage();
    if (!language) return std::nullopt;
    return language->Name;
}

std::optional<std::string> AccountBase::TagsText() const {
    const std::optional<std::vector<std::string>> tags = Tags();
    // No tag list gives none, while an empty list gives an empty text; the tags "a" and "b" give
    // "a,b".
    if (!tags) return std::nullopt;
    std::string joined;
    for (std::size_t i = 0; i < tags->size(); ++i) {
        if (i > 0) joined += ',';
        joined += (*tags)[i];
    }
    return joined;
}

// Touches only the setting. Localizator and the analytics follow through OnChanged, so before
// Initialize the value is stored but no handler of this class acts on it.
void AccountBase::SetGameLanguage(const std::string& language) { _gameLanguage->SetValue(language); }

AccountBase::Text AccountBase::GetTestOption(std::string_view /*testSetName*/, const Text& /*countryCode*/, const Text& /*language*/,
                                             const Text& /*oldValue*/) {
    throw Platform::NotImplementedException("AccountBase.GetTestOption is supplied by the concrete account.");
}

std::optional<ABTestSet> AccountBase::GetTestSet(std::string_view /*testSetName*/) const { return std::nullopt; }

void AccountBase::Reset() { OnReset.Invoke(); }

void AccountBase::Initialize() {
    // A second handler would switch the language and report it twice for one change, so repeated
    // calls do nothing. The language already stored is not applied here; only changes are handled.
    if (_languageHandlerAttached) return;
    _languageHandlerAttached = true;
    _gameLanguage->OnChanged.Add([this](Kestrel::Engine::Settings::StoredSetting<Text>&, const Kestrel::ChangedEventArgument<Text>& change) {
        HandleGameLanguageChanged(change.NewValue);
    });
}

void AccountBase::HandleGameLanguageChanged(const Text& language) {
    // A removed language names nothing to switch to or report.
    if (!language) return;
    Kestrel::Engine::Localization::Localizator::SetCurrentLanguage(*language);
    Analytics::StandardAnalyticTracker::TrackLanguageChange(*language);
}

void AccountBase::OnUserInfoChanged(IUserInfo& info) { UserInfoChanged.Invoke(info); }

bool AccountBase::UserHasTag(std::string_view tag) const {
    // Tags returns its list by value, so the copy is held in a local for both iterators to come
    // from the same vector.
    const std::optional<std::vector<std::string>> tags = Tags();
    return tags && std::find(tags->begin(), tags->end(), tag) != tags->end();
}

bool AccountBase::UserHasTag(UserTags tag) const { return UserHasTag(Platform::EnumTraits<UserTags>::ToString(tag)); }

bool AccountBase::IsAutotester() const {
    if (!Tags()) return false;
    return UserHasTag("auto_tester") || (UserHasTag(UserTags::external_tester) && UserHasTag(UserTags::internal_tester));
}

void AccountBase::UpdateInternalTesterState() {
    const Services::Config* config = Services::Config::Instance();
    // This is a snapshot: when the tags or the configuration change later, the flag keeps its old
    // value until this runs again. Without a configuration only the tag counts.
    IsInternalTester = (config != nullptr && config->EnableDebugButtons()) || UserHasTag(UserTags::internal_tester);
}

AccountBase::Text AccountBase::GetAbTestSelectedOptionBySetName(std::string_view testSetName) {
    const AbTestOptionList& list = _abTestSelectedOptions->Value();
    if (!list) return std::nullopt;
    const ABTestOptionId* entry = FindEntry(*list, testSetName);
    return entry != nullptr ? entry->SelectedOption : std::nullopt;
}

void AccountBase::SetAbTestSelectedOptionBySetName(std::string_view testSetName, const Text& value) {
    const AbTestOptionList& list = _abTestSelectedOptions->Value();
    if (!list) {
        // The first choice creates the list and hands it over through SetValue, which replaces the
        // setting's null pointer.
        _abTestSelectedOptions->SetValue(std::make_shared<std::vector<ABTestOptionId>>(
            std::vector<ABTestOptionId>{ABTestOptionId{std::string(testSetName), value}}));
        return;
    }
    if (ABTestOptionId* entry = FindEntry(*list, testSetName)) entry->SelectedOption = value;
    else list->push_back(ABTestOptionId{std::string(testSetName), value});
    // The entry was changed inside the shared vector, without going through SetValue, so the
    // change has to be saved explicitly.
    _abTestSelectedOptions->Save();
}

bool AccountBase::CheckAbTestOption(std::string_view testSetName) {
    const Text old = GetAbTestSelectedOptionBySetName(testSetName);
    // In the base GetTestOption throws, so this works only on an account that overrides it. None
    // is a valid answer: if "A" was stored, the entry stays in the list with no option, and the
    // next check passes no old value.
    const Text chosen = GetTestOption(testSetName, Country(), Language(), old);
    if (chosen == old) return false;
    SetAbTestSelectedOptionBySetName(testSetName, chosen);
    return true;
}

void AccountBase::RemoveAbTest(std::string_view name) {
    const AbTestOptionList& list = _abTestSelectedOptions->Value();
    if (!list) return;
    const auto found = std::find_if(list->begin(), list->end(), [&](const ABTestOptionId& entry) { return entry.TestSetName == name; });
    if (found != list->end()) list->erase(found);
    // Runs even when no entry matched, so a call with an unknown name still saves the unchanged
    // list.
    _abTestSelectedOptions->Save();
}

AccountBase::Text AccountBase::GetAbTestId(std::string_view abTestName) {
    const Text option = GetAbTestSelectedOptionBySetName(abTestName);
    if (!option || option->empty()) return std::nullopt;
    const std::size_t first = option->find('_');
    // Exactly one "_" is accepted: "12_b" gives "12", while "12" and "12_b_c" give none. A leading
    // "_", as in "_b", gives an empty id, not none.
    if (first == std::string::npos || option->find('_', first + 1) != std::string::npos) return std::nullopt;
    return option->substr(0, first);
}

}  // namespace Corvane::Playforge::Account
