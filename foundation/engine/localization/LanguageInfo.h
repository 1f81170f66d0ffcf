#pragma once
// One language of the texts files: its name (the header of its column), right-to-left flag,
// locale tag and texts by text id. Languages are shared objects, known by identity: a reload of
// the texts files makes new ones, which is how screens notice it.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "platform/runtime/Dictionary.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine::Localization {

class LanguageInfo : public Platform::Object {
    PLATFORM_CLASS(LanguageInfo, "Kestrel.Engine.Localization")

public:
    // The text id under which a language keeps its speech-recognition code.
    static constexpr std::string_view SpeechCodeTextId = "GoogleSpeechToTextLanguageCode";

    LanguageInfo(std::string name, bool isRightToLeft, std::string tag)
        : Name(std::move(name)), IsRightToLeft(isRightToLeft), Tag(std::move(tag)) {}
    LanguageInfo(const LanguageInfo&) = delete;
    LanguageInfo& operator=(const LanguageInfo&) = delete;

    // The text ids, in the order they were first added.
    auto Keys() const noexcept { return _strings.Keys(); }

    // The text of the id, or "" when absent; loads the language first when it is not loaded.
    std::string GetString(const std::string& key);
    // Stores the text under the id, replacing an earlier one; with LocalizatorConfig's
    // ShowDuplicates an earlier one is first reported ("Duplicated <tid> <text>").
    void AddString(std::string tid, std::string text);
    void MarkLoaded() noexcept { IsLoaded = true; }

    // Adds every character of the texts that the font lacks (fontHasCharacter false). White space
    // is ignored; a text with a character beyond the basic plane is skipped whole.
    void GetMissingCharachters(const std::function<bool(char32_t)>& fontHasCharacter,
                               std::set<char32_t>& missingCharacters) const;

    std::string Name;
    bool IsRightToLeft;
    std::string Tag;
    bool IsLoaded = false;

private:
    Platform::Dictionary<std::string, std::string> _strings;
};

}  // namespace Kestrel::Engine::Localization
