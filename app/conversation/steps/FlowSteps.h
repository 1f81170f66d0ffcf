/*
 * Declares the steps as data assets: their members are settings and references, filled through the
 * fields listed in PLATFORM_CLASS or through the setters. They hold no state of a running
 * conversation; what OnBegin needs comes from the controller passed to it, and running tweens are
 * kept there too. Successors are references to other steps, so a conversation is a graph that the
 * controller walks from step to step. Steps that override only OnBegin leave stops and answers to
 * their base class.
 */
#pragma once
// Steps that branch, wait, animate, play sounds, place and remove an object, switch avatars,
// talk to the owner, count and complete. Most act at once and begin their successor; the pause,
// animation and sound steps wait on a tween (pauses on unscaled time).

#include <cstdint>
#include <string>
#include <vector>

#include "app/conversation/runner/ConversationModel.h"
#include "foundation/engine/assets/AssetReference.h"
#include "platform/engine/Vector3.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

// The local hour of the device's clock (the engine clock's UTC time in the device's zone).
int LocalHour();

// One branch of the routing by answer. Position in the list matters: with "yes" to A, "yes" to B
// and "no" to C, the answer "yes" always begins A, and B is never reached.
struct RoutingRule {
    PLATFORM_STRUCT(RoutingRule, "Parlorama.ConversationRoutingByAnswerStep", PLATFORM_FIELD(Tid), PLATFORM_FIELD(Step))

    std::string Tid;
    // May be left unset; the rule still matches and then begins null.
    Platform::Ref<ConversationStepBase> Step;
};

class ConversationRoutingByAnswerStep : public Platform::DataAssetT<ConversationRoutingByAnswerStep, ConversationStepBase> {
    PLATFORM_CLASS(ConversationRoutingByAnswerStep, "Parlorama", PLATFORM_FIELD(_rules, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_defaultStep, PLATFORM_PROTECTED))

public:
    // Has to be spelled out, here and in the other steps, because a declared copy constructor
    // suppresses the implicit default constructor.
    ConversationRoutingByAnswerStep() = default;
    ConversationRoutingByAnswerStep(const ConversationRoutingByAnswerStep&) = default;
    void OnBegin(IConversationController& conversation) override;
    // Replaces the whole rule list instead of adding to it.
    void Set(std::vector<RoutingRule> rules, ConversationStepBase* defaultStep) {
        _rules = std::move(rules);
        _defaultStep = defaultStep;
    }

protected:
    std::vector<RoutingRule> _rules;
    // Used only when no rule matches.
    Platform::Ref<ConversationStepBase> _defaultStep;
};

// Picks one step by index, either by an independent draw or, when a name is set, by the balanced
// random of that name, which is shared through the data layer's provider and so may serve other
// steps too.
class ConversationRoutingByRandomStep : public Platform::DataAssetT<ConversationRoutingByRandomStep, ConversationStepBase> {
    PLATFORM_CLASS(ConversationRoutingByRandomStep, "Parlorama", PLATFORM_FIELD(_randomName, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_steps, PLATFORM_PROTECTED))

public:
    ConversationRoutingByRandomStep() = default;
    ConversationRoutingByRandomStep(const ConversationRoutingByRandomStep&) = default;
    void OnBegin(IConversationController& conversation) override;
    // The number of steps should equal the count configured for randomName; a difference is logged
    // as an error each time the step begins.
    void Set(std::string randomName, std::vector<Platform::Ref<ConversationStepBase>> steps) {
        _randomName = std::move(randomName);
        _steps = std::move(steps);
    }

protected:
    // Empty selects the independent draw.
    std::string _randomName;
    // The drawn index refers to positions here, so reordering the list changes which step a
    // balanced index means. A step listed twice takes two positions.
    std::vector<Platform::Ref<ConversationStepBase>> _steps;
};

// Chooses a conversation by the device's local hour and begins its entry step. The choice is split
// off into ConversationFor, so it can be tried for a given hour without touching the clock.
class ConversationTimeOfDayRouterStep : public Platform::DataAssetT<ConversationTimeOfDayRouterStep, ConversationStepBase> {
    PLATFORM_CLASS(ConversationTimeOfDayRouterStep, "Parlorama", PLATFORM_FIELD(_ifMorningConversation, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_ifDayConversation, PLATFORM_PROTECTED), PLATFORM_FIELD(_ifEveningConversation, PLATFORM_PROTECTED))

public:
    ConversationTimeOfDayRouterStep() = default;
    ConversationTimeOfDayRouterStep(const ConversationTimeOfDayRouterStep&) = default;
    void OnBegin(IConversationController& conversation) override;
    // 6 to 11 the morning one, 12 to 17 the day one, else the evening one.
    ConversationDescription* ConversationFor(int hour) const;
    // The three parameters have the same type, so the compiler does not notice when two are
    // swapped.
    void Set(ConversationDescription* morning, ConversationDescription* day, ConversationDescription* evening) {
        _ifMorningConversation = morning;
        _ifDayConversation = day;
        _ifEveningConversation = evening;
    }

protected:
    // Each of the three may be unset on its own; the step then begins null during those hours.
    Platform::Ref<ConversationDescription> _ifMorningConversation;
    Platform::Ref<ConversationDescription> _ifDayConversation;
    Platform::Ref<ConversationDescription> _ifEveningConversation;
};

