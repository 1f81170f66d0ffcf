#pragma once
// Data text without its surrounding white space (Unicode white space, as the tokenizer sees it).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/core/util/Parser.h"
#include "platform/runtime/Utf16.h"

namespace Kestrel::Serialization::Detail {

inline bool IsBlankAt(std::string_view text, std::size_t start, std::size_t end) {
    return Parsing::Parser::IsWhiteSpace(text, static_cast<std::int32_t>(start), static_cast<std::int32_t>(end));
}

inline std::string_view TrimText(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t next = start;
        Platform::DecodeUtf8(text, next);
        if (!IsBlankAt(text, start, next)) break;
        start = next;
    }
    std::size_t end = text.size();
    while (end > start) {
        std::size_t first = end - 1;  // the first byte of the last character
        while (first > start && (static_cast<unsigned char>(text[first]) & 0xC0) == 0x80) --first;
        if (!IsBlankAt(text, first, end)) break;
        end = first;
    }
    return text.substr(start, end - start);
}

}  // namespace Kestrel::Serialization::Detail
