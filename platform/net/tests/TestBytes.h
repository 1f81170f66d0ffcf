#pragma once

#include <cstddef>
#include <string>

namespace Platform::Testing {

// Bytes of every value in an order that does not repeat with a power of two, so that a lost,
// doubled or moved block shows.
inline std::string PatternBytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

}  // namespace Platform::Testing
