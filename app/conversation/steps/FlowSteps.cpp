/*
 * Carries out the conversation steps. A step is entered through OnBegin and hands control on by
 * calling BeginStep on the same controller, either before OnBegin returns or later from a tween
 * callback built by GoOn. Waiting steps keep their tween in the controller's RunState for that
 * step, where OnStop finds it and kills it. A successor that is not set is passed on as null,
 * which leaves it to the controller what happens then.
 */
#include "app/conversation/steps/FlowSteps.h"

#include <chrono>
#include <limits>

#include "app/conversation/avatar/IConversationTargetAvatar.h"
#include "app/conversation/progress/GameCounters.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/device/DeviceLocale.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Format.h"

namespace Parlorama {

namespace {

using Kestrel::Service::ServiceContainer;

// Begins the successor from a tween callback while the runner lives.
std::function<void()> GoOn(IConversationController& conversation, Platform::Ref<ConversationStepBase> next) {
    // The lambda keeps a plain pointer to the controller, so it depends on the Guarded wrapper.
    // The successor is captured by value and resolved only when the tween fires.
    IConversationController* runner = &conversation;
    return conversation.Guarded([runner, next] { runner->BeginStep(next.Get(), false); });
}

}  // namespace

int LocalHour() {
    // Takes the time since local midnight and floors it to whole hours, giving 0 to 23. Minutes
    // are cut, not rounded: 17:59 is still 17, which the time-of-day router counts as day.
    const Platform::LocalTime local = Platform::DeviceLocale::ToLocalTime(Platform::Clock::UtcNow());
    const auto day = std::chrono::floor<std::chrono::days>(local);
    return static_cast<int>(std::chrono::floor<std::chrono::hours>(local - day).count());
}

// ---- Routing ------------------------------------------------------------------------------------

void ConversationRoutingByAnswerStep::OnBegin(IConversationController& conversation) {
    // Rules are tried in list order with an exact, case-sensitive comparison, so an empty answer
    // id matches only a rule whose Tid is empty.
    const std::string& answered = conversation.LastAnsweredTid();
    for (const RoutingRule& rule : _rules)
        if (rule.Tid == answered) {
            // The first match ends the routing even when its Step is not set: null is begun then,
            // not the default step.
            conversation.BeginStep(rule.Step.Get(), false);
            return;
        }
    conversation.BeginStep(_defaultStep.Get(), false);
}

void ConversationRoutingByRandomStep::OnBegin(IConversationController& conversation) {
    // Stays outside the valid range until one of the two draws sets it.
    int index = -1;
    if (_randomName.empty()) {
        // With no name, each draw is independent of the earlier ones. An empty step list is not
        // handled here but by the range check below.
        index = Platform::Random::Range(0, static_cast<int>(_steps.size()));
    } else {
        auto& balanced = ServiceContainer::GetService<BalancedRandomProvider>(ServiceContainer::DataLayerId);
        // A count that differs from the number of steps is only logged, and the draw goes ahead.
        if (balanced.CountOf(_randomName) != static_cast<int>(_steps.size()))
            conversation.LogError("The random " + _randomName + " does not count the " + std::to_string(_steps.size()) + " steps of " +
                                  name());
        index = balanced.CalculateNext(_randomName);
    }
    // Covers both draws: an index outside the list, or an empty list, gives null. With 3 steps,
    // index 2 is the last one used and index 3 begins null.
    ConversationStepBase* step = index >= 0 && static_cast<std::size_t>(index) < _steps.size() ? _steps[static_cast<std::size_t>(index)].Get()
                                                                                              : nullptr;
    conversation.BeginStep(step, false);
}

ConversationDescription* ConversationTimeOfDayRouterStep::ConversationFor(int hour) const {
    // Both ends of each range are included, so 11 is morning and 12 is day. What remains for the
    // evening is 18 to 23 and also 0 to 5, so the small hours count as evening.
    if (hour >= 6 && hour <= 11) return _ifMorningConversation.Get();
    if (hour >= 12 && hour <= 17) return _ifDayConversation.Get();
    return _ifEveningConversation.Get();
}

void ConversationTimeOfDayRouterStep::OnBegin(IConversationController& conversation) {
    // The hour is read anew on each begin. If the conversation for that hour is not set, null is
    // begun; no other time of day stands in for it.
    ConversationDescription* chosen = ConversationFor(LocalHour());
    conversation.BeginStep(chosen != nullptr ? chosen->EntryStep() : nullptr, false);
}

void ConversationJumpToOtherConversationStep::OnBegin(IConversationController& conversation) {
    // Only the target's entry step is handed over, and the same controller goes on running.
    ConversationDescription* target = _conversation.Get();
    conversation.BeginStep(target != nullptr ? target->EntryStep() : nullptr, false);
}

// ---- Play linear --------------------------------------------------------------------------------

void ConversationPlayLinearStep::OnBegin(IConversationController& conversation) {
    ConversationLinearStepBase* linear = _linearStep.Get();
    if (linear == nullptr) {
        conversation.BeginStep(nullptr, false);
        return;
    }
    // The successor is set first, so a linear step that goes on from within its own OnBegin
    // already has it. OnBegin is called directly and not through BeginStep, which would make the
    // linear step the current one.
    linear->SetNextStep(conversation, _nextStepBase.Get());
    linear->OnBegin(conversation);
}

void ConversationPlayLinearStep::OnStop(IConversationController& conversation) {
    // The linear step was begun behind the controller's back, so its stop has to be passed on from
    // here.
    if (ConversationLinearStepBase* linear = _linearStep.Get()) linear->OnStop(conversation);
}

void ConversationPlayLinearStep::ProcessAnswerError(IConversationController& conversation, const RecognitionErrorPtr& recognitionError) {
    // Without a linear step the base class handles the error, as it would for a step that does not
    // override this.
    if (ConversationLinearStepBase* linear = _linearStep.Get()) linear->ProcessAnswerError(conversation, recognitionError);
    else ConversationStepBase::ProcessAnswerError(conversation, recognitionError);
}

void ConversationPlayLinearStep::ProcessAnswerResult(IConversationController& conversation, const RecognitionErrorPtr& recognitionError) {
    if (ConversationLinearStepBase* linear = _linearStep.Get()) linear->ProcessAnswerResult(conversation, recognitionError);
    else ConversationStepBase::ProcessAnswerResult(conversation, recognitionError);
}

// ---- Waiting ------------------------------------------------------------------------------------

void ConversationPauseStep::OnBegin(IConversationController& conversation) {
    StepRunState& state = conversation.RunState(*this);
    // Kills a delay left from an earlier begin; otherwise two delays could run and the successor
    // be begun twice.
    state.Delay.Kill();
    state.Delay = Platform::Tweens::DelayedCall(DelaySec, GoOn(conversation, NextStep), true);
}

void ConversationPauseStep::OnStop(IConversationController& conversation) {
    StepRunState& state = conversation.RunState(*this);
    // Keeps the delayed call from beginning the successor after the conversation has left this
    // step.
    state.Delay.Kill();
    state.Delay = nullptr;
}

void ConversationPlayAvatarAnimationStep::OnBegin(IConversationController& conversation) {
    // With no avatar the animation is skipped, but the pause at the end still runs, so the
    // conversation keeps its timing.
    if (auto avatar = conversation.Avatar()) {
        switch (_avatarAction) {
            case AvatarAction::Hello: avatar->Hello(); break;
            case AvatarAction::Tickle: avatar->Swipe(); break;
            case AvatarAction::Fall: avatar->Shake(); break;
            case AvatarAction::LevelUp: avatar->Answered(AnswerAnimationVariant::LevelUp); break;
            case AvatarAction::WrongAnswer: avatar->Answered(AnswerAnimationVariant::WrongAnswer); break;
            case AvatarAction::NeutralAnswer: avatar->Answered(AnswerAnimationVariant::NeutralAnswer); break;
            case AvatarAction::RightAnswer1: avatar->Answered(AnswerAnimationVariant::RightAnswer1); break;
            case AvatarAction::RightAnswer2: avatar->Answered(AnswerAnimationVariant::RightAnswer2); break;
            case AvatarAction::Sad: avatar->Sad(); break;
            // The only action that reads the animation name; the others ignore it.
            case AvatarAction::Custom: avatar->PlayAnimation(_customAnimationName, CustomTransitionDuration); break;
        }
    }
    // From here on the step is a plain pause. DelaySec alone sets how long it lasts, not the
    // length of the animation.
    ConversationPauseStep::OnBegin(conversation);
}

void ConversationPlaySoundStep::OnBegin(IConversationController& conversation) {
    conversation.Log("Sound. Add " + _clip.Path());
    Platform::TweenSequence sequence = conversation.PlaySound(_clip);
    if (!sequence.IsActive()) return;
    sequence.OnComplete(GoOn(conversation, _nextStep));
    // Kept so that OnStop can end a sound that is still playing.
    conversation.RunState(*this).Sequence = sequence;
}

void ConversationPlaySoundStep::OnStop(IConversationController& conversation) {
    StepRunState& state = conversation.RunState(*this);
    state.Sequence.Kill();
    state.Sequence = nullptr;
}

// ---- Objects, avatars, owner, counters ----------------------------------------------------------

void ConversationInstantiateBlueprintStep::OnBegin(IConversationController& conversation) {
    auto* assets = ServiceContainer::PermanentServices().TryGetService<Corvane::UI::AssetsManager>();
    // A missing assets service and a failed load both end as null and share one error line; the
    // conversation goes on either way.
    Platform::SceneNode* blueprint = assets != nullptr ? assets->LoadAsset<Platform::SceneNode>(_blueprint.Path()) : nullptr;
    if (blueprint == nullptr) {
        conversation.LogError("No blueprint at " + _blueprint.Path() + " for " + name());
    } else {
        // Position and scale are set on the new copy, so the loaded blueprint keeps its own values
        // for the next use.
        Platform::SceneNode& made = Platform::EngineObject::Instantiate(*blueprint);
        made.transform().SetPosition(_position);
        made.transform().SetLocalScale(_scale);
        conversation.SetCustomSceneNode(&made);
    }
    conversation.BeginStep(_nextStep.Get(), false);
}

void ConversationDestroyBlueprintStep::OnBegin(IConversationController& conversation) {
    if (Platform::SceneNode* node = conversation.CustomSceneNode()) {
        Platform::EngineObject::Destroy(node);
        // Cleared so that the controller keeps no pointer to the destroyed node; a second destroy
        // step then finds null and only goes on.
        conversation.SetCustomSceneNode(nullptr);
    }
    conversation.BeginStep(_nextStep.Get(), false);
}

void ConversationSwitchAvatarStep::OnBegin(IConversationController& conversation) {
    conversation.Log(Platform::Format(Platform::Culture::Invariant(), "SwitchAvatar to {0}", _index));
    // Just the avatar switch is inside the try. BeginStep stays outside, so an index error thrown
    // by a later step is not logged as this step's.
    try {
        conversation.SetCurrentAvatar(_index);
    } catch (const Platform::IndexOutOfRangeException& error) {
        conversation.LogError(std::string(error.what()) + " in " + name());
    }
    conversation.BeginStep(_nextStep.Get(), false);
}

void ConversationSendMessageStep::OnBegin(IConversationController& conversation) {
    conversation.SendMessage(_message);
    conversation.BeginStep(_nextStep.Get(), false);
}

void ConversationScheduleNextConversationStep::OnBegin(IConversationController& conversation) {
    // Scheduling does not leave the current conversation, which goes on with _nextStep.
    conversation.ScheduleConversation(_nextConversation.Get());
    conversation.BeginStep(_nextStep.Get(), false);
}

void IncrementGameCounterStep::OnBegin(IConversationController& conversation) {
    auto& counters = ServiceContainer::GetService<GameCountersProvider>(ServiceContainer::DataLayerId);
    // The test for the maximum comes before the addition because signed overflow is undefined: 4
    // becomes 5, while 2147483647 is written back unchanged.
    const std::int32_t current = counters.GetCounterValue(_gameName, _counterName);
    // A counter at the top of its range stays there.
    counters.SetCounterValue(_gameName, _counterName, current == std::numeric_limits<std::int32_t>::max() ? current : current + 1);
    conversation.BeginStep(NextStep.Get(), false);
}

void SetIgnorePromptsStep::OnBegin(IConversationController& conversation) {
    // No step here sets this back to false.
    conversation.SetIgnorePrompts(true);
    conversation.BeginStep(_nextStep.Get(), false);
}

void ConversationCompeteStep::OnBegin(IConversationController& conversation) { conversation.Complete(_succesfull); }

}  // namespace Parlorama
