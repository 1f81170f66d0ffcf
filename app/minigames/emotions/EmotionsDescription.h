#pragma once
// The emotions game's content: its description with levels, items (a word with the avatar's
// animations that show it) and conversations, and the scene parts its location is made of.

#include <string>
#include <string_view>
#include <vector>

#include "app/conversation/runner/ConversationModel.h"
#include "app/minigames/frame/LevelItemWithWord.h"
#include "app/minigames/frame/MiniGameHeaderDescription.h"
#include "app/minigames/frame/MiniGameResult.h"
#include "app/shell/input/PointerEventProxyComponent.h"
#include "foundation/engine/assets/AssetReference.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

// One avatar animation that shows an emotion: the animator state and how long it plays.
struct AvatarEmotionAnimation {
    PLATFORM_STRUCT(AvatarEmotionAnimation, "Parlorama", PLATFORM_FIELD(Name), PLATFORM_FIELD(Duration))

    std::string Name;
    float Duration = 0.0f;
};

class EmotionsLevelItemDescription final : public Platform::DataAssetT<EmotionsLevelItemDescription, LevelItemWithWord> {
    PLATFORM_CLASS(EmotionsLevelItemDescription, "Parlorama", PLATFORM_BASE(LevelItemWithWord), PLATFORM_FIELD(AvatarAnimationNames),
                   PLATFORM_FIELD(Animations), PLATFORM_FIELD(ThisIsConversation))

public:
    static constexpr std::string_view AssetMenuName = "Descriptions/EmotionsLevelItem";

    EmotionsLevelItemDescription() = default;
    EmotionsLevelItemDescription(const EmotionsLevelItemDescription&) = default;

    // Carried with the content; the animations below are what the game plays.
    std::vector<std::string> AvatarAnimationNames;
    std::vector<AvatarEmotionAnimation> Animations;
    // Names the emotion after a right tap.
    Platform::Ref<ConversationDescription> ThisIsConversation;
};

class EmotionsLevelDescription final : public Platform::DataAssetT<EmotionsLevelDescription> {
    PLATFORM_CLASS(EmotionsLevelDescription, "Parlorama", PLATFORM_FIELD(MaxStartCounter), PLATFORM_FIELD(ItemsCount),
                   PLATFORM_FIELD(Results))

public:
    static constexpr std::string_view AssetMenuName = "Descriptions/EmotionsLevel";

    EmotionsLevelDescription() = default;
    EmotionsLevelDescription(const EmotionsLevelDescription&) = default;

    // The level applies while fewer runs than this were completed.
    int MaxStartCounter = 0;
    // Words per run, and most new words per run.
    int ItemsCount = 3;
    std::vector<MiniGameResult> Results;
};

struct EmotionsConversations {
    PLATFORM_STRUCT(EmotionsConversations, "Parlorama", PLATFORM_FIELD(Intro), PLATFORM_FIELD(WhatEmotionTobiShows),
                    PLATFORM_FIELD(CorrectEmotionChosen), PLATFORM_FIELD(RepeatEmotionConversation),
                    PLATFORM_FIELD(SayEmotionIntroConversation), PLATFORM_FIELD(SayEmotionConversation),
                    PLATFORM_FIELD(FinalConversation), PLATFORM_FIELD(WrongEmotionTids))

    Platform::Ref<ConversationDescription> Intro;
    Platform::Ref<ConversationDescription> WhatEmotionTobiShows;
    Platform::Ref<ConversationDescription> CorrectEmotionChosen;
    Platform::Ref<ConversationDescription> RepeatEmotionConversation;
    Platform::Ref<ConversationDescription> SayEmotionIntroConversation;
    Platform::Ref<ConversationDescription> SayEmotionConversation;
    Platform::Ref<ConversationDescription> FinalConversation;
    // One is said at random for a wrong tap.
    std::vector<std::string> WrongEmotionTids;
};

class EmotionsDescription final : public Platform::DataAssetT<EmotionsDescription, MiniGameDescription> {
    PLATFORM_CLASS(EmotionsDescription, "Parlorama", PLATFORM_BASE(MiniGameDescription), PLATFORM_FIELD(Window),
                   PLATFORM_FIELD(Location), PLATFORM_FIELD(Levels), PLATFORM_FIELD(Items), PLATFORM_FIELD(Conversations),
                   PLATFORM_FIELD(EmotionQuestion))

public:
    static constexpr std::string_view AssetMenuName = "Descriptions/Emotions";

    EmotionsDescription() = default;
    EmotionsDescription(const EmotionsDescription&) = default;

    Kestrel::Engine::SceneNodeReference Window;
    Kestrel::Engine::SceneNodeReference Location;
    std::vector<Platform::Ref<EmotionsLevelDescription>> Levels;
    std::vector<Platform::Ref<EmotionsLevelItemDescription>> Items;
    EmotionsConversations Conversations;
    // Shown beside the avatar while the child chooses.
    Kestrel::Engine::SceneNodeReference EmotionQuestion;
};

// One picture of the choose stage.
class EmotionsLocationItemHierarchy final : public Platform::ComponentT<EmotionsLocationItemHierarchy> {
    PLATFORM_CLASS(EmotionsLocationItemHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(Icon),
                   PLATFORM_FIELD(Button), PLATFORM_FIELD(HighlightSpriteRenderer), PLATFORM_FIELD(RightBack),
                   PLATFORM_FIELD(WrongBack), PLATFORM_FIELD(AudioSource), PLATFORM_FIELD(RightSound), PLATFORM_FIELD(WrongSound))

public:
    Platform::Ref<Platform::SpriteRenderer> Icon;
    Platform::Ref<PointerEventProxyComponent> Button;
    Platform::Ref<Platform::SpriteRenderer> HighlightSpriteRenderer;
    Platform::Ref<Platform::SpriteRenderer> RightBack;
    Platform::Ref<Platform::SpriteRenderer> WrongBack;
    Platform::Ref<Platform::AudioSource> AudioSource;
    Platform::Ref<Platform::AudioClip> RightSound;
    Platform::Ref<Platform::AudioClip> WrongSound;
};

class EmotionsLocationHierarchy final : public Platform::ComponentT<EmotionsLocationHierarchy> {
    PLATFORM_CLASS(EmotionsLocationHierarchy, "Parlorama", PLATFORM_BASE(Platform::Behaviour), PLATFORM_FIELD(Positions),
                   PLATFORM_FIELD(ItemBlueprint), PLATFORM_FIELD(Animator))

public:
    // Where the three pictures stand.
    std::vector<Platform::Ref<Platform::Transform>> Positions;
    // The picture template, inactive; copies are made beside it.
    Platform::Ref<Platform::SceneNode> ItemBlueprint;
    // Triggers "FocusOnCenter", "RightAnswer" and "Reset".
    Platform::Ref<Platform::Animator> Animator;
};

}  // namespace Parlorama
