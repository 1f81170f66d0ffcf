/*
 * Keeps the stored news model and derives from it the list to show. Pages arrive from the loader
 * in OnNewsLoaded, which updates the stored items and read marks, rebuilds the filtered copy and
 * then tells listeners. A change of the account's news settings restarts the loading, while a
 * change of game language only filters the stored items again. Read marks are ids in the model,
 * shared by the page handling, MarkRead, Reset and the unread count.
 */
#include "framework/services/news/NewsProvider.h"

#include <algorithm>
#include <utility>

#include "foundation/core/services/LogUtil.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/account/AccountBase.h"
#include "framework/services/files/Texture2DFileHandler.h"
#include "framework/services/news/INewsSettingsProvider.h"
#include "platform/engine/Debug.h"
#include "platform/ui/Image.h"

namespace Corvane::Services {

namespace {

using Kestrel::Service::ServiceContainer;

// Whether the comma-separated list holds value (whole pieces, as written).
bool ListHolds(std::string_view list, std::string_view value) {
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        // For "US,CA" and "CA" the first piece is "US", start moves to 3 and the second piece
        // matches. Spaces count, so "US, CA" does not hold "CA". An empty list is one empty piece
        // and matches only an empty value.
        const std::string_view piece = list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (piece == value) return true;
        if (comma == std::string_view::npos) return false;
        start = comma + 1;
    }
}

// An item with its date read once for the sort.
struct SortEntry {
    // Points into the vector being filtered, which must stay unchanged while the entries are in
    // use.
    const NewsData* item;
    std::optional<std::chrono::sys_days> date;
};

// Pinned first, then the later date; an item without a date after the dated ones.
bool ShowsBefore(const SortEntry& a, const SortEntry& b) {
    // Two items alike in pin and date, or both undated, give false in either order. The sort needs
    // that, and stable_sort then keeps their stored order.
    if (a.item->Pinned != b.item->Pinned) return a.item->Pinned;
    if (a.date && b.date) return *a.date > *b.date;
    return a.date.has_value() && !b.date.has_value();
}

}  // namespace

INewsSettingsProvider* INewsSettingsProvider::Find() {
    auto& layer = ServiceContainer::PermanentServices();
    if (auto* provider = layer.TryGetService<INewsSettingsProvider>()) return provider;
    // The app's account registered as AccountBase serves too.
    return dynamic_cast<INewsSettingsProvider*>(layer.TryGetService<Playforge::Account::AccountBase>());
}

NewsProvider::NewsProvider(std::string storageKey)
    : _logPrefix(Kestrel::LogUtil::CreateLogPrefix("NewsProvider")),
      _fileStorage(std::make_unique<RemoteFileStorage>(std::filesystem::path(std::string(PicturesFolder)))),
      _settings(NewsSettings::Instance()),
      _model(std::make_shared<Kestrel::Engine::Settings::StoredSetting<std::shared_ptr<NewsModelData>>>(
          std::move(storageKey), [] { return std::make_shared<NewsModelData>(); })) {}

void NewsProvider::Initialize() {
    // Set before anything else here, because RestartLoader and RebuildFilteredNews both read
    // _account.
    _account = &ServiceContainer::PermanentServices().GetService<Playforge::Account::AccountBase>();
    Playforge::Account::AccountBase* account = _account;
    const Platform::EventToken settingsToken = account->NewsSettingsChanged().Add([this] { RestartLoader(); });
    const Platform::EventToken languageToken =
        account->GameLanguage()->OnChanged.Add([this](auto&, const auto&) { RebuildFilteredNews(); });
    auto language = account->GameLanguage();
    AddDisposable([account, settingsToken, language, languageToken] {
        // The account may have left with its layer already.
        if (ServiceContainer::PermanentServices().TryGetService<Playforge::Account::AccountBase>() == account)
            account->NewsSettingsChanged().Remove(settingsToken);
        // Removed through the captured language setting, so this step does not depend on the
        // account still being registered.
        language->OnChanged.Remove(languageToken);
    });
    // Without a server address nothing is requested yet; the settings listener above starts the
    // loader when the account reports a change.
    if (!account->NewsServerUrl().empty()) RestartLoader();
    AddDebugButtons();
    AddDisposable([this] { RemoveDebugButtons(); });
    // Makes the items stored earlier available at once, without waiting for the server.
    RebuildFilteredNews();
}

// Destroying the loader stops its request, whose handler refers to this provider.
void NewsProvider::OnDispose() { _newsLoader.reset(); }

void NewsProvider::RestartLoader() {
    // The old loader goes first, so its request is stopped before the new one begins again from
    // the first page.
    _newsLoader.reset();
    const std::string appId = _settings ? _settings->AppdId : std::string();
    _newsLoader = std::make_unique<NewsLoader>(_account->NewsServerUrl(), appId);
    _newsLoader->NewsLoaded.Add([this](const std::vector<NewsData>& news, bool firstPage) { OnNewsLoaded(news, firstPage); });
}

