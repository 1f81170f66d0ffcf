#pragma once
// The spectrum of a stretch of samples, as a playing source reports it: magnitudes over 512 of
// the first 256 bins of a 512-point discrete Fourier transform, after a window.

#include <span>

namespace Platform {

// Rectangular leaves the samples as they are; the others taper both ends (the usual
// raised-cosine forms over the 512 samples).
enum class SpectrumWindow { Rectangular, Hamming, Hanning, Blackman };

class AudioSpectrum {
public:
    AudioSpectrum() = delete;

    static constexpr int kSamples = 512;
    static constexpr int kBins = 256;

    // out[k] = |sum over n of w[n] x[n] e^(-2 pi i k n / 512)| / 512 (a radix-2 transform).
    // ArgumentOutOfRangeException for a value outside SpectrumWindow.
    static void Compute(std::span<const float, kSamples> samples, SpectrumWindow window, std::span<float, kBins> out);
};

}  // namespace Platform
