/*
 * Converts identifiers between 16 bytes and text, and draws random ones. Parse goes through
 * TryParse, which trims blanks, picks a layout by length and leaves the digits to ReadDigits.
 * NewGuid, SeedNewGuids and ResetNewGuids share one optional generator, where an empty optional
 * means unseeded.
 */
#include "platform/runtime/Guid.h"

#include <optional>
#include <random>

namespace Platform {

namespace {

int HexValue(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsBlank(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

// 32 hex digits, with hyphens after digits 8, 12, 16 and 20 when hyphenated.
bool ReadDigits(std::string_view text, bool hyphenated, Guid& result) noexcept {
    // This check bounds every text[pos++] below: 32 digits, plus 4 hyphens when hyphenated.
    if (text.size() != (hyphenated ? 36u : 32u)) return false;
    std::size_t pos = 0;
    for (int digit = 0; digit < 32; digit += 2) {
        // digit counts hex digits while pos counts characters, so pos moves past a hyphen only at
        // these four places. Each group has an even digit count, so no hyphen splits a byte.
        if (hyphenated && (digit == 8 || digit == 12 || digit == 16 || digit == 20) && text[pos++] != '-') return false;
        const int high = HexValue(text[pos++]);
        const int low = HexValue(text[pos++]);
        if (high < 0 || low < 0) return false;
        // "7f" gives 7 * 16 + 15 = 127.
        result.Bytes[static_cast<std::size_t>(digit / 2)] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return true;
}

// Main thread only, like every engine-layer service.
std::optional<std::mt19937_64>& NewGuidGenerator() noexcept {
    static std::optional<std::mt19937_64> generator;
    return generator;
}

}  // namespace

Guid Guid::NewGuid() {
    auto& generator = NewGuidGenerator();
    if (!generator) {
        std::random_device entropy;
        generator.emplace((static_cast<std::uint64_t>(entropy()) << 32) ^ entropy());
    }
    Guid g;
    for (std::size_t i = 0; i < g.Bytes.size(); i += 8) {
        const std::uint64_t bits = (*generator)();
        // Shifting takes the lowest byte first on any machine, so a seed gives the same
        // identifiers whatever the byte order.
        for (std::size_t b = 0; b < 8; ++b) g.Bytes[i + b] = static_cast<std::uint8_t>(bits >> (8 * b));
    }
    // Byte 6 holds digits 12 and 13, so 0xAB becomes 0x4B and the third group starts with 4.
    g.Bytes[6] = static_cast<std::uint8_t>((g.Bytes[6] & 0x0F) | 0x40);
    g.Bytes[8] = static_cast<std::uint8_t>((g.Bytes[8] & 0x3F) | 0x80);
    return g;
}

// Replaces a generator already in use, so seeding again with the same value restarts the same
// sequence.
void Guid::SeedNewGuids(std::uint64_t seed) { NewGuidGenerator().emplace(seed); }

void Guid::ResetNewGuids() noexcept { NewGuidGenerator().reset(); }

bool Guid::TryParse(std::string_view text, Guid& result) noexcept {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // ReadDigits may fail after filling some bytes, so it works on a local and the caller's result
    // stays unchanged on failure.
    Guid parsed;
    bool ok = false;
    if (text.size() == 32) {
        ok = ReadDigits(text, false, parsed);
    } else if (text.size() == 36) {
        ok = ReadDigits(text, true, parsed);
    } else if (text.size() == 38) {
        const bool braces = text.front() == '{' && text.back() == '}';
        const bool parentheses = text.front() == '(' && text.back() == ')';
        // The 38 characters are 36 plus a matching pair; "{" closed by ")" is refused.
        ok = (braces || parentheses) && ReadDigits(text.substr(1, 36), true, parsed);
    }
    if (ok) result = parsed;
    return ok;
}

Guid Guid::Parse(std::string_view text) {
    Guid result;
    if (!TryParse(text, result))
        throw FormatException("Unrecognized Guid format: \"" + std::string(text) + "\"");
    return result;
}

std::string Guid::ToString(std::string_view format) const {
    // Clearing bit 0x20 turns 'd' (0x64) into 'D' (0x44).
    const char kind = format.empty() ? 'D' : static_cast<char>(format.front() & ~0x20);
    if (format.size() > 1 || (kind != 'N' && kind != 'D' && kind != 'B' && kind != 'P'))
        throw FormatException("Format string can be only \"D\", \"d\", \"N\", \"n\", \"P\", \"p\", \"B\" or \"b\".");
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(38);
    if (kind == 'B') out += '{';
    if (kind == 'P') out += '(';
    for (std::size_t i = 0; i < Bytes.size(); ++i) {
        // i counts bytes, so these are half the digit positions 8, 12, 16 and 20 in ReadDigits.
        if (kind != 'N' && (i == 4 || i == 6 || i == 8 || i == 10)) out += '-';
        out += digits[Bytes[i] >> 4];
        out += digits[Bytes[i] & 15];
    }
    if (kind == 'B') out += '}';
    if (kind == 'P') out += ')';
    return out;
}

}  // namespace Platform
