/*
 * Samples the source's spectrum each frame, turns its first bin into the animator's bool, and
 * switches itself off when there is nothing left to hear.
 */
#include "foundation/components/effects/AudioSpectrumDataAnimatorBooleanSwitcher.h"

#include <array>
#include <cmath>

#include "platform/audio/AudioSpectrum.h"

namespace Kestrel::Components {

namespace {

// Shared by every switcher: each reads it right after filling it.
std::array<float, Platform::AudioSpectrum::kBins>& SpectrumBuffer() {
    static std::array<float, Platform::AudioSpectrum::kBins> buffer{};
    return buffer;
}

}  // namespace

void AudioSpectrumDataAnimatorBooleanSwitcher::Update() {
    if (const Platform::AudioSource* source = _audioSource.Get()) {
        auto& spectrum = SpectrumBuffer();
        source->ReadSpectrum(spectrum, 0, Platform::SpectrumWindow::Rectangular);
        // Silence is handled without a special case: the logarithm of 0 is minus infinity, which
        // gives false. A bin of 0.001 gives about -6.9 + 10 = 3.1, so true.
        SetParameter(std::log(spectrum[0]) + 10.0f > 0.0f);
        if (source->playing()) return;
    }
    // Overwrites what the last sample may have set, so the parameter does not stay true once
    // updates end.
    SetParameter(false);
    SetEnabled(false);
}

void AudioSpectrumDataAnimatorBooleanSwitcher::RemapReferences(Platform::ReferenceRemap& remap) {
    ComponentT::RemapReferences(remap);
    remap(_animator);
    remap(_audioSource);
}

void AudioSpectrumDataAnimatorBooleanSwitcher::SetParameter(bool value) const {
    if (Platform::Animator* animator = _animator.Get()) animator->SetBool(_parameterName, value);
}

}  // namespace Kestrel::Components
