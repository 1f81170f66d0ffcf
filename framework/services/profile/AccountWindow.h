#pragma once
// The account window: the profile window behind the parental gate, its menu made from the set
// "Descriptions/AccountMenuItemSet" filtered by the server's tab settings and A/B tests, the
// "Account" tab's blocks (benefits, sign-in for a signed-out user, sign-out with the e-mail of a
// signed-in one) and, when asked, the promo-code tab. A set that is missing or empty is logged
// once and the window opens on "Account" without menu items.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/services/profile/ProfileMenuItem.h"
#include "framework/services/profile/TabbedWindow.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichTextLabel.h"

namespace Corvane::UI {
class IUIController;
}
namespace Corvane::Services {
class CallParentsService;
class RemoteService;
class AuthInfoProvider;
}  // namespace Corvane::Services

namespace Corvane::Playforge::Account {
class AccountBase;
class AccountV3;
}  // namespace Corvane::Playforge::Account

namespace Corvane::Playforge::Profile {

class AccountSignUpWidgetHierarchy : public Platform::ComponentT<AccountSignUpWidgetHierarchy> {
    PLATFORM_CLASS(AccountSignUpWidgetHierarchy, "Corvane.Playforge.Profile", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(Button))

public:
    AccountSignUpWidgetHierarchy() = default;
    AccountSignUpWidgetHierarchy(const AccountSignUpWidgetHierarchy&) = default;
    Platform::Ref<Platform::Button> Button;
};

class AccountSignOutWidgetHierarchy : public Platform::ComponentT<AccountSignOutWidgetHierarchy> {
    PLATFORM_CLASS(AccountSignOutWidgetHierarchy, "Corvane.Playforge.Profile", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(Text),
                   PLATFORM_FIELD(Button))

public:
    AccountSignOutWidgetHierarchy() = default;
    AccountSignOutWidgetHierarchy(const AccountSignOutWidgetHierarchy&) = default;
    Platform::Ref<Platform::RichTextLabel> Text;
    Platform::Ref<Platform::Button> Button;
};

// What the sign-in and sign-out blocks share: they follow the signed-in e-mail and redraw with
// their last selection when it changes (not before their first one).
class AccountLoginStateWidget : public TabbedWindowContentWidgetBase {
public:
    AccountLoginStateWidget(std::string tabName, Platform::SceneNode& blueprint, bool shownSignedIn);
    ~AccountLoginStateWidget() override;

protected:
    void Redraw(bool tabSelected) override;
    void OnDispose() override;
    Services::AuthInfoProvider& AuthInfo() const { return *_authInfoProvider; }
    Account::AccountV3* AccountV3() const noexcept { return _accountV3; }

private:
    void StopFollowingEmail();

    Services::AuthInfoProvider* _authInfoProvider = nullptr;
    Account::AccountV3* _accountV3 = nullptr;
    bool _shownSignedIn = false;
    Platform::EventToken _emailToken{};
    bool _following = true;
};

// The sign-in block: its button opens the login window.
class AccountSignUpWidget : public AccountLoginStateWidget {
public:
    AccountSignUpWidget(std::string tabName, Platform::SceneNode& blueprint);

protected:
    void OnSceneNodeCreated(Platform::SceneNode& sceneNode) override;
};

// The sign-out block: the e-mail and the logout confirmation.
class AccountSignOutWidget : public AccountLoginStateWidget {
public:
    AccountSignOutWidget(std::string tabName, Platform::SceneNode& blueprint);

protected:
    void Redraw(bool tabSelected) override;
    void OnSceneNodeCreated(Platform::SceneNode& sceneNode) override;

private:
    Platform::Ref<AccountSignOutWidgetHierarchy> _hierarchy;
};

class AccountWindowPresentHelper : public std::enable_shared_from_this<AccountWindowPresentHelper> {
public:
    static constexpr std::string_view WindowPath = "Blueprints/UI/Account/AccountView";
    static constexpr std::string_view MenuItemSetPath = "Descriptions/AccountMenuItemSet";
    static constexpr std::string_view BenefitsPath = "Blueprints/UI/Account/AccountBenefitsWidget";
    static constexpr std::string_view SignInPath = "Blueprints/UI/Account/AccountSignInWidget";
    static constexpr std::string_view SignOutPath = "Blueprints/UI/Account/AccountSignOutWidget";
    static constexpr std::string_view PromoCodesPath = "Blueprints/UI/Account/PromoCodesWidget";
    static constexpr std::string_view AccountTab = "Account";
    static constexpr std::string_view PromoCodesTab = "PromoCodes";
    static constexpr std::string_view ShowOption = "Show";

    // The UI root, the parental gate, the account and the backend client of the "Permanent"
    // layer must be there. Made shared: the gate and the window call back into it.
    AccountWindowPresentHelper();

    // Raised when the window closes, or when the gate closes unsolved.
    Platform::Event<> AccountWindowClosed;

    // The parental gate, then the window.
    void StartShow(bool showPromoCodes);
    void CreateAndShow(bool showPromoCodes);

    const std::shared_ptr<ProfileWindowController>& Window() const noexcept { return _window; }

private:
    void Fill(ProfileWindowController& window, bool showPromoCodes);
    bool MenuItemShown(const ProfileMenuItemDescription& item);

    UI::IUIController* _ui = nullptr;
    Services::CallParentsService* _callParents = nullptr;
    Account::AccountBase* _account = nullptr;
    Services::RemoteService* _remoteServices = nullptr;
    bool _solved = false;
    std::shared_ptr<ProfileWindowController> _window;
};

}  // namespace Corvane::Playforge::Profile
