#pragma once
// A vocabulary word: its names (the first is the word's key for statistics, phrases and
// answers), picture, sound and the native words that sound like it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/engine/assets/AssetReference.h"
#include "platform/engine/DataAsset.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

// Words of one interface language that sound like the English word.
struct WordsSoundsLike {
    PLATFORM_STRUCT(WordsSoundsLike, "Parlorama", PLATFORM_FIELD(Language), PLATFORM_FIELD(Words))

    std::string Language;
    std::vector<std::string> Words;
};

class WordDescription : public Platform::DataAssetT<WordDescription> {
    PLATFORM_CLASS(WordDescription, "Parlorama", PLATFORM_FIELD(EnglishName), PLATFORM_FIELD(AvatarLevel),
                   PLATFORM_FIELD(DisableInLanguages), PLATFORM_FIELD(Sprite), PLATFORM_FIELD(Sound),
                   PLATFORM_FIELD(NameTextIds), PLATFORM_FIELD(ColorTid), PLATFORM_FIELD(NativeWordsSoundLike))

public:
    static constexpr std::string_view AssetMenuName = "Descriptions/Word";
    static constexpr std::string_view AssetFileName = "Word";

    WordDescription() = default;
    WordDescription(const WordDescription&) = default;

    std::string EnglishName;
    int AvatarLevel = 0;
    // Absent (empty) when the word serves every language.
    std::vector<std::string> DisableInLanguages;
    Kestrel::Engine::SpriteReference Sprite;
    Kestrel::Engine::AudioClipReference Sound;
    std::vector<std::string> NameTextIds{std::string()};
    std::string ColorTid;
    std::vector<WordsSoundsLike> NativeWordsSoundLike;

    // The first name: the word's key. "" with an error line for a word without names.
    std::string FirstNameTid() const;
    // False only when DisableInLanguages holds the name (ordinal).
    bool IsAvailableForLanguage(std::string_view languageName) const;
};

// Words are equal when both exist and their first names are equal; a missing word equals
// nothing, not even another missing one.
struct CompareWordDescriptionByName {
    bool operator()(const WordDescription* x, const WordDescription* y) const;
    std::size_t operator()(const WordDescription* word) const;
};

}  // namespace Parlorama
