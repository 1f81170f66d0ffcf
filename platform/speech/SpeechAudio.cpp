/*
 * Converts a clip's float samples to Base64 text of 16-bit numbers and back. Both directions scale
 * by 32767, so a round trip changes a sample within -1..1 by about half a step at most. Decoding
 * checks its arguments, the text and the size before it creates a clip, so a refused input leaves
 * no clip behind.
 */
#include "platform/speech/SpeechAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/runtime/Exceptions.h"
#include "platform/storage/Json.h"

namespace Platform {

std::string ClipToPcm16Base64(const AudioClip& clip) {
    // Both factors are widened before multiplying, so a long clip with many channels does not
    // overflow int.
    const std::size_t count = static_cast<std::size_t>(clip.samples()) * static_cast<std::size_t>(clip.channels());
    std::vector<float> values(count, 0.0f);
    if (count > 0) clip.GetData(values, 0);  // false leaves the silence of a clip without samples
    std::vector<std::uint8_t> bytes(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        // Not-a-number is caught first because clamp would let it through to lround, which has no
        // defined result for it. Infinities clamp to -1 or 1.
        const float v = std::isnan(values[i]) ? 0.0f : std::clamp(values[i], -1.0f, 1.0f);
        // 0.5 gives 16383.5, rounded to 16384 (0x4000) and stored as the bytes 00 40. The lowest
        // value written is -32767.
        const auto n = static_cast<std::int16_t>(std::lround(v * 32767.0f));
        const auto u = static_cast<std::uint16_t>(n);
        bytes[2 * i] = static_cast<std::uint8_t>(u & 0xFF);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(u >> 8);
    }
    return Json::ToBase64(bytes);
}

AudioClip& Pcm16Base64ToClip(std::string_view base64, int channels, int frequency, std::string name) {
    if (channels < 1) throw ArgumentOutOfRangeException("Pcm16Base64ToClip: a clip needs at least one channel");
    if (frequency < 1) throw ArgumentOutOfRangeException("Pcm16Base64ToClip: the frequency must be positive");
    std::vector<std::uint8_t> bytes;
    if (!Json::TryFromBase64(base64, bytes)) throw FormatException("Pcm16Base64ToClip: the audio is not Base64");
    const std::size_t frameBytes = 2 * static_cast<std::size_t>(channels);
    // A stereo frame takes 4 bytes, so 6 bytes would be a frame and a half and are refused.
    if (bytes.size() % frameBytes != 0) throw FormatException("Pcm16Base64ToClip: the audio does not hold whole frames");
    std::vector<float> values(bytes.size() / 2);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The cast through 16 bits restores the sign: the bytes 00 80 read as -32768. That is just
        // below -1 after the division, hence the max.
        const auto n = static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
        values[i] = std::max(-1.0f, static_cast<float>(n) / 32767.0f);
    }
    const std::size_t frames = bytes.size() / frameBytes;
    // Dividing the limit avoids an overflowing product and also keeps the cast of frames to int in
    // range. For two channels the limit is 1073741823 frames.
    if (frames > static_cast<std::size_t>(INT32_MAX / channels))
        throw ArgumentOutOfRangeException("Pcm16Base64ToClip: too many samples");
    AudioClip& clip = AudioClip::Create(std::move(name), static_cast<int>(frames), channels, frequency);
    clip.SetData(values, 0);
    return clip;
}

}  // namespace Platform
