/*
 * Runs the loading and washing stage as a chain of events between the garments, the machine and
 * the powder box. StartStage gives the collected garments their drag behaviour and plays the
 * camera intro, after which input, hints and taps come on. Drops arrive in HandleDropInContainer;
 * the last one hands the garments to the machine and starts the pour, whose reports are passed on
 * to SetPowder. From then on the machine's events drive the conversation, the avatar's position
 * and Completed. Tweens and events may fire after the stage is gone, so callbacks that use the
 * stage first check its shared life flag.
 */
#include "app/minigames/items/laundry/LaundryWashStage.h"

#include <span>
#include <utility>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/sound/LocalizedAudio.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/conversation/sound/SoundsManager.h"
#include "app/minigames/items/laundry/WashingMachineController.h"
#include "app/shell/ui/MainCamera.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/Localizator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace Parlorama {

using Kestrel::Engine::Localization::LanguageInfo;
using Kestrel::Engine::Localization::Localizator;
using Kestrel::Service::ServiceContainer;
using Platform::Vector3;

// ---- WashLaundryItemBehaviour ---------------------------------------------------------------------

WashLaundryItemBehaviour::WashLaundryItemBehaviour(std::shared_ptr<WashingMachineController> washingMachine, Platform::Collider2D* collider2D,
                                                   Platform::Ref<Platform::Material> glowMaterial)
    : DropToContainerLaundryItemBehaviour(collider2D, std::move(glowMaterial)), _washingMachine(std::move(washingMachine)) {}

// StartStage does not call this when it attaches the behaviour; the callback at the end of the
// camera intro does, so this stage enables dragging only once the view has settled.
void WashLaundryItemBehaviour::Unlock() {
    if (PointerEventProxyComponent* pointer = PointerEventProxy()) pointer->SetEnabled(true);
}

// Remembers where and when the drag began. The position is read before the base class handles the
// event, so that it is the resting place HandleEndDrag must send the garment back to after a miss.
void WashLaundryItemBehaviour::HandleBeginDrag(Platform::PointerEventData& e) {
    if (Platform::Transform* root = ItemRootTransform()) _startDragPosition = root->position();
    _startDragTime = Platform::Time::time();
    DropToContainerLaundryItemBehaviour::HandleBeginDrag(e);
}

void WashLaundryItemBehaviour::HandleDrag(Platform::PointerEventData& e) {
    DropToContainerLaundryItemBehaviour::HandleDrag(e);
    // Raised on each drag event with the running time, not once at a threshold; the stage compares
    // the seconds with its own delay.
    if (Context.LaundryItem != nullptr) ItemDrag.Invoke(*Context.LaundryItem, Platform::Time::time() - _startDragTime);
}

// A Dynamic body answers to forces and a collider that is no trigger bumps into others, which the
// garment needs when it tumbles in the drum. A garment without a body is left as it is.
void WashLaundryItemBehaviour::MakeSolid() {
    if (Platform::Rigidbody2D* body = Rigidbody2D()) {
        body->SetBodyType(Platform::RigidbodyType2D::Dynamic);
        if (auto* collider = body->sceneNode().GetComponent<Platform::Collider2D>()) collider->SetIsTrigger(false);
    }
}

void WashLaundryItemBehaviour::HandleEndDrag(Platform::PointerEventData&) {
    // The events raised below run the stage's handlers, which may end in this behaviour being
    // destroyed. The local weak pointer outlives the object, so it can be checked before any
    // member is touched again.
    std::weak_ptr<bool> alive = _ownAlive;
    if (InZone) {
        InvokeAddToContainer();
        if (alive.expired()) return;
        MakeSolid();
        // In the drum for good.
        Unsubscribe();
        return;
    }
    InvokeWrongTry();
    if (alive.expired()) return;
    InZone = false;
    Platform::TweenSequence back = ReturnToPosition(_startDragPosition);
    // The garment turns solid only after it has flown back, so it does not push others on its way.
    // The check covers a behaviour destroyed during the flight.
    back.AppendCallback([this, alive] {
        if (!alive.expired()) MakeSolid();
    });
}

void WashLaundryItemBehaviour::Dispose() {
    DropToContainerLaundryItemBehaviour::Dispose();
    Unsubscribe();
}

// ---- LaundryWashStage -------------------------------------------------------------------------------

