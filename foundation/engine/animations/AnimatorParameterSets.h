#pragma once
// Editor-made bundles of animator parameter changes, stored inside assets and components: a
// trigger to fire, a trigger to reset and typed values to set, applied to an animator in one
// call. The animator is addressed by parameter name; names it does not know are passed on (it
// warns). Each trigger and parameter also keeps the animator's id of its name, computed at the
// first Hash or Apply of its set and not stored.
//
// Apply of the single-value sets: the trigger is fired and the reset trigger reset, then the
// bool, integer and float parameters set, each only when its name is not empty. Apply of
// AnimatorParametersSet: every trigger fired, every reset trigger reset, then every bool,
// integer and float set, each list in order, empty names included.
//
// Two callback assets apply a set when an animator event list (AnimatorEventLists.h) is raised:
// AnimatorParameterSetCallback a fixed one, AnimatorParameterRandomSetCallback one picked at
// random (nothing when it holds none).

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/engine/assets/ChildAssetProperty.h"
#include "platform/animation/Animator.h"
#include "platform/engine/DataAsset.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine::Animations {

class AnimatorTrigger {
public:
    PLATFORM_STRUCT(AnimatorTrigger, "Kestrel.Engine.Animations", PLATFORM_FIELD(_name, PLATFORM_PRIVATE))

    AnimatorTrigger() = default;
    explicit AnimatorTrigger(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const noexcept { return _name; }
    // The animator's id of Name, once UpdateHash has run.
    std::int32_t Hash() const noexcept { return _hash; }
    void UpdateHash() noexcept { _hash = Platform::Animator::NameHash(_name); }

private:
    std::string _name;
    std::int32_t _hash = 0;
};

// T is bool, a 32-bit integer or float.
template <class T>
class AnimatorParameter {
public:
    AnimatorParameter() = default;
    AnimatorParameter(std::string name, T value) : _name(std::move(name)), _value(value) {}

    const std::string& Name() const noexcept { return _name; }
    const T& Value() const noexcept { return _value; }
    std::int32_t Hash() const noexcept { return _hash; }
    void UpdateHash() noexcept { _hash = Platform::Animator::NameHash(_name); }

protected:
    std::string _name;
    T _value{};
    std::int32_t _hash = 0;
};

#define KESTREL_ANIMATOR_PARAMETER(Name, T)                                                                      \
    class Name final : public AnimatorParameter<T> {                                                             \
    public:                                                                                                      \
        PLATFORM_STRUCT(Name, "Kestrel.Engine.Animations", PLATFORM_FIELD(_name, PLATFORM_PROTECTED),            \
                        PLATFORM_FIELD(_value, PLATFORM_PROTECTED))                                              \
        using AnimatorParameter::AnimatorParameter;                                                              \
    };

KESTREL_ANIMATOR_PARAMETER(AnimatorParameterBool, bool)
KESTREL_ANIMATOR_PARAMETER(AnimatorParameterInt, std::int32_t)
KESTREL_ANIMATOR_PARAMETER(AnimatorParameterFloat, float)

#undef KESTREL_ANIMATOR_PARAMETER

class AnimatorParameterTriggerSet {
public:
    PLATFORM_STRUCT(AnimatorParameterTriggerSet, "Kestrel.Engine.Animations", PLATFORM_FIELD(_trigger, PLATFORM_PRIVATE),
                    PLATFORM_FIELD(_resetTrigger, PLATFORM_PRIVATE))

    AnimatorParameterTriggerSet() = default;
    AnimatorParameterTriggerSet(AnimatorTrigger trigger, AnimatorTrigger resetTrigger)
        : _trigger(std::move(trigger)), _resetTrigger(std::move(resetTrigger)) {}

    const AnimatorTrigger& Trigger() const noexcept { return _trigger; }
    const AnimatorTrigger& ResetTrigger() const noexcept { return _resetTrigger; }

    // Computes the ids once.
    void Hash();
    void Apply(Platform::Animator& animator);

private:
    AnimatorTrigger _trigger;
    AnimatorTrigger _resetTrigger;
    bool _isHashed = false;
};

class AnimatorParameterTriggerIntSet {
public:
    PLATFORM_STRUCT(AnimatorParameterTriggerIntSet, "Kestrel.Engine.Animations", PLATFORM_FIELD(_trigger, PLATFORM_PRIVATE),
                    PLATFORM_FIELD(_resetTrigger, PLATFORM_PRIVATE), PLATFORM_FIELD(_parameterInt, PLATFORM_PRIVATE))

    AnimatorParameterTriggerIntSet() = default;
    AnimatorParameterTriggerIntSet(AnimatorTrigger trigger, AnimatorTrigger resetTrigger, AnimatorParameterInt parameterInt)
        : _trigger(std::move(trigger)), _resetTrigger(std::move(resetTrigger)), _parameterInt(std::move(parameterInt)) {}

    const AnimatorParameterInt& ParameterInt() const noexcept { return _parameterInt; }

