#pragma once
// Behaviours attached to the states of animator controllers: markers that report a point of a
// state's timeline, a range reporter, a float tween, parameter setters at a point, setters on
// entering and leaving, and randomizers of parameters and start times. Each animator plays on
// its own copies, so the latches below are per animator. Normalized time: 0 at the start of a
// state, 1 at the end of its first pass, growing past 1 while it plays on.
//
// A marker (AnimatorStateReactorBehaviour) fires once per run of its state: on the first check
// at or past its point, checked with 0 on entering, with the state's time on updates below 1,
// and with 1 on leaving; past 1 a state that does not loop fires it too, a looping one does not
// (so it fires in the first pass only). A check before the point arms it again.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/math/numbers/Chance.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorStateBehaviour.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Components {

// ---- Markers and reporters ----------------------------------------------------------------------

class AnimatorStateReactorBehaviour : public Platform::AnimatorStateBehaviourT<AnimatorStateReactorBehaviour> {
    PLATFORM_CLASS(AnimatorStateReactorBehaviour, "Kestrel.Components",
                   PLATFORM_FIELD(normalizedTime, PLATFORM_FORMER_NAMES("NormailedTime")),
                   PLATFORM_PROPERTY(_tag, TagText, SetTagText, PLATFORM_PRIVATE))

public:
    // Raised with the state's information when the marker fires.
    Platform::Event<const Platform::AnimatorStateInfo&> InRange;
    // The marker's point in the state's timeline, 0 to 1.
    float normalizedTime = 0.0f;

    // No tag, or a text ("" is a tag like any other).
    const std::optional<std::string>& Tag() const noexcept { return _tag; }
    void SetTag(std::optional<std::string> tag) { _tag = std::move(tag); }

    void OnEnter(Platform::Animator& animator, const Platform::AnimatorStateInfo& state, int layer) override;
    void OnUpdate(Platform::Animator& animator, const Platform::AnimatorStateInfo& state, int layer) override;
    void OnExit(Platform::Animator& animator, const Platform::AnimatorStateInfo& state, int layer) override;

private:
    // Content sets a tag as a text; leaving it out leaves none.
    std::string TagText() const { return _tag.value_or(""); }
    void SetTagText(std::string tag) { _tag = std::move(tag); }

    void Fire(const Platform::AnimatorStateInfo& state);
    void Check(float time, const Platform::AnimatorStateInfo& state);

    std::optional<std::string> _tag;
    bool _fired = false;
};

// Reports ReactFrom + (ReactTo - ReactFrom) * clamp01(time - ReactFrom) on every check whose time
// lies in ReactFrom..ReactTo: 0 on entering, the state's time on every update (past 1 too), 1 on
// leaving.
class AnimatorStateRangeReactorBehaviour : public Platform::AnimatorStateBehaviourT<AnimatorStateRangeReactorBehaviour> {
    PLATFORM_CLASS(AnimatorStateRangeReactorBehaviour, "Kestrel.Components", PLATFORM_FIELD(ReactFrom), PLATFORM_FIELD(ReactTo))

public:
    // (the value, the state's information)
    Platform::Event<float, const Platform::AnimatorStateInfo&> InReactionRange;
    float ReactFrom = 0.0f;
    float ReactTo = 0.0f;

    // InvalidOperationException when ReactFrom is greater than ReactTo.
    void ValidateSetup() const;

    void OnEnter(Platform::Animator& animator, const Platform::AnimatorStateInfo& state, int layer) override;
    void OnUpdate(Platform::Animator& animator, const Platform::AnimatorStateInfo& state, int layer) override;
    void OnExit(Platform::Animator& animator, const Platform::AnimatorStateInfo& state, int layer) override;

private:
    void Check(float time, const Platform::AnimatorStateInfo& state);
};

// Runs the float parameter linearly from _addValue to _addValue + _factor while the state's time
// goes from BeginReactTime to EndReactTime: checked with 0 on entering, the time on updates below
// 1, and 1 on leaving. With both ends equal, a check at or past that point sets the end value.
class AnimatorStateFloatTweenBehaviour : public Platform::AnimatorStateBehaviourT<AnimatorStateFloatTweenBehaviour> {
    PLATFORM_CLASS(AnimatorStateFloatTweenBehaviour, "Kestrel.Components", PLATFORM_FIELD(BeginReactTime),
                   PLATFORM_FIELD(EndReactTime), PLATFORM_FIELD(_parameterName, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_factor, PLATFORM_PRIVATE), PLATFORM_FIELD(_addValue, PLATFORM_PRIVATE))

public:
    float BeginReactTime = 0.0f;
    float EndReactTime = 1.0f;

    void SetParameter(std::string name, float factor, float addValue) {
        _parameterName = std::move(name);
        _factor = factor;
        _addValue = addValue;
    }

