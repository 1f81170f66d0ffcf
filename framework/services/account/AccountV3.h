#pragma once
// The framework's e-mail account service: runs the e-mail sign-up, sign-in and code answer
// through the backend client and logs the account out. Each completion hands over one text: ""
// when the command succeeded (Done), otherwise the server's message, or "UnknownError" without
// one.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/core/services/ServiceBase.h"
#include "framework/services/backend/IRemoteCommand.h"
#include "platform/runtime/Type.h"

namespace Corvane::Services {
class AuthInfoProvider;
class RemoteService;
}  // namespace Corvane::Services

namespace Corvane::Playforge::Account {

class LoginViewPresenter;
class LoginViewInMainMenuAbTest;

class AccountV3 : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(AccountV3, "Corvane.Playforge.Account", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    using Completed = std::function<void(const std::string&)>;
    using CommandPtr = std::shared_ptr<Services::IRemoteCommand>;

    static constexpr std::string_view UnknownError = "UnknownError";

    // The application id is kept for the login views.
    explicit AccountV3(std::string applicationId = {});
    ~AccountV3() override;

    // Takes the backend client of the "Permanent" layer; makes the login window's presenter and
    // the main menu's login rule.
    void Initialize() override;

    // The login window's presenter and the main menu's login rule; InvalidOperationException
    // before Initialize.
    Account::LoginViewPresenter& LoginViewPresenter() const;
    Account::LoginViewInMainMenuAbTest& LoginViewInMainMenuAbTest() const;

    // The commands, returned so that the caller can stop them.
    CommandPtr StartSignUp(const std::string& email, Completed completed);
    CommandPtr StartSignIn(const std::string& email, Completed completed);
    CommandPtr SendAnswer(const std::string& answer, Completed completed);
    // Clears the account's part of the authentication info; the device id, the install id and
    // the server user record stay.
    void Logout();

    const std::string& ApplicationId() const noexcept { return applicationId_; }
    // "" for Done, else the server's message or "UnknownError".
    static std::string ResultText(const Services::IRemoteCommand& command);

protected:
    // Closes an open login window.
    void OnDispose() override;

private:
    static Services::IRemoteCommand::Callback Report(Completed completed);
    Services::RemoteService& Service() const;

    std::string applicationId_;
    std::weak_ptr<Services::RemoteService> remoteService_;
    std::unique_ptr<Account::LoginViewPresenter> loginViewPresenter_;
    std::unique_ptr<Account::LoginViewInMainMenuAbTest> loginViewInMainMenuAbTest_;
};

}  // namespace Corvane::Playforge::Account
