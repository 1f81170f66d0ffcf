/*
 * Declares the stages that the goods of a level pass through, together with a small wrapper for
 * the checkout machine. Goods travel as shared pointers in a MarketCart: the shelving stage builds
 * its own lists, while the checkout and eat stages are handed an existing cart through a shared
 * pointer. The stages answer to the same calls of IMarketLocationController: MoveAndStart,
 * StartLocation, MoveAndDestroy and Dispose. Each keeps its own scene root, a disposed flag and a
 * lifetime token next to the tween sequences it runs.
 */
#pragma once
// The market's three kinds of location behind IMarketLocationController: a shelving location
// (the avatar names goods and asks for some; the child drags them into the cart), a checkout
// location (the goods ride a belt to a scanner and are named or asked) and the eat location
// (the child feeds what is left to the avatar).

#include <memory>
#include <string>
#include <vector>

#include "app/conversation/runner/ConversationController.h"
#include "app/minigames/items/market/MarketDescription.h"
#include "app/minigames/items/market/MarketItemController.h"
#include "platform/engine/Tween.h"

namespace Corvane::UI {
class AssetsManager;
}

namespace Parlorama {

class NewItemFxController;
class PhraseProvider;
class PlayerModel;
class RecognitionAvailabilityService;
class SoundsManager;
class WordStatisticProvider;

using MarketCart = std::vector<std::shared_ptr<MarketItemController>>;

// Works in two passes over the same goods, first showing them in the order of _orderedItems and
// then asking for the leading ones of _items. The two orders differ, so an index into one list
// must not be used with the other.
class MarketTakeLocationController final : public IMarketLocationController {
public:
    static constexpr const char* Tag = "Market";
    static constexpr int ShowOrder = 3900;

    // Takes the arguments by value and builds the whole shelf at once, with the goods hidden. The
    // flag only selects the closing phrase in Finish.
    MarketTakeLocationController(MarketLocationArgs args, bool lastTakeLocation);
    ~MarketTakeLocationController() override;
    MarketTakeLocationController(const MarketTakeLocationController&) = delete;
    MarketTakeLocationController& operator=(const MarketTakeLocationController&) = delete;

    void StartLocation() override;
    // Disposes of the location itself when its slide is over, so the object has to stay alive
    // until then for the scene to be cleaned up.
    void MoveAndDestroy() override;
    void MoveAndStart() override;
    // Needed before the first good is asked for: it gives the goods their drop zone and keeps the
    // cart they are later parented to.
    void SetCart(MarketCartHierarchy& cartHierarchy) override;
    // Comes from the shelving prefab, and is zero when no shelving was loaded.
    Platform::Vector3 GetCartPosition() const override;
    void Dispose() override;

    // For tests.
    const MarketCart& Items() const noexcept { return _items; }
    // Stubs only fill shelf places. They get no event handlers and no drop zone, and are never
    // locked, shown or asked for by this class.
    const MarketCart& Stubs() const noexcept { return _stubs; }
    int GoalCount() const noexcept { return _goalCount; }
    // The good the child has to bring now, or null once all goals are in the cart. With three
    // goals, indices 0 to 2 give a good and index 3 gives null.
    MarketItemController* Asked() const;
    Platform::SceneNode* LevelRoot() const noexcept { return _levelRoot.Get(); }
    bool HintPending() const noexcept { return _hintTween.IsActive(); }

private:
    void ShowNextItem();
    void ItemShowCompleted();
    // The previous good only selects the phrase: null means the first request of the location,
    // which gets the intro.
    void Ask(MarketItemController& item, MarketItemController* previousItem);
    void SetLocked(bool locked);
    void StartHint();
    void StopHint();
    Platform::TweenSequence PlayItemName(MarketItemController& item, float delay);
    void HandleAddToCart(MarketItemController& item);
    void HandleWrongTry();
    void Finish();
    // An empty string stands for a good without a word, and callers test for it before they look
    // for a clip.
    std::string Tid(const MarketItemController& item) const;

