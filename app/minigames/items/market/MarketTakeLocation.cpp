/*
 * Runs one shelving round: the constructor fills the shelf at random places, StartLocation shows
 * the goods one by one, and then the goals are asked for in turn. ShowNextItem and
 * ItemShowCompleted alternate until the last good is shown; Ask, the drag events and
 * HandleAddToCart form a second loop that ends in Finish, which raises LocationCompleted. The
 * steps are chained by callbacks on sound and tween sequences, and those that use the location
 * first check that it still exists. Dispose takes down the shelf but leaves the goods already in
 * the cart.
 */
#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/effects/NewItemFxController.h"
#include "app/conversation/progress/PlayerModel.h"
#include "app/conversation/progress/WordStatisticProvider.h"
#include "app/conversation/recognition/RecognitionAvailabilityService.h"
#include "app/conversation/sound/LocalizedAudio.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/conversation/sound/SoundsManager.h"
#include "app/minigames/frame/GeneralDescription.h"
#include "app/minigames/items/market/MarketLocations.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/LanguageInfo.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Random.h"

namespace Parlorama {

using Kestrel::Service::ServiceContainer;
using Platform::Vector3;

namespace {

// Gives null both for a good without a description and for a description without a word, so
// callers need a single test.
const WordDescription* WordOf(const MarketItemController& item) {
    const MarketLevelItemDescription* d = item.Description();
    return d != nullptr ? d->Word.Get() : nullptr;
}

}  // namespace

MarketTakeLocationController::MarketTakeLocationController(MarketLocationArgs args, bool lastTakeLocation)
    : _soundManager(&ServiceContainer::PermanentServices().GetService<SoundsManager>()),
      _phraseProvider(&ServiceContainer::DataServices().GetService<PhraseProvider>()),
      _playerModel(&ServiceContainer::DataServices().GetService<PlayerModel>()),
      _assetsManager(&ServiceContainer::PermanentServices().GetService<Corvane::UI::AssetsManager>()),
      _recognitionAbility(&ServiceContainer::DataServices().GetService<RecognitionAvailabilityService>()),
      _wordStatistic(&ServiceContainer::DataServices().GetService<WordStatisticProvider>()),
      _args(std::move(args)),
      _lastTakeLocation(lastTakeLocation) {
    Platform::SceneNode* background = _args.BackgroundBlueprint.Get();
    // There is a root even without a background prefab, so the shelving always has a parent and
    // the slides have something to move.
    _levelRoot = background != nullptr ? Platform::EngineObject::Instantiate(*background) : Platform::SceneNode::Create("MarketLocation");
    auto* shelving = _args.LocationDescription ? _assetsManager->LoadAsset<Platform::SceneNode>(_args.LocationDescription->ShopShelvingBlueprint.Path())
                                               : nullptr;
    MarketShelvingHierarchy* hierarchy =
        shelving != nullptr ? Platform::EngineObject::Instantiate(*shelving, &_levelRoot->transform(), true).GetComponentInChildren<MarketShelvingHierarchy>(true)
                            : nullptr;
    // Leaves the location valid but empty: no goods, a goal count of zero and a cart position of
    // zero. StartLocation then goes straight to Finish, so the game is not stuck on a broken
    // shelf.
    if (hierarchy == nullptr) {
        Platform::Debug::LogError("[Market] The shelving of a location is not loaded");
        return;
    }
    _shelvingHierarchy = *hierarchy;
    Platform::Transform* parent = hierarchy->BackgroundTransform ? hierarchy->BackgroundTransform.Get() : &hierarchy->transform();
    const int n = static_cast<int>(hierarchy->Places.size());
    // Shuffles the places by sorting random keys. With keys 0.7, 0.1 and 0.4 for places 0, 1 and 2
    // the order becomes 1, 2, 0, so the first good stands at place 1. Each place occurs once, so
    // two goods never share one.
    std::vector<std::pair<float, int>> keyed;
    for (int i = 0; i < n; ++i) keyed.emplace_back(Platform::Random::Range(0.0f, 1.0f), i);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> order;
    for (const auto& [key, index] : keyed) order.push_back(index);

    // Builds the k-th good at its shuffled place and returns it hidden, or returns null after
    // logging. The number k is the base sorting order, while PlaceIndex keeps the real shelf
    // place, and the two usually differ.
    auto make = [&](MarketLevelItemDescription& description, int k) -> std::shared_ptr<MarketItemController> {
        auto* blueprint = _assetsManager->LoadAsset<Platform::SceneNode>(description.Blueprint.Path());
        if (blueprint == nullptr) {
            Platform::Debug::LogError("[Market] The good " + description.name() + " is not loaded");
            return nullptr;
        }
        Platform::SceneNode& node = Platform::EngineObject::Instantiate(*blueprint, parent, false);
        node.transform().SetLocalPosition(hierarchy->Places[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])]);
        MarketItemHierarchy* item = node.GetComponentInChildren<MarketItemHierarchy>(true);
        if (item == nullptr || !item->RigidBody) {
            Platform::Debug::LogError("[Market] The good " + description.name() + " has no item hierarchy with a body");
            // The node is already in the scene at this point, so it has to be removed or it would
            // stay on the shelf without a controller.
            Platform::EngineObject::Destroy(node);
            return nullptr;
        }
        auto controller = std::make_shared<MarketItemController>(description, *item, k, _args.MarketMaterials);
        controller->Hide();
        controller->PlaceIndex = order[static_cast<std::size_t>(k)];
        return controller;
    };
    std::weak_ptr<bool> alive = _alive;
    const int goals = static_cast<int>(_args.Items.size());
    const int others = _args.OtherItems ? static_cast<int>(_args.OtherItems->size()) : 0;
    int k = 0;
    // Goals take the first numbers and the other goods the next ones. With six places, three goals
    // and two others, k runs 0 to 2 for goals and 3 to 4 for others, then stops at 5, which is
    // left for a stub. Goods beyond the number of places are not created.
    for (; k < n; ++k) {
        Platform::Ref<MarketLevelItemDescription> description;
        if (k < goals) description = _args.Items[static_cast<std::size_t>(k)];
        else if (k - goals < others) description = (*_args.OtherItems)[static_cast<std::size_t>(k - goals)];
        else break;
        // A skipped entry still uses up its k, so its place stays empty and is not given to a
        // stub.
        if (!description) continue;
        auto item = make(*description, k);
        if (!item) continue;
        // The good can outlive this location by going into the cart, so its handlers test the
        // token before they touch the captured pointer.
        item->AddToCart.Add([this, alive](MarketItemController& i) {
            if (!alive.expired()) HandleAddToCart(i);
        });
        item->WrongTry.Add([this, alive](MarketItemController&) {
            if (!alive.expired()) HandleWrongTry();
        });
        item->Clicked.Add([this, alive](MarketItemController& i) {
            if (!alive.expired()) PlayItemName(i, 0.0f);
        });
        item->BeginTake.Add([this, alive](MarketItemController& i) {
            if (alive.expired()) return;
            if (const WordDescription* word = WordOf(i)) _soundManager->PlayOneShot(word->Sound);
            // Once the child picks something up the pending hint is cancelled; a wrong drop starts
            // it again.
            StopHint();
        });
        item->SpeedChanged.Add([this, alive] {
            if (alive.expired()) return;
            MarketCartHierarchy* cart = _cartHierarchy.Get();
            Platform::AudioSource* drop = cart != nullptr ? cart->ItemDropAudioSource.Get() : nullptr;
            if (drop != nullptr && drop->clip() != nullptr) drop->PlayOneShot(Platform::Ref<Platform::AudioClip>(*drop->clip()));
        });
        _items.push_back(std::move(item));
    }
    // The places left show stubs: new words not selected that have a background of their own.
    for (; k < n; ++k) {
        Platform::Ref<MarketLevelItemDescription> stub;
        if (_args.StubItems) {
            auto& stubs = *_args.StubItems;
            auto it = std::find_if(stubs.begin(), stubs.end(), [](const auto& s) { return s && s->HasBackground; });
            if (it != stubs.end()) {
                stub = *it;
                // The entry is taken out of the list, so the search for the next place moves on to
                // another one.
                stubs.erase(it);
            }
        }
        if (!stub) {
            Platform::Debug::LogWarning("[Market] No stub with a background is left; a shelf place stays empty");
            continue;
        }
        if (auto item = make(*stub, k)) _stubs.push_back(std::move(item));
    }
    // Never more goals than goods that were really created, which keeps _items in range for Ask.
    // With a goal count of 3 and only 2 goods loaded, 2 are asked for.
    _goalCount = std::min(_args.LocationDescription ? _args.LocationDescription->GoalItemsCount : 0, static_cast<int>(_items.size()));
    _orderedItems = _items;
    std::stable_sort(_orderedItems.begin(), _orderedItems.end(), [this](const auto& a, const auto& b) {
        // New words share the key -1 and so come before every shelf place; the stable sort leaves
        // them in the order of _items. Places 3 (new), 0 and 2 get the keys -1, 0 and 2, so the
        // good at place 3 is shown first.
        const int ka = _wordStatistic->IsNew(Tid(*a)) ? -1 : a->PlaceIndex;
        const int kb = _wordStatistic->IsNew(Tid(*b)) ? -1 : b->PlaceIndex;
        return ka < kb;
    });
}

