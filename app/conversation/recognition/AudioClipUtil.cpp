/*
 * Prepares recorded audio as interleaved float samples: scales a part to full level, converts
 * channels and sample rate, writes a 16-bit WAV file and cuts silence from both ends. Convert,
 * Save and the clip form of TrimSilence first copy the clip's samples out through one helper, so
 * the source clip is left as it was. NormalizePart alone changes the caller's buffer in place.
 * Sizes are kept in frames, one sample per channel, and multiplied by the channel count only to
 * index or allocate.
 */
#include "app/conversation/recognition/AudioClipUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "platform/engine/Debug.h"
#include "platform/runtime/Exceptions.h"
#include "platform/storage/Files.h"

namespace Parlorama {

namespace {

// Lowest byte first: 0x1234 in 2 bytes gives 34 12. Higher bytes are dropped, which Save relies on
// to store negative samples, and bytes must not exceed 4, the width of value.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// When the clip cannot give its data, the result is silence of the same length, so callers keep
// the right duration. An empty clip gives an empty vector without asking for data.
std::vector<float> ValuesOf(const Platform::AudioClip& clip) {
    std::vector<float> values(static_cast<std::size_t>(clip.samples()) * static_cast<std::size_t>(clip.channels()));
    if (!values.empty() && !clip.GetData(values, 0)) std::fill(values.begin(), values.end(), 0.0f);
    return values;
}

}  // namespace

// Divides the part by its largest absolute value, so {0.1, -0.5} becomes {0.2, -1.0}. A length of
// 0 or less returns before the start is checked; otherwise a part that leaves the buffer throws
// and nothing is changed.
void AudioClipUtil::NormalizePart(std::span<float> buffer, int startPosition, int length) {
    if (length <= 0) return;
    if (startPosition < 0 || static_cast<std::size_t>(startPosition) + static_cast<std::size_t>(length) > buffer.size())
        throw Platform::ArgumentOutOfRangeException("NormalizePart: the part leaves the buffer");
    const std::span<float> part = buffer.subspan(static_cast<std::size_t>(startPosition), static_cast<std::size_t>(length));
    float peak = 0.0f;
    for (const float value : part) peak = std::max(peak, std::fabs(value));
    // A silent part has a peak of 0 and stays as it is instead of being divided by zero.
    if (!(peak > 0.0f)) return;
    for (float& value : part) value /= peak;
}

std::vector<float> AudioClipUtil::Convert(const Platform::AudioClip& clip, int channels, int frequency) {
    if (channels < 1 || frequency < 1) throw Platform::ArgumentOutOfRangeException("Convert: channels and frequency must be positive");
    const std::vector<float> source = ValuesOf(clip);
    const int sourceChannels = clip.channels();
    const std::size_t frames = static_cast<std::size_t>(clip.samples());
    // Mono when the channel counts differ, the clip's own channels otherwise.
    const int working = sourceChannels == channels ? channels : 1;
    std::vector<float> mixed(frames * static_cast<std::size_t>(working));
    for (std::size_t f = 0; f < frames; ++f) {
        // A mono source also takes this branch, as one working channel equals its own. Averaging
        // is left for a source of several channels with a different target: 6 to 2 becomes mono
        // here, and the output loop then writes that one value to both channels.
        if (working == sourceChannels) {
            for (int c = 0; c < working; ++c) mixed[f * working + c] = source[f * sourceChannels + c];
        } else {
            float sum = 0.0f;
            for (int c = 0; c < sourceChannels; ++c) sum += source[f * sourceChannels + c];
            mixed[f] = sum / static_cast<float>(sourceChannels);
        }
    }
    // Keeps the duration: 100 frames from 48000 to 16000 Hz give 33.3, rounded to 33. With no
    // source frames the result is 0, so the loop below does not run and frames - 1 cannot wrap
    // around.
    const std::size_t outFrames =
        frames == 0 ? 0 : static_cast<std::size_t>(std::llround(static_cast<double>(frames) * frequency / clip.frequency()));
    std::vector<float> out(outFrames * static_cast<std::size_t>(channels));
    const double step = static_cast<double>(clip.frequency()) / frequency;
    for (std::size_t f = 0; f < outFrames; ++f) {
        // The position in source frames. From 48000 to 16000 Hz the step is 3, so output frame 2
        // reads at source frame 6; a position between two frames is blended linearly by its
        // fraction t.
        const double at = static_cast<double>(f) * step;
        const std::size_t i = std::min(static_cast<std::size_t>(at), frames - 1);
        // Past the last frame both neighbours are that frame, so its value is held. Doubling 2
        // frames gives positions 0, 0.5, 1 and 1.5, and the last of these repeats frame 1.
        const std::size_t j = std::min(i + 1, frames - 1);
        const float t = static_cast<float>(at - static_cast<double>(i));
        for (int c = 0; c < channels; ++c) {
            const int from = working == 1 ? 0 : c;
            const float a = mixed[i * working + from];
            const float b = mixed[j * working + from];
            out[f * channels + c] = a + (b - a) * t;
        }
    }
    return out;
}

bool AudioClipUtil::Save(std::string filename, const Platform::AudioClip& clip) {
    std::string lower = filename;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The lower-case copy serves only this test, so "Take.WAV" keeps its spelling and gets no
    // second ending.
    if (!lower.ends_with(".wav")) filename += ".wav";
    Platform::Debug::Log("Save file " + filename);
    const std::filesystem::path path(filename);
    // A bare file name has no parent folder to create.
    if (path.has_parent_path()) Platform::Files::CreateFolders(path.parent_path());

    const std::vector<float> values = ValuesOf(clip);
    const auto channels = static_cast<std::uint32_t>(clip.channels());
    const auto frequency = static_cast<std::uint32_t>(clip.frequency());
    const auto dataBytes = static_cast<std::uint32_t>(values.size() * 2);
    std::string bytes;
    bytes.reserve(HeaderSize + dataBytes);
    bytes += "RIFF";
    // A RIFF size counts what follows the size field, so the 8 bytes of tag and size are left out.
    // HeaderSize must equal the bytes written ahead of the samples, 44 with the fields below.
    PutLittleEndian(bytes, HeaderSize + dataBytes - 8, 4);
    bytes += "WAVEfmt ";
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, channels, 2);
    PutLittleEndian(bytes, frequency, 4);
    // Bytes per second, then bytes per frame, both from 2 bytes a sample: 44100 Hz stereo gives
    // 176400 and 4.
    PutLittleEndian(bytes, frequency * channels * 2, 4);
    PutLittleEndian(bytes, channels * 2, 2);
    PutLittleEndian(bytes, 16, 2);
    bytes += "data";
    PutLittleEndian(bytes, dataBytes, 4);
    for (const float value : values) {
        // Toward zero, low 16 bits, as the format's writers do.
        const auto sample = static_cast<std::int32_t>(value * 32767.0f);
        // For example -0.5 scales to -16383.5, is cut to -16383 and is written as 01 C0, its two's
        // complement low half.
        PutLittleEndian(bytes, static_cast<std::uint32_t>(sample), 2);
    }
    Platform::Files::WriteBytes(path, Platform::Files::Bytes(bytes.begin(), bytes.end()));
    return true;
}

