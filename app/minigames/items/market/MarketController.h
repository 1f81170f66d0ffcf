/*
 * Declares the object that owns one run of the game from set-up to result. It keeps the chosen
 * level, the goods bought so far and the running and previous locations, and talks to a location
 * only through IMarketLocationController. What a location needs travels in a MarketLocationArgs
 * record, and what happens in it comes back through events. Controllers are held by shared_ptr,
 * scene nodes and content by Platform::Ref, and services by plain pointers.
 */
#pragma once
// The market game: chooses the level and the goods, builds the root, window, avatar and cart,
// runs the level's locations one after another (each sliding in as the last slides out), counts
// wrong answers, and after the last one counts the run, stores progress and says the result
// while the avatar eats what is left in the cart.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/minigames/frame/ItemSelectHelper.h"
#include "app/minigames/frame/MiniGameController.h"
#include "app/minigames/items/market/MarketDescription.h"
#include "app/minigames/items/market/MarketLocations.h"
#include "platform/engine/Tween.h"

namespace Parlorama {

// Forward declarations are enough here: these types appear only behind pointers, references and
// shared_ptr, and a shared_ptr binds its deleter where the object is created.
class AvatarController;
class GeneralDescription;
class PhraseProvider;
class SoundsManager;
class UfoController;
class UiManager;

class MarketController final : public MiniGameController {
    PLATFORM_CLASS(MarketController, "Parlorama", PLATFORM_BASE(MiniGameController))

public:
    static constexpr std::string_view LayerId = "MarketLayer";
    static constexpr std::string_view RootName = "MarketRoot";
    static constexpr float ExitDelaySeconds = 2.5f;

    explicit MarketController(Platform::Ref<MiniGameHeaderDescription> marketMiniGame);
    ~MarketController() override;

    // The first level whose MaxStartCounter is above startCounter, else the last; null for none.
    static MarketLevelDescription* ChooseLevel(const std::vector<Platform::Ref<MarketLevelDescription>>& levels, int startCounter);
    // Goal goods of the level's shelving locations.
    static int NeededItems(const MarketLevelDescription& level);

    void HandleBackButtonClicked();
    void PushItemsInCart();
    // Has the same return type as UfoGetter in MarketLocationArgs, so a location can ask for it
    // when needed instead of receiving it at construction.
    UfoController* GetUfoController();
    // This handler and the next two match, in signature, the location events LocationCompleted,
    // ItemAddToContainer and Mistaken.
    void HandleLocationCompleted();
    void HandleItemAddToChart(std::shared_ptr<MarketItemController> item);
    void HandleMistaken();

    // For tests.
    MarketDescription* Description() const noexcept { return _marketDescription.Get(); }
    // The pointer accessors here pass no ownership and give null while their field is still empty,
    // so callers have to check. ItemsInCart can return a reference because its list is made
    // together with the controller.
    MarketLevelDescription* Level() const noexcept { return _selectedLevelDescription.Get(); }
    IMarketLocationController* CurrentLocation() const noexcept { return _currentLocation.get(); }
    const MarketCart& ItemsInCart() const noexcept { return *_itemsInCart; }
    MarketCartHierarchy* Cart() const noexcept { return _cartHierarchy.Get(); }
    MarketWindowHierarchy* Window() const noexcept { return _windowHierarchy.Get(); }
    AvatarController* Avatar() const noexcept { return _avatar.get(); }
    int TotalMistakes() const noexcept { return _totalMistakeAmount; }
    const ItemSelectResult<MarketLevelItemDescription>& Selection() const noexcept { return _selectItemsResult; }
    std::vector<Platform::Ref<MarketLevelItemDescription>> LocationItems() const;

protected:
    void OnInitialize() override;
    void OnBundlesLoaded() override;
    void OnCompleteButtonClicked() override;
    void OnResetButtonClicked() override;
    void OnDispose() override;

private:
    bool CreateGame();
    void FillItemsAndSelectLevel();
    MarketLocationArgs CreateMarketLocationArgs();
    void CreateLocationController();
    void Subscribe(IMarketLocationController& location);
    void FinishLevel();
    void ApplyResults();

    SoundsManager* _soundsManager = nullptr;
    UiManager* _uiManager = nullptr;
    const GeneralDescription* _generalDescription = nullptr;
    PhraseProvider* _phraseProvider = nullptr;
    Platform::Ref<MarketDescription> _marketDescription;
    Platform::Ref<Platform::SceneNode> _backgroundBlueprint;
    Platform::Ref<Platform::SceneNode> _cartBlueprint;
    Platform::Ref<Platform::SceneNode> _cartSceneNode;
    Platform::Ref<MarketCartHierarchy> _cartHierarchy;
    Platform::Ref<MarketWindowHierarchy> _windowHierarchy;
    // Shared rather than held by value, so that the eat location, whose constructor takes such a
    // pointer, can work on the same list.
    std::shared_ptr<MarketCart> _itemsInCart = std::make_shared<MarketCart>();
    Platform::Ref<MarketLevelDescription> _selectedLevelDescription;
    int _locationIndex = 0;
    int _totalMistakeAmount = 0;
    Platform::Ref<Platform::SceneNode> _root;
    // Two locations can be alive at once: an outgoing one needs LocationChangeDuration (3 s) to
    // slide away, and must be held until then.
    std::shared_ptr<IMarketLocationController> _currentLocation;
    std::shared_ptr<IMarketLocationController> _previousLocation;
    std::shared_ptr<AvatarController> _avatar;
    std::shared_ptr<UfoController> _ufoController;
    float _nextTimePushItemsInCart = 0.0f;
    Platform::Tween _delayExitTween;
    ItemSelectResult<MarketLevelItemDescription> _selectItemsResult;
    // Same types as OtherItems and StubItems in the args. Because the lists are shared, a good
    // taken out by one location is gone for the next.
    std::shared_ptr<std::vector<Platform::Ref<MarketLevelItemDescription>>> _otherItems, _stubItems;
    std::vector<Platform::Ref<MarketLevelItemDescription>> _locationItems;
    Platform::EventToken _okToken, _backToken, _cartToken;
    bool _levelDone = false;
    std::shared_ptr<bool> _gameAlive = std::make_shared<bool>(true);
};

}  // namespace Parlorama
