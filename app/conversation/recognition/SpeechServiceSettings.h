#pragma once
// What the cloud recognizer needs that never belongs in the repository: the speech service's
// API key ("speechApiKey", none built in) and the hosts that may receive it and the child's voice
// ("speechHosts"; by default the default service address's host). Read once from the app's
// "secrets.json" (or set by the app or a test); the key is a log secret as soon as it is known.

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/storage/Json.h"

namespace Parlorama {

struct SpeechServiceSettings {
    static constexpr std::string_view FileName = "secrets.json";

    std::optional<std::string> speechApiKey = std::nullopt;
    std::optional<std::vector<std::string>> speechHosts = std::nullopt;

    // speechHosts, or the default address's host.
    std::vector<std::string> TrustedHosts() const;

    // Read at the first call: a missing or unreadable file gives none.
    static const SpeechServiceSettings& Get();
    static void Set(SpeechServiceSettings settings);
    // Forgotten by Engine::Reset too.
    static void Reset();

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("speechApiKey", &SpeechServiceSettings::speechApiKey),
                          Member("speechHosts", &SpeechServiceSettings::speechHosts)};
    }
};

}  // namespace Parlorama
