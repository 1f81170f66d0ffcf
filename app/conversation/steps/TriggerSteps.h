/*
 * Declares three triggers and the three step assets that create them. A step holds the content:
 * the step to begin on the event and the one to go on with now. A trigger holds the state of one
 * registration: a copy of the step reference, the conversation it reports to and, for shakes and
 * swipes, the subscription. Because OnBegin makes a new trigger whenever it runs, the assets
 * themselves keep nothing about a running conversation.
 */
#pragma once
// Steps that register a trigger with the runner and go on at once. When the trigger fires
// later, the current step is aborted and the trigger's own step begins: the owner naming an
// event (fires every time), the child shaking the device in the main menu, or swiping over the
// avatar (both once).

#include <memory>
#include <string>

#include "app/conversation/runner/ConversationModel.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

class IConversationTargetAvatar;
class ShakeController;

// Subscribes to nothing: the owner looks at TriggerName and calls Fire. Initialize must come
// first, since it supplies the conversation that Fire needs.
class NamedTrigger final : public Platform::Object, public virtual INamedConversationTrigger {
    PLATFORM_CLASS(NamedTrigger, "Parlorama", PLATFORM_INTERFACES(INamedConversationTrigger))

public:
    NamedTrigger(std::string triggerName, Platform::Ref<ConversationStepBase> onTriggerStep)
        : _triggerName(std::move(triggerName)), _onTriggerStep(std::move(onTriggerStep)) {}

    void Initialize(IConversationController& conversation) override { _conversation = &conversation; }
    const std::string& TriggerName() const override { return _triggerName; }
    void Fire() override;
    // Dropping the pointer is what turns a later Fire into a no-op.
    void Dispose() override { _conversation = nullptr; }

private:
    const std::string _triggerName;
    Platform::Ref<ConversationStepBase> _onTriggerStep;
    IConversationController* _conversation = nullptr;
};

// The destructor and Dispose both unsubscribe, because the event handler captures this and must
// not outlive the trigger.
class WaitShakeTrigger final : public Platform::Object, public virtual IConversationTrigger {
    PLATFORM_CLASS(WaitShakeTrigger, "Parlorama", PLATFORM_INTERFACES(IConversationTrigger))

public:
    // Used for the layer lookup as well as for the warning text, so the two stay in agreement.
    static constexpr std::string_view MainMenuLayerId = "MainMenuLayer";

    explicit WaitShakeTrigger(Platform::Ref<ConversationStepBase> onTriggerStep) : _onTriggerStep(std::move(onTriggerStep)) {}
    ~WaitShakeTrigger() override { Unsubscribe(); }

    // Without a shake detector in the main menu's layer: a warning, and it never fires.
    void Initialize(IConversationController& conversation) override;
    void Dispose() override { Unsubscribe(); }
    // True from a successful Initialize until the first shake or Dispose, and false if no detector
    // was found.
    bool Subscribed() const noexcept { return _token.Id != 0; }

private:
    void HandleShake();
    void Unsubscribe();

    Platform::Ref<ConversationStepBase> _onTriggerStep;
    IConversationController* _conversation = nullptr;
    // Weak, so the trigger does not prolong the controller's life. If the controller goes first,
    // lock gives null and there is nothing to remove.
    std::weak_ptr<ShakeController> _shakeController;
    Platform::EventToken _token{};
};

// Works like the shake trigger, but its event comes from the avatar. Without an avatar at
// Initialize it stays unsubscribed, with no warning.
class WaitSwipeTrigger final : public Platform::Object, public virtual IConversationTrigger {
    PLATFORM_CLASS(WaitSwipeTrigger, "Parlorama", PLATFORM_INTERFACES(IConversationTrigger))

public:
    explicit WaitSwipeTrigger(Platform::Ref<ConversationStepBase> onTriggerStep) : _onTriggerStep(std::move(onTriggerStep)) {}
    ~WaitSwipeTrigger() override { Unsubscribe(); }

    // Listens to the avatar current now, also after the conversation switches avatars.
    void Initialize(IConversationController& conversation) override;
    void Dispose() override { Unsubscribe(); }

private:
    void HandleSwipe();
    void Unsubscribe();

    Platform::Ref<ConversationStepBase> _onTriggerStep;
    IConversationController* _conversation = nullptr;
    // The avatar that was subscribed to, kept so that the token is removed from the same event
    // even if the conversation has since moved to another avatar.
    std::weak_ptr<IConversationTargetAvatar> _avatar;
    Platform::EventToken _token{};
};

// TriggerName and OnTriggerStep are copied into the new trigger, so the running trigger does not
// refer back to this asset.
class ConversationAddNamedTriggerStep : public Platform::DataAssetT<ConversationAddNamedTriggerStep, ConversationStepBase> {
    PLATFORM_CLASS(ConversationAddNamedTriggerStep, "Parlorama", PLATFORM_FIELD(TriggerName), PLATFORM_FIELD(OnTriggerStep),
                   PLATFORM_FIELD(NextStep))

public:
    ConversationAddNamedTriggerStep() = default;
    ConversationAddNamedTriggerStep(const ConversationAddNamedTriggerStep&) = default;
    void OnBegin(IConversationController& conversation) override;

    std::string TriggerName;
    // Begun as an interruption when the trigger fires, whereas NextStep follows at once as the
    // normal continuation.
    Platform::Ref<ConversationStepBase> OnTriggerStep;
    Platform::Ref<ConversationStepBase> NextStep;
};

class ConversationAddWaitShakeTriggerStep : public Platform::DataAssetT<ConversationAddWaitShakeTriggerStep, ConversationStepBase> {
    PLATFORM_CLASS(ConversationAddWaitShakeTriggerStep, "Parlorama", PLATFORM_FIELD(OnTriggerStep), PLATFORM_FIELD(NextStep))

public:
    ConversationAddWaitShakeTriggerStep() = default;
    ConversationAddWaitShakeTriggerStep(const ConversationAddWaitShakeTriggerStep&) = default;
    void OnBegin(IConversationController& conversation) override;

    Platform::Ref<ConversationStepBase> OnTriggerStep;
    Platform::Ref<ConversationStepBase> NextStep;
};

class ConversationAddWaitSwipeTriggerStep : public Platform::DataAssetT<ConversationAddWaitSwipeTriggerStep, ConversationStepBase> {
    PLATFORM_CLASS(ConversationAddWaitSwipeTriggerStep, "Parlorama", PLATFORM_FIELD(OnTriggerStep), PLATFORM_FIELD(NextStep))

public:
    ConversationAddWaitSwipeTriggerStep() = default;
    ConversationAddWaitSwipeTriggerStep(const ConversationAddWaitSwipeTriggerStep&) = default;
    void OnBegin(IConversationController& conversation) override;

    Platform::Ref<ConversationStepBase> OnTriggerStep;
    Platform::Ref<ConversationStepBase> NextStep;
};

}  // namespace Parlorama
