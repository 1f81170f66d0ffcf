/*
 * Drives a take stage as a chain of tween callbacks, in which the end of one sequence starts the
 * next step. Garments are built from the shared args, hung at shuffled places and shown one by one
 * under a show behaviour. After the last one their behaviours are swapped for draggable ones and
 * the requests begin. Two orders are kept over the same controllers: _orderedItems for the
 * presentation and _items for the requests, with _addToCartItemIndex marking the garment now asked
 * for. Accepted garments move from the args' Items to CollectedItems, and Completed is raised
 * after the closing phrase.
 */
#include "app/minigames/items/laundry/LaundryTakeStage.h"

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
#include "app/shell/ui/MainCamera.h"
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

const WordDescription* WordOf(const LaundryItemController& item) {
    // Null when the garment has no description or the description's word does not resolve, so
    // callers have to check.
    const LaundryLevelItemDescription* d = item.Description();
    return d != nullptr ? d->Word.Get() : nullptr;
}

// Indices 0 … n − 1, each with a random key, sorted by it.
std::vector<int> Shuffled(int n) {
    std::vector<std::pair<float, int>> keyed;
    for (int i = 0; i < n; ++i) keyed.emplace_back(Platform::Random::Range(0.0f, 1.0f), i);
    // Compares keys alone, so equal keys keep index order. With n = 3 and keys 0.7, 0.1, 0.4 the
    // result is 1, 2, 0.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> order;
    for (const auto& [key, index] : keyed) order.push_back(index);
    return order;
}

}  // namespace

// ---- LaundryItemShowBehaviour ---------------------------------------------------------------------

void LaundryItemShowBehaviour::Init(LaundryItemContext context) {
    LaundryItemBehaviour::Init(context);
    StopAndHide();
}

// A kinematic body is not moved by gravity, and the zeroed speeds stop motion it already had, so
// the garment stays at its hanger place while invisible. Only the alpha changes; the node stays
// active.
void LaundryItemShowBehaviour::StopAndHide() {
    if (Platform::Rigidbody2D* body = Rigidbody2D()) {
        body->SetBodyType(Platform::RigidbodyType2D::Kinematic);
        body->SetVelocity(Platform::Vector2::zero);
        body->SetAngularVelocity(0.0f);
    }
    SetSpritesAlpha(0.0f);
}

int LaundryItemShowBehaviour::CurrentOrder() const {
    Platform::SortingGroup* group = ItemSortingGroup();
    return group != nullptr ? group->sortingOrder() : 0;
}

// Leaves the enlarged garment at startPosition and returns the sequence so that the caller can
// append to it. The way back is MoveToStartPosition, which relies on the values saved here.
// Without a root the sequence comes back empty and nothing is saved.
Platform::TweenSequence LaundryItemShowBehaviour::Show(Vector3 startPosition, int order, bool isItemNew) {
    if (_moveTween.IsActive()) _moveTween.Kill();
    _moveTween = Platform::Tweens::Sequence();
    Platform::Transform* root = ItemRootTransform();
    if (root == nullptr) return _moveTween;
    // Scale, position and sorting order have to be read before the lines below overwrite them,
    // since they are what the garment returns to.
    _savedScale = root->localScale();
    _savedSpritePosition = root->position();
    _savedItemOrder = CurrentOrder();
    if (Context.LaundryItem != nullptr) Context.LaundryItem->SetSortingOrder(order);
    root->SetPosition(startPosition);
    // A new garment stands there at once in double size, and the returned sequence has no steps.
    if (isItemNew) {
        SetSpritesAlpha(1.0f);
        root->SetLocalScale(_savedScale * 2.0f);
        return _moveTween;
    }
    // The fade, or an equal pause when there is no sprite, is the step that the dirt fades and the
    // scaling join. The garment grows to 2.5 times its size in 0.2 s, then settles at 2.0 in 0.3
    // s, 0.5 s in all.
    if (Platform::SpriteRenderer* sprite = ItemSprite()) _moveTween.Append(Platform::Tweens::Fade(*sprite, 1.0f, 0.2f));
    else _moveTween.AppendInterval(0.2f);
    if (Context.Hierarchy != nullptr)
        for (const auto& dirt : Context.Hierarchy->DirtSprites)
            if (dirt) _moveTween.Join(Platform::Tweens::Fade(*dirt, 1.0f, 0.2f));
    _moveTween.Join(Platform::Tweens::Scale(*root, _savedScale * 2.5f, 0.2f));
    _moveTween.Append(Platform::Tweens::Scale(*root, _savedScale * 2.0f, 0.3f));
    return _moveTween;
}

