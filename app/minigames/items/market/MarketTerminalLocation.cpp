/*
 * Runs the checkout stage of the market game: goods from a shared cart are dropped on a belt one
 * after another, ride to a scan point where the player may be asked to name them, and are then
 * either carried on or deleted. TerminalController drives the terminal's animator and sounds, and
 * the location controller runs the stage. MoveAndStart slides the scene in and starts the first
 * good. From there the fixed-update handler compares positions, while tween and conversation
 * callbacks return through HandleItemProcessed. When the processed count equals the cart size,
 * LoadToCart gathers the goods and LocationCompleted is raised. SetCart must come before that, and
 * MoveAndDestroy slides out and disposes.
 */
#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/awards/UfoController.h"
#include "app/conversation/progress/PlayerModel.h"
#include "app/conversation/progress/WordStatisticProvider.h"
#include "app/conversation/recognition/RecognitionAvailabilityService.h"
#include "app/conversation/sound/LocalizedAudio.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/conversation/sound/SoundsManager.h"
#include "app/minigames/items/market/MarketLocations.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"

namespace Parlorama {

using Kestrel::Service::ServiceContainer;
using Platform::Vector3;

// ---- TerminalController ---------------------------------------------------------------------------

TerminalController::TerminalController(MarketTerminalHierarchy& hierarchy) : _hierarchy(hierarchy) {
    // The volume has to be read before the first SetConveyor(false), which writes 0 to the same
    // source and would lose the level to return to.
    if (Platform::AudioSource* belt = hierarchy.ConveyorBeltSound.Get()) _savedBeltVolume = belt->volume();
}

void TerminalController::SetConveyor(bool enabled) {
    MarketTerminalHierarchy* h = _hierarchy.Get();
    if (h == nullptr) return;
    if (Platform::Animator* animator = h->TerminalAnimator.Get()) animator->SetFloat(ConveyorSpeed, enabled ? 1.0f : 0.0f);
    // Switching the belt off mutes its sound instead of stopping the source. A saved volume of 0.6
    // becomes 0.6 * 0 = 0 when off and 0.6 * 1 = 0.6 when on again.
    if (Platform::AudioSource* belt = h->ConveyorBeltSound.Get()) belt->SetVolume(_savedBeltVolume * (enabled ? 1.0f : 0.0f));
}

Vector3 TerminalController::GetStartPosition() const {
    MarketTerminalHierarchy* h = _hierarchy.Get();
    return h != nullptr && h->StartPositionTransform ? h->StartPositionTransform->position() : Vector3::zero;
}

// World x of the scan point. Goods travel towards smaller x, so a good has arrived once its x
// drops below this value; without the marker the threshold is 0.
float TerminalController::GetActionPositionX() const {
    MarketTerminalHierarchy* h = _hierarchy.Get();
    return h != nullptr && h->ActionPositionTransform ? h->ActionPositionTransform->position().x : 0.0f;
}

float TerminalController::GetFinishPositionX() const {
    MarketTerminalHierarchy* h = _hierarchy.Get();
    return h != nullptr && h->FinishPositionTransform ? h->FinishPositionTransform->position().x : 0.0f;
}

void TerminalController::Trigger(int id) {
    if (MarketTerminalHierarchy* h = _hierarchy.Get())
        if (Platform::Animator* animator = h->TerminalAnimator.Get()) animator->SetTrigger(id);
}

void TerminalController::PlaySound(const Platform::Ref<Platform::AudioSource>& source) {
    if (Platform::AudioSource* s = source.Get()) s->Play();
}

void TerminalController::SetScreenWait() { Trigger(ScreenWait); }

void TerminalController::SetScreenJoy() {
    Trigger(ScreenJoy);
    if (MarketTerminalHierarchy* h = _hierarchy.Get()) PlaySound(h->ScanRightSound);
}

void TerminalController::SetScreenSad() {
    Trigger(ScreenSad);
    if (MarketTerminalHierarchy* h = _hierarchy.Get()) PlaySound(h->ScanWrongSound);
}

void TerminalController::PlayItemOnConveyorBelt() {
    if (MarketTerminalHierarchy* h = _hierarchy.Get()) PlaySound(h->ItemOnConveyorBeltSound);
}

void TerminalController::PlayItemDeleted() {
    if (MarketTerminalHierarchy* h = _hierarchy.Get()) PlaySound(h->ItemDeletedSound);
}

// Opens the unloading phase. The podium sound started here is stopped by EndUnload, which also
// switches off the load zone once the cart has arrived.
void TerminalController::StartUnload() {
    Trigger(CapOpen);
    if (MarketTerminalHierarchy* h = _hierarchy.Get()) PlaySound(h->PodiumSound);
}

void TerminalController::EndUnload() {
    MarketTerminalHierarchy* h = _hierarchy.Get();
    if (h == nullptr) return;
    if (Platform::SceneNode* zone = h->LoadZoneCollider.Get()) zone->SetActive(false);
    if (Platform::AudioSource* podium = h->PodiumSound.Get()) podium->Stop();
}

// ---- MarketTerminalLocationController -------------------------------------------------------------

MarketTerminalLocationController::MarketTerminalLocationController(MarketLocationArgs args, std::shared_ptr<MarketCart> itemsInCart)
    : _eventProxy(&ServiceContainer::PermanentServices().GetService<Corvane::Services::EngineEventProxy>()),
      _wordStats(&ServiceContainer::DataServices().GetService<WordStatisticProvider>()),
      _playerModel(&ServiceContainer::DataServices().GetService<PlayerModel>()),
      _recognitionAvailability(&ServiceContainer::DataServices().GetService<RecognitionAvailabilityService>()),
      _soundManager(&ServiceContainer::PermanentServices().GetService<SoundsManager>()),
      _phraseProvider(&ServiceContainer::DataServices().GetService<PhraseProvider>()),
      _args(std::move(args)),
      _itemsInCart(itemsInCart ? std::move(itemsInCart) : std::make_shared<MarketCart>()) {
    // Callbacks capture a raw this, so they also carry a weak reference to a flag owned by this
    // controller. Once the controller is destroyed the reference expires and the callback returns
    // before touching this. A new callback that uses this needs the same check.
    std::weak_ptr<bool> alive = _alive;
    _fixedToken = _eventProxy->FixedUpdated.Add([this, alive] {
        if (!alive.expired()) HandleFixedUpdate();
    });
    Platform::SceneNode* background = _args.BackgroundBlueprint.Get();
    // With no background blueprint an empty node stands in, so the terminal still has a parent and
    // the slide still has something to move.
    _levelRoot = background != nullptr ? Platform::EngineObject::Instantiate(*background) : Platform::SceneNode::Create("MarketLocation");
    auto& assets = ServiceContainer::PermanentServices().GetService<Corvane::UI::AssetsManager>();
    auto* terminal = _args.MarketDescription != nullptr ? assets.LoadAsset<Platform::SceneNode>(_args.MarketDescription->MarketTerminal.Path()) : nullptr;
    MarketTerminalHierarchy* hierarchy =
        terminal != nullptr ? Platform::EngineObject::Instantiate(*terminal, &_levelRoot->transform(), true).GetComponentInChildren<MarketTerminalHierarchy>(true)
                            : nullptr;
    // _terminal stays empty on this path. The fixed-update handler then does nothing, and
    // StartLocation completes the stage without scanning.
    if (hierarchy == nullptr) Platform::Debug::LogError("[Market] The checkout's template is not loaded");
    else _terminal = std::make_unique<TerminalController>(*hierarchy);
}

MarketTerminalLocationController::~MarketTerminalLocationController() { *_alive = false; }

// Puts the scene at -LocationSlideX and slides it to 0, while the avatar moves over the same
// duration. MoveAndDestroy later goes on to +LocationSlideX, so with a slide of 20 the root goes
// from -20 to 0 and then to 20. Scanning starts only in the closing callback, when the belt
// markers have reached their final world positions.
void MarketTerminalLocationController::MoveAndStart() {
    Platform::SceneNode* root = _levelRoot.Get();
    if (root == nullptr) return;
    Vector3 p = root->transform().position();
    p.x = -LocationSlideX;
    root->transform().SetPosition(p);
    if (_args.Avatar) _args.Avatar->DoMove(Vector3(4.2f, 0.5f, -2.0f), Vector3(1.2f, 1.2f, 1.2f), LocationChangeDuration);
    _moveSequence = Platform::Tweens::Sequence();
    _moveSequence.Append(Platform::Tweens::MoveX(root->transform(), 0.0f, LocationChangeDuration).SetEase(Platform::Ease::Linear));
    std::weak_ptr<bool> alive = _alive;
    _moveSequence.AppendCallback([this, alive] {
        if (!alive.expired()) StartLocation();
    });
}

// Call this before the last good is counted. If no cart is set by then, LoadToCart logs a warning
// and completes the stage without moving anything.
void MarketTerminalLocationController::SetCart(MarketCartHierarchy& cartHierarchy) {
    _cartHierarchy = cartHierarchy;
    if (PointerEventProxyComponent* pointer = cartHierarchy.PointerEventProxy.Get()) pointer->SetEnabled(false);
}

void MarketTerminalLocationController::StartLocation() {
    if (_terminal) _terminal->SetConveyor(false);
    // A null cart list was replaced with an empty one in the constructor, so testing for empty
    // covers both cases.
    if (_itemsInCart->empty() || !_terminal) {
        // Nothing to scan (or nothing to scan it with): the checkout is done.
        Platform::Debug::LogWarning(_terminal ? "[Market] The cart is empty at the checkout; it completes"
                                              : "[Market] No checkout to scan the goods; it completes");
        // Completion goes through a zero-delay call, so listeners are not run from inside
        // StartLocation. Dispose kills the pending call, and the _disposed check covers one that
        // fires anyway.
        std::weak_ptr<bool> alive = _alive;
        _soon = Platform::Tweens::DelayedCall(0.0f, [this, alive] {
            if (!alive.expired() && !_disposed) LocationCompleted.Invoke();
        });
        return;
    }
    StartItem();
}

// Brings the good at _itemIndex to the belt. Callers must make sure that _terminal exists and that
// the index is below the cart size, because neither is checked here.
void MarketTerminalLocationController::StartItem() {
    UfoController* ufo = _args.UfoGetter ? _args.UfoGetter() : nullptr;
    std::shared_ptr<MarketItemController> item = (*_itemsInCart)[static_cast<std::size_t>(_itemIndex)];
    std::weak_ptr<bool> alive = _alive;
    if (ufo == nullptr) {
        Platform::Debug::LogError("[Market] The saucer's template is not loaded; the good is put on the belt");
        // Without the saucer the good is placed at the start of the belt and handed to the
        // fixed-update handler at once, so the stage can still finish.
        item->StopMove();
        if (Platform::Transform* t = item->ItemTransform()) t->SetPosition(_terminal->GetStartPosition());
        item->OnMoveToCartCompleted();
        _itemOnConveyor = item;
        _terminal->SetConveyor(true);
        return;
    }
    // The flight runs from x = 7 to x = -7 at a constant height, the same direction in which the
    // belt carries goods.
    ufo->SetStartAndFinishPositions(Vector3(7.0f, 5.0f, -4.0f), Vector3(-7.0f, 5.0f, -4.0f));
    _moveSequence = item->MoveToTerminal(*ufo, _terminal->GetStartPosition());
    // The handler is stored in the item's own event, so capturing the item strongly would make it
    // keep itself alive. The weak pointer avoids that cycle.
    std::weak_ptr<MarketItemController> weak = item;
    item->SpeedChanged.Add([this, alive, weak] {
        if (alive.expired()) return;
        if (auto i = weak.lock()) HandleDropOnConveyorChanged(*i);
    });
    // The fixed-update handler ignores the good until this callback runs, so the belt speed is not
    // forced on it while the delivery sequence is still playing.
    _moveSequence.AppendCallback([this, alive, item] {
        if (!alive.expired()) _itemOnConveyor = item;
    });
    _terminal->SetConveyor(true);
}

// Handles the first speed change after delivery, which plays the belt sound. It then replaces
// itself, so later changes of the same good play the cart's drop clip instead.
void MarketTerminalLocationController::HandleDropOnConveyorChanged(MarketItemController& item) {
    Platform::Debug::Log("Drop on conveyor");
    item.SpeedChanged.Clear();
    if (_terminal) _terminal->PlayItemOnConveyorBelt();
    std::weak_ptr<bool> alive = _alive;
    item.SpeedChanged.Add([this, alive] {
        if (alive.expired()) return;
        MarketCartHierarchy* cart = _cartHierarchy.Get();
        Platform::AudioSource* drop = cart != nullptr ? cart->ItemDropAudioSource.Get() : nullptr;
        if (drop != nullptr && drop->clip() != nullptr) drop->PlayOneShot(Platform::Ref<Platform::AudioClip>(*drop->clip()));
    });
}

// Works in two parts on each physics step: it checks whether the current good has reached the
// scanner, then moves the goods already scanned. The second part also runs while the belt is
// halted for a question, so scanned goods keep riding.
void MarketTerminalLocationController::HandleFixedUpdate() {
    if (_disposed || !_terminal) return;
    if (std::shared_ptr<MarketItemController> item = _itemOnConveyor) {
        item->SetHorizontalSpeed(BeltSpeed);
        const Platform::Transform* t = item->ItemTransform();
        if (t != nullptr && t->position().x < _terminal->GetActionPositionX()) {
            // Moving the good from one slot to the other makes the scan start once. If it stayed
            // in _itemOnConveyor, the next step would find it past the scan point and scan it
            // again.
            _processingItem = item;
            _itemOnConveyor.reset();
            item->StopMove();
            _terminal->SetConveyor(false);
            _terminal->SetScreenWait();
            const bool offline = _playerModel->IsResting() || !_recognitionAvailability->Available();
            const MarketLevelItemDescription* d = item->Description();
            const WordDescription* word = d != nullptr ? d->Word.Get() : nullptr;
            const std::string tid = word != nullptr ? word->FirstNameTid() : std::string();
            ConversationDescription* question = _args.MarketDescription != nullptr ? _args.MarketDescription->WhatIsItConversation.Get() : nullptr;
            std::weak_ptr<bool> alive = _alive;
            // The question is skipped when the player is resting, recognition is unavailable, the
            // word cannot be asked without a hint, or no conversation is configured. The name is
            // then spoken and the good is accepted as if answered correctly.
            if (offline || !_wordStats->CanAskWithoutHint(tid) || question == nullptr) {
                std::shared_ptr<AvatarController> avatar = _args.Avatar;
                if (avatar) avatar->SetTalk(true);
                std::vector<Platform::AudioClip*> clips;
                if (!tid.empty())
                    if (Platform::AudioClip* clip = _phraseProvider->GetClip(tid, LocalizatorQzr::Gizmotalk())) clips.push_back(clip);
                _nameSequence = _soundManager->PlaySlowSequence(std::span<Platform::AudioClip* const>(clips.data(), clips.size()));
                // The avatar is captured by shared pointer and its talking is switched off before
                // the alive check, so it stops talking even if this controller is already gone.
                _nameSequence.AppendCallback([this, alive, avatar] {
                    if (avatar) avatar->SetTalk(false);
                    if (!alive.expired()) HandleItemProcessed(true);
                });
                _terminal->SetScreenJoy();
            } else {
                auto conversation = ConversationController::Create(*question, _args.Avatar, Tag, true);
                conversation->SetAnswers(std::make_shared<ConversationAnswers>(word->NameTextIds, true, false, std::nullopt));
                _conversation = conversation;
                conversation->Completed.Add([this, alive](const ConversationCompleteResult& result) {
                    if (!alive.expired()) HandleWhatIsItConversationCompleted(result);
                });
                conversation->Start();
            }
        }
    }
    // Every good past the scanner rides on; each is counted once at the end of the belt.
    const float finish = _terminal->GetFinishPositionX();
    // The index advances only when nothing is erased, because erasing shifts the next good into
    // slot i. With goods A and B and A finished, B moves to slot 0 and is examined next.
    for (std::size_t i = 0; i < _processedItems.size();) {
        std::shared_ptr<MarketItemController> riding = _processedItems[i];
        riding->SetHorizontalSpeed(BeltSpeed);
        const Platform::Transform* t = riding->ItemTransform();
        // A good whose transform no longer exists counts as finished. Otherwise the total would
        // never reach the cart size and the stage would not complete.
        if (t == nullptr || t->position().x < finish) {
            _processedItems.erase(_processedItems.begin() + static_cast<std::ptrdiff_t>(i));
            CountProcessed();
            // Counting the last good can raise LocationCompleted straight away when there is no
            // cart, and a listener may dispose this controller, so the loop must not go on.
            if (_disposed) return;
            continue;
        }
        ++i;
    }
}

void MarketTerminalLocationController::HandleWhatIsItConversationCompleted(const ConversationCompleteResult& result) {
    _conversation.reset();
    if (result.IsSuccess) {
        _terminal->SetScreenJoy();
        HandleItemProcessed(true);
        return;
    }
    // A failed answer, a network error too, is a wrong answer: the good is deleted.
    Mistaken.Invoke();
    _terminal->SetScreenSad();
    HandleItemProcessed(false);
}

// Both scan outcomes end here. An accepted good joins the riders and is counted at the end of the
// belt, while a rejected one is counted now. Clearing _processingItem makes a repeated call for
// the same good return early.
void MarketTerminalLocationController::HandleItemProcessed(bool ok) {
    if (_disposed || !_processingItem) return;
    _terminal->SetConveyor(true);
    std::shared_ptr<MarketItemController> item = std::move(_processingItem);
    _processingItem.reset();
    if (ok) {
        _processedItems.push_back(item);
        item->ContinueMove();
    } else {
        _terminal->PlayItemDeleted();
        item->Eat({});
        CountProcessed();
        if (_disposed) return;
    }
    ++_itemIndex;
    // The next good starts as soon as this one is judged, without waiting for it to leave the
    // belt. Several goods can therefore be riding at once, which is why the processed ones are
    // kept in a list.
    if (_itemIndex < static_cast<int>(_itemsInCart->size())) StartItem();
}

// Goods may be counted out of cart order. With three goods and the second rejected, that one can
// be counted while the first is still riding, and unloading starts when the total reaches 3.
void MarketTerminalLocationController::CountProcessed() {
    ++_totalProcessed;
    if (_totalProcessed == static_cast<int>(_itemsInCart->size())) LoadToCart();
}

// Adds a squash and stretch of the cart alongside the last step of the given sequence. One loop
// takes 0.25 + 0.25 = 0.5 s, so 4 loops last 2 s, matching the cart's move in LoadToCart, and 6
// last 3 s.
void MarketTerminalLocationController::Wobble(Platform::TweenSequence& sequence, int times) {
    MarketCartHierarchy* cart = _cartHierarchy.Get();
    if (cart == nullptr || !cart->AnimationRoot) return;
    Platform::TweenSequence wobble = Platform::Tweens::Sequence();
    wobble.Append(Platform::Tweens::Scale(*cart->AnimationRoot, Vector3(1.05f, 0.95f, 0.0f), 0.25f));
    wobble.Append(Platform::Tweens::Scale(*cart->AnimationRoot, Vector3::one, 0.25f));
    wobble.SetLoops(times);
    sequence.Join(wobble);
}

// Moves the cart to the end of the belt, attaches the goods to it and raises LocationCompleted.
// The _loading flag lets this happen once.
void MarketTerminalLocationController::LoadToCart() {
    if (_loading) return;
    _loading = true;
    _terminal->StartUnload();
    MarketCartHierarchy* cart = _cartHierarchy.Get();
    if (cart == nullptr) {
        Platform::Debug::LogWarning("[Market] No cart at the checkout");
        LocationCompleted.Invoke();
        return;
    }
    // The border colliders are off while the cart moves in, so they do not push against the goods,
    // and are switched on again once the goods belong to the cart.
    for (const auto& border : cart->BorderColliders)
        if (border) border->SetEnabled(false);
    // Goods parented to the cart would move along with it. Under the level root they stay in place
    // while the cart comes to them.
    for (const auto& item : *_itemsInCart)
        if (MarketItemHierarchy* h = item->Hierarchy()) h->transform().SetParent(&_levelRoot->transform(), true);
    // Kept as a signed offset so that MoveAndDestroy can undo it. With the finish at -3 and the
    // cart at 1 the offset is -4: the cart goes to -3 now and later to -3 - (-4) = 1.
    _cartMoveDelta = _terminal->GetFinishPositionX() - cart->transform().position().x;
    if (cart->MovingAudioSource) cart->MovingAudioSource->Play();
    _moveSequence = Platform::Tweens::Sequence();
    _moveSequence.Append(Platform::Tweens::Move(cart->transform(), cart->transform().position() + Vector3(_cartMoveDelta, 0.0f, 0.0f), 2.0f)
                             .SetEase(Platform::Ease::Linear));
    Wobble(_moveSequence, 4);
    std::weak_ptr<bool> alive = _alive;
    _moveSequence.AppendCallback([this, alive] {
        if (alive.expired() || _disposed) return;
        _terminal->EndUnload();
        MarketCartHierarchy* c = _cartHierarchy.Get();
        if (c != nullptr) {
            // From here the goods follow the cart, so they go back with it and are not carried off
            // with the sliding level root.
            for (const auto& item : *_itemsInCart)
                if (MarketItemHierarchy* h = item->Hierarchy()) h->transform().SetParent(&c->transform(), true);
            for (const auto& border : c->BorderColliders)
                if (border) border->SetEnabled(true);
            if (c->MovingAudioSource) c->MovingAudioSource->Play();
        }
        LocationCompleted.Invoke();
    });
}

void MarketTerminalLocationController::MoveAndDestroy() {
    Platform::SceneNode* root = _levelRoot.Get();
    MarketCartHierarchy* cart = _cartHierarchy.Get();
    if (cart != nullptr && cart->MovingAudioSource) cart->MovingAudioSource->Play();
    // The old sequence must be stopped before it is replaced, or an unfinished cart move would
    // compete with the return move below.
    if (_moveSequence.IsActive()) _moveSequence.Kill();
    _moveSequence = Platform::Tweens::Sequence();
    // If the root is already gone, an interval of the same length keeps the timing, so the closing
    // callback does not fire early.
    if (root != nullptr)
        _moveSequence.Append(Platform::Tweens::MoveX(root->transform(), LocationSlideX, LocationChangeDuration).SetEase(Platform::Ease::Linear));
    else
        _moveSequence.AppendInterval(LocationChangeDuration);
    if (cart != nullptr)
        _moveSequence.Join(Platform::Tweens::Move(cart->transform(), cart->transform().position() - Vector3(_cartMoveDelta, 0.0f, 0.0f), 2.0f)
                               .SetEase(Platform::Ease::Linear));
    Wobble(_moveSequence, 6);
    std::weak_ptr<bool> alive = _alive;
    // The callback holds its own reference to the cart, so the moving sound is stopped even when
    // this controller has been destroyed in the meantime.
    Platform::Ref<MarketCartHierarchy> cartRef = _cartHierarchy;
    _moveSequence.AppendCallback([this, alive, cartRef] {
        if (MarketCartHierarchy* c = cartRef.Get())
            if (c->MovingAudioSource) c->MovingAudioSource->Stop();
        if (!alive.expired()) Dispose();
    });
}

// Can be called repeatedly. The flag is set before any other work, so a call that comes back in
// during the teardown returns at once, and pending callbacks that check it do nothing.
void MarketTerminalLocationController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_conversation) {
        // Moving the pointer out first leaves the member empty if disposing calls back into this
        // controller, while the local copy keeps the conversation alive until the call returns.
        std::shared_ptr<ConversationController> current = std::move(_conversation);
        current->Dispose();
    }
    if (_moveSequence.IsActive()) _moveSequence.Kill();
    if (_soon.IsActive()) _soon.Kill();
    // The goods stay in the cart: only the checkout goes.
    if (_levelRoot) {
        // When disposal interrupts LoadToCart, goods can still be direct children of the level
        // root and would be destroyed with it. They are moved to the cart first; goods with
        // another parent are left alone.
        if (MarketCartHierarchy* cart = _cartHierarchy.Get())
            for (const auto& item : *_itemsInCart)
                if (MarketItemHierarchy* h = item->Hierarchy(); h != nullptr && h->transform().parent() != nullptr &&
                                                               &h->transform().parent()->sceneNode() == _levelRoot.Get())
                    h->transform().SetParent(&cart->transform(), true);
        Platform::EngineObject::Destroy(_levelRoot);
    }
    _levelRoot = {};
    if (_fixedToken) _eventProxy->FixedUpdated.Remove(_fixedToken);
    _fixedToken = {};
}

}  // namespace Parlorama
