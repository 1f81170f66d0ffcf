/*
 * Reads numbers and an Integer2 out of a property map by key. A read looks the key up with At,
 * which fails on a missing key, or with TryGet, which lets the read fall back to a default. Most
 * reads then hand the boxed value to a converter in Detail, which tries null, boolean, text and
 * number in turn and raises a runtime exception when nothing fits. GetLong and GetInteger2 go
 * around those converters and parse the value themselves. No state is kept between calls.
 */
#include "foundation/core/collections/DictionaryExt.h"

#include <cmath>
#include <limits>

#include "platform/runtime/NumberFormat.h"

namespace Kestrel::Collections::DictionaryExt {

namespace Detail {

namespace {

const Platform::Culture& Invariant() { return Platform::Culture::Invariant(); }

[[noreturn]] void ThrowOverflow(const char* typeName) {
    throw Platform::OverflowException(std::string("Value was either too large or too small for an ") + typeName + ".");
}

// Callers return early for an empty box, so the value here holds something whose type can be
// named.
[[noreturn]] void ThrowNotConvertible(const Platform::Any& value) {
    throw Platform::InvalidCastException("Unable to cast object of type '" + Platform::detail::TypeName(value.TypeInfo()) +
                                         "' to type 'System.IConvertible'.");
}

// A boxed built-in number as a double, a 64-bit integer or an unsigned one; false for others.
struct Number {
    // Tells which one of s, u and d carries the value; the other two stay 0.
    enum class Kind { Signed, Unsigned, Real } kind;
    std::int64_t s = 0;
    std::uint64_t u = 0;
    double d = 0;
};

template <class T>
bool Take(const Platform::Any& value, Number& n) {
    const T* p = value.TryAs<T>();
    if (p == nullptr) return false;
    if constexpr (std::is_floating_point_v<T>) n = {Number::Kind::Real, 0, 0, static_cast<double>(*p)};
    else if constexpr (std::is_signed_v<T>) n = {Number::Kind::Signed, static_cast<std::int64_t>(*p), 0, 0};
    else n = {Number::Kind::Unsigned, 0, static_cast<std::uint64_t>(*p), 0};
    return true;
}

// Plain char is a type distinct from std::int8_t and std::uint8_t, so characters are not picked up
// here; TakeChar handles them.
bool TakeNumber(const Platform::Any& value, Number& n) {
    return Take<std::int32_t>(value, n) || Take<std::int64_t>(value, n) || Take<double>(value, n) ||
           Take<float>(value, n) || Take<std::int16_t>(value, n) || Take<std::int8_t>(value, n) ||
           Take<std::uint8_t>(value, n) || Take<std::uint16_t>(value, n) || Take<std::uint32_t>(value, n) ||
           Take<std::uint64_t>(value, n);
}

bool TakeChar(const Platform::Any& value, std::int64_t& code) {
    // Going through unsigned char keeps the code non-negative where char is signed: byte 0xE9
    // gives 233, not -23.
    if (const char* c = value.TryAs<char>()) code = static_cast<unsigned char>(*c);
    else if (const char16_t* c16 = value.TryAs<char16_t>()) code = *c16;
    else if (const char32_t* c32 = value.TryAs<char32_t>()) code = *c32;
    else if (const wchar_t* w = value.TryAs<wchar_t>()) code = static_cast<std::int64_t>(*w);
    else return false;
    return true;
}

template <class I>
I ToInteger(const Platform::Any& value, const char* typeName) {
    using Limits = std::numeric_limits<I>;
    if (!value.HasValue()) return 0;
    if (const bool* b = value.TryAs<bool>()) return *b ? 1 : 0;
    if (const std::string* text = value.TryAs<std::string>()) {
        if constexpr (sizeof(I) == 4) return Platform::ParseInt32(*text, Invariant());
        else return Platform::ParseInt64(*text, Invariant());
    }
    std::int64_t code = 0;
    if (TakeChar(value, code)) {
        // A char32_t can hold up to 4294967295, which exceeds an Int32; for Int64 this test cannot
        // fire.
        if (code > Limits::max()) ThrowOverflow(typeName);
        return static_cast<I>(code);
    }
    Number n{};
    if (!TakeNumber(value, n)) ThrowNotConvertible(value);
    switch (n.kind) {
        case Number::Kind::Signed:
            if (n.s < Limits::min() || n.s > Limits::max()) ThrowOverflow(typeName);
            return static_cast<I>(n.s);
        case Number::Kind::Unsigned:
            // Compared as unsigned, so a large value cannot turn negative first: 3000000000
            // overflows an Int32 but fits an Int64.
            if (n.u > static_cast<std::uint64_t>(Limits::max())) ThrowOverflow(typeName);
            return static_cast<I>(n.u);
        case Number::Kind::Real: {
            // Nearest integer, halves to even; NaN and values beyond the range overflow.
            const double r = Platform::RoundHalfEven(n.d);
            // The upper bound is written as -min because 2^31 and 2^63 are exact doubles, while
            // the Int64 maximum would round up to 2^63 and let that value into an undefined cast.
            // For Int32, 2147483647.4 rounds to 2147483647 and passes, but 2147483647.5 rounds to
            // 2147483648 and overflows. The negated form also catches NaN, which fails both
            // comparisons.
            if (!(r >= static_cast<double>(Limits::min()) && r < -static_cast<double>(Limits::min())))
                ThrowOverflow(typeName);
            return static_cast<I>(r);
        }
    }
    ThrowNotConvertible(value);
}

}  // namespace

std::int32_t ToInt32(const Platform::Any& value) { return ToInteger<std::int32_t>(value, "Int32"); }

std::int64_t ToInt64(const Platform::Any& value) { return ToInteger<std::int64_t>(value, "Int64"); }

// Unlike ToInteger, this takes no characters: a boxed char ends in InvalidCastException. Large
// integers lose precision, so 16777217 becomes 16777216.
float ToSingle(const Platform::Any& value) {
    if (!value.HasValue()) return 0.0f;
    if (const bool* b = value.TryAs<bool>()) return *b ? 1.0f : 0.0f;
    if (const std::string* text = value.TryAs<std::string>()) return Platform::ParseFloat(*text, Invariant());
    Number n{};
    if (!TakeNumber(value, n)) ThrowNotConvertible(value);
    switch (n.kind) {
        case Number::Kind::Signed: return static_cast<float>(n.s);
        case Number::Kind::Unsigned: return static_cast<float>(n.u);
        case Number::Kind::Real: return static_cast<float>(n.d);
    }
    ThrowNotConvertible(value);
}

void ThrowEnumNotFound(std::string_view name) {
    throw Platform::ArgumentException("Requested value '" + std::string(name) + "' was not found.");
}

}  // namespace Detail

std::int32_t GetNumeric(const PropertyMap& dict, const std::string& key) { return Detail::ToInt32(dict.At(key)); }

// A present null also gives 0, through ToInt32.
std::int32_t GetNumericOrDefault(const PropertyMap& dict, const std::string& key) {
    const Platform::Any* value = dict.TryGet(key);
    return value != nullptr ? Detail::ToInt32(*value) : 0;
}

std::int64_t GetLong(const PropertyMap& dict, const std::string& key) {
    const Platform::Any* value = dict.TryGet(key);
    if (value == nullptr) return 0;
    if (!value->HasValue()) throw Platform::ArgumentNullException("value");
    // Parsing the text form means that the rounding and boolean rules of Detail::ToInt64 do not
    // apply here.
    return Platform::ParseInt64(value->ToString(), Platform::Culture::Invariant());
}

// A missing key does not throw here, unlike in GetNumeric.
float GetScalar(const PropertyMap& dict, const std::string& key) { return GetScalarOrDefault(dict, key, 0.0f); }

// The default stands in only for a missing key: with a default of 1, a present null still gives 0.
float GetScalarOrDefault(const PropertyMap& dict, const std::string& key, float defaultValue) {
    const Platform::Any* value = dict.TryGet(key);
    return value != nullptr ? Detail::ToSingle(*value) : defaultValue;
}

// A boxed 2.5 is rounded to 2, since the value goes through Detail::ToInt64 and not through its
// text as in GetLong.
std::int64_t GetOrDefaultTime(const PropertyMap& dict, const std::string& key) {
    const Platform::Any* value = dict.TryGet(key);
    return value != nullptr ? Detail::ToInt64(*value) : 0;
}

Integer2 GetInteger2(const PropertyMap& dict, const std::string& key) { return Integer2::ReadFromJson(dict.At(key)); }

}  // namespace Kestrel::Collections::DictionaryExt
