/*
 * Holds the data the market runs on and the boundary between its controller and a location. A
 * MarketDescription lists goods and levels, and a level lists its shelving locations with their
 * mode and goal count. The hierarchy components have no logic: they carry references set on a
 * template, which controllers read once it is instantiated. MarketLocationArgs hands a location
 * its content and helpers. The location is then started, directly or by sliding in, reports
 * through its three events and leaves through MoveAndDestroy.
 */
#pragma once
// The market's content (description, levels, locations, goods, phrase ids, materials), the
// scene references of its templates (cart, goods, shelving, checkout, window) and the contract
// of its three kinds of location: the record a location is built from and the interface the
// controller drives.

#include <functional>
#include <optional>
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
#include "platform/audio/AudioSource.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Component.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Material.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/IDisposable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Parlorama {

class AvatarController;
class GeneralDescription;
class MarketItemController;
class UfoController;

// The numbers are explicit, so reordering the names does not change them. The PLATFORM_ENUM line
// repeats the names and has to follow any change made here.
enum class MarketGameMode { TakeWhatISay = 0, SayWhatIMark = 1 };
PLATFORM_ENUM(MarketGameMode, "Parlorama", TakeWhatISay, SayWhatIMark)

class MarketLevelItemDescription final : public Platform::DataAssetT<MarketLevelItemDescription, LevelItemWithWord> {
    PLATFORM_CLASS(MarketLevelItemDescription, "Parlorama", PLATFORM_BASE(LevelItemWithWord), PLATFORM_FIELD(Blueprint),
                   PLATFORM_FIELD(HasBackground))

public:
    static constexpr std::string_view AssetMenuName = "Descriptions/MarketItem";
    // The good's template (a MarketItemHierarchy at its root).
    Kestrel::Engine::SceneNodeReference Blueprint;
    // Only goods with a background of their own may stand on a shelf as stubs.
    bool HasBackground = false;
};

// One shelving stop of a level. The eat location has no such record, which is why the args hold
// this as an optional.
struct MarketLevelLocation {
    PLATFORM_STRUCT(MarketLevelLocation, "Parlorama", PLATFORM_FIELD(GameMode), PLATFORM_FIELD(GoalItemsCount),
                    PLATFORM_FIELD(ShopShelvingBlueprint))

    MarketGameMode GameMode = MarketGameMode::TakeWhatISay;
    // Summed over a level by MarketController::NeededItems: two locations with 3 and 4 make 7
    // goods.
    int GoalItemsCount = 3;
    Kestrel::Engine::SceneNodeReference ShopShelvingBlueprint;
};

// The fields are also listed in PLATFORM_CLASS, as in the other content types here, so a new field
// needs an entry there too.
class MarketLevelDescription final : public Platform::DataAssetT<MarketLevelDescription> {
    PLATFORM_CLASS(MarketLevelDescription, "Parlorama", PLATFORM_FIELD(Id), PLATFORM_FIELD(MaxStartCounter), PLATFORM_FIELD(Results),
                   PLATFORM_FIELD(Background), PLATFORM_FIELD(Cart), PLATFORM_FIELD(Locations))

public:
    static constexpr std::string_view AssetMenuName = "Descriptions/MarketLevel";

    std::string Id;
    // An exclusive limit. With limits 3 and 10 in that order, a start counter of 2 picks the first
    // level, 3 already picks the second, and 12, above both, falls back to the last.
    int MaxStartCounter = 0;
    std::vector<MiniGameResult> Results;
    Kestrel::Engine::SceneNodeReference Background;
    Kestrel::Engine::SceneNodeReference Cart;
    std::vector<MarketLevelLocation> Locations;
};

