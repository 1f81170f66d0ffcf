/*
 * Describes mini-games as data assets: a header holds what is needed before a game starts and
 * refers to the game's own description. The controller loads the header's BundleNames, and the
 * play-history model matches its MinimalAvatarLevel against the level reached. MiniGameName links
 * the header to counters and history entries, so two headers with the same name would share both.
 */
#pragma once
// The header of one mini-game, which the menu shows and the frame starts, and the base of each
// game's own description.

#include <string>
#include <string_view>
#include <vector>

#include "app/conversation/conditions/Conditions.h"
#include "foundation/engine/assets/AssetReference.h"
#include "platform/engine/Ref.h"
#include "platform/engine/DataAsset.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

// The names are repeated in PLATFORM_ENUM below, so a new game type goes into both lists.
enum class MiniGameType { Unknown = 0, Market = 1, Bathroom = 2, Drawing = 3, Laundry = 4, Emotions = 5, Labyrinth = 6,
                          Cartoons = 7, Songs = 8, VideoCall = 9 };
PLATFORM_ENUM(MiniGameType, "Parlorama", Unknown, Market, Bathroom, Drawing, Laundry, Emotions, Labyrinth, Cartoons, Songs,
              VideoCall)

// The base of every game's own description.
class MiniGameDescription : public Platform::DataAssetT<MiniGameDescription> {
    PLATFORM_CLASS(MiniGameDescription, "Parlorama", PLATFORM_FIELD(MiniGameName), PLATFORM_FIELD(miniGameType))

public:
    MiniGameDescription() = default;
    MiniGameDescription(const MiniGameDescription&) = default;

    std::string MiniGameName;
    ::Parlorama::MiniGameType miniGameType = ::Parlorama::MiniGameType::Unknown;
};

// A reference typed to the base description, so one header field can serve every game whose
// description derives from it.
class MiniGameDescriptionReference final : public Kestrel::Engine::AssetReferenceT<MiniGameDescription> {
public:
    PLATFORM_STRUCT(MiniGameDescriptionReference, "Parlorama", KESTREL_ASSET_REFERENCE_FIELDS)
    using AssetReferenceT::AssetReferenceT;
};

// The declaration is enough to name the type in the reference; code that uses the word's members
// includes WordDescription.h itself.
class WordDescription;
class WordDescriptionReference final : public Kestrel::Engine::AssetReferenceT<WordDescription> {
public:
    PLATFORM_STRUCT(WordDescriptionReference, "Parlorama", KESTREL_ASSET_REFERENCE_FIELDS)
    using AssetReferenceT::AssetReferenceT;
};

class MiniGameHeaderDescription : public Platform::DataAssetT<MiniGameHeaderDescription> {
    // Lists each data member of the class; a field added below needs its entry here too.
    PLATFORM_CLASS(MiniGameHeaderDescription, "Parlorama", PLATFORM_FIELD(MiniGameName), PLATFORM_FIELD(miniGameType),
                   PLATFORM_FIELD(MinimalAvatarLevel), PLATFORM_FIELD(ComingSoon), PLATFORM_FIELD(DisableForLanguages),
                   PLATFORM_FIELD(StartSound), PLATFORM_FIELD(Icon), PLATFORM_FIELD(IconVerticalOffset), PLATFORM_FIELD(Preview),
                   PLATFORM_FIELD(StartGameConversations), PLATFORM_FIELD(MiniGameDescription), PLATFORM_FIELD(BundleNames))

public:
    static constexpr std::string_view AssetMenuName = "Descriptions/MiniGameHeaderHeader";
    static constexpr std::string_view AssetFileName = "MiniGameHeaderHeader";

    MiniGameHeaderDescription() = default;
    MiniGameHeaderDescription(const MiniGameHeaderDescription&) = default;

    // The game's key: its counters and its play-history entries.
    std::string MiniGameName;
    ::Parlorama::MiniGameType miniGameType = ::Parlorama::MiniGameType::Unknown;
    // Compared for equality when a level is reported: a game with 3 is queued at level 3, not at 2
    // or 4. The default 0 does not match the first start, which reports level 1.
    int MinimalAvatarLevel = 0;
    bool ComingSoon = false;
    std::vector<std::string> DisableForLanguages;
    Kestrel::Engine::AudioClipReference StartSound;
    Kestrel::Engine::SpriteReference Icon;
    float IconVerticalOffset = 0.0f;
    Kestrel::Engine::SpriteReference Preview;
    // What the menu may say before the game starts: the last entry whose conditions pass.
    std::vector<Platform::Ref<ConversationWithConditionDescription>> StartGameConversations;
    // Inside this class the member hides the class of the same name, which must then be written
    // ::Parlorama::MiniGameDescription. The same holds for the MiniGameType method and its enum.
    MiniGameDescriptionReference MiniGameDescription;
    // The controller takes one handler per entry and builds the game when all have reported; an
    // empty list builds it at once.
    std::vector<std::string> BundleNames;

    ::Parlorama::MiniGameType MiniGameType() const noexcept { return miniGameType; }
    bool HasBundles() const noexcept { return !BundleNames.empty(); }
    // True when DisableForLanguages holds the name (ordinal).
    bool IsDisabledForLanguage(std::string_view languageName) const;
};

}  // namespace Parlorama
