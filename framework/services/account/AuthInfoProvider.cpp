#include "framework/services/account/AuthInfoProvider.h"

#include <utility>

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/device/DeviceUtil.h"
#include "framework/services/account/AccountBase.h"
#include "framework/services/backend/BackendEndpoints.h"
#include "platform/device/DeviceInfo.h"
#include "platform/engine/Time.h"

namespace Corvane::Services {

using Kestrel::Engine::DeviceUtil;
using Kestrel::Engine::Settings::StoredSetting;

AuthInfoProvider::AuthInfoProvider(std::shared_ptr<Kestrel::Storage::IStorageService> store)
    : installId_(std::make_shared<StoredSetting<std::string>>(BackendEndpoints::ApplicationId() + std::string(InstallIdKeySuffix),
                                                              [] { return MakeInstallId(); }, store)),
      deviceId_(std::make_shared<StoredSetting<Text>>(std::string(DeviceIdKey), Text(), store)),
      refreshToken_(std::make_shared<StoredSetting<Text>>(std::string(RefreshTokenKey), Text(), store)),
      email_(std::make_shared<StoredSetting<Text>>(std::string(EmailKey), Text(), store)) {}

void AuthInfoProvider::Initialize() {
    auto* account = Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<Playforge::Account::AccountBase>();
    if (account != nullptr) accountReset_ = account->OnReset.Add([this] { OnAccountReset(); });
}

void AuthInfoProvider::OnDispose() {
    // The account may be gone already: then so is its event.
    auto* account = Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<Playforge::Account::AccountBase>();
    if (account != nullptr) account->OnReset.Remove(accountReset_);
    accountReset_ = {};
}

const std::string& AuthInfoProvider::InstallId() { return installId_->Value(); }

const std::string& AuthInfoProvider::DeviceId() {
    if (IsEmptyId(deviceId_->Value())) deviceId_->SetValue(DeviceUtil::GetOrGenerateUniqueDeviceId());
    return *deviceId_->Value();
}

const AuthInfoProvider::Text& AuthInfoProvider::RefreshToken() { return refreshToken_->Value(); }

void AuthInfoProvider::SetRefreshToken(Text token) { refreshToken_->SetValue(std::move(token)); }

const AuthInfoProvider::Text& AuthInfoProvider::AccountEmail() { return email_->Value(); }

void AuthInfoProvider::SetAccountEmail(Text email) {
    if (email_->Value() == email) return;
    email_->SetValue(std::move(email));
    AccountEmailChanged.Invoke(email_->Value());
}

bool AuthInfoProvider::LoggedIn() {
    const Text& email = AccountEmail();
    return email && !email->empty();
}

void AuthInfoProvider::SetEmailChallengeSessionData(std::string emailChallengeSession, std::string userName) {
    EmailChallengeSession = EmailChallengeSessionData{std::move(emailChallengeSession), std::move(userName)};
    LastEmailChallengeRequestTime = Platform::Time::realtimeSinceStartup();
}

void AuthInfoProvider::ResetAccountAuthInfo() {
    SetRefreshToken(std::nullopt);
    AccessTokens.reset();
    SetAccountEmail(std::nullopt);
    EmailChallengeSession.reset();
    LastEmailChallengeRequestTime = 0;
}

std::string AuthInfoProvider::MakeInstallId() {
    std::string id = DeviceUtil::GetAndroidId();
    if (IsEmptyId(id)) id = DeviceUtil::GetAdid();
    if (IsEmptyId(id)) id = Platform::DeviceInfo::UniqueIdentifier();
    return id;
}

void AuthInfoProvider::OnAccountReset() {
    JwtAccessToken.clear();
    ResetAccountAuthInfo();
    installId_->SetValue(MakeInstallId());
}

}  // namespace Corvane::Services