// Ids of phrases, looked up through PhraseProvider. The first two start empty and get their value
// from content; the others have a default. The eat location skips the lookup for an empty id, so
// clearing one gives silence.
struct MarketTids {
    PLATFORM_STRUCT(MarketTids, "Parlorama", PLATFORM_FIELD(TidIntroTakeLocation), PLATFORM_FIELD(TidWeNeed),
                    PLATFORM_FIELD(TidAfterPlaceInTakeLocation), PLATFORM_FIELD(TidLetsEat), PLATFORM_FIELD(TidGoToTerminalLocation),
                    PLATFORM_FIELD(TidWrongItemPlaceInCart))

    std::string TidIntroTakeLocation;
    std::string TidWeNeed;
    std::string TidAfterPlaceInTakeLocation = "Say_General_Answer_Great";
    // Spoken when the eat location starts with food left, and again as its hint while nothing has
    // been eaten.
    std::string TidLetsEat = "Say_Market_LetsEat";
    std::string TidGoToTerminalLocation = "Say_Market_Cashbox";
    std::string TidWrongItemPlaceInCart = "Say_General_ResultsBad";
};

// A good puts the first material on its sprite and the second on the glow copy drawn over it. An
// empty item material leaves the sprite's own in place.
struct MarketMaterials {
    PLATFORM_STRUCT(MarketMaterials, "Parlorama", PLATFORM_FIELD(MarketItemMaterial), PLATFORM_FIELD(MarketItemGlowMaterial))

    Platform::Ref<Platform::Material> MarketItemMaterial;
    Platform::Ref<Platform::Material> MarketItemGlowMaterial;
};

class MarketDescription final : public Platform::DataAssetT<MarketDescription, MiniGameDescription> {
    PLATFORM_CLASS(MarketDescription, "Parlorama", PLATFORM_BASE(MiniGameDescription), PLATFORM_FIELD(MarketWindow),
                   PLATFORM_FIELD(MarketTerminal), PLATFORM_FIELD(Items), PLATFORM_FIELD(Level), PLATFORM_FIELD(Tids),
                   PLATFORM_FIELD(MarketMaterials), PLATFORM_FIELD(HintNotActiveDelaySec), PLATFORM_FIELD(UseNativeIntroLaunchCount),
                   PLATFORM_FIELD(RepeatNativeIntroDelaySec), PLATFORM_FIELD(NewItemConversation),
                   PLATFORM_FIELD(NewItemConversationOffline), PLATFORM_FIELD(NotFamiliarItemConversation),
                   PLATFORM_FIELD(WhatIsItConversation))

public:
    static constexpr std::string_view AssetMenuName = "Descriptions/Market";
    static constexpr std::string_view AssetFileName = "Market";

    using Conversation = Platform::Ref<ConversationDescription>;

    Kestrel::Engine::SceneNodeReference MarketWindow;
    Kestrel::Engine::SceneNodeReference MarketTerminal;
    // Word candidates in this order.
    std::vector<Platform::Ref<MarketLevelItemDescription>> Items;
    // Order matters, since ChooseLevel takes the first match: list the levels by rising
    // MaxStartCounter. With 10 placed before 5, a counter of 2 would get the level with 10.
    std::vector<Platform::Ref<MarketLevelDescription>> Level;
    MarketTids Tids;
    ::Parlorama::MarketMaterials MarketMaterials;
    float HintNotActiveDelaySec = 5.0f;
    int UseNativeIntroLaunchCount = 5;
    // Seconds the eat location waits after asking for the cart to be pushed before it repeats its
    // phrase. ScheduleHint uses the same 10 s when it has no description.
    float RepeatNativeIntroDelaySec = 10.0f;
    Conversation NewItemConversation;
    Conversation NewItemConversationOffline;
    Conversation NotFamiliarItemConversation;
    Conversation WhatIsItConversation;
};

