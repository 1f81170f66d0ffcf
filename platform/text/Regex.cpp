/*
 * Compiles a pattern once through PCRE2's 8-bit interface and runs it over UTF-8 subjects. Each
 * match call makes its own match data, so the const methods share only the compiled code. PCRE2's
 * error codes become exceptions, with "no match" treated as an ordinary result.
 */
#include "platform/text/Regex.h"

// Must come before the PCRE2 header, which uses it to map the unsuffixed names to the 8-bit
// functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <utility>

#include "platform/runtime/Exceptions.h"

namespace Platform {

namespace {

std::string ErrorText(int code) {
    PCRE2_UCHAR buffer[256];
    const int length = pcre2_get_error_message(code, buffer, sizeof buffer);
    // A negative length means PCRE2 gave no full message, so the bare number is reported instead.
    return length < 0 ? "error " + std::to_string(code) : std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const noexcept { pcre2_match_data_free(data); }
};

}  // namespace

struct Regex::Compiled {
    pcre2_code* code = nullptr;
    // Also runs when the constructor throws, with code still null, which PCRE2's free function
    // accepts.
    ~Compiled() { pcre2_code_free(code); }
};

Regex::Regex(std::string_view pattern) : pattern_(pattern), compiled_(std::make_unique<Compiled>()) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    compiled_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern_.data()), pattern_.size(), PCRE2_UTF | PCRE2_UCP, &error,
                                    &offset, nullptr);
    if (compiled_->code == nullptr)
        throw ArgumentException("Regex: " + ErrorText(error) + " at offset " + std::to_string(offset) + " of the pattern");
}

// The destructor and moves are defaulted here because Compiled is an incomplete type in the
// header.
Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

bool Regex::IsMatch(std::string_view subject) const {
    std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(pcre2_match_data_create_from_pattern(compiled_->code, nullptr));
    const int result = pcre2_match(compiled_->code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), 0, 0, data.get(), nullptr);
    if (result >= 0) return true;
    if (result == PCRE2_ERROR_NOMATCH) return false;
    // Other negative codes end here, such as those for invalid UTF-8 or an exceeded match limit.
    throw FormatException("Regex: " + ErrorText(result));
}

std::vector<std::string> Regex::Matches(std::string_view subject) const {
    std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(pcre2_match_data_create_from_pattern(compiled_->code, nullptr));
    const auto* text = reinterpret_cast<PCRE2_SPTR>(subject.data());
    std::vector<std::string> found;
    PCRE2_SIZE start = 0;
    std::uint32_t options = 0;
    // The end position is included, since a pattern can match the empty string there. For example,
    // "a*" on "baab" gives "", "aa", "", "".
    while (start <= subject.size()) {
        const int result = pcre2_match(compiled_->code, text, subject.size(), start, options, data.get(), nullptr);
        if (result == PCRE2_ERROR_NOMATCH) {
            // With no options set this was a full search, so nothing is left to find. Otherwise
            // only the retry after an empty match failed, and the search must go on.
            if (options == 0) break;
            // No non-empty match here: step over one whole UTF-8 character.
            ++start;
            while (start < subject.size() && (static_cast<unsigned char>(subject[start]) & 0xC0) == 0x80) ++start;
            options = 0;
            continue;
        }
        if (result < 0) throw FormatException("Regex: " + ErrorText(result));
        const PCRE2_SIZE* range = pcre2_get_ovector_pointer(data.get());
        // Copies the matched bytes, so the results do not depend on the subject's lifetime.
        found.emplace_back(subject.substr(range[0], range[1] - range[0]));
        start = range[1];
        // After an empty match, look for a non-empty one at the same place first.
        options = range[0] == range[1] ? PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED : 0;
    }
    return found;
}

}  // namespace Platform
