#pragma once
// Commands that carry the JSON content headers and, when asked, the older "x-jwt-token".

#include <memory>
#include <string_view>

#include "framework/services/account/AuthInfoProvider.h"
#include "framework/services/backend/RemoteCommandBase.h"

namespace Corvane::Services {

class RemoteCommandV2Base : public RemoteCommandBase {
    PLATFORM_CLASS(RemoteCommandV2Base, "Corvane.Services", PLATFORM_ABSTRACT)

public:
    static constexpr std::string_view JwtTokenHeaderName = "x-jwt-token";

protected:
    // Takes the AuthInfoProvider of the "Permanent" layer (null when there is none).
    RemoteCommandV2Base();

    // A request for the URL and method with "Content-Type" and "Accept" "application/json" when
    // asked, and the JWT token when asked and the URL may carry tokens.
    virtual std::shared_ptr<Platform::HttpRequest> CreateHttpRequest(const Platform::Url& uri, Platform::HttpMethod method,
                                                                     bool addContentHeaders, bool addJwtToken);
    // The answer's first "x-jwt-token" becomes the held JWT token.
    void ReadAccessToken();

    AuthInfoProvider* AuthInfo() const noexcept { return authInfoProvider_; }

private:
    AuthInfoProvider* authInfoProvider_;
};

}  // namespace Corvane::Services
