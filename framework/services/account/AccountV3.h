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

class AccountV3 : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(AccountV3, "Corvane.Playforge.Account", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    using Completed = std::function<void(const std::string&)>;
    using CommandPtr = std::shared_ptr<Services::IRemoteCommand>;

    static constexpr std::string_view UnknownError = "UnknownError";

    // The application id is kept for the login views.
    explicit AccountV3(std::string applicationId = {});

    // Takes the backend client and the authentication info of the "Permanent" layer.
    void Initialize() override;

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

private:
    static Services::IRemoteCommand::Callback Report(Completed completed);
    Services::RemoteService& Service() const;

    std::string applicationId_;
    std::weak_ptr<Services::RemoteService> remoteService_;
};

}  // namespace Corvane::Playforge::Account
