#include "framework/services/backend/AnswerEmailChallengeRemoteCommandV3.h"
#include "framework/services/backend/BackendEndpoints.h"
#include "framework/services/backend/EmailSignUpRemoteCommandV3.h"
#include "framework/services/backend/GuestSignUpRemoteCommandV3.h"
#include "framework/services/backend/RefreshTokenRemoteCommand.h"

namespace Corvane::Services {

using Platform::HttpMethod;
using Platform::HttpRequest;

// ---- Guest sign-up and refresh ---------------------------------------------------------------

std::optional<std::string> GuestSignUpRemoteCommandV3::StoreTokens(AuthInfoProvider& auth, const ResponseData& data) {
    for (const auto& [token, name] : {std::pair{&data.RefreshToken, "refresh_token"}, std::pair{&data.AccessToken, "access_token"},
                                      std::pair{&data.IdToken, "id_token"}}) {
        if (!*token || (*token)->empty()) return std::string("the answer has no ") + name;
    }
    for (const auto* token : {&data.RefreshToken, &data.AccessToken, &data.IdToken}) Platform::Debug::AddSecret(**token);
    auth.SetRefreshToken(*data.RefreshToken);
    auth.AccessTokens = AccessTokensCollection{*data.AccessToken, *data.IdToken, data.ExpiresInSec};
    return std::nullopt;
}

void GuestSignUpRemoteCommandV3::CreateRequest() {
    AuthInfoProvider* auth = AuthInfo();
    const auto uri = EndpointWithPath("auth/v3/guestSignUp");
    if (auth == nullptr || !uri) return;
    auto request = CreateHttpRequest(*uri, HttpMethod::Post, true, false);
    request->SetRawBody(SerializeJson(RequestData{auth->InstallId()}));
    SetRequest(std::move(request));
}

void GuestSignUpRemoteCommandV3::ProcessCommand() {
    const auto data = DeserializeJson<ResponseData>(GetJsonResult());
    if (auto problem = StoreTokens(*AuthInfo(), data)) SetParsingError(*problem);
}

void RefreshTokenRemoteCommand::CreateRequest() {
    AuthInfoProvider* auth = AuthInfo();
    const auto uri = EndpointWithPath("/auth/v3/refreshTokens");
    if (auth == nullptr || !uri || !auth->RefreshToken()) return;
    if (!BackendEndpoints::MayCarryTokens(*uri)) {
        EndRefused("Refused request to " + uri->Host());
        return;
    }
    Platform::Url target = *uri;
    target.AddQuery("refresh_token", *auth->RefreshToken());
    SetRequest(CreateHttpRequest(target, HttpMethod::Get, true, false));
}

void RefreshTokenRemoteCommand::TryEndWithError(const std::shared_ptr<HttpRequest>& response) {
    if (response && response->StatusCode() == 401) {
        if (AuthInfoProvider* auth = AuthInfo()) {
            auth->SetRefreshToken(std::nullopt);
            auth->AccessTokens.reset();
            // The account's session is gone with its refresh token: what follows is a guest's.
            auth->SetAccountEmail(std::nullopt);
        }
        EndWithError(response);
        return;
    }
    GuestSignUpRemoteCommandV3::TryEndWithError(response);
}

// ---- E-mail sign-up and sign-in --------------------------------------------------------------

void EmailSignUpRemoteCommandV3::CreateRequest() {
    const auto email = TextParameter(std::string(EmailParameter));
    const auto uri = EndpointWithPath("/auth/v3/" + std::string(MethodName()));
    if (!email || !uri) return;
    auto request = CreateHttpRequest(*uri, HttpMethod::Post, true, false);
    if (!request) return;
    request->SetRawBody(SerializeJson(RequestData{*email}));
    SetRequest(std::move(request));
}

void EmailSignUpRemoteCommandV3::ProcessCommand() {
    const auto data = DeserializeJson<ResponseData>(GetJsonResult());
    if (!data.EmailChallengeSession || data.EmailChallengeSession->empty()) {
        SetParsingError("the answer has no email_challenge_session");
        return;
    }
    Platform::Debug::AddSecret(*data.EmailChallengeSession);
    AuthInfo()->SetEmailChallengeSessionData(*data.EmailChallengeSession, data.UserName.value_or(""));
}

// ---- The challenge's answer ------------------------------------------------------------------

void AnswerEmailChallengeRemoteCommandV3::CreateRequest() {
    AuthInfoProvider* auth = AuthInfo();
    const auto answer = TextParameter(std::string(AnswerParameter));
    const auto uri = EndpointWithPath("/auth/v3/answer_email_challenge");
    if (auth == nullptr || !auth->EmailChallengeSession || !answer || !uri) return;
    Platform::Debug::AddSecret(*answer);
    auto request = CreateHttpRequest(*uri, HttpMethod::Post, true, false);
    if (!request) return;
    const EmailChallengeSessionData& session = *auth->EmailChallengeSession;
    request->SetRawBody(SerializeJson(RequestData{session.EmailChallengeSession, session.UserName, *answer}));
    SetRequest(std::move(request));
}

void AnswerEmailChallengeRemoteCommandV3::ProcessCommand() {
    const auto data = DeserializeJson<ResponseData>(GetJsonResult());
    AuthInfoProvider& auth = *AuthInfo();
    if (auto problem = GuestSignUpRemoteCommandV3::StoreTokens(auth, data)) {
        SetParsingError(*problem);
        return;
    }
    if (data.Email) auth.SetAccountEmail(*data.Email);
}

void AnswerEmailChallengeRemoteCommandV3::TryEndWithError(const std::shared_ptr<HttpRequest>& response) {
    if (!response || response->StatusCode() != 400 || response->Body().empty()) {
        RemoteCommandV3Base::TryEndWithError(response);
        return;
    }
    const auto error = GetServerMessageV3<ErrorWithChallengeSessionResponseV3>(response);
    SetServerErrorMessage(error ? error->Message : std::nullopt);
    if (error && error->EmailChallengeSession && error->UserName) {
        Platform::Debug::AddSecret(*error->EmailChallengeSession);
        if (AuthInfoProvider* auth = AuthInfo()) auth->SetEmailChallengeSessionData(*error->EmailChallengeSession, *error->UserName);
        Log(Platform::LogType::Warning, Name() + " Email challenge session updated");
    }
    WarnServerMessage(400);
    EndWithError(response);
}

}  // namespace Corvane::Services
