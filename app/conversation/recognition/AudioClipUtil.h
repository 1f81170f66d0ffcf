#pragma once
// Sample work on recorded clips: normalizing a part of a buffer, converting a clip to another
// rate and channel count, WAV files and trimming silence. Buffers hold interleaved values, as
// AudioClip::GetData gives them; a range that leaves the buffer is an ArgumentOutOfRangeException.

#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Parlorama {

class AudioClipUtil {
public:
    // Bytes of a WAV header.
    static constexpr int HeaderSize = 44;

    AudioClipUtil() = delete;

    // Scales buffer[startPosition .. startPosition + length) so that its loudest value is ±1; a
    // silent part and a length of 0 or less are left as they are.
    static void NormalizePart(std::span<float> buffer, int startPosition, int length);

    // The clip's values at that rate and channel count (linear interpolation; channels mixed down
    // to mono first when the counts differ); a clip without samples is silence of its length.
    static std::vector<float> Convert(const Platform::AudioClip& clip, int channels, int frequency);

    // A 16-bit PCM WAV file (".wav" added unless the name ends so, any case; the folder made).
    // Returns true; a failure to write throws.
    static bool Save(std::string filename, const Platform::AudioClip& clip);

    // The samples from the first whose absolute value exceeds min through the last such one, as a
    // new clip "TempClip"; none such gives an empty clip. A clip without samples gives an empty one.
    static Platform::AudioClip& TrimSilence(const Platform::AudioClip& clip, float min);
    static Platform::AudioClip& TrimSilence(std::vector<float> samples, float min, int channels, int hz);
    // The flags of spatial and streamed clips have no meaning for headless clips.
    static Platform::AudioClip& TrimSilence(std::vector<float> samples, float min, int channels, int hz, bool _3D, bool stream);
};

}  // namespace Parlorama