MarketTakeLocationController::~MarketTakeLocationController() { *_alive = false; }

std::string MarketTakeLocationController::Tid(const MarketItemController& item) const {
    const WordDescription* word = WordOf(item);
    return word != nullptr ? word->FirstNameTid() : std::string();
}

MarketItemController* MarketTakeLocationController::Asked() const {
    return _addToCartItemIndex < _goalCount ? _items[static_cast<std::size_t>(_addToCartItemIndex)].get() : nullptr;
}

void MarketTakeLocationController::SetCart(MarketCartHierarchy& cartHierarchy) {
    _cartHierarchy = cartHierarchy;
    for (const auto& item : _items) item->SetZone(cartHierarchy.TriggerCollider2D.Get());
}

Vector3 MarketTakeLocationController::GetCartPosition() const {
    const MarketShelvingHierarchy* shelving = _shelvingHierarchy.Get();
    return shelving != nullptr ? shelving->CartPosition : Vector3::zero;
}

void MarketTakeLocationController::SetLocked(bool locked) {
    for (const auto& item : _items) item->Locked = locked;
}

void MarketTakeLocationController::StartLocation() {
    // Goods must not react to dragging while they are being presented. The lock stays on until the
    // first request in Ask has been spoken.
    SetLocked(true);
    _currentShowItemIndex = 0;
    if (_orderedItems.empty()) {
        // Nothing on the shelf to show or ask for.
        Platform::Debug::LogWarning("[Market] A shelving location has no goods; it completes");
        Finish();
        return;
    }
    ShowNextItem();
}

