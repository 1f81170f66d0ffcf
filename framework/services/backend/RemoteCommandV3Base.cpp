#include "framework/services/backend/RemoteCommandV3Base.h"

#include "framework/services/backend/BackendEndpoints.h"

namespace Corvane::Services {

std::shared_ptr<Platform::HttpRequest> RemoteCommandV3Base::CreateHttpRequest(const Platform::Url& uri, Platform::HttpMethod method,
                                                                              bool addContentHeaders, bool addJwtToken) {
    sentTokens_ = false;
    AuthInfoProvider* auth = AuthInfo();
    if (auth == nullptr || !auth->AccessTokens) return nullptr;
    auto request = RemoteCommandV2Base::CreateHttpRequest(uri, method, addContentHeaders, addJwtToken);
    if (BackendEndpoints::MayCarryTokens(uri)) {
        request->AddHeader(std::string(AccessTokenHeaderName), auth->AccessTokens->AccessToken);
        request->AddHeader(std::string(IdTokenHeaderName), auth->AccessTokens->IdToken);
        sentTokens_ = true;
    }
    return request;
}

void RemoteCommandV3Base::TryEndWithError(const std::shared_ptr<Platform::HttpRequest>& response) {
    const int status = response ? response->StatusCode() : 0;
    // A 401 to a request without the tokens says nothing about them.
    if (status == 401 && sentTokens_) {
        if (--tryAfterSuspendCount_ > 0) {
            if (AuthInfoProvider* auth = AuthInfo()) auth->AccessTokens.reset();
            Suspended.InvokeEach([this](const std::exception_ptr& error) { LogFailure("Suspended", error); }, *this);
            return;
        }
    }
    if ((status == 400 || status == 401 || status == 405 || status == 500) && !response->Body().empty()) {
        const auto message = GetServerMessageV3<ErrorResponseV3>(response);
        SetServerErrorMessage(message ? message->Message : std::nullopt);
        WarnServerMessage(status);
        if (status == 400) {
            EndWithError(response);
            return;
        }
    }
    RemoteCommandBase::TryEndWithError(response);
}

void RemoteCommandV3Base::WarnServerMessage(int status) {
    Log(Platform::LogType::Warning,
        Name() + " Error message received [" + std::to_string(status) + "] " + ServerErrorMessage().value_or(""));
}

}  // namespace Corvane::Services
