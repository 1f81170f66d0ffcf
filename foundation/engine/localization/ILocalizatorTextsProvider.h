#pragma once

#include <string>

#include "foundation/core/util/TimeUtil.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine::Localization {

class LanguageInfo;

// Owns one localization texts file: tells the Localizator which languages it holds and fills
// one language with its texts on demand.
class ILocalizatorTextsProvider {
public:
    PLATFORM_INTERFACE(ILocalizatorTextsProvider, "Kestrel.Engine.Localization")

    virtual ~ILocalizatorTextsProvider() = default;

    // The name of the texts file.
    virtual std::string Id() const = 0;
    // The full path of the file's copy in the persistent data folder.
    virtual std::string FilePath() const = 0;
    // The date of the texts packed with this build (UTC).
    virtual TimeUtil::DateTime UpdateDate() = 0;
    // Reads the header rows and hands the languages to the Localizator; false when there is no text.
    virtual bool Load() = 0;
    // Adds the texts of one language.
    virtual void LoadLanguage(LanguageInfo& language) = 0;
    // Replaces the persistent copy with the built-in text.
    virtual void RewriteLocalizationFile() = 0;
};

}  // namespace Kestrel::Engine::Localization
