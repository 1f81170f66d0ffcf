#pragma once
// Operations over dictionaries: typed reads out of a property map (text keys to values of any
// type, as a data reader produces them), integer counters, building dictionaries from
// collections, and an indented listing for logs.
//
// Numbers held as text are read in the invariant culture, whatever the device's format.

#include <concepts>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/math/numbers/Integer2.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Arithmetic.h"
#include "platform/runtime/Dictionary.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Collections::DictionaryExt {

using PropertyMap = Platform::Dictionary<std::string, Platform::Any>;
// An array inside a property map.
using PropertyList = std::vector<Platform::Any>;

namespace Detail {

// The standard number conversions of a boxed value: numbers converted (fractions to the nearest
// integer, halves to even), booleans 1 or 0, texts parsed in the invariant culture, null 0.
// A value out of range is an OverflowException, a value of any other type an InvalidCastException.
std::int32_t ToInt32(const Platform::Any& value);
std::int64_t ToInt64(const Platform::Any& value);
float ToSingle(const Platform::Any& value);

[[noreturn]] void ThrowEnumNotFound(std::string_view name);

// The value as an R: the value itself for Any, null/default for an empty box, else the exact type.
template <class R>
R Cast(const Platform::Any& value) {
    if constexpr (std::is_same_v<R, Platform::Any>) {
        return value;
    } else {
        if (!value.HasValue()) return R{};
        return R(value.As<R>());
    }
}

template <class R>
bool IsA(const Platform::Any& value) {
    if constexpr (std::is_same_v<R, Platform::Any>) return true;
    else return value.Is<R>();
}

template <class T>
concept Enumerable = requires(const T& t) {
    std::begin(t);
    std::end(t);
};

template <class T>
using ElementOf = decltype(*std::begin(std::declval<const T&>()));

// Key and value types of the pair a converter returns.
template <class P>
using PairKey = std::remove_cvref_t<decltype(std::declval<P>().first)>;
template <class P>
using PairValue = std::remove_cvref_t<decltype(std::declval<P>().second)>;

template <class T>
struct IsDictionary : std::false_type {};
template <class K, class V, class H, class E>
struct IsDictionary<Platform::Dictionary<K, V, H, E>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
std::string TextOf(const T& value) {
    if constexpr (std::is_same_v<T, Platform::Any>) return value.ToString();
    else if constexpr (std::is_convertible_v<const T&, std::string_view>) return std::string(std::string_view(value));
    else return Platform::Any(value).ToString();
}

}  // namespace Detail

// ---- Typed reads ----

// KeyNotFoundException for a missing key; null gives the default; a value of another type an
// InvalidCastException.
template <class R>
R Get(const PropertyMap& dict, const std::string& key) {
    return Detail::Cast<R>(dict.At(key));
}
// The converter's result for the value; KeyNotFoundException for a missing key.
template <class R, class Converter>
    requires std::invocable<Converter&, const Platform::Any&>
R Get(const PropertyMap& dict, const std::string& key, Converter converter) {
    return converter(dict.At(key));
}

// The value when it is an R; otherwise (missing, null, another type) the default.
template <class R>
R GetOrDefault(const PropertyMap& dict, const std::string& key) {
    const Platform::Any* value = dict.TryGet(key);
    return value != nullptr && Detail::IsA<R>(*value) ? Detail::Cast<R>(*value) : R{};
}
template <class R>
R GetOrDefault(const PropertyMap& dict, const std::string& key, R defaultValue) {
    const Platform::Any* value = dict.TryGet(key);
    return value != nullptr && Detail::IsA<R>(*value) ? Detail::Cast<R>(*value) : std::move(defaultValue);
}
// The converter's result for a present value (null included); the default when missing.
template <class R, class Converter>
    requires(std::invocable<Converter&, const Platform::Any&> && !std::convertible_to<Converter, R>)
