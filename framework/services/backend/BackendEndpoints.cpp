#include "framework/services/backend/BackendEndpoints.h"

#include <algorithm>
#include <cctype>

#include "framework/services/config/Config.h"

namespace Corvane::Services {
namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void AddHosts(const std::vector<std::string>& urls, std::vector<std::string>& hosts) {
    for (const std::string& url : urls)
        if (const auto parsed = Platform::Url::Parse(url)) hosts.push_back(parsed->Host());
}

}  // namespace

std::vector<std::string> BackendEndpoints::TrustedHosts() {
    std::vector<std::string> hosts;
    const Config* config = Config::Instance();
    const EnvSpecificConfig* env = config != nullptr ? config->EnvConfig() : nullptr;
    if (env == nullptr) return hosts;
    AddHosts(env->RemoteServiceEndPoints(), hosts);
    AddHosts(env->AdditionalRemoteServiceEndPoint().ServiceEndPoints(), hosts);
    for (const std::string& host : env->TrustedBackendHosts()) hosts.push_back(Lower(host));
    return hosts;
}

bool BackendEndpoints::MayCarryTokens(const Platform::Url& url) {
    const std::string scheme = url.Scheme();
    if (scheme != "https" && !(scheme == "http" && url.IsLoopback())) return false;
    const std::vector<std::string> hosts = TrustedHosts();
    return std::find(hosts.begin(), hosts.end(), url.Host()) != hosts.end();
}

std::string BackendEndpoints::ApplicationId() {
    const Config* config = Config::Instance();
    const ApplicationConfig* application = config != nullptr ? config->GetApplicationConfig() : nullptr;
    return application != nullptr ? application->ApplicationId : std::string();
}

}  // namespace Corvane::Services
