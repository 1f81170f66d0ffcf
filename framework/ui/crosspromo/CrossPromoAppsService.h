#pragma once
// Chooses which of the maker's other apps are promoted, and where: the device region's list (menu
// icons, the settings' apps tab), the apps named by an A/B option (the top bar) and the list of
// the cross-promotion window with its session rule. Everything comes from the account: the
// promoted apps' records, the per-region targeting entries and the window settings. Server
// options only select records; ids without one are skipped.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/services/ServiceBase.h"
#include "framework/services/account/AccountBase.h"
#include "framework/services/misc/ExternalAppsOperations.h"
#include "platform/runtime/Type.h"

namespace Corvane::UI {

class CrossPromoAppsService : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(CrossPromoAppsService, "Corvane.UI", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    using App = Playforge::Account::CrossPromoApp;
    using Apps = std::vector<App>;

    // Instance points to the last one made; the account is looked up in the "Permanent" layer
    // on each use.
    CrossPromoAppsService();
    ~CrossPromoAppsService() override;

    // The last service made, or none.
    static CrossPromoAppsService* Instance() noexcept;

    std::optional<std::string> LogName() const override;

    // The first stored record of that id (ordinal), or none.
    std::optional<App> GetCrossPromoApp(std::string_view appId) const;
    // The first targeting entry holding the region among its country codes (ignoring case).
    std::optional<Playforge::Account::CrossPromoSettings> GetRegionApps(std::string_view region) const;
    // The device region's entry, else the "default" one.
    std::optional<Playforge::Account::CrossPromoSettings> GetCrossPromoSettings();
    // The device region's apps that have a record, are available (none: all are) and, with
    // checkInstall, are not installed.
    Apps GetPromoApps(bool checkInstall, const std::optional<std::vector<std::string>>& availableApps);
    // The records of the ids of an option "<variant>_{<id>;<id>...}"; empty without "_".
    Apps GetPromoAppsByAbTest(std::string_view option) const;
    // The window's apps when its session rule lets it show now (then the next session is
    // stored), else none.
    std::optional<Apps> GetCrossPromoForWindow();

    // The platform's answer for the record's bundle id is Ok.
    static bool IsAppInstalledByUrlScheme(std::string_view appId);
    // The shared keychain holds a non-empty value under the id (never on Android).
    static bool IsAppInstalledByAppId(std::string_view appId);
    static Lib::Util::ExternalAppConfig GetConfigForApp(std::string_view appId);

private:
    static Playforge::Account::AccountBase* Account();

    std::optional<Playforge::Account::CrossPromoSettings> _defaultRegion;
    std::string _logPrefix;
};

}  // namespace Corvane::UI
