/*
 * Turns stored parameter bundles into calls on an animator. Each set's Apply first runs its Hash,
 * which fills in the name ids on the first pass, and then issues its calls in a fixed order. The
 * single-value sets go through small helpers that drop empty names, while the list set calls the
 * animator directly. The callback assets end in the same Apply.
 */
#include "foundation/engine/animations/AnimatorParameterSets.h"

#include "foundation/core/util/Util.h"
#include "platform/engine/Random.h"

namespace Kestrel::Engine::Animations {

using Platform::Animator;

namespace {

void Fire(Animator& animator, const AnimatorTrigger& trigger) {
    if (!trigger.Name().empty()) animator.SetTrigger(trigger.Name());
}
void Reset(Animator& animator, const AnimatorTrigger& trigger) {
    if (!trigger.Name().empty()) animator.ResetTrigger(trigger.Name());
}
void Set(Animator& animator, const AnimatorParameterBool& parameter) {
    if (!parameter.Name().empty()) animator.SetBool(parameter.Name(), parameter.Value());
}
void Set(Animator& animator, const AnimatorParameterInt& parameter) {
    if (!parameter.Name().empty()) animator.SetInt(parameter.Name(), parameter.Value());
}
void Set(Animator& animator, const AnimatorParameterFloat& parameter) {
    if (!parameter.Name().empty()) animator.SetFloat(parameter.Name(), parameter.Value());
}

// Taking references puts the ids in the set's own members. Empty names are hashed too, since the
// skip applies only to animator calls.
template <class... Items>
void UpdateHashes(Items&... items) {
    (items.UpdateHash(), ...);
}

template <class T>
void UpdateEach(std::vector<T>& list) {
    for (T& item : list) item.UpdateHash();
}

}  // namespace

void AnimatorParameterTriggerSet::Hash() {
    // _isHashed is touched nowhere else in this class, so computing the ids once rests on
    // CheckFalse flipping the flag as it tests it.
    if (Util::CheckFalse(_isHashed)) UpdateHashes(_trigger, _resetTrigger);
}

void AnimatorParameterTriggerSet::Apply(Animator& animator) {
    Hash();
    // A name held in both slots is fired and then reset; swapping these two lines would reverse
    // what the animator sees.
    Fire(animator, _trigger);
    Reset(animator, _resetTrigger);
}

void AnimatorParameterTriggerIntSet::Hash() {
    if (Util::CheckFalse(_isHashed)) UpdateHashes(_trigger, _resetTrigger, _parameterInt);
}

void AnimatorParameterTriggerIntSet::Apply(Animator& animator) {
    Hash();
    Fire(animator, _trigger);
    Reset(animator, _resetTrigger);
    Set(animator, _parameterInt);
}

void AnimatorParameterSet::Hash() {
    if (Util::CheckFalse(_isHashed)) UpdateHashes(_trigger, _resetTrigger, _parameterBool, _parameterInt, _parameterFloat);
}

void AnimatorParameterSet::Apply(Animator& animator) {
    Hash();
    Fire(animator, _trigger);
    Reset(animator, _resetTrigger);
    Set(animator, _parameterBool);
    Set(animator, _parameterInt);
    Set(animator, _parameterFloat);
}

void AnimatorParametersSet::Hash() {
    if (!Util::CheckFalse(_isHashed)) return;
    UpdateEach(_triggers);
    UpdateEach(_resetTriggers);
    UpdateEach(_parameterBools);
    UpdateEach(_parameterInts);
    UpdateEach(_parameterFloats);
}

void AnimatorParametersSet::Apply(Animator& animator) {
    Hash();
    for (const AnimatorTrigger& trigger : _triggers) animator.SetTrigger(trigger.Name());
    for (const AnimatorTrigger& trigger : _resetTriggers) animator.ResetTrigger(trigger.Name());
    for (const AnimatorParameterBool& parameter : _parameterBools) animator.SetBool(parameter.Name(), parameter.Value());
    for (const AnimatorParameterInt& parameter : _parameterInts) animator.SetInt(parameter.Name(), parameter.Value());
    for (const AnimatorParameterFloat& parameter : _parameterFloats) animator.SetFloat(parameter.Name(), parameter.Value());
}

// The set is applied in place, so its ids last for later calls; SetParameterSet replaces names,
// ids and flag together.
void AnimatorParameterSetCallback::Invoke(Animator& animator) { _parameterSet.Apply(animator); }

void AnimatorParameterRandomSetCallback::Invoke(Animator& animator) {
    if (_parameterSets.empty()) return;
    // The index goes unchecked into the vector, so Range must leave out its upper bound: three
    // sets need 0, 1 or 2.
    const int index = Platform::Random::Range(0, static_cast<int>(_parameterSets.size()));
    _parameterSets[static_cast<std::size_t>(index)].Apply(animator);
}

}  // namespace Kestrel::Engine::Animations