// A good finds out that it is over the cart by comparing collider names, so a second collider with
// the drop zone's name would count as the cart as well.
class MarketCartHierarchy final : public Platform::ComponentT<MarketCartHierarchy> {
    PLATFORM_CLASS(MarketCartHierarchy, "Parlorama", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(TriggerCollider2D),
                   PLATFORM_FIELD(PointerEventProxy), PLATFORM_FIELD(MovingAudioSource), PLATFORM_FIELD(ItemDropAudioSource),
                   PLATFORM_FIELD(AnimationRoot), PLATFORM_FIELD(BorderColliders))

public:
    // The drop zone; goods match its name.
    Platform::Ref<Platform::Collider2D> TriggerCollider2D;
    Platform::Ref<PointerEventProxyComponent> PointerEventProxy;
    Platform::Ref<Platform::AudioSource> MovingAudioSource;
    Platform::Ref<Platform::AudioSource> ItemDropAudioSource;
    Platform::Ref<Platform::Transform> AnimationRoot;
    std::vector<Platform::Ref<Platform::Collider2D>> BorderColliders;
};

// MarketItemController looks for a Collider2D and a SpriteRenderer on the node of RigidBody, and
// for another Collider2D on the node of PointerEventProxy. The first collider is the physical
// shape, the second the touch area. They have to be different colliders: in the cart the shape
// becomes solid while the touch area is switched off.
class MarketItemHierarchy final : public Platform::ComponentT<MarketItemHierarchy> {
    PLATFORM_CLASS(MarketItemHierarchy, "Parlorama", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(Background), PLATFORM_FIELD(PointerEventProxy),
                   PLATFORM_FIELD(Trigger2DProxy), PLATFORM_FIELD(RigidBody))

public:
    Platform::Ref<Platform::SceneNode> Background;
    Platform::Ref<PointerEventProxyComponent> PointerEventProxy;
    // Reports entering and leaving the drop zone. Without it a good can still be dragged, but no
    // drop is ever accepted.
    Platform::Ref<Trigger2DProxyComponent> Trigger2DProxy;
    // Its transform is the good's.
    Platform::Ref<Platform::Rigidbody2D> RigidBody;
};

class MarketShelvingHierarchy final : public Platform::ComponentT<MarketShelvingHierarchy> {
    PLATFORM_CLASS(MarketShelvingHierarchy, "Parlorama", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(Places), PLATFORM_FIELD(CartPosition),
                   PLATFORM_FIELD(BackgroundTransform))

public:
    // Plain coordinates, not references to nodes: moving a node in the template leaves them as
    // they were.
    std::vector<Platform::Vector3> Places;
    Platform::Vector3 CartPosition;
    Platform::Ref<Platform::Transform> BackgroundTransform;
};

class MarketTerminalHierarchy final : public Platform::ComponentT<MarketTerminalHierarchy> {
    PLATFORM_CLASS(MarketTerminalHierarchy, "Parlorama", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(TerminalAnimator),
                   PLATFORM_FIELD(StartPositionTransform), PLATFORM_FIELD(ActionPositionTransform), PLATFORM_FIELD(FinishPositionTransform),
                   PLATFORM_FIELD(LoadZoneCollider), PLATFORM_FIELD(ConveyorBeltSound), PLATFORM_FIELD(PodiumSound),
                   PLATFORM_FIELD(ScanRightSound), PLATFORM_FIELD(ScanWrongSound), PLATFORM_FIELD(ItemOnConveyorBeltSound),
                   PLATFORM_FIELD(ItemDeletedSound))

public:
    Platform::Ref<Platform::Animator> TerminalAnimator;
    Platform::Ref<Platform::Transform> StartPositionTransform;
    Platform::Ref<Platform::Transform> ActionPositionTransform;
    Platform::Ref<Platform::Transform> FinishPositionTransform;
    Platform::Ref<Platform::SceneNode> LoadZoneCollider;
    Platform::Ref<Platform::AudioSource> ConveyorBeltSound;
    Platform::Ref<Platform::AudioSource> PodiumSound;
    Platform::Ref<Platform::AudioSource> ScanRightSound;
    Platform::Ref<Platform::AudioSource> ScanWrongSound;
    Platform::Ref<Platform::AudioSource> ItemOnConveyorBeltSound;
    Platform::Ref<Platform::AudioSource> ItemDeletedSound;
};