// Goes on at another conversation's entry step. There is no successor of its own: control does not
// come back to this step's conversation by itself.
class ConversationJumpToOtherConversationStep : public Platform::DataAssetT<ConversationJumpToOtherConversationStep, ConversationStepBase> {
    PLATFORM_CLASS(ConversationJumpToOtherConversationStep, "Parlorama", PLATFORM_FIELD(_conversation, PLATFORM_PROTECTED))

public:
    ConversationJumpToOtherConversationStep() = default;
    ConversationJumpToOtherConversationStep(const ConversationJumpToOtherConversationStep&) = default;
    void OnBegin(IConversationController& conversation) override;
    // Keeps the conversation, not its entry step, so the entry step is looked up when the jump
    // happens and a later change to it is followed.
    void SetConversation(ConversationDescription* conversation) { _conversation = conversation; }

protected:
    Platform::Ref<ConversationDescription> _conversation;
};

// Plays a linear step with a successor of its own; stays the current step meanwhile and passes
// stops, results and errors on to it.
class ConversationPlayLinearStep : public Platform::DataAssetT<ConversationPlayLinearStep, ConversationStepBase> {
    PLATFORM_CLASS(ConversationPlayLinearStep, "Parlorama", PLATFORM_FIELD(_linearStep, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_nextStepBase, PLATFORM_PROTECTED))

public:
    ConversationPlayLinearStep() = default;
    ConversationPlayLinearStep(const ConversationPlayLinearStep&) = default;
    void OnBegin(IConversationController& conversation) override;
    void OnStop(IConversationController& conversation) override;
    void ProcessAnswerError(IConversationController& conversation, const RecognitionErrorPtr& recognitionError) override;
    void ProcessAnswerResult(IConversationController& conversation, const RecognitionErrorPtr& recognitionError) override;
    // The first argument has to be a linear step because its successor must be settable from
    // outside; the second may be of any step type.
    void Set(ConversationLinearStepBase* linearStep, ConversationStepBase* nextStepBase) {
        _linearStep = linearStep;
        _nextStepBase = nextStepBase;
    }

protected:
    // If unset, the step begins null and _nextStepBase is not used.
    Platform::Ref<ConversationLinearStepBase> _linearStep;
    // Handed to the linear step on each begin, so it takes the place of whatever successor was set
    // there before.
    Platform::Ref<ConversationStepBase> _nextStepBase;
};

// Waits DelaySec seconds, then begins NextStep. Also the base of the animation step, which
// inherits the stop handling and both fields.
class ConversationPauseStep : public Platform::DataAssetT<ConversationPauseStep, ConversationStepBase> {
    PLATFORM_CLASS(ConversationPauseStep, "Parlorama", PLATFORM_FIELD(DelaySec), PLATFORM_FIELD(NextStep))

public:
    ConversationPauseStep() = default;
    ConversationPauseStep(const ConversationPauseStep&) = default;
    void OnBegin(IConversationController& conversation) override;
    void OnStop(IConversationController& conversation) override;

    // Counted in real seconds, so slowing or stopping game time does not stretch the pause.
    float DelaySec = 0.0f;
    // Public, so a derived step and its users set the successor directly instead of through a
    // setter.
    Platform::Ref<ConversationStepBase> NextStep;
};

// What the avatar can be asked to do. The numbers are written out, so an action inserted in the
// middle does not shift the others. A new one also needs a case in the step's OnBegin; without it
// the step would only wait.
enum class AvatarAction : std::int32_t {
    Hello = 0,
    Tickle = 1,
    Fall = 2,
    LevelUp = 3,
    WrongAnswer = 4,
    NeutralAnswer = 5,
    RightAnswer1 = 6,
    RightAnswer2 = 7,
    Sad = 8,
    Custom = 9,
};
// Repeats the names by hand and has to be kept in line with the enum above.
PLATFORM_ENUM(AvatarAction, "Parlorama", Hello, Tickle, Fall, LevelUp, WrongAnswer, NeutralAnswer, RightAnswer1, RightAnswer2, Sad,
              Custom)

