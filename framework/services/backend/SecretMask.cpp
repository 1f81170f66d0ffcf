#include "framework/services/backend/SecretMask.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/net/HttpRequest.h"

namespace Corvane::Services {
namespace {

using Range = std::pair<std::size_t, std::size_t>;  // [first, second)

bool IsBlank(char c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::size_t SkipBlanks(std::string_view text, std::size_t i) noexcept {
    while (i < text.size() && IsBlank(text[i])) ++i;
    return i;
}

// The index of the quote closing the string opened at `open`, or text.size() when it is cut off.
std::size_t StringEnd(std::string_view text, std::size_t open) noexcept {
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        if (text[i] == '\\') ++i;
        else if (text[i] == '"') return i;
    }
    return text.size();
}

// Masks the value that starts at i: a string's content, every string inside an array or object,
// or a bare scalar other than null. Returns where the value ends.
std::size_t MaskValue(std::string_view text, std::size_t i, std::vector<Range>& out) {
    if (i >= text.size()) return i;
    const char c = text[i];
    if (c == '"') {
        const std::size_t end = StringEnd(text, i);
        out.emplace_back(i + 1, end);
        return end;
    }
    if (c == '[' || c == '{') {
        int depth = 0;
        for (; i < text.size(); ++i) {
            const char d = text[i];
            if (d == '"') {
                const std::size_t end = StringEnd(text, i);
                out.emplace_back(i + 1, end);
                i = end;
            } else if (d == '[' || d == '{') {
                ++depth;
            } else if ((d == ']' || d == '}') && --depth == 0) {
                return i;
            }
        }
        return i;
    }
    std::size_t end = i;
    while (end < text.size() && !IsBlank(text[end]) && text[end] != ',' && text[end] != '}' && text[end] != ']') ++end;
    if (text.substr(i, end - i) != "null") out.emplace_back(i, end);
    return end;
}

// "name" : value, for every secret member name.
void FindMembers(std::string_view text, std::vector<Range>& out) {
    for (std::size_t i = text.find('"'); i != std::string_view::npos && i < text.size(); i = text.find('"', i + 1)) {
        for (std::string_view name : SecretMask::Members) {
            if (text.compare(i + 1, name.size(), name) != 0 || i + 1 + name.size() >= text.size() ||
                text[i + 1 + name.size()] != '"')
                continue;
            const std::size_t colon = SkipBlanks(text, i + name.size() + 2);
            if (colon >= text.size() || text[colon] != ':') break;
            i = MaskValue(text, SkipBlanks(text, colon + 1), out);
            break;
        }
        if (i >= text.size()) return;
    }
}

bool EndsQueryValue(char c) noexcept {
    return IsBlank(c) || c == '&' || c == '#' || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' || c == ',' ||
           c == ';' || c == ')' || c == ']' || c == '}';
}

bool IsNameChar(char c) noexcept {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
}

// refresh_token=value, the name not part of a longer one.
void FindQueryValues(std::string_view text, std::vector<Range>& out) {
    const std::string pattern = std::string(SecretMask::QueryName) + "=";
    for (std::size_t i = text.find(pattern); i != std::string_view::npos; i = text.find(pattern, i + 1)) {
        if (i > 0 && IsNameChar(text[i - 1])) continue;
        std::size_t end = i + pattern.size();
        while (end < text.size() && !EndsQueryValue(text[end])) ++end;
        if (end > i + pattern.size()) out.emplace_back(i + pattern.size(), end);
        i = end - 1;
    }
}

// "Name: value" lines of a secret header: the value up to the end of its line.
void FindHeaderLines(std::string_view text, std::vector<Range>& out) {
    for (std::size_t start = 0; start < text.size();) {
        std::size_t eol = text.find('\n', start);
        if (eol == std::string_view::npos) eol = text.size();
        const std::size_t nameStart = SkipBlanks(text.substr(0, eol), start);
        const std::size_t colon = text.find(':', nameStart);
        if (colon < eol) {
            std::string_view name = text.substr(nameStart, colon - nameStart);
            while (!name.empty() && IsBlank(name.back())) name.remove_suffix(1);
            if (SecretMask::IsSecretHeader(name)) {
                const std::size_t value = SkipBlanks(text.substr(0, eol), colon + 1);
                std::size_t end = eol;
                if (end > value && text[end - 1] == '\r') --end;
                if (end > value) out.emplace_back(value, end);
            }
        }
        start = eol + 1;
    }
}

}  // namespace

bool SecretMask::IsSecretHeader(std::string_view name) noexcept {
    return std::any_of(Headers.begin(), Headers.end(),
                       [name](std::string_view header) { return Platform::HeaderNameEquals(header, name); });
}

std::string SecretMask::Apply(std::string_view text) {
    std::vector<Range> ranges;
    FindMembers(text, ranges);
    FindQueryValues(text, ranges);
    FindHeaderLines(text, ranges);
    // An empty value hides nothing and stays as it is.
    std::erase_if(ranges, [](const Range& r) { return r.first >= r.second; });
    if (ranges.empty()) return std::string(text);
    std::sort(ranges.begin(), ranges.end());
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    for (std::size_t i = 0; i < ranges.size();) {
        auto [first, last] = ranges[i];
        // Ranges that overlap or touch become one mask.
        for (++i; i < ranges.size() && ranges[i].first <= last; ++i) last = std::max(last, ranges[i].second);
        out.append(text.substr(copied, first - copied)).append(Mask);
        copied = last;
    }
    out.append(text.substr(copied));
    return out;
}

std::string SecretMask::MaskForOutput(std::string_view text) { return Platform::Debug::MaskSecrets(Apply(text)); }

}  // namespace Corvane::Services