// Appends the flight home to the given sequence, or to a fresh one if the handle is empty. Keeping
// the result in _moveTween lets Dispose kill it. Must follow a Show that found the root, because
// place, scale and order come from there.
Platform::TweenSequence LaundryItemShowBehaviour::MoveToStartPosition(Platform::TweenSequence moveSequence) {
    _moveTween = moveSequence ? std::move(moveSequence) : Platform::Tweens::Sequence();
    Platform::Transform* root = ItemRootTransform();
    if (root == nullptr) return _moveTween;
    _moveTween.Append(Platform::Tweens::Move(*root, _savedSpritePosition, 0.5f));
    _moveTween.Join(Platform::Tweens::Scale(*root, _savedScale, 0.5f));
    LaundryItemController* item = Context.LaundryItem;
    const int order = _savedItemOrder;
    Platform::Ref<LaundryItemHierarchy> hierarchy = Context.Hierarchy != nullptr ? Platform::Ref<LaundryItemHierarchy>(*Context.Hierarchy)
                                                                                 : Platform::Ref<LaundryItemHierarchy>();
    // The sorting order goes back only after the flight, so the garment stays in front on its way
    // home. The hierarchy reference is tested first, as the raw item pointer alone cannot tell
    // that the garment is gone.
    _moveTween.AppendCallback([item, order, hierarchy] {
        if (hierarchy && item != nullptr) item->SetSortingOrder(order);
    });
    return _moveTween;
}

void LaundryItemShowBehaviour::Dispose() {
    if (_moveTween.IsActive()) _moveTween.Kill();
}

// ---- MoveToBasketLaundryItemBehaviour ---------------------------------------------------------------

MoveToBasketLaundryItemBehaviour::MoveToBasketLaundryItemBehaviour(Platform::Collider2D* collider2D, Platform::Ref<Platform::Material> glowMaterial)
    : DropToContainerLaundryItemBehaviour(collider2D, std::move(glowMaterial)) {
    // The handlers capture a raw this; the weak pointer expires with the token this object owns,
    // so an event raised after its destruction does not reach it.
    std::weak_ptr<bool> alive = _ownAlive;
    BeginTake.Add([this, alive](LaundryItemController&) {
        if (!alive.expired()) HandleBeginTake();
    });
    Clicked.Add([this, alive](LaundryItemController&) {
        if (!alive.expired()) Wobble();
    });
}

// The position held at this moment is where a refused drop flies back to. The garment must
// therefore already hang at its place, which is why the stage assigns this behaviour only after
// the last presentation has ended.
void MoveToBasketLaundryItemBehaviour::Init(LaundryItemContext context) {
    DropToContainerLaundryItemBehaviour::Init(context);
    if (Platform::Transform* root = ItemRootTransform()) _position = root->position();
}

// Switches the garment's pointer events off or on and leaves a garment without a pointer proxy as
// it is.
void MoveToBasketLaundryItemBehaviour::SetLocked(bool locked) {
    if (PointerEventProxyComponent* pointer = PointerEventProxy()) pointer->SetEnabled(!locked);
}

void MoveToBasketLaundryItemBehaviour::HandleBeginTake() {
    // Killing the wobble puts the scale back first: what is saved is the exact former scale.
    if (MoveTween.IsActive()) MoveTween.Kill();
    if (Platform::Transform* root = ItemRootTransform()) _savedScale = root->localScale();
}

// Seven steps of 0.16 s, about 1.12 s in all, each a factor of the saved scale and not of the
// current one, so errors do not add up. The last factor, 1.0, ends at the saved size. A wobble
// still running is killed first, which restores its scale.
void MoveToBasketLaundryItemBehaviour::Wobble() {
    if (MoveTween.IsActive()) MoveTween.Kill();
    Platform::Transform* root = ItemRootTransform();
    if (root == nullptr) return;
    MoveTween = Platform::Tweens::Sequence();
    for (float f : {0.85f, 1.5f, 0.9f, 1.2f, 0.95f, 1.1f, 1.0f}) MoveTween.Append(Platform::Tweens::Scale(*root, _savedScale * f, WobbleStepSeconds));
    // The callbacks hold a reference to the transform and a copy of the scale instead of this, so
    // they still work if the behaviour is gone and do nothing if the transform is.
    Platform::Ref<Platform::Transform> moved(*root);
    const Vector3 scale = _savedScale;
    auto restore = [moved, scale] {
        if (Platform::Transform* t = moved.Get()) t->SetLocalScale(scale);
    };
    MoveTween.OnComplete(restore);
    // Also needed on a kill: a wobble cut off in the middle would otherwise leave the garment at,
    // say, 1.4 times its size.
    MoveTween.OnKill(restore);
}

