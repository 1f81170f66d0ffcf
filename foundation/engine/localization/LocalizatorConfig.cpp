/*
 * Reads the provider list and rates languages against the device locale. Names are resolved
 * through Localizator::FindLanguage, which loads nothing, so until the headers are known a name
 * other than "EMPTY" rates 0.
 */
#include "foundation/engine/localization/LocalizatorConfig.h"

#include <algorithm>

#include "foundation/engine/localization/Localizator.h"
#include "platform/device/DeviceLocale.h"

namespace Kestrel::Engine::Localization {

namespace {

bool IsEmptyName(std::string_view name) {
    static constexpr std::string_view empty = "EMPTY";
    // Comparing both ranges by their ends also rejects names of another length; only ASCII letters
    // are folded.
    return std::equal(name.begin(), name.end(), empty.begin(), empty.end(),
                      [](char a, char b) { return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 32) : a) == b; });
}

}  // namespace

std::vector<ILocalizatorTextsProvider*> LocalizatorConfig::LocalizatorTextsProviders() const {
    return _localizatorTextsProviders.Items().value_or(std::vector<ILocalizatorTextsProvider*>{});
}

std::shared_ptr<LanguageInfo> LocalizatorConfig::LanguageOverride() const { return Localizator::FindLanguage(_languageOverride); }

int LocalizatorConfig::GetLanguageValue(std::string_view languageName) const {
    if (IsEmptyName(languageName)) return 200;
    const std::shared_ptr<LanguageInfo> language = Localizator::FindLanguage(languageName);
    if (!language) return 0;
    const std::string& code = Platform::DeviceLocale::LanguageCode();
    // The closest match is tested first. On a device with identifier "en-US" and code "en", the
    // tag "en-US" gives 100, "en" 50 and "en-GB" 40.
    if (language->Tag == Platform::DeviceLocale::Identifier()) return 100;
    if (language->Tag == code) return 50;
    if (language->Tag.starts_with(code)) return 40;
    if (language->Name == Platform::DeviceLocale::SystemLanguageName()) return 25;
    return 0;
}

}  // namespace Kestrel::Engine::Localization