LaundryWashStage::LaundryWashStage(LaundryStageArgs& args, std::shared_ptr<WashingMachineController> washingMachine,
                                   std::shared_ptr<WashingPowderController> washingPowder)
    : _args(args),
      _soundsManager(&ServiceContainer::PermanentServices().GetService<SoundsManager>()),
      _phraseProvider(&ServiceContainer::DataServices().GetService<PhraseProvider>()),
      _camera(&ServiceContainer::PermanentServices().GetService<MainCamera>()),
      _washingMachine(std::move(washingMachine)),
      _washingPowder(std::move(washingPowder)) {
    // The weak pointer expires when the stage is destroyed, so the handlers can test it before
    // they use this. They are registered here and not in StartStage, and Dispose removes them by
    // their tokens.
    std::weak_ptr<bool> alive = _alive;
    // The two controllers do not know each other: the stage carries the powder level from the box
    // to the machine. The report of 1 is the one that makes the machine start.
    if (_washingPowder)
        _powderToken = _washingPowder->PowderStatusChanged.Add([this, alive](float value) {
            if (!alive.expired() && !_disposed && _washingMachine) _washingMachine->SetPowder(value);
        });
    if (_washingMachine) {
        _finishedToken = _washingMachine->WashingFinished.Add([this, alive] {
            if (!alive.expired()) HandleWashingFinished();
        });
        _startedToken = _washingMachine->WashingStarted.Add([this, alive] {
            if (!alive.expired()) HandleWashingStarted();
        });
        _wakeUpToken = _washingMachine->WakeUpApplied.Add([this, alive] {
            if (!alive.expired()) HandleWakeUpApplied();
        });
        _positionToken = _washingMachine->MachinePositionChanged.Add([this, alive](float deltaY) {
            if (!alive.expired()) HandleMachinePositionChanged(deltaY);
        });
    }
    if (_args.Avatar) _args.Avatar->SetSortingOrder(AvatarSortingOrder);
}

// Subscriptions are not removed here but in Dispose. A handler still registered after this point
// finds its weak pointer expired and returns.
LaundryWashStage::~LaundryWashStage() { *_alive = false; }

// Gives null when the garment has no behaviour or one of another stage, so callers can use the
// result to tell whether the garment still belongs to this stage.
WashLaundryItemBehaviour* LaundryWashStage::WashBehaviour(const LaundryItemController& item) {
    return dynamic_cast<WashLaundryItemBehaviour*>(item.Behaviour());
}

// Attaches the behaviours first, then starts the intro and the first spoken hint side by side.
// Garments, door and taps wait for the end of the intro. Without a drop zone the stage logs a
// warning and carries on.
void LaundryWashStage::StartStage() {
    if (_disposed) return;
    LaundryLocationHierarchy* location = _args.Location.Get();
    WashingMachineHierarchy* machine = location != nullptr ? location->Machine.Get() : nullptr;
    Platform::Collider2D* zone = machine != nullptr ? machine->ActiveZone.Get() : nullptr;
    if (zone == nullptr) Platform::Debug::LogWarning("[Laundry] The washing machine has no drop zone");
    const Platform::Ref<Platform::Material> glow =
        _args.LaundryDescription != nullptr ? _args.LaundryDescription->ItemGlowMaterial : Platform::Ref<Platform::Material>();
    std::weak_ptr<bool> alive = _alive;
    for (const auto& item : _args.CollectedItems) {
        if (!item) continue;
        auto behaviour = std::make_shared<WashLaundryItemBehaviour>(_washingMachine, zone, glow);
        ItemHandlers handlers;
        // Held weakly, so this list does not keep a behaviour alive after its garment has let go
        // of it. The two tokens are kept because the first drop ends both subscriptions.
        handlers.Behaviour = behaviour;
        handlers.Drag = behaviour->ItemDrag.Add([this, alive](LaundryItemController&, float seconds) {
            if (!alive.expired()) HandleItemDrag(seconds);
        });
        handlers.Wrong = behaviour->WrongTry.Add([this, alive](LaundryItemController&) {
            if (!alive.expired()) HandleWrongTry();
        });
        behaviour->AddToContainer.Add([this, alive](LaundryItemController& c) {
            if (!alive.expired()) HandleDropInContainer(c);
        });
        item->SetBehaviour(behaviour);
        _itemHandlers.push_back(std::move(handlers));
    }

    _moveSequence = Platform::Tweens::Sequence();
    _moveSequence.Append(Platform::Tweens::Move(_camera->Transform(), CameraPosition, IntroSeconds));
    if (_args.Avatar) _args.Avatar->DoMove(_avatarPosition, Vector3(AvatarScale, AvatarScale, AvatarScale), IntroSeconds);
    // Runs when the camera arrives, after IntroSeconds. The stage may have been disposed in the
    // meantime, and each garment is looked up again because its behaviour may have been replaced.
    _moveSequence.AppendCallback([this, alive] {
        if (alive.expired() || _disposed) return;
        StartDelayedHint();
        for (const auto& item : _args.CollectedItems)
            if (WashLaundryItemBehaviour* b = item ? WashBehaviour(*item) : nullptr) b->Unlock();
        if (_washingMachine) _washingMachine->OpenDoor();
        EnableTaps();
    });
    PlayHint(Localizator::CurrentLanguage());
}

