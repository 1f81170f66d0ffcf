#pragma once
// Splitting data text into the parts of one value.

#include <string_view>
#include <vector>

#include "platform/runtime/Exceptions.h"

namespace Kestrel::Detail {

// Every part between separators, empty ones included ("5|" gives "5" and "").
inline std::vector<std::string_view> SplitKeepEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// The non-empty parts only ("|3||-2|" gives "3" and "-2").
inline std::vector<std::string_view> SplitDropEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The part at index; an index error when there are fewer parts.
inline std::string_view PartAt(const std::vector<std::string_view>& parts, std::size_t index) {
    Platform::CheckIndex(index, parts.size());
    return parts[index];
}

// Reads "min|max", else "min-max", else a lone value (min = max) with parse(part, field) -> bool.
// Both start at 0 on each try and a field that does not parse is left 0. True when it parsed.
template <class T, class Parse>
bool TryReadRange(std::string_view text, T& min, T& max, Parse parse) {
    auto read = [&parse](std::string_view part, T& field) {
        if (parse(part, field)) return true;
        field = T();
        return false;
    };
    auto readWith = [&](char separator) {
        min = T();
        max = T();
        const auto parts = SplitKeepEmpty(text, separator);
        if (parts.size() >= 2) return read(parts[0], min) && read(parts[1], max);
        if (!read(parts[0], min)) return false;
        max = min;
        return true;
    };
    return readWith('|') || readWith('-');
}

}  // namespace Kestrel::Detail