R GetOrDefault(const PropertyMap& dict, const std::string& key, Converter converter) {
    const Platform::Any* value = dict.TryGet(key);
    return value != nullptr ? R(converter(*value)) : R{};
}

// The value must be a text naming a member of T (exact case); another name raises an
// ArgumentException. T is declared with PLATFORM_ENUM.
template <class T>
T GetEnum(const PropertyMap& dict, const std::string& key) {
    const Platform::Any& value = dict.At(key);
    if (!value.HasValue()) throw Platform::ArgumentNullException("value");
    const std::string name = value.As<std::string>();
    T result{};
    if (!Platform::EnumTraits<T>::TryParse(name, result)) Detail::ThrowEnumNotFound(name);
    return result;
}
// The default when missing; otherwise the value's text parsed as a member name of T (a boxed T
// is taken as it is). A present null is an ArgumentNullException.
template <class T>
T GetEnumOrDefault(const PropertyMap& dict, const std::string& key) {
    const Platform::Any* value = dict.TryGet(key);
    if (value == nullptr) return T{};
    if (!value->HasValue()) throw Platform::ArgumentNullException("value");
    if (const T* typed = value->TryAs<T>()) return *typed;
    const std::string name = value->ToString();
    T result{};
    if (!Platform::EnumTraits<T>::TryParse(name, result)) Detail::ThrowEnumNotFound(name);
    return result;
}

// KeyNotFoundException for a missing key; see Detail::ToInt32 for the conversion.
std::int32_t GetNumeric(const PropertyMap& dict, const std::string& key);
// 0 when missing.
std::int32_t GetNumericOrDefault(const PropertyMap& dict, const std::string& key);
// 0 when missing; the value's text form parsed as a 64-bit integer (a present null is an
// ArgumentNullException).
std::int64_t GetLong(const PropertyMap& dict, const std::string& key);
// 0 when missing; the value converted to a float in the invariant culture.
float GetScalar(const PropertyMap& dict, const std::string& key);
float GetScalarOrDefault(const PropertyMap& dict, const std::string& key, float defaultValue = 0.0f);
// 0 when missing; a stored 64-bit integer unchanged, anything else converted (null gives 0).
std::int64_t GetOrDefaultTime(const PropertyMap& dict, const std::string& key);
// KeyNotFoundException for a missing key; the value must be a text in Integer2's form.
Integer2 GetInteger2(const PropertyMap& dict, const std::string& key);

// ---- Counters and building ----

// Adds value to the counter under key (0 when missing), wrapping in 32 bits.
template <class TKey, class H, class E>
void AddValue(Platform::Dictionary<TKey, std::int32_t, H, E>& dictionary, const std::type_identity_t<TKey>& key,
              std::int32_t value) {
    std::int32_t* current = dictionary.TryGet(key);
    if (current != nullptr) *current = Platform::WrapAdd(*current, value);
    else dictionary.Add(key, value);
}

// A new dictionary of converter(element) pairs (std::pair<K, V>) in enumeration order; two
// pairs with the same key raise a DuplicateKeyException. The input may be an array, a sequence
// or a dictionary (its elements are its key-value pairs).
template <class Input, class Converter>
    requires Detail::Enumerable<Input>
auto ToDictionary(const Input& input, Converter converter) {
    using P = std::invoke_result_t<Converter&, Detail::ElementOf<Input>>;
    Platform::Dictionary<Detail::PairKey<P>, Detail::PairValue<P>> result;
    for (const auto& element : input) {
        auto pair = converter(element);
        result.Add(std::move(pair.first), std::move(pair.second));
    }
    return result;
}
// Nothing for a null input.
template <class Input, class Converter>
    requires Detail::Enumerable<Input>
auto ToDictionary(const Input* input, Converter converter) -> std::optional<decltype(ToDictionary(*input, converter))> {
    if (input == nullptr) return std::nullopt;
    return ToDictionary(*input, std::move(converter));
}

