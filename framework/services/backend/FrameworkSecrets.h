#pragma once
// Values the framework needs that never belong in the repository: read once from "secrets.json"
// in the app's data folder (or set by the app or a test). Each is handed to the log's secrets as
// soon as it is known, so no line shows it.

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/storage/Json.h"

namespace Corvane::Services {

class FrameworkSecrets {
public:
    static constexpr std::string_view FileName = "secrets.json";

    struct Values {
        // 16 ASCII characters, equal to the backend's.
        std::optional<std::string> loginPassPhrase = std::nullopt;
        // The older analytics collector: its host name (no scheme, no path) and analytics key.
        std::optional<std::string> analyticsHost = std::nullopt;
        std::optional<std::string> analyticsKey = std::nullopt;
        // The analytics key of the newer collector's "Default" connection.
        std::optional<std::string> newAnalyticsKey = std::nullopt;
        // The vendor kits' keys: product analytics, the attribution kit's developer key and the
        // install tracker's app token.
        std::optional<std::string> productAnalyticsKey = std::nullopt;
        std::optional<std::string> attributionDevKey = std::nullopt;
        std::optional<std::string> attributionAppToken = std::nullopt;
        // The recognition-log service's read side (the QA viewer): base addresses and API tokens
        // of its production and staging environments.
        std::optional<std::string> recognitionLogProductionUrl = std::nullopt;
        std::optional<std::string> recognitionLogProductionToken = std::nullopt;
        std::optional<std::string> recognitionLogStagingUrl = std::nullopt;
        std::optional<std::string> recognitionLogStagingToken = std::nullopt;
        static constexpr auto JsonMembers() {
            using Platform::Json::Member;
            return std::tuple{Member("loginPassPhrase", &Values::loginPassPhrase), Member("analyticsHost", &Values::analyticsHost),
                              Member("analyticsKey", &Values::analyticsKey), Member("newAnalyticsKey", &Values::newAnalyticsKey),
                              Member("productAnalyticsKey", &Values::productAnalyticsKey),
                              Member("attributionDevKey", &Values::attributionDevKey),
                              Member("attributionAppToken", &Values::attributionAppToken),
                              Member("recognitionLogProductionUrl", &Values::recognitionLogProductionUrl),
                              Member("recognitionLogProductionToken", &Values::recognitionLogProductionToken),
                              Member("recognitionLogStagingUrl", &Values::recognitionLogStagingUrl),
                              Member("recognitionLogStagingToken", &Values::recognitionLogStagingToken)};
        }
    };

    FrameworkSecrets() = delete;

    // Read at the first call; a missing file gives none (a warning), an unreadable one none (an error).
    static const Values& Get();
    static void Set(Values values);
    // Forgotten by Engine::Reset too.
    static void Reset();
};

}  // namespace Corvane::Services