// The requested garment dropped in the zone is accepted. Another garment counts as a wrong try
// wherever it is dropped, inside the zone or not. The requested one dropped outside just flies
// back, with no penalty.
void MoveToBasketLaundryItemBehaviour::HandleEndDrag(Platform::PointerEventData&) {
    if (InZone && AllowDropInContainer) {
        // The stage's handler for this event starts the next request, which clears
        // AllowDropInContainer on this garment, so the flag must not be read again below.
        InvokeAddToContainer();
        if (Platform::Rigidbody2D* body = Rigidbody2D()) {
            // From here physics takes over: the dynamic body falls, and a collider that is no
            // longer a trigger can come to rest on others.
            body->SetBodyType(Platform::RigidbodyType2D::Dynamic);
            if (auto* collider = body->sceneNode().GetComponent<Platform::Collider2D>()) collider->SetIsTrigger(false);
        }
        Unsubscribe();
        if (Context.LaundryItem != nullptr) Context.LaundryItem->SetSortingOrder(Context.LaundryItem->InContainerSortingOrder());
        return;
    }
    if (InZone || !AllowDropInContainer) InvokeWrongTry();
    // Cleared so that the next drag does not start out as if it were already over the basket.
    InZone = false;
    ReturnToPosition(_position);
}

void MoveToBasketLaundryItemBehaviour::Dispose() {
    *_ownAlive = false;
    DropToContainerLaundryItemBehaviour::Dispose();
    Unsubscribe();
}

// ---- LaundryTakeStage -------------------------------------------------------------------------------

LaundryTakeStage::LaundryTakeStage(LaundryStageArgs& args)
    : _args(args),
      _soundsManager(&ServiceContainer::PermanentServices().GetService<SoundsManager>()),
      _assetsManager(&ServiceContainer::PermanentServices().GetService<Corvane::UI::AssetsManager>()),
      _camera(&ServiceContainer::PermanentServices().GetService<MainCamera>()),
      _phraseProvider(&ServiceContainer::DataServices().GetService<PhraseProvider>()),
      _wordStatistic(&ServiceContainer::DataServices().GetService<WordStatisticProvider>()),
      _playerModel(&ServiceContainer::DataServices().GetService<PlayerModel>()),
      _recognitionAbility(&ServiceContainer::DataServices().GetService<RecognitionAvailabilityService>()) {}

// The callbacks test whether their weak pointer has expired, which happens when the _alive member
// is released. It is declared last and so destroyed first, before the tween handles and the other
// members.
LaundryTakeStage::~LaundryTakeStage() { *_alive = false; }

// Null while a garment still has its show behaviour, so locking and hints pass over it during the
// presentation.
MoveToBasketLaundryItemBehaviour* LaundryTakeStage::BasketBehaviour(const LaundryItemController& item) {
    return dynamic_cast<MoveToBasketLaundryItemBehaviour*>(item.Behaviour());
}

// An empty string stands for a garment without a word; the code that looks up clips skips it.
std::string LaundryTakeStage::Tid(const LaundryItemController& item) const {
    const WordDescription* word = WordOf(item);
    return word != nullptr ? word->FirstNameTid() : std::string();
}

// A resting player counts as offline too, even when recognition is available.
bool LaundryTakeStage::Offline() const { return _playerModel->IsResting() || !_recognitionAbility->Available(); }

// _addToCartItemIndex equals the number of accepted garments. With three requests, 0 to 2 yield a
// garment and 3 yields null, which callers take as nothing left to ask for.
LaundryItemController* LaundryTakeStage::Requested() const {
    return _addToCartItemIndex < static_cast<int>(_items.size()) && _addToCartItemIndex < _requestCount
               ? _items[static_cast<std::size_t>(_addToCartItemIndex)].get()
               : nullptr;
}

