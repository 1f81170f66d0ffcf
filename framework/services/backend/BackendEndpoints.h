#pragma once
// Where the backend is, as far as the tokens are concerned: token headers and refresh tokens go
// only to hosts of the configured endpoint lists or of the environment's trustedBackendHosts,
// over https (or http to a loopback host), so that a stray or injected URL never receives them.

#include <string>
#include <string_view>

#include "platform/net/Url.h"

namespace Corvane::Services {

class BackendEndpoints {
public:
    BackendEndpoints() = delete;

    static bool MayCarryTokens(const Platform::Url& url);
    // The application id of the configuration, which user-service paths and the install id's
    // key begin with; "" without a configuration.
    static std::string ApplicationId();
};

}  // namespace Corvane::Services

// Seams until the configuration, the account and the analytics hub arrive.
#include <functional>
#include <vector>
#include "platform/runtime/Event.h"
namespace Corvane::Services {
class BackendAnalytics {
public:
    static void TrackConnectionError(const std::string& command, const std::string& code, const std::string& message);
    static std::vector<std::vector<std::string>>& Recorded();
};
void SetTrustedHostsSeam(std::vector<std::string> hosts);
class BackendAccount {
public:
    static Platform::EventToken SubscribeReset(std::function<void()> handler);
    static void UnsubscribeReset(Platform::EventToken token);
};
}  // namespace Corvane::Services
