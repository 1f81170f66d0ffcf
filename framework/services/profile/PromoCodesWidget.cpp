/*
 * Turns the account's A/B option into a row of promo-code cards and fills them once their picture
 * bundle is cached. When the tab's node is created, the presenter parses the card ids,
 * instantiates one card per known record and then either loads the backgrounds at once or starts
 * the download and polls for it. Cards report clicks back to the presenter, which opens the
 * country's link and tracks the click with the A/B variant. Card callbacks and the polling call
 * hold a weak reference to _alive, which OnDispose resets, so a late call does not touch a
 * disposed presenter.
 */
#include "framework/services/profile/PromoCodesWidget.h"

#include <algorithm>
#include <utility>

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/account/AccountBase.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "framework/ui/bundles/AssetsHelpService.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Sprite.h"
#include "platform/runtime/Format.h"

namespace Corvane::Playforge::Profile {

using Kestrel::Service::ServiceContainer;

// ---- Card --------------------------------------------------------------------------------------

void PromoCodeItem::SetParts(Platform::SceneNode* loading, Platform::SceneNode* loaded, Platform::Image* background,
                             Kestrel::Engine::Localization::LocalizedRichTextLabel* buttonText) {
    // Any part may be null: Load and SwitchLoading test each one before using it.
    _loading = loading;
    _loaded = loaded;
    _background = background;
    _buttonText = buttonText;
}

void PromoCodeItem::Init(Account::PromoCodeItemSettings data, ClickAction onItemButtonClickedAction) {
    // Stored first because the country lookup below reads _data; the argument has been moved from
    // by then.
    _data = std::move(data);
    _countryData.reset();
    const auto* account = ServiceContainer::PermanentServices().TryGetService<Account::AccountBase>();
    const std::optional<std::string> country = account != nullptr ? account->Country() : std::nullopt;
    // Without an account or a country the lookup runs with an empty name. If it finds no entry,
    // _countryData stays empty: Load then leaves the code label alone and a click on the card
    // opens nothing.
    if (const auto* entry = _data.GetCountrySettings(country.value_or(""))) _countryData = *entry;
    _onItemButtonClickedAction = std::move(onItemButtonClickedAction);
}

void PromoCodeItem::Load(Platform::Texture2D* background) {
    if (background == nullptr) {
        Platform::Debug::LogError("Background not found: " + _data.Image);
        return;
    }
    PromoCodeItemLayoutHierarchy* layout = nullptr;
    for (const auto& candidate : Layouts) {
        PromoCodeItemLayoutHierarchy* live = candidate.Get();
        if (live == nullptr) continue;
        // A layout is chosen by the name of its scene node, which must equal the record's Layout
        // exactly. Each live layout is switched on or off in this pass, so a layout left active in
        // the template does not show beside the chosen one.
        const bool matches = live->sceneNode().name() == _data.Layout;
        live->sceneNode().SetActive(matches);
        if (matches) layout = live;
    }
    if (layout == nullptr && !Layouts.empty()) layout = Layouts.front().Get();
    if (layout != nullptr) {
        if (Platform::RichTextLabel* code = layout->PromoCodeText.Get())
            if (_countryData && !_countryData->Promocode.empty()) code->SetTextValue(_countryData->Promocode);
        // The labels and keys are paired by index, so they are set only when the counts agree.
        // With three labels and two keys none is changed and the error is logged, but the
        // background and button text are still applied.
        if (layout->Texts.size() == _data.TextsTids.size()) {
            for (std::size_t i = 0; i < layout->Texts.size(); ++i)
                if (auto* text = layout->Texts[i].Get()) text->SetKey(_data.TextsTids[i]);
        } else {
            Platform::Debug::LogError(Platform::Format(Platform::Culture::Invariant(),
                                                       "Text's count on the layout: {0} not equal texts count from Data {1}",
                                                       static_cast<int>(layout->Texts.size()), static_cast<int>(_data.TextsTids.size())));
        }
    }
    if (Platform::Image* image = _background.Get()) {
        const auto width = static_cast<float>(background->width());
        const auto height = static_cast<float>(background->height());
        // The sprite covers the whole texture: a 512 by 256 picture gives the rectangle 0, 0, 512,
        // 256.
        image->SetSprite(&Platform::Sprite::Create(*background, Platform::Rect(0, 0, width, height), {0.5f, 0.5f}));
    }
    if (auto* label = _buttonText.Get()) label->SetKey(_data.ButtonTid);
    SwitchLoading(false);
}

// The two nodes get opposite states, so a card with both shows one at a time.
void PromoCodeItem::SwitchLoading(bool loading) {
    if (Platform::SceneNode* node = _loading.Get()) node->SetActive(loading);
    if (Platform::SceneNode* node = _loaded.Get()) node->SetActive(!loading);
}

void PromoCodeItem::OnItemButtonClicked() {
    // The action is empty until Init has run, and a click before that is ignored.
    if (_onItemButtonClickedAction) _onItemButtonClickedAction(*this);
}

// ---- Widget ------------------------------------------------------------------------------------

PromoCodesWidgetPresenter::PromoCodesWidgetPresenter(std::string tabName, Platform::SceneNode& blueprint)
    : TabbedWindowContentWidgetBase(std::move(tabName), blueprint),
      _account(&ServiceContainer::PermanentServices().GetService<Account::AccountBase>()),
      _assetsHelpService(ServiceContainer::PermanentServices().TryGetService<UI::AssetsHelpService>()) {}

void PromoCodesWidgetPresenter::OnSceneNodeCreated(Platform::SceneNode& sceneNode) {
    _widgetHierarchy = sceneNode.GetComponentInChildren<PromoCodesWidgetHierarchy>(true);
    // The cards must exist before the backgrounds are requested, because TryToLoadBackgrounds
    // walks _items.
    CreateItems();
    TryToLoadBackgrounds();
}

// Splits the option at its first underscore: "B_{x;y}" sets the variant to "B" and returns "x" and
// "y". A missing or empty option returns no ids and leaves the variant as it was.
std::vector<std::string> PromoCodesWidgetPresenter::GetAbTestPromoCodeIds() {
    const auto option = _account->GetAbTestSelectedOptionBySetName(Account::ServerSettingsBase::PromoCodesTests);
    if (!option || option->empty()) return {};
    const std::size_t underscore = option->find('_');
    if (underscore == std::string::npos) {
        // An option without an underscore carries no card list, so the variant is reported as
        // "Hide" whatever the option says.
        _aBTestVariant = "Hide";
        return {};
    }
    _aBTestVariant = option->substr(0, underscore);
    std::string list = option->substr(underscore + 1);
    std::erase_if(list, [](char c) { return c == '{' || c == '}'; });
    std::vector<std::string> ids;
    std::size_t start = 0;
    while (true) {
        const std::size_t semicolon = list.find(';', start);
        // The piece after the last semicolon is added too, so "x;y" gives two ids and "x;" gives
        // "x" and an empty one. Empty pieces are not dropped here; CreateItems skips an id that
        // has no record.
        ids.push_back(list.substr(start, semicolon == std::string::npos ? std::string::npos : semicolon - start));
        if (semicolon == std::string::npos) return ids;
        start = semicolon + 1;
    }
}

const Account::PromoCodeItemSettings* PromoCodesWidgetPresenter::GetPromoCodeItem(const std::string& itemId) const {
    const auto settings = _account->AccountViewSettings();
    if (!settings) return nullptr;
    const auto found = std::find_if(settings->PromoCodes.begin(), settings->PromoCodes.end(),
                                    [&](const Account::PromoCodeItemSettings& record) { return record.Id == itemId; });
    return found != settings->PromoCodes.end() ? &*found : nullptr;
}

void PromoCodesWidgetPresenter::CreateItems() {
    const auto settings = _account->AccountViewSettings();
    PromoCodesWidgetHierarchy* hierarchy = _widgetHierarchy.Get();
    if (!settings || settings->PromoCodes.empty() || hierarchy == nullptr) return;
    // Parsed before the carousel and blueprint are checked, so the variant is set even if no card
    // can be made.
    const std::vector<std::string> ids = GetAbTestPromoCodeIds();
    UI::UICarousel* carousel = hierarchy->Carousel.Get();
    PromoCodeItem* blueprint = hierarchy->ItemBlueprint.Get();
    if (ids.empty() || carousel == nullptr || blueprint == nullptr) return;
    // Cards go under the carousel's content node if it has one, otherwise directly under the
    // carousel.
    Platform::Transform* strip = carousel->Content() != nullptr ? static_cast<Platform::Transform*>(carousel->Content())
                                                                : &carousel->transform();
    std::weak_ptr<bool> alive = _alive;
    for (const std::string& id : ids) {
        const Account::PromoCodeItemSettings* record = GetPromoCodeItem(id);
        // An id without a record is passed over, so there can be fewer cards than ids. A repeated
        // id makes a card each time.
        if (record == nullptr) continue;
        PromoCodeItem& item = Platform::EngineObject::Instantiate(*blueprint, strip);
        item.sceneNode().SetActive(true);
        item.Init(*record, [this, alive](PromoCodeItem& clicked) {
            if (!alive.expired()) OnItemClicked(clicked);
        });
        carousel->AddItem(item);
        _items.emplace_back(&item);
    }
    // Starts on the first card that was made, which need not be the first id.
    if (!_items.empty()) carousel->MoveToItem(_items.front().Get());
}

void PromoCodesWidgetPresenter::TryToLoadBackgrounds() {
    if (_assetsHelpService == nullptr) {
        Platform::Debug::LogWarning("No bundle service: the promo codes are shown without backgrounds");
        return;
    }
    const std::string bundle(BundleName);
    // Not cached yet: the cards show their loading state while the wait runs. Once the bundle is
    // cached, WaitForDownloadBundle calls this method again and it takes the path below.
    if (_assetsHelpService->GetBundleState(bundle) != UI::AssetCacheState::Cached) {
        _assetsHelpService->DownloadBundle(bundle);
        for (const auto& item : _items)
            if (PromoCodeItem* live = item.Get()) live->SwitchLoading(true);
        WaitForDownloadBundle();
        return;
    }
    for (const auto& item : _items)
        if (PromoCodeItem* live = item.Get()) live->Load(GetBackground(live->Data().Image));
}

void PromoCodesWidgetPresenter::WaitForDownloadBundle() {
    // Drops the pending call before a new one is scheduled, so at most one wait is active.
    _waitTween.Kill();
    if (_assetsHelpService == nullptr) return;
    if (_assetsHelpService->GetBundleState(std::string(BundleName)) == UI::AssetCacheState::Cached) {
        TryToLoadBackgrounds();
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    _waitTween = Platform::Tweens::DelayedCall(
        WaitPeriod,
        [this, alive] {
            if (!alive.expired()) WaitForDownloadBundle();
        },
        true);
}

Platform::Texture2D* PromoCodesWidgetPresenter::GetBackground(const std::string& backgroundName) {
    // The holder is loaded on first use and kept, so later cards search the same object. While it
    // is null, each call tries the load again.
    if (!_backgounds && _assetsHelpService != nullptr)
        _backgounds = _assetsHelpService->LoadAsset<Lib::Util::BundleReference>(std::string(BundleName), BackgroundsHolderPath, false);
    Lib::Util::BundleReference* holder = _backgounds.Get();
    if (holder == nullptr) return nullptr;
    for (const auto& linked : holder->LinkedObjects) {
        Platform::EngineObject* object = linked.Get();
        // The first object with the name decides: if it is not a Texture2D the cast gives null and
        // the search ends.
        if (object != nullptr && object->name() == backgroundName) return dynamic_cast<Platform::Texture2D*>(object);
    }
    return nullptr;
}

void PromoCodesWidgetPresenter::OnItemClicked(PromoCodeItem& item) {
    const auto& country = item.CountryData();
    // A card without an entry for the country has no link, so nothing is opened or tracked.
    if (!country) return;
    Platform::UrlOpener::Open(country->Action);
    Analytics::StandardAnalyticTracker::TrackPromoCodeClicked(item.Data().Id, _aBTestVariant);
}

void PromoCodesWidgetPresenter::OnDispose() {
    // The holder came from the bundle, so the reference is dropped before the bundle is unloaded.
    _backgounds = nullptr;
    // Without a bundle service nothing was loaded; a service that left with its layer is gone.
    if (_assetsHelpService != nullptr &&
        ServiceContainer::PermanentServices().TryGetService<UI::AssetsHelpService>() == _assetsHelpService)
        _assetsHelpService->UnloadBundle(std::string(BundleName));
    _waitTween.Kill();
    _alive.reset();
    TabbedWindowContentWidgetBase::OnDispose();
}

}  // namespace Corvane::Playforge::Profile
