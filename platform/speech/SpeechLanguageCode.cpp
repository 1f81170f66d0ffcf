/*
 * Translates between language codes and text through the enum's own name table. Parsing takes the
 * "_" form only, so a tag written by ToRegionTag ("en-GB") does not parse back.
 */
#include "platform/speech/SpeechLanguageCode.h"

#include <algorithm>

#include "platform/runtime/Exceptions.h"

namespace Platform {

bool TryParseSpeechLanguageCode(std::string_view text, SpeechLanguageCode& out) {
    const auto& names = EnumTraits<SpeechLanguageCode>::Names();
    const auto found = std::find(names.begin(), names.end(), text);
    if (found == names.end()) return false;
    // The position in Names picks the entry in Values, which relies on both lists having the same
    // order.
    out = EnumTraits<SpeechLanguageCode>::Values()[static_cast<std::size_t>(found - names.begin())];
    return true;
}

std::string ToRegionTag(SpeechLanguageCode code) {
    std::string tag(EnumTraits<SpeechLanguageCode>::NameOf(code));
    // An empty name marks a number outside the enum, such as one made by a cast.
    if (tag.empty()) throw ArgumentOutOfRangeException("ToRegionTag: not a speech language code");
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag;
}

}  // namespace Platform
