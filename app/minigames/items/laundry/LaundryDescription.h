/*
 * Declares the data a laundry run is built from and the record that carries it from stage to
 * stage. Descriptions are assets that hold content, hierarchies are components that hold
 * references into the loaded scene, and neither has logic of its own. Stages take LaundryStageArgs
 * by reference, so garments one stage puts in CollectedItems are there for the next. LaundryStages
 * makes the stages, and a stage reports its end through Completed. The asset and hierarchy types
 * name their fields twice, as members and in the registration macro, so a new field goes in both
 * places.
 */
#pragma once
// The laundry's content and scene references: the game's description with its phrase ids, the
// levels and garments, the window's and room's hierarchy components, and the record every stage
// of a run shares.

#include <functional>
#include <memory>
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
#include "platform/animation/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Component.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Material.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/IDisposable.h"

namespace Parlorama {

// Forward declarations are enough here, since the types below are used just through pointers,
// references and shared_ptr; code that calls into them includes their own headers.
class AvatarController;
class GeneralDescription;
class LaundryItemController;
class WashingMachineController;
class WashingPowderController;

// The word comes from LevelItemWithWord. The guess-and-dry stage reads it to decide whether the
// garment is asked about and which names count as an answer.
class LaundryLevelItemDescription final : public Platform::DataAssetT<LaundryLevelItemDescription, LevelItemWithWord> {
    PLATFORM_CLASS(LaundryLevelItemDescription, "Parlorama", PLATFORM_BASE(LevelItemWithWord), PLATFORM_FIELD(Blueprint))

public:
    static constexpr std::string_view AssetMenuName = "Descriptions/LaundryItem";
    // The garment's template (a LaundryItemHierarchy at its root).
    Kestrel::Engine::SceneNodeReference Blueprint;
};

// One step of difficulty. LaundryDescription keeps these in order, and a run points at the chosen
// one through LaundryStageArgs::LevelDescription.
class LaundryLevelDescription final : public Platform::DataAssetT<LaundryLevelDescription> {
    PLATFORM_CLASS(LaundryLevelDescription, "Parlorama", PLATFORM_FIELD(Id), PLATFORM_FIELD(MaxStartCounter),
                   PLATFORM_FIELD(ColorQuestionEnabled), PLATFORM_FIELD(Results), PLATFORM_FIELD(ItemsCount), PLATFORM_FIELD(WallHanger))

public:
    static constexpr std::string_view AssetMenuName = "Descriptions/LaundryLevel";

    std::string Id;
    // Chosen while "Start" is below it.
    int MaxStartCounter = 0;
    bool ColorQuestionEnabled = true;
    // Ascending MinMistakesAmount.
    std::vector<MiniGameResult> Results;
    // Keep this within the number of Places on the room's dryer. The last stage gives each garment
    // a place of its own, and with 4 garments and 3 places the fourth has none to go to.
    int ItemsCount = 3;
    // Held by the level and not by the room's template, so the hanger can differ from level to
    // level. The room's own WallHanger reference is filled in at run time.
    Kestrel::Engine::SceneNodeReference WallHanger;
};

// Phrase ids, not sound assets: the strings are keys to be looked up when a phrase is said. Intro,
// TidWeNeed and TidGoodResult have no default here, so their content comes from the asset alone.
struct LaundrySounds {
    PLATFORM_STRUCT(LaundrySounds, "Parlorama", PLATFORM_FIELD(Intro), PLATFORM_FIELD(TidLaundryTakeAndPut),
                    PLATFORM_FIELD(TidSayLaundryLaundryBasket), PLATFORM_FIELD(TidSayLaundryWashingMachine),
                    PLATFORM_FIELD(TidSayLaundryBasin), PLATFORM_FIELD(TidSayLaundryWashingPowder), PLATFORM_FIELD(TidWeNeed),
                    PLATFORM_FIELD(TidAfterPlaceInTakeLocation), PLATFORM_FIELD(TidWrongItemPlaceInCart), PLATFORM_FIELD(TidGoodResult))

