/*
 * Shows promoted apps one page at a time, cross-fading between two page groups and moving on by
 * button, swipe or timer. The controller owns the app list and the active index; its scroll
 * commands wrap the index and pass it to the informer's ChangeActivePage, which fills the hidden
 * group, fades it in and restarts the timer. The timer goes back through the same right-scroll
 * command, so index and page move together. SetParts has to come before the controller's Init,
 * which stores the apps before it starts the informer.
 */
#include "framework/ui/crosspromo/CrossPromoAppWindow.h"

#include <algorithm>

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/downloads/DownloadUtils.h"
#include "framework/services/account/AccountBase.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "framework/services/parental/CallParentsService.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Texture2D.h"

namespace Corvane::UI {

void CrossPromoAppWindowInformer::SetParts(std::vector<AppImage> appImages, PageGroup first, PageGroup second,
                                           Platform::SceneNode* pageControl, Platform::SceneNode* paginatorBlueprint) {
    _appImages = std::move(appImages);
    _group1 = std::move(first);
    _group2 = std::move(second);
    _pageControl = pageControl;
    _paginatorBlueprint = paginatorBlueprint;
}

// Makes one indicator per app beside the blueprint and then hides the blueprint. The first page is
// shown instantly, as there is nothing to fade from; with no apps, ChangeActivePage returns at its
// range check.
void CrossPromoAppWindowInformer::Init() {
    const auto& apps = Controller()->Apps;
    if (_pageControl) _pageControl->SetActive(apps.size() > 1);
    if (_paginatorBlueprint) {
        Platform::Transform* parent = _paginatorBlueprint->transform().parent();
        for (std::size_t i = 0; i < apps.size(); ++i) {
            _paginators.emplace_back(&Platform::EngineObject::Instantiate(*_paginatorBlueprint, parent));
            _paginatorsOn.push_back(false);
        }
        _paginatorBlueprint->SetActive(false);
    }
    ChangeActivePage(0, true);
}

// An index without an indicator counts as off, so callers need no range check, even when there was
// no blueprint.
bool CrossPromoAppWindowInformer::IndicatorIsOn(int index) const {
    return index >= 0 && index < static_cast<int>(_paginatorsOn.size()) && _paginatorsOn[static_cast<std::size_t>(index)];
}

void CrossPromoAppWindowInformer::Fade(const PageGroup& group, float alpha, bool instant) {
    if (!group.Group) return;
    Platform::CanvasGroup& canvasGroup = *group.Group;
    // A fade still running on this group would go on writing alpha against the new one, for
    // example when the user scrolls twice within half a second.
    Platform::Tweens::Kill(canvasGroup);
    if (instant) {
        canvasGroup.SetAlpha(alpha);
        return;
    }
    Platform::Tween fade = Platform::Tweens::To<float>([&canvasGroup] { return canvasGroup.alpha(); },
                                                       [&canvasGroup](float value) { canvasGroup.SetAlpha(value); }, alpha, 0.5f);
    // The target ties the fade to its canvas group, which is what Kill above goes by.
    fade.SetTarget(canvasGroup);
}

// The index and the app's images are checked before anything is changed, so a refused call leaves
// the page, the indicators and the analytics as they were.
void CrossPromoAppWindowInformer::ChangeActivePage(int appIndex, bool instant) {
    auto& apps = Controller()->Apps;
    if (appIndex < 0 || appIndex >= static_cast<int>(apps.size())) return;
    auto& app = apps[static_cast<std::size_t>(appIndex)];
    const auto images = std::find_if(_appImages.begin(), _appImages.end(), [&](const AppImage& entry) { return entry.AppId == app.AppId; });
    if (images == _appImages.end()) {
        Platform::Debug::LogError("CrossPromoAppWindowInformer: Background images for " + app.AppId + " - not found");
        return;
    }
    Analytics::StandardAnalyticTracker::CrossPromoPopUpView(app.AppId);
    // The old indicator goes off before the new one goes on, so showing the same index again
    // leaves it lit. The range checks also cover a window without a blueprint, where the list is
    // empty.
    if (_lastActiveIndex >= 0 && _lastActiveIndex < static_cast<int>(_paginatorsOn.size()))
        _paginatorsOn[static_cast<std::size_t>(_lastActiveIndex)] = false;
    _lastActiveIndex = appIndex;
    if (appIndex < static_cast<int>(_paginatorsOn.size())) _paginatorsOn[static_cast<std::size_t>(appIndex)] = true;
    // Group 0 means that no page has been shown yet. The first call therefore takes group 1 and
    // fades nothing out; later calls alternate 2, 1, 2 and so on, and the group being filled is
    // the one not in front.
    const int next = _activeGroup == 1 ? 2 : 1;
    if (_activeGroup != 0) Fade(Group(_activeGroup), 0.0f, instant);
    _activeGroup = next;
    PageGroup& group = next == 1 ? _group1 : _group2;
    if (group.Left) group.Left->SetSprite(images->Left.Get());
    if (group.Right) group.Right->SetSprite(images->Right.Get());
    if (group.Name) group.Name->SetKey(app.Name);
    ShowIcon(group, app);
    Fade(group, 1.0f, instant);
    // Scheduled again on each page change, so a page reached by hand gets its full time too. A
    // single app has nothing to change to.
    if (apps.size() > 1) ScheduleAutoChange();
}

// Works in two steps: the download stores the file's path in the app's entry, then the texture is
// loaded from that path and set on the icon. The page is shown without waiting for either.
void CrossPromoAppWindowInformer::ShowIcon(PageGroup& group, Playforge::Account::CrossPromoApp& app) {
    if (app.AppIconSquare.empty()) {
        Platform::Debug::LogError(app.AppId + " AppIconSquare == null");
        return;
    }
    // The callbacks may run after the window is gone, so they hold a checked reference. They also
    // keep the id instead of the app reference, which points into Apps and would dangle if the
    // list were replaced.
    Platform::Ref<CrossPromoAppWindowInformer> self(this);
    const std::string appId = app.AppId;
    Platform::Ref<Platform::Image> icon = group.Icon;
    Kestrel::Downloads::DownloadUtils::DownloadFile(
        app.AppIconSquare, std::string(IconCacheFolder),
        [self, appId](const std::string& path) {
            if (!self || !self->Controller()) return;
            for (auto& entry : self->Controller()->Apps)
                if (entry.AppId == appId) entry.IconSquarePath = path;
        },
        [self, appId, icon](const std::optional<std::string>&) {
            if (!self || !self->Controller()) return;
            std::string path;
            // Reads back the path stored by the callback above, so it relies on that one having
            // run first.
            for (const auto& entry : self->Controller()->Apps)
                if (entry.AppId == appId) path = entry.IconSquarePath;
            self->StartRoutine(Kestrel::Downloads::DownloadUtils::LoadTexture(path, [icon](Platform::Texture2D* texture) {
                if (texture == nullptr || !icon) return;
                // The sprite covers the whole texture with its pivot in the centre: a 128 by 64
                // texture gives the rectangle 0, 0, 128, 64.
                const Platform::Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
                icon->SetSprite(&Platform::Sprite::Create(*texture, whole, Platform::Vector2(0.5f, 0.5f)));
            }));
        });
}

void CrossPromoAppWindowInformer::ScheduleAutoChange() {
    // Stopping the old call first keeps at most one pending; otherwise each scroll would add a
    // timer and pages would change ever faster.
    StopAutoChangeApp();
    const float seconds = Controller()->Settings().TimeToChangeApp;
    // 0 or less: no automatic change (else the app would change every frame).
    if (!(seconds > 0.0f)) return;
    Platform::Ref<CrossPromoAppWindowInformer> self(this);
    // The call fires once. It keeps going because the scroll it triggers leads through
    // ChangeActivePage back to this method.
    _changeAppTween = Platform::Tweens::DelayedCall(seconds, [self] {
        if (self) self->OnRightButtonClicked();
    }, true);
    _changeAppTween.SetTarget(*this);
}

void CrossPromoAppWindowInformer::StopAutoChangeApp() {
    if (_changeAppTween.IsActive()) _changeAppTween.Kill();
    _changeAppTween = nullptr;
}

// Covers the case where the scene object is destroyed without going through the controller's
// Destroy.
void CrossPromoAppWindowInformer::OnDestroy() { StopAutoChangeApp(); }

void CrossPromoAppWindowInformer::OnLeftButtonClicked() {
    if (const auto& controller = Controller()) controller->CommandScrollLeft();
}

void CrossPromoAppWindowInformer::OnRightButtonClicked() {
    if (const auto& controller = Controller()) controller->CommandScrollRight();
}

void CrossPromoAppWindowInformer::OnOpenShopClicked() {
    if (const auto& controller = Controller()) controller->CommandOpenShop();
}

// A swipe to the right shows the next app and one to the left the previous; other directions are
// ignored.
void CrossPromoAppWindowInformer::OnSwipe(Informers::UI::Direction direction) {
    if (!Controller() || Controller()->Apps.size() < 2) return;
    if (direction == Informers::UI::Direction::Right) OnRightButtonClicked();
    if (direction == Informers::UI::Direction::Left) OnLeftButtonClicked();
}

// ---- Controller

CrossPromoAppWindowController::CrossPromoAppWindowController(CrossPromoAppWindowInformer& informer) : WindowController(informer) {}

void CrossPromoAppWindowController::Init(std::vector<Playforge::Account::CrossPromoApp> apps) {
    // Apps and index must be set before the informer's Init, which reads the list to build the
    // indicators and show page 0.
    Apps = std::move(apps);
    _activeAppIndex = 0;
    InformerRef().Init();
}

// The settings are copied on the first call and kept for the controller's lifetime, so later
// changes in the account are not picked up. Without an account service or settings the defaults
// are used, and they are kept in the same way.
const Playforge::Account::CrossPromoAppsWindowSettings& CrossPromoAppWindowController::Settings() {
    if (!_settings) {
        const auto* account = Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<Playforge::Account::AccountBase>();
        const auto settings = account != nullptr ? account->CrossPromoAppsWindowSettings() : nullptr;
        _settings = settings ? *settings : Playforge::Account::CrossPromoAppsWindowSettings{};
    }
    return *_settings;
}

void CrossPromoAppWindowController::CommandScrollLeft() {
    if (Apps.empty()) return;
    // Wraps at the start: with three apps, 0 goes to 2, and 2 goes to 1.
    _activeAppIndex = _activeAppIndex == 0 ? static_cast<int>(Apps.size()) - 1 : _activeAppIndex - 1;
    InformerRef().ChangeActivePage(_activeAppIndex, false);
}

void CrossPromoAppWindowController::CommandScrollRight() {
    if (Apps.empty()) return;
    // Wraps at the end: with three apps, 1 goes to 2, and 2 goes to 0.
    _activeAppIndex = _activeAppIndex + 1 >= static_cast<int>(Apps.size()) ? 0 : _activeAppIndex + 1;
    InformerRef().ChangeActivePage(_activeAppIndex, false);
}

void CrossPromoAppWindowController::CommandOpenShop() {
    if (Apps.empty()) return;
    // Copied because the gate may be solved much later, when the timer has moved the index on; the
    // app opened is the one that was tapped.
    const Playforge::Account::CrossPromoApp app = Apps[static_cast<std::size_t>(_activeAppIndex)];
    const auto onSolved = [app] {
        Analytics::StandardAnalyticTracker::TrackCrossPromoPopUpDownloadButtonClicked(app.AppId);
        Platform::UrlOpener::Open(app.GetUrl());
    };
    // Tracking and opening the address happen only in onSolved, so a gate that is not solved
    // leaves no click in the analytics.
    Kestrel::Service::ServiceContainer::GetService<Services::CallParentsService>("Permanent")
        .ShowParentalGate(onSolved, nullptr, nullptr, std::nullopt, Services::CallParentsReference::CrossPromoAppWindow);
}

void CrossPromoAppWindowController::Destroy() {
    // The timer is stopped before the base class tears the window down, so it cannot scroll a
    // window that is closing. The informer may already be gone, hence the check.
    if (auto* informer = Informer()) informer->StopAutoChangeApp();
    WindowController::Destroy();
}

}  // namespace Corvane::UI
