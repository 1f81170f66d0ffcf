#include "framework/services/backend/BackendEndpoints.h"

#include <algorithm>
#include <vector>

namespace Corvane::Services {
namespace {

std::vector<std::string> seamHosts;
std::vector<std::string> ConfiguredHosts() { return seamHosts; }

}  // namespace

bool BackendEndpoints::MayCarryTokens(const Platform::Url& url) {
    const std::string scheme = url.Scheme();
    if (scheme != "https" && !(scheme == "http" && url.IsLoopback())) return false;
    const std::vector<std::string> hosts = ConfiguredHosts();
    return std::find(hosts.begin(), hosts.end(), url.Host()) != hosts.end();
}

std::string BackendEndpoints::ApplicationId() { return {}; }

void SetTrustedHostsSeam(std::vector<std::string> hosts) { seamHosts = std::move(hosts); }
std::vector<std::vector<std::string>>& BackendAnalytics::Recorded() { static std::vector<std::vector<std::string>> r; return r; }
void BackendAnalytics::TrackConnectionError(const std::string& a, const std::string& b, const std::string& c) { Recorded().push_back({a, b, c}); }
Platform::EventToken BackendAccount::SubscribeReset(std::function<void()>) { return {}; }
void BackendAccount::UnsubscribeReset(Platform::EventToken) {}

}  // namespace Corvane::Services
