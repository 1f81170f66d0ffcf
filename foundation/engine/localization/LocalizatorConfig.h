#pragma once
// The localization settings: the texts providers (child assets), a language to force in the
// editor, and whether duplicated text ids are reported.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/services/ILogger.h"
#include "foundation/engine/assets/ChildAssetProperty.h"
#include "foundation/engine/assets/ConfigAssetSingleton.h"
#include "foundation/engine/localization/ILocalizatorTextsProvider.h"
#include "foundation/engine/localization/LanguageInfo.h"
#include "platform/engine/DataAsset.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine::Localization {

class LocalizatorProvidersChildAssetProperty final : public ChildAssetPropertyT<ILocalizatorTextsProvider> {
public:
    PLATFORM_STRUCT(LocalizatorProvidersChildAssetProperty, "Kestrel.Engine.Localization", PLATFORM_FIELD(_items, PLATFORM_PROTECTED))

    using ChildAssetPropertyT::ChildAssetPropertyT;
};

class LocalizatorConfig : public Platform::DataAssetT<LocalizatorConfig, ConfigAssetSingleton<LocalizatorConfig>>,
                          public virtual ILogger {
    PLATFORM_CLASS(LocalizatorConfig, "Kestrel.Engine.Localization", PLATFORM_INTERFACES(ILogger), PLATFORM_FIELD(_isLogging),
                   PLATFORM_FIELD(_localizatorTextsProviders), PLATFORM_FIELD(_languageOverride), PLATFORM_FIELD(ShowDuplicates))

public:
    static constexpr std::string_view AssetFileName = "Localization/LocalizatorConfig";
    static constexpr std::string_view AssetMenuName = "Localization/LocalizatorConfig";

    LocalizatorConfig() = default;
    LocalizatorConfig(const LocalizatorConfig&) = default;

    bool IsLogging() const override { return _isLogging; }
    void SetIsLogging(bool isLogging) override { _isLogging = isLogging; }

    // The providers of the child list (null where a child is absent); empty when the list or
    // its items are missing.
    std::vector<ILocalizatorTextsProvider*> LocalizatorTextsProviders() const;
    // The known language named by _languageOverride; null when there is none.
    std::shared_ptr<LanguageInfo> LanguageOverride() const;
    // How well the language fits the device, for tools: 200 for the name "EMPTY" (any case), 0
    // for an unknown name, 100 when its tag is the locale identifier, 50 when it is the language
    // code, 40 when it begins with the code, 25 when the name is the system language's, else 0.
    int GetLanguageValue(std::string_view languageName) const;

    // Editor-set values.
    bool _isLogging = false;
    LocalizatorProvidersChildAssetProperty _localizatorTextsProviders;
    // Editor only.
    std::string _languageOverride;
    bool ShowDuplicates = false;
};

}  // namespace Kestrel::Engine::Localization
