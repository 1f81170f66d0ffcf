/*
 * Puts the grown-ups' controls over the main menu and runs the row of other apps. Initialize wires
 * the parent panel's signals to the controller, which passes them on as events. The account button
 * and the icon row come later, through ShowSecondaryElements. The icons and their animations sit
 * in two parallel lists, which Blink reads by the same index. Each blink schedules the next one
 * through a single tween, so killing that tween ends the chain, as OnClose does.
 */
#include "app/shell/menu/MainMenuView.h"

#include "app/shell/menu/MainMenuHooks.h"
#include "app/shell/startup/AppContext.h"
#include "foundation/engine/EngineUtil.h"
#include "framework/ui/crosspromo/CrossPromoAppsService.h"
#include "platform/engine/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "foundation/core/services/ServiceContainer.h"

namespace Parlorama {

using Corvane::Playforge::Account::ParentPanelViewController;

void MainMenuViewController::ShowSecondaryElements() {
    if (MainMenuViewInformer* view = Informer()) {
        view->InitCrossPromoAppIcons();
        view->ShowAccountButton();
    }
}

void MainMenuViewInformer::SetParts(Platform::SceneNode* iconBlueprint, Corvane::Playforge::Account::ParentPanelViewHierarchy* panel,
                                    float delta) {
    _crossPromoAppIconBlueprint = iconBlueprint;
    _parentPanelViewHierarchy = panel;
    _crossPromoAppIconsDelta = delta;
}

void MainMenuViewInformer::Initialize(std::shared_ptr<MainMenuViewController> controller) {
    WindowInformer::Initialize(controller);
    auto* panel = _parentPanelViewHierarchy.Get();
    if (panel == nullptr) return;
    _parentPanelViewController = std::make_shared<ParentPanelViewController>(*panel, false);
    const std::weak_ptr<MainMenuViewController> weak = controller;
    // The handlers hold the controller weakly: a signal that arrives after the controller has gone
    // is dropped, and the panel does not prolong its life.
    _parentPanelViewController->OpenSettingsInvoked.Add([weak] {
        if (const auto owner = weak.lock()) owner->ShowSettings();
    });
    _parentPanelViewController->AccountWindowClosed.Add([weak](bool changed) {
        if (const auto owner = weak.lock()) owner->ReportAccountClosed(changed);
    });
    _parentPanelViewController->AccountButtonClicked.Add([weak] {
        if (const auto owner = weak.lock()) owner->ReportAccountButtonClicked();
    });
    _parentPanelViewController->Show();
    // Hidden after the panel is shown, and it stays so until ShowAccountButton turns it on.
    if (auto* button = panel->AccountButton.Get()) button->sceneNode().SetActive(false);
}

void MainMenuViewInformer::ShowAccountButton() {
    if (auto* panel = _parentPanelViewHierarchy.Get())
        if (auto* button = panel->AccountButton.Get()) button->sceneNode().SetActive(true);
}

void MainMenuViewInformer::InitCrossPromoAppIcons() {
    // The old chain is stopped before the early returns below, so a pending blink cannot run
    // against the emptied lists.
    _crossPromoAppIcons.clear();
    _iconAnimations.clear();
    _blinkTween.Kill();
    auto* service = Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<Corvane::UI::CrossPromoAppsService>();
    if (service == nullptr) return;
    const auto apps = service->GetPromoApps(true, std::nullopt);
    if (apps.empty()) return;
    Platform::SceneNode* blueprint = _crossPromoAppIconBlueprint.Get();
    if (blueprint == nullptr) return;
    const auto& hook = MainMenuHooks::Current().CrossPromoIcon;
    if (!hook) MainMenuHooks::LogNotAvailable("cross-promotion icons");
    const std::weak_ptr<MainMenuViewController> weak = Controller();
    for (auto it = apps.rbegin(); it != apps.rend(); ++it) {
        Platform::SceneNode& icon = Kestrel::Engine::EngineUtil::Clone(*blueprint, blueprint->transform().parent(), false);
        icon.SetActive(true);
        // A copy, because the click comes long after the local list of apps is gone.
        const App app = *it;
        auto clicked = [weak, app] {
            if (const auto owner = weak.lock()) owner->ShowCrossPromoApp(app);
        };
        if (hook) {
            _iconAnimations.push_back(hook(icon, app, clicked, *this));
        } else {
            if (auto* button = icon.GetComponentInChildren<Platform::Button>(true)) button->onClick.AddListener(clicked);
            // The empty entry keeps the animations in step with the icons; Blink tests for it
            // before calling.
            _iconAnimations.emplace_back();
        }
        // The list size is read before this icon joins it. With three apps and a step of -220, the
        // third app lands at 0, the second at -220 and the first at -440.
        if (auto* rect = dynamic_cast<Platform::RectTransform*>(&icon.transform()))
            rect->SetAnchoredPosition({_crossPromoAppIconsDelta * static_cast<float>(_crossPromoAppIcons.size()), 0.0f});
        _crossPromoAppIcons.emplace_back(&icon);
    }
    const Platform::Ref<MainMenuViewInformer> self(*this);
    _blinkTween = Platform::Tweens::DelayedCall(
        FirstBlinkDelay,
        [self] {
            if (MainMenuViewInformer* view = self.Get()) view->Blink();
        },
        true);
}

int MainMenuViewInformer::NextBlinkIndex(int count, int last, int draw) {
    if (count <= 0) return 0;
    // Needs a draw from 0 to count - 1. With three icons and last 2, a draw of 2 wraps to 0, while
    // last 1 and a draw of 1 give 2. A lone icon repeats, since 0 + 1 reaches the count and gives
    // 0 again.
    if (draw == last) return draw + 1 >= count ? 0 : draw + 1;
    return draw;
}

void MainMenuViewInformer::Blink() {
    const int count = static_cast<int>(_crossPromoAppIcons.size());
    if (count == 0) return;
    const int index = NextBlinkIndex(count, _lastPromoIconBlinkedIndex, Platform::Random::Range(0, count));
    _lastPromoIconBlinkedIndex = index;
    _blinked.push_back(index);
    if (const auto& play = _iconAnimations[static_cast<std::size_t>(index)]) play();
    // The tween may fire after the view is destroyed, so it goes through a reference that is
    // checked on firing.
    const Platform::Ref<MainMenuViewInformer> self(*this);
    _blinkTween = Platform::Tweens::DelayedCall(
        BlinkPeriod,
        [self] {
            if (MainMenuViewInformer* view = self.Get()) view->Blink();
        },
        true);
}

void MainMenuViewInformer::OnClose() {
    WindowInformer::OnClose();
    _blinkTween.Kill();
    if (_parentPanelViewController) _parentPanelViewController->Dispose();
    _parentPanelViewController.reset();
}

}  // namespace Parlorama
