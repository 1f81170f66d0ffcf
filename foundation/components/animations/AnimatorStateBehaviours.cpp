/*
 * Reacts to an animator entering, playing and leaving a state. The reactor, range and tween
 * behaviours turn the three callbacks into one time value, 0 on entry, the normalized time while
 * playing and 1 on exit, and pass it to their own Check, which decides whether to raise an event
 * or write a parameter. The remaining ones that act do so at a single moment, setting an integer
 * or restarting the state at a random time.
 */
#include "foundation/components/animations/AnimatorStateBehaviours.h"

#include <limits>

#include "foundation/core/util/Util.h"
#include "platform/engine/FloatMath.h"
#include "platform/engine/Random.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Components {

using Platform::Animator;
using Platform::AnimatorStateInfo;

// ---- AnimatorStateReactorBehaviour ------------------------------------------------------------

void AnimatorStateReactorBehaviour::OnEnter(Animator& /*animator*/, const AnimatorStateInfo& state, int /*layer*/) {
    // Cleared first, so that each entry can raise the event again. The check at time 0 then raises
    // it at once when the threshold is 0.
    _fired = false;
    Check(0.0f, state);
}

// With a threshold of 0.5, updates at 0.3, 0.6 and 0.8 raise the event at 0.6. A state that does
// not loop can jump from 0.4 to 1.2 in one frame, and the second branch catches that. A looping
// state past 1 is left alone here until it exits.
void AnimatorStateReactorBehaviour::OnUpdate(Animator& /*animator*/, const AnimatorStateInfo& state, int /*layer*/) {
    const float time = state.normalizedTime;
    if (time < 1.0f) Check(time, state);
    else if (!state.loop && time >= normalizedTime) Fire(state);
}

void AnimatorStateReactorBehaviour::OnExit(Animator& /*animator*/, const AnimatorStateInfo& state, int /*layer*/) {
    // Counts leaving as having reached the end: a state left at 0.3 with a threshold of 0.5 still
    // raises its event here, unless it has done so already.
    Check(1.0f, state);
}

void AnimatorStateReactorBehaviour::Fire(const AnimatorStateInfo& state) {
    if (Util::CheckFalse(_fired)) InRange.Invoke(state);
}

// A time below the threshold clears the flag, so if the state is wound back without a new entry,
// the event can be raised a second time.
void AnimatorStateReactorBehaviour::Check(float time, const AnimatorStateInfo& state) {
    if (time >= normalizedTime) Fire(state);
    else _fired = false;
}

// ---- AnimatorStateRangeReactorBehaviour -------------------------------------------------------

void AnimatorStateRangeReactorBehaviour::ValidateSetup() const {
    // Equal bounds are allowed and describe a single point. With the bounds reversed no time could
    // pass the test in Check, so no event would ever be raised.
    if (ReactFrom > ReactTo) throw Platform::InvalidOperationException("ReactFrom should be less or equal than ReactTo");
}

void AnimatorStateRangeReactorBehaviour::OnEnter(Animator& /*animator*/, const AnimatorStateInfo& state, int /*layer*/) {
    Check(0.0f, state);
}

void AnimatorStateRangeReactorBehaviour::OnUpdate(Animator& /*animator*/, const AnimatorStateInfo& state, int /*layer*/) {
    // The time is passed on as it stands, not folded back into 0 to 1: in a second loop, 1.2 lies
    // outside a range that ends at 1.
    Check(state.normalizedTime, state);
}

void AnimatorStateRangeReactorBehaviour::OnExit(Animator& /*animator*/, const AnimatorStateInfo& state, int /*layer*/) {
    Check(1.0f, state);
}

void AnimatorStateRangeReactorBehaviour::Check(float time, const AnimatorStateInfo& state) {
    // Both bounds are inclusive. No flag is kept, so the event is raised on every update within
    // the range; the calls at entry and exit count only if the range contains 0 or 1.
    if (time < ReactFrom || time > ReactTo) return;
    InReactionRange.Invoke(ReactFrom + (ReactTo - ReactFrom) * Platform::FloatMath::Clamp01(time - ReactFrom), state);
}

// ---- AnimatorStateFloatTweenBehaviour ---------------------------------------------------------

void AnimatorStateFloatTweenBehaviour::OnEnter(Animator& animator, const AnimatorStateInfo& /*state*/, int /*layer*/) {
    Check(animator, 0.0f);
}