// Speaks the take-and-put phrase in the given language. The avatar moves its mouth only if that
// language has the same name as the one held in english; otherwise the clip plays with the avatar
// still. Without a phrase id nothing is played.
void LaundryWashStage::PlayHint(const std::shared_ptr<LanguageInfo>& language) {
    const LaundrySounds* tids = _args.LaundryTids;
    if (tids == nullptr || tids->TidLaundryTakeAndPut.empty()) return;
    const std::shared_ptr<LanguageInfo> english = LocalizatorQzr::Gizmotalk();
    const bool inEnglish = language && english && language->Name == english->Name;
    std::vector<Platform::AudioClip*> clips;
    if (Platform::AudioClip* clip = _phraseProvider->GetClip(tids->TidLaundryTakeAndPut, inEnglish ? english : language)) clips.push_back(clip);
    Platform::TweenSequence sequence = _soundsManager->PlaySequence(std::span<Platform::AudioClip* const>(clips.data(), clips.size()));
    if (!inEnglish || !_args.Avatar) return;
    std::shared_ptr<AvatarController> avatar = _args.Avatar;
    avatar->SetTalk(true);
    // Set for both the end and the kill of the sequence, so the mouth also stops when the phrase
    // is cut short. The lambda holds the avatar itself and not the stage, so it works after the
    // stage has gone.
    auto silent = [avatar] { avatar->SetTalk(false); };
    sequence.OnComplete(silent);
    sequence.OnKill(silent);
}

// Builds the whole reminder timeline at once: glow, then spoken hints. With a delay of 5 and a
// period of 10 seconds, the garments glow at 5, the first hint comes at 15, the second at 35
// because of the extra interval before the loop, and then one follows every 10 seconds. A running
// timeline is killed first, so two never overlap.
void LaundryWashStage::StartDelayedHint() {
    Platform::Debug::Log("Start delay hint");
    if (_delayHintSequence.IsActive()) _delayHintSequence.Kill();
    const LaundryDescription* description = _args.LaundryDescription;
    if (description == nullptr) return;
    const float delay = description->HintDelayTimeout;
    const float period = description->HintPeriodTimeout;
    std::weak_ptr<bool> alive = _alive;
    auto hint = [this, alive] {
        if (!alive.expired() && !_disposed) PlayHint(Localizator::CurrentLanguage());
    };
    _delayHintSequence = Platform::Tweens::Sequence();
    _delayHintSequence.AppendInterval(delay);
    _delayHintSequence.AppendCallback([this, alive] {
        if (!alive.expired() && !_disposed) HighlightAll(true);
    });
    _delayHintSequence.AppendInterval(period);
    _delayHintSequence.AppendCallback(hint);
    _delayHintSequence.AppendInterval(period);
    // The repeats laid out one after another: a looped inner sequence would skip the call at
    // the end of each of its loops but the last.
    for (int i = 0; i < HintRepeats; ++i) {
        _delayHintSequence.AppendInterval(period);
        _delayHintSequence.AppendCallback(hint);
    }
}

// Does its work once per timeline: the handle is cleared at the end, so later drops return at once
// and do not silence the garment names being spoken. Glow and hint sound are stopped along with
// the timeline.
void LaundryWashStage::DestroyDelayHint() {
    if (!_delayHintSequence) return;
    Platform::Debug::Log("Destroy delay hint");
    HighlightAll(false);
    if (_delayHintSequence.IsActive()) _delayHintSequence.Kill();
    _delayHintSequence = nullptr;
    _soundsManager->StopAll();
}