Platform::AudioClip& AudioClipUtil::TrimSilence(const Platform::AudioClip& clip, float min) {
    return TrimSilence(ValuesOf(clip), min, clip.channels(), clip.frequency(), false, false);
}

Platform::AudioClip& AudioClipUtil::TrimSilence(std::vector<float> samples, float min, int channels, int hz) {
    return TrimSilence(std::move(samples), min, channels, hz, false, false);
}

// The other two overloads end here. A sample exactly at min still counts as silence, because only
// a larger absolute value is loud.
Platform::AudioClip& AudioClipUtil::TrimSilence(std::vector<float> samples, float min, int channels, int hz, bool, bool) {
    const auto loud = [min](float value) { return std::fabs(value) > min; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    // base() of the reverse match points one past the last loud sample, so that sample is kept.
    // With nothing loud, first is the end and last the beginning, and the result is empty.
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    std::vector<float> kept = first < last ? std::vector<float>(first, last) : std::vector<float>{};
    // Whole frames only.
    kept.resize(kept.size() - kept.size() % static_cast<std::size_t>(std::max(channels, 1)));
    Platform::AudioClip& clip =
        Platform::AudioClip::Create("TempClip", static_cast<int>(kept.size() / static_cast<std::size_t>(std::max(channels, 1))), channels, hz);
    // A silent input still returns a clip, with a length of 0 frames and no data set.
    if (!kept.empty()) clip.SetData(kept, 0);
    return clip;
}

}  // namespace Parlorama
