#pragma once
// Keeps each texts provider's file in the persistent data folder current: a build that ships
// newer texts than the file holds writes its copy over it; a newer file named by the backend's
// settings is downloaded to "<file>.tmp", checked by the provider's header read and put in place
// by one rename. Either way the version stored under "LocalizationsUpdateTime" becomes the
// source's date plus 5 seconds, so nothing is applied twice and an older build never overwrites
// newer downloaded texts.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/core/util/TimeUtil.h"
#include "foundation/engine/storage/StoredSetting.h"
#include "framework/services/account/ServerSettings.h"
#include "foundation/core/services/IService.h"
#include "framework/services/account/AccountBase.h"
#include "platform/engine/Routine.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine::Localization {
class ILocalizatorTextsProvider;
}

namespace Corvane::UI {

// A service of its own (not on the light service base, which another "Permanent" service holds as
// its alias).
class LocalizationsService final : public Platform::Object, public virtual Kestrel::Service::IService {
    PLATFORM_CLASS(LocalizationsService, "Corvane.UI", PLATFORM_INTERFACES(Kestrel::Service::IService))

public:
    using DateTime = Kestrel::TimeUtil::DateTime;
    using UpdateDates = std::map<std::string, DateTime>;
    using TextsProvider = Kestrel::Engine::Localization::ILocalizatorTextsProvider;
    using UpdateDetailsList = std::vector<Playforge::Account::LocalizationUpdateDetails>;

    static constexpr std::string_view UpdateTimeKey = "LocalizationsUpdateTime";

    LocalizationsService();
    ~LocalizationsService() override;
    LocalizationsService(const LocalizationsService&) = delete;
    LocalizationsService& operator=(const LocalizationsService&) = delete;

    const std::string& Layer() const override { return _layer; }
    void SetLayer(std::string layer) override { _layer = std::move(layer); }
    void Initialize() override;
    void Dispose() override {}
    std::optional<std::string> LogName() const override { return "[LocalizationsService] "; }

    // The whole update. onConnectionError (may be empty) hears each failed download; with
    // waitForDownloading the routine ends once every download it started has ended.
    Platform::Routine TryToUpdateLocalizations(std::function<void()> onConnectionError, bool waitForDownloading);

    // The built-in copy was written: it is newer than the file's stored version.
    bool CheckLocalizationFileFromBuild(TextsProvider& textsProvider);
    // A download was started: urlDate is later than the file's stored version.
    bool UpdateLocalizationFileFromUrl(TextsProvider& textsProvider, const std::string& url, DateTime urlDate,
                                       std::function<void(bool isError)> onComplete);
    // Reads the texts again; the language current before stays current when it still exists.
    void ReloadLocalizations();

    static const Playforge::Account::LocalizationUpdateDetails* GetLocalizationUpdateDetails(
        const std::string& id, const std::shared_ptr<const UpdateDetailsList>& updateDetails);
    DateTime GetLocalUpdateTime(const std::string& id);
    void SetLocalUpdateTime(const std::string& id, DateTime date);

    int LocalizationsToUpdate() const noexcept { return localizationsToUpdate; }
    int LocalizationsUpdated() const noexcept { return localizationsUpdated; }

private:
    // The "Permanent" layer's account, looked up on each use.
    static Playforge::Account::AccountBase& Account();

    std::string _layer;
    void Log(const std::string& text) const;
    void DownloadEnded(TextsProvider& textsProvider, const std::string& url, DateTime urlDate, const std::optional<std::string>& error,
                       const std::function<void(bool)>& onComplete);

    int localizationsToUpdate = 0;
    int localizationsUpdated = 0;
    bool _updatedFromBuild = false;
    std::shared_ptr<Kestrel::Engine::Settings::StoredSetting<UpdateDates>> localizationsUpdateDate;
    // Tells download callbacks whether the service still lives.
    std::shared_ptr<LocalizationsService*> _alive;
};

}  // namespace Corvane::UI
