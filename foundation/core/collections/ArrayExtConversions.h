#pragma once
// Copies and conversions of collections, growing, shrinking and splicing of plain arrays, and
// the one-line texts of collections for logs and analytics.
//
// Plain arrays are std::vector. The operations that give "the same array when it is already
// large enough" (Reserve, ReservePowerOfTwo, Resize, EnsureSize, EnsureCapacity, SetRange,
// SetRangeOrReturnIfBigger) change the vector in place and return it, so callers may still
// assign the result back; the others leave their input alone and return a new vector.

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/core/collections/Array.h"
#include "foundation/core/collections/ArrayExtQueries.h"
#include "foundation/core/collections/ItemTraits.h"
#include "platform/runtime/Dictionary.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Collections {

namespace Detail {

// A range inside a plain array of the given length: negative values are
// ArgumentOutOfRangeException, a range past the end IndexOutOfRangeException.
inline void CheckSpan(int startIndex, int count, std::size_t length) {
    if (startIndex < 0) throw Platform::ArgumentOutOfRangeException("startIndex");
    if (count < 0) throw Platform::ArgumentOutOfRangeException("count");
    if (static_cast<std::size_t>(startIndex) + static_cast<std::size_t>(count) > length)
        throw Platform::IndexOutOfRangeException("Index was outside the bounds of the array.");
}

inline std::size_t CheckedSize(int size, const char* name) {
    if (size < 0) throw Platform::ArgumentOutOfRangeException(name);
    return static_cast<std::size_t>(size);
}

// A text callback whose T is taken from the array, not deduced from the callable.
template <class T>
using ToText = std::type_identity_t<std::function<std::string(const T&)>>;

template <class T>
struct EmptyHolder {
    static const std::vector<T>& Get() {
        static const std::vector<T> empty;
        return empty;
    }
};

}  // namespace Detail

namespace ArrayExt {

// ---- Conversions ----

// A new array of the elements in order. A collection that knows its size (an Array, an ArrayP,
// a sized range) is copied at once; any other sequence is enumerated twice, first to count,
// then to fill, so a lazy sequence runs its predicates twice per element.
template <Enumerable S>
std::vector<Detail::ItemOf<S>> ToArray(const S& enumerable) {
    using T = Detail::ItemOf<S>;
    if constexpr (requires(std::vector<T>& v) {
                      { enumerable.Count } -> std::convertible_to<int>;
                      enumerable.CopyTo(v, 0);
                  }) {
        std::vector<T> result(static_cast<std::size_t>(std::max(static_cast<int>(enumerable.Count), 0)));
        enumerable.CopyTo(result, 0);
        return result;
    } else if constexpr (std::ranges::sized_range<const S>) {
        std::vector<T> result;
        result.reserve(static_cast<std::size_t>(std::ranges::size(enumerable)));
        for (const T& item : enumerable) result.push_back(item);
        return result;
    } else {
        std::vector<T> result(static_cast<std::size_t>(Count(enumerable)));
        std::size_t i = 0;
        for (const T& item : enumerable) {
            Platform::CheckIndex(i, result.size());
            result[i++] = item;
        }
        return result;
    }
}

// A plain array is its own array: the result is the input, not a copy.
template <class T>
std::vector<T>& ToArray(std::vector<T>& collection) noexcept {
    return collection;
}
template <class T>
const std::vector<T>& ToArray(const std::vector<T>& collection) noexcept {
    return collection;
}
template <class T>
std::vector<T> ToArray(std::vector<T>&& collection) noexcept {
    return std::move(collection);
}

// A new list of the elements in order.
template <Enumerable S>
std::vector<Detail::ItemOf<S>> ToList(const S& enumerable) {
    std::vector<Detail::ItemOf<S>> result;
    for (const auto& item : enumerable) result.push_back(item);
    return result;
}

template <class I, class F>
    requires std::invocable<F&, const I&>
auto ConvertAll(const std::vector<I>& array, F&& action) {
    using O = std::remove_cvref_t<std::invoke_result_t<F&, const I&>>;
    std::vector<O> result;
    result.reserve(array.size());
    for (const I& item : array) result.push_back(action(item));
    return result;
}

// Each element converted to R by type test: null stays null, another type is an
// InvalidCastException.
template <class T, class R>
std::vector<R> Cast(const std::vector<T>& array) {
    std::vector<R> result(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        const ConvertResult converted = ItemTraits::TryConvert(array[i], result[i]);
        if (converted == ConvertResult::WrongType ||
            (converted == ConvertResult::Null && !ItemTraits::IsNullable<R>))
            Detail::ThrowInvalidCast();
    }
    return result;
}

// getKey(element) → element, added in index order; DuplicateKeyException for a repeated key.
template <class TValue, class FK>
    requires std::invocable<FK&, const TValue&>
auto ToDictionary(const std::vector<TValue>& collection, FK&& getKey) {
    using TKey = std::remove_cvref_t<std::invoke_result_t<FK&, const TValue&>>;
    Platform::Dictionary<TKey, TValue> result(static_cast<int>(collection.size()));
    for (const TValue& element : collection) result.Add(getKey(element), element);
    return result;
}

// getKey(element) → getValue(element).
template <class TElement, class FK, class FV>
    requires std::invocable<FK&, const TElement&> && std::invocable<FV&, const TElement&>
auto ToDictionary(const std::vector<TElement>& collection, FK&& getKey, FV&& getValue) {
    using TKey = std::remove_cvref_t<std::invoke_result_t<FK&, const TElement&>>;
    using TValue = std::remove_cvref_t<std::invoke_result_t<FV&, const TElement&>>;
    Platform::Dictionary<TKey, TValue> result(static_cast<int>(collection.size()));
    for (const TElement& element : collection) result.Add(getKey(element), getValue(element));
    return result;
}

// The list stored under key, stored first (empty) when there is none. A list held by
// shared_ptr is made; a list held by value is valid until the dictionary next changes.
template <class D, class K>
auto& GetList(D& dictionary, const K& key) {
    using V = std::remove_cvref_t<decltype(dictionary[key])>;
    V* list = nullptr;
    if constexpr (requires { dictionary.TryGet(key); }) {
        list = dictionary.TryGet(key);
        if (!list) {
            dictionary.Add(key, V());
            list = dictionary.TryGet(key);
        }
    } else {
        list = &dictionary.try_emplace(key).first->second;
    }
    if constexpr (Detail::IsSharedPtr<V>) {
        if (!*list) *list = std::make_shared<typename Detail::SharedPointee<V>::type>();
    }
    return *list;
}

// Same capacity; slots 0 to count - 1 cloned, Count = count (at most the capacity).
template <class T, class F>
    requires std::convertible_to<std::invoke_result_t<F&, const T&>, T>
Array<T> Clone(const Array<T>& array, int count, F&& cloneFunc) {
    if (count < 0 || count > array.Capacity()) throw Platform::ArgumentOutOfRangeException("count");
    Array<T> result(array.Capacity());
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) result.Items[i] = cloneFunc(array.Items[i]);
    result.Count = count;
    return result;
}