// Returns null after logging if the hanger, the blueprint or the item hierarchy is missing;
// StartStage then leaves that garment out and goes on. A missing drop effect does not stop the
// garment from being made.
std::shared_ptr<LaundryItemController> LaundryTakeStage::CreateItem(LaundryLevelItemDescription& description, int order, int place) {
    LaundryLocationHierarchy* location = _args.Location.Get();
    LaundryWallHangerHierarchy* hanger = location != nullptr ? location->WallHanger.Get() : nullptr;
    auto* blueprint = _assetsManager->LoadAsset<Platform::SceneNode>(description.Blueprint.Path());
    if (hanger == nullptr || blueprint == nullptr) {
        Platform::Debug::LogError("[Laundry] The garment " + description.name() + " cannot be made");
        return nullptr;
    }
    Platform::SceneNode& node = Platform::EngineObject::Instantiate(*blueprint, &hanger->transform(), false);
    LaundryItemHierarchy* hierarchy = node.GetComponentInChildren<LaundryItemHierarchy>(true);
    if (hierarchy == nullptr) {
        Platform::Debug::LogError("[Laundry] The garment " + description.name() + " has no item hierarchy");
        // The node is already a child of the hanger by now, so it has to be destroyed or it would
        // stay there without a controller.
        Platform::EngineObject::Destroy(node);
        return nullptr;
    }
    // Subtracting DryPosition makes that point of the garment, not its origin, land on the hanger
    // place: a place at x = 4 and a DryPosition of x = 1 give a local x of 3. z is then lowered by
    // 8.
    Vector3 at = hanger->Places[static_cast<std::size_t>(place)] - hierarchy->DryPosition;
    at.z -= 8.0f;
    hierarchy->transform().SetLocalPosition(at);
    auto* dropFx = _args.LaundryDescription != nullptr ? _assetsManager->LoadAsset<Platform::SceneNode>(_args.LaundryDescription->LaundryDropFx.Path())
                                                       : nullptr;
    auto item = std::make_shared<LaundryItemController>(description, *hierarchy, order, dropFx);
    item->PlaceIndex = place;
    item->SetBehaviour(std::make_shared<LaundryItemShowBehaviour>());
    return item;
}

void LaundryTakeStage::StartStage() {
    Platform::Debug::Log("Laundry. Start TakeStage");
    LaundryLocationHierarchy* location = _args.Location.Get();
    LaundryWallHangerHierarchy* hanger = location != nullptr ? location->WallHanger.Get() : nullptr;
    if (hanger != nullptr && hanger->AvatarAnchorTransform && _args.Avatar)
        _args.Avatar->DoMove(hanger->AvatarAnchorTransform->position(), Vector3(1.1f, 1.1f, 1.1f), 0.0f);
    Vector3 camera = _camera->Transform().position();
    camera.x = 0.58f;
    _camera->Transform().SetPosition(camera);

    // Without a hanger there are no places, no garment is made, and the stage ends through the
    // empty case below.
    const int places = hanger != nullptr ? static_cast<int>(hanger->Places.size()) : 0;
    const std::vector<int> order = Shuffled(places);
    const int selected = static_cast<int>(_args.Items.size());
    // Selected garments come first, then others fill the places left over. With 5 places, 3
    // selected and 4 others, i = 0 to 2 takes the selected ones and 3 to 4 the first two others.
    // Requests later run from the front of _items, so this order matters, while order[i] scatters
    // the garments over the hanger.
    for (int i = 0; i < places; ++i) {
        Platform::Ref<LaundryLevelItemDescription> description;
        if (i < selected) description = _args.Items[static_cast<std::size_t>(i)];
        else if (i - selected < static_cast<int>(_args.OtherItems.size())) description = _args.OtherItems[static_cast<std::size_t>(i - selected)];
        else break;
        // An unresolved entry leaves its place empty, so an index in _items need not match i.
        if (!description) continue;
        if (auto item = CreateItem(*description, i, order[static_cast<std::size_t>(i)])) _items.push_back(std::move(item));
    }
    // A second list of the same controllers is sorted, because _items has to keep its request
    // order.
    _orderedItems = _items;
    // New words get the key -1 and come before every place index; the rest follow by place.
    // Garments at places 2 (new), 0 and 1 are shown as 2, 0, 1. Several new ones keep their _items
    // order thanks to the stable sort.
    std::stable_sort(_orderedItems.begin(), _orderedItems.end(), [this](const auto& a, const auto& b) {
        const int ka = _wordStatistic->IsNew(Tid(*a)) ? -1 : a->PlaceIndex;
        const int kb = _wordStatistic->IsNew(Tid(*b)) ? -1 : b->PlaceIndex;
        return ka < kb;
    });

    // As many requests as garments can be asked for, collected and hung on the dryer.
    _requestCount = std::min(_args.LevelDescription != nullptr ? _args.LevelDescription->ItemsCount : 0, static_cast<int>(_items.size()));
    // The smallest limit wins: a level count of 5, 4 garments made and 3 dryer places give 3
    // requests.
    if (location != nullptr && location->Dryer) _requestCount = std::min(_requestCount, static_cast<int>(location->Dryer->Places.size()));
    if (_requestCount < (_args.LevelDescription != nullptr ? _args.LevelDescription->ItemsCount : 0))
        Platform::Debug::LogWarning("[Laundry] The hanger offers " + std::to_string(_requestCount) + " garments to ask for");
    if (_items.empty() || _requestCount <= 0) {
        Platform::Debug::LogError("[Laundry] No garment to ask for; the take stage ends at once");
        std::weak_ptr<bool> alive = _alive;
        // Deferred through a tween so that Completed is not raised while StartStage is still
        // running.
        _soon = Platform::Tweens::DelayedCall(0.0f, [this, alive] {
            if (!alive.expired()) Complete();
        });
        return;
    }
    _currentShowItemIndex = 0;
    ShowNext();
}

