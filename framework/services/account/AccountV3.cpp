#include "framework/services/account/AccountV3.h"

#include <utility>

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/account/AuthInfoProvider.h"
#include "framework/services/backend/AnswerEmailChallengeRemoteCommandV3.h"
#include "framework/services/backend/EmailSignUpRemoteCommandV3.h"
#include "framework/services/backend/RemoteService.h"
#include "framework/services/login/LoginViewInMainMenuAbTest.h"
#include "framework/services/login/LoginViews.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::Playforge::Account {

using Services::IRemoteCommand;

AccountV3::AccountV3(std::string applicationId) : applicationId_(std::move(applicationId)) {}

AccountV3::~AccountV3() = default;

void AccountV3::Initialize() {
    auto& layer = Kestrel::Service::ServiceContainer::PermanentServices();
    if (auto* service = layer.TryGetService<Services::RemoteService>()) remoteService_ = service->WeakSelf();
    if (!loginViewPresenter_) loginViewPresenter_ = std::make_unique<Account::LoginViewPresenter>();
    if (!loginViewInMainMenuAbTest_) loginViewInMainMenuAbTest_ = std::make_unique<Account::LoginViewInMainMenuAbTest>();
}

void AccountV3::OnDispose() {
    if (loginViewPresenter_) loginViewPresenter_->Dispose();
}

Account::LoginViewPresenter& AccountV3::LoginViewPresenter() const {
    if (!loginViewPresenter_) throw Platform::InvalidOperationException("AccountV3 is not initialized");
    return *loginViewPresenter_;
}

Account::LoginViewInMainMenuAbTest& AccountV3::LoginViewInMainMenuAbTest() const {
    if (!loginViewInMainMenuAbTest_) throw Platform::InvalidOperationException("AccountV3 is not initialized");
    return *loginViewInMainMenuAbTest_;
}

Services::RemoteService& AccountV3::Service() const {
    const std::shared_ptr<Services::RemoteService> service = remoteService_.lock();
    if (!service) throw Platform::InvalidOperationException("AccountV3 has no backend client");
    return *service;
}

std::string AccountV3::ResultText(const IRemoteCommand& command) {
    if (command.IsDone()) return {};
    const auto& message = command.ServerErrorMessage();
    return message && !message->empty() ? *message : std::string(UnknownError);
}

IRemoteCommand::Callback AccountV3::Report(Completed completed) {
    return [completed = std::move(completed)](IRemoteCommand& command) {
        if (completed) completed(ResultText(command));
    };
}

AccountV3::CommandPtr AccountV3::StartSignUp(const std::string& email, Completed completed) {
    IRemoteCommand::ParameterMap parameters;
    parameters.Add(std::string(Services::EmailSignUpRemoteCommandV3::EmailParameter), Platform::Any(email));
    return Service().CreateAndStartRemoteCommand<Services::EmailSignUpRemoteCommandV3>(std::move(parameters), Report(std::move(completed)));
}

AccountV3::CommandPtr AccountV3::StartSignIn(const std::string& email, Completed completed) {
    IRemoteCommand::ParameterMap parameters;
    parameters.Add(std::string(Services::EmailSignUpRemoteCommandV3::EmailParameter), Platform::Any(email));
    return Service().CreateAndStartRemoteCommand<Services::EmailSignInRemoteCommandV3>(std::move(parameters), Report(std::move(completed)));
}

AccountV3::CommandPtr AccountV3::SendAnswer(const std::string& answer, Completed completed) {
    IRemoteCommand::ParameterMap parameters;
    parameters.Add(std::string(Services::AnswerEmailChallengeRemoteCommandV3::AnswerParameter), Platform::Any(answer));
    return Service().CreateAndStartRemoteCommand<Services::AnswerEmailChallengeRemoteCommandV3>(std::move(parameters),
                                                                                              Report(std::move(completed)));
}

void AccountV3::Logout() {
    auto* auth = Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<Services::AuthInfoProvider>();
    if (auth == nullptr) return;
    auth->ResetAccountAuthInfo();
}

}  // namespace Corvane::Playforge::Account
