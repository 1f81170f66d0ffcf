/*
 * Runs the stage where the player drags the goods left in the cart to the avatar's mouth.
 * MoveAndStart slides the level in, then StartLocation makes the uneaten goods draggable again
 * with the mouth as their drop zone and plays the phrase; after that RequestItemPush is raised and
 * a hint may be scheduled. Each Eaten event lowers _notEatenCount, and zero completes the
 * location. _moveSequence serves in turn the slides, the empty-cart wait and the hint. Callbacks
 * test the _alive token, as sounds and tweens can outlast the object.
 */
#include <span>
#include <utility>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/sound/LocalizedAudio.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/conversation/sound/SoundsManager.h"
#include "app/minigames/items/market/MarketLocations.h"
#include "foundation/core/services/ServiceContainer.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/PhysicsLayers.h"

namespace Parlorama {

using Kestrel::Service::ServiceContainer;
using Platform::Vector3;

// A null cart becomes an empty list, so later loops need no check. The uneaten goods are counted
// once, here: a good added to the list afterwards would not be in the count.
MarketEatLocationController::MarketEatLocationController(MarketLocationArgs args, std::shared_ptr<MarketCart> itemsInCart)
    : _soundManager(&ServiceContainer::PermanentServices().GetService<SoundsManager>()),
      _itemsInCart(itemsInCart ? std::move(itemsInCart) : std::make_shared<MarketCart>()),
      _args(std::move(args)),
      _phraseProvider(&ServiceContainer::DataServices().GetService<PhraseProvider>()) {
    Platform::SceneNode* background = _args.BackgroundBlueprint.Get();
    _levelRoot = background != nullptr ? Platform::EngineObject::Instantiate(*background) : Platform::SceneNode::Create("MarketLocation");
    Platform::SceneNode& mouth = Platform::SceneNode::Create("MouthCollider");
    mouth.transform().SetParent(&_levelRoot->transform(), false);
    // A world position, set after parenting, so the mouth keeps its offset and travels with the
    // level. If the root is built at x 0, the slide carries the mouth from -25.54 back to -2.54.
    mouth.transform().SetPosition(Vector3(-2.54f, 1.52f, 0.0f));
    auto& circle = mouth.AddComponent<Platform::CircleCollider2D>();
    circle.SetRadius(0.95f);
    circle.SetIsTrigger(true);
    const int layer = Platform::PhysicsLayers::Find("MarketBasket");
    if (layer < 0) Platform::Debug::LogWarning("[Market] No physics layer named MarketBasket");
    else mouth.SetLayer(layer);
    _mouthCollider = circle;
    for (const auto& item : *_itemsInCart)
        if (!item->IsEaten()) ++_notEatenCount;
}

// Expires the token for pending callbacks but leaves the level root alone: only Dispose destroys
// that.
MarketEatLocationController::~MarketEatLocationController() { *_alive = false; }

void MarketEatLocationController::MoveAndStart() {
    Platform::SceneNode* root = _levelRoot.Get();
    if (root == nullptr) return;
    Vector3 p = root->transform().position();
    p.x = -LocationSlideX;
    root->transform().SetPosition(p);
    _moveSequence = Platform::Tweens::Sequence();
    _moveSequence.Append(Platform::Tweens::MoveX(root->transform(), 0.0f, LocationChangeDuration).SetEase(Platform::Ease::Linear));
    std::weak_ptr<bool> alive = _alive;
    _moveSequence.AppendCallback([this, alive] {
        if (!alive.expired()) StartLocation();
    });
}

// Kills whatever is pending first, so a hint cannot speak during the exit. Without a root the
// sequence holds just the callback, and Dispose still runs.
void MarketEatLocationController::MoveAndDestroy() {
    Platform::SceneNode* root = _levelRoot.Get();
    if (_moveSequence.IsActive()) _moveSequence.Kill();
    _moveSequence = Platform::Tweens::Sequence();
    if (root != nullptr)
        _moveSequence.Append(Platform::Tweens::MoveX(root->transform(), LocationSlideX, LocationChangeDuration).SetEase(Platform::Ease::Linear));
    std::weak_ptr<bool> alive = _alive;
    _moveSequence.AppendCallback([this, alive] {
        if (!alive.expired()) Dispose();
    });
}

void MarketEatLocationController::StartLocation() {
    std::weak_ptr<bool> alive = _alive;
    // Completion otherwise comes from a good being eaten, so with nothing to eat the location has
    // to finish by itself, after 3 s.
    if (_notEatenCount == 0) {
        if (_args.Avatar) _args.Avatar->Sad();
        _moveSequence = Platform::Tweens::Sequence();
        _moveSequence.AppendInterval(3.0f);
        _moveSequence.AppendCallback([this, alive] {
            if (!alive.expired() && !_disposed) LocationCompleted.Invoke();
        });
        return;
    }
    for (const auto& item : *_itemsInCart) {
        if (item->IsEaten()) continue;
        // Must precede the Add calls below: it clears AddToCart and would wipe the new handler.
        item->PrepareToEat();
        item->SetZone(_mouthCollider.Get());
        // The handler is stored inside the good, so a shared_ptr here would form a cycle and keep
        // the good alive.
        std::weak_ptr<MarketItemController> weak = item;
        item->AddToCart.Add([this, alive, weak](MarketItemController&) {
            if (alive.expired()) return;
            if (auto i = weak.lock()) ItemAddToContainer.Invoke(i);
        });
        // PrepareToEat leaves Eaten, Taken and Drop alone, so earlier listeners are removed here.
        item->Eaten.Clear();
        item->Eaten.Add([this, alive] {
            if (!alive.expired()) HandleItemEaten();
        });
        item->Taken.Clear();
        item->Taken.Add([this, alive] {
            if (!alive.expired()) ItemTaken.Invoke();
        });
        item->Drop.Clear();
        item->Drop.Add([this, alive] {
            if (!alive.expired()) ItemDrop.Invoke();
        });
    }
    const MarketTids* tids = _args.MarketTids;
    const std::string tid = tids != nullptr ? tids->TidLetsEat : std::string();
    if (_args.UseNativeIntro) {
        PlayNativeIntro();
        return;
    }
    std::shared_ptr<AvatarController> avatar = _args.Avatar;
    if (avatar) avatar->SetTalk(true);
    std::vector<Platform::AudioClip*> clips;
    if (!tid.empty())
        if (Platform::AudioClip* clip = _phraseProvider->GetClip(tid, LocalizatorQzr::Gizmotalk())) clips.push_back(clip);
    Platform::TweenSequence sequence = _soundManager->PlaySequence(std::span<Platform::AudioClip* const>(clips.data(), clips.size()));
    // The callback holds its own copy of the avatar and ends the talk before testing the token, so
    // the mouth stops even if the location is gone.
    sequence.AppendCallback([this, alive, avatar] {
        if (avatar) avatar->SetTalk(false);
        if (!alive.expired()) InvokeItemPush();
    });
}

// Also serves as the hint. It ends in InvokeItemPush, which schedules the next hint, so the phrase
// returns until a good is eaten; with UseNativeIntro it is played once.
void MarketEatLocationController::PlayNativeIntro() {
    std::vector<Platform::AudioClip*> clips;
    if (_args.MarketTids != nullptr && !_args.MarketTids->TidLetsEat.empty())
        if (Platform::AudioClip* clip = _phraseProvider->GetClip(_args.MarketTids->TidLetsEat)) clips.push_back(clip);
    Platform::TweenSequence sequence = _soundManager->PlaySequence(std::span<Platform::AudioClip* const>(clips.data(), clips.size()));
    std::weak_ptr<bool> alive = _alive;
    sequence.AppendCallback([this, alive] {
        if (!alive.expired()) InvokeItemPush();
    });
}

void MarketEatLocationController::InvokeItemPush() {
    if (_disposed) return;
    RequestItemPush.Invoke();
    if (!_args.UseNativeIntro) ScheduleHint();
}

void MarketEatLocationController::ScheduleHint() {
    if (_moveSequence.IsActive()) _moveSequence.Kill();
    _moveSequence = Platform::Tweens::Sequence();
    const float delay = _args.MarketDescription != nullptr ? _args.MarketDescription->RepeatNativeIntroDelaySec : 10.0f;
    std::weak_ptr<bool> alive = _alive;
    // _itemEaten is tested too: a good may be eaten while the phrase plays, and the end of the
    // phrase then schedules one more hint.
    _moveSequence.InsertCallback(delay, [this, alive] {
        if (!alive.expired() && !_itemEaten) PlayNativeIntro();
    });
}

// With three goods the count goes 2, 1, 0 and the third completes the location. The first one
// already ends the hints.
void MarketEatLocationController::HandleItemEaten() {
    _itemEaten = true;
    --_notEatenCount;
    if (_moveSequence.IsActive()) _moveSequence.Kill();
    if (_notEatenCount == 0 && !_disposed) LocationCompleted.Invoke();
}

// The flag makes a second call harmless. The goods are left alone, as they belong to the shared
// cart list.
void MarketEatLocationController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_moveSequence.IsActive()) _moveSequence.Kill();
    if (_levelRoot) Platform::EngineObject::Destroy(_levelRoot);
    _levelRoot = {};
}

}  // namespace Parlorama