// Presents one garment, either through a conversation or by a brief show with its name. Both ways
// fly it back to the hanger and then call NextPresentation, which comes back here until the list
// is used up.
void LaundryTakeStage::ShowNext() {
    std::shared_ptr<LaundryItemController> g = _orderedItems[static_cast<std::size_t>(_currentShowItemIndex)];
    auto* show = dynamic_cast<LaundryItemShowBehaviour*>(g->Behaviour());
    const WordDescription* word = WordOf(*g);
    const std::string tid = Tid(*g);
    const bool isNew = _wordStatistic->IsNew(tid);
    const int answers = _wordStatistic->GetParameter(tid, WordStatisticParameterName::TotalCorrectAnswers);
    const bool offline = Offline();
    _moveSequence = Platform::Tweens::Sequence();

    _newItemFx.reset();
    const GeneralDescription* general = _args.GeneralDescription;
    LaundryLocationHierarchy* location = _args.Location.Get();
    if (general != nullptr && location != nullptr) {
        _newItemFx = NewItemFxController::Instantiate(*_assetsManager, general->NewItemFx.Path(), location->transform());
        if (_newItemFx) _newItemFx->SetRootFxScale(Vector3(2.0f, 2.0f, 2.0f));
    }
    const auto english = LocalizatorQzr::Gizmotalk();
    // Falls back to the text id itself when no English language info is there.
    const std::string title = english && !tid.empty() ? english->GetString(tid) : tid;

    Platform::TweenSequence s = show != nullptr ? show->Show(Vector3::zero, ShowOrder, isNew) : Platform::Tweens::Sequence();
    // Show has already enlarged the garment, so the effect is given the saved scale as well.
    if (_newItemFx && g->ItemRootTransform() != nullptr) _newItemFx->AppendItem(*g->ItemRootTransform(), g->MainSpriteRenderer(), g->SavedScale(), isNew);
    std::weak_ptr<bool> alive = _alive;

    // Conversations are for words with at most two correct answers. A new word gets one even
    // offline, in the offline variant; a word that is not new gets one only online. So one correct
    // answer, not new and offline, leads to the brief show below.
    if (answers <= 2 && (isNew || !offline)) {
        if (_newItemFx) _moveSequence.Append(_newItemFx->Show(title, isNew));
        const LaundryDescription* d = _args.LaundryDescription;
        LaundryDescription::Conversation asset;
        if (d != nullptr) asset = isNew ? (offline ? d->NewItemConversationOffline : d->NewItemConversation) : d->NotFamiliarItemConversation;
        // Shared by the end of the conversation and by the case of a missing asset, so the chain
        // goes on either way. Holding g keeps the garment alive, and with it the behaviour that
        // show points to.
        auto completed = [this, alive, g, show, fx = _newItemFx] {
            if (alive.expired()) return;
            _moveSequence = show != nullptr ? show->MoveToStartPosition(Platform::Tweens::Sequence()) : Platform::Tweens::Sequence();
            _moveSequence.AppendCallback([this, alive] {
                if (!alive.expired()) NextPresentation();
            });
            _currentConversation.reset();
            if (fx) fx->Hide();
        };
        ConversationDescription* description = asset.Get();
        std::function<void()> start;
        if (description == nullptr) {
            Platform::Debug::LogWarning("[Laundry] A presentation conversation is missing; the garment " + tid + " is only shown");
            start = completed;
        } else {
            auto conversation = ConversationController::Create(*description, _args.Avatar, Tag, true);
            conversation->SetAnswers(std::make_shared<ConversationAnswers>(word != nullptr ? word->NameTextIds : std::vector<std::string>{}, true,
                                                                         false, std::nullopt));
            // A weak pointer, so that a delayed start does not keep alive a conversation that
            // Dispose has already let go.
            std::weak_ptr<ConversationController> weak = conversation;
            conversation->Completed.Add([completed](const ConversationCompleteResult&) { completed(); });
            _currentConversation = conversation;
            start = [alive, weak] {
                if (alive.expired()) return;
                if (auto c = weak.lock(); c && !c->Finished()) c->Start();
            };
        }
        // InsertCallback counts from the start of the sequence, so a new garment's conversation
        // begins at 2.0 s however long the effect appended above lasts. A word that is not new
        // starts at once.
        if (isNew) _moveSequence.InsertCallback(NewConversationDelay, start);
        else start();
        return;
    }

    if (_newItemFx) _moveSequence.Join(_newItemFx->ShowAndHide(KnownHoldSeconds, title, false));
    // The pause has to go in before the flight home, or the garment would leave at once. For a
    // garment that is not new this makes 0.5 s of appearing, 1.1 s of rest and 0.5 s of return,
    // 2.1 s in all.
    s.AppendInterval(KnownPauseSeconds);
    if (show != nullptr) show->MoveToStartPosition(s);
    _moveSequence.Join(PlayItemName(*g));
    _moveSequence.Join(s);
    // Appended after the joined parts, so the next garment waits for the longest of effect, spoken
    // name and movement.
    _moveSequence.AppendCallback([this, alive] {
        if (!alive.expired()) NextPresentation();
    });
}

