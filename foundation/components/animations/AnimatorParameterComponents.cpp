/*
 * Writes animator parameters from ordinary scene components. The randomizer looks its animator up
 * once in Start, sets the initial value and then leaves the work to a routine that alternates
 * between a random pause and a weighted draw; the draw depends on the value set last, so every
 * change goes through SetParameter. The other two find their animator on demand through
 * AnimatorOf, which remembers it in their own field, and write to it when called or on each frame.
 */
#include "foundation/components/animations/AnimatorParameterComponents.h"

#include <numeric>

#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"

namespace Kestrel::Components {

namespace {

// The animator kept in field, else the one on the component's node (stored); null without one.
Platform::Animator* AnimatorOf(const Platform::Component& component, Platform::Ref<Platform::Animator>& field) {
    // Looks on the node only while the field is empty, so an animator assigned beforehand wins. A
    // failed lookup leaves the field empty and is repeated on the next call, which lets an
    // animator added later be found.
    if (!field) field = component.GetComponent<Platform::Animator>();
    return field.Get();
}

}  // namespace

// ---- AnimationParameterRandomizer ---------------------------------------------------------------

AnimationParameterRandomizer::AnimationParameterRandomizer(const AnimationParameterRandomizer& other)
    : ComponentT(other),
      _parameterName(other._parameterName),
      _initialParameterValue(other._initialParameterValue),
      _weights(other._weights),
      _periodFrom(other._periodFrom),
      _periodTo(other._periodTo) {}

// To be called before Start, which applies the initial value, checks it against the weights and
// sums the weights once. A later call would change the weights without renewing _weightSum.
void AnimationParameterRandomizer::Setup(std::string parameterName, std::int32_t initialValue, std::vector<float> weights,
                                         float periodFrom, float periodTo) {
    _parameterName = std::move(parameterName);
    _initialParameterValue = initialValue;
    _weights = std::move(weights);
    _periodFrom = periodFrom;
    _periodTo = periodTo;
}

void AnimationParameterRandomizer::Start() {
    _animator = GetComponent<Platform::Animator>();
    // Comes before the check below, so the animator gets the initial value even when no
    // randomizing follows.
    SetParameter(_initialParameterValue);
    _weightSum = std::accumulate(_weights.begin(), _weights.end(), 0.0f);
    // NextValue uses the current value as an index into _weights, so the routine may start only
    // when the initial value is a valid one. The negative test comes first because the cast would
    // turn a negative number into a huge one. An empty list fails for any value.
    if (_initialParameterValue < 0 || static_cast<std::size_t>(_initialParameterValue) >= _weights.size()) {
        Platform::Debug::LogWarning("AnimationParameterRandomizer: no weight for the initial value " +
                                        std::to_string(_initialParameterValue) + " among " + std::to_string(_weights.size()) +
                                        " weights; the value is not randomized",
                                    this);
        return;
    }
    StartRoutine(Randomize());
}

// The pause is drawn anew in each round. enabled() is tested only at the head of the loop, so the
// value that follows a pause is set without another look.
Platform::Routine AnimationParameterRandomizer::Randomize() {
    while (enabled()) {
        co_yield Platform::WaitSeconds(Platform::Random::Range(_periodFrom, _periodTo));
        SetParameter(NextValue());
    }
}

// Weighted draw among the values other than the current one. With weights 1, 2, 3 and current
// value 1, r is drawn from 0 to 6 - 2 = 4. For r = 2.5, value 0 does not cover it and leaves 1.5,
// value 1 is skipped, and value 2 with weight 3 is returned. Values 0 and 2 thus come up in the
// ratio 1 to 3.
std::int32_t AnimationParameterRandomizer::NextValue() const {
    const auto count = static_cast<std::int32_t>(_weights.size());
    // The current weight is taken out of the range because the loop skips that value. With the
    // default weights 1 and 0 and current value 0 the range is empty, r is 0, and value 1 is still
    // chosen because the comparison below includes equality.
    float r = Platform::Random::Range(0.0f, _weightSum - _weights[static_cast<std::size_t>(_currentValue)]);
    for (std::int32_t value = 0; value < count; ++value) {
        if (value == _currentValue) continue;
        const float weight = _weights[static_cast<std::size_t>(value)];
        if (r <= weight) return value;
        r -= weight;
    }
    // Reached when rounding leaves r just above the last weight tried, or when there is a single
    // weight: the loop then skips it and the result is 0, the current value again.
    return count - 1;
}

// The value is recorded even without an animator, since NextValue and CurrentValue rely on it.
void AnimationParameterRandomizer::SetParameter(std::int32_t value) {
    _currentValue = value;
    if (Platform::Animator* animator = _animator.Get()) animator->SetInt(_parameterName, value);
}

// ---- AnimatorSetBool ----------------------------------------------------------------------------

void AnimatorSetBool::Set(bool value) {
    if (Platform::Animator* animator = AnimatorOf(*this, _animator)) animator->SetBool(_parameterName, value);
}

// Hands the stored animator to remap after the base class has handled its own references.
// AnimationParameterRandomizer needs no such step for its animator: its copy constructor leaves
// the field out and Start looks it up.
void AnimatorSetBool::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    remap(_animator);
}

// ---- AnimatorUpdateFloats -----------------------------------------------------------------------

void AnimatorUpdateFloats::Update() {
    Platform::Animator* animator = AnimatorOf(*this, _animator);
    if (animator == nullptr) return;
    // All the named parameters get the same _value, written each frame whether or not it has
    // changed.
    for (const std::string& parameter : _parameters) animator->SetFloat(parameter, _value);
}

void AnimatorUpdateFloats::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    remap(_animator);
}

}  // namespace Kestrel::Components
