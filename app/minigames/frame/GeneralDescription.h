/*
 * Defines plain data types: public fields with defaults, and no logic of their own beyond what the
 * PLATFORM macros add. GeneralDescription is the root that refers to the avatar, the
 * WelcomeDescription, the menu's games and the words. GeneralDescriptionAccessor loads it by
 * AssetPath once its two bundles are ready and hands it out from then on. The fields of a type
 * appear twice, as members and in the macro at its top, so a field that is added, renamed or
 * removed must be changed in both places.
 */
#pragma once
// The app's central content asset (one, in the "general" bundle): the avatar, the main menu's
// conversations, the games of the menu, shared templates and phrases, and every word.

#include <string>
#include <string_view>
#include <vector>

#include "app/conversation/conditions/Conditions.h"
#include "app/conversation/progress/AvatarDescription.h"
#include "app/conversation/runner/ConversationModel.h"
#include "app/minigames/frame/MiniGameHeaderDescription.h"
#include "app/minigames/frame/WordDescription.h"
#include "foundation/engine/assets/AssetReference.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

// Pairs a conversation with a level, so that the condition for it is a plain number and not a
// separate condition asset. An entry that sets no level gets 1.
struct WelcomeDescriptionConversation {
    PLATFORM_STRUCT(WelcomeDescriptionConversation, "Parlorama", PLATFORM_FIELD(MinimalLevel), PLATFORM_FIELD(Conversation))

    int MinimalLevel = 1;
    // Empty until it is assigned, so code that reads an entry must be ready for a null
    // conversation.
    Platform::Ref<ConversationDescription> Conversation;
};

// The main menu's conversations.
class WelcomeDescription : public Platform::DataAssetT<WelcomeDescription> {
    PLATFORM_CLASS(WelcomeDescription, "Parlorama", PLATFORM_FIELD(WelcomeConversations), PLATFORM_FIELD(FirstStartConversation),
                   PLATFORM_FIELD(FirstStartConversations), PLATFORM_FIELD(AfterStartConversations),
                   PLATFORM_FIELD(AfterGameConversations), PLATFORM_FIELD(LockedGameConversation),
                   PLATFORM_FIELD(ComingSoonGameConversation), PLATFORM_FIELD(TestWordConversation),
                   PLATFORM_FIELD(WelcomeQuestionTimeoutSec))

public:
    static constexpr std::string_view AssetMenuName = "Descriptions/WelcomeDescription";

    // Declaring the copy constructor keeps the compiler from supplying a default one, so this line
    // is needed to create an empty description. It also means that no move constructor is
    // generated: moving a description copies its fields.
    WelcomeDescription() = default;
    WelcomeDescription(const WelcomeDescription&) = default;

    std::vector<Platform::Ref<ConversationWithConditionDescription>> WelcomeConversations;
    Platform::Ref<ConversationDescription> FirstStartConversation;
    std::vector<Platform::Ref<ConversationWithConditionDescription>> FirstStartConversations;
    // Unlike the lists around it, this one holds its entries by value, and an entry carries its
    // own MinimalLevel.
    std::vector<WelcomeDescriptionConversation> AfterStartConversations;
    std::vector<Platform::Ref<ConversationDescription>> AfterGameConversations;
    Platform::Ref<ConversationWithConditionDescription> LockedGameConversation;
    Platform::Ref<ConversationWithConditionDescription> ComingSoonGameConversation;
    Platform::Ref<ConversationDescription> TestWordConversation;
    // In seconds: 300 is five minutes.
    float WelcomeQuestionTimeoutSec = 300.0f;
};

// Both strings start empty, and the pairs are kept in a plain vector, so nothing here stops a
// colour from being listed twice or left half filled.
struct ColorSound {
    PLATFORM_STRUCT(ColorSound, "Parlorama", PLATFORM_FIELD(ColorName), PLATFORM_FIELD(TidColor))

    std::string ColorName;
    std::string TidColor;
};

class GeneralDescription : public Platform::DataAssetT<GeneralDescription> {
    PLATFORM_CLASS(GeneralDescription, "Parlorama", PLATFORM_FIELD(AvatarDescription), PLATFORM_FIELD(WelcomeDescription),
                   PLATFORM_FIELD(MiniGames), PLATFORM_FIELD(UfoSceneNode), PLATFORM_FIELD(AwardView), PLATFORM_FIELD(NewItemFx),
                   PLATFORM_FIELD(TidCantHearYou), PLATFORM_FIELD(TidTrySpeakLoudly), PLATFORM_FIELD(TidTryAgain),
                   PLATFORM_FIELD(TidRight), PLATFORM_FIELD(TidInEnglish), PLATFORM_FIELD(TidRepeatPlease),
                   PLATFORM_FIELD(TidWhatColorIsIt), PLATFORM_FIELD(TidWhatIsIt), PLATFORM_FIELD(TidBadResult),
                   PLATFORM_FIELD(TidGoodResult), PLATFORM_FIELD(TidBestResult), PLATFORM_FIELD(ColorSounds),
                   PLATFORM_FIELD(MaxAvatarLevelForNativeIntro), PLATFORM_FIELD(MainMenuHintDelaySeconds),
                   PLATFORM_FIELD(MainMenuHintRepeatDelaySeconds), PLATFORM_FIELD(Words))

public:
    static constexpr std::string_view AssetMenuName = "Descriptions/General";
    // AssetPath below ends in this same name plus ".asset", so the two have to be changed
    // together.
    static constexpr std::string_view AssetFileName = "General";
    // Where the "general" bundle holds it.
    static constexpr std::string_view AssetPath = "Assets/Bundle/General/Description/General.asset";

    GeneralDescription() = default;
    GeneralDescription(const GeneralDescription&) = default;

    // The member has the same name as its type, and inside the class the plain name means the
    // member. The leading :: and the namespace make sure that the type is found, here and in the
    // next field.
    Platform::Ref<::Parlorama::AvatarDescription> AvatarDescription;
    Platform::Ref<::Parlorama::WelcomeDescription> WelcomeDescription;
    // In menu order.
    std::vector<Platform::Ref<MiniGameHeaderDescription>> MiniGames;
    Kestrel::Engine::SceneNodeReference UfoSceneNode;
    Kestrel::Engine::SceneNodeReference AwardView;
    Kestrel::Engine::SceneNodeReference NewItemFx;
    // Some of these phrase ids start empty and others have a default. A description built in code,
    // such as one passed to SetLoadedForTests, therefore lacks the empty ones until they are set.
    std::string TidCantHearYou;
    std::string TidTrySpeakLoudly = "Say_General_TrySpeakLoudly";
    std::string TidTryAgain;
    std::string TidRight = "Say_General_Right";
    std::string TidInEnglish = "Say_General_InEnglish";
    std::string TidRepeatPlease = "Say_General_RepeatPlease";
    std::string TidWhatColorIsIt;
    std::string TidWhatIsIt;
    std::string TidBadResult;
    std::string TidGoodResult;
    std::string TidBestResult;
    std::vector<ColorSound> ColorSounds;
    int MaxAvatarLevelForNativeIntro = 3;
    float MainMenuHintDelaySeconds = 30.0f;
    float MainMenuHintRepeatDelaySeconds = 10.0f;
    std::vector<Platform::Ref<WordDescription>> Words;
};

}  // namespace Parlorama
