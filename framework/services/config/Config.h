#pragma once
// The framework's configuration asset ("Configs/Config"): the environment settings in force
// (backend endpoints, offline mode, debug buttons...), the localization and application settings,
// and the switch between the main and the test list of backend endpoints, stored as the
// preference "RemoteEndPointIndex".
//
// Backend endpoints are https, or http to a loopback host (tests); the endpoint lookup warns once
// per other entry, since tokens would cross the network in the clear there.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/components/localization/LocalizationConfig.h"
#include "foundation/engine/assets/ConfigAssetSingleton.h"
#include "framework/services/config/ApplicationConfig.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Corvane::Services {

// Where asset bundles come from inside the editor; a device build always has RemoteBundles.
enum class BundleAssetsSourceInEditor { EngineDatabase = 0, LocalBundles = 1, RemoteBundles = 2 };
PLATFORM_ENUM(BundleAssetsSourceInEditor, "Corvane.Services", EngineDatabase, LocalBundles, RemoteBundles)

// The editor's choice of bundle source; nothing outside the editor reads it.
struct ConfigDebugFlags {
    ConfigDebugFlags() = delete;
    static inline BundleAssetsSourceInEditor BundleAssetsSource = BundleAssetsSourceInEditor::RemoteBundles;
};

// The settings of one environment (release or development).
class EnvSpecificConfig : public Platform::DataAssetT<EnvSpecificConfig> {
public:
    // The test list of backend endpoints.
    struct RemotePointSettings {
        PLATFORM_STRUCT(RemotePointSettings, "Corvane.Services", PLATFORM_FIELD(remoteServiceEndPoints))

        // Base URLs of the staging backend: by host name and by address.
        std::vector<std::string> remoteServiceEndPoints{"https://staging-api.brindlewick.example/api/", "https://192.0.2.10/api/"};

        const std::vector<std::string>& ServiceEndPoints() const noexcept { return remoteServiceEndPoints; }
    };

    PLATFORM_CLASS(EnvSpecificConfig, "Corvane.Services", PLATFORM_FIELD(crossPromoDebugMode), PLATFORM_FIELD(offlineMode),
                   PLATFORM_FIELD(internetConnectionWaitTimout), PLATFORM_FIELD(enableDebugButtons),
                   PLATFORM_FIELD(productDisplayName), PLATFORM_FIELD(additionalEmbeddedBundles),
                   PLATFORM_FIELD(remoteServiceEndPoints), PLATFORM_FIELD(additionalRemotePointSettings),
                   PLATFORM_FIELD(trustedBackendHosts))

public:
    static constexpr std::string_view AssetFileName = "EnvSpecificConfig";
    static constexpr std::string_view AssetMenuName = "Configs/EnvSpecificConfig";

    EnvSpecificConfig() = default;
    EnvSpecificConfig(const EnvSpecificConfig&) = default;

    bool CrossPromoDebugMode() const noexcept { return crossPromoDebugMode; }
    bool OfflineMode() const noexcept { return offlineMode; }
    float InternetConnectionWaitTimout() const noexcept { return internetConnectionWaitTimout; }
    bool EnableDebugButtons() const noexcept { return enableDebugButtons; }
    const std::string& ProductDisplayName() const noexcept { return productDisplayName; }
    const std::vector<std::string>& AdditionalEmbeddedBundles() const noexcept { return additionalEmbeddedBundles; }
    void SetAdditionalEmbeddedBundles(std::vector<std::string> bundles) { additionalEmbeddedBundles = std::move(bundles); }
    const std::vector<std::string>& RemoteServiceEndPoints() const noexcept { return remoteServiceEndPoints; }
    const RemotePointSettings& AdditionalRemoteServiceEndPoint() const noexcept { return additionalRemotePointSettings; }
    const std::vector<std::string>& TrustedBackendHosts() const noexcept { return trustedBackendHosts; }
    static Corvane::Services::BundleAssetsSourceInEditor BundleAssetsSourceInEditor() noexcept {
        return Corvane::Services::BundleAssetsSourceInEditor::RemoteBundles;
    }

    bool crossPromoDebugMode = false;
    // The backend client runs none of its loops.
    bool offlineMode = false;
    float internetConnectionWaitTimout = 15;
    // Debug buttons and the internal-tester state for everyone.
    bool enableDebugButtons = false;
    std::string productDisplayName;
    std::vector<std::string> additionalEmbeddedBundles;
    // The main list: base URLs of the backend.
    std::vector<std::string> remoteServiceEndPoints;
    RemotePointSettings additionalRemotePointSettings;
    // Host names besides those of the two endpoint lists that backend tokens may be sent to.
    std::vector<std::string> trustedBackendHosts;
};

// The two environments the editor chooses from.
struct EnvConfigSettings {
    PLATFORM_STRUCT(EnvConfigSettings, "Corvane.Services", PLATFORM_FIELD(Release), PLATFORM_FIELD(Develpment))

    Platform::Ref<EnvSpecificConfig> Release;
    Platform::Ref<EnvSpecificConfig> Develpment;
};

