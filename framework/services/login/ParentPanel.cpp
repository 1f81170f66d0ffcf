/*
 * Turns the clicks of two menu buttons into events for the panel's owner and notes address changes
 * in a flag between them. An account click clears the flag, opens the account window and reports
 * the flag when that window closes. A settings click has to pass the parental gate before its
 * event is raised. Both callbacks can outlive the controller, so they check a weak pointer to its
 * _alive token first. Logging out keeps no state here: it is a confirm window whose Ok button
 * calls AccountV3.
 */
#include "framework/services/login/ParentPanel.h"

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/account/AccountV3.h"
#include "framework/services/account/AuthInfoProvider.h"
#include "framework/services/parental/CallParentsService.h"
#include "framework/services/profile/AccountWindow.h"
#include "framework/ui/windows/ConfirmWindow.h"
#include "framework/ui/windows/UIController.h"
#include "platform/engine/Debug.h"

namespace Corvane::Playforge::Account {

using Kestrel::Service::ServiceContainer;

ParentPanelViewController::ParentPanelViewController(ParentPanelViewHierarchy& hierarchy, bool showPromoCodes)
    : _hierarchy(&hierarchy), _showPromoCodes(showPromoCodes) {
    // The new address is ignored because storing and clearing one both count as a change. The
    // handler captures this, so its token is kept for Dispose to remove.
    if (auto* auth = ServiceContainer::PermanentServices().TryGetService<Services::AuthInfoProvider>())
        _emailToken = auth->AccountEmailChanged.Add([this](const Services::AuthInfoProvider::Text&) { _isAccountChanged = true; });
    if (UI::UserIdViewHierarchy* userId = hierarchy.UserIdViewHierarchy.Get())
        _userIdViewController = std::make_unique<UserIdViewController>(*userId);
    if (auto* settings = hierarchy.SettingsButton.Get())
        _settingsToken = settings->onClick.AddListener([this] { OnSettingsButtonClicked(); });
    if (auto* account = hierarchy.AccountButton.Get())
        _accountToken = account->onClick.AddListener([this] { OnAccountButtonClicked(); });
}

ParentPanelViewController::~ParentPanelViewController() { Dispose(); }

void ParentPanelViewController::Show() {
    if (_userIdViewController) _userIdViewController->Show();
}

void ParentPanelViewController::Dispose() {
    // The destructor calls Dispose too, so after an explicit call the second one ends here.
    if (_disposed) return;
    _disposed = true;
    if (auto* auth = ServiceContainer::PermanentServices().TryGetService<Services::AuthInfoProvider>())
        auth->AccountEmailChanged.Remove(_emailToken);
    if (ParentPanelViewHierarchy* hierarchy = _hierarchy.Get()) {
        if (auto* settings = hierarchy->SettingsButton.Get()) settings->onClick.RemoveListener(_settingsToken);
        if (auto* account = hierarchy->AccountButton.Get()) account->onClick.RemoveListener(_accountToken);
    }
}

void ParentPanelViewController::OnAccountButtonClicked() {
    // Drops changes noted before this press. After an earlier login the flag is true; it becomes
    // false here, and closing the window without a further change reports false.
    _isAccountChanged = false;
    _accountWindow = std::make_shared<Profile::AccountWindowPresentHelper>();
    std::weak_ptr<bool> alive = _alive;
    // Added before StartShow, so a close raised during that call would still be heard.
    _accountWindow->AccountWindowClosed.Add([this, alive] {
        if (alive.expired()) return;
        // The flag is cleared only after the event, so IsAccountChanged() still agrees with the
        // reported value inside the handlers.
        const bool changed = _isAccountChanged;
        AccountWindowClosed.Invoke(changed);
        _isAccountChanged = false;
    });
    _accountWindow->StartShow(_showPromoCodes);
    AccountButtonClicked.Invoke();
}

void ParentPanelViewController::OnSettingsButtonClicked() {
    auto* gate = ServiceContainer::PermanentServices().TryGetService<Services::CallParentsService>();
    if (gate == nullptr) {
        Platform::Debug::LogWarning("No parental gate, the settings are not opened");
        return;
    }
    // The panel may be disposed while the gate is open.
    std::weak_ptr<bool> alive = _alive;
    gate->ShowParentalGate(
        [this, alive] {
            if (!alive.expired()) OpenSettingsInvoked.Invoke();
        },
        nullptr, nullptr, std::nullopt, Services::CallParentsReference::Settings);
}

void LogoutHelper::Logout() {
    auto& ui = ServiceContainer::PermanentServices().GetService<UI::IUIController>();
    ui.BeginShowModal(std::nullopt, std::string("Account_Logout_Confirm_Message"),
                      {UI::ConfirmWindowButton::Ok, UI::ConfirmWindowButton::Cancel},
                      [](const std::shared_ptr<UI::ConfirmWindowController>& window) {
                          // The handlers use the controller passed to them instead of capturing
                          // window; a shared_ptr stored in the window's own event would keep it
                          // alive.
                          window->Confirmed.Add([](UI::ConfirmWindowController& confirm) {
                              if (auto* account = ServiceContainer::PermanentServices().TryGetService<AccountV3>()) account->Logout();
                              confirm.Close();
                          });
                          window->Cancelled.Add([](UI::ConfirmWindowController& confirm) { confirm.Close(); });
                      },
                      std::nullopt, UI::WindowIconType::None, std::nullopt);
}

}  // namespace Corvane::Playforge::Account
