/*
 * Turns text into enum bit patterns and steps through enum members, working on 64-bit unsigned
 * values so that one implementation serves enums of different underlying types. The member table
 * is sorted first; its names and values run in parallel, so an index found in one is used in the
 * other. Both parsers split the text at commas and combine the parts by bitwise or. The strict one
 * accepts exact names only, while the lenient one trims, ignores case and falls back to numbers.
 */
#include "foundation/core/util/EnumUtil.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "platform/runtime/Exceptions.h"

namespace Kestrel::Detail {

namespace {

// Calls visit with every ","-separated part; stops when it returns false.
template <class F>
bool EachPart(std::string_view text, F&& visit) {
    // Empty parts are visited too: "A,,B" gives "A", "" and "B", and an empty text gives one empty
    // part.
    while (true) {
        const auto comma = text.find(',');
        if (!visit(text.substr(0, comma))) return false;
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

bool IsBlank(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) noexcept {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Only ASCII letters are folded, whatever the locale; other bytes must match exactly.
char Lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// A number part: an optional sign and decimal digits.
bool ParseNumber(std::string_view part, bool isSigned, std::int64_t min, std::uint64_t max, std::uint64_t& bits) {
    const bool negative = !part.empty() && part.front() == '-';
    if (!part.empty() && (part.front() == '+' || negative)) part.remove_prefix(1);
    // False means "not a number", while a number out of range throws. Checking each character
    // first refuses "12a", which from_chars would read as 12, and "+-5".
    if (part.empty() || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), magnitude);
    (void)end;
    const auto overflow = [] { return Platform::OverflowException("Value was either too large or too small for the enumeration."); };
    if (error != std::errc()) throw overflow();
    if (negative) {
        if (magnitude == 0) {
            bits = 0;
            return true;
        }
        // Negating min directly would overflow for the lowest 64-bit value. For min = -128 this
        // gives 127 + 1 = 128; an unsigned type gets 0, so "-0" is its only negative input that
        // passes.
        const std::uint64_t limit = isSigned ? static_cast<std::uint64_t>(-(min + 1)) + 1 : 0;
        if (magnitude > limit) throw overflow();
        // For "-1" all 64 bits become set, the same sign-extended pattern that the member table
        // holds for -1.
        bits = ~magnitude + 1;  // two's complement
        return true;
    }
    if (magnitude > max) throw overflow();
    bits = magnitude;
    return true;
}

}  // namespace

EnumMembers SortEnumMembers(const std::vector<std::string>& names, std::vector<std::uint64_t> values) {
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorting indices keeps each name with its value, and the stable sort leaves equal values in
    // their given order. Negative values come last: -1, 0, 1 becomes 0, 1, -1.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    EnumMembers members;
    for (std::size_t k : order) {
        members.names.push_back(names[k]);
        members.values.push_back(values[k]);
    }
    return members;
}

bool ParseEnumNames(std::string_view text, const EnumMembers& members, std::uint64_t& result) {
    std::uint64_t bits = 0;
    const bool ok = EachPart(text, [&](std::string_view part) {
        const auto it = std::find(members.names.begin(), members.names.end(), part);
        if (it == members.names.end()) return false;
        bits |= members.values[static_cast<std::size_t>(it - members.names.begin())];
        return true;
    });
    // The result is written only when every part matched, so a failed parse leaves the caller's
    // value alone.
    if (ok) result = bits;
    return ok;
}

std::uint64_t ParseEnumLenient(std::string_view text, const EnumMembers& members, bool isSigned, std::int64_t min,
                               std::uint64_t max) {
    if (Trim(text).empty()) throw Platform::ArgumentException("Must specify valid information for parsing in the string.");
    std::uint64_t bits = 0;
    EachPart(text, [&](std::string_view raw) {
        const std::string_view part = Trim(raw);
        // Names are tried before numbers. If two differ only in case, the one with the lower
        // unsigned value wins.
        for (std::size_t k = 0; k < members.names.size(); ++k)
            if (EqualsIgnoreCase(members.names[k], part)) {
                bits |= members.values[k];
                return true;
            }
        std::uint64_t number = 0;
        if (!ParseNumber(part, isSigned, min, max, number))
            throw Platform::ArgumentException("Requested value '" + std::string(part) + "' was not found.");
        bits |= number;
        return true;
    });
    return bits;
}

std::size_t CycleEnumIndex(const EnumMembers& members, std::uint64_t value, int step) {
    const auto count = static_cast<long long>(members.values.size());
    if (count == 0) throw Platform::InvalidOperationException("The enumeration has no members.");
    const auto it = std::find(members.values.begin(), members.values.end(), value);
    const long long position = it == members.values.end() ? -1 : static_cast<long long>(it - members.values.begin());
    // The remainder keeps the sign of its left side, so count is added before the second one. With
    // 3 members, stepping -1 from index 0 gives -1, then 2, the last member.
    const long long index = ((position + step) % count + count) % count;
    return static_cast<std::size_t>(index);
}

}  // namespace Kestrel::Detail
