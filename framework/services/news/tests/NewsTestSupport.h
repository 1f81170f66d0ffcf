#pragma once
// Shared by the news tests: news items and pages as JSON text, and the provider made in the
// "Data" layer with its settings asset (app id "kids.app").

#include <memory>
#include <string>
#include <vector>

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/news/NewsProvider.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Resources.h"

namespace Corvane::Services::Tests {

inline constexpr const char* NewsKey = "Qzr.News";

// One item's JSON; extra is more members ("\"pinned\":true").
inline std::string NewsItemJson(const std::string& id, const std::string& date, const std::string& extra = {}) {
    return R"({"id":")" + id + R"(","news_date":")" + date + R"(","type":"Standard")" + (extra.empty() ? "" : "," + extra) + "}";
}

inline std::string NewsPageJson(const std::vector<std::string>& items, const std::string& lastKey) {
    std::string json = R"({"news":[)";
    for (std::size_t i = 0; i < items.size(); ++i) json += (i == 0 ? "" : ",") + items[i];
    return json + R"(],"last_key":")" + lastKey + R"("})";
}

inline NewsData MakeNews(const std::string& id, const std::string& date, bool pinned = false) {
    NewsData data;
    data.Id = id;
    data.DateString = date;
    data.Type = std::string(NewsData::StandardType);
    data.Pinned = pinned;
    return data;
}

inline std::vector<std::string> Ids(const std::vector<NewsData>& news) {
    std::vector<std::string> ids;
    for (const auto& item : news) ids.push_back(item.Id);
    return ids;
}

// The settings asset, then the provider under NewsKey in the "Data" layer, initialized.
template <class T = NewsProvider>
std::shared_ptr<T> MakeNewsProvider(const std::vector<NewsData>& stored = {}) {
    using Kestrel::Service::ServiceContainer;
    auto& settings = Platform::DataAsset::Create<NewsSettings>();
    settings.AppdId = "kids.app";
    Platform::Resources::Register(std::string(NewsSettings::AssetFileName), settings);
    auto provider = std::make_shared<T>(NewsKey);
    if (!stored.empty()) {
        auto model = std::make_shared<NewsModelData>();
        model->News = stored;
        provider->Model()->SetValue(model);
    }
    ServiceContainer::DataServices().Add<NewsProvider>(provider);
    ServiceContainer::InitializeLayer(ServiceContainer::DataLayerId);
    return provider;
}

}  // namespace Corvane::Services::Tests
