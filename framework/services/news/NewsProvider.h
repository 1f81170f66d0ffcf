#pragma once
// The news of the backend as the app shows them: fetched page by page (NewsLoader) from the
// account's news server, kept in a stored setting, filtered by the user's country and game
// language and ordered (pinned first, then newest first; items equal in both keep their stored
// order), with the read marks and the unread count. Pictures come from a download-once cache
// in the persistent data folder's "News". A service of the "Data" layer; the app registers a
// subclass with its storage key.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/services/ServiceBase.h"
#include "foundation/engine/storage/StoredSetting.h"
#include "framework/services/files/RemoteFileStorage.h"
#include "framework/services/files/Sprite2ImageAssigner.h"
#include "framework/services/news/NewsData.h"
#include "framework/services/news/NewsLoader.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"

namespace Platform {
class Image;
}

namespace Corvane::Playforge::Account {
class AccountBase;
}

namespace Corvane::Services {

class NewsProvider : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(NewsProvider, "Corvane.Services", PLATFORM_READONLY_PROPERTY(Model, Model))

public:
    using ModelSetting = std::shared_ptr<Kestrel::Engine::Settings::StoredSetting<std::shared_ptr<NewsModelData>>>;

    static constexpr std::string_view PicturesFolder = "News";
    static constexpr std::string_view LogLoaded = "[News] News loaded ";

    explicit NewsProvider(std::string storageKey);

    // The items of a page just loaded.
    Platform::Event<const std::vector<NewsData>&> NewsAdded;
    Platform::Event<> NewsMarkedRead;

    void Initialize() override;
    std::optional<std::string> LogName() const override { return _logPrefix; }

    // The items to show, in display order.
    const std::vector<NewsData>& FilteredNews() const noexcept { return _filteredNews; }
    // Of the filtered items.
    int NotReadNewsCount() const;
    // No read list yet, or the id is not in it.
    bool IsNotRead(const std::string& id) const;
    void MarkRead(const std::string& id);
    // Every item unread until the next first page marks the older ones again.
    void Reset();
    // An assigner (not started) of the cached sprite of that address; null when the address
    // names no file (the cache logs why).
    std::shared_ptr<Sprite2ImageAssigner> CreateSprite2ImageAssigner(const std::string& url, Platform::Ref<Platform::Image> image);

    NewsSettings* Settings() const noexcept { return _settings.Get(); }
    ModelSetting Model() const { return _model; }
    const std::unique_ptr<NewsLoader>& Loader() const noexcept { return _newsLoader; }
    RemoteFileStorage& FileStorage() const noexcept { return *_fileStorage; }

    // Hooks of the app's debug menu; empty here.
    virtual void AddDebugButtons() {}
    virtual void RemoveDebugButtons() {}

    // The filtered list built again from the stored items.
    void RebuildFilteredNews();
    // The items shown to a user of that country and game language, in display order; the others
    // are logged as "NewsIgnored: " + date, country and language.
    static std::vector<NewsData> FilterNews(const std::vector<NewsData>& stored, const std::optional<std::string>& country,
                                            const std::optional<std::string>& language);
    // A loaded page: the first one replaces the stored items, every one adds its items, marks
    // those older than AutoMarkReadDate read and raises NewsAdded.
    void OnNewsLoaded(const std::vector<NewsData>& news, bool firstPage);

protected:
    void OnDispose() override;

private:
    void RestartLoader();

    std::string _logPrefix;
    Playforge::Account::AccountBase* _account = nullptr;
    std::unique_ptr<NewsLoader> _newsLoader;
    std::unique_ptr<RemoteFileStorage> _fileStorage;
    Platform::Ref<NewsSettings> _settings;
    std::vector<NewsData> _filteredNews;
    ModelSetting _model;
};

}  // namespace Corvane::Services
