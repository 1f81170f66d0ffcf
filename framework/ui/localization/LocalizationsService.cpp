/*
 * Brings each provider's texts file up to date, first from the copy in the build and then from a
 * URL listed by the account, and has the Localizator read the texts again after a change.
 * TryToUpdateLocalizations is the routine that drives this; a download it starts ends later in
 * DownloadEnded, which puts the file in place, stores its date and calls back. Both sources are
 * compared with the same stored map of dates by provider id. Initialize creates that map, so it
 * has to run before an update or a date lookup.
 */
#include "framework/ui/localization/LocalizationsService.h"

#include <chrono>
#include <exception>
#include <utility>

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/downloads/DownloadUtils.h"
#include "foundation/engine/localization/CsvLocalizatorTextsProvider.h"
#include "foundation/engine/localization/Localizator.h"
#include "foundation/engine/localization/LocalizatorConfig.h"
#include "framework/services/account/AccountBase.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"
#include "platform/storage/Files.h"
#include "platform/storage/Json.h"

namespace Corvane::UI {

using Kestrel::Engine::Localization::CsvLocalizatorTextsProvider;
using Kestrel::Engine::Localization::ILocalizatorTextsProvider;
using Kestrel::Engine::Localization::Localizator;
using Kestrel::Engine::Localization::LocalizatorConfig;

namespace {

// Added to a source's date when it is stored: a file dated 10:00:00 is recorded as 10:00:05, so a
// source dated up to and including 10:00:05 counts as already applied.
constexpr std::chrono::seconds VersionMargin{5};
constexpr float PollSeconds = 0.1f;

std::string DateText(LocalizationsService::DateTime date) { return Platform::Json::FormatDateTime(date); }

}  // namespace

// The service holds the shared pointer and callbacks take weak ones, so a lock fails once the
// service has been destroyed.
LocalizationsService::LocalizationsService() : _alive(std::make_shared<LocalizationsService*>(this)) {}

LocalizationsService::~LocalizationsService() = default;

void LocalizationsService::Log(const std::string& text) const { Platform::Debug::Log(*LogName() + text); }

void LocalizationsService::Initialize() {
    localizationsUpdateDate =
        std::make_shared<Kestrel::Engine::Settings::StoredSetting<UpdateDates>>(std::string(UpdateTimeKey), UpdateDates{});
    // Stores the empty map when nothing is stored yet.
    localizationsUpdateDate->AssignAndSave(localizationsUpdateDate->Value());
}

Playforge::Account::AccountBase& LocalizationsService::Account() {
    return Kestrel::Service::ServiceContainer::GetService<Playforge::Account::AccountBase>("Permanent");
}

Platform::Routine LocalizationsService::TryToUpdateLocalizations(std::function<void()> onConnectionError, bool waitForDownloading) {
    // The counters and the flag describe one run, so they start from zero on each call.
    localizationsToUpdate = 0;
    localizationsUpdated = 0;
    _updatedFromBuild = false;
    auto& account = Account();
    const LocalizatorConfig* config = LocalizatorConfig::Instance();
    const std::vector<ILocalizatorTextsProvider*> providers =
        config != nullptr ? config->LocalizatorTextsProviders() : std::vector<ILocalizatorTextsProvider*>{};
    // This local keeps the list alive while entry points into it.
    const auto details = account.LocalizationUpdateDetails();
    const std::weak_ptr<LocalizationsService*> alive = _alive;
    for (ILocalizatorTextsProvider* provider : providers) {
        if (provider == nullptr) continue;
        // The build goes first because it raises the stored date that the download check then
        // reads. With a built date of 10:00:00 just written, a server entry of 10:00:03 is below
        // the stored 10:00:05 and is not fetched.
        if (CheckLocalizationFileFromBuild(*provider)) _updatedFromBuild = true;
        const auto* entry = GetLocalizationUpdateDetails(provider->Id(), details);
        if (entry == nullptr || entry->Url.empty()) continue;
        DateTime date;
        // A bad date skips this provider's download only; the remaining providers are still
        // handled.
        try {
            date = entry->Date();
        } catch (const std::exception& e) {
            Platform::Debug::LogError(*LogName() + "Localization update of " + provider->Id() + " has no valid date: " + e.what());
            continue;
        }
        // The routine may have ended when this runs, so the service is reached only through the
        // weak pointer. Failures are counted like successes, otherwise the waiting loop would not
        // end after a failed download.
        const bool started = UpdateLocalizationFileFromUrl(*provider, entry->Url, date, [alive, onConnectionError](bool isError) {
            const auto self = alive.lock();
            if (!self) return;
            ++(*self)->localizationsUpdated;
            if (!isError) (*self)->ReloadLocalizations();
            else if (onConnectionError) onConnectionError();
        });
        if (started) {
            Log("UpdateLocalization: " + provider->Id());
            ++localizationsToUpdate;
        }
    }
    // With two downloads started, one failing and one succeeding, the count still reaches 2 and
    // the loop ends.
    if (waitForDownloading)
        while (localizationsUpdated < localizationsToUpdate) {
            const Platform::WaitSeconds poll{PollSeconds};
            co_yield poll;
        }
    // Files written from the build share this single reload, while each successful download
    // reloads by itself in its callback.
    if (_updatedFromBuild) ReloadLocalizations();
    const Platform::WaitSeconds settle{PollSeconds};
    co_yield settle;
}

bool LocalizationsService::CheckLocalizationFileFromBuild(TextsProvider& textsProvider) {
    const std::string id = textsProvider.Id();
    const DateTime local = GetLocalUpdateTime(id);
    const DateTime built = textsProvider.UpdateDate();
    Log(Platform::Format(Platform::Culture::Invariant(), "Localization try update from resource: {0} - {1} - {2}", id, DateText(built),
                         DateText(local)));
    // Equal dates count as not newer. An id with nothing stored gives MinDate, so a later built
    // date wins.
    if (built <= local) return false;
    Log("Localization updated from resource: " + id);
    textsProvider.RewriteLocalizationFile();
    // Stored after the file is written: if the rewrite throws, the old date stays and a later
    // update tries again.
    SetLocalUpdateTime(id, built + VersionMargin);
    return true;
}

bool LocalizationsService::UpdateLocalizationFileFromUrl(TextsProvider& textsProvider, const std::string& url, DateTime urlDate,
                                                         std::function<void(bool isError)> onComplete) {
    if (GetLocalUpdateTime(textsProvider.Id()) >= urlDate) return false;
    const std::weak_ptr<LocalizationsService*> alive = _alive;
    // Kept as a plain pointer, so the provider has to outlive the download; the weak pointer
    // covers only the service.
    TextsProvider* provider = &textsProvider;
    // The download goes to a side file, so the texts in use stay whole until DownloadEnded moves
    // it over them.
    Kestrel::Downloads::DownloadUtils::DownloadFile(
        url, textsProvider.FilePath() + ".tmp", false,
        [alive, provider, url, urlDate, onComplete = std::move(onComplete)](const std::optional<std::string>& error) {
            if (const auto self = alive.lock()) (*self)->DownloadEnded(*provider, url, urlDate, error, onComplete);
        });
    return true;
}

// Download errors and exceptions from reading, checking or moving the file end in the same failure
// text, so they share one error path. A provider that is not a CSV one skips the header check.
void LocalizationsService::DownloadEnded(TextsProvider& textsProvider, const std::string& url, DateTime urlDate,
                                         const std::optional<std::string>& error, const std::function<void(bool)>& onComplete) {
    const std::string id = textsProvider.Id();
    const std::string path = textsProvider.FilePath();
    const std::string temp = path + ".tmp";
    std::optional<std::string> failure = error && !error->empty() ? error : std::nullopt;
    if (!failure) {
        try {
            // Only a file the provider can read replaces the texts in use.
            if (const auto* csv = dynamic_cast<const CsvLocalizatorTextsProvider*>(&textsProvider))
                CsvLocalizatorTextsProvider::CheckHeaders(csv->KeyColumnName(), Platform::Files::ReadText(temp));
            Platform::Files::Move(temp, path);
        } catch (const std::exception& e) {
            failure = e.what();
            Platform::Files::Delete(temp);
        }
    }
    // The stored date is left alone here, which lets the next update try the same entry again.
    if (failure) {
        Platform::Debug::LogError(*LogName() + "Can't update localization file " + id + " : " + url + " (" + *failure + ")");
        Analytics::StandardAnalyticTracker::TrackLocalizationUpdateError(id);
        if (onComplete) onComplete(true);
        return;
    }
    Log("Localization updated from server: " + id);
    // The date is stored before onComplete, which reloads the texts, and after the move, so a
    // stored date stands for a file already in place.
    SetLocalUpdateTime(id, urlDate + VersionMargin);
    if (onComplete) onComplete(false);
}

void LocalizationsService::ReloadLocalizations() {
    const auto previous = Localizator::CurrentLanguage();
    // Only the name is carried across the header read; the language itself is looked up again
    // afterwards and may no longer exist.
    const std::string previousName = previous ? previous->Name : std::string();
    Localizator::LoadLanguageHeaders(true);
    if (!previousName.empty())
        if (auto kept = Localizator::FindLanguage(previousName)) Localizator::SetForcedLanguage(std::move(kept));
    if (const auto current = Localizator::CurrentLanguage()) Localizator::LoadLanguage(*current);
}

// Returns a pointer into the list, valid only as long as the list lives. With duplicate ids the
// first entry wins; a null list or an unknown id gives null.
const Playforge::Account::LocalizationUpdateDetails* LocalizationsService::GetLocalizationUpdateDetails(
    const std::string& id, const std::shared_ptr<const UpdateDetailsList>& updateDetails) {
    if (!updateDetails) return nullptr;
    for (const auto& entry : *updateDetails)
        if (entry.Id == id) return &entry;
    return nullptr;
}

LocalizationsService::DateTime LocalizationsService::GetLocalUpdateTime(const std::string& id) {
    const UpdateDates& dates = localizationsUpdateDate->Value();
    const auto it = dates.find(id);
    return it == dates.end() ? Kestrel::TimeUtil::MinDate : it->second;
}

void LocalizationsService::SetLocalUpdateTime(const std::string& id, DateTime date) {
    // Changes a copy and saves the whole map, so the dates of other ids are kept.
    UpdateDates dates = localizationsUpdateDate->Value();
    dates[id] = date;
    localizationsUpdateDate->AssignAndSave(std::move(dates));
}

}  // namespace Corvane::UI