// Skips empty entries and garments that no longer carry this stage's behaviour, so it can be
// called at any point of the stage.
void LaundryWashStage::HighlightAll(bool on) {
    for (const auto& item : _args.CollectedItems) {
        WashLaundryItemBehaviour* b = item ? WashBehaviour(*item) : nullptr;
        if (b == nullptr) continue;
        if (on) b->Highlight();
        else b->DisableHighlight();
    }
}

// Makes one scene object speak and bounce when the pointer is released on it. The object is held
// through a Ref and looked up at the time of the tap, as it may have been removed from the scene
// by then. Nothing is added if either part is missing.
void LaundryWashStage::AddTap(PointerEventProxyComponent* proxy, Platform::Behaviour* animated, const std::string& phraseTid) {
    if (proxy == nullptr || animated == nullptr) return;
    std::weak_ptr<bool> alive = _alive;
    Platform::Ref<Platform::Transform> moved(animated->transform());
    TapHandler handler;
    handler.Proxy = *proxy;
    handler.Token = proxy->PointerUp.Add([this, alive, moved, phraseTid](Platform::PointerEventData&) {
        if (alive.expired() || _disposed) return;
        if (Platform::Transform* t = moved.Get()) PlaySoundAndAnimate(phraseTid, *t);
    });
    _tapHandlers.push_back(std::move(handler));
}

// The flag keeps a second call from registering the handlers twice, which would play each phrase
// twice. DisableTaps clears it, so taps could be enabled again.
void LaundryWashStage::EnableTaps() {
    if (_tapsEnabled || _disposed) return;
    _tapsEnabled = true;
    LaundryLocationHierarchy* location = _args.Location.Get();
    // Used when no phrase table was given. The object still bounces then, as PlaySoundAndAnimate
    // skips the clip when the phrase id is empty.
    static const LaundrySounds defaults;
    const LaundrySounds& tids = _args.LaundryTids != nullptr ? *_args.LaundryTids : defaults;
    if (location != nullptr) {
        if (WashingPowderHierarchy* powder = location->WashingPowder.Get()) AddTap(powder->PointerEventProxy.Get(), powder, tids.TidSayLaundryWashingPowder);
        if (LaundryBasketHierarchy* basket = location->Basket.Get()) AddTap(basket->PointerEventProxy.Get(), basket, tids.TidSayLaundryLaundryBasket);
        if (LaundryBasketHierarchy* basin = location->Basin.Get()) AddTap(basin->PointerEventProxy.Get(), basin, tids.TidSayLaundryBasin);
    }
    if (_washingMachine) {
        std::weak_ptr<bool> alive = _alive;
        const std::string tid = tids.TidSayLaundryWashingMachine;
        // The machine reports presses of its start button through its own event, so it has a
        // separate token. The phrase id is copied into the handler and does not depend on the
        // table staying alive.
        _machineClickToken = _washingMachine->Clicked.Add([this, alive, tid](Platform::Transform& machine) {
            if (!alive.expired() && !_disposed) PlaySoundAndAnimate(tid, machine);
        });
    }
}

// Called on the last drop and again from Dispose. The second call finds an empty list and an empty
// token, so it changes nothing.
void LaundryWashStage::DisableTaps() {
    for (const TapHandler& handler : _tapHandlers)
        if (PointerEventProxyComponent* proxy = handler.Proxy.Get()) proxy->PointerUp.Remove(handler.Token);
    _tapHandlers.clear();
    if (_washingMachine && _machineClickToken) _washingMachine->Clicked.Remove(_machineClickToken);
    _machineClickToken = {};
    _tapsEnabled = false;
}

