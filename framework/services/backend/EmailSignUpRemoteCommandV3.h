#pragma once
// Starts an e-mail code challenge for the parameter "Email": POST "/auth/v3/" + MethodName; the
// answer's challenge session is held for the answer command.

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "framework/services/backend/RemoteCommandV3Base.h"

namespace Corvane::Services {

class EmailSignUpRemoteCommandV3 : public RemoteCommandV3Base {
    PLATFORM_CLASS(EmailSignUpRemoteCommandV3, "Corvane.Services")

public:
    static constexpr std::string_view EmailParameter = "Email";

    struct RequestData {
        std::string Email;
        static constexpr auto JsonMembers() { return std::tuple{Platform::Json::Member("email", &RequestData::Email)}; }
    };
    struct ResponseData {
        std::optional<std::string> EmailChallengeSession;
        std::optional<std::string> UserName;
        static constexpr auto JsonMembers() {
            using Platform::Json::Member;
            return std::tuple{Member("email_challenge_session", &ResponseData::EmailChallengeSession),
                              Member("user_name", &ResponseData::UserName)};
        }
    };

    EmailSignUpRemoteCommandV3() = default;

protected:
    virtual std::string_view MethodName() const { return "existing_user_email_sign_up"; }
    void CreateRequest() override;
    void ProcessCommand() override;
};

class EmailSignInRemoteCommandV3 : public EmailSignUpRemoteCommandV3 {
    PLATFORM_CLASS(EmailSignInRemoteCommandV3, "Corvane.Services")

public:
    EmailSignInRemoteCommandV3() = default;

protected:
    std::string_view MethodName() const override { return "email_sign_in"; }
};

}  // namespace Corvane::Services
