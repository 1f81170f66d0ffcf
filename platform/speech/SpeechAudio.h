#pragma once
// Audio as the speech service carries it: 16-bit little-endian PCM, channels interleaved, in
// Base64. A value v becomes round(v * 32767) (clamped to -1..1, not-a-number as 0) and comes
// back as n / 32767.

#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace Platform {

// A clip without samples is written as silence of its length.
std::string ClipToPcm16Base64(const AudioClip& clip);

// A new clip of the decoded frames. FormatException for text that is not Base64 or does not
// hold whole frames; ArgumentOutOfRangeException for a channel count or frequency below 1.
AudioClip& Pcm16Base64ToClip(std::string_view base64, int channels, int frequency, std::string name = {});

}  // namespace Platform
