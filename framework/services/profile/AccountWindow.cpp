/*
 * Shows the account window once the parental gate is solved, and fills it with tabs and content
 * blocks. The helper runs the chain: StartShow opens the gate, CreateAndShow asks the UI for the
 * form, and Fill adds the presenters, shows the first tab and hooks up the closing.
 * AccountWindowClosed is raised when the gate closes unsolved or when the window itself closes.
 * The sign-in and sign-out blocks share a base that shows each of them in one login state only and
 * redraws it when the account's email changes.
 */
#include "framework/services/profile/AccountWindow.h"

#include <utility>

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/account/AccountBase.h"
#include "framework/services/account/AccountV3.h"
#include "framework/services/account/AuthInfoProvider.h"
#include "framework/services/backend/RemoteService.h"
#include "framework/services/login/LoginViews.h"
#include "framework/services/login/ParentPanel.h"
#include "framework/services/parental/CallParentsService.h"
#include "framework/services/profile/PromoCodesWidget.h"
#include "framework/ui/windows/ControllerFactory.h"
#include "framework/ui/windows/UIController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"

namespace Corvane::Playforge::Profile {

using Kestrel::Service::ServiceContainer;

// ---- Sign-in and sign-out blocks ---------------------------------------------------------------

AccountLoginStateWidget::AccountLoginStateWidget(std::string tabName, Platform::SceneNode& blueprint, bool shownSignedIn)
    : TabbedWindowContentWidgetBase(std::move(tabName), blueprint),
      _authInfoProvider(&ServiceContainer::PermanentServices().GetService<Services::AuthInfoProvider>()),
      _accountV3(ServiceContainer::PermanentServices().TryGetService<Account::AccountV3>()),
      _shownSignedIn(shownSignedIn) {
    // The handler holds a bare this, so it must be removed before the widget is gone; the token is
    // kept for that. Without a value in TabSelected there is nothing to redraw. Redraw is virtual,
    // so the sign-out block also refreshes its address here.
    _emailToken = _authInfoProvider->AccountEmailChanged.Add([this](const Services::AuthInfoProvider::Text&) {
        if (const auto& selected = TabSelected()) Redraw(*selected);
    });
}

// The block counts as selected only if its tab is selected and the login state matches. For a
// signed-in user the sign-up block, made with false, passes false on even when its tab is open.
void AccountLoginStateWidget::Redraw(bool tabSelected) {
    TabbedWindowContentWidgetBase::Redraw(tabSelected && _authInfoProvider->LoggedIn() == _shownSignedIn);
}

// Covers a widget destroyed without OnDispose having run.
AccountLoginStateWidget::~AccountLoginStateWidget() { StopFollowingEmail(); }

void AccountLoginStateWidget::StopFollowingEmail() {
    // Both OnDispose and the destructor come here; the flag makes the second call do nothing. The
    // stored provider is used only if the layer still returns that same object, so a token is
    // never handed to a different provider.
    if (!_following) return;
    _following = false;
    // The provider may have left with its layer already.
    if (ServiceContainer::PermanentServices().TryGetService<Services::AuthInfoProvider>() == _authInfoProvider)
        _authInfoProvider->AccountEmailChanged.Remove(_emailToken);
}

void AccountLoginStateWidget::OnDispose() {
    StopFollowingEmail();
    TabbedWindowContentWidgetBase::OnDispose();
}

AccountSignUpWidget::AccountSignUpWidget(std::string tabName, Platform::SceneNode& blueprint)
    : AccountLoginStateWidget(std::move(tabName), blueprint, false) {}

void AccountSignUpWidget::OnSceneNodeCreated(Platform::SceneNode& sceneNode) {
    auto* hierarchy = sceneNode.GetComponentInChildren<AccountSignUpWidgetHierarchy>(true);
    if (hierarchy == nullptr || !hierarchy->Button) return;
    // The button lives as long as the block, which the window's disposal destroys.
    hierarchy->Button->onClick.AddListener([this] {
        // The V3 account was fetched with TryGetService and may be null, in which case a tap does
        // nothing.
        if (Account::AccountV3* account = AccountV3()) account->LoginViewPresenter().Show("AccountWindow", nullptr);
    });
}

AccountSignOutWidget::AccountSignOutWidget(std::string tabName, Platform::SceneNode& blueprint)
    : AccountLoginStateWidget(std::move(tabName), blueprint, true) {}

void AccountSignOutWidget::OnSceneNodeCreated(Platform::SceneNode& sceneNode) {
    // Kept as a member, unlike in the sign-up block, because Redraw writes the email into its text
    // later.
    _hierarchy = sceneNode.GetComponentInChildren<AccountSignOutWidgetHierarchy>(true);
    if (AccountSignOutWidgetHierarchy* hierarchy = _hierarchy.Get())
        if (Platform::Button* button = hierarchy->Button.Get()) button->onClick.AddListener([] { Account::LogoutHelper::Logout(); });
}

void AccountSignOutWidget::Redraw(bool tabSelected) {
    AccountLoginStateWidget::Redraw(tabSelected);
    // The base has already dealt with visibility. The text is touched only when the block is on
    // show, and a missing email gives an empty label.
    if (!tabSelected || !AuthInfo().LoggedIn()) return;
    if (AccountSignOutWidgetHierarchy* hierarchy = _hierarchy.Get())
        if (Platform::RichTextLabel* text = hierarchy->Text.Get()) text->SetTextValue(AuthInfo().AccountEmail().value_or(""));
}

// ---- The helper --------------------------------------------------------------------------------

AccountWindowPresentHelper::AccountWindowPresentHelper() {
    // The services are kept as plain pointers without ownership, so the helper must not be used
    // after the layer has released them.
    auto& layer = ServiceContainer::PermanentServices();
    _ui = &layer.GetService<UI::IUIController>();
    _callParents = &layer.GetService<Services::CallParentsService>();
    _account = &layer.GetService<Account::AccountBase>();
    _remoteServices = &layer.GetService<Services::RemoteService>();
}

void AccountWindowPresentHelper::StartShow(bool showPromoCodes) {
    // Cleared for every show. A true left from an earlier one would keep a gate closed unsolved
    // from being reported.
    _solved = false;
    // The callbacks can run after the helper is gone, so they hold it weakly and then do nothing.
    // The helper itself has to be owned by a shared_ptr: otherwise this pointer is empty and
    // solving the gate opens no window.
    const std::weak_ptr<AccountWindowPresentHelper> weak = weak_from_this();
    _callParents->ShowParentalGate(
        [weak, showPromoCodes] {
            if (const auto self = weak.lock()) self->CreateAndShow(showPromoCodes);
        },
        nullptr,
        [weak] {
            const auto self = weak.lock();
            // The gate closes after a solved question too. By then CreateAndShow has set _solved,
            // so only a gate left unsolved counts as the account window being closed.
            if (self && !self->_solved) self->AccountWindowClosed.Invoke();
        },
        std::nullopt, Services::CallParentsReference::AccountWindow);
}

void AccountWindowPresentHelper::CreateAndShow(bool showPromoCodes) {
    // Set before the form is requested, because the gate's closed callback follows the solved one
    // and reads it.
    _solved = true;
    const std::weak_ptr<AccountWindowPresentHelper> weak = weak_from_this();
    _ui->BeginCreateForm<ProfileWindowInformer>(
        [weak, showPromoCodes](ProfileWindowInformer& informer) {
            const auto self = weak.lock();
            // If the helper went away while the form was being created, the informer gets no
            // controller from here.
            if (!self) return;
            auto window = Informers::ControllerFactory::CreateCustomController<ProfileWindowController>(informer);
            self->_window = window;
            self->Fill(*window, showPromoCodes);
        },
        UI::FormShowParams{UI::FormShowMode::Foreground}, WindowPath);
}

// Items not driven by settings are shown outright. The others need account settings, an enabled
// entry for their tab name and, if that entry names an A/B test, the right option in it. Anything
// missing on the way hides the item.
bool AccountWindowPresentHelper::MenuItemShown(const ProfileMenuItemDescription& item) {
    if (!item.EnabledFromSettings) return true;
    const auto settings = _account->AccountViewSettings();
    if (!settings) return false;
    const Account::AccountTabShowItemSettings* entry = settings->TabsShowSettings.TryGet(item.TabName);
    if (entry == nullptr || !entry->Enabled) return false;
    if (entry->EnabledAbTest.empty()) return true;
    // The check may ask for a user update, but its result doesn't decide visibility. That depends
    // on the option read afterwards: any other than ShowOption hides the item.
    if (_account->CheckAbTestOption(entry->EnabledAbTest)) _remoteServices->ScheduleUserUpdate();
    return _account->GetAbTestSelectedOptionBySetName(entry->EnabledAbTest) == std::string(ShowOption);
}

void AccountWindowPresentHelper::Fill(ProfileWindowController& window, bool showPromoCodes) {
    // Stays the tab to open if the menu set is missing or empty, or if its first reference is
    // null.
    std::string firstTab(AccountTab);
    auto* set = Platform::Resources::Load<ProfileMenuItemSetDescription>(MenuItemSetPath);
    if (set == nullptr || set->Items.empty()) {
        Platform::Debug::LogError("The account menu set " + std::string(MenuItemSetPath) + " is missing or empty");
    } else {
        if (const ProfileMenuItemDescription* first = set->Items.front().Get()) firstTab = first->TabName;
        for (const auto& ref : set->Items) {
            const ProfileMenuItemDescription* item = ref.Get();
            // Null references and hidden items are skipped one at a time, so the remaining tabs
            // still appear.
            if (item == nullptr || !MenuItemShown(*item)) continue;
            window.AddPresenter(std::make_shared<ProfileMenuItemWidgetPresenter>(*item), true, false);
        }
    }
    const std::string account(AccountTab);
    // A missing block is logged and returned as null; the callers then leave that block out and
    // the window opens with the rest.
    const auto blueprint = [](std::string_view path) -> Platform::SceneNode* {
        auto* node = Platform::Resources::Load<Platform::SceneNode>(path);
        if (node == nullptr) Platform::Debug::LogError("No account window block at " + std::string(path));
        return node;
    };
    if (auto* node = blueprint(BenefitsPath)) window.AddPresenter(std::make_shared<TabbedWindowContentWidgetBase>(account, *node), false, true);
    // Both login blocks are added whatever the current state. Each decides in Redraw whether it
    // shows, so signing in or out with the window open doesn't call for a new Fill.
    if (auto* node = blueprint(SignInPath)) window.AddPresenter(std::make_shared<AccountSignUpWidget>(account, *node), false, true);
    if (auto* node = blueprint(SignOutPath)) window.AddPresenter(std::make_shared<AccountSignOutWidget>(account, *node), false, true);
    if (showPromoCodes)
        if (auto* node = blueprint(PromoCodesPath))
            window.AddPresenter(std::make_shared<PromoCodesWidgetPresenter>(std::string(PromoCodesTab), *node), false, false);
    // Shown only after all presenters have been added, so the first tab can be one of them.
    window.Show(firstTab);
    const std::weak_ptr<AccountWindowPresentHelper> weak = weak_from_this();
    window.AddClosed([weak](Informers::IWindowController&) {
        if (const auto self = weak.lock()) self->AccountWindowClosed.Invoke();
    });
    // Works on the window passed in rather than capturing it, so the handler doesn't keep its own
    // window alive. The disposal doesn't depend on the helper: the window is disposed even if the
    // helper is gone, and only the reset of _window needs it.
    window.AddClosed([weak](Informers::IWindowController& closed) {
        if (auto* tabbed = dynamic_cast<ProfileWindowController*>(&closed)) tabbed->Dispose();
        if (const auto self = weak.lock()) self->_window.reset();
    });
}

}  // namespace Corvane::Playforge::Profile