void LaundryWashStage::PlaySoundAndAnimate(const std::string& phraseTid, Platform::Transform& animatedTransform) {
    std::vector<Platform::AudioClip*> clips;
    if (!phraseTid.empty())
        if (Platform::AudioClip* clip = _phraseProvider->GetClip(phraseTid, LocalizatorQzr::Gizmotalk())) clips.push_back(clip);
    // Stops the phrase before, and with it its bounce, so the scale saved below is the thing's own.
    Platform::TweenSequence phrase = _soundsManager->PlaySequence(std::span<Platform::AudioClip* const>(clips.data(), clips.size()));
    std::shared_ptr<AvatarController> avatar = _args.Avatar;
    phrase.PrependCallback([avatar] {
        if (avatar) avatar->SetTalk(true);
    });
    phrase.AppendCallback([avatar] {
        if (avatar) avatar->SetTalk(false);
    });

    // Killing the old bounce runs its OnKill, which puts back the size it started from. This must
    // come before localScale is read, or a tap in mid-bounce would take a stretched size as the
    // normal one and the object would grow or shrink for good.
    if (_lastScaleSequence.IsActive()) _lastScaleSequence.Kill();
    const Vector3 scale = animatedTransform.localScale();
    _lastScaleSequence = Platform::Tweens::Sequence();
    // Each factor applies to the saved scale and not to the step before. An object of scale 2 goes
    // to 1.7, 3.0, 1.8, 2.4, 1.9, 2.2 and back to 2. Seven steps of 0.16 seconds take 1.12
    // seconds.
    for (float f : {0.85f, 1.5f, 0.9f, 1.2f, 0.95f, 1.1f, 1.0f})
        _lastScaleSequence.Append(Platform::Tweens::Scale(animatedTransform, scale * f, BounceStepSeconds));
    Platform::Ref<Platform::Transform> moved(animatedTransform);
    _lastScaleSequence.OnKill([moved, scale] {
        if (Platform::Transform* t = moved.Get()) t->SetLocalScale(scale);
    });
    // A copy of the handle, so that the phrase kills the bounce that belongs to it and not
    // whatever _lastScaleSequence holds by then.
    Platform::TweenSequence bounce = _lastScaleSequence;
    phrase.OnKill([avatar, bounce]() mutable {
        if (avatar) avatar->SetTalk(false);
        if (bounce.IsActive()) bounce.Kill();
    });
}

// Shows the arrows once a single drag has lasted ArrowDelayTime. With a delay of 4, a drag event
// at 3.9 seconds does nothing and one at 4.0 shows them. The time starts again with each drag.
void LaundryWashStage::HandleItemDrag(float seconds) {
    if (_disposed || _args.LaundryDescription == nullptr) return;
    if (seconds >= _args.LaundryDescription->ArrowDelayTime && _washingMachine) _washingMachine->SetHintArrowsVisible(true);
}

void LaundryWashStage::HandleWrongTry() {
    if (_disposed) return;
    ++_itemReturnsCount;
    // Compared for equality, so the arrows are switched on by the third miss alone and not again
    // by later ones. Misses are added up over all garments.
    if (_itemReturnsCount == ArrowsAfterMisses && _washingMachine) _washingMachine->SetHintArrowsVisible(true);
}

// The first drop shows that the child has understood, so it ends the arrow triggers and the
// reminders. Each drop counts, names the garment and sends it to the drum; the last one also moves
// the stage on to washing.
void LaundryWashStage::HandleDropInContainer(LaundryItemController& item) {
    if (_disposed) return;
    if (!_unsubscribedForReturnAndDrag) {
        _unsubscribedForReturnAndDrag = true;
        for (const ItemHandlers& handlers : _itemHandlers)
            if (auto behaviour = handlers.Behaviour.lock()) {
                behaviour->WrongTry.Remove(handlers.Wrong);
                behaviour->ItemDrag.Remove(handlers.Drag);
            }
        if (_washingMachine) _washingMachine->SetHintArrowsVisible(false);
    }
    Platform::Debug::Log("HandleDropInContainer: Start");
    if (_washingMachine) _washingMachine->PlayDropSound();
    // Must come before the garment's name is spoken, because it stops all sounds of the sounds
    // manager.
    DestroyDelayHint();
    ++_addToContainerCount;
    if (_args.PlayItemNameFunc) _args.PlayItemNameFunc(item);

    LaundryLocationHierarchy* location = _args.Location.Get();
    WashingMachineHierarchy* machine = location != nullptr ? location->Machine.Get() : nullptr;
    // The target is the drum if there is one, otherwise the machine's own position, and without a
    // machine the garment's present place.
    Vector3 drum = item.ItemTransform() != nullptr ? item.ItemTransform()->position() : Vector3::zero;
    if (machine != nullptr) drum = machine->DrumTransform ? machine->DrumTransform->position() : machine->transform().position();
    Platform::TweenSequence flight = item.MoveToWashMachine(drum);
    // With four collected garments, the first three drops end here and the fourth goes on. Taps
    // are then turned off, so pressing the machine during the wash no longer makes the avatar name
    // it.
    if (_addToContainerCount != static_cast<int>(_args.CollectedItems.size())) return;
    DisableTaps();
    std::weak_ptr<bool> alive = _alive;
    // Waits for the last garment to land before the machine shuts its door. AllClothesLoaded must
    // come before Apply, since the pour ends in the start of the wash, which needs the garments
    // already handed over.
    flight.AppendCallback([this, alive] {
        if (alive.expired() || _disposed) return;
        Platform::Debug::Log("HandleDropInContainer: Completed");
        if (_washingMachine) _washingMachine->AllClothesLoaded(_args.CollectedItems);
        if (_washingPowder) _washingPowder->Apply(1.0f);
    });
}