// One app-store localization of the other phone system; nothing reads it on Android.
struct IosLocalizationConfigItem {
    PLATFORM_STRUCT(IosLocalizationConfigItem, "Corvane.Services", PLATFORM_FIELD(LanguageName), PLATFORM_FIELD(Code))

    std::string LanguageName;
    std::string Code;
};

class IosLocalizationsConfig : public Platform::DataAssetT<IosLocalizationsConfig> {
    PLATFORM_CLASS(IosLocalizationsConfig, "Corvane.Services", PLATFORM_FIELD(Items))

public:
    static constexpr std::string_view AssetFileName = "IosLocalizationsConfig";
    static constexpr std::string_view AssetMenuName = "Configs/IosLocalizationsConfig";

    IosLocalizationsConfig() = default;
    IosLocalizationsConfig(const IosLocalizationsConfig&) = default;

    std::vector<IosLocalizationConfigItem> Items;
};

class Config : public Platform::DataAssetT<Config, Kestrel::Engine::ConfigAssetSingleton<Config>> {
    PLATFORM_CLASS(Config, "Corvane.Services", PLATFORM_FIELD(assetBundleVersion), PLATFORM_FIELD(specificConfig),
                   PLATFORM_FIELD(envConfig), PLATFORM_FIELD(envConfigSettings), PLATFORM_FIELD(iosLocalizationsConfig),
                   PLATFORM_FIELD(localizationConfig), PLATFORM_FIELD(applicationConfig),
                   PLATFORM_FIELD(supportEmail), PLATFORM_FIELD(helpPageUrl))

public:
    static constexpr std::string_view Filename = "Configs/Config";
    static constexpr std::string_view Menuname = "Configs/Config";
    static constexpr std::string_view AssetFileName = Filename;
    static constexpr std::string_view AssetMenuName = Menuname;
    // The preference of the test-server switch.
    static constexpr std::string_view RemoteEndPointIndex_PrefsKey = "RemoteEndPointIndex";

    Config() = default;
    Config(const Config&) = default;

    // Forwarded from the environment settings in force; their defaults without any.
    float InternetConnectionWaitTimout() const;
    bool EnableDebugButtons() const;
    std::string ProductDisplayName() const;
    std::vector<std::string> AdditionalEmbeddedBundles() const;
    EnvSpecificConfig::RemotePointSettings AdditionalRemoteServiceEndPoint() const;

    const EnvConfigSettings& EnvConfigs() const noexcept { return envConfigSettings; }
    // The environment settings in force; null when none is chosen.
    EnvSpecificConfig* EnvConfig() const noexcept { return envConfig.Get(); }
    void SetCurrentEnvConfig(EnvSpecificConfig* config) { envConfig = config; }
    Brindlewick::Lib::Localization::LocalizationConfigBase* LocalizationConfig() const noexcept { return localizationConfig.Get(); }
    Corvane::Services::IosLocalizationsConfig* GetIosLocalizationsConfig() const noexcept { return iosLocalizationsConfig.Get(); }
    Corvane::Services::ApplicationConfig* GetApplicationConfig() const noexcept { return applicationConfig.Get(); }
    std::int32_t AssetBundleVersion() const noexcept { return assetBundleVersion; }
    static Corvane::Services::BundleAssetsSourceInEditor BundleAssetsSourceInEditor() noexcept {
        return Corvane::Services::BundleAssetsSourceInEditor::RemoteBundles;
    }
    static bool EmulateBundleLoadingInEditor() noexcept { return false; }

    // The release environment is in force.
    bool IsLiveConfig() const noexcept;
    // Development when true, else release.
    void SetEnvConfig(bool isDebugEnvConfig);

    // The stored switch is on and the test list of the settings in force is not empty.
    static bool IsTestServer();
    // The test list when IsTestServer, else the main list of the settings in force (empty
    // without a configuration); read anew at every call, so a switch shows at the next lookup.
    static std::vector<std::string> GetRemoteServiceEndPoint();
    // Toggles the stored switch between 0 and 1 and saves the preferences at once.
    static void SwitchServer();

    std::int32_t assetBundleVersion = 1;
    // For the app's own use; the framework does not read it.
    Platform::Ref<Platform::DataAsset> specificConfig;
    Platform::Ref<EnvSpecificConfig> envConfig;
    EnvConfigSettings envConfigSettings;
    Platform::Ref<IosLocalizationsConfig> iosLocalizationsConfig;
    Platform::Ref<Brindlewick::Lib::Localization::LocalizationConfigBase> localizationConfig;
    Platform::Ref<ApplicationConfig> applicationConfig;
    // The maker's support address, which parents copy at the parental gate.
    std::string supportEmail;
    // The maker's help page, opened from the connection-error window behind the parental gate.
    std::string helpPageUrl;

    const std::string& SupportEmail() const noexcept { return supportEmail; }
    const std::string& HelpPageUrl() const noexcept { return helpPageUrl; }
};

}  // namespace Corvane::Services
