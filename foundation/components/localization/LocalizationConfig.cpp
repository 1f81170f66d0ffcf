/*
 * Answers from the editor-set list by walking it on each call, with no index or cache, so a change
 * to the list shows at once.
 */
#include "foundation/components/localization/LocalizationConfig.h"

#include <algorithm>

namespace Brindlewick::Lib::Localization {

void LocalizationConfigBase::ApplyLanguages(const std::vector<std::string>& /*enabledLanguages*/) {}

std::vector<std::string> LocalizationConfig::GetLanguageName() const {
    std::vector<std::string> names;
    names.reserve(_flagsSprites.size());
    for (const LocalizedFlags& flags : _flagsSprites) names.push_back(flags.Language);
    return names;
}

const LocalizedFlags* LocalizationConfig::FindFlags(std::string_view language) const {
    const auto it = std::find_if(_flagsSprites.begin(), _flagsSprites.end(),
                                 [language](const LocalizedFlags& flags) { return flags.Language == language; });
    // The pointer leads into the list itself, so it must not be kept across a change to the list.
    return it == _flagsSprites.end() ? nullptr : &*it;
}

}  // namespace Brindlewick::Lib::Localization
