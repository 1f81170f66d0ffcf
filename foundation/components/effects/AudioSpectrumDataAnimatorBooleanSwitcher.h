#pragma once
// AudioSpectrumDataAnimatorBooleanSwitcher: while its audio source plays, sets a bool parameter
// of its animator each frame to whether the source's lowest spectrum band (channel 0,
// rectangular window) is above e^-10 (about 0.0000454). Once the source is gone or has stopped,
// the parameter is set to false and the component disables itself until it is enabled again.
// Without an animator the parameter is left alone.

#include <string>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Components {

class AudioSpectrumDataAnimatorBooleanSwitcher : public Platform::ComponentT<AudioSpectrumDataAnimatorBooleanSwitcher> {
    PLATFORM_CLASS(AudioSpectrumDataAnimatorBooleanSwitcher, "Kestrel.Components", PLATFORM_BASE(Platform::Behaviour),
                   PLATFORM_FIELD(_animator, PLATFORM_PRIVATE), PLATFORM_FIELD(_parameterName, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_audioSource, PLATFORM_PRIVATE))

public:
    void SetAnimator(Platform::Animator* animator) { _animator = animator; }
    void SetParameterName(std::string name) { _parameterName = std::move(name); }
    Platform::AudioSource* AudioSource() const noexcept { return _audioSource.Get(); }
    void SetAudioSource(Platform::AudioSource* source) { _audioSource = source; }

    void Update() override;
    void RemapReferences(Platform::ReferenceRemap& remap) override;

private:
    void SetParameter(bool value) const;

    Platform::Ref<Platform::Animator> _animator;
    std::string _parameterName;
    Platform::Ref<Platform::AudioSource> _audioSource;
};

}  // namespace Kestrel::Components