void MarketTakeLocationController::MoveAndStart() {
    Platform::SceneNode* root = _levelRoot.Get();
    if (root == nullptr) return;
    Vector3 p = root->transform().position();
    // Starts off to one side and slides to x = 0; MoveAndDestroy later leaves towards the opposite
    // side.
    p.x = -LocationSlideX;
    root->transform().SetPosition(p);
    _moveSequence = Platform::Tweens::Sequence();
    _moveSequence.Append(Platform::Tweens::MoveX(root->transform(), 0.0f, LocationChangeDuration).SetEase(Platform::Ease::Linear));
    std::weak_ptr<bool> alive = _alive;
    _moveSequence.AppendCallback([this, alive] {
        if (!alive.expired()) StartLocation();
    });
}

void MarketTakeLocationController::MoveAndDestroy() {
    Platform::SceneNode* root = _levelRoot.Get();
    MarketCartHierarchy* cart = _cartHierarchy.Get();
    if (cart != nullptr && cart->MovingAudioSource) cart->MovingAudioSource->Play();
    // The old sequence must be stopped first, or a slide or show still in progress would keep
    // running against the slide out.
    if (_moveSequence.IsActive()) _moveSequence.Kill();
    _moveSequence = Platform::Tweens::Sequence();
    if (root != nullptr)
        _moveSequence.Append(Platform::Tweens::MoveX(root->transform(), LocationSlideX, LocationChangeDuration).SetEase(Platform::Ease::Linear));
    if (cart != nullptr && cart->AnimationRoot) {
        Platform::TweenSequence wobble = Platform::Tweens::Sequence();
        wobble.Append(Platform::Tweens::Scale(*cart->AnimationRoot, Vector3(1.05f, 0.95f, 0.0f), 0.25f));
        wobble.Append(Platform::Tweens::Scale(*cart->AnimationRoot, Vector3::one, 0.25f));
        // Six loops of two 0.25 second steps make 3 seconds of wobble, played alongside the slide.
        // The closing callback waits for the longer of the two.
        wobble.SetLoops(6);
        _moveSequence.Join(wobble);
    }
    std::weak_ptr<bool> alive = _alive;
    // The cart is held by its own reference, so its moving sound is stopped even when the location
    // has gone before the slide ends.
    Platform::Ref<MarketCartHierarchy> cartRef = _cartHierarchy;
    _moveSequence.AppendCallback([this, alive, cartRef] {
        if (MarketCartHierarchy* c = cartRef.Get())
            if (c->MovingAudioSource) c->MovingAudioSource->Stop();
        if (!alive.expired()) Dispose();
    });
}

