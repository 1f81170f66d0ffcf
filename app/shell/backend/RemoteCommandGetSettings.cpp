/*
 * Asks the server for the settings and writes the answer into the account. The reply is parsed and
 * converted in full before the account is touched, so a reply that fails on the way leaves the
 * stored records alone. The ParloramaAccount must be in the Permanent layer by the time the reply
 * is processed.
 */
#include "app/shell/backend/RemoteCommandGetSettings.h"

#include <utility>

#include "app/shell/account/ParloramaAccount.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/EngineUtil.h"
#include "platform/engine/Application.h"
#include "platform/runtime/Exceptions.h"

namespace Parlorama {

void RemoteCommandGetSettings::CreateRequest() {
    const auto uri = EndpointWithPath(ServicePrefix() + std::string(Path));
    // Without an address or a request object the method returns early and no request is set.
    if (!uri) return;
    auto request = CreateHttpRequest(*uri, ::Platform::HttpMethod::Post, true, false);
    if (!request) return;
    RequestData data;
    data.Platform = std::string(Kestrel::Engine::EngineUtil::PlatformName());
    data.Version = ::Platform::Application::version();
    data.Test = false;
    request->SetRawBody(SerializeJson(data));
    SetRequest(std::move(request));
}

void RemoteCommandGetSettings::ProcessCommand() {
    const std::string body = GetJsonResult();
    Log(::Platform::LogType::Log, Name() + " Json received " + body);
    const ::Platform::Json::Value reply = ::Platform::Json::Parse(body);
    // Anything but an object would clear every record.
    if (!reply.is_object()) throw ::Platform::FormatException("The settings reply is no JSON object");
    ResponseData response = ::Platform::Json::FromValue<ResponseData>(reply);

    auto* account = Kestrel::Service::ServiceContainer::PermanentServices().TryGetService<ParloramaAccount>();
    if (account == nullptr) throw ::Platform::InvalidOperationException("No ParloramaAccount keeps the settings");
    // A member absent from the reply is a null pointer here, and storing it clears the old record;
    // the reply {} therefore clears all three.
    account->PlatformSettings()->SetValue(std::move(response.PlatformSettings));
    account->CrossPromoApps()->SetValue(std::move(response.CrossPromoApps));
    account->VersionSettings()->SetValue(std::move(response.VersionSettings));
}

}  // namespace Parlorama
