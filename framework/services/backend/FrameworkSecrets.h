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
        std::optional<std::string> loginPassPhrase;
        static constexpr auto JsonMembers() { return std::tuple{Platform::Json::Member("loginPassPhrase", &Values::loginPassPhrase)}; }
    };

    FrameworkSecrets() = delete;

    // Read at the first call; a missing file gives none (a warning), an unreadable one none (an error).
    static const Values& Get();
    static void Set(Values values);
    // Forgotten by Engine::Reset too.
    static void Reset();
};

}  // namespace Corvane::Services
