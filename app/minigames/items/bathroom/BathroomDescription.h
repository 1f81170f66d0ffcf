/*
 * Holds data and scene references, with one piece of behaviour: the switch in
 * BathroomActivityHierarchy, which stores a state and reports its changes. Content nests from the
 * game's description through levels to activities and items, linked by references, so one item can
 * serve several activities. The hierarchy components sit on scene objects and expose the parts
 * that controllers drive. BathroomStageArgs joins both sides: a level and its items with the
 * location and the avatar.
 */
#pragma once
// The bathroom's content and scene references: the game's description, its levels, items and
// activities, the location's, window's, belt's and items' hierarchy components, and the record
// the take stage is built with.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/conversation/conditions/Conditions.h"
#include "app/conversation/runner/ConversationModel.h"
#include "app/minigames/frame/LevelItemWithWord.h"
#include "app/minigames/frame/MiniGameHeaderDescription.h"
#include "app/minigames/frame/WordDescription.h"
#include "foundation/components/input/DragBehaviours.h"
#include "foundation/components/visual/VisualComponents.h"
#include "foundation/engine/assets/AssetReference.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Bindable.h"
#include "platform/engine/Component.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/SortingGroup.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Event.h"
#include "platform/ui/Button.h"

namespace Parlorama {

// BathroomStageArgs holds these types only through a shared_ptr and a raw pointer, so declarations
// are enough here; code that uses their members needs the full headers.
class AvatarController;
class GeneralDescription;

// One item can stand in an activity's Items or among a level's StubItems. The fields here do not
// say which, so whether it is wanted or a distractor depends on the level.
class BathroomLevelItemDescription final : public Platform::DataAssetT<BathroomLevelItemDescription, LevelItemWithWord> {
    PLATFORM_CLASS(BathroomLevelItemDescription, "Parlorama", PLATFORM_BASE(LevelItemWithWord), PLATFORM_FIELD(Blueprint),
                   PLATFORM_FIELD(TakeTid), PLATFORM_FIELD(UseTid))

public:
    static constexpr std::string_view AssetMenuName = "Descriptions/BathroomItem";

    // The item's object on the belt.
    Kestrel::Engine::SceneNodeReference Blueprint;
    // Spoken while the tool is still to be picked up: the hair activity's OnPlayHint passes it to
    // the hint controller.
    std::string TakeTid;
    // Spoken once the tool is in hand: the hair activity plays it HintAfterTakeDelaySec after a
    // drag starts, unless the comb reaches hair or the drag ends first.
    std::string UseTid;
};

class BathroomActivityDescription final : public Platform::DataAssetT<BathroomActivityDescription> {
    PLATFORM_CLASS(BathroomActivityDescription, "Parlorama", PLATFORM_FIELD(Items), PLATFORM_FIELD(ActivityBlueprint))

public:
    static constexpr std::string_view AssetMenuName = "Descriptions/BathroomActivity";

    // Gathered over the level's activities into BathroomStageArgs::Items, so an item left out here
    // is missing from the stage's list as well.
    std::vector<Platform::Ref<BathroomLevelItemDescription>> Items;
    // In a bundle: the activity's scene parts with one or more activity hierarchies.
    Kestrel::Engine::SceneNodeReference ActivityBlueprint;
};

// The level applies when its conditions pass (a missing list never does, an empty one always).
class BathroomLevelDescription final : public Platform::DataAssetT<BathroomLevelDescription, BaseWithConditionDescription> {
    PLATFORM_CLASS(BathroomLevelDescription, "Parlorama", PLATFORM_BASE(BaseWithConditionDescription),
                   PLATFORM_FIELD(ForceEnabledInEditor), PLATFORM_FIELD(StubItems), PLATFORM_FIELD(Activities))

public:
    static constexpr std::string_view AssetMenuName = "Descriptions/BathroomLevel";
    static constexpr std::string_view AssetFileName = "Bathroom";