    void OnEnter(Platform::Animator& animator, const Platform::AnimatorStateInfo& state, int layer) override;
    void OnUpdate(Platform::Animator& animator, const Platform::AnimatorStateInfo& state, int layer) override;
    void OnExit(Platform::Animator& animator, const Platform::AnimatorStateInfo& state, int layer) override;

private:
    void Check(Platform::Animator& animator, float time) const;

    std::string _parameterName;
    float _factor = 1.0f;
    float _addValue = 0.0f;
};

// ---- Parameter setters at a point ---------------------------------------------------------------

// A setter acts at most once per run of its state: on entering when its point is 0, otherwise on
// the first update at or past its point and still below 1 (leaving does nothing).
template <class Derived, class V>
class AnimatorStateSetParameterBehaviour : public Platform::AnimatorStateBehaviourT<Derived> {
public:
    float NormalizedTime = 0.0f;

    void SetParameter(std::string name, V value) {
        _parameterName = std::move(name);
        _value = value;
    }

    void OnEnter(Platform::Animator& animator, const Platform::AnimatorStateInfo& /*state*/, int /*layer*/) override {
        _fired = false;
        Check(animator, 0.0f);
    }
    void OnUpdate(Platform::Animator& animator, const Platform::AnimatorStateInfo& state, int /*layer*/) override {
        if (state.normalizedTime < 1.0f) Check(animator, state.normalizedTime);
    }

protected:
    AnimatorStateSetParameterBehaviour() = default;
    AnimatorStateSetParameterBehaviour(const AnimatorStateSetParameterBehaviour&) = default;

    std::string _parameterName;
    V _value{};
    bool _fired = false;

private:
    void Check(Platform::Animator& animator, float time) {
        if (time < NormalizedTime) {
            _fired = false;
        } else if (!_fired) {
            static_cast<Derived&>(*this).Act(animator);
            _fired = true;
        }
    }
};

#define KESTREL_SETTER_FIELDS \
    PLATFORM_FIELD(NormalizedTime), PLATFORM_FIELD(_parameterName, PLATFORM_PROTECTED), PLATFORM_FIELD(_value, PLATFORM_PROTECTED)

class AnimatorStateSetBoolBehaviour : public AnimatorStateSetParameterBehaviour<AnimatorStateSetBoolBehaviour, bool> {
    PLATFORM_CLASS(AnimatorStateSetBoolBehaviour, "Kestrel.Components", KESTREL_SETTER_FIELDS)

public:
    void Act(Platform::Animator& animator) const { animator.SetBool(_parameterName, _value); }
};

class AnimatorStateSetFloatBehaviour : public AnimatorStateSetParameterBehaviour<AnimatorStateSetFloatBehaviour, float> {
    PLATFORM_CLASS(AnimatorStateSetFloatBehaviour, "Kestrel.Components", KESTREL_SETTER_FIELDS)

public:
    void Act(Platform::Animator& animator) const { animator.SetFloat(_parameterName, _value); }
};

class AnimatorStateSetIntBehaviour : public AnimatorStateSetParameterBehaviour<AnimatorStateSetIntBehaviour, std::int32_t> {
    PLATFORM_CLASS(AnimatorStateSetIntBehaviour, "Kestrel.Components", KESTREL_SETTER_FIELDS)

public:
    void Act(Platform::Animator& animator) const { animator.SetInt(_parameterName, _value); }
};

// _value true sets the trigger, false resets it.
class AnimatorStateSetTriggerBehaviour : public AnimatorStateSetParameterBehaviour<AnimatorStateSetTriggerBehaviour, bool> {
    PLATFORM_CLASS(AnimatorStateSetTriggerBehaviour, "Kestrel.Components", KESTREL_SETTER_FIELDS)

public:
    void Act(Platform::Animator& animator) const {
        if (_value) animator.SetTrigger(_parameterName);
        else animator.ResetTrigger(_parameterName);
    }
};

#undef KESTREL_SETTER_FIELDS

// ---- On entering and leaving --------------------------------------------------------------------

// Sets the integer parameter ParameterName to Value on entering.
class SetParameterOnEnterStateMachineBehaviour : public Platform::AnimatorStateBehaviourT<SetParameterOnEnterStateMachineBehaviour> {
    PLATFORM_CLASS(SetParameterOnEnterStateMachineBehaviour, "Kestrel.Components", PLATFORM_FIELD(ParameterName),
                   PLATFORM_FIELD(Value))

public:
    std::string ParameterName;
    std::int32_t Value = 0;

    void OnEnter(Platform::Animator& animator, const Platform::AnimatorStateInfo& state, int layer) override;
};

