/*
 * Turns lists of app ids from the account's settings or from an A/B option into app records,
 * keeping the order of the list. The region, option and window paths each pick their ids
 * differently, then look them up through GetCrossPromoApp. The account is fetched again on each
 * use, and without one the list getters return an empty list or none. Between calls the service
 * keeps only its log prefix and the default region's entry, while the window path saves its next
 * allowed session in the account.
 */
#include "framework/ui/crosspromo/CrossPromoAppsService.h"

#include <algorithm>
#include <cctype>

#include "foundation/core/services/LogUtil.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/analytics/AnalyticService.h"
#include "platform/device/DeviceLocale.h"
#include "platform/device/PhoneBridge.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"

namespace Corvane::UI {

namespace {

// Not owned: the constructor sets it and the destructor clears it. GetConfigForApp is static and
// reaches the records through it.
CrossPromoAppsService* instance = nullptr;

// Country codes are ASCII.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The size test comes first because std::equal reads b for the whole length of a. The casts
    // are needed too, as std::toupper is undefined for a negative char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

std::string Bool(bool value) { return value ? "True" : "False"; }

}  // namespace

CrossPromoAppsService::CrossPromoAppsService()
    : _logPrefix(Kestrel::LogUtil::CreateLogPrefix("CrossPromoAppsService", Platform::Color(0.0f, 0.6f, 0.6f))) {
    instance = this;
}

CrossPromoAppsService::~CrossPromoAppsService() {
    // With two services alive, destroying the older one must not clear the pointer to the newer
    // one.
    if (instance == this) instance = nullptr;
}

CrossPromoAppsService* CrossPromoAppsService::Instance() noexcept { return instance; }

std::optional<std::string> CrossPromoAppsService::LogName() const { return _logPrefix; }

Playforge::Account::AccountBase* CrossPromoAppsService::Account() {
    return Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<Playforge::Account::AccountBase>();
}

std::optional<CrossPromoAppsService::App> CrossPromoAppsService::GetCrossPromoApp(std::string_view appId) const {
    const auto* account = Account();
    if (account == nullptr) return std::nullopt;
    const auto& apps = account->CrossPromoApps()->Value();
    if (!apps) return std::nullopt;
    const auto found = std::find_if(apps->begin(), apps->end(), [&](const App& app) { return app.AppId == appId; });
    if (found == apps->end()) return std::nullopt;
    // A copy, so callers can keep it or move from it without touching the account's list.
    return *found;
}

std::optional<Playforge::Account::CrossPromoSettings> CrossPromoAppsService::GetRegionApps(std::string_view region) const {
    const auto* account = Account();
    if (account == nullptr) return std::nullopt;
    const auto entries = account->CrossPromoSettings();
    if (!entries) return std::nullopt;
    // Entries are tried in stored order, so a code listed in two entries resolves to the earlier
    // one.
    for (const auto& entry : *entries)
        for (const auto& code : entry.CountryCodes)
            if (EqualsIgnoringCase(code, region)) return entry;
    return std::nullopt;
}

std::optional<Playforge::Account::CrossPromoSettings> CrossPromoAppsService::GetCrossPromoSettings() {
    // Kept only once found: while the account or the entry is missing, each call looks again.
    // After that the stored copy serves for the life of the service, even if the account's
    // settings change.
    if (!_defaultRegion) _defaultRegion = GetRegionApps("default");
    if (auto entry = GetRegionApps(Platform::DeviceLocale::RegionCode())) return entry;
    return _defaultRegion;
}

CrossPromoAppsService::Apps CrossPromoAppsService::GetPromoApps(bool checkInstall,
                                                                const std::optional<std::vector<std::string>>& availableApps) {
    const std::string& region = Platform::DeviceLocale::RegionCode();
    Apps result;
    if (const auto entry = GetCrossPromoSettings()) {
        for (const auto& id : entry->AppIDs) {
            auto app = GetCrossPromoApp(id);
            if (!app) continue;
            // No list means no limit, whereas an empty list lets nothing through.
            if (availableApps && std::find(availableApps->begin(), availableApps->end(), id) == availableApps->end()) continue;
            // Asked last, so the platform is queried only for apps that would otherwise be
            // returned.
            if (checkInstall && IsAppInstalledByUrlScheme(id)) continue;
            result.push_back(std::move(*app));
        }
    }
    Platform::Debug::Log(_logPrefix + "region: " + region + " | apps count: " + std::to_string(result.size()));
    return result;
}

CrossPromoAppsService::Apps CrossPromoAppsService::GetPromoAppsByAbTest(std::string_view option) const {
    Apps result;
    // The first underscore ends the variant, so ids may contain underscores themselves:
    // "B_{a_b;c}" becomes the list "a_b;c", which looks up "a_b" and then "c".
    const auto underscore = option.find('_');
    if (underscore == std::string_view::npos) return result;
    std::string list;
    for (const char c : option.substr(underscore + 1))
        if (c != '{' && c != '}') list += c;
    std::size_t start = 0;
    while (true) {
        const auto end = list.find(';', start);
        // For the last id, end is npos and the length is very large; substr cuts it to what is
        // left. An id named twice gives its record twice.
        if (auto app = GetCrossPromoApp(std::string_view(list).substr(start, end - start))) result.push_back(std::move(*app));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return result;
}

std::optional<CrossPromoAppsService::Apps> CrossPromoAppsService::GetCrossPromoForWindow() {
    using Platform::Debug;
    auto* account = Account();
    auto* analytics = Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<Analytics::AnalyticService>();
    if (account == nullptr || analytics == nullptr) return std::nullopt;
    const auto settings = account->CrossPromoAppsWindowSettings();
    if (!settings) return std::nullopt;
    if (!settings->Enable) {
        Debug::Log(_logPrefix + "GetCrossPromoForWindow: Skipped settings.Enable = " + Bool(settings->Enable));
        return std::nullopt;
    }
    if (settings->AppIDs.empty()) {
        Debug::Log(_logPrefix + "GetCrossPromoForWindow: Skipped settings.AppIDs.Length = 0");
        return std::nullopt;
    }
    const std::int32_t session = analytics->SessionCounter()->Value();
    if (session < settings->StartShowFromSession) {
        Debug::Log(_logPrefix + "GetCrossPromoForWindow: Skipped StartShowFromSession " + std::to_string(settings->StartShowFromSession) +
                   " SessionCounter " + std::to_string(session));
        return std::nullopt;
    }
    const auto nextSession = account->CrossPromoAppsWindowNextSession();
    // A stored 0 turns this check off, leaving only the start session to hold the window back.
    if (nextSession->Value() != 0 && session < nextSession->Value()) {
        Debug::Log(_logPrefix + "GetCrossPromoForWindow: Skipped CrossPromoAppsWindowNextSession " + std::to_string(nextSession->Value()) +
                   " SessionCounter " + std::to_string(session));
        return std::nullopt;
    }
    Apps result;
    for (const auto& id : settings->AppIDs) {
        auto app = GetCrossPromoApp(id);
        if (!app) continue;
        Debug::Log(_logPrefix + "GetCrossPromoForWindow: appID " + id + " app == null False");
        // This path looks in the shared keychain, unlike GetPromoApps, which asks the platform
        // about the bundle id.
        if (!IsAppInstalledByAppId(id)) result.push_back(std::move(*app));
    }
    if (result.empty()) {
        Debug::Log(_logPrefix + "GetCrossPromoForWindow:  result.Count = 0");
        return std::nullopt;
    }
    // Written only when there is something to show, so a skipped attempt doesn't postpone the
    // window. In session 5 with SessionsCountToShow 3 it stores 8: further calls in sessions 5 to
    // 7 give none, and session 8 passes again. A successful call therefore uses up the turn, so
    // don't call this just to look.
    nextSession->AssignAndSave(session + settings->SessionsCountToShow);
    return result;
}

bool CrossPromoAppsService::IsAppInstalledByUrlScheme(std::string_view appId) {
    return Lib::Util::ExternalAppsOperations::IsExternalAppInstalled(GetConfigForApp(appId)) == Lib::Util::ExternalAppOperationResult::Ok;
}

bool CrossPromoAppsService::IsAppInstalledByAppId(std::string_view appId) {
    if (appId.empty()) return false;
    const auto value = Platform::PhoneBridge::SharedKeychainValue(std::string(appId));
    return value && !value->empty();
}

Lib::Util::ExternalAppConfig CrossPromoAppsService::GetConfigForApp(std::string_view appId) {
    Lib::Util::ExternalAppConfig config;
    // Without a service or a record the config keeps its default BundleId, and the install check
    // is then made with that.
    if (instance != nullptr)
        if (const auto app = instance->GetCrossPromoApp(appId)) config.BundleId = app->BundleId;
    return config;
}

}  // namespace Corvane::UI
