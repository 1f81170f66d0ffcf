#pragma once
// The parents' side of a menu: the parent panel (settings behind the parental gate, the account
// window's button, the user-id label) and the logout confirmation.
//
// The account button opens the account window (behind the parental gate); a login or logout
// (an e-mail stored or cleared) while it is open is reported by AccountWindowClosed.

#include <memory>

#include "foundation/components/ui/AdvancedButton.h"
#include "framework/services/login/UserIdViewController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/IDisposable.h"
#include "platform/runtime/Type.h"

namespace Corvane::Playforge::Profile {
class AccountWindowPresentHelper;
}

namespace Corvane::Playforge::Account {

class ParentPanelViewHierarchy : public Platform::ComponentT<ParentPanelViewHierarchy> {
    PLATFORM_CLASS(ParentPanelViewHierarchy, "Corvane.Playforge.Account", PLATFORM_BASE(Platform::Behaviour),
                   PLATFORM_FIELD(UserIdViewHierarchy), PLATFORM_FIELD(AccountButton), PLATFORM_FIELD(SettingsButton))

public:
    ParentPanelViewHierarchy() = default;
    ParentPanelViewHierarchy(const ParentPanelViewHierarchy&) = default;

    Platform::Ref<UI::UserIdViewHierarchy> UserIdViewHierarchy;  // optional
    Platform::Ref<Kestrel::Components::AdvancedButton> AccountButton;
    Platform::Ref<Kestrel::Components::AdvancedButton> SettingsButton;
};

class ParentPanelViewController : public virtual Platform::IDisposable {
public:
    ParentPanelViewController(ParentPanelViewHierarchy& hierarchy, bool showPromoCodes);
    ~ParentPanelViewController() override;
    ParentPanelViewController(const ParentPanelViewController&) = delete;
    ParentPanelViewController& operator=(const ParentPanelViewController&) = delete;

    // Raised once the parental gate opened by the settings button is solved.
    Platform::Event<> OpenSettingsInvoked;
    Platform::Event<> AccountButtonClicked;
    // Whether the account changed while the account window was open.
    Platform::Event<bool> AccountWindowClosed;

    // Shows the user-id view when there is one.
    void Show();
    // Stops noting account changes and listening to the buttons.
    void Dispose() override;

    bool ShowPromoCodes() const noexcept { return _showPromoCodes; }
    UserIdViewController* UserIdView() const noexcept { return _userIdViewController.get(); }
    // Set by a login or a logout since it was last cleared.
    bool IsAccountChanged() const noexcept { return _isAccountChanged; }
    void ClearAccountChanged() noexcept { _isAccountChanged = false; }

    // The settings button's handler.
    void OnSettingsButtonClicked();
    // The account button's handler.
    void OnAccountButtonClicked();
    // The opening of the latest press; null before one.
    const std::shared_ptr<Profile::AccountWindowPresentHelper>& AccountWindow() const noexcept { return _accountWindow; }

private:
    Platform::Ref<ParentPanelViewHierarchy> _hierarchy;
    bool _showPromoCodes = false;
    std::unique_ptr<UserIdViewController> _userIdViewController;
    bool _isAccountChanged = false;
    Platform::EventToken _emailToken{};
    Platform::EventToken _settingsToken{};
    Platform::EventToken _accountToken{};
    std::shared_ptr<Profile::AccountWindowPresentHelper> _accountWindow;
    bool _disposed = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class LogoutHelper {
public:
    LogoutHelper() = delete;

    // Asks in the confirm window ("Account_Logout_Confirm_Message", Ok and Cancel); Ok logs the
    // account out, either closes the window.
    static void Logout();
};

}  // namespace Corvane::Playforge::Account
