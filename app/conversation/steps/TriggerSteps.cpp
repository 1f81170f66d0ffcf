/*
 * Registers conversation triggers and turns their events into step changes. A step's OnBegin hands
 * a new trigger to the runner and moves on to the next step without waiting. The shake and swipe
 * triggers subscribe in Initialize and keep an event token. When the event comes they unsubscribe,
 * let the avatar react, leave the runner and then begin their own step. That order matters,
 * because leaving the runner can destroy the trigger.
 */
#include "app/conversation/steps/TriggerSteps.h"

#include "app/conversation/avatar/IConversationTargetAvatar.h"
#include "app/shell/menu/ShakeController.h"
#include "foundation/core/services/ServiceContainer.h"
#include "platform/engine/Debug.h"

namespace Parlorama {

namespace {

ShakeController* MainMenuShakeController() {
    try {
        // A missing layer arrives as an exception, and the handler turns it into null, so
        // Initialize has one failure path to handle.
        return Kestrel::Service::ServiceContainer::GetLayer(WaitShakeTrigger::MainMenuLayerId).TryGetService<ShakeController>();
    } catch (const Platform::KeyNotFoundException&) {
        return nullptr;
    }
}

}  // namespace

// ---- Triggers -----------------------------------------------------------------------------------

void NamedTrigger::Fire() {
    // Does nothing before Initialize or after Dispose, when the pointer is null. The trigger stays
    // registered and can fire again.
    if (_conversation != nullptr) _conversation->BeginStep(_onTriggerStep.Get(), true);
}

void WaitShakeTrigger::Initialize(IConversationController& conversation) {
    _conversation = &conversation;
    ShakeController* shake = MainMenuShakeController();
    if (shake == nullptr) {
        Platform::Debug::LogWarning("[WaitShakeTrigger] No shake detector in " + std::string(MainMenuLayerId) + ": the trigger never fires");
        return;
    }
    // The lookup gives a raw pointer, so the weak reference is rebuilt through the base that
    // carries the shared ownership, then cast back to the concrete type.
    _shakeController = std::dynamic_pointer_cast<ShakeController>(shake->IObservableDisposable::weak_from_this().lock());
    _token = shake->Shake.Add([this] { HandleShake(); });
}

void WaitShakeTrigger::Unsubscribe() {
    // Id 0 means no subscription, which makes a second call from Dispose or the destructor
    // harmless.
    if (_token.Id == 0) return;
    if (auto shake = _shakeController.lock()) shake->Shake.Remove(_token);
    _token = {};
    _shakeController.reset();
}

void WaitShakeTrigger::HandleShake() {
    // Unsubscribing first keeps a further shake from entering here while the avatar and the runner
    // react.
    Unsubscribe();
    IConversationController* conversation = _conversation;
    const Platform::Ref<ConversationStepBase> step = _onTriggerStep;
    if (conversation == nullptr) return;
    if (auto avatar = conversation->Avatar()) avatar->Shake();
    // Leaving the runner's list may free this trigger: only the copies are used after it.
    conversation->RemoveTrigger(this);
    conversation->BeginStep(step.Get(), true);
}

void WaitSwipeTrigger::Initialize(IConversationController& conversation) {
    _conversation = &conversation;
    std::shared_ptr<IConversationTargetAvatar> avatar = conversation.Avatar();
    if (!avatar) return;
    _avatar = avatar;
    _token = avatar->SwipeOnAvatar().Add([this] { HandleSwipe(); });
}

void WaitSwipeTrigger::Unsubscribe() {
    if (_token.Id == 0) return;
    if (auto avatar = _avatar.lock()) avatar->SwipeOnAvatar().Remove(_token);
    _token = {};
    _avatar.reset();
}

void WaitSwipeTrigger::HandleSwipe() {
    Unsubscribe();
    IConversationController* conversation = _conversation;
    const Platform::Ref<ConversationStepBase> step = _onTriggerStep;
    if (conversation == nullptr) return;
    if (auto avatar = conversation->Avatar()) avatar->Swipe();
    conversation->RemoveTrigger(this);
    conversation->BeginStep(step.Get(), true);
}

// ---- Steps --------------------------------------------------------------------------------------

void ConversationAddNamedTriggerStep::OnBegin(IConversationController& conversation) {
    // Registered before the next step begins, so that step can already be interrupted by the
    // trigger.
    conversation.AddTrigger(std::make_shared<NamedTrigger>(TriggerName, OnTriggerStep));
    conversation.BeginStep(NextStep.Get(), false);
}

void ConversationAddWaitShakeTriggerStep::OnBegin(IConversationController& conversation) {
    conversation.AddTrigger(std::make_shared<WaitShakeTrigger>(OnTriggerStep));
    conversation.BeginStep(NextStep.Get(), false);
}

void ConversationAddWaitSwipeTriggerStep::OnBegin(IConversationController& conversation) {
    conversation.AddTrigger(std::make_shared<WaitSwipeTrigger>(OnTriggerStep));
    conversation.BeginStep(NextStep.Get(), false);
}

}  // namespace Parlorama