void LaundryTakeStage::NextPresentation() {
    if (_disposed) return;
    if (_currentShowItemIndex + 1 < static_cast<int>(_orderedItems.size())) {
        ++_currentShowItemIndex;
        ShowNext();
        return;
    }
    LaundryLocationHierarchy* location = _args.Location.Get();
    LaundryBasketHierarchy* basket = location != nullptr ? location->Basket.Get() : nullptr;
    Platform::Collider2D* zone = basket != nullptr ? basket->ActiveZone.Get() : nullptr;
    if (zone == nullptr) Platform::Debug::LogWarning("[Laundry] The basket has no drop zone");
    std::weak_ptr<bool> alive = _alive;
    // Every garment becomes draggable, including those that are not asked for; dropping one of
    // them is what produces a wrong try.
    for (const auto& item : _items) {
        auto behaviour = std::make_shared<MoveToBasketLaundryItemBehaviour>(
            zone, _args.LaundryDescription != nullptr ? _args.LaundryDescription->ItemGlowMaterial : Platform::Ref<Platform::Material>());
        behaviour->AddToContainer.Add([this, alive](LaundryItemController& c) {
            if (!alive.expired()) HandleAddToContainer(c);
        });
        behaviour->WrongTry.Add([this, alive](LaundryItemController&) {
            if (!alive.expired()) HandleWrongTry();
        });
        behaviour->Clicked.Add([this, alive](LaundryItemController& c) {
            if (!alive.expired()) HandleClicked(c);
        });
        behaviour->BeginTake.Add([this, alive](LaundryItemController& c) {
            if (!alive.expired()) HandleBeginTake(c);
        });
        item->SetBehaviour(behaviour);
    }
    // _items cannot be empty here, since StartStage ends early in that case.
    StartRequest(*_items[0], true);
}

void LaundryTakeStage::SetLocked(bool locked) {
    for (const auto& item : _items)
        if (auto* b = BasketBehaviour(*item)) b->SetLocked(locked);
}

