#pragma once
// The play length of an audio file as its headers tell it, for clips that bundles give in the
// audio area's content form (a name and a length, no samples): RIFF WAVE (the data chunk over
// the byte rate), Ogg Vorbis and Opus (the last page's granule position over the rate) and MPEG
// audio, ".mp3" (its frames counted, after an ID3v2 tag). Nothing is decoded.

#include <string>
#include <string_view>

namespace Platform {

struct AudioFileLength {
    bool ok = false;
    double seconds = 0.0;
    std::string problem;  // when not ok

    // Reads bytes by their first bytes, whatever the file's ending.
    static AudioFileLength Of(std::string_view bytes);
};

}  // namespace Platform
