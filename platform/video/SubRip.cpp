/*
 * Parse cuts the text into line views, groups them into blocks between blank lines and turns each
 * block into a cue or a warning. The helpers that read a timing line share a cursor i, which they
 * advance as they go; after a failure it may stand part way, so the caller gives the line up.
 * TextAt looks the resulting cues up by time.
 */
#include "platform/video/SubRip.h"

#include <cstddef>
#include <optional>

namespace Platform {

namespace {

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) noexcept {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Reads exactly `count` digits (count 0: one or more, at most 9) from s at i.
std::optional<std::int64_t> Digits(std::string_view s, std::size_t& i, std::size_t count) noexcept {
    const std::size_t start = i;
    std::int64_t value = 0;
    while (i < s.size() && IsDigit(s[i]) && (count == 0 ? i - start < 9 : i - start < count)) value = value * 10 + (s[i++] - '0');
    const std::size_t read = i - start;
    // With count 0 a tenth digit is refused, which keeps the hours below 1,000,000,000 and the sum
    // in Timestamp within 64 bits. With a fixed count, surplus digits stay at i for the caller to
    // refuse: "123" read with count 2 gives 12 and leaves "3".
    if (read == 0 || (count != 0 && read != count) || (count == 0 && i < s.size() && IsDigit(s[i]))) return std::nullopt;
    return value;
}

bool Expect(std::string_view s, std::size_t& i, char c) noexcept {
    if (i >= s.size() || s[i] != c) return false;
    ++i;
    return true;
}

// "H:MM:SS,mmm" (hours of any width, "," or "." before the milliseconds) in milliseconds.
std::optional<std::int64_t> Timestamp(std::string_view s, std::size_t& i) noexcept {
    const auto hours = Digits(s, i, 0);
    if (!hours || !Expect(s, i, ':')) return std::nullopt;
    const auto minutes = Digits(s, i, 2);
    if (!minutes || *minutes > 59 || !Expect(s, i, ':')) return std::nullopt;
    const auto seconds = Digits(s, i, 2);
    if (!seconds || *seconds > 59 || i >= s.size() || (s[i] != ',' && s[i] != '.')) return std::nullopt;
    ++i;
    const auto millis = Digits(s, i, 3);
    if (!millis) return std::nullopt;
    // "00:01:02,500" gives (0 * 60 + 1) * 60 + 2 = 62 seconds, so 62500.
    return ((*hours * 60 + *minutes) * 60 + *seconds) * 1000 + *millis;
}

// The times of a timing line; anything after the end time (display coordinates) is ignored.
std::optional<std::pair<std::int64_t, std::int64_t>> Timing(std::string_view line) noexcept {
    line = Trim(line);
    std::size_t i = 0;
    const auto start = Timestamp(line, i);
    if (!start) return std::nullopt;
    const std::string_view arrow = " --> ";
    // i never passes line.size(), so substr cannot throw; a line that stops after the start time
    // yields a shorter view, which fails the comparison.
    if (line.substr(i, arrow.size()) != arrow) return std::nullopt;
    i += arrow.size();
    const auto end = Timestamp(line, i);
    // A space or the end of the line must follow, so a fourth millisecond digit refuses the line.
    if (!end || (i < line.size() && line[i] != ' ')) return std::nullopt;
    return std::pair{*start, *end};
}

bool IsNumber(std::string_view line) noexcept {
    line = Trim(line);
    if (line.empty()) return false;
    for (char c : line)
        if (!IsDigit(c)) return false;
    return true;
}

}  // namespace

std::vector<SubtitleCue> SubRip::Parse(std::string_view text, const std::function<void(const std::string&)>& warn) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::string_view> lines;
    // The <= admits begin == size, so whatever follows the last '\n' counts as a line even when
    // empty: "a\n" gives "a" and "". begin then becomes size + 1 and the loop ends.
    for (std::size_t begin = 0; begin <= text.size();) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(begin, end - begin);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        begin = end + 1;
    }

    std::vector<SubtitleCue> cues;
    int block = 0;
    for (std::size_t i = 0; i < lines.size();) {
        if (Trim(lines[i]).empty()) {
            ++i;
            continue;
        }
        // Counts blocks, skipped ones included, whatever number the file gives them. A blank line
        // within a subtitle's text ends its block, and the rest is taken as a block of its own.
        ++block;
        const std::size_t first = i;
        std::size_t end = i;
        while (end < lines.size() && !Trim(lines[end]).empty()) ++end;
        i = end;

        std::size_t timingLine = first;
        // The number line is optional. A number alone in its block is itself tried as the timing
        // line and fails there, so timingLine stays inside the block.
        if (IsNumber(lines[timingLine]) && timingLine + 1 < end) ++timingLine;
        const auto timing = Timing(lines[timingLine]);
        const auto skip = [&](const char* reason) {
            if (warn) warn("Subtitles: cue " + std::to_string(block) + " (line " + std::to_string(first + 1) + ") skipped: " + reason);
        };
        if (!timing) {
            skip("no timing line \"H:MM:SS,mmm --> H:MM:SS,mmm\"");
            continue;
        }
        // Equal times pass, but TextAt never matches such a cue.
        if (timing->second < timing->first) {
            skip("it ends before it starts");
            continue;
        }
        SubtitleCue cue{timing->first, timing->second, {}};
        for (std::size_t line = timingLine + 1; line < end; ++line) {
            if (!cue.text.empty()) cue.text += '\n';
            cue.text += lines[line];
        }
        cues.push_back(std::move(cue));
    }
    return cues;
}

const std::string& SubRip::TextAt(const std::vector<SubtitleCue>& cues, double timeMs) noexcept {
    static const std::string kNone;
    // Cues need not be sorted; where they overlap, the earlier one in the vector wins. The result
    // refers into cues or to kNone, so it must not outlive the vector's contents.
    for (const SubtitleCue& cue : cues)
        if (timeMs >= static_cast<double>(cue.startMs) && timeMs < static_cast<double>(cue.endMs)) return cue.text;
    return kNone;
}

}  // namespace Platform
