#pragma once
// The window presenting the maker's other apps one at a time: two background pictures per app,
// its square icon (downloaded once into a cache folder), its name, page indicators, left and
// right buttons, swipes, an automatic change to the next app and a store button behind the
// parental gate. The two page groups alternate, so that the new app fades in as the old one
// fades out. A change time of 0 or less means no automatic change.
//
// The page indicators are copies of a template node; their on state is kept here until the
// toggle control joins the engine layer.

#include <string>
#include <vector>

#include "foundation/engine/localization/LocalizedRichTextLabel.h"
#include "framework/services/account/ServerSettings.h"
#include "framework/ui/crosspromo/SwipeController.h"
#include "framework/ui/windows/ControllerFactory.h"
#include "framework/ui/windows/Window.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Members.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace Corvane::UI {

class CrossPromoAppWindowController;

class CrossPromoAppWindowInformer
    : public Platform::ComponentT<CrossPromoAppWindowInformer, Informers::WindowInformer<CrossPromoAppWindowController>>,
      public virtual Informers::UI::ISwiper {
public:
    struct AppImage {
        PLATFORM_STRUCT(AppImage, "Corvane.UI", PLATFORM_FIELD(AppId), PLATFORM_FIELD(Left), PLATFORM_FIELD(Right))
        std::string AppId;
        Platform::Ref<Platform::Sprite> Left;
        Platform::Ref<Platform::Sprite> Right;
    };
    // One page group: its canvas group, pictures, icon and name label.
    struct PageGroup {
        Platform::Ref<Platform::CanvasGroup> Group;
        Platform::Ref<Platform::Image> Left;
        Platform::Ref<Platform::Image> Right;
        Platform::Ref<Platform::Image> Icon;
        Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> Name;
    };

private:
    PLATFORM_CLASS(CrossPromoAppWindowInformer, "Corvane.UI", PLATFORM_INTERFACES(Informers::UI::ISwiper),
                   PLATFORM_FIELD(_appImages, PLATFORM_PRIVATE), PLATFORM_FIELD(_pageControl, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_paginatorBlueprint, PLATFORM_PRIVATE), PLATFORM_METHOD(OnLeftButtonClicked),
                   PLATFORM_METHOD(OnRightButtonClicked), PLATFORM_METHOD(OnOpenShopClicked))

public:
    static constexpr std::string_view IconCacheFolder = "cross_promo_app_icon";

    CrossPromoAppWindowInformer() = default;
    CrossPromoAppWindowInformer(const CrossPromoAppWindowInformer&) = default;

    void SetParts(std::vector<AppImage> appImages, PageGroup first, PageGroup second, Platform::SceneNode* pageControl,
                  Platform::SceneNode* paginatorBlueprint);

    // The indicators (when more than one app), then app 0 at once.
    void Init();
    // Shows app i (not when the view has no pictures for it); restarts the automatic change.
    void ChangeActivePage(int appIndex, bool instant);
    void OnLeftButtonClicked();
    void OnRightButtonClicked();
    void OnOpenShopClicked();
    void OnSwipe(Informers::UI::Direction direction) override;
    void StopAutoChangeApp();

    int ActiveGroupIndex() const noexcept { return _activeGroup; }
    const PageGroup& Group(int index) const { return index == 1 ? _group1 : _group2; }
    const std::vector<Platform::Ref<Platform::SceneNode>>& Indicators() const noexcept { return _paginators; }
    bool IndicatorIsOn(int index) const;
    const Platform::Tween& AutoChange() const noexcept { return _changeAppTween; }

    void OnDestroy() override;

private:
    void Fade(const PageGroup& group, float alpha, bool instant);
    void ShowIcon(PageGroup& group, Playforge::Account::CrossPromoApp& app);
    void ScheduleAutoChange();

    std::vector<AppImage> _appImages;
    PageGroup _group1;
    PageGroup _group2;
    Platform::Ref<Platform::SceneNode> _pageControl;
    Platform::Ref<Platform::SceneNode> _paginatorBlueprint;
    // 0 none, 1 or 2.
    int _activeGroup = 0;
    int _lastActiveIndex = -1;
    std::vector<Platform::Ref<Platform::SceneNode>> _paginators;
    std::vector<bool> _paginatorsOn;
    Platform::Tween _changeAppTween;
};

class CrossPromoAppWindowController final
    : public Informers::WindowController<CrossPromoAppWindowInformer, CrossPromoAppWindowController> {
    PLATFORM_CLASS(CrossPromoAppWindowController, "Corvane.UI",
                   PLATFORM_ATTRIBUTES(Informers::ControllerFor<CrossPromoAppWindowInformer>(),
                                       CORVANE_CONTROLLER_CONSTRUCTOR(CrossPromoAppWindowInformer)))

public:
    std::vector<Playforge::Account::CrossPromoApp> Apps;

    void Init(std::vector<Playforge::Account::CrossPromoApp> apps);
    int ActiveAppIndex() const noexcept { return _activeAppIndex; }
    // The account's window settings, read on first use and kept.
    const Playforge::Account::CrossPromoAppsWindowSettings& Settings();
    // Around the ends of the list.
    void CommandScrollLeft();
    void CommandScrollRight();
    // Behind the parental gate: the event, then the app's store page.
    void CommandOpenShop();
    void Destroy() override;

private:
    explicit CrossPromoAppWindowController(CrossPromoAppWindowInformer& informer);
    friend class CrossPromoAppWindowInformer;

    int _activeAppIndex = 0;
    std::optional<Playforge::Account::CrossPromoAppsWindowSettings> _settings;
};

}  // namespace Corvane::UI
