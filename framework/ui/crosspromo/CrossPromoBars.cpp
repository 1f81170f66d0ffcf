/*
 * Fills two promotion strips from A/B options and holds back their click actions until the
 * parental gate is solved. In both, the option is split at its first underscore into a variant,
 * used for reporting, and the part that names what to show. The top bar resolves that part through
 * CrossPromoAppsService, the menu item through the account's bottom-bar variants. Each init starts
 * by unbinding, so that a repeated init doesn't handle one click twice. The clicked flag is shared
 * by all top bars and outlives their controllers; the menu item doesn't use it.
 */
#include "framework/ui/crosspromo/CrossPromoBars.h"

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/account/AccountBase.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "framework/services/parental/CallParentsService.h"
#include "framework/ui/crosspromo/CrossPromoAppsService.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/FrameHooks.h"

namespace Corvane::UI {

namespace {

// For the whole run, not stored.
bool& ClickedInRun() {
    static bool clicked = false;
    // The comma expression registers the hook and yields true, so the one-time initialisation of
    // this static adds the hook once, on the first call, however often the flag is read.
    static const bool forgetOnReset = (Platform::FrameHooks::AddReset([] { clicked = false; }), true);
    (void)forgetOnReset;
    return clicked;
}

Playforge::Account::AccountBase* Account() {
    return Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<Playforge::Account::AccountBase>();
}

// Without an account there is no option, which both callers treat like an empty one: nothing is
// promoted.
std::optional<std::string> Option(std::string_view testSetName) {
    auto* account = Account();
    if (account == nullptr) return std::nullopt;
    return account->GetAbTestSelectedOptionBySetName(testSetName);
}

}  // namespace

// ---- Top bar

CrossPromoTopBarController::~CrossPromoTopBarController() { Unbind(); }

bool CrossPromoTopBarController::WasClicked() noexcept { return ClickedInRun(); }

// Clearing the reference makes a second call do nothing. The destructor calls this because the
// listener captures the controller.
void CrossPromoTopBarController::Unbind() {
    if (_boundButton) _boundButton->onClick.RemoveListener(_clickToken);
    _boundButton = nullptr;
}

// Hides the container alone; the hierarchy's node and the two buttons stay as they are.
void CrossPromoTopBarController::Hide() {
    if (_hierarchy && _hierarchy->CrossPromoContainer) _hierarchy->CrossPromoContainer->SetActive(false);
}

void CrossPromoTopBarController::InitCrossPromo(CrossPromoTopBarHierarchy& hierarchy) {
    Unbind();
    _hierarchy = &hierarchy;
    // Dropped before the early returns below, so a bar hidden by them holds no app and Clicked
    // does nothing.
    _app.reset();
    if (hierarchy.CrossPromoContainer) hierarchy.CrossPromoContainer->SetActive(true);
    hierarchy.sceneNode().SetActive(true);
    if (hierarchy.HomeBtn) _homeBtnDefaultPos = hierarchy.HomeBtn->anchoredPosition();
    if (hierarchy.PromoApps) _promoAppsDefaultPos = hierarchy.PromoApps->anchoredPosition();
    MoveHomeBtnAndPromoApps(true);
    if (ClickedInRun()) return Hide();
    const auto option = Option("CrossPromoTopBarTests");
    if (!option || option->empty()) return Hide();
    // The option "A_{x;y}" gives the variant "A". Without an underscore the whole text becomes the
    // variant, but then no ids are found and the bar is hidden.
    _abTestVariant = option->substr(0, option->find('_'));
    auto* service = CrossPromoAppsService::Instance();
    const auto apps = service != nullptr ? service->GetPromoAppsByAbTest(*option) : CrossPromoAppsService::Apps{};
    if (apps.empty()) return Hide();
    // Reached only with at least one app, which front() below also needs. Further apps in the
    // option are ignored.
    MoveHomeBtnAndPromoApps(false);
    _app = apps.front();
    if (hierarchy.CrossPromoText) hierarchy.CrossPromoText->SetKey(_app->TopBarTid);
    // An empty id keeps the button's present text, while the main text's key is set even when
    // empty.
    if (!_app->TopBarButtonTid.empty() && hierarchy.CrossPromoButtonText) hierarchy.CrossPromoButtonText->SetKey(_app->TopBarButtonTid);
    if (hierarchy.CrossPromoButton) {
        _boundButton = hierarchy.CrossPromoButton;
        _clickToken = _boundButton->onClick.AddListener([this] { Clicked(); });
    }
}

// Works from the remembered positions, not the current ones, so repeating a call with the same
// argument moves nothing further. With a remembered y of 20 and a delta of 30, the raised y is 50
// each time; x doesn't change.
void CrossPromoTopBarController::MoveHomeBtnAndPromoApps(bool defaultPos) {
    if (!_hierarchy) return;
    const CrossPromoTopBarHierarchy& hierarchy = *_hierarchy;
    if (hierarchy.HomeBtn)
        hierarchy.HomeBtn->SetAnchoredPosition(defaultPos ? _homeBtnDefaultPos
                                                          : _homeBtnDefaultPos + Platform::Vector2(0, hierarchy.HomeBtnDeltaY));
    if (hierarchy.PromoApps)
        hierarchy.PromoApps->SetAnchoredPosition(defaultPos ? _promoAppsDefaultPos
                                                            : _promoAppsDefaultPos + Platform::Vector2(0, hierarchy.PromoAppsBtnDeltaY));
}

void CrossPromoTopBarController::Clicked() {
    if (!_app) return;
    // Values only: the bar and its controller may be gone by the time the gate is solved.
    auto onSolved = [app = *_app, variant = _abTestVariant, hierarchy = _hierarchy, home = _homeBtnDefaultPos,
                     promo = _promoAppsDefaultPos] {
        // Set only once the gate is solved, so an abandoned gate leaves the bar in place. From
        // here on InitCrossPromo hides any top bar until the flag is reset.
        ClickedInRun() = true;
        // Tested when the gate is solved, not at the click, because the screen may have closed in
        // between. The report and the store page don't depend on it.
        if (hierarchy) {
            if (hierarchy->CrossPromoContainer) hierarchy->CrossPromoContainer->SetActive(false);
            if (hierarchy->HomeBtn) hierarchy->HomeBtn->SetAnchoredPosition(home);
            if (hierarchy->PromoApps) hierarchy->PromoApps->SetAnchoredPosition(promo);
        }
        Analytics::StandardAnalyticTracker::TrackCrossPromoAppClicked("TopBar", app.AppId, variant);
        Platform::UrlOpener::Open(app.GetUrl());
    };
    Kestrel::Service::ServiceContainer::GetService<Services::CallParentsService>("Permanent")
        .ShowParentalGate(std::move(onSolved), nullptr, nullptr, std::nullopt, Services::CallParentsReference::CrossPromoTopBar);
}

// ---- Main-menu bar item

void MainMenuAdsView::SetParts(Corvane::Lib::Util::SimpleDraggableBehaviour* button,
                               Kestrel::Engine::Localization::LocalizedRichTextLabel* text,
                               Kestrel::Engine::Localization::LocalizedRichTextLabel* subtitle) {
    _crossPromoButton = button;
    _crossPromoText = text;
    _crossPromoSubtitleText = subtitle;
}

// _bound tells whether _clickToken belongs to an attached listener; clearing it makes a second
// call do nothing.
void MainMenuAdsView::Unbind() {
    if (_bound && _crossPromoButton) _crossPromoButton->PointerClick.Remove(_clickToken);
    _bound = false;
}

void MainMenuAdsView::OnDestroy() { Unbind(); }

void MainMenuAdsView::Init(bool initCrossPromo) {
    Unbind();
    const auto entry = initCrossPromo ? GetCrossPromoItem() : std::nullopt;
    if (!_crossPromoButton) return;
    if (!entry) {
        _crossPromoButton->sceneNode().SetActive(false);
        return;
    }
    InitText(_crossPromoText.Get(), entry->TopTid);
    InitText(_crossPromoSubtitleText.Get(), entry->BottomTid);
    // The listener keeps its own copy of the entry, as the local one ends with Init. It also
    // captures the view, which is why OnDestroy unbinds.
    _clickToken = _crossPromoButton->PointerClick.Add([this, chosen = *entry](Platform::PointerEventData&) { OnCrossPromoClicked(chosen); });
    _bound = true;
    _crossPromoButton->sceneNode().SetActive(true);
}

std::optional<MainMenuAdsView::Entry> MainMenuAdsView::GetCrossPromoItem() {
    auto* account = Account();
    if (account == nullptr) return std::nullopt;
    const auto settings = account->CrossPromoBottomBarSettings();
    if (!settings || !settings->Enabled || settings->Variants.empty()) return std::nullopt;
    const auto option = Option("CrossPromoBottomBarTests");
    if (!option || option->empty()) return std::nullopt;
    const auto underscore = option->find('_');
    if (underscore == std::string::npos) return std::nullopt;
    std::string id;
    // Only the braces are dropped and nothing is split at ";", so the option names a single entry:
    // "B_{promo1}" looks for the Id "promo1", compared exactly, and gives the Variant "B".
    for (const char c : option->substr(underscore + 1))
        if (c != '{' && c != '}') id += c;
    for (const auto& entry : settings->Variants) {
        if (entry.Id != id) continue;
        // Copied because the variant comes from the option and has to be written into the entry,
        // while the settings are const here.
        Entry chosen = entry;
        chosen.Variant = option->substr(0, underscore);
        return chosen;
    }
    return std::nullopt;
}

void MainMenuAdsView::OnCrossPromoClicked(const Entry& entry) {
    // Captures the entry by value and not the view, so the gate can be solved after the view is
    // gone.
    const auto onSolved = [entry] {
        Analytics::StandardAnalyticTracker::TrackCrossPromoAppClicked("BottomBar", entry.Id, entry.Variant);
        Platform::UrlOpener::Open(entry.Action);
    };
    Kestrel::Service::ServiceContainer::GetService<Services::CallParentsService>("Permanent")
        .ShowParentalGate(onSolved, nullptr, nullptr, std::nullopt, Services::CallParentsReference::CrossPromoBottomBar);
}

void MainMenuAdsView::InitText(Kestrel::Engine::Localization::LocalizedRichTextLabel* label, const std::string& tid) {
    // A label that isn't set is skipped, so Init can pass both references unchecked.
    if (label != nullptr) label->SetKey(tid);
}

}  // namespace Corvane::UI
