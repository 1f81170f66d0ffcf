#pragma once
// The app's settings command: POST "/" + application id + "/userservice/v3/settings/" with the
// platform, the app's version and the test flag. The answer's platform settings, promoted apps
// and version settings replace the account's stored ones as wholes, absent ones included, in
// that order. An answer that is no JSON object is a ParsingError and changes nothing stored.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/shell/account/PlatformSettings.h"
#include "app/shell/account/VersionSettings.h"
#include "framework/services/account/ServerSettings.h"
#include "framework/services/backend/RemoteCommandV3Base.h"
#include "platform/runtime/Type.h"
#include "platform/storage/Json.h"

namespace Parlorama {

class RemoteCommandGetSettings : public Corvane::Services::RemoteCommandV3Base {
    PLATFORM_CLASS(RemoteCommandGetSettings, "Parlorama")

public:
    static constexpr std::string_view Path = "/userservice/v3/settings/";

    struct RequestData {
        std::string Platform;
        std::string Version;
        bool Test = false;

        static constexpr auto JsonMembers() {
            using ::Platform::Json::Member;
            return std::tuple{Member("platform", &RequestData::Platform), Member("version", &RequestData::Version),
                              Member("test", &RequestData::Test)};
        }
    };

    struct ResponseData {
        // Not used.
        std::string Platform;
        std::string Version;
        std::shared_ptr<Brindlewick::Core::VersionSettings> VersionSettings;
        std::shared_ptr<std::vector<Corvane::Playforge::Account::CrossPromoApp>> CrossPromoApps;
        std::shared_ptr<Parlorama::PlatformSettings> PlatformSettings;

        static constexpr auto JsonMembers() {
            using ::Platform::Json::Member;
            return std::tuple{Member("platform", &ResponseData::Platform), Member("version", &ResponseData::Version),
                              Member("versionSettings", &ResponseData::VersionSettings),
                              Member("crossPromoApps", &ResponseData::CrossPromoApps),
                              Member("platformSettings", &ResponseData::PlatformSettings)};
        }
    };

    RemoteCommandGetSettings() = default;

protected:
    void CreateRequest() override;
    void ProcessCommand() override;
};

}  // namespace Parlorama
