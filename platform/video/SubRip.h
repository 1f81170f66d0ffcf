#pragma once
// Subtitles in the SubRip form (".srt"): numbered cues, each a timing line
// "00:01:02,500 --> 00:01:04,000" followed by its text lines, cues separated by blank lines.
// A cue whose timing cannot be read, or that ends before it starts, is skipped with a warning
// naming its place; the other cues are kept.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Platform {

// One subtitle: its text shows from startMs (included) to endMs (excluded).
struct SubtitleCue {
    PLATFORM_STRUCT(SubtitleCue, "Platform", PLATFORM_FIELD(startMs), PLATFORM_FIELD(endMs), PLATFORM_FIELD(text))

    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
    std::string text;  // lines joined by "\n"

    friend bool operator==(const SubtitleCue&, const SubtitleCue&) = default;
};

class SubRip {
public:
    SubRip() = delete;

    // The cues of text in file order; warn receives one line per skipped cue ("Subtitles: cue 3
    // skipped: ..."). A leading byte-order mark and "\r\n" line ends are taken as usual.
    static std::vector<SubtitleCue> Parse(std::string_view text, const std::function<void(const std::string&)>& warn);

    // The text of the first cue showing at timeMs; "" when none does.
    static const std::string& TextAt(const std::vector<SubtitleCue>& cues, double timeMs) noexcept;
};

}  // namespace Platform