// Same capacity and Count; slot i holds cloneFunc(slot i) for the live slots.
template <class T, class F>
    requires std::convertible_to<std::invoke_result_t<F&, const T&>, T>
Array<T> Clone(const Array<T>& array, F&& cloneFunc) {
    return Clone(array, array.Count, cloneFunc);
}

// ---- New plain arrays ----

// The one shared empty array of T.
template <class T>
const std::vector<T>& Empty() {
    return Detail::EmptyHolder<T>::Get();
}

// count elements; the first min(length, count) copied.
template <class T>
std::vector<T> Clone(const std::vector<T>& array, int count) {
    std::vector<T> result(Detail::CheckedSize(count, "count"));
    std::copy_n(array.begin(), std::min(array.size(), result.size()), result.begin());
    return result;
}

template <class T>
std::vector<T> Add(const std::vector<T>& array, const std::type_identity_t<T>& value) {
    std::vector<T> result;
    result.reserve(array.size() + 1);
    result.insert(result.end(), array.begin(), array.end());
    result.push_back(value);
    return result;
}

template <class T>
std::vector<T> AddRange(const std::vector<T>& array, const std::vector<T>& values) {
    std::vector<T> result;
    result.reserve(array.size() + values.size());
    result.insert(result.end(), array.begin(), array.end());
    result.insert(result.end(), values.begin(), values.end());
    return result;
}

template <class T>
std::vector<T> InsertFirst(const std::vector<T>& array, const std::type_identity_t<T>& value) {
    std::vector<T> result;
    result.reserve(array.size() + 1);
    result.push_back(value);
    result.insert(result.end(), array.begin(), array.end());
    return result;
}

template <class T>
std::vector<T> RemoveRange(const std::vector<T>& array, int startIndex, int count) {
    Detail::CheckSpan(startIndex, count, array.size());
    std::vector<T> result;
    result.reserve(array.size() - static_cast<std::size_t>(count));
    result.insert(result.end(), array.begin(), array.begin() + startIndex);
    result.insert(result.end(), array.begin() + startIndex + count, array.end());
    return result;
}

