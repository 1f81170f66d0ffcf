/*
 * Runs the market mini-game from loaded bundles to exit. It builds the window, avatar, cart and
 * first location, then lets each location report back through events: a completed location is
 * replaced by the next one, and after the last the level is scored and an eating stage ends in the
 * exit. The cart and the list of items in it outlive the single locations and are handed from one
 * to the next. The location index, the mistake count and the selected words are the state that
 * ties these steps together.
 */
#include "app/minigames/items/market/MarketController.h"

#include <span>
#include <utility>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/awards/UfoController.h"
#include "app/conversation/progress/PlayerModel.h"
#include "app/conversation/progress/WordStatisticProvider.h"
#include "app/conversation/recognition/RecognitionAvailabilityService.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/conversation/sound/SoundsManager.h"
#include "app/minigames/frame/GeneralDescription.h"
#include "app/minigames/frame/MiniGameResultUtils.h"
#include "app/shell/ui/UiManager.h"
#include "foundation/engine/localization/Localizator.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Format.h"

namespace Parlorama {

using Platform::Vector3;

MarketController::MarketController(Platform::Ref<MiniGameHeaderDescription> marketMiniGame) : MiniGameController(std::move(marketMiniGame)) {}

MarketController::~MarketController() { *_gameAlive = false; }

// Expects levels in rising order of MaxStartCounter and returns the first whose limit is still
// above the counter. With limits 3 and 6, counter 2 gives the first level, 3 the second, and 9
// again the second, since the last non-null level serves for every later start. Null entries are
// skipped; the result is null only when no level is left.
MarketLevelDescription* MarketController::ChooseLevel(const std::vector<Platform::Ref<MarketLevelDescription>>& levels, int startCounter) {
    MarketLevelDescription* last = nullptr;
    for (const auto& ref : levels) {
        MarketLevelDescription* level = ref.Get();
        if (level == nullptr) continue;
        if (level->MaxStartCounter > startCounter) return level;
        last = level;
    }
    return last;
}

// Only TakeWhatISay locations use up goal words, so the others add nothing. Goals of 3 and 4
// around a SayWhatIMark location give 7; a negative goal counts as 0 and cannot lower the sum.
int MarketController::NeededItems(const MarketLevelDescription& level) {
    int needed = 0;
    for (const MarketLevelLocation& location : level.Locations)
        if (location.GameMode == MarketGameMode::TakeWhatISay) needed += std::max(location.GoalItemsCount, 0);
    return needed;
}

std::vector<Platform::Ref<MarketLevelItemDescription>> MarketController::LocationItems() const { return _locationItems; }

void MarketController::OnInitialize() {
    // The callbacks in this class capture a weak pointer to _gameAlive beside this. Once the
    // controller's shared pointer is gone the weak one has expired, and a late event returns
    // before it touches this.
    std::weak_ptr<bool> alive = _gameAlive;
    _okToken = RecognitionAvailabilityService->OkButtonPressed.Add([this, alive] {
        if (!alive.expired()) HandleBackButtonClicked();
    });
    _soundsManager = &PermanentServices().GetService<SoundsManager>();
    _uiManager = &PermanentServices().GetService<UiManager>();
    _phraseProvider = &DataServices().GetService<PhraseProvider>();
}

void MarketController::OnBundlesLoaded() { CreateGame(); }

// Builds the game in dependency order and returns false at the first part it cannot do without,
// after ExitWithError has named it. A missing avatar or background does not stop the game.
bool MarketController::CreateGame() {
    _root = Platform::SceneNode::Create(std::string(RootName));
    MiniGameHeaderDescription* header = MiniGameHeader();
    const std::string path = header != nullptr ? header->MiniGameDescription.Path() : std::string();
    MarketDescription* description = AssetsManager->LoadAsset<MarketDescription>(path);
    _generalDescription = AssetsManager->LoadAsset<GeneralDescription>(GeneralDescription::AssetPath);
    if (description == nullptr || _generalDescription == nullptr) {
        ExitWithError("[Market] The game's description '" + path + "' or the general description is not loaded");
        return false;
    }
    _marketDescription = *description;

    // A standard exception thrown while the window is made or wired is logged and turned into an
    // ordinary error exit instead of leaving this method.
    try {
        auto& window = _uiManager->CreateWindow<MarketWindowHierarchy>(description->MarketWindow.Path(), Corvane::UI::FormShowMode::Usual);
        _windowHierarchy = window;
        if (Platform::SceneNode* panel = window.WinPanel.Get()) panel->SetActive(false);
        std::weak_ptr<bool> alive = _gameAlive;
        if (Platform::Button* back = window.BackButton.Get()) _backToken = back->onClick.AddListener([this, alive] {
            if (!alive.expired()) HandleBackButtonClicked();
        });
    } catch (const std::exception& e) {
        Platform::Debug::LogException(e);
        ExitWithError("[Market] The game's window cannot be made");
        return false;
    }

    const AvatarDescription* avatarDescription = _generalDescription->AvatarDescription.Get();
    if (Platform::SceneNode* avatar =
            avatarDescription != nullptr ? AssetsManager->LoadAsset<Platform::SceneNode>(avatarDescription->AvatarSceneNode.Path()) : nullptr) {
        _avatar = std::make_shared<AvatarController>(Platform::EngineObject::Instantiate(*avatar), true);
        _avatar->DoMove(Vector3(3.59f, 0.38f, -2.0f), Vector3(1.2f, 1.2f, 1.2f), 0.0f);
        _avatar->SetSortingOrder(250);
    } else {
        // The game goes on without an avatar, so every later use of _avatar has to test it first.
        Platform::Debug::LogWarning("[Market] The avatar's template is not loaded");
    }

    FillItemsAndSelectLevel();
    MarketLevelDescription* level = _selectedLevelDescription.Get();
    // This also covers an empty level list, where FillItemsAndSelectLevel returns early and leaves
    // no level selected. The location code below dereferences the level without a check.
    if (level == nullptr || level->Locations.empty()) {
        ExitWithError("[Market] The description has no level with a location");
        return false;
    }
    if (auto* background = AssetsManager->LoadAsset<Platform::SceneNode>(level->Background.Path())) _backgroundBlueprint = *background;
    auto* cart = AssetsManager->LoadAsset<Platform::SceneNode>(level->Cart.Path());
    if (cart == nullptr) {
        ExitWithError("[Market] The level's cart is not loaded");
        return false;
    }
    _cartBlueprint = *cart;
    // The location has to exist before the cart is placed, because it supplies the cart's
    // position.
    CreateLocationController();
    Platform::SceneNode& cartNode = Platform::EngineObject::Instantiate(*cart, &_root->transform(), true);
    _cartSceneNode = cartNode;
    cartNode.transform().SetPosition(_currentLocation->GetCartPosition());
    MarketCartHierarchy* cartHierarchy = cartNode.GetComponentInChildren<MarketCartHierarchy>(true);
    if (cartHierarchy == nullptr) {
        ExitWithError("[Market] The level's cart has no cart hierarchy");
        return false;
    }
    _cartHierarchy = *cartHierarchy;
    std::weak_ptr<bool> alive = _gameAlive;
    if (PointerEventProxyComponent* pointer = cartHierarchy->PointerEventProxy.Get())
        _cartToken = pointer->PointerUp.Add([this, alive](Platform::PointerEventData&) {
            if (!alive.expired()) PushItemsInCart();
        });
    // The first location gets its cart before it starts; later ones get this same cart from
    // HandleLocationCompleted.
    _currentLocation->SetCart(*cartHierarchy);
    _currentLocation->StartLocation();
    return true;
}

// Narrows the items to words the player may meet, picks the level by the start counter and selects
// the goal words for all its take locations at once. CreateLocationController later deals them out
// location by location.
void MarketController::FillItemsAndSelectLevel() {
    MarketDescription& d = *_marketDescription;
    const int avatarLevel = PlayerModel->AvatarLevel();
    const auto language = Kestrel::Engine::Localization::Localizator::CurrentLanguage();
    const std::string languageName = language ? language->Name : std::string();
    std::vector<Platform::Ref<MarketLevelItemDescription>> candidates;
    for (const auto& ref : d.Items) {
        const MarketLevelItemDescription* item = ref.Get();
        const WordDescription* word = item != nullptr ? item->Word.Get() : nullptr;
        // An item needs a word, the word must not be above the avatar's level, and it must be
        // available for the current language.
        if (word != nullptr && word->AvatarLevel <= avatarLevel && word->IsAvailableForLanguage(languageName)) candidates.push_back(ref);
    }
    MarketLevelDescription* level = ChooseLevel(d.Level, StartCounter());
    if (level == nullptr) return;
    _selectedLevelDescription = *level;
    const int needed = NeededItems(*level);
    _selectItemsResult = ItemSelectHelper().Select(candidates, *WordStatisticProvider, needed, NextItemIndex(), 1);
    const int selected = static_cast<int>(_selectItemsResult.SelectedItems.size());
    // A short first selection is replaced by a second one with a larger last argument: 4 selected
    // of 6 needed gives 6 - 4 + 1 = 3 instead of 1. The second result may still be short, which
    // CreateLocationController allows for.
    if (selected < needed) {
        Platform::Debug::LogWarning(Platform::Format(Platform::Culture::Invariant(), "Market. Selected {0} of {1} needed items. Try to select again with more new", selected, needed));
        _selectItemsResult = ItemSelectHelper().Select(candidates, *WordStatisticProvider, needed, NextItemIndex(), needed - selected + 1);
    }
    _otherItems = std::make_shared<std::vector<Platform::Ref<MarketLevelItemDescription>>>(_selectItemsResult.OtherItems);
    _stubItems = std::make_shared<std::vector<Platform::Ref<MarketLevelItemDescription>>>(_selectItemsResult.NewItems);
}

// Collects what a location needs from the current state, so _locationIndex must already point at
// the location to be made. The tids, materials and description go in as plain pointers into
// _marketDescription, which therefore has to outlive the location.
MarketLocationArgs MarketController::CreateMarketLocationArgs() {
    MarketLocationArgs args;
    MarketDescription& d = *_marketDescription;
    args.MarketTids = &d.Tids;
    args.MarketMaterials = &d.MarketMaterials;
    args.MarketDescription = &d;
    args.GeneralDescription = _generalDescription;
    // With a launch count of 2, the native intro is used while the start counter is 0 or 1.
    args.UseNativeIntro = StartCounter() < d.UseNativeIntroLaunchCount;
    args.BackgroundBlueprint = _backgroundBlueprint;
    args.Avatar = _avatar;
    std::weak_ptr<bool> alive = _gameAlive;
    // Passing a getter puts off loading the ufo until a location first asks for it. The caller
    // must be ready for null.
    args.UfoGetter = [this, alive]() -> UfoController* { return alive.expired() ? nullptr : GetUfoController(); };
    args.OtherItems = _otherItems;
    args.StubItems = _stubItems;
    const MarketLevelDescription* level = _selectedLevelDescription.Get();
    // Past the last location the description stays unset. The eating stage gets its arguments in
    // just that state.
    if (level != nullptr && _locationIndex >= 0 && _locationIndex < static_cast<int>(level->Locations.size()))
        args.LocationDescription = level->Locations[static_cast<std::size_t>(_locationIndex)];
    return args;
}

// Makes the location for _locationIndex, connects its events and stores it as the current one,
// without starting it. Callers set the cart and start it afterwards, so no event can come before
// the handlers are in place.
void MarketController::CreateLocationController() {
    MarketLocationArgs args = CreateMarketLocationArgs();
    const MarketLevelDescription& level = *_selectedLevelDescription;
    std::shared_ptr<IMarketLocationController> location;
    // The terminal location works on the items already in the cart and takes no new goal words. An
    // unset description falls to the take branch with no goals.
    if (args.LocationDescription && args.LocationDescription->GameMode != MarketGameMode::TakeWhatISay) {
        location = std::make_shared<MarketTerminalLocationController>(std::move(args), _itemsInCart);
    } else {
        // The goal words left (a short selection gives a location fewer).
        auto& selected = _selectItemsResult.SelectedItems;
        // Words are taken from the front and removed, so no entry is dealt twice: with 7 selected
        // and goals of 3 and 4, the first location gets entries 1 to 3 and the second 4 to 7.
        const int goals = args.LocationDescription ? args.LocationDescription->GoalItemsCount : 0;
        for (int i = 0; i < goals && !selected.empty(); ++i) {
            args.Items.push_back(selected.front());
            selected.erase(selected.begin());
        }
        // Copied before args is moved into the location, since its items cannot be relied on after
        // that.
        _locationItems = args.Items;
        const std::size_t next = static_cast<std::size_t>(_locationIndex) + 1;
        // True when the very next location is SayWhatIMark; a take location at the end of the list
        // gets false.
        const bool lastTakeLocation = next < level.Locations.size() && level.Locations[next].GameMode == MarketGameMode::SayWhatIMark;
        location = std::make_shared<MarketTakeLocationController>(std::move(args), lastTakeLocation);
    }
    Subscribe(*location);
    _currentLocation = std::move(location);
}

void MarketController::Subscribe(IMarketLocationController& location) {
    std::weak_ptr<bool> alive = _gameAlive;
    location.LocationCompleted.Add([this, alive] {
        if (!alive.expired()) HandleLocationCompleted();
    });
    location.ItemAddToContainer.Add([this, alive](std::shared_ptr<MarketItemController> item) {
        if (!alive.expired()) HandleItemAddToChart(std::move(item));
    });
    location.Mistaken.Add([this, alive] {
        if (!alive.expired()) HandleMistaken();
    });
}

// Creates the ufo on the first call and returns the same one afterwards. Null means that the
// general description, the template or its hierarchy is missing.
UfoController* MarketController::GetUfoController() {
    if (_ufoController) return _ufoController.get();
    if (_generalDescription == nullptr) return nullptr;
    auto* blueprint = AssetsManager->LoadAsset<Platform::SceneNode>(_generalDescription->UfoSceneNode.Path());
    UfoHierarchy* hierarchy = blueprint != nullptr ? Platform::EngineObject::Instantiate(*blueprint).GetComponentInChildren<UfoHierarchy>(true) : nullptr;
    if (hierarchy == nullptr) return nullptr;
    _ufoController = std::make_shared<UfoController>(*hierarchy);
    _ufoController->SetStartAndFinishPositions(Vector3(7.0f, 5.0f, -9.5f), Vector3(-7.0f, 5.0f, -9.5f));
    return _ufoController.get();
}

// Pushes the whole cart at most once a second. After a push at time 10.0, calls before 11.0 are
// ignored. Taps on the cart and requests from the eating stage share this limit.
void MarketController::PushItemsInCart() {
    if (_nextTimePushItemsInCart > Platform::Time::time()) return;
    _nextTimePushItemsInCart = Platform::Time::time() + 1.0f;
    for (const auto& item : *_itemsInCart) item->Push();
}

void MarketController::HandleItemAddToChart(std::shared_ptr<MarketItemController> item) {
    // Null is dropped here because PushItemsInCart and OnDispose call the items without a check.
    if (item) _itemsInCart->push_back(std::move(item));
}

void MarketController::HandleMistaken() { ++_totalMistakeAmount; }

void MarketController::HandleBackButtonClicked() { InvokeExit(); }

// Steps to the next location or, after the last, to the finish. The guard ignores a completion
// that arrives once the level is done or the game disposed, which would otherwise move the index
// again.
void MarketController::HandleLocationCompleted() {
    if (_levelDone || IsDisposed()) return;
    // Raised first, because both the new location and its arguments are chosen by this index.
    ++_locationIndex;
    const MarketLevelDescription& level = *_selectedLevelDescription;
    if (_locationIndex < static_cast<int>(level.Locations.size())) {
        _currentLocation->MoveAndDestroy();
        // This runs inside the old location's own event, so giving up the last reference here
        // could destroy it in mid-call. Keeping it also lets OnDispose reach it if the game closes
        // while it is moving away.
        _previousLocation = std::move(_currentLocation);
        CreateLocationController();
        _currentLocation->SetCart(*_cartHierarchy);
        _currentLocation->MoveAndStart();
        return;
    }
    FinishLevel();
}

// Closes the level, starts the eating stage and gives the result at once, so the player is scored
// before the items are eaten. The exit follows only when the eating stage completes.
void MarketController::FinishLevel() {
    _levelDone = true;
    // The raised counter is what ChooseLevel compares with the level limits on a later start.
    SetStartCounter(StartCounter() + 1);
    Platform::Debug::Log(Platform::Format(Platform::Culture::Invariant(), "Market. Start counter increased {0}", StartCounter()));
    _currentLocation->MoveAndDestroy();
    _previousLocation = std::move(_currentLocation);

    // This stage is wired by hand and not through Subscribe, since its events mean other things:
    // an added item is eaten instead of joining the cart, and completion leads to the exit instead
    // of another location.
    auto eat = std::make_shared<MarketEatLocationController>(CreateMarketLocationArgs(), _itemsInCart);
    std::weak_ptr<bool> alive = _gameAlive;
    eat->ItemTaken.Add([this, alive] {
        if (!alive.expired() && _avatar) _avatar->SetEatState(EatAnimationState::OpenMouth);
    });
    eat->ItemDrop.Add([this, alive] {
        if (!alive.expired() && _avatar) _avatar->SetEatState(EatAnimationState::Disabled);
    });
    eat->RequestItemPush.Add([this, alive] {
        if (!alive.expired()) PushItemsInCart();
    });
    eat->ItemAddToContainer.Add([this, alive](std::shared_ptr<MarketItemController> item) {
        if (alive.expired() || !item) return;
        if (_avatar) _avatar->SetEatState(EatAnimationState::Eating);
        // The mouth stays in its eating state until the item reports that it has been eaten.
        item->Eat([this, alive] {
            if (!alive.expired() && _avatar) _avatar->SetEatState(EatAnimationState::Disabled);
        });
    });
    eat->LocationCompleted.Add([this, alive] {
        if (alive.expired()) return;
        if (_avatar) _avatar->Answered(AnswerAnimationVariant::LevelUp);
        // The exit waits so that the level-up answer can be seen. The tween is kept so that
        // OnDispose can stop it if the game closes earlier.
        _delayExitTween = Platform::Tweens::DelayedCall(
            ExitDelaySeconds,
            [this, alive] {
                if (!alive.expired()) InvokeExit();
            },
            true);
    });
    _currentLocation = eat;
    eat->MoveAndStart();
    eat->SetCart(*_cartHierarchy);

    // Taps on the cart end with the take and say locations; from here pushes come from
    // RequestItemPush.
    if (MarketCartHierarchy* cart = _cartHierarchy.Get()) {
        if (cart->TriggerCollider2D) cart->TriggerCollider2D->SetEnabled(false);
        if (PointerEventProxyComponent* pointer = cart->PointerEventProxy.Get())
            if (auto* collider = pointer->sceneNode().GetComponent<Platform::Collider2D>()) collider->SetEnabled(false);
    }
    if (_avatar) {
        const Platform::Transform* model = _avatar->ModelRoot();
        // The model's own z is passed on, so only x and y of its place change; without a model z
        // is 0.
        _avatar->DoMove(Vector3(-2.43f, -2.19f, model != nullptr ? model->position().z : 0.0f), Vector3(2.0f, 2.0f, 2.0f), 5.0f);
    }
    ApplySelection(_selectItemsResult);
    ApplyResults();
}

// Turns the mistake count into a result, adds it to the player model and then presents it by
// voice, text and avatar. The clip, the label and the avatar may each be absent without affecting
// the stored result.
void MarketController::ApplyResults() {
    const MarketLevelDescription* level = _selectedLevelDescription.Get();
    if (level == nullptr) return;
    const MiniGameResult result = MiniGameResultUtils::GetResultByMistakeCount(level->Results, _totalMistakeAmount);
    PlayerModel->AddResult(result);
    std::string tid;
    std::string text;
    AnswerAnimationVariant answer = AnswerAnimationVariant::NeutralAnswer;
    switch (result.Status) {
        case MiniGameResultStatus::Excellent:
            tid = _generalDescription->TidBestResult;
            text = "Best {0}";
            answer = AnswerAnimationVariant::RightAnswer2;
            break;
        case MiniGameResultStatus::Good:
            tid = _generalDescription->TidGoodResult;
            text = "Good {0}";
            answer = AnswerAnimationVariant::RightAnswer1;
            break;
        case MiniGameResultStatus::NotBad:
            tid = _generalDescription->TidBadResult;
            text = "Not bad {0}";
            answer = AnswerAnimationVariant::NeutralAnswer;
            break;
    }
    if (!tid.empty())
        if (Platform::AudioClip* clip = _phraseProvider->GetClip(tid)) {
            Platform::AudioClip* const clips[] = {clip};
            _soundsManager->PlaySequence(std::span<Platform::AudioClip* const>(clips));
        }
    if (MarketWindowHierarchy* window = _windowHierarchy.Get())
        if (Platform::Text* label = window->WinMessageText.Get()) {
            // Puts the mistake count in place of the three characters of the mark: 2 mistakes with
            // a good result read "Good 2". The position found is used unchecked, so a text added
            // to the switch must contain {0}.
            const std::size_t at = text.find("{0}");
            label->SetText(text.substr(0, at) + std::to_string(_totalMistakeAmount) + text.substr(at + 3));
        }
    if (_avatar) _avatar->Answered(answer);
}

// Gives the result for the mistakes so far; the level is not closed and the start counter stays as
// it is.
void MarketController::OnCompleteButtonClicked() { ApplyResults(); }

void MarketController::OnResetButtonClicked() {
    if (!_marketDescription) return;
    // Goes through all items of the description, including words that were filtered out or not
    // selected for this level.
    for (const auto& item : _marketDescription->Items)
        if (item && item->Word) ResetWordStatistic(*item->Word);
}

void MarketController::OnDispose() {
    *_gameAlive = false;
    // The game may close after a failed or partial CreateGame, so these parts can be missing.
    // Locations are disposed before the cart's items, which they may still be using.
    if (_currentLocation) _currentLocation->Dispose();
    if (_previousLocation) _previousLocation->Dispose();
    for (const auto& item : *_itemsInCart) item->Dispose();
    if (_root) Platform::EngineObject::Destroy(_root);
    if (_soundsManager) _soundsManager->StopAll();
    if (_avatar) _avatar->Dispose();
    if (_ufoController) _ufoController->Dispose();
    // Stops a pending exit, which would otherwise call InvokeExit on a disposed game.
    if (_delayExitTween.IsActive()) _delayExitTween.Kill();
    // The recognition service is not owned by this game, so the handler has to be taken out of its
    // event.
    if (_okToken && RecognitionAvailabilityService) RecognitionAvailabilityService->OkButtonPressed.Remove(_okToken);
    if (MarketWindowHierarchy* window = _windowHierarchy.Get()) Platform::EngineObject::Destroy(window->sceneNode());
    MiniGameController::OnDispose();
}

}  // namespace Parlorama