// Garments stay locked while the request is spoken and are released, with the hint timer started,
// only after the name. Just the requested garment is marked as acceptable.
void LaundryTakeStage::StartRequest(LaundryItemController& item, bool first) {
    Platform::Debug::Log("Start" + Tid(item));
    SetLocked(true);
    for (const auto& other : _items)
        if (auto* b = BasketBehaviour(*other)) b->AllowDropInContainer = other.get() == &item;
    const LaundrySounds* tids = _args.LaundryTids;
    std::vector<Platform::AudioClip*> clips;
    // Empty ids and ids without a clip are dropped, so the player gets no null clips, though the
    // list may end up empty.
    auto add = [&clips, this](const std::string& tid, std::shared_ptr<Kestrel::Engine::Localization::LanguageInfo> language = nullptr) {
        if (tid.empty()) return;
        if (Platform::AudioClip* clip = _phraseProvider->GetClip(tid, std::move(language))) clips.push_back(clip);
    };
    if (tids != nullptr) {
        if (first) {
            add(tids->Intro);
            add(tids->TidWeNeed);
        } else {
            add(tids->TidAfterPlaceInTakeLocation);
        }
    }
    Platform::TweenSequence sequence = _soundsManager->PlaySequence(std::span<Platform::AudioClip* const>(clips.data(), clips.size()));
    std::weak_ptr<bool> alive = _alive;
    std::shared_ptr<AvatarController> avatar = _args.Avatar;
    // Sits between the lead-in and the name, so the avatar starts to talk only for the word
    // itself.
    sequence.AppendCallback([alive, avatar] {
        if (!alive.expired() && avatar) avatar->SetTalk(true);
    });
    // The vector is reused for the name alone; without the clear the lead-in clips would be queued
    // a second time.
    clips.clear();
    add(Tid(item), LocalizatorQzr::Gizmotalk());
    sequence = _soundsManager->AppendSequence(std::span<Platform::AudioClip* const>(clips.data(), clips.size()));
    sequence.AppendCallback([this, alive, avatar] {
        if (alive.expired()) return;
        SetLocked(false);
        if (avatar) avatar->SetTalk(false);
        StartHint();
    });
}

void LaundryTakeStage::HandleAddToContainer(LaundryItemController& c) {
    const WordDescription* word = WordOf(c);
    Platform::Debug::Log("Add to cart" + (word != nullptr ? word->EnglishName : std::string()));
    // Must come before the increment: StopHint finds the garment through Requested(), and with the
    // index already moved on, the highlight would be taken off the next garment and not this one.
    StopHint();
    ++_addToCartItemIndex;
    auto* b = BasketBehaviour(c);
    // A pick made after the hint was played is accepted but not counted as correct.
    if (b != nullptr && !b->IsHintPlayed) _wordStatistic->AddCorrectPick(Tid(c));
    // The event passes only a reference, so the shared pointer is looked up in _items to let
    // CollectedItems share ownership.
    auto held = std::find_if(_items.begin(), _items.end(), [&c](const auto& i) { return i.get() == &c; });
    if (held != _items.end()) _args.CollectedItems.push_back(*held);
    // Takes the description out of the run's list, which then holds only what has not been
    // collected. _items is unaffected and its indices stay valid.
    auto& items = _args.Items;
    if (auto it = std::find_if(items.begin(), items.end(), [&c](const auto& d) { return d.Get() == c.Description(); }); it != items.end()) items.erase(it);
    // With three requests, the first drop makes the index 1 and asks for _items[1]; the third
    // makes it 3 and goes on to the closing phrase.
    if (_addToCartItemIndex < _requestCount) {
        StartRequest(*_items[static_cast<std::size_t>(_addToCartItemIndex)], false);
        return;
    }
    Platform::Debug::Log("Completed");
    SetLocked(true);
    std::vector<Platform::AudioClip*> clips;
    if (_args.LaundryTids != nullptr && !_args.LaundryTids->TidAfterPlaceInTakeLocation.empty())
        if (Platform::AudioClip* clip = _phraseProvider->GetClip(_args.LaundryTids->TidAfterPlaceInTakeLocation)) clips.push_back(clip);
    Platform::TweenSequence sequence = _soundsManager->PlaySequence(std::span<Platform::AudioClip* const>(clips.data(), clips.size()));
    std::weak_ptr<bool> alive = _alive;
    sequence.AppendCallback([this, alive] {
        if (!alive.expired()) Complete();
    });
}

// The streak reset belongs to the garment that was asked for, not to the one that was dragged. The
// hint countdown, stopped when the garment was taken, starts again from zero.
void LaundryTakeStage::HandleWrongTry() {
    LaundryItemController* requested = Requested();
    if (requested != nullptr) _wordStatistic->ResetParameter(Tid(*requested), WordStatisticParameterName::ContinuousCorrectPicks);
    if (_args.LaundryTids != nullptr && !_args.LaundryTids->TidWrongItemPlaceInCart.empty())
        if (Platform::AudioClip* clip = _phraseProvider->GetClip(_args.LaundryTids->TidWrongItemPlaceInCart)) _soundsManager->Play(clip);
    if (_args.Avatar) _args.Avatar->Answered(AnswerAnimationVariant::WrongAnswer);
    StartHint();
}