    bool ForceEnabledInEditor = false;
    // Distractors for the belt, in order.
    std::vector<Platform::Ref<BathroomLevelItemDescription>> StubItems;
    std::vector<Platform::Ref<BathroomActivityDescription>> Activities;
};

// Root of the bathroom's content. The numbers below are the defaults for an asset that does not
// set them.
class BathroomDescription final : public Platform::DataAssetT<BathroomDescription, MiniGameDescription> {
    PLATFORM_CLASS(BathroomDescription, "Parlorama", PLATFORM_BASE(MiniGameDescription), PLATFORM_FIELD(Location),
                   PLATFORM_FIELD(BathroomWindow), PLATFORM_FIELD(EmotionDirty), PLATFORM_FIELD(TowelDryPercentage),
                   PLATFORM_FIELD(FoamCompletePercentage), PLATFORM_FIELD(ToothCleanPercentage), PLATFORM_FIELD(HintNotActiveDelaySec),
                   PLATFORM_FIELD(HintAfterTakeDelaySec), PLATFORM_FIELD(TidSayBathroomGoodJob),
                   PLATFORM_FIELD(ConveyorIntroConversation), PLATFORM_FIELD(ConveyorHintConversation),
                   PLATFORM_FIELD(ConveyorWrongItemConversation), PLATFORM_FIELD(ConveyorCompletedConversation),
                   PLATFORM_FIELD(NewItemConversation), PLATFORM_FIELD(NewItemConversationOffline),
                   PLATFORM_FIELD(NotFamiliarItemConversation), PLATFORM_FIELD(WhatIsItConversation),
                   PLATFORM_FIELD(NotNewItemConversationOffline), PLATFORM_FIELD(Experience), PLATFORM_FIELD(Levels),
                   PLATFORM_FIELD(ItemsOnConveyorSpeed))

public:
    static constexpr std::string_view AssetMenuName = "Descriptions/Bathroom";
    static constexpr std::string_view AssetFileName = "Bathroom";

    using Conversation = Platform::Ref<ConversationDescription>;

    Kestrel::Engine::SceneNodeReference Location;
    Kestrel::Engine::SceneNodeReference BathroomWindow;
    Kestrel::Engine::SceneNodeReference EmotionDirty;
    float TowelDryPercentage = 0.8f;
    float FoamCompletePercentage = 0.8f;
    float ToothCleanPercentage = 0.8f;
    float HintNotActiveDelaySec = 5.0f;
    // Seconds from the start of the comb's drag to the spoken use hint. The hair activity has its
    // own literal 2.0 for when there is no description, so a new default here does not change that
    // one.
    float HintAfterTakeDelaySec = 2.0f;
    std::string TidSayBathroomGoodJob;
    Conversation ConveyorIntroConversation;
    Conversation ConveyorHintConversation;
    Conversation ConveyorWrongItemConversation;
    Conversation ConveyorCompletedConversation;
    Conversation NewItemConversation;
    Conversation NewItemConversationOffline;
    Conversation NotFamiliarItemConversation;
    Conversation WhatIsItConversation;
    Conversation NotNewItemConversationOffline;
    std::int64_t Experience = 5;
    // Tried in order.
    std::vector<Platform::Ref<BathroomLevelDescription>> Levels;
    // World units per second.
    float ItemsOnConveyorSpeed = 1.0f;
};

// Switches an activity on and off; content binds SetEnabled to the blueprints' scene events.
class BathroomActivityHierarchy : public Platform::Behaviour {
    // SetEnabled is registered as bindable so that scene events can call it. The class is abstract
    // and its constructors are protected, because only concrete activities are created.
    PLATFORM_CLASS(BathroomActivityHierarchy, "Parlorama", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(Enabled),
                   PLATFORM_METHOD(SetEnabled, PLATFORM_ATTRIBUTES(Platform::Bindable())), PLATFORM_ABSTRACT)

public:
    // Raised by SetEnabled after a real change. The starting value raises nothing, and neither
    // does writing Enabled directly, so a listener has to read Enabled itself when it subscribes,
    // as the hair activity does for its comb.
    Platform::Event<bool> EnabledChanged;
    // The editor value is the state at the start.
    bool Enabled = false;