class MarketWindowHierarchy final : public Platform::ComponentT<MarketWindowHierarchy> {
    PLATFORM_CLASS(MarketWindowHierarchy, "Parlorama", PLATFORM_BASE(Behaviour), PLATFORM_FIELD(BackButton), PLATFORM_FIELD(WinPanel),
                   PLATFORM_FIELD(WinMessageText))

public:
    Platform::Ref<Platform::Button> BackButton;
    Platform::Ref<Platform::SceneNode> WinPanel;
    Platform::Ref<Platform::Text> WinMessageText;
};

// Taken by value and kept by the location. The raw pointers only borrow, so what they point to
// must outlive the location, while the shared_ptr members keep the avatar and the lists alive. The
// eat location accepts a null Avatar, MarketTids or MarketDescription and does without it.
struct MarketLocationArgs {
    // Empty for the eat location.
    std::optional<MarketLevelLocation> LocationDescription;
    // When empty, the eat location builds on a bare node instead.
    Platform::Ref<Platform::SceneNode> BackgroundBlueprint;
    const ::Parlorama::MarketTids* MarketTids = nullptr;
    // A shelving location's goal goods, in asking order.
    std::vector<Platform::Ref<MarketLevelItemDescription>> Items;
    const ::Parlorama::GeneralDescription* GeneralDescription = nullptr;
    std::shared_ptr<AvatarController> Avatar;
    // A function rather than a pointer, so the UfoController need not exist yet when the args are
    // filled in.
    std::function<UfoController*()> UfoGetter;
    const ::Parlorama::MarketMaterials* MarketMaterials = nullptr;
    ::Parlorama::MarketDescription* MarketDescription = nullptr;
    // Known words not selected: extra goods for the shelf (one list for every shelving location).
    std::shared_ptr<std::vector<Platform::Ref<MarketLevelItemDescription>>> OtherItems;
    // New words not selected: the stubs' source; shelving locations take out what they use.
    std::shared_ptr<std::vector<Platform::Ref<MarketLevelItemDescription>>> StubItems;
    // In the eat location, true plays the phrase once without moving the avatar's mouth and
    // schedules no hint. False lets the avatar say it and repeats it later in the other voice.
    bool UseNativeIntro = false;
};

// A location is begun either by StartLocation or by MoveAndStart, not by both: in the eat location
// the second calls the first when its slide ends. The base is virtual, so a class that also
// reaches IDisposable by another route has a single copy of it.
class IMarketLocationController : public virtual Platform::IDisposable {
public:
    ~IMarketLocationController() override = default;
    // The eat location raises this when the last good is eaten, or 3 s after the start if there
    // was nothing to eat.
    Platform::Event<> LocationCompleted;
    // In the eat location this means a good was dropped on the mouth. The location does not call
    // Eat itself, so a listener has to, or the count of uneaten goods never falls.
    Platform::Event<std::shared_ptr<MarketItemController>> ItemAddToContainer;
    Platform::Event<> Mistaken;
    virtual void StartLocation() = 0;
    // Returns at once; the eat location disposes itself when the slide ends. The owner must hold
    // it until then: once the object is gone the callback does nothing, and the level root stays
    // in the scene.
    virtual void MoveAndDestroy() = 0;
    virtual void MoveAndStart() = 0;
    virtual void SetCart(MarketCartHierarchy& cartHierarchy) = 0;
    virtual Platform::Vector3 GetCartPosition() const = 0;
};

// The shared slides of the locations.
inline constexpr float LocationChangeDuration = 3.0f;
// World units. One location moves from -23 to 0 while the other moves from 0 to 23, both linearly
// in 3 s, so when started together they keep a constant gap of 23.
inline constexpr float LocationSlideX = 23.0f;

}  // namespace Parlorama