void LaundryWashStage::HandleWashingStarted() {
    if (_disposed) return;
    const LaundryDescription* description = _args.LaundryDescription;
    ConversationDescription* conversation = description != nullptr ? description->WakeUpWashingMachine.Get() : nullptr;
    if (conversation == nullptr) {
        Platform::Debug::LogWarning("[Laundry] No wake-up conversation; the machine washes without one");
        return;
    }
    auto controller = ConversationController::Create(*conversation, _args.Avatar, Tag, false);
    std::weak_ptr<bool> alive = _alive;
    std::weak_ptr<ConversationController> weak = controller;
    // The handler holds the controller weakly, as a strong pointer inside its own event would keep
    // it alive for ever. The comparison makes sure a late completion clears only the conversation
    // it came from.
    controller->Completed.Add([this, alive, weak](const ConversationCompleteResult&) {
        if (alive.expired()) return;
        if (_wakeUpConversation && _wakeUpConversation == weak.lock()) _wakeUpConversation.reset();
    });
    // Stored before Start, so that a conversation that completes at once is already in the field
    // its handler clears.
    _wakeUpConversation = controller;
    controller->Start();
}

// The first tap on the washing machine ends the wake-up conversation; later taps find the field
// empty. The pointer is moved out before Dispose, so a completion raised from there finds nothing
// to clear.
void LaundryWashStage::HandleWakeUpApplied() {
    if (!_wakeUpConversation) return;
    std::shared_ptr<ConversationController> conversation = std::move(_wakeUpConversation);
    conversation->Dispose();
}

void LaundryWashStage::HandleMachinePositionChanged(float deltaY) {
    if (_disposed) return;
    // The changes add up, so the avatar follows the machine at three times its movement: a rise of
    // 0.1 lifts it from 0.96 to 1.26, and the matching fall brings it back.
    _avatarPosition.y += AvatarBounceFactor * deltaY;
    if (_args.Avatar) _args.Avatar->DoMove(_avatarPosition, Vector3::one, 0.0f);
}

void LaundryWashStage::HandleWashingFinished() {
    if (_completed || _disposed) return;
    // Set before the event, so a listener that calls back into the stage cannot cause a second
    // completion.
    _completed = true;
    Completed.Invoke(0);
}

void LaundryWashStage::Dispose() {
    if (_disposed) return;
    // Set first, so that callbacks set off by the kills and disposals below return without doing
    // anything.
    _disposed = true;
    if (_wakeUpConversation) {
        std::shared_ptr<ConversationController> conversation = std::move(_wakeUpConversation);
        conversation->Dispose();
    }
    if (_moveSequence.IsActive()) _moveSequence.Kill();
    // Has to run while the garments still carry their behaviours, because turning off the glow
    // goes through them.
    DestroyDelayHint();
    DisableTaps();
    if (_washingPowder) _washingPowder->PowderStatusChanged.Remove(_powderToken);
    if (_washingMachine) {
        _washingMachine->WashingFinished.Remove(_finishedToken);
        _washingMachine->WashingStarted.Remove(_startedToken);
        _washingMachine->WakeUpApplied.Remove(_wakeUpToken);
        _washingMachine->MachinePositionChanged.Remove(_positionToken);
    }
    // Clears only behaviours of this stage's type, so one that has been attached since by someone
    // else stays in place.
    for (const auto& item : _args.CollectedItems)
        if (item && WashBehaviour(*item) != nullptr) item->SetBehaviour(nullptr);
}

}  // namespace Parlorama
