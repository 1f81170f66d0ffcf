/*
 * Answers questions about the environment settings in force. The instance methods read their own
 * object's envConfig and fall back to a default when it is null, while the static lookups start
 * from Config::Instance and accept that there may be none. The endpoint lookup joins that
 * environment with the stored switch, logs the entries of the chosen list that would travel in the
 * clear, and returns the list unfiltered.
 */
#include "framework/services/config/Config.h"

#include <set>

#include "platform/engine/Debug.h"
#include "platform/engine/FrameHooks.h"
#include "platform/net/Url.h"
#include "platform/storage/Preferences.h"

namespace Corvane::Services {

namespace {

// The environment settings in force, or null.
EnvSpecificConfig* CurrentEnv() {
    Config* config = Config::Instance();
    return config != nullptr ? config->EnvConfig() : nullptr;
}

// Text that does not parse as a URL counts as failing the check, so it is reported as well.
bool IsSafeEndpoint(const std::string& url) {
    const std::optional<Platform::Url> parsed = Platform::Url::Parse(url);
    if (!parsed) return false;
    const std::string scheme = parsed->Scheme();
    return scheme == "https" || (scheme == "http" && parsed->IsLoopback());
}

// Each unsafe endpoint text is reported once per run (Engine::Reset forgets them).
void WarnUnsafe(const std::vector<std::string>& endpoints) {
    // Keyed by the full text, query included: two entries that differ only in their query give two
    // warnings, though the logged text is the same.
    static std::set<std::string> reported;
    // A static initializer runs once, so the reset hook is registered on the first call only.
    static const bool forgetOnReset = (Platform::FrameHooks::AddReset([] { reported.clear(); }), true);
    static_cast<void>(forgetOnReset);
    for (const std::string& url : endpoints) {
        if (IsSafeEndpoint(url) || !reported.insert(url).second) continue;
        Platform::Debug::LogWarning("[Config] The backend endpoint " + std::string(Platform::WithoutQuery(url)) +
                                    " is neither https nor http to a loopback host: what is sent there travels in the clear.");
    }
}

}  // namespace

float Config::InternetConnectionWaitTimout() const {
    return envConfig ? envConfig->InternetConnectionWaitTimout() : 15.0f;
}

bool Config::EnableDebugButtons() const { return envConfig && envConfig->EnableDebugButtons(); }

std::string Config::ProductDisplayName() const { return envConfig ? envConfig->ProductDisplayName() : std::string(); }

std::vector<std::string> Config::AdditionalEmbeddedBundles() const {
    return envConfig ? envConfig->AdditionalEmbeddedBundles() : std::vector<std::string>{};
}

// Without an environment this is not empty: a default RemotePointSettings carries its two built-in
// URLs.
EnvSpecificConfig::RemotePointSettings Config::AdditionalRemoteServiceEndPoint() const {
    return envConfig ? envConfig->AdditionalRemoteServiceEndPoint() : EnvSpecificConfig::RemotePointSettings{};
}

bool Config::IsLiveConfig() const noexcept {
    EnvSpecificConfig* current = envConfig.Get();
    // The null test matters when no Release is set either; two nulls would otherwise compare equal
    // and count as live.
    return current != nullptr && current == envConfigSettings.Release.Get();
}

void Config::SetEnvConfig(bool isDebugEnvConfig) {
    envConfig = isDebugEnvConfig ? envConfigSettings.Develpment : envConfigSettings.Release;
}

bool Config::IsTestServer() {
    // Any stored value other than 0 counts as on; a missing key reads as 0.
    if (Platform::Preferences::GetInt(RemoteEndPointIndex_PrefsKey, 0) == 0) return false;
    const EnvSpecificConfig* env = CurrentEnv();
    return env != nullptr && !env->AdditionalRemoteServiceEndPoint().ServiceEndPoints().empty();
}

std::vector<std::string> Config::GetRemoteServiceEndPoint() {
    const EnvSpecificConfig* env = CurrentEnv();
    if (env == nullptr) return {};
    const std::vector<std::string>& endpoints =
        IsTestServer() ? env->AdditionalRemoteServiceEndPoint().ServiceEndPoints() : env->RemoteServiceEndPoints();
    WarnUnsafe(endpoints);
    return endpoints;
}

void Config::SwitchServer() {
    const bool onMain = Platform::Preferences::GetInt(RemoteEndPointIndex_PrefsKey, 0) == 0;
    Platform::Preferences::SetInt(RemoteEndPointIndex_PrefsKey, onMain ? 1 : 0);
    Platform::Preferences::Save();
}

}  // namespace Corvane::Services