void MarketTakeLocationController::ShowNextItem() {
    // The index has to be in range here: StartLocation rules out an empty list, and
    // ItemShowCompleted checks before it advances.
    std::shared_ptr<MarketItemController> item = _orderedItems[static_cast<std::size_t>(_currentShowItemIndex)];
    const WordDescription* word = WordOf(*item);
    const std::string tid = Tid(*item);
    const bool isNew = _wordStatistic->IsNew(tid);
    const int correct = _wordStatistic->GetParameter(tid, WordStatisticParameterName::TotalCorrectAnswers);
    // Resting counts as offline too, so a resting player gets no conversation that depends on
    // recognition.
    const bool offline = _playerModel->IsResting() || !_recognitionAbility->Available();
    _moveSequence = Platform::Tweens::Sequence();
    _newItemFx.reset();
    if (_args.GeneralDescription != nullptr && _levelRoot)
        _newItemFx = NewItemFxController::Instantiate(*_assetsManager, _args.GeneralDescription->NewItemFx.Path(), _levelRoot->transform());
    const auto english = LocalizatorQzr::Gizmotalk();
    const std::string title = english && !tid.empty() ? english->GetString(tid) : tid;
    Platform::TweenSequence itemSequence = item->Show(Vector3::zero, ShowOrder, isNew);
    if (_newItemFx && item->ItemSpriteTransform() != nullptr)
        _newItemFx->AppendItem(*item->ItemSpriteTransform(), item->ItemSprite(), item->SavedScale(), isNew);
    std::weak_ptr<bool> alive = _alive;

    // A conversation is held for words with at most two correct answers, if they are new or
    // recognition can be used. A known word with 2 correct answers gets one online but not
    // offline, and with 3 it is only shown and named. A new word gets one even offline, with its
    // own variant.
    if (correct <= 2 && (isNew || !offline)) {
        _moveSequence = Platform::Tweens::Sequence();
        if (_newItemFx) _moveSequence.Append(_newItemFx->Show(title, isNew));
        const MarketDescription* d = _args.MarketDescription;
        MarketDescription::Conversation asset;
        if (d != nullptr) asset = isNew ? (offline ? d->NewItemConversationOffline : d->NewItemConversation) : d->NotFamiliarItemConversation;
        // Ends the conversation path: the good flies back to its place and only then does the next
        // one come up. It is also the start action when the conversation asset is missing, so that
        // the show goes on.
        auto completed = [this, alive, item, fx = _newItemFx] {
            if (alive.expired()) return;
            _moveSequence = item->MoveToStartPosition(Platform::Tweens::Sequence());
            _moveSequence.AppendCallback([this, alive] {
                if (!alive.expired()) ItemShowCompleted();
            });
            _currentConversation.reset();
            if (fx) fx->Hide();
        };
        ConversationDescription* description = asset.Get();
        std::function<void()> start;
        if (description == nullptr) {
            Platform::Debug::LogWarning("[Market] A naming conversation is missing; the good " + tid + " is only shown");
            start = completed;
        } else {
            auto conversation = ConversationController::Create(*description, _args.Avatar, Tag, true);
            conversation->SetAnswers(std::make_shared<ConversationAnswers>(word != nullptr ? word->NameTextIds : std::vector<std::string>{}, true,
                                                                         false, std::nullopt));
            conversation->Completed.Add([completed](const ConversationCompleteResult&) { completed(); });
            _currentConversation = conversation;
            // The start action may sit in a tween for two seconds. A weak pointer keeps that tween
            // from prolonging the life of a conversation that was dropped meanwhile.
            std::weak_ptr<ConversationController> weak = conversation;
            start = [alive, weak] {
                if (alive.expired()) return;
                if (auto c = weak.lock(); c && !c->Finished()) c->Start();
            };
        }
        // A new word gets two seconds of its effect before the avatar begins; a familiar one
        // begins at once.
        if (isNew) _moveSequence.InsertCallback(2.0f, start);
        else start();
        return;
    }
    if (_newItemFx) _moveSequence.Join(_newItemFx->ShowAndHide(1.3f, title, isNew));
    // The pause holds the good in view while its name is spoken. A new word is named from second
    // 2, which is why its pause is 4.6 seconds instead of 1.1.
    itemSequence.AppendInterval(isNew ? 4.6f : 1.1f);
    item->MoveToStartPosition(itemSequence);
    _moveSequence.Join(PlayItemName(*item, isNew ? 2.0f : 0.0f));
    // The flight back belongs to this joined sequence, so ItemShowCompleted runs only after the
    // good has returned to the shelf.
    _moveSequence.Join(itemSequence);
    _moveSequence.AppendCallback([this, alive] {
        if (!alive.expired()) ItemShowCompleted();
    });
}