class ConversationPlayAvatarAnimationStep : public Platform::DataAssetT<ConversationPlayAvatarAnimationStep, ConversationPauseStep> {
    PLATFORM_CLASS(ConversationPlayAvatarAnimationStep, "Parlorama", PLATFORM_FIELD(_avatarAction, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_customAnimationName, PLATFORM_PROTECTED))

public:
    // Passed along with a custom animation only; the built-in actions take no duration.
    static constexpr float CustomTransitionDuration = 0.25f;

    ConversationPlayAvatarAnimationStep() = default;
    ConversationPlayAvatarAnimationStep(const ConversationPlayAvatarAnimationStep&) = default;
    void OnBegin(IConversationController& conversation) override;
    // Tells whether _customAnimationName has any effect.
    bool CustomAnimationSelected() const noexcept { return _avatarAction == AvatarAction::Custom; }
    // Leaving out the name clears one set earlier, so a custom action needs its name in the same
    // call.
    void SetAction(AvatarAction action, std::string customAnimationName = {}) {
        _avatarAction = action;
        _customAnimationName = std::move(customAnimationName);
    }

protected:
    AvatarAction _avatarAction = AvatarAction::Hello;
    std::string _customAnimationName;
};

// Plays one clip through the controller and begins the successor when the returned sequence
// completes, so the wait follows the sound and needs no delay setting.
class ConversationPlaySoundStep : public Platform::DataAssetT<ConversationPlaySoundStep, ConversationStepBase> {
    PLATFORM_CLASS(ConversationPlaySoundStep, "Parlorama", PLATFORM_FIELD(_clip, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_nextStep, PLATFORM_PROTECTED))

public:
    ConversationPlaySoundStep() = default;
    ConversationPlaySoundStep(const ConversationPlaySoundStep&) = default;
    void OnBegin(IConversationController& conversation) override;
    void OnStop(IConversationController& conversation) override;
    // The clip is a reference by path, which the controller receives when the step begins; nothing
    // is loaded here.
    void Set(Kestrel::Engine::AudioClipReference clip, ConversationStepBase* nextStep) {
        _clip = std::move(clip);
        _nextStep = nextStep;
    }

protected:
    Kestrel::Engine::AudioClipReference _clip;
    Platform::Ref<ConversationStepBase> _nextStep;
};

// Loads a blueprint, places a copy in the scene and leaves it with the controller for a later step
// to remove. It goes on at once, even when the blueprint cannot be loaded.
class ConversationInstantiateBlueprintStep : public Platform::DataAssetT<ConversationInstantiateBlueprintStep, ConversationStepBase> {
    PLATFORM_CLASS(ConversationInstantiateBlueprintStep, "Parlorama", PLATFORM_FIELD(_blueprint, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_position, PLATFORM_PROTECTED), PLATFORM_FIELD(_scale, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_nextStep, PLATFORM_PROTECTED))

public:
    ConversationInstantiateBlueprintStep() = default;
    ConversationInstantiateBlueprintStep(const ConversationInstantiateBlueprintStep&) = default;
    void OnBegin(IConversationController& conversation) override;
    void Set(Kestrel::Engine::SceneNodeReference blueprint, Platform::Vector3 position, Platform::Vector3 scale,
             ConversationStepBase* nextStep) {
        _blueprint = std::move(blueprint);
        _position = position;
        _scale = scale;
        _nextStep = nextStep;
    }

protected:
    Kestrel::Engine::SceneNodeReference _blueprint;
    // Defaults to the origin. It is applied with SetPosition, while the scale is applied as the
    // local scale.
    Platform::Vector3 _position{};
    // Defaults to one on each axis; a zero scale, which plain {} would presumably give, would
    // shrink the object to nothing.
    Platform::Vector3 _scale{1.0f, 1.0f, 1.0f};
    Platform::Ref<ConversationStepBase> _nextStep;
};

// The steps below act and begin _nextStep (a successor the editor set; NextStep where so named).
#define PARLORAMA_SIMPLE_STEP_BODY(Name)                                                 \
public:                                                                                  \
    Name() = default;                                                                    \
    Name(const Name&) = default;                                                         \
    void OnBegin(IConversationController& conversation) override;                        \
    void SetNextStepForContent(ConversationStepBase* step) { _nextStep = step; }         \
                                                                                         \
protected:                                                                               \
    Platform::Ref<ConversationStepBase> _nextStep;

