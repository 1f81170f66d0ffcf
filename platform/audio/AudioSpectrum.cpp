/*
 * Computes a windowed magnitude spectrum with an in-place radix-2 transform. Compute applies the
 * window while it scatters the samples into bit-reversed order, merges them in nine passes and
 * scales the lower half of the result. The tables it needs are built on first use and only read
 * afterwards.
 */
#include "platform/audio/AudioSpectrum.h"

#include <array>
#include <cmath>
#include <complex>
#include <numbers>

#include "platform/runtime/Exceptions.h"

namespace Platform {

namespace {

constexpr int kN = AudioSpectrum::kSamples;
constexpr unsigned kBits = 9;  // 2^9 = 512
static_assert(1 << kBits == kN);

using Complex = std::complex<double>;

double WindowAt(SpectrumWindow window, int n) {
    // Dividing by kN - 1 makes the window symmetric: n = 0 and n = 511 give 0 and 2 pi, so Hanning
    // is 0 at both ends.
    const double x = 2.0 * std::numbers::pi * n / (kN - 1);
    switch (window) {
        case SpectrumWindow::Rectangular: return 1.0;
        case SpectrumWindow::Hamming: return 0.54 - 0.46 * std::cos(x);
        case SpectrumWindow::Hanning: return 0.5 - 0.5 * std::cos(x);
        case SpectrumWindow::Blackman: return 0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2.0 * x);
    }
    return 1.0;
}

// What every transform shares, made once: the window coefficients, the bit-reversed order of
// the inputs and e^(-2 pi i k / N) for k < N / 2.
struct Tables {
    // Must match the number of SpectrumWindow values: it sizes the table, and Compute refuses
    // anything at or above it.
    static constexpr int kWindows = 4;
    std::array<std::array<double, kN>, kWindows> windows;
    std::array<std::size_t, kN> reversed;
    std::array<Complex, kN / 2> twiddles;

    Tables() {
        for (int w = 0; w < kWindows; ++w)
            for (int n = 0; n < kN; ++n)
                windows[static_cast<std::size_t>(w)][static_cast<std::size_t>(n)] = WindowAt(static_cast<SpectrumWindow>(w), n);
        // Reverses the nine bits of n: 1 becomes 256, 3 becomes 384.
        for (unsigned n = 0; n < kN; ++n) {
            unsigned r = 0;
            for (unsigned b = 0, v = n; b < kBits; ++b, v >>= 1) r = (r << 1) | (v & 1u);
            reversed[n] = r;
        }
        for (int k = 0; k < kN / 2; ++k)
            twiddles[static_cast<std::size_t>(k)] = std::polar(1.0, -2.0 * std::numbers::pi * k / kN);
    }

    static const Tables& Get() {
        static const Tables tables;
        return tables;
    }
};

}  // namespace

void AudioSpectrum::Compute(std::span<const float, kSamples> samples, SpectrumWindow window, std::span<float, kBins> out) {
    // The cast turns negative values into large ones, so one comparison guards both ends of the
    // table index.
    if (static_cast<unsigned>(window) >= Tables::kWindows)
        throw ArgumentOutOfRangeException("AudioSpectrum: unknown window");
    const Tables& tables = Tables::Get();
    const auto& coefficients = tables.windows[static_cast<std::size_t>(window)];
    std::array<Complex, kN> a;
    for (std::size_t n = 0; n < kN; ++n) a[tables.reversed[n]] = Complex(samples[n] * coefficients[n], 0.0);
    const auto& w = tables.twiddles;
    for (int len = 2; len <= kN; len <<= 1) {
        const int half = len / 2;
        // A pass of length len needs e^(-2 pi i j / len), which is entry j * kN / len: for len 8
        // and j 3, entry 192.
        const int stride = kN / len;
        for (int start = 0; start < kN; start += len) {
            for (int j = 0; j < half; ++j) {
                const std::size_t i = static_cast<std::size_t>(start + j);
                const Complex t = w[static_cast<std::size_t>(j * stride)] * a[i + static_cast<std::size_t>(half)];
                a[i + static_cast<std::size_t>(half)] = a[i] - t;
                a[i] += t;
            }
        }
    }
    // The input is real, so the upper bins would only mirror these. A constant 1 under Rectangular
    // gives out[0] = 1.
    for (int k = 0; k < kBins; ++k)
        out[static_cast<std::size_t>(k)] = static_cast<float>(std::abs(a[static_cast<std::size_t>(k)]) / kN);
}

}  // namespace Platform
