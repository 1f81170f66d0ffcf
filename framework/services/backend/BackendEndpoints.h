#pragma once
// Where the backend is, as far as the tokens are concerned: token headers and refresh tokens go
// only to hosts of the configured endpoint lists or of the environment's trustedBackendHosts,
// over https (or http to a loopback host), so that a stray or injected URL never receives them.

#include <string>
#include <string_view>
#include <vector>

#include "platform/net/Url.h"

namespace Corvane::Services {

class BackendEndpoints {
public:
    BackendEndpoints() = delete;

    static bool MayCarryTokens(const Platform::Url& url);
    // The hosts of the environment in force (lower case): its main and test endpoint lists and
    // trustedBackendHosts; none without a configuration.
    static std::vector<std::string> TrustedHosts();
    // The application id of the configuration, which user-service paths and the install id's
    // key begin with; "" without a configuration.
    static std::string ApplicationId();
};

}  // namespace Corvane::Services