void MarketTakeLocationController::ItemShowCompleted() {
    if (_disposed) return;
    if (_currentShowItemIndex + 1 < static_cast<int>(_orderedItems.size())) {
        ++_currentShowItemIndex;
        ShowNextItem();
        return;
    }
    // Reached when goods exist but the description asks for none; without this check Ask would
    // wait for a good that is never counted.
    if (_goalCount <= 0) {
        Platform::Debug::LogWarning("[Market] A shelving location has no goods to ask for; it completes");
        Finish();
        return;
    }
    Ask(*_items[0], nullptr);
}

// Speaks the name of a good while the avatar moves its mouth. With a delay, the returned sequence
// covers only the wait and not the speech, so a caller that joins it has to leave time for the
// name itself.
Platform::TweenSequence MarketTakeLocationController::PlayItemName(MarketItemController& item, float delay) {
    std::shared_ptr<AvatarController> avatar = _args.Avatar;
    std::vector<Platform::AudioClip*> clips;
    const std::string tid = Tid(item);
    if (!tid.empty())
        if (Platform::AudioClip* clip = _phraseProvider->GetClip(tid, LocalizatorQzr::Gizmotalk())) clips.push_back(clip);
    std::weak_ptr<bool> alive = _alive;
    auto play = [this, alive, avatar, clips] {
        if (alive.expired()) return Platform::TweenSequence();
        if (avatar) avatar->SetTalk(true);
        Platform::TweenSequence name = _soundManager->PlaySlowSequence(std::span<Platform::AudioClip* const>(clips.data(), clips.size()));
        // Holds the avatar and not the location, so the mouth is closed even if the location ends
        // during the word.
        name.AppendCallback([avatar] {
            if (avatar) avatar->SetTalk(false);
        });
        return name;
    };
    if (delay <= 0.0f) return play();
    // Played when the delay is over: a sound sequence is live from the moment it is made.
    Platform::TweenSequence delayed = Platform::Tweens::Sequence();
    delayed.AppendInterval(delay);
    delayed.AppendCallback([play] { play(); });
    return delayed;
}

