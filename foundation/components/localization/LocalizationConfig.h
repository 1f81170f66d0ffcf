#pragma once
// The language list of the settings screens: each interface language with the picture of its
// flag. The screens find a language's flag by its name as the texts files write it.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Brindlewick::Lib::Localization {

// The type under which the framework's configuration exposes the language list.
class LocalizationConfigBase : public Platform::DataAsset {
    PLATFORM_CLASS(LocalizationConfigBase, "Brindlewick.Lib.Localization")

public:
    virtual std::vector<std::string> GetLanguageName() const = 0;
    // Does nothing.
    virtual void ApplyLanguages(const std::vector<std::string>& enabledLanguages);

protected:
    LocalizationConfigBase() = default;
    LocalizationConfigBase(const LocalizationConfigBase&) = default;
};

// One entry: a language's name and its flag.
struct LocalizedFlags {
    PLATFORM_STRUCT(LocalizedFlags, "Brindlewick.Lib.Localization", PLATFORM_FIELD(Language), PLATFORM_FIELD(Sprite))

    std::string Language = "English";
    Platform::Ref<Platform::Sprite> Sprite;
};

class LocalizationConfig : public Platform::DataAssetT<LocalizationConfig, LocalizationConfigBase> {
    PLATFORM_CLASS(LocalizationConfig, "Brindlewick.Lib.Localization", PLATFORM_FIELD(_flagsSprites))

public:
    LocalizationConfig() = default;
    LocalizationConfig(const LocalizationConfig&) = default;

    // The language of every entry, in list order.
    std::vector<std::string> GetLanguageName() const override;
    const std::vector<LocalizedFlags>& FlagsSprites() const noexcept { return _flagsSprites; }
    // The first entry of that language (exact name); null when the list has none.
    const LocalizedFlags* FindFlags(std::string_view language) const;

    // Editor-set.
    std::vector<LocalizedFlags> _flagsSprites;
};

}  // namespace Brindlewick::Lib::Localization
