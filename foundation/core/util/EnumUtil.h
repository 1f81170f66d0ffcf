#pragma once
// Enumeration values read from text and stepped with wrap-around. Works on enums declared with
// PLATFORM_ENUM or PLATFORM_FLAGS_ENUM; their member list, where it matters, is ordered by the
// members' values taken as unsigned numbers.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/Type.h"

namespace Kestrel {

namespace Detail {

// Members of an enum: names and values (as unsigned bit patterns), in ascending unsigned order.
struct EnumMembers {
    std::vector<std::string> names;
    std::vector<std::uint64_t> values;
};

EnumMembers SortEnumMembers(const std::vector<std::string>& names, std::vector<std::uint64_t> values);
// Every ","-separated part exactly a member name; the values or-ed into result.
bool ParseEnumNames(std::string_view text, const EnumMembers& members, std::uint64_t& result);
// Parts separated by "," are member names in any letter case or numbers, blanks around them
// ignored; the values or-ed. ArgumentException for a part that is neither, OverflowException
// for a number outside [min, max] of the underlying type.
std::uint64_t ParseEnumLenient(std::string_view text, const EnumMembers& members, bool isSigned, std::int64_t min,
                               std::uint64_t max);
// The index step places after value, wrapping (backward for a negative step); a value that is
// no member counts as index -1.
std::size_t CycleEnumIndex(const EnumMembers& members, std::uint64_t value, int step);

// Sorted once per enum: the member table never changes.
template <class T>
const EnumMembers& MembersOf() {
    static const EnumMembers members = [] {
        using U = std::underlying_type_t<T>;
        std::vector<std::uint64_t> values;
        for (T v : Platform::EnumTraits<T>::Values()) values.push_back(static_cast<std::uint64_t>(static_cast<U>(v)));
        return SortEnumMembers(Platform::EnumTraits<T>::Names(), std::move(values));
    }();
    return members;
}

template <class T>
T EnumFromBits(std::uint64_t bits) {
    return static_cast<T>(static_cast<std::underlying_type_t<T>>(bits));
}

}  // namespace Detail

class EnumUtil {
public:
    // Strict: every ","-separated part exactly a member name (same case, nothing trimmed); the
    // names combine by bitwise or. Numbers are refused. false leaves returnValue the default.
    template <class T>
        requires std::is_enum_v<T>
    static bool TryParse(std::string_view valueToParse, T& returnValue) {
        returnValue = T{};
        std::uint64_t bits = 0;
        if (!Detail::ParseEnumNames(valueToParse, Detail::MembersOf<T>(), bits)) return false;
        returnValue = Detail::EnumFromBits<T>(bits);
        return true;
    }

    // Lenient flag sets: parts separated by "|" (or ","), each a member name in any letter case
    // or a number, blanks around it ignored, combined by bitwise or. ArgumentException for a
    // part that names nothing.
    template <class T>
        requires std::is_enum_v<T>
    static T ReadEnumFlagged(std::string_view text) {
        using U = std::underlying_type_t<T>;
        std::string commas(text);
        for (char& c : commas)
            if (c == '|') c = ',';
        const std::uint64_t bits = Detail::ParseEnumLenient(
            commas, Detail::MembersOf<T>(), std::is_signed_v<U>, static_cast<std::int64_t>(std::numeric_limits<U>::min()),
            static_cast<std::uint64_t>(std::numeric_limits<U>::max()));
        return Detail::EnumFromBits<T>(bits);
    }

    // The member value places after enumValue in the member list, wrapping past the last to the
    // first (a negative value steps backward). A value that is no member counts as standing
    // just before the first member.
    template <class T>
        requires std::is_enum_v<T>
    static T AddWithCycling(T enumValue, int value = 1) {
        using U = std::underlying_type_t<T>;
        const Detail::EnumMembers& members = Detail::MembersOf<T>();
        const std::size_t index =
            Detail::CycleEnumIndex(members, static_cast<std::uint64_t>(static_cast<U>(enumValue)), value);
        return Detail::EnumFromBits<T>(members.values[index]);
    }
};

}  // namespace Kestrel
