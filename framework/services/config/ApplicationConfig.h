#pragma once
// The application's settings of the backend: its id, the service prefix of every user-service
// path and the prefix of the install-id key.

#include <string>
#include <string_view>

#include "platform/engine/DataAsset.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Corvane::Services {

class ApplicationConfig : public Platform::DataAssetT<ApplicationConfig> {
    PLATFORM_CLASS(ApplicationConfig, "Corvane.Services", PLATFORM_FIELD(ApplicationId), PLATFORM_FIELD(ApplicationNewId))

public:
    static constexpr std::string_view AssetFileName = "ApplicationConfig";
    static constexpr std::string_view AssetMenuName = "Configs/ApplicationConfig";

    ApplicationConfig() = default;
    ApplicationConfig(const ApplicationConfig&) = default;

    std::string ApplicationId;
    // The id the newer user services know the application by.
    std::string ApplicationNewId;
};

}  // namespace Corvane::Services