    // With Enabled false, a first SetEnabled(true) stores true and raises the event; a second one
    // returns at the comparison. Several scene events may switch the same activity on without its
    // listeners running again.
    void SetEnabled(bool isEnabled) {
        if (isEnabled == Enabled) return;
        // Stored before the event, so a listener that reads Enabled sees the new state, and one
        // that calls SetEnabled with that same state stops at the comparison instead of recursing.
        Enabled = isEnabled;
        EnabledChanged.Invoke(isEnabled);
    }

protected:
    BathroomActivityHierarchy() = default;
    // Copies the state but leaves EnabledChanged empty, so a cloned activity does not call
    // listeners that subscribed to the source. A field added to this class has to be added here by
    // hand.
    BathroomActivityHierarchy(const BathroomActivityHierarchy& other) : Behaviour(other), Enabled(other.Enabled) {}
};

// The belt has a component of its own, reached through
// BathroomLocationHierarchy::ConveyorHierarchy.
class BathroomConveyorHierarchy final : public Platform::ComponentT<BathroomConveyorHierarchy> {
    PLATFORM_CLASS(BathroomConveyorHierarchy, "Parlorama", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(ConveyorAnimator),
                   PLATFORM_FIELD(ConveyorTransform), PLATFORM_FIELD(ConveyorAudioSource), PLATFORM_FIELD(ConveyorSoundAudioSource),
                   PLATFORM_FIELD(ConveyorHideClip), PLATFORM_FIELD(ItemClickedClip), PLATFORM_FIELD(RightItemPlacedClip))

public:
    Platform::Ref<Corvane::Lib::Util::MaterialOffsetAnimator> ConveyorAnimator;
    Platform::Ref<Platform::Transform> ConveyorTransform;
    Platform::Ref<Platform::AudioSource> ConveyorAudioSource;
    Platform::Ref<Platform::AudioSource> ConveyorSoundAudioSource;
    Platform::Ref<Platform::AudioClip> ConveyorHideClip;
    Platform::Ref<Platform::AudioClip> ItemClickedClip;
    Platform::Ref<Platform::AudioClip> RightItemPlacedClip;
};

class BathroomLocationHierarchy final : public Platform::ComponentT<BathroomLocationHierarchy> {
    PLATFORM_CLASS(BathroomLocationHierarchy, "Parlorama", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(AvatarPositionAnchor),
                   PLATFORM_FIELD(Shower), PLATFORM_FIELD(ItemsRoot), PLATFORM_FIELD(ConveyorHierarchy),
                   PLATFORM_FIELD(LockItemsObject), PLATFORM_FIELD(TutorialClickHand))

public:
    Platform::Ref<Platform::Transform> AvatarPositionAnchor;
    // The shower's hierarchy; the shower joins the game with its own controller.
    Platform::Ref<Platform::Behaviour> Shower;
    Platform::Ref<Platform::Transform> ItemsRoot;
    Platform::Ref<BathroomConveyorHierarchy> ConveyorHierarchy;
    Platform::Ref<Platform::SceneNode> LockItemsObject;
    Platform::Ref<Platform::SceneNode> TutorialClickHand;
};

class BathroomWindowHierarchy final : public Platform::ComponentT<BathroomWindowHierarchy> {
    PLATFORM_CLASS(BathroomWindowHierarchy, "Parlorama", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(BackButton), PLATFORM_FIELD(WinPanel))

public:
    Platform::Ref<Platform::Button> BackButton;
    Platform::Ref<Platform::SceneNode> WinPanel;
};

// The members repeat their types' names, so the types are written with their namespaces; an
// unqualified name would change its meaning inside the class.
class BathroomItemHierarchy final : public Platform::ComponentT<BathroomItemHierarchy> {
    PLATFORM_CLASS(BathroomItemHierarchy, "Parlorama", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(SimpleDraggableBehaviour),
                   PLATFORM_FIELD(SpriteRenderer), PLATFORM_FIELD(ShadowRenderer), PLATFORM_FIELD(SortingGroup))

public:
    Platform::Ref<Corvane::Lib::Util::SimpleDraggableBehaviour> SimpleDraggableBehaviour;
    Platform::Ref<Platform::SpriteRenderer> SpriteRenderer;
    Platform::Ref<Platform::SpriteRenderer> ShadowRenderer;
    Platform::Ref<Platform::SortingGroup> SortingGroup;
};

// A part of the room shown once the item of its word is in the room.
class BathroomElementHierarchy final : public Platform::ComponentT<BathroomElementHierarchy> {
    PLATFORM_CLASS(BathroomElementHierarchy, "Parlorama", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(AssociatedWord))

public:
    Platform::Ref<WordDescription> AssociatedWord;
};

// The raw pointers do not own what they point to, so the descriptions must outlive the stage,
// while Avatar shares ownership and keeps the avatar alive as long as a copy of this record
// exists. The raw pointers start as null, so the builder has to fill them in.
struct BathroomStageArgs {
    ::Parlorama::BathroomDescription* BathroomDescription = nullptr;
    Platform::Ref<BathroomLocationHierarchy> Location;
    Platform::Ref<Platform::SceneNode> LocationRoot;
    BathroomLevelDescription* Level = nullptr;
    std::shared_ptr<AvatarController> Avatar;
    const ::Parlorama::GeneralDescription* GeneralDescription = nullptr;
    // The items of every activity of the level.
    std::vector<Platform::Ref<BathroomLevelItemDescription>> Items;
};

}  // namespace Parlorama