void LaundryTakeStage::HandleBeginTake(LaundryItemController& item) {
    if (const WordDescription* word = WordOf(item)) _soundsManager->PlayOneShot(word->Sound);
    StopHint();
}

void LaundryTakeStage::HandleClicked(LaundryItemController& item) { PlayItemName(item); }

Platform::TweenSequence LaundryTakeStage::PlayItemName(LaundryItemController& item) {
    std::vector<Platform::AudioClip*> clips;
    const std::string tid = Tid(item);
    if (!tid.empty())
        if (Platform::AudioClip* clip = _phraseProvider->GetClip(tid, LocalizatorQzr::Gizmotalk())) clips.push_back(clip);
    Platform::TweenSequence sequence = _soundsManager->PlaySlowSequence(std::span<Platform::AudioClip* const>(clips.data(), clips.size()));
    std::weak_ptr<bool> alive = _alive;
    std::shared_ptr<AvatarController> avatar = _args.Avatar;
    // Runs on completion and on a kill, so a name that gets cut off does not leave the avatar
    // talking.
    auto silent = [alive, avatar] {
        if (!alive.expired() && avatar) avatar->SetTalk(false);
    };
    sequence.PrependCallback([alive, avatar] {
        if (!alive.expired() && avatar) avatar->SetTalk(true);
    });
    sequence.OnComplete(silent);
    sequence.OnKill(silent);
    return sequence;
}

// Restarts the countdown from zero. Highlight and repeated intro sit on one sequence at their own
// absolute times, so neither delays the other and one kill stops both.
void LaundryTakeStage::StartHint() {
    StopHint();
    if (_completed || _disposed || _args.LaundryDescription == nullptr) return;
    std::weak_ptr<bool> alive = _alive;
    _hintTween = Platform::Tweens::Sequence();
    _hintTween.InsertCallback(_args.LaundryDescription->HintDelayTimeout, [this, alive] {
        if (alive.expired()) return;
        // Looked up when the timer fires, not when it is set.
        if (LaundryItemController* requested = Requested())
            if (auto* b = BasketBehaviour(*requested)) b->Highlight();
    });
    if (!_args.UseNativeIntro)
        _hintTween.InsertCallback(_args.LaundryDescription->RepeatNativeIntroDelaySec, [this, alive] {
            if (alive.expired() || _args.LaundryTids == nullptr || _args.LaundryTids->Intro.empty()) return;
            if (Platform::AudioClip* clip = _phraseProvider->GetClip(_args.LaundryTids->Intro)) {
                Platform::AudioClip* const clips[] = {clip};
                _soundsManager->PlaySequence(std::span<Platform::AudioClip* const>(clips));
            }
        });
}

// Also used when no hint is pending. Killing the timer comes first, and the highlight is then
// removed from the garment that Requested() names at this moment.
void LaundryTakeStage::StopHint() {
    if (_hintTween.IsActive()) _hintTween.Kill();
    _hintTween = nullptr;
    if (LaundryItemController* requested = Requested())
        if (auto* b = BasketBehaviour(*requested)) b->DisableHighlight();
}

void LaundryTakeStage::Complete() {
    if (_completed || _disposed) return;
    // Set before the event, so a listener that leads back here cannot raise Completed twice, and
    // StartHint does nothing from now on.
    _completed = true;
    StopHint();
    Completed.Invoke(0);
}

// Runs once; later calls return at once. The movement sequence is killed before the garments are
// disposed, so it does not go on to move them.
void LaundryTakeStage::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_moveSequence.IsActive()) _moveSequence.Kill();
    if (_soon.IsActive()) _soon.Kill();
    // _items still contains the collected garments, so the controllers shared with CollectedItems
    // are disposed here as well.
    for (const auto& item : _items) item->Dispose();
    if (_hintTween.IsActive()) _hintTween.Kill();
    if (_currentConversation) {
        // Moved to a local first: the member is already empty while Dispose runs, and the
        // controller lives until the call has returned even if a callback resets the member.
        std::shared_ptr<ConversationController> current = std::move(_currentConversation);
        current->Dispose();
    }
    if (_newItemFx) _newItemFx->Dispose();
}

}  // namespace Parlorama
