#pragma once
// The promo-code tab of the account window: partner promo codes as cards of a looping carousel.
// The A/B option of "PromoCodesTests" names the variant and the card ids ("V_{x;y;z}"); each
// card's record gives its texts, layout, background and, per country, the code and the link.
// The backgrounds are pictures of the on-demand bundle "promo-codes"; without a bundle service
// the cards stay without them (one warning).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/components/helpers/HelperComponents.h"
#include "foundation/engine/localization/LocalizedRichTextLabel.h"
#include "framework/services/account/ServerSettings.h"
#include "framework/services/profile/TabbedWindow.h"
#include "framework/ui/widgets/UICarousel.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Members.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"

namespace Corvane::UI {
class AssetsHelpService;
}
namespace Corvane::Playforge::Account {
class AccountBase;
}

namespace Corvane::Playforge::Profile {

class PromoCodeItemLayoutHierarchy : public Platform::ComponentT<PromoCodeItemLayoutHierarchy> {
    PLATFORM_CLASS(PromoCodeItemLayoutHierarchy, "Corvane.Playforge.Profile", PLATFORM_BASE(Platform::Behaviour),
                   PLATFORM_FIELD(PromoCodeText), PLATFORM_FIELD(Texts))

public:
    PromoCodeItemLayoutHierarchy() = default;
    PromoCodeItemLayoutHierarchy(const PromoCodeItemLayoutHierarchy&) = default;

    Platform::Ref<Platform::RichTextLabel> PromoCodeText;
    std::vector<Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel>> Texts;
};

class PromoCodeItem : public Platform::ComponentT<PromoCodeItem, UI::UICarouselItemBase> {
    PLATFORM_CLASS(PromoCodeItem, "Corvane.Playforge.Profile", PLATFORM_BASE(UI::UICarouselItemBase),
                   PLATFORM_FIELD(_loading, PLATFORM_PRIVATE), PLATFORM_FIELD(_loaded, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_background, PLATFORM_PRIVATE), PLATFORM_FIELD(_buttonText, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(Layouts), PLATFORM_METHOD(OnItemButtonClicked))

public:
    using ClickAction = std::function<void(PromoCodeItem&)>;

    PromoCodeItem() = default;
    PromoCodeItem(const PromoCodeItem&) = default;

    std::vector<Platform::Ref<PromoCodeItemLayoutHierarchy>> Layouts;

    // The record, its entry for the account's country, and the click handler.
    void Init(Account::PromoCodeItemSettings data, ClickAction onItemButtonClickedAction);
    // Draws the card over the background; without one logs "Background not found: " + the image
    // name and changes nothing.
    void Load(Platform::Texture2D* background);
    void SwitchLoading(bool loading);
    // Bound to the card's button.
    void OnItemButtonClicked();

    const Account::PromoCodeItemSettings& Data() const noexcept { return _data; }
    const std::optional<Account::PromoCodeItemCountrySettings>& CountryData() const noexcept { return _countryData; }

    void SetParts(Platform::SceneNode* loading, Platform::SceneNode* loaded, Platform::Image* background,
                  Kestrel::Engine::Localization::LocalizedRichTextLabel* buttonText);
    Platform::Image* Background() const noexcept { return _background.Get(); }
    Platform::SceneNode* LoadingNode() const noexcept { return _loading.Get(); }
    Platform::SceneNode* LoadedNode() const noexcept { return _loaded.Get(); }

private:
    Platform::Ref<Platform::SceneNode> _loading;
    Platform::Ref<Platform::SceneNode> _loaded;
    Platform::Ref<Platform::Image> _background;
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> _buttonText;
    ClickAction _onItemButtonClickedAction;
    Account::PromoCodeItemSettings _data;
    std::optional<Account::PromoCodeItemCountrySettings> _countryData;
};

class PromoCodesWidgetHierarchy : public Platform::ComponentT<PromoCodesWidgetHierarchy> {
    PLATFORM_CLASS(PromoCodesWidgetHierarchy, "Corvane.Playforge.Profile", PLATFORM_BASE(Platform::Behaviour),
                   PLATFORM_FIELD(Carousel), PLATFORM_FIELD(ItemBlueprint))

public:
    PromoCodesWidgetHierarchy() = default;
    PromoCodesWidgetHierarchy(const PromoCodesWidgetHierarchy&) = default;

    Platform::Ref<UI::UICarousel> Carousel;
    Platform::Ref<PromoCodeItem> ItemBlueprint;
};

class PromoCodesWidgetPresenter : public TabbedWindowContentWidgetBase {
public:
    static constexpr std::string_view BundleName = "promo-codes";
    static constexpr std::string_view BackgroundsHolderPath = "PromoCodes/BackgroundsHolder.asset";
    static constexpr float WaitPeriod = 0.1f;

    // The account of the "Permanent" layer must be there; the bundle service may be missing.
    PromoCodesWidgetPresenter(std::string tabName, Platform::SceneNode& blueprint);

    // The card ids of the A/B option; sets the reported variant.
    std::vector<std::string> GetAbTestPromoCodeIds();
    void CreateItems();
    void TryToLoadBackgrounds();
    void WaitForDownloadBundle();
    // The first record of that id; null without one.
    const Account::PromoCodeItemSettings* GetPromoCodeItem(const std::string& itemId) const;
    // The holder's linked texture of that name; null without one.
    Platform::Texture2D* GetBackground(const std::string& backgroundName);

    const std::vector<Platform::Ref<PromoCodeItem>>& Items() const noexcept { return _items; }
    const std::string& ABTestVariant() const noexcept { return _aBTestVariant; }

protected:
    void OnSceneNodeCreated(Platform::SceneNode& sceneNode) override;
    void OnDispose() override;

private:
    void OnItemClicked(PromoCodeItem& item);

    Platform::Ref<PromoCodesWidgetHierarchy> _widgetHierarchy;
    Account::AccountBase* _account = nullptr;
    UI::AssetsHelpService* _assetsHelpService = nullptr;
    Platform::Tween _waitTween;
    Platform::Ref<Lib::Util::BundleReference> _backgounds;
    std::string _aBTestVariant;
    std::vector<Platform::Ref<PromoCodeItem>> _items;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Corvane::Playforge::Profile
