#pragma once
// Obtains a guest session: POST "/auth/v3/guestSignUp" with the install id; the answer's refresh
// token is stored and its access tokens held.

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "framework/services/backend/RemoteCommandV2Base.h"

namespace Corvane::Services {

class GuestSignUpRemoteCommandV3 : public RemoteCommandV2Base {
    PLATFORM_CLASS(GuestSignUpRemoteCommandV3, "Corvane.Services")

public:
    struct RequestData {
        std::string InstallId;
        static constexpr auto JsonMembers() { return std::tuple{Platform::Json::Member("install_id", &RequestData::InstallId)}; }
    };

    // Also the refresh answer and the token part of the e-mail challenge's answer.
    struct ResponseData {
        std::optional<std::string> RefreshToken;
        std::optional<std::string> AccessToken;
        std::optional<std::string> IdToken;
        std::int32_t ExpiresInSec = 0;
        static constexpr auto JsonMembers() {
            using Platform::Json::Member;
            return std::tuple{Member("refresh_token", &ResponseData::RefreshToken), Member("access_token", &ResponseData::AccessToken),
                              Member("id_token", &ResponseData::IdToken), Member("expires_in", &ResponseData::ExpiresInSec)};
        }
    };

    GuestSignUpRemoteCommandV3() = default;

    // The three tokens of an answer, or the reason they cannot be taken; stores them (and hands
    // them to the log's secrets) only when all three are there.
    static std::optional<std::string> StoreTokens(AuthInfoProvider& auth, const ResponseData& data);

protected:
    void CreateRequest() override;
    void ProcessCommand() override;
};

}  // namespace Corvane::Services