    std::string Intro;
    std::string TidLaundryTakeAndPut = "Say_Laundry_TakeAndPut";
    std::string TidSayLaundryLaundryBasket = "Say_Laundry_LaundryBasket";
    std::string TidSayLaundryWashingMachine = "Say_Laundry_WashingMachine";
    std::string TidSayLaundryBasin = "Say_Laundry_Basin";
    std::string TidSayLaundryWashingPowder = "Say_Laundry_WashingPowder";
    std::string TidWeNeed;
    // This default and the next one are phrases with the general prefix, not the laundry's own, so
    // a change to their text is not confined to this game.
    std::string TidAfterPlaceInTakeLocation = "Say_General_Answer_Great";
    std::string TidWrongItemPlaceInCart = "Say_General_ResultsBad";
    // A list where the other phrases are single ids, so a good result can have several wordings.
    std::vector<std::string> TidGoodResult;
};

// The root asset of the game: the rest of its content is reached from here. Stages get it as a
// plain pointer in LaundryStageArgs, so it has to stay loaded for as long as a stage runs.
class LaundryDescription final : public Platform::DataAssetT<LaundryDescription, MiniGameDescription> {
    PLATFORM_CLASS(LaundryDescription, "Parlorama", PLATFORM_BASE(MiniGameDescription), PLATFORM_FIELD(LaundryWindow),
                   PLATFORM_FIELD(Location), PLATFORM_FIELD(LaundryDropFx), PLATFORM_FIELD(LaundrySounds),
                   PLATFORM_FIELD(HintDelayTimeout), PLATFORM_FIELD(HintPeriodTimeout), PLATFORM_FIELD(ArrowDelayTime),
                   PLATFORM_FIELD(UseNativeIntroLaunchCount), PLATFORM_FIELD(RepeatNativeIntroDelaySec),
                   PLATFORM_FIELD(NewItemConversation), PLATFORM_FIELD(NewItemConversationOffline),
                   PLATFORM_FIELD(NotFamiliarItemConversation), PLATFORM_FIELD(WhatIsItConversation),
                   PLATFORM_FIELD(WakeUpWashingMachine), PLATFORM_FIELD(Levels), PLATFORM_FIELD(Items),
                   PLATFORM_FIELD(ItemGlowMaterial))

public:
    static constexpr std::string_view AssetMenuName = "Descriptions/Laundry";
    static constexpr std::string_view AssetFileName = "Laundry";

    using Conversation = Platform::Ref<ConversationDescription>;

