#include "framework/services/backend/RemoteCommandV2Base.h"

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/backend/BackendEndpoints.h"

namespace Corvane::Services {

RemoteCommandV2Base::RemoteCommandV2Base()
    : authInfoProvider_(Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<AuthInfoProvider>()) {}

std::shared_ptr<Platform::HttpRequest> RemoteCommandV2Base::CreateHttpRequest(const Platform::Url& uri, Platform::HttpMethod method,
                                                                              bool addContentHeaders, bool addJwtToken) {
    auto request = Platform::HttpRequest::Create(uri.ToString(), method);
    if (addContentHeaders) {
        request->AddHeader("Content-Type", "application/json");
        request->AddHeader("Accept", "application/json");
    }
    if (addJwtToken && authInfoProvider_ != nullptr && BackendEndpoints::MayCarryTokens(uri))
        request->AddHeader(std::string(JwtTokenHeaderName), authInfoProvider_->JwtAccessToken);
    return request;
}

void RemoteCommandV2Base::ReadAccessToken() {
    if (!Response() || authInfoProvider_ == nullptr) return;
    const auto token = Response()->FirstHeader(JwtTokenHeaderName);
    if (!token) return;
    Platform::Debug::AddSecret(*token);
    authInfoProvider_->JwtAccessToken = *token;
}

}  // namespace Corvane::Services