// The same on leaving.
class SetParameterOnExitStateMachineBehaviour : public Platform::AnimatorStateBehaviourT<SetParameterOnExitStateMachineBehaviour> {
    PLATFORM_CLASS(SetParameterOnExitStateMachineBehaviour, "Kestrel.Components", PLATFORM_FIELD(ParameterName),
                   PLATFORM_FIELD(Value))

public:
    std::string ParameterName;
    std::int32_t Value = 0;

    void OnExit(Platform::Animator& animator, const Platform::AnimatorStateInfo& state, int layer) override;
};

// On entering, the integer parameter gets a uniform draw from Min to Max, both included.
class RandomParameterOnEnterStateMachineBehaviour
    : public Platform::AnimatorStateBehaviourT<RandomParameterOnEnterStateMachineBehaviour> {
    PLATFORM_CLASS(RandomParameterOnEnterStateMachineBehaviour, "Kestrel.Components", PLATFORM_FIELD(ParameterName),
                   PLATFORM_FIELD(Min), PLATFORM_FIELD(Max))

public:
    std::string ParameterName;
    std::int32_t Min = 0;
    std::int32_t Max = 0;

    void OnEnter(Platform::Animator& animator, const Platform::AnimatorStateInfo& state, int layer) override;
};

// A parameter value and its weight.
struct ValueAndChance {
    PLATFORM_STRUCT(ValueAndChance, "Kestrel.Components", PLATFORM_FIELD(Value), PLATFORM_FIELD(Chance))

    std::int32_t Value = 0;
    std::int32_t Chance = 0;
};

// On entering, the integer parameter gets the Value of an entry of Chances rolled by weight. The
// chooser is built from Chances on the first entering; later changes to Chances are not seen.
class RandomChancedIntParameterOnEnterStateMachineBehaviour
    : public Platform::AnimatorStateBehaviourT<RandomChancedIntParameterOnEnterStateMachineBehaviour> {
    PLATFORM_CLASS(RandomChancedIntParameterOnEnterStateMachineBehaviour, "Kestrel.Components",
                   PLATFORM_FIELD(ParameterName), PLATFORM_FIELD(Chances))

public:
    RandomChancedIntParameterOnEnterStateMachineBehaviour() = default;
    // Copies the settings; the copy builds its own chooser.
    RandomChancedIntParameterOnEnterStateMachineBehaviour(const RandomChancedIntParameterOnEnterStateMachineBehaviour& other)
        : AnimatorStateBehaviourT(other), ParameterName(other.ParameterName), Chances(other.Chances) {}

    std::string ParameterName;
    std::vector<ValueAndChance> Chances;

    // Nothing without entries. IndexOutOfRangeException when the list has shrunk below the entry
    // rolled.
    void OnEnter(Platform::Animator& animator, const Platform::AnimatorStateInfo& state, int layer) override;

private:
    std::optional<Kestrel::Chance> _chance;
};

// On the first entering only, restarts the same state on the first layer at a normalized time
// drawn from Min to Max.
class RandomTimeOnEnterStateMachineBehaviour : public Platform::AnimatorStateBehaviourT<RandomTimeOnEnterStateMachineBehaviour> {
    PLATFORM_CLASS(RandomTimeOnEnterStateMachineBehaviour, "Kestrel.Components", PLATFORM_FIELD(Min), PLATFORM_FIELD(Max))

public:
    float Min = 0.0f;
    float Max = 0.0f;

    void OnEnter(Platform::Animator& animator, const Platform::AnimatorStateInfo& state, int layer) override;

private:
    bool _randomized = false;
};

// A state mark of the editor, with no behaviour.
class ResetPoseBehaviour : public Platform::AnimatorStateBehaviourT<ResetPoseBehaviour> {
    PLATFORM_CLASS(ResetPoseBehaviour, "Kestrel.Components")
};

// When BoneframeSlotDisablerBehaviour would act.
enum class DisableMode { OnExit = 0, OnEnter = 1 };
PLATFORM_ENUM(DisableMode, "Kestrel.Components", OnExit, OnEnter)

// Names slots of a skeletal animation to disable; its operations do nothing.
class BoneframeSlotDisablerBehaviour : public Platform::AnimatorStateBehaviourT<BoneframeSlotDisablerBehaviour> {
    PLATFORM_CLASS(BoneframeSlotDisablerBehaviour, "Kestrel.Components", PLATFORM_FIELD(Slots), PLATFORM_FIELD(Mode))

public:
    std::vector<std::string> Slots;
    DisableMode Mode = DisableMode::OnExit;

    void OnEnter(Platform::Animator& animator, const Platform::AnimatorStateInfo& state, int layer) override;
    void OnExit(Platform::Animator& animator, const Platform::AnimatorStateInfo& state, int layer) override;
    void Disable(Platform::Animator& animator);
};

}  // namespace Kestrel::Components