    SoundsManager* _soundManager;
    PhraseProvider* _phraseProvider;
    PlayerModel* _playerModel;
    Corvane::UI::AssetsManager* _assetsManager;
    RecognitionAvailabilityService* _recognitionAbility;
    WordStatisticProvider* _wordStatistic;
    // The same goods as _items, sorted for showing with new words first. It is fixed in the
    // constructor and does not shrink when a good goes into the cart.
    MarketCart _orderedItems;
    Platform::Ref<Platform::SceneNode> _levelRoot;
    Platform::Ref<MarketShelvingHierarchy> _shelvingHierarchy;
    MarketLocationArgs _args;
    bool _lastTakeLocation;
    // Goals come first, then the other goods. Entries stay here after they are added to the cart,
    // so that _addToCartItemIndex keeps pointing at the right good.
    MarketCart _items;
    MarketCart _stubs;
    // In the cart: the controller's list holds them from then on.
    MarketCart _added;
    Platform::Ref<MarketCartHierarchy> _cartHierarchy;
    // Shared by the slide in, the showing of goods and the slide out, so it holds whichever of
    // them was started last.
    Platform::TweenSequence _moveSequence;
    Platform::TweenSequence _hintTween;
    std::shared_ptr<ConversationController> _currentConversation;
    std::shared_ptr<NewItemFxController> _newItemFx;
    // Counts the goods added so far, and is at the same time the index in _items of the one asked
    // for.
    int _addToCartItemIndex = 0;
    int _currentShowItemIndex = 0;
    int _goalCount = 0;
    bool _disposed = false;
    // Callbacks of tweens, sounds and goods hold a weak pointer to this and do nothing once it has
    // expired, because they can fire after the location is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// The checkout machine's animator and sounds.
class TerminalController {
public:
    explicit TerminalController(MarketTerminalHierarchy& hierarchy);
    void SetConveyor(bool enabled);
    Platform::Vector3 GetStartPosition() const;
    float GetActionPositionX() const;
    float GetFinishPositionX() const;
    void SetScreenWait();
    void SetScreenJoy();
    void SetScreenSad();
    void PlayItemOnConveyorBelt();
    void PlayItemDeleted();
    void StartUnload();
    void EndUnload();
    MarketTerminalHierarchy* Hierarchy() const noexcept { return _hierarchy.Get(); }

    // The parameter names are hashed once at start-up, so animator calls can pass an int instead
    // of a string.
    static inline const int ConveyorSpeed = Platform::Animator::NameHash("ConveyorSpeed");
    static inline const int ScreenWait = Platform::Animator::NameHash("ScreenWait");
    static inline const int ScreenSad = Platform::Animator::NameHash("ScreenSad");
    static inline const int ScreenJoy = Platform::Animator::NameHash("ScreenJoy");
    static inline const int CapOpen = Platform::Animator::NameHash("CapOpen");

private:
    void Trigger(int id);
    static void PlaySound(const Platform::Ref<Platform::AudioSource>& source);
    Platform::Ref<MarketTerminalHierarchy> _hierarchy;
    float _savedBeltVolume = 1.0f;
};

class MarketTerminalLocationController final : public IMarketLocationController {
public:
    static constexpr const char* Tag = "Market";
    static constexpr float BeltSpeed = -1.2f;

    MarketTerminalLocationController(MarketLocationArgs args, std::shared_ptr<MarketCart> itemsInCart);
    ~MarketTerminalLocationController() override;
    MarketTerminalLocationController(const MarketTerminalLocationController&) = delete;
    MarketTerminalLocationController& operator=(const MarketTerminalLocationController&) = delete;

