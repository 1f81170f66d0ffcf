#pragma once
// The grown-ups' layer over the main menu: the parent panel (settings and account buttons), the
// news bell (bound by the menu state) and a row of the maker's other apps whose icons blink one
// after another. The controller only turns the panel's and icons' signals into its events.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/services/account/ServerSettings.h"
#include "framework/services/login/ParentPanel.h"
#include "framework/ui/windows/ControllerFactory.h"
#include "framework/ui/windows/Window.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Tween.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"

namespace Parlorama {

class MainMenuViewController;

class MainMenuViewInformer
    : public Platform::ComponentT<MainMenuViewInformer, Corvane::Informers::WindowInformer<MainMenuViewController>> {
    PLATFORM_CLASS(MainMenuViewInformer, "Parlorama", PLATFORM_FIELD(_crossPromoAppIconBlueprint, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_crossPromoAppIconsDelta, PLATFORM_PRIVATE), PLATFORM_FIELD(_parentPanelViewHierarchy, PLATFORM_PRIVATE))

public:
    static constexpr std::string_view TemplatePath = "Blueprints/UI/Views/MainMenuView";
    static constexpr float FirstBlinkDelay = 5.0f;
    static constexpr float BlinkPeriod = 2.0f;

    using App = Corvane::Playforge::Account::CrossPromoApp;

    MainMenuViewInformer() = default;
    MainMenuViewInformer(const MainMenuViewInformer&) = default;

    void Initialize(std::shared_ptr<MainMenuViewController> controller) override;
    // One icon per app still to install, the last app at x 0 and each earlier one a step left;
    // the first blink 5 s later.
    void InitCrossPromoAppIcons();
    void ShowAccountButton();

    // The icon to blink after last among count: a uniform draw, moved on by one when it repeats.
    static int NextBlinkIndex(int count, int last, int draw);

    Corvane::Playforge::Account::ParentPanelViewController* ParentPanel() const noexcept { return _parentPanelViewController.get(); }
    const std::vector<Platform::Ref<Platform::SceneNode>>& Icons() const noexcept { return _crossPromoAppIcons; }
    // The icons blinked, in order (tests).
    const std::vector<int>& BlinkedIndices() const noexcept { return _blinked; }
    void SetParts(Platform::SceneNode* iconBlueprint, Corvane::Playforge::Account::ParentPanelViewHierarchy* panel, float delta = -220.0f);

protected:
    void OnClose() override;

private:
    void Blink();

    Platform::Ref<Platform::SceneNode> _crossPromoAppIconBlueprint;
    float _crossPromoAppIconsDelta = -220.0f;
    Platform::Ref<Corvane::Playforge::Account::ParentPanelViewHierarchy> _parentPanelViewHierarchy;
    std::vector<Platform::Ref<Platform::SceneNode>> _crossPromoAppIcons;
    std::vector<std::function<void()>> _iconAnimations;
    int _lastPromoIconBlinkedIndex = 0;
    std::vector<int> _blinked;
    std::shared_ptr<Corvane::Playforge::Account::ParentPanelViewController> _parentPanelViewController;
    Platform::Tween _blinkTween;
};

class MainMenuViewController final : public Corvane::Informers::WindowController<MainMenuViewInformer, MainMenuViewController> {
    PLATFORM_CLASS(MainMenuViewController, "Parlorama",
                   PLATFORM_ATTRIBUTES(Corvane::Informers::ControllerFor<MainMenuViewInformer>(),
                                       CORVANE_CONTROLLER_CONSTRUCTOR(MainMenuViewInformer)))

public:
    Platform::Event<> OnSettingsClicked;
    Platform::Event<> OnAccountButtonClicked;
    Platform::Event<const MainMenuViewInformer::App&> OnCrossPromoAppClicked;
    Platform::Event<bool> OnAccountClosed;

    void ShowSettings() { OnSettingsClicked.Invoke(); }
    void ShowCrossPromoApp(const MainMenuViewInformer::App& app) { OnCrossPromoAppClicked.Invoke(app); }
    void ReportAccountButtonClicked() { OnAccountButtonClicked.Invoke(); }
    void ReportAccountClosed(bool changed) { OnAccountClosed.Invoke(changed); }
    // The app icons and the account button, once the start queue has completed.
    void ShowSecondaryElements();

protected:
    explicit MainMenuViewController(MainMenuViewInformer& informer) : WindowController(informer) {}
};

}  // namespace Parlorama