void NewsProvider::OnNewsLoaded(const std::vector<NewsData>& news, bool firstPage) {
    Platform::Debug::Log(std::string(LogLoaded) + std::to_string(news.size()));
    // A reference into the stored setting: changes take effect in memory at once but are written
    // only by Save.
    NewsModelData& model = *_model->Value();
    if (firstPage) model.News.clear();
    if (!news.empty()) {
        // Sets the mark once, from the first item of the first page that has one. With dates 300,
        // 200 and 100 it becomes 300: the older two are marked read below and the 300 one stays
        // unread, as does a 400 one arriving later.
        if (firstPage && model.AutoMarkReadDate == 0) {
            // An undated first item leaves the mark unset.
            if (const auto first = news.front().DateMilliseconds()) model.AutoMarkReadDate = *first;
        }
        model.News.insert(model.News.end(), news.begin(), news.end());
        for (const NewsData& item : news) {
            const auto date = item.DateMilliseconds();
            // Strictly older only. Undated items are never marked read here.
            if (!date || *date >= model.AutoMarkReadDate) continue;
            if (!model.ReadNewsIds) model.ReadNewsIds.emplace();
            // Pages are fetched again on every restart, so without this check the same ids would
            // pile up in the list.
            if (std::find(model.ReadNewsIds->begin(), model.ReadNewsIds->end(), item.Id) == model.ReadNewsIds->end())
                model.ReadNewsIds->push_back(item.Id);
        }
        // Rebuilt before the event, so a NewsAdded listener that reads FilteredNews already finds
        // this page there.
        RebuildFilteredNews();
        NewsAdded.Invoke(news);
    }
    // An empty later page changed nothing and is not saved; an empty first page did clear the
    // stored items and is.
    if (!news.empty() || firstPage) _model->Save();
}

std::vector<NewsData> NewsProvider::FilterNews(const std::vector<NewsData>& stored, const std::optional<std::string>& country,
                                               const std::optional<std::string>& language) {
    std::vector<SortEntry> entries;
    entries.reserve(stored.size());
    for (const NewsData& item : stored) {
        // An item with neither list is for everyone. Otherwise one match is enough: Country "DE"
        // with Language "en" passes for a German user in any language and for an English one in
        // any country. An unknown country or language matches nothing.
        const bool passes = (item.Country.empty() && item.Language.empty()) || (country && ListHolds(item.Country, *country)) ||
                            (language && ListHolds(item.Language, *language));
        if (passes) entries.push_back({&item, item.Date()});
        else Platform::Debug::Log("NewsIgnored: " + item.DateString + " " + item.Country + " " + item.Language);
    }
    std::stable_sort(entries.begin(), entries.end(), ShowsBefore);
    std::vector<NewsData> shown;
    shown.reserve(entries.size());
    // Copies the items, so the result does not depend on the stored vector afterwards.
    for (const SortEntry& entry : entries) shown.push_back(*entry.item);
    return shown;
}

void NewsProvider::RebuildFilteredNews() {
    std::optional<std::string> country;
    std::optional<std::string> language;
    // Before Initialize there is no account, and only items without country and language pass.
    if (_account != nullptr) {
        country = _account->Country();
        language = _account->GameLanguage()->Value();
    }
    // Replaces the whole list, so references to items taken from FilteredNews do not survive a
    // rebuild.
    _filteredNews = FilterNews(_model->Value()->News, country, language);
}

int NewsProvider::NotReadNewsCount() const {
    return static_cast<int>(std::count_if(_filteredNews.begin(), _filteredNews.end(),
                                          [this](const NewsData& item) { return IsNotRead(item.Id); }));
}

bool NewsProvider::IsNotRead(const std::string& id) const {
    const auto& read = _model->Value()->ReadNewsIds;
    return !read || std::find(read->begin(), read->end(), id) == read->end();
}

void NewsProvider::MarkRead(const std::string& id) {
    NewsModelData& model = *_model->Value();
    if (!model.ReadNewsIds) model.ReadNewsIds.emplace();
    // A repeated mark neither saves nor raises NewsMarkedRead, so listeners hear of each change
    // only once.
    if (std::find(model.ReadNewsIds->begin(), model.ReadNewsIds->end(), id) != model.ReadNewsIds->end()) return;
    model.ReadNewsIds->push_back(id);
    _model->Save();
    NewsMarkedRead.Invoke();
}

void NewsProvider::Reset() {
    // Empties only the list. AutoMarkReadDate is kept, which is why older items become read again
    // when they are next loaded.
    if (auto& read = _model->Value()->ReadNewsIds) read->clear();
    _model->Save();
    NewsMarkedRead.Invoke();
}

std::shared_ptr<Sprite2ImageAssigner> NewsProvider::CreateSprite2ImageAssigner(const std::string& url, Platform::Ref<Platform::Image> image) {
    auto handler = _fileStorage->GetFile<SpriteFileHandler>(url);
    if (!handler) return nullptr;
    return std::make_shared<Sprite2ImageAssigner>(std::move(handler), std::move(image));
}

}  // namespace Corvane::Services