    void StartLocation() override;
    void MoveAndDestroy() override;
    void MoveAndStart() override;
    void SetCart(MarketCartHierarchy& cartHierarchy) override;
    // This stage has no cart place of its own; zero is a plain filler and not a position to move
    // to.
    Platform::Vector3 GetCartPosition() const override { return Platform::Vector3::zero; }
    void Dispose() override;

    // For tests.
    TerminalController* Terminal() const noexcept { return _terminal.get(); }
    int TotalProcessed() const noexcept { return _totalProcessed; }
    const MarketCart& Riding() const noexcept { return _processedItems; }
    Platform::SceneNode* LevelRoot() const noexcept { return _levelRoot.Get(); }
    void HandleFixedUpdate();

private:
    void StartItem();
    void HandleDropOnConveyorChanged(MarketItemController& item);
    void HandleWhatIsItConversationCompleted(const ConversationCompleteResult& result);
    void HandleItemProcessed(bool ok);
    void CountProcessed();
    void LoadToCart();
    void Wobble(Platform::TweenSequence& sequence, int times);

    std::unique_ptr<TerminalController> _terminal;
    Corvane::Services::EngineEventProxy* _eventProxy;
    WordStatisticProvider* _wordStats;
    PlayerModel* _playerModel;
    RecognitionAvailabilityService* _recognitionAvailability;
    SoundsManager* _soundManager;
    PhraseProvider* _phraseProvider;
    Platform::Ref<Platform::SceneNode> _levelRoot;
    Platform::TweenSequence _moveSequence;
    Platform::TweenSequence _nameSequence;
    std::shared_ptr<ConversationController> _conversation;
    int _itemIndex = 0;
    MarketLocationArgs _args;
    // Shared and not copied: a good added to or removed from this list is seen by everyone who
    // holds the same pointer.
    std::shared_ptr<MarketCart> _itemsInCart;
    Platform::Ref<MarketCartHierarchy> _cartHierarchy;
    std::shared_ptr<MarketItemController> _itemOnConveyor;
    std::shared_ptr<MarketItemController> _processingItem;
    // Every good riding from the scanner to the end: each is driven and counted once.
    MarketCart _processedItems;
    int _totalProcessed = 0;
    float _cartMoveDelta = 0.0f;
    bool _loading = false;
    bool _disposed = false;
    Platform::EventToken _fixedToken;
    Platform::Tween _soon;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

class MarketEatLocationController final : public IMarketLocationController {
public:
    MarketEatLocationController(MarketLocationArgs args, std::shared_ptr<MarketCart> itemsInCart);
    ~MarketEatLocationController() override;
    MarketEatLocationController(const MarketEatLocationController&) = delete;
    MarketEatLocationController& operator=(const MarketEatLocationController&) = delete;

    Platform::Event<> ItemTaken;
    Platform::Event<> ItemDrop;
    Platform::Event<> RequestItemPush;

    void StartLocation() override;
    void MoveAndDestroy() override;
    void MoveAndStart() override;
    // Present only because the interface asks for it. The argument is dropped, since this stage
    // works from the shared list of goods.
    void SetCart(MarketCartHierarchy&) override {}
    Platform::Vector3 GetCartPosition() const override { return Platform::Vector3::zero; }
    void Dispose() override;

    // For tests.
    Platform::Collider2D* Mouth() const noexcept { return _mouthCollider.Get(); }
    int NotEatenCount() const noexcept { return _notEatenCount; }

private:
    void PlayNativeIntro();
    void InvokeItemPush();
    void ScheduleHint();
    void HandleItemEaten();

    Platform::Ref<Platform::Collider2D> _mouthCollider;
    SoundsManager* _soundManager;
    Platform::Ref<Platform::SceneNode> _levelRoot;
    std::shared_ptr<MarketCart> _itemsInCart;
    MarketLocationArgs _args;
    int _notEatenCount = 0;
    Platform::TweenSequence _moveSequence;
    bool _itemEaten = false;
    PhraseProvider* _phraseProvider;
    bool _disposed = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Parlorama