template <class T>
std::vector<T> RemoveAt(const std::vector<T>& array, int index) {
    if (index < 0) throw Platform::ArgumentOutOfRangeException("index");
    return RemoveRange(array, index, 1);
}

// At least count elements: grown to exactly count, the old ones kept.
template <class T>
std::vector<T>& Reserve(std::vector<T>& array, int count) {
    if (count > 0 && array.size() < static_cast<std::size_t>(count)) array.resize(static_cast<std::size_t>(count));
    return array;
}

// At least count elements: grown to the next power of two, the old ones kept.
template <class T>
std::vector<T>& ReservePowerOfTwo(std::vector<T>& array, int count) {
    if (count > 0 && array.size() < static_cast<std::size_t>(count)) array.resize(Detail::SlotsFor(count));
    return array;
}

// Exactly newsize elements, the first min(length, newsize) kept.
template <class T>
std::vector<T>& Resize(std::vector<T>& array, int newsize) {
    array.resize(Detail::CheckedSize(newsize, "newsize"));
    return array;
}

// At least count elements: grown to exactly count, the old ones kept.
template <class T>
std::vector<T>& EnsureSize(std::vector<T>& array, int count) {
    return Reserve(array, count);
}

// At least capacity elements: when shorter, replaced by the next power of two of default
// elements; nothing is copied (unlike ReservePowerOfTwo).
template <class T>
std::vector<T>& EnsureCapacity(std::vector<T>& array, int capacity) {
    if (capacity > 0 && array.size() < static_cast<std::size_t>(capacity)) {
        std::vector<T> fresh(Detail::SlotsFor(capacity));
        array.swap(fresh);
    }
    return array;
}

template <class T>
std::vector<T> GetRange(const std::vector<T>& array, int startIndex, int count) {
    Detail::CheckSpan(startIndex, count, array.size());
    return std::vector<T>(array.begin() + startIndex, array.begin() + startIndex + count);
}

// Copies range into array from startIndex on, growing array to fit (its elements are kept).
template <class T>
std::vector<T>& SetRange(std::vector<T>& array, const std::vector<T>& range, int startIndex = 0) {
    const std::size_t start = Detail::CheckedSize(startIndex, "startIndex");
    if (&range == &array) {
        const std::vector<T> copy = range;
        return SetRange(array, copy, startIndex);
    }
    if (array.size() < start + range.size()) array.resize(start + range.size());
    std::copy(range.begin(), range.end(), array.begin() + static_cast<std::ptrdiff_t>(start));
    return array;
}

// When range is longer than array, array becomes a copy of range; otherwise range is copied
// over the start of array (the later elements untouched).
template <class T>
std::vector<T>& SetRangeOrReturnIfBigger(std::vector<T>& array, const std::vector<T>& range) {
    if (&range == &array) return array;
    if (range.size() > array.size()) array = range;
    else std::copy(range.begin(), range.end(), array.begin());
    return array;
}

// ---- Log strings ----

// The elements' texts joined by separator (a null element gives ""); "" when empty.
template <Enumerable S>
std::string ToLogString(const S& array, std::string_view separator = ",") {
    std::string result;
    bool first = true;
    Detail::Walk(array, [&](const auto& item) {
        if (!first) result += separator;
        first = false;
        result += ItemTraits::Text(item);
        return true;
    });
    return result;
}

// Each element's text, by optionalToString when given, joined by separator.
template <class T>
std::string ToLogString(const std::vector<T>& array, const Detail::ToText<T>& optionalToString = {},
                        std::string_view separator = ",") {
    std::string result;
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (i > 0) result += separator;
        result += optionalToString ? optionalToString(array[i]) : ItemTraits::Text(array[i]);
    }
    return result;
}

// The elements' texts joined by ", " (a comma and a blank).
template <Enumerable S>
std::string ToLogStringWithComma(const S& array) {
    return ToLogString(array, ", ");
}

// toLogCallback's text of each element joined by separator (a comma alone by default).
template <class T>
std::string ToLogStringWithComma(const std::vector<T>& array, const Detail::ToText<T>& toLogCallback,
                                 std::string_view separator = ",") {
    Platform::ThrowIfNull(toLogCallback, "toLogCallback");
    return ToLogString(array, toLogCallback, separator);
}

}  // namespace ArrayExt
}  // namespace Kestrel::Collections
