/*
 * Checks the spectrum maths by itself, against a direct sum and known signals, and then the way an
 * AudioSource feeds it. The transform tests need no engine; the SourceSpectrum tests use the
 * engine fixture and a source whose clip samples, play state and position decide what is read. A
 * source that is not playing, or whose clip has no samples, reads as zeros.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSpectrum.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/tests/EngineTestSupport.h"

namespace Platform {
namespace {

using Bins = std::array<float, AudioSpectrum::kBins>;
using Samples = std::array<float, AudioSpectrum::kSamples>;

Bins Spectrum(const Samples& samples, SpectrumWindow window = SpectrumWindow::Rectangular) {
    Bins out{};
    AudioSpectrum::Compute(samples, window, out);
    return out;
}

TEST(AudioSpectrumTransform, MatchesTheDirectSumOfTheTransform) {
    Samples x{};
    // A fixed seed gives the same noise in each run; 16 bits of the state map to -1 up to just
    // under 1, so 32768 becomes 0.
    unsigned state = 12345;
    for (float& v : x) {
        state = state * 1103515245u + 12345u;
        v = static_cast<float>((state >> 8) & 0xffff) / 32768.0f - 1.0f;
    }
    const Bins fast = Spectrum(x);
    for (int k = 0; k < AudioSpectrum::kBins; ++k) {
        std::complex<double> sum;
        for (int n = 0; n < AudioSpectrum::kSamples; ++n)
            sum += static_cast<double>(x[static_cast<std::size_t>(n)]) *
                   std::polar(1.0, -2.0 * std::numbers::pi * k * n / AudioSpectrum::kSamples);
        EXPECT_NEAR(fast[static_cast<std::size_t>(k)], std::abs(sum) / AudioSpectrum::kSamples, 1e-5) << k;
    }
}

TEST(AudioSpectrumTransform, ATonePeaksInItsBinAndWindowsScaleTheMean) {
    Samples tone{};
    // Eight whole cycles fit the 512 samples, so nothing leaks into neighbouring bins; the
    // amplitude of 1 splits evenly between the positive and negative frequency, leaving 0.5 in bin
    // 8.
    for (int n = 0; n < AudioSpectrum::kSamples; ++n)
        tone[static_cast<std::size_t>(n)] = static_cast<float>(std::cos(2.0 * std::numbers::pi * 8 * n / 512.0));
    const Bins bins = Spectrum(tone);
    for (int k = 0; k < AudioSpectrum::kBins; ++k) EXPECT_NEAR(bins[static_cast<std::size_t>(k)], k == 8 ? 0.5f : 0.0f, 1e-5f) << k;

    // Bin 0 of a constant 1 is the window's mean.
    struct Case {
        SpectrumWindow window;
        float mean;
    };
    // The windows' cosines run over n / 511, and with both ends counted each sums to 1. Hanning
    // thus gives 0.5 * 512 - 0.5 = 255.5, and Hamming 0.54 * 512 - 0.46 = 276.02.
    const Case cases[] = {{SpectrumWindow::Rectangular, 1.0f},
                          {SpectrumWindow::Hanning, 255.5f / 512.0f},
                          {SpectrumWindow::Hamming, 276.02f / 512.0f},
                          {SpectrumWindow::Blackman, 214.62f / 512.0f}};
    Samples ones;
    ones.fill(1.0f);
    for (const Case& c : cases) EXPECT_NEAR(Spectrum(ones, c.window)[0], c.mean, 1e-5f) << static_cast<int>(c.window);
}

class SourceSpectrum : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        source = &SceneNode::Create("speaker").AddComponent<AudioSource>();
    }

    Bins Read(int channel = 0) {
        Bins out;
        // Filled with a value no test expects, so a bin that ReadSpectrum leaves unwritten shows
        // up.
        out.fill(9.0f);
        source->ReadSpectrum(out, channel, SpectrumWindow::Rectangular);
        return out;
    }

    AudioSource* source = nullptr;
};

TEST_F(SourceSpectrum, ReadsTheClipAtThePlayPosition) {
    // One second at 1024 Hz: silent first half, then 0.5 on channel 0 and 0.25 on channel 1.
    AudioClip& clip = AudioClip::Create("step", 1024, 2, 1024);
    std::vector<float> data(2048, 0.0f);
    // Samples are interleaved, so index 1024 is frame 512 of channel 0, at 0.5 s.
    for (std::size_t i = 1024; i < data.size(); i += 2) {
        data[i] = 0.5f;
        data[i + 1] = 0.25f;
    }
    clip.SetData(data, 0);
    source->SetClip(clip);
    EXPECT_THAT(Read(), ::testing::Each(0.0f));  // not playing

    source->Play();
    EXPECT_THAT(Read(), ::testing::Each(0.0f));  // the silent half
    // The 512 samples from here on are constant, so their level lands in bin 0 alone.
    source->SetTime(0.5f);
    for (const auto& [channel, level] : {std::pair{0, 0.5f}, std::pair{1, 0.25f}}) {
        const Bins bins = Read(channel);
        EXPECT_NEAR(bins[0], level, 1e-5f);
        for (std::size_t k = 1; k < bins.size(); ++k) EXPECT_NEAR(bins[k], 0.0f, 1e-5f) << k;
    }
    EXPECT_THROW(Read(2), ArgumentOutOfRangeException);
    EXPECT_THROW(Read(-1), ArgumentOutOfRangeException);
    source->Pause();
    EXPECT_THAT(Read(), ::testing::Each(0.0f));
}

TEST_F(SourceSpectrum, ClipsWithoutSamplesGiveZerosAndAFunctionStandsIn) {
    source->SetClip(AudioClip::Create("music", 2.0f));
    source->Play();
    EXPECT_THAT(Read(), ::testing::Each(0.0f));

    int calls = 0;
    // The function's output replaces the clip's: channel 1 gives 0.001 * 2 = 0.002. Setting null
    // brings the clip's zeros back.
    source->SetSpectrumFunction([&calls](AudioSource::Spectrum out, int channel, SpectrumWindow) {
        ++calls;
        std::fill(out.begin(), out.end(), 0.001f * static_cast<float>(channel + 1));
    });
    EXPECT_FLOAT_EQ(Read(1)[0], 0.002f);
    EXPECT_EQ(calls, 1);
    source->SetSpectrumFunction(nullptr);
    EXPECT_FLOAT_EQ(Read()[0], 0.0f);
}

}  // namespace
}  // namespace Platform