// Folds elements into one entry per key: for each element, key = keyCallback(element), and the
// entry becomes valueCallback(element, std::pair(key, current)), current being the value built
// so far (V{} at first). V is named by the caller.
template <class V, class Input, class KeyCallback, class ValueCallback>
    requires Detail::Enumerable<Input>
auto ToDictionary(const Input& input, KeyCallback keyCallback, ValueCallback valueCallback) {
    using K = std::remove_cvref_t<std::invoke_result_t<KeyCallback&, Detail::ElementOf<Input>>>;
    Platform::Dictionary<K, V> result;
    for (const auto& element : input) {
        K key = keyCallback(element);
        const V* existing = result.TryGet(key);
        const std::pair<K, V> current(key, existing != nullptr ? *existing : V{});
        result.Set(std::move(key), valueCallback(element, current));
    }
    return result;
}
template <class V, class Input, class KeyCallback, class ValueCallback>
    requires Detail::Enumerable<Input>
auto ToDictionary(const Input* input, KeyCallback keyCallback, ValueCallback valueCallback)
    -> std::optional<decltype(ToDictionary<V>(*input, keyCallback, valueCallback))> {
    if (input == nullptr) return std::nullopt;
    return ToDictionary<V>(*input, std::move(keyCallback), std::move(valueCallback));
}

// ---- Listing ----

// Appends one line per key ("key:value") indented by space blanks. A nested dictionary is
// listed under "key:" one blank deeper; an array under "key:" between "[" and "]" lines, each
// element as a line of its own text (a dictionary element is listed one blank deeper first).
// When predicate(key, value) is false, the rest of that dictionary is skipped.
template <class K, class V, class H, class E, class Predicate>
void ToLogString(const Platform::Dictionary<K, V, H, E>& dictionary, std::string& stringBuilder, Predicate predicate,
                 int space = 0) {
    const std::string indent(static_cast<std::size_t>(space < 0 ? 0 : space), ' ');
    constexpr bool kNestedMaps = std::is_invocable_r_v<bool, Predicate&, const std::string&, const Platform::Any&>;
    for (const auto& [key, value] : dictionary) {
        if (!predicate(key, value)) return;
        const std::string head = indent + Detail::TextOf(key) + ":";
        if constexpr (Detail::IsDictionary<V>::value) {
            stringBuilder += head + "\n";
            ToLogString(value, stringBuilder, predicate, space + 1);
            continue;
        } else if constexpr (std::is_same_v<V, Platform::Any> && kNestedMaps) {
            if (const PropertyMap* nested = value.template TryAs<PropertyMap>()) {
                stringBuilder += head + "\n";
                ToLogString(*nested, stringBuilder, predicate, space + 1);
                continue;
            }
            if (const PropertyList* list = value.template TryAs<PropertyList>()) {
                stringBuilder += head + "\n" + indent + "[\n";
                for (const Platform::Any& element : *list) {
                    if (const PropertyMap* nested = element.TryAs<PropertyMap>())
                        ToLogString(*nested, stringBuilder, predicate, space + 1);
                    stringBuilder += element.ToString() + "\n";
                }
                stringBuilder += indent + "]\n";
                continue;
            }
        } else if constexpr (Detail::IsVector<V>::value) {
            stringBuilder += head + "\n" + indent + "[\n";
            for (const auto& element : value) stringBuilder += Detail::TextOf(element) + "\n";
            stringBuilder += indent + "]\n";
            continue;
        }
        stringBuilder += head + Detail::TextOf(value) + "\n";
    }
}
template <class K, class V, class H, class E, class Predicate>
    requires(!std::is_same_v<std::remove_cvref_t<Predicate>, std::string>)
std::string ToLogString(const Platform::Dictionary<K, V, H, E>& dictionary, Predicate predicate, int space = 0) {
    std::string text;
    ToLogString(dictionary, text, std::move(predicate), space);
    return text;
}

}  // namespace Kestrel::Collections::DictionaryExt
