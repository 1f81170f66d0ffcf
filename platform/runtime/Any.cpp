/*
 * Turns runtime values and types into text for the boxing code, and raises its cast errors. The
 * number overloads write culture-independent digits, and the cast error names both types through
 * the same demangling helper.
 */
#include "platform/runtime/Any.h"
#include "platform/runtime/NumberFormat.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <cxxabi.h>

#include "platform/runtime/Utf16.h"

namespace Platform::detail {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so the unique_ptr must release it with std::free,
    // not delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string InvariantText(std::int64_t value) {
    char buf[24];
    // The longest value, -9223372036854775808, takes 20 characters, so 24 always suffice and r.ec
    // needs no check. No terminator is written; r.ptr marks the end.
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string InvariantText(std::uint64_t value) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string InvariantText(double value, bool singlePrecision) {
    // The general form of the original runtime: 7 significant digits for float, 15 for double.
    return singlePrecision ? FormatNumber(static_cast<float>(value), {}, Culture::Invariant())
                           : FormatNumber(value, {}, Culture::Invariant());
}

std::string CharText(char32_t c) { return EncodeUtf8(c); }

void ThrowInvalidCast(const std::type_info* from, const std::type_info& to) {
    if (!from) throw InvalidCastException("Null object cannot be converted to a value type.");
    throw InvalidCastException("Unable to cast object of type '" + TypeName(*from) + "' to type '" + TypeName(to) + "'.");
}

}  // namespace Platform::detail
