#pragma once
// Scene components that drive animator parameters from outside the animator's states:
// - AnimationParameterRandomizer switches an integer parameter among weighted values 0, 1, 2, ...
//   after pauses drawn from _periodFrom.._periodTo, never to the current value while there are
//   two values or more. Its routine starts once, at start, and ends for good in the first round
//   that finds the component disabled (so a pause under way still ends with one more value);
//   enabling it again does not restart it. Without weights, or with an initial value that is no
//   index into them, it sets that value, warns once and starts nothing.
// - AnimatorSetBool: SetTrue and SetFalse for editor events.
// - AnimatorUpdateFloats copies _value into each named float parameter every frame.
// Without an animator (set, or on their node) they leave the parameters alone.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Components {

class AnimationParameterRandomizer : public Platform::ComponentT<AnimationParameterRandomizer> {
    PLATFORM_CLASS(AnimationParameterRandomizer, "Kestrel.Components", PLATFORM_BASE(Platform::Behaviour),
                   PLATFORM_FIELD(_parameterName, PLATFORM_PRIVATE), PLATFORM_FIELD(_initialParameterValue, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_weights, PLATFORM_PRIVATE), PLATFORM_FIELD(_periodFrom, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_periodTo, PLATFORM_PRIVATE))

public:
    AnimationParameterRandomizer() = default;
    // Copies the settings; the run starts afresh.
    AnimationParameterRandomizer(const AnimationParameterRandomizer& other);

    void Setup(std::string parameterName, std::int32_t initialValue, std::vector<float> weights, float periodFrom,
               float periodTo);
    // The value set last.
    std::int32_t CurrentValue() const noexcept { return _currentValue; }

    void Start() override;

private:
    Platform::Routine Randomize();
    std::int32_t NextValue() const;
    void SetParameter(std::int32_t value);

    std::string _parameterName = "RandomizedIndex";
    std::int32_t _initialParameterValue = 0;
    std::vector<float> _weights{1.0f, 0.0f};
    float _periodFrom = 5.0f;
    float _periodTo = 10.0f;
    Platform::Ref<Platform::Animator> _animator;
    std::int32_t _currentValue = 0;
    float _weightSum = 0.0f;
};

class AnimatorSetBool : public Platform::ComponentT<AnimatorSetBool> {
    PLATFORM_CLASS(AnimatorSetBool, "Kestrel.Components", PLATFORM_BASE(Platform::Behaviour),
                   PLATFORM_FIELD(_parameterName, PLATFORM_PRIVATE), PLATFORM_FIELD(_animator, PLATFORM_PRIVATE),
                   PLATFORM_METHOD(SetTrue), PLATFORM_METHOD(SetFalse))

public:
    void SetParameterName(std::string name) { _parameterName = std::move(name); }
    void SetAnimator(Platform::Animator* animator) { _animator = animator; }

    void SetTrue() { Set(true); }
    void SetFalse() { Set(false); }

    void RemapReferences(Platform::ReferenceRemap& remap) override;

private:
    void Set(bool value);

    std::string _parameterName;
    Platform::Ref<Platform::Animator> _animator;
};

class AnimatorUpdateFloats : public Platform::ComponentT<AnimatorUpdateFloats> {
    PLATFORM_CLASS(AnimatorUpdateFloats, "Kestrel.Components", PLATFORM_BASE(Platform::Behaviour),
                   PLATFORM_FIELD(_value, PLATFORM_PRIVATE), PLATFORM_FIELD(_parameters, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_animator, PLATFORM_PRIVATE))

public:
    float Value() const noexcept { return _value; }
    void SetValue(float value) noexcept { _value = value; }
    void SetParameters(std::vector<std::string> parameters) { _parameters = std::move(parameters); }
    void SetAnimator(Platform::Animator* animator) { _animator = animator; }

    void Update() override;
    void RemapReferences(Platform::ReferenceRemap& remap) override;

private:
    float _value = 0.0f;
    std::vector<std::string> _parameters;
    Platform::Ref<Platform::Animator> _animator;
};

}  // namespace Kestrel::Components