void MarketTakeLocationController::Ask(MarketItemController& item, MarketItemController* previousItem) {
    Platform::Debug::Log("Start" + Tid(item));
    SetLocked(true);
    // Exactly one good is accepted by the cart at a time. The others can still be dragged, but are
    // not the right answer.
    for (const auto& other : _items) other->CanBeAddToCart = other.get() == &item;
    const MarketTids* tids = _args.MarketTids;
    std::shared_ptr<AvatarController> avatar = _args.Avatar;
    std::vector<Platform::AudioClip*> clips;
    auto add = [&clips, this](const std::string& tid, std::shared_ptr<Kestrel::Engine::Localization::LanguageInfo> language) {
        if (tid.empty()) return;
        if (Platform::AudioClip* clip = _phraseProvider->GetClip(tid, std::move(language))) clips.push_back(clip);
    };
    const auto english = LocalizatorQzr::Gizmotalk();
    bool talkFirst = false;
    if (tids != nullptr) {
        // Later requests use a short linking phrase; only the first has the intro and the "we
        // need" phrase. Under UseNativeIntro these are requested without a language, otherwise in
        // the same language as the name.
        if (previousItem != nullptr) {
            add(tids->TidAfterPlaceInTakeLocation, nullptr);
        } else if (_args.UseNativeIntro) {
            add(tids->TidIntroTakeLocation, nullptr);
            add(tids->TidWeNeed, nullptr);
        } else {
            talkFirst = true;
            add(tids->TidIntroTakeLocation, english);
            add(tids->TidWeNeed, english);
        }
    }
    if (talkFirst && avatar) avatar->SetTalk(true);
    Platform::TweenSequence sequence = _soundManager->PlaySequence(std::span<Platform::AudioClip* const>(clips.data(), clips.size()));
    // After a phrase without a set language the avatar starts to talk only here, just before the
    // name. In the other case it has been talking since the intro.
    if (!talkFirst)
        sequence.AppendCallback([avatar] {
            if (avatar) avatar->SetTalk(true);
        });
    // The lambda add writes into this same vector, so it is emptied before the name is collected
    // for the second part.
    clips.clear();
    add(Tid(item), english);
    sequence = _soundManager->AppendSequence(std::span<Platform::AudioClip* const>(clips.data(), clips.size()));
    std::weak_ptr<bool> alive = _alive;
    // The child gets control only after the whole request is heard, and the hint delay is counted
    // from this moment.
    sequence.AppendCallback([this, alive, avatar] {
        if (alive.expired()) return;
        SetLocked(false);
        if (avatar) avatar->SetTalk(false);
        StartHint();
    });
}

void MarketTakeLocationController::StartHint() {
    // Restarts the wait instead of adding a second one, so every wrong try gives the child the
    // full delay again.
    StopHint();
    if (_disposed || _args.MarketDescription == nullptr) return;
    std::weak_ptr<bool> alive = _alive;
    _hintTween = Platform::Tweens::Sequence();
    _hintTween.InsertCallback(_args.MarketDescription->HintNotActiveDelaySec, [this, alive] {
        if (alive.expired()) return;
        // Looks up the asked good when the time comes, not when the timer is set.
        if (MarketItemController* asked = Asked()) asked->Highlight();
    });
    // When the intro was not in the native language, it is repeated by a clip lookup without a
    // language after a delay of its own, counted from the same start as the highlight.
    if (!_args.UseNativeIntro)
        _hintTween.InsertCallback(_args.MarketDescription->RepeatNativeIntroDelaySec, [this, alive] {
            if (alive.expired() || _args.MarketTids == nullptr || _args.MarketTids->TidIntroTakeLocation.empty()) return;
            if (Platform::AudioClip* clip = _phraseProvider->GetClip(_args.MarketTids->TidIntroTakeLocation)) {
                Platform::AudioClip* const clips[] = {clip};
                _soundManager->PlaySequence(std::span<Platform::AudioClip* const>(clips));
            }
        });
}

void MarketTakeLocationController::StopHint() {
    if (_hintTween.IsActive()) _hintTween.Kill();
    _hintTween = nullptr;
    // Acts on the good asked for now, so it has to run before _addToCartItemIndex moves on;
    // otherwise the highlight would be taken off the wrong good.
    if (MarketItemController* asked = Asked()) asked->DisableHighlight();
}