void AnimatorStateFloatTweenBehaviour::OnUpdate(Animator& animator, const AnimatorStateInfo& state, int /*layer*/) {
    // Times of 1 and more are ignored, so a looping state drives the parameter in its first pass
    // only; the value for time 1 is left to OnExit.
    if (state.normalizedTime < 1.0f) Check(animator, state.normalizedTime);
}

void AnimatorStateFloatTweenBehaviour::OnExit(Animator& animator, const AnimatorStateInfo& /*state*/, int /*layer*/) {
    // Gives the exact end value when EndReactTime is 1, even if the last update came at 0.97. With
    // an earlier end, time 1 is out of range and nothing is written.
    Check(animator, 1.0f);
}

void AnimatorStateFloatTweenBehaviour::Check(Animator& animator, float time) const {
    const float span = EndReactTime - BeginReactTime;
    // A range of one point has no slope: at or past it the parameter takes its end value.
    if (span == 0.0f) {
        if (time >= BeginReactTime) animator.SetFloat(_parameterName, _addValue + _factor);
        return;
    }
    // Outside the range the parameter keeps whatever was written last.
    if (time < BeginReactTime || time > EndReactTime) return;
    // Runs linearly from _addValue to _addValue + _factor. With a range of 0.2 to 0.6, _addValue 1
    // and _factor 2, time 0.5 gives 1 + 0.3 * 2 / 0.4 = 2.5.
    animator.SetFloat(_parameterName, _addValue + (time - BeginReactTime) * _factor / span);
}

// ---- On entering and leaving ------------------------------------------------------------------

void SetParameterOnEnterStateMachineBehaviour::OnEnter(Animator& animator, const AnimatorStateInfo& /*state*/, int /*layer*/) {
    animator.SetInt(ParameterName, Value);
}

void SetParameterOnExitStateMachineBehaviour::OnExit(Animator& animator, const AnimatorStateInfo& /*state*/, int /*layer*/) {
    animator.SetInt(ParameterName, Value);
}

void RandomParameterOnEnterStateMachineBehaviour::OnEnter(Animator& animator, const AnimatorStateInfo& /*state*/,
                                                          int /*layer*/) {
    // Max is included: the exclusive bound Max + 1 would overflow at the largest integer, so the
    // range is shifted down by one there.
    int value = 0;
    // Min 1 and Max 3 draw from Range(1, 4), that is 1, 2 or 3. With Max at the largest integer
    // and Min 5, the next branch draws from 4 up to but not including Max and adds 1, which gives
    // 5 to Max. The last branch is left for both bounds at the limits of int, where Min - 1 would
    // overflow as well.
    if (Max < std::numeric_limits<int>::max()) value = Platform::Random::Range(Min, Max + 1);
    else if (Min > std::numeric_limits<int>::min()) value = Platform::Random::Range(Min - 1, Max) + 1;
    else value = Platform::Random::Range(Min, Max);
    animator.SetInt(ParameterName, value);
}

void RandomChancedIntParameterOnEnterStateMachineBehaviour::OnEnter(Animator& animator, const AnimatorStateInfo& /*state*/,
                                                                    int /*layer*/) {
    // Without entries there is nothing to roll, and the parameter keeps its value.
    if (Chances.empty()) return;
    // The table is built on the first entry into the state and kept, so later changes to Chances
    // do not alter the odds. Entries are added in list order, which makes the rolled index fit
    // Chances, and Prepare follows the last Add.
    if (!_chance) {
        _chance.emplace();
        for (const ValueAndChance& entry : Chances) _chance->Add(entry.Chance);
        _chance->Prepare();
    }
    const int index = _chance->RollEngine();
    // Chances may have been shortened since the table was built, so the index is checked against
    // its present size before use.
    Platform::CheckIndex(index, Chances.size());
    animator.SetInt(ParameterName, Chances[static_cast<std::size_t>(index)].Value);
}

void RandomTimeOnEnterStateMachineBehaviour::OnEnter(Animator& animator, const AnimatorStateInfo& state, int /*layer*/) {
    // Play restarts the very state being entered, which can bring another OnEnter; the flag has to
    // stop that one from calling Play again, or the state would keep restarting.
    if (!Util::CheckFalse(_randomized)) return;
    animator.Play(state.fullPathHash, 0, Platform::Random::Range(Min, Max));
}

// ---- BoneframeSlotDisablerBehaviour -------------------------------------------------------------

void BoneframeSlotDisablerBehaviour::OnEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
void BoneframeSlotDisablerBehaviour::OnExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
void BoneframeSlotDisablerBehaviour::Disable(Animator& /*animator*/) {}

}  // namespace Kestrel::Components
