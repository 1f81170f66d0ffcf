#pragma once
// Answers the held e-mail challenge with the parameter "Answer" (the e-mailed code): POST
// "/auth/v3/answer_email_challenge". Accepted, the account's tokens and e-mail are stored; a
// refused code (400) ends the command at once, taking the renewed session the server may send.

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "framework/services/backend/GuestSignUpRemoteCommandV3.h"
#include "framework/services/backend/RemoteCommandV3Base.h"

namespace Corvane::Services {

class AnswerEmailChallengeRemoteCommandV3 : public RemoteCommandV3Base {
    PLATFORM_CLASS(AnswerEmailChallengeRemoteCommandV3, "Corvane.Services")

public:
    static constexpr std::string_view AnswerParameter = "Answer";

    struct RequestData {
        std::string EmailChallengeSession;
        std::string UserName;
        std::string Answer;
        static constexpr auto JsonMembers() {
            using Platform::Json::Member;
            return std::tuple{Member("email_challenge_session", &RequestData::EmailChallengeSession),
                              Member("user_name", &RequestData::UserName), Member("answer", &RequestData::Answer)};
        }
    };
    struct ResponseData : GuestSignUpRemoteCommandV3::ResponseData {
        std::optional<std::string> Email;
        static constexpr auto JsonMembers() {
            return std::tuple_cat(GuestSignUpRemoteCommandV3::ResponseData::JsonMembers(),
                                  std::tuple{Platform::Json::Member("email", &ResponseData::Email)});
        }
    };
    struct ErrorWithChallengeSessionResponseV3 : ErrorResponseV3 {
        std::optional<std::string> EmailChallengeSession;
        std::optional<std::string> UserName;
        static constexpr auto JsonMembers() {
            using Platform::Json::Member;
            return std::tuple_cat(ErrorResponseV3::JsonMembers(),
                                  std::tuple{Member("email_challenge_session", &ErrorWithChallengeSessionResponseV3::EmailChallengeSession),
                                             Member("user_name", &ErrorWithChallengeSessionResponseV3::UserName)});
        }
    };

    AnswerEmailChallengeRemoteCommandV3() = default;

protected:
    void CreateRequest() override;
    void ProcessCommand() override;
    void TryEndWithError(const std::shared_ptr<Platform::HttpRequest>& response) override;
};

}  // namespace Corvane::Services