    void Hash();
    void Apply(Platform::Animator& animator);

private:
    AnimatorTrigger _trigger;
    AnimatorTrigger _resetTrigger;
    AnimatorParameterInt _parameterInt;
    bool _isHashed = false;
};

class AnimatorParameterSet {
public:
    PLATFORM_STRUCT(AnimatorParameterSet, "Kestrel.Engine.Animations", PLATFORM_FIELD(_trigger, PLATFORM_PRIVATE),
                    PLATFORM_FIELD(_resetTrigger, PLATFORM_PRIVATE), PLATFORM_FIELD(_parameterBool, PLATFORM_PRIVATE),
                    PLATFORM_FIELD(_parameterInt, PLATFORM_PRIVATE), PLATFORM_FIELD(_parameterFloat, PLATFORM_PRIVATE))

    AnimatorParameterSet() = default;
    AnimatorParameterSet(AnimatorTrigger trigger, AnimatorTrigger resetTrigger, AnimatorParameterBool parameterBool,
                         AnimatorParameterInt parameterInt, AnimatorParameterFloat parameterFloat)
        : _trigger(std::move(trigger)),
          _resetTrigger(std::move(resetTrigger)),
          _parameterBool(std::move(parameterBool)),
          _parameterInt(std::move(parameterInt)),
          _parameterFloat(std::move(parameterFloat)) {}

    const AnimatorTrigger& Trigger() const noexcept { return _trigger; }
    const AnimatorParameterBool& ParameterBool() const noexcept { return _parameterBool; }

    void Hash();
    void Apply(Platform::Animator& animator);

private:
    AnimatorTrigger _trigger;
    AnimatorTrigger _resetTrigger;
    AnimatorParameterBool _parameterBool;
    AnimatorParameterInt _parameterInt;
    AnimatorParameterFloat _parameterFloat;
    bool _isHashed = false;
};

class AnimatorParametersSet {
public:
    PLATFORM_STRUCT(AnimatorParametersSet, "Kestrel.Engine.Animations", PLATFORM_FIELD(_triggers, PLATFORM_PRIVATE),
                    PLATFORM_FIELD(_resetTriggers, PLATFORM_PRIVATE), PLATFORM_FIELD(_parameterBools, PLATFORM_PRIVATE),
                    PLATFORM_FIELD(_parameterInts, PLATFORM_PRIVATE), PLATFORM_FIELD(_parameterFloats, PLATFORM_PRIVATE))

    AnimatorParametersSet() = default;
    AnimatorParametersSet(std::vector<AnimatorTrigger> triggers, std::vector<AnimatorTrigger> resetTriggers,
                          std::vector<AnimatorParameterBool> parameterBools, std::vector<AnimatorParameterInt> parameterInts,
                          std::vector<AnimatorParameterFloat> parameterFloats)
        : _triggers(std::move(triggers)),
          _resetTriggers(std::move(resetTriggers)),
          _parameterBools(std::move(parameterBools)),
          _parameterInts(std::move(parameterInts)),
          _parameterFloats(std::move(parameterFloats)) {}

    const std::vector<AnimatorTrigger>& Triggers() const noexcept { return _triggers; }

    void Hash();
    void Apply(Platform::Animator& animator);

private:
    std::vector<AnimatorTrigger> _triggers;
    std::vector<AnimatorTrigger> _resetTriggers;
    std::vector<AnimatorParameterBool> _parameterBools;
    std::vector<AnimatorParameterInt> _parameterInts;
    std::vector<AnimatorParameterFloat> _parameterFloats;
    bool _isHashed = false;
};

// ---- Callback assets ------------------------------------------------------------------------------

class AnimatorParameterSetCallback : public Platform::DataAssetT<AnimatorParameterSetCallback>,
                                     public virtual IEventCallback<Platform::Animator&> {
    PLATFORM_CLASS(AnimatorParameterSetCallback, "Kestrel.Engine.Animations",
                   PLATFORM_INTERFACES(IEventCallback<Platform::Animator&>), PLATFORM_FIELD(_parameterSet, PLATFORM_PRIVATE))

public:
    void SetParameterSet(AnimatorParameterSet set) { _parameterSet = std::move(set); }

    // Applies the set.
    void Invoke(Platform::Animator& animator) override;

private:
    AnimatorParameterSet _parameterSet;
};

class AnimatorParameterRandomSetCallback : public Platform::DataAssetT<AnimatorParameterRandomSetCallback>,
                                           public virtual IEventCallback<Platform::Animator&> {
    PLATFORM_CLASS(AnimatorParameterRandomSetCallback, "Kestrel.Engine.Animations",
                   PLATFORM_INTERFACES(IEventCallback<Platform::Animator&>), PLATFORM_FIELD(_parameterSets, PLATFORM_PRIVATE))

public:
    const std::vector<AnimatorParameterSet>& ParameterSets() const noexcept { return _parameterSets; }
    void SetParameterSets(std::vector<AnimatorParameterSet> sets) { _parameterSets = std::move(sets); }

    // Applies one set, each with equal chance (the engine random); nothing without sets.
    void Invoke(Platform::Animator& animator) override;

private:
    std::vector<AnimatorParameterSet> _parameterSets;
};

}  // namespace Kestrel::Engine::Animations