// Removes the node the controller holds. It has no link to the step that made it, so it acts on
// whichever node was set last, and with none it just goes on.
class ConversationDestroyBlueprintStep : public Platform::DataAssetT<ConversationDestroyBlueprintStep, ConversationStepBase> {
    PLATFORM_CLASS(ConversationDestroyBlueprintStep, "Parlorama", PLATFORM_FIELD(_nextStep, PLATFORM_PROTECTED))
    PARLORAMA_SIMPLE_STEP_BODY(ConversationDestroyBlueprintStep)
};

class ConversationSwitchAvatarStep : public Platform::DataAssetT<ConversationSwitchAvatarStep, ConversationStepBase> {
    PLATFORM_CLASS(ConversationSwitchAvatarStep, "Parlorama", PLATFORM_FIELD(_index, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_nextStep, PLATFORM_PROTECTED))
    PARLORAMA_SIMPLE_STEP_BODY(ConversationSwitchAvatarStep)

public:
    // The step body macro ends in a protected section, so public has to be opened again for the
    // setter.
    void SetIndex(int index) noexcept { _index = index; }

protected:
    // Not checked when set. An index the controller rejects shows up as an error line when the
    // step begins, and the conversation still goes on.
    int _index = 0;
};

// Passes a text to the controller and goes on without waiting for a reply.
class ConversationSendMessageStep : public Platform::DataAssetT<ConversationSendMessageStep, ConversationStepBase> {
    PLATFORM_CLASS(ConversationSendMessageStep, "Parlorama", PLATFORM_FIELD(_message, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_nextStep, PLATFORM_PROTECTED))
    PARLORAMA_SIMPLE_STEP_BODY(ConversationSendMessageStep)

public:
    void SetMessage(std::string message) { _message = std::move(message); }

protected:
    std::string _message;
};

// Names a conversation for later and goes on in the current one, unlike the jump step, which
// leaves at once.
class ConversationScheduleNextConversationStep
    : public Platform::DataAssetT<ConversationScheduleNextConversationStep, ConversationStepBase> {
    PLATFORM_CLASS(ConversationScheduleNextConversationStep, "Parlorama", PLATFORM_FIELD(_nextConversation, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_nextStep, PLATFORM_PROTECTED))
    PARLORAMA_SIMPLE_STEP_BODY(ConversationScheduleNextConversationStep)

public:
    void SetNextConversation(ConversationDescription* conversation) { _nextConversation = conversation; }

protected:
    // Handed over as it is, so an unset reference reaches the controller as null.
    Platform::Ref<ConversationDescription> _nextConversation;
};

// Has no setting besides its successor: beginning it turns the prompts off, and there is no value
// to turn them on again.
class SetIgnorePromptsStep : public Platform::DataAssetT<SetIgnorePromptsStep, ConversationStepBase> {
    PLATFORM_CLASS(SetIgnorePromptsStep, "Parlorama", PLATFORM_FIELD(_nextStep, PLATFORM_PROTECTED))
    PARLORAMA_SIMPLE_STEP_BODY(SetIgnorePromptsStep)
};

#undef PARLORAMA_SIMPLE_STEP_BODY

// Adds one to a stored counter and goes on. Written out by hand because its successor is the
// public NextStep, while the macro above would declare a protected _nextStep.
class IncrementGameCounterStep : public Platform::DataAssetT<IncrementGameCounterStep, ConversationStepBase> {
    PLATFORM_CLASS(IncrementGameCounterStep, "Parlorama", PLATFORM_FIELD(_gameName, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_counterName, PLATFORM_PROTECTED), PLATFORM_FIELD(NextStep))

public:
    IncrementGameCounterStep() = default;
    IncrementGameCounterStep(const IncrementGameCounterStep&) = default;
    void OnBegin(IConversationController& conversation) override;
    void Set(std::string gameName, std::string counterName, ConversationStepBase* nextStep) {
        _gameName = std::move(gameName);
        _counterName = std::move(counterName);
        NextStep = nextStep;
    }

    Platform::Ref<ConversationStepBase> NextStep;

protected:
    // Together with _counterName this identifies the counter, so the same counter name under two
    // games means two counters.
    std::string _gameName;
    std::string _counterName;
};

// Completes the conversation; begins nothing.
class ConversationCompeteStep : public Platform::DataAssetT<ConversationCompeteStep, ConversationStepBase> {
    PLATFORM_CLASS(ConversationCompeteStep, "Parlorama", PLATFORM_FIELD(_succesfull, PLATFORM_PROTECTED))

public:
    ConversationCompeteStep() = default;
    ConversationCompeteStep(const ConversationCompeteStep&) = default;
    void OnBegin(IConversationController& conversation) override;
    void SetSuccessful(bool successful) noexcept { _succesfull = successful; }

protected:
    // An unconfigured step therefore completes the conversation as not successful.
    bool _succesfull = false;
};

}  // namespace Parlorama