    Kestrel::Engine::SceneNodeReference LaundryWindow;
    Kestrel::Engine::SceneNodeReference Location;
    Kestrel::Engine::SceneNodeReference LaundryDropFx;
    ::Parlorama::LaundrySounds LaundrySounds;
    float HintDelayTimeout = 10.0f;
    float HintPeriodTimeout = 5.0f;
    float ArrowDelayTime = 5.0f;
    int UseNativeIntroLaunchCount = 5;
    float RepeatNativeIntroDelaySec = 10.0f;
    Conversation NewItemConversation;
    Conversation NewItemConversationOffline;
    Conversation NotFamiliarItemConversation;
    // Asked by the guess-and-dry stage when a garment hovers in the middle of the view. With no
    // conversation set, that stage still runs, but garments are named and hung without a question
    // and no errors are counted.
    Conversation WhatIsItConversation;
    Conversation WakeUpWashingMachine;
    // In order of difficulty.
    std::vector<Platform::Ref<LaundryLevelDescription>> Levels;
    std::vector<Platform::Ref<LaundryLevelItemDescription>> Items;
    Platform::Ref<Platform::Material> ItemGlowMaterial;
};

// References into the window's template and nothing more. A Ref may be empty or its target
// destroyed, so users of these hierarchy types test it before use, as the stages do with Get().
class LaundryWindowHierarchy final : public Platform::ComponentT<LaundryWindowHierarchy> {
    PLATFORM_CLASS(LaundryWindowHierarchy, "Parlorama", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(BackButton), PLATFORM_FIELD(WinPanel),
                   PLATFORM_FIELD(WinMessageText))

public:
    Platform::Ref<Platform::Button> BackButton;
    Platform::Ref<Platform::SceneNode> WinPanel;
    Platform::Ref<Platform::Text> WinMessageText;
};

// The hanger's Places are in its local space, so they follow its rotation and scale once
// transformed. The dryer's Places differ: they are offsets added to its position alone.
class LaundryWallHangerHierarchy final : public Platform::ComponentT<LaundryWallHangerHierarchy> {
    PLATFORM_CLASS(LaundryWallHangerHierarchy, "Parlorama", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(Places),
                   PLATFORM_FIELD(AvatarAnchorTransform))

public:
    // Local to the hanger.
    std::vector<Platform::Vector3> Places;
    Platform::Ref<Platform::Transform> AvatarAnchorTransform;
};

// The basket and the basin.
class LaundryBasketHierarchy final : public Platform::ComponentT<LaundryBasketHierarchy> {
    PLATFORM_CLASS(LaundryBasketHierarchy, "Parlorama", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(SpawnPosition),
                   PLATFORM_FIELD(PointerEventProxy), PLATFORM_FIELD(ActiveZone))

public:
    Platform::Ref<Platform::Transform> SpawnPosition;
    // The source of the pointer events for this container, kept apart from ActiveZone, which takes
    // part in the physics triggers.
    Platform::Ref<PointerEventProxyComponent> PointerEventProxy;
    // The drop zone, matched by its name.
    Platform::Ref<Platform::Collider2D> ActiveZone;
};

// The number of Places is the number of garments that can hang. The guess-and-dry stage reads it
// once, in its constructor, to shuffle the places, so the list has to be complete before that
// stage is made and must not shrink afterwards.
class LaundryDryerHierarchy final : public Platform::ComponentT<LaundryDryerHierarchy> {
    PLATFORM_CLASS(LaundryDryerHierarchy, "Parlorama", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(ClothespinsSprites),
                   PLATFORM_FIELD(ShowPlace), PLATFORM_FIELD(Places), PLATFORM_FIELD(PinAudioSource))

public:
    // One sprite is drawn at random for a garment and used for all of its pins. When the list is
    // empty the garment hangs without pins and a warning is logged.
    std::vector<Platform::Ref<Platform::Sprite>> ClothespinsSprites;
    Platform::Vector3 ShowPlace;
    // Relative to the dryer's position.
    std::vector<Platform::Vector3> Places;
    // Optional. It sounds when a garment that was named without a question has been hung and the
    // saucer has left.
    Platform::Ref<Platform::AudioSource> PinAudioSource;
};

class WashingMachineHierarchy final : public Platform::ComponentT<WashingMachineHierarchy> {
    PLATFORM_CLASS(WashingMachineHierarchy, "Parlorama", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(Animator), PLATFORM_FIELD(ActiveZone),
                   PLATFORM_FIELD(StartButton), PLATFORM_FIELD(DrumTransform), PLATFORM_FIELD(PowderAnchor),
                   PLATFORM_FIELD(BubblesParticleSystem), PLATFORM_FIELD(ClickParticleSystem), PLATFORM_FIELD(HintArrows),
                   PLATFORM_FIELD(ClickAudioSource), PLATFORM_FIELD(WashingAudioSource), PLATFORM_FIELD(CloseAudioSource),
                   PLATFORM_FIELD(DropItemAudioSource))

public:
    // The member has the same name as its type, so the type is written with its namespace; inside
    // the class the bare name means the member.
    Platform::Ref<Platform::Animator> Animator;
    // The garments' drop zone, matched by its name.
    Platform::Ref<Platform::Collider2D> ActiveZone;
    // A pointer proxy on a scene object, not a Platform::Button as the window's BackButton is, so
    // it is listened to through pointer events.
    Platform::Ref<PointerEventProxyComponent> StartButton;
    // Turned while washing; the centre of the garments' swirl and where they fly to.
    Platform::Ref<Platform::Transform> DrumTransform;
    // Where the powder box pours.
    Platform::Ref<Platform::Transform> PowderAnchor;
    Platform::Ref<Platform::ParticleSystem> BubblesParticleSystem;
    Platform::Ref<Platform::ParticleSystem> ClickParticleSystem;
    Platform::Ref<Platform::SceneNode> HintArrows;
    // The four sounds have a source each, so one can start without cutting off another, such as a
    // click during the wash.
    Platform::Ref<Platform::AudioSource> ClickAudioSource;
    Platform::Ref<Platform::AudioSource> WashingAudioSource;
    Platform::Ref<Platform::AudioSource> CloseAudioSource;
    Platform::Ref<Platform::AudioSource> DropItemAudioSource;
};

// The powder box. Its picture and its powder particles are separate references, so the box can be
// seen without pouring. The wash stage needs this box as well as the machine.
class WashingPowderHierarchy final : public Platform::ComponentT<WashingPowderHierarchy> {
    PLATFORM_CLASS(WashingPowderHierarchy, "Parlorama", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(PointerEventProxy),
                   PLATFORM_FIELD(PowderParticleSystem), PLATFORM_FIELD(BoxSpriteRenderer), PLATFORM_FIELD(PowderSound))

public:
    Platform::Ref<PointerEventProxyComponent> PointerEventProxy;
    Platform::Ref<Platform::ParticleSystem> PowderParticleSystem;
    Platform::Ref<Platform::SpriteRenderer> BoxSpriteRenderer;
    Platform::Ref<Platform::AudioSource> PowderSound;
};

// The root of the room, from which stages reach its furniture. The guess-and-dry stage goes
// through Location to Dryer and treats a null at either step as a dryer with no places.
class LaundryLocationHierarchy final : public Platform::ComponentT<LaundryLocationHierarchy> {
    PLATFORM_CLASS(LaundryLocationHierarchy, "Parlorama", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(WallHanger), PLATFORM_FIELD(Basket),
                   PLATFORM_FIELD(Machine), PLATFORM_FIELD(Basin), PLATFORM_FIELD(WashingPowder), PLATFORM_FIELD(Dryer),
                   PLATFORM_FIELD(ItemAudioSource))

public:
    // Set by the controller.
    Platform::Ref<LaundryWallHangerHierarchy> WallHanger;
    Platform::Ref<LaundryBasketHierarchy> Basket;
    Platform::Ref<WashingMachineHierarchy> Machine;
    // The same type as Basket, so nothing but the field tells the two apart: swapping them in the
    // template compiles and loads without complaint.
    Platform::Ref<LaundryBasketHierarchy> Basin;
    Platform::Ref<WashingPowderHierarchy> WashingPowder;
    Platform::Ref<LaundryDryerHierarchy> Dryer;
    Platform::Ref<Platform::AudioSource> ItemAudioSource;
};

// One record serves the whole run. The guess-and-dry stage keeps a reference to it, not a copy, so
// the owner must keep it alive and in place until the stages are gone. The raw pointers here own
// nothing.
struct LaundryStageArgs {
    std::shared_ptr<AvatarController> Avatar;
    Platform::Ref<LaundryLocationHierarchy> Location;
    // Builds the sequence that says the garment's name. The last stage joins it to the flight so
    // speech and movement overlap; when the function is empty the garment flies in silence.
    std::function<Platform::TweenSequence(LaundryItemController&)> PlayItemNameFunc;
    bool UseNativeIntro = false;
    LaundryLevelDescription* LevelDescription = nullptr;
    std::vector<Platform::Ref<LaundryLevelItemDescription>> Items;
    std::vector<Platform::Ref<LaundryLevelItemDescription>> OtherItems;
    ::Parlorama::LaundryDescription* LaundryDescription = nullptr;
    const ::Parlorama::LaundrySounds* LaundryTids = nullptr;
    // Gives the path of the saucer's template. When null there is no saucer, and the last stage
    // puts the garments on the dryer at once. The type is fully qualified because the member
    // shares its name.
    const ::Parlorama::GeneralDescription* GeneralDescription = nullptr;
    // Shared ownership keeps the garments' controllers alive from one stage to the next. The order
    // matters: the index here picks the entry in the shuffled dryer places, and garments are
    // handled from first to last.
    std::vector<std::shared_ptr<LaundryItemController>> CollectedItems;
};

// A stage of a run (take, wash, guess and dry). Completed carries the run's naming errors
// (the guess-and-dry stage's; 0 from the others).
class ILaundryStage : public virtual Platform::IDisposable {
public:
    ~ILaundryStage() override = default;
    // Subscribe before StartStage, so that no completion can be missed. The guess-and-dry stage
    // raises this at most once, and not after it has been disposed.
    Platform::Event<int> Completed;
    // May return long before the stage is over: the guess-and-dry stage starts a camera move here
    // and does the rest in callbacks.
    virtual void StartStage() = 0;
};

// Where the stages come from: a registered entry first (tests put doubles here; an entry that
// makes nothing leaves the room waiting for back), else the game's own stages. The wash stage
// needs the room's machine and powder box; without a wash stage the run goes from the take
// stage straight to guess-and-dry. Engine::Reset empties the entries.
class LaundryStages {
public:
    // The kinds in the order of a run.
    enum class Kind { Take, Wash, GuessAndDry };
    using Make = std::function<std::shared_ptr<ILaundryStage>(LaundryStageArgs& args)>;
    // No instances: the registered entries are static state shared by the whole program, so one
    // left behind also affects the next run.
    LaundryStages() = delete;
    static void Register(Kind kind, Make make);
    // Null when the kind has no entry.
    static std::shared_ptr<ILaundryStage> Create(Kind kind, LaundryStageArgs& args,
                                                 std::shared_ptr<WashingMachineController> machine = nullptr,
                                                 std::shared_ptr<WashingPowderController> powder = nullptr);
};

}  // namespace Parlorama
