/*
 * Holds one language's texts and fills them on demand: the first lookup on an unloaded language
 * goes to Localizator::LoadLanguage, whose providers add the texts before the language is marked
 * loaded. The font check works on the texts already present and loads none, so it needs a loaded
 * language to see them.
 */
#include "foundation/engine/localization/LanguageInfo.h"

#include <vector>

#include "foundation/engine/localization/Localizator.h"
#include "foundation/engine/localization/LocalizatorConfig.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Utf16.h"

namespace Kestrel::Engine::Localization {

namespace {

// The white space of the original runtime's character test.
constexpr bool IsWhiteSpace(char32_t c) noexcept {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

std::string LanguageInfo::GetString(const std::string& key) {
    if (!IsLoaded) Localizator::LoadLanguage(*this);
    // A lookup of an absent id gives "" without another load, because LoadLanguage has set
    // IsLoaded by now.
    const std::string* text = _strings.TryGet(key);
    return text ? *text : std::string();
}

void LanguageInfo::AddString(std::string tid, std::string text) {
    if (std::string* present = _strings.TryGet(tid)) {
        const LocalizatorConfig* config = LocalizatorConfig::Instance();
        // Reported before the move below, since the message prints the new text; without a
        // configuration the replacement is silent.
        if (config != nullptr && config->ShowDuplicates) Platform::Debug::LogError("Duplicated " + tid + " " + text);
        *present = std::move(text);
        return;
    }
    _strings.Add(std::move(tid), std::move(text));
}

void LanguageInfo::GetMissingCharachters(const std::function<bool(char32_t)>& fontHasCharacter,
                                         std::set<char32_t>& missingCharacters) const {
    // Characters are collected per text first, so that a late character beyond the basic plane can
    // still discard the whole text.
    std::vector<char32_t> characters;
    for (const std::string& text : _strings.Values()) {
        characters.clear();
        bool beyondBasicPlane = false;
        for (const char32_t c : Platform::CodePoints(text)) {
            if (IsWhiteSpace(c)) continue;
            if (c >= 0x10000) {
                beyondBasicPlane = true;
                break;
            }
            characters.push_back(c);
        }
        if (beyondBasicPlane) continue;
        for (const char32_t c : characters)
            if (!fontHasCharacter(c)) missingCharacters.insert(c);
    }
}

}  // namespace Kestrel::Engine::Localization
