#pragma once
// The application configuration asset that the starter references and publishes before any
// service is made: the states' configurations, the UI root view's template, the localization
// settings (with the language flags) and the audio settings.

#include <vector>

#include "app/shell/state/StateConfig.h"
#include "app/shell/ui/UIController.h"
#include "foundation/components/localization/LocalizationConfig.h"
#include "foundation/engine/localization/LocalizatorConfig.h"
#include "framework/ui/audio/AudioService.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

struct UISettings {
    PLATFORM_STRUCT(UISettings, "Parlorama", PLATFORM_FIELD(UIInformer))

    // The UI root view's template.
    Platform::Ref<Parlorama::UIInformer> UIInformer;
};

struct LocalizationSettings {
    PLATFORM_STRUCT(LocalizationSettings, "Parlorama", PLATFORM_FIELD(Localization), PLATFORM_FIELD(Localizator))

    // Holds the language flag pictures.
    Platform::Ref<Brindlewick::Lib::Localization::LocalizationConfig> Localization;
    Platform::Ref<Kestrel::Engine::Localization::LocalizatorConfig> Localizator;
};

class AppConfig : public Platform::DataAssetT<AppConfig> {
    PLATFORM_CLASS(AppConfig, "Parlorama", PLATFORM_FIELD(_appStatesConfig), PLATFORM_FIELD(_uiSettings),
                   PLATFORM_FIELD(_localizationSettings), PLATFORM_FIELD(_audioSettings))

public:
    static constexpr std::string_view AssetFileName = "AppConfig";
    static constexpr std::string_view AssetMenuName = "Data/AppConfig";

    AppConfig() = default;
    AppConfig(const AppConfig&) = default;

    // The published configuration: null until a starter publishes one (and once it is destroyed).
    static AppConfig* Instance() noexcept { return _instance.Get(); }
    // Publishes this asset as Instance.
    void Init() { _instance = this; }

    // At most one configuration of each type.
    const std::vector<Platform::Ref<StateConfigBase>>& AppStatesConfig() const noexcept { return _appStatesConfig; }
    const UISettings& UI() const noexcept { return _uiSettings; }
    const LocalizationSettings& Localization() const noexcept { return _localizationSettings; }
    const Corvane::UI::AudioService::Settings& Audio() const noexcept { return _audioSettings; }

    // Editor-set.
    std::vector<Platform::Ref<StateConfigBase>> _appStatesConfig;
    UISettings _uiSettings;
    LocalizationSettings _localizationSettings;
    Corvane::UI::AudioService::Settings _audioSettings;

private:
    static inline Platform::Ref<AppConfig> _instance;
};

}  // namespace Parlorama
