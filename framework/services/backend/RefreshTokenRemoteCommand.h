#pragma once
// Renews the access tokens: GET "/auth/v3/refreshTokens?refresh_token=" + the stored refresh
// token, percent-encoded. Only to a backend host that may carry tokens (else refused, Error);
// a 401 forgets the refresh token, the access tokens and the account e-mail (the session is a
// guest's from now on) and ends the command at once.

#include "framework/services/backend/GuestSignUpRemoteCommandV3.h"

namespace Corvane::Services {

class RefreshTokenRemoteCommand : public GuestSignUpRemoteCommandV3 {
    PLATFORM_CLASS(RefreshTokenRemoteCommand, "Corvane.Services")

public:
    RefreshTokenRemoteCommand() = default;

protected:
    void CreateRequest() override;
    void TryEndWithError(const std::shared_ptr<Platform::HttpRequest>& response) override;
};

}  // namespace Corvane::Services