void MarketTakeLocationController::HandleAddToCart(MarketItemController& item) {
    const WordDescription* word = WordOf(item);
    Platform::Debug::Log("Add to cart" + (word != nullptr ? word->EnglishName : std::string()));
    StopHint();
    ++_addToCartItemIndex;
    // A pick made after the hint had shown the answer earns no credit in the statistics.
    if (!item.IsHintPlayed()) _wordStatistic->AddCorrectPick(Tid(item));
    auto& goals = _args.Items;
    // Matches by the identity of the description, so the collected good leaves the goals held in
    // the arguments. The items list itself is left alone.
    if (auto it = std::find_if(goals.begin(), goals.end(), [&item](const auto& d) { return d.Get() == item.Description(); }); it != goals.end())
        goals.erase(it);
    MarketCartHierarchy* cart = _cartHierarchy.Get();
    if (cart != nullptr)
        if (Platform::Transform* t = item.ItemTransform()) {
            // The whole good goes with the cart.
            Platform::Transform* root = item.Hierarchy() != nullptr ? &item.Hierarchy()->transform() : t;
            // Keeps the world position, so the good does not jump when its parent changes from the
            // shelf to the cart.
            root->SetParent(&cart->transform(), true);
        }
    auto held = std::find_if(_items.begin(), _items.end(), [&item](const auto& i) { return i.get() == &item; });
    if (held != _items.end()) {
        // The local pointer keeps the good alive through the event. It is entered in _added first,
        // so a listener that disposes of the location does not take this good with it.
        std::shared_ptr<MarketItemController> keep = *held;
        _added.push_back(keep);
        ItemAddToContainer.Invoke(keep);
    }
    if (_addToCartItemIndex < _goalCount) {
        // The counter has already moved on, so it is the index of the next goal; the good just
        // added is passed to select the linking phrase.
        Ask(*_items[static_cast<std::size_t>(_addToCartItemIndex)], &item);
        return;
    }
    Finish();
}

void MarketTakeLocationController::Finish() {
    Platform::Debug::Log("Completed");
    SetLocked(true);
    std::vector<Platform::AudioClip*> clips;
    if (_args.MarketTids != nullptr) {
        // The last shelf sends the child on to the checkout, while earlier ones use the same
        // phrase that links two requests.
        const std::string& tid = _lastTakeLocation ? _args.MarketTids->TidGoToTerminalLocation : _args.MarketTids->TidAfterPlaceInTakeLocation;
        if (!tid.empty())
            if (Platform::AudioClip* clip = _phraseProvider->GetClip(tid)) clips.push_back(clip);
    }
    Platform::TweenSequence sequence = _soundManager->PlaySequence(std::span<Platform::AudioClip* const>(clips.data(), clips.size()));
    std::weak_ptr<bool> alive = _alive;
    sequence.AppendCallback([this, alive] {
        // Completion is announced after the phrase, and not at all if the location was disposed of
        // while it was playing.
        if (!alive.expired() && !_disposed) LocationCompleted.Invoke();
    });
}

void MarketTakeLocationController::HandleWrongTry() {
    // The streak is lost for the word that was asked, not for the good that was wrongly dragged.
    if (MarketItemController* asked = Asked()) _wordStatistic->ResetParameter(Tid(*asked), WordStatisticParameterName::ContinuousCorrectPicks);
    if (_args.MarketTids != nullptr && !_args.MarketTids->TidWrongItemPlaceInCart.empty())
        if (Platform::AudioClip* clip = _phraseProvider->GetClip(_args.MarketTids->TidWrongItemPlaceInCart)) _soundManager->Play(clip);
    if (_args.Avatar) _args.Avatar->Answered(AnswerAnimationVariant::WrongAnswer);
    Mistaken.Invoke();
    StartHint();
}

void MarketTakeLocationController::Dispose() {
    if (_disposed) return;
    // Set before anything is torn down, so a nested call returns at once and StartHint or
    // ItemShowCompleted can start nothing new.
    _disposed = true;
    // Goods in the cart live on with the cart; the rest go with the shelf.
    for (const auto& item : _items)
        if (std::find(_added.begin(), _added.end(), item) == _added.end()) item->Dispose();
    for (const auto& stub : _stubs) stub->Dispose();
    // The goods are disposed of first, while their nodes under this root still exist. Goods in the
    // cart were moved to another parent and are not destroyed with it.
    if (_levelRoot) Platform::EngineObject::Destroy(_levelRoot);
    _levelRoot = {};
    if (_moveSequence.IsActive()) _moveSequence.Kill();
    _moveSequence = nullptr;
    if (_currentConversation) {
        // The member is emptied before the call, so code that runs during Dispose finds no current
        // conversation, while the local pointer keeps the object alive to the end.
        std::shared_ptr<ConversationController> current = std::move(_currentConversation);
        current->Dispose();
    }
    StopHint();
    if (_newItemFx) _newItemFx->Dispose();
}

}  // namespace Parlorama
