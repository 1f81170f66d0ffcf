#pragma once
// - ParloramaConfig: the app's own configuration ("Configs/ParloramaConfig"): the menu scene, the
//   main-menu bundle, the bundles loaded first and the call-parents voice. A missing asset reads
//   as null (its users get nothing to play or compare).
// - BuildConfig: the build's configuration ("Configs/BuildConfig"): where story bundles live in
//   the cloud project, the embedded bundles and the prefixes of level bundles. Nothing at run
//   time reads it; a missing asset throws.

#include <string>
#include <string_view>
#include <vector>

#include "app/conversation/sound/LocalizedAudio.h"
#include "app/shell/config/ConfigRecords.h"
#include "foundation/engine/assets/AssetReference.h"
#include "foundation/engine/assets/ConfigAssetSingleton.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"
#include "platform/storage/Files.h"

namespace Parlorama {

class ParloramaConfig : public Platform::DataAssetT<ParloramaConfig, Kestrel::Engine::ConfigAssetSingleton<ParloramaConfig>> {
    PLATFORM_CLASS(ParloramaConfig, "Parlorama", PLATFORM_FIELD(_menuScene), PLATFORM_FIELD(_mainMenuBundleReference),
                   PLATFORM_FIELD(_priorityLoadedBundles), PLATFORM_FIELD(_callParentsSounds))

public:
    static constexpr std::string_view Filename = "Configs/ParloramaConfig";
    static constexpr std::string_view Menuname = "Configs/ParloramaConfig";
    static constexpr std::string_view AssetFileName = Filename;

    ParloramaConfig() = default;
    ParloramaConfig(const ParloramaConfig&) = default;

    const Kestrel::Engine::SceneReference& MenuScene() const noexcept { return _menuScene; }
    const AssetBundleReference& MainMenuBundleReference() const noexcept { return _mainMenuBundleReference; }
    const std::vector<std::string>& PriorityLoadedBundles() const noexcept { return _priorityLoadedBundles; }
    LocalizedAudioSound* CallParentsSounds() const noexcept { return _callParentsSounds.Get(); }

    // Appends the menu scene's path (for the build's scene list).
    void GetScenesInBuild(std::vector<std::string>& results, bool omitEditor) const;

    // Editor-set.
    Kestrel::Engine::SceneReference _menuScene;
    AssetBundleReference _mainMenuBundleReference;
    std::vector<std::string> _priorityLoadedBundles;
    Platform::Ref<LocalizedAudioSound> _callParentsSounds;
};

// The build's configuration is missing from the packed resources.
class ConfigFileNotFoundException : public Platform::FileNotFoundException {
public:
    ConfigFileNotFoundException(std::string message, std::string fileName)
        : FileNotFoundException(std::move(message)), _fileName(std::move(fileName)) {}
    const std::string& FileName() const noexcept { return _fileName; }

private:
    std::string _fileName;
};

class BuildConfig : public Platform::DataAssetT<BuildConfig> {
    PLATFORM_CLASS(BuildConfig, "Parlorama", PLATFORM_FIELD(_projectCloudPath), PLATFORM_FIELD(_embeddedBundles),
                   PLATFORM_FIELD(_levelBundlesPrefixes))

public:
    static constexpr std::string_view ResourceName = "Configs/BuildConfig";

    BuildConfig() = default;
    BuildConfig(const BuildConfig&) = default;

    // Loaded on first use and kept (Engine::Reset forgets it). ConfigFileNotFoundException
    // "Couldn't find a Config file in a Resources folder" naming
    // "Assets/Resources/Configs/BuildConfig.asset" when the resources have none.
    static BuildConfig& Instance();

    const std::string& ProjectCloudPath() const noexcept { return _projectCloudPath; }
    const std::vector<std::string>& EmbeddedBundles() const noexcept { return _embeddedBundles; }
    void SetEmbeddedBundles(std::vector<std::string> bundles) { _embeddedBundles = std::move(bundles); }
    const std::vector<std::string>& LevelBundlesPrefixes() const noexcept { return _levelBundlesPrefixes; }

    // Editor-set.
    std::string _projectCloudPath = "StoriesBundles/";
    std::vector<std::string> _embeddedBundles;
    std::vector<std::string> _levelBundlesPrefixes;
};

}  // namespace Parlorama
