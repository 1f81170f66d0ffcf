#pragma once
// Read-only queries over the collection kinds of the system (existence, search, first and last
// element, counts, sums) and the lazy filters and projections.
//
// Receivers: the library's Array (its live items); a std::vector, which stands for both the
// plain arrays and the lists of the original (walked by index, the size read again before every
// step); any other range as a sequence (one pass with one iterator, destroyed when the operation
// ends, also by an error). The context overloads hand the caller's value to the predicate, so
// hot callers need no capturing closure. Searches run from the first element and stop at the
// first decisive one. Equality is the items' own (ItemTraits::Equals).
//
// The lazy operations (Where, Select, SelectMany, Cast, SafeCast) read nothing until enumerated;
// every enumeration is a fresh pass that runs the predicate or selector again, and ending a
// pass (also early, or by an error) destroys the inner enumerator before the outer one. A
// container given as an lvalue is referred to, not copied, and must outlive the sequence; a
// temporary one is moved into it. Chain strings routines together into one routine.

#include <concepts>
#include <cstddef>
#include <iterator>
#include <queue>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/core/collections/Array.h"
#include "foundation/core/collections/ItemTraits.h"
#include "foundation/math/numbers/MathUtil.h"
#include "platform/engine/Routine.h"
#include "platform/runtime/Arithmetic.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Generator.h"
#include "platform/runtime/Sequence.h"

namespace Kestrel::Collections {

namespace Detail {

template <class T>
inline constexpr bool IsVector = false;
template <class T, class A>
inline constexpr bool IsVector<std::vector<T, A>> = true;

template <class S>
using ItemOf = std::ranges::range_value_t<std::remove_cvref_t<S>>;

// Visits the elements in order while visit returns true.
template <class S, class F>
void Walk(const S& sequence, F&& visit) {
    if constexpr (IsVector<S>) {
        for (std::size_t i = 0; i < sequence.size(); ++i)
            if (!visit(sequence[i])) return;
    } else {
        for (const auto& item : sequence)
            if (!visit(item)) return;
    }
}

// A sequence over the source: a Sequence is shared, an lvalue container referred to, a
// temporary one moved in.
template <class S>
Platform::Sequence<ItemOf<S>> Source(S&& source) {
    using Seq = Platform::Sequence<ItemOf<S>>;
    if constexpr (std::is_same_v<std::remove_cvref_t<S>, Seq>) return source;
    else if constexpr (std::is_lvalue_reference_v<S>) return Seq::FromRef(source);
    else return Seq::From(std::forward<S>(source));
}

[[noreturn]] inline void ThrowInvalidCast() { throw Platform::InvalidCastException("Specified cast is not valid."); }

}  // namespace Detail

template <class S>
concept Enumerable = std::ranges::input_range<std::remove_cvref_t<S>>;

namespace ArrayExt {

// ---- Existence and search ----

template <class T, class P>
    requires ItemPredicate<P, T>
bool Any(const Array<T>& array, P&& predicate) {
    return array.IndexOf(predicate) >= 0;
}

template <class T, class C, class P>
    requires ContextPredicate<P, T, C>
bool Any(const Array<T>& array, const C& context, P&& predicate) {
    return array.IndexOf(context, predicate) >= 0;
}

template <class T, class C, class P>
    requires ContextPredicate<P, T, C>
bool Any(const std::vector<T>& array, const C& context, P&& predicate) {
    for (std::size_t i = 0; i < array.size(); ++i)
        if (predicate(array[i], context)) return true;
    return false;
}

template <Enumerable S, class P>
    requires ItemPredicate<P, Detail::ItemOf<S>>
bool Any(const S& sequence, P&& predicate) {
    bool found = false;
    Detail::Walk(sequence, [&](const auto& item) { return !(found = static_cast<bool>(predicate(item))); });
    return found;
}

// True also for an empty sequence.
template <Enumerable S, class P>
    requires ItemPredicate<P, Detail::ItemOf<S>>
bool All(const S& sequence, P&& predicate) {
    bool all = true;
    Detail::Walk(sequence, [&](const auto& item) { return all = static_cast<bool>(predicate(item)); });
    return all;
}

template <class T, class V>
    requires ItemValue<V, T>
int IndexOf(const std::vector<T>& array, const V& item) {
    const T& probe = item;
    for (std::size_t i = 0; i < array.size(); ++i)
        if (ItemTraits::Equals(array[i], probe)) return static_cast<int>(i);
    return -1;
}

template <class T, class P>
    requires ItemPredicate<P, T>
int IndexOf(const std::vector<T>& array, P&& predicate) {
    for (std::size_t i = 0; i < array.size(); ++i)
        if (predicate(array[i])) return static_cast<int>(i);
    return -1;
}

template <class T, class C, class P>
    requires ContextPredicate<P, T, C>
int IndexOf(const std::vector<T>& array, const C& context, P&& predicate) {
    for (std::size_t i = 0; i < array.size(); ++i)
        if (predicate(array[i], context)) return static_cast<int>(i);
    return -1;
}

template <class T, class V>
    requires ItemValue<V, T>
bool Contains(const std::vector<T>& array, const V& item) {
    return IndexOf(array, item) >= 0;
}

template <class T, class P>
    requires ItemPredicate<P, T>
bool TryIndexOf(const std::vector<T>& array, P&& predicate, int& index) {
    index = IndexOf(array, predicate);
    return index >= 0;
}

template <class T, class C, class P>
    requires ContextPredicate<P, T, C>
bool TryIndexOf(const std::vector<T>& array, const C& context, P&& predicate, int& index) {
    index = IndexOf(array, context, predicate);
    return index >= 0;
}

template <class T, class P>
    requires ItemPredicate<P, T>
bool TryGetIndex(const std::vector<T>& list, P&& predicate, int& index) {
    return TryIndexOf(list, predicate, index);
}

// Scans from the last element down.
template <class T, class P>
    requires ItemPredicate<P, T>
int LastIndexOf(const std::vector<T>& array, P&& predicate) {
    for (std::size_t i = array.size(); i-- > 0;)
        if (predicate(array[i])) return static_cast<int>(i);
    return -1;
}

// Entry i: the index of array2[i] in array1, -1 where absent.
template <class T>
std::vector<int> IndexesOf(const std::vector<T>& array1, const std::vector<T>& array2) {
    std::vector<int> result(array2.size());
    for (std::size_t i = 0; i < array2.size(); ++i) result[i] = IndexOf(array1, array2[i]);
    return result;
}

template <class T>
bool IsInRange(const std::vector<T>& array, int index) noexcept {
    return index >= 0 && static_cast<std::size_t>(index) < array.size();
}

// The element after the first one equal to current (by current's own equality); the first
// element after the last one, and also when current is not there. ArgumentException "collection"
// for an empty collection, "current" for a null current.
template <Enumerable S>
Detail::ItemOf<S> Next(const S& collection, const std::type_identity_t<Detail::ItemOf<S>>& current) {
    using T = Detail::ItemOf<S>;
    T first{};
    bool any = false;
    Detail::Walk(collection, [&](const T& item) {
        first = item;
        any = true;
        return false;
    });
    if (!any) throw Platform::ArgumentException("collection");
    if (ItemTraits::IsNull(current)) throw Platform::ArgumentException("current");
    T next = first;
    bool found = false;
    Detail::Walk(collection, [&](const T& item) {
        if (found) {
            next = item;
            return false;
        }
        found = ItemTraits::Equals(current, item);
        return true;
    });
    return next;
}

// ---- First and last element ----

template <class T, class C, class P>
    requires ContextPredicate<P, T, C>
T FirstOrDefault(const Array<T>& array, const C& context, P&& predicate) {
    const int index = array.IndexOf(context, predicate);
    return index >= 0 ? array[index] : T();
}

template <class T, class C, class P>
    requires ContextPredicate<P, T, C>
T FirstOrDefault(const std::vector<T>& array, const C& context, P&& predicate) {
    const int index = IndexOf(array, context, predicate);
    return index >= 0 ? array[static_cast<std::size_t>(index)] : T();
}

template <Enumerable S, class P>
    requires ItemPredicate<P, Detail::ItemOf<S>>
Detail::ItemOf<S> FirstOrDefault(const S& sequence, P&& predicate) {
    Detail::ItemOf<S> result{};
    Detail::Walk(sequence, [&](const auto& item) {
        if (!predicate(item)) return true;
        result = item;
        return false;
    });
    return result;
}

template <Enumerable S>
Detail::ItemOf<S> FirstOrDefault(const S& sequence) {
    Detail::ItemOf<S> result{};
    Detail::Walk(sequence, [&](const auto& item) {
        result = item;
        return false;
    });
    return result;
}

// The first element when it is an R (by type test), else the default; only the first element
// is looked at.
template <class R, Enumerable S>
R FirstOrDefault(const S& sequence) {
    R result{};
    Detail::Walk(sequence, [&](const auto& item) {
        if (ItemTraits::TryConvert(item, result) != ConvertResult::Ok) result = R();
        return false;
    });
    return result;
}

template <Enumerable S, class P>
    requires ItemPredicate<P, Detail::ItemOf<S>>
bool TryGetFirst(const S& sequence, P&& predicate, Detail::ItemOf<S>& result) {
    bool found = false;
    result = Detail::ItemOf<S>();
    Detail::Walk(sequence, [&](const auto& item) {
        if (!predicate(item)) return true;
        result = item;
        found = true;
        return false;
    });
    return found;
}

template <class T, class C, class P>
    requires ContextPredicate<P, T, C>
bool TryGetFirst(const std::vector<T>& array, const C& context, P&& predicate, T& result) {
    const int index = IndexOf(array, context, predicate);
    result = index >= 0 ? array[static_cast<std::size_t>(index)] : T();
    return index >= 0;
}

// The last element, the default when empty.
template <class T>
T Last(const std::vector<T>& list) {
    return list.empty() ? T() : list.back();
}

template <class T>
T LastOrDefault(const std::vector<T>& list) {
    return Last(list);
}

// Scanning from the last element down, the first that satisfies.
template <class T, class P>
    requires ItemPredicate<P, T>
T LastOrDefault(const std::vector<T>& list, P&& predicate) {
    const int index = LastIndexOf(list, predicate);
    return index >= 0 ? list[static_cast<std::size_t>(index)] : T();
}

// count - 1; -1 when empty.
template <class T>
int LastIndex(const std::vector<T>& list) noexcept {
    return static_cast<int>(list.size()) - 1;
}

// The element at index when index < count, else the default.
template <class T>
T GetIndexOrDefault(const std::vector<T>& list, int index) {
    if (index < 0) throw Platform::ArgumentOutOfRangeException("index");
    return static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : T();
}

// The element at index clamped to the array; the default when the array is empty.
template <class T>
T GetSafe(const std::vector<T>& array, int index) {
    if (array.empty()) return T();
    return array[static_cast<std::size_t>(MathUtil::Clamp(index, 0, static_cast<int>(array.size()) - 1))];
}

// The element at lastIndex modulo the length (DivideByZeroException for an empty array,
// IndexOutOfRangeException for a negative lastIndex).
template <class T>
T GetLooping(const std::vector<T>& array, int lastIndex) {
    const int index = Platform::CheckedRem(lastIndex, static_cast<int>(array.size()));
    Platform::CheckIndex(index, array.size());
    return array[static_cast<std::size_t>(index)];
}

// Advances lastIndex by one, modulo the length, and gives the element there.
template <class T>
T GetNextLooping(const std::vector<T>& array, int& lastIndex) {
    const int index = Platform::CheckedRem(Platform::WrapAdd(lastIndex, 1), static_cast<int>(array.size()));
    Platform::CheckIndex(index, array.size());
    lastIndex = index;
    return array[static_cast<std::size_t>(index)];
}

// The dequeued element, the default when the queue is empty.
template <class T, class Container>
T TryDequeue(std::queue<T, Container>& queue) {
    if (queue.empty()) return T();
    T result = std::move(queue.front());
    queue.pop();
    return result;
}

template <class T, class Container>
bool TryDequeue(std::queue<T, Container>& queue, T& result) {
    if (queue.empty()) {
        result = T();
        return false;
    }
    result = std::move(queue.front());
    queue.pop();
    return true;
}

// ---- Counts and sums ----

// Counts by enumerating, also when the sequence knows its size.
template <Enumerable S>
int Count(const S& sequence) {
    int count = 0;
    Detail::Walk(sequence, [&](const auto&) {
        count = Platform::WrapAdd(count, 1);
        return true;
    });
    return count;
}

template <Enumerable S, class P>
    requires ItemPredicate<P, Detail::ItemOf<S>>
int Count(const S& sequence, P&& predicate) {
    int count = 0;
    Detail::Walk(sequence, [&](const auto& item) {
        if (predicate(item)) count = Platform::WrapAdd(count, 1);
        return true;
    });
    return count;
}

// The length of a plain array.
template <class T>
int Count(const std::vector<T>& array) noexcept {
    return static_cast<int>(array.size());
}

// The sum of the selector's values in index order, in its number type (32-bit integer sums
// wrap on overflow).
template <class T, class F, class R = std::invoke_result_t<F&, const T&>>
    requires(std::same_as<R, int> || std::same_as<R, float> || std::same_as<R, double>)
R Sum(const std::vector<T>& array, F&& selector) {
    R sum = 0;
    for (std::size_t i = 0; i < array.size(); ++i) {
        if constexpr (std::same_as<R, int>) sum = Platform::WrapAdd(sum, selector(array[i]));
        else sum += selector(array[i]);
    }
    return sum;
}

// ---- Lazy filters and projections ----

template <Enumerable S, class P>
    requires ItemPredicate<P, Detail::ItemOf<S>>
Platform::Sequence<Detail::ItemOf<S>> Where(S&& enumerable, P predicate) {
    using T = Detail::ItemOf<S>;
    return Platform::Sequence<T>(
        [source = Detail::Source(std::forward<S>(enumerable)), predicate]() mutable -> Platform::Generator<T> {
            for (const T& item : source)
                if (predicate(item)) co_yield item;
        });
}

// The elements that are of type R (by type test), as R; nulls and other types are skipped.
template <class R, Enumerable S>
Platform::Sequence<R> Where(S&& enumerable) {
    using T = Detail::ItemOf<S>;
    return Platform::Sequence<R>(
        [source = Detail::Source(std::forward<S>(enumerable))]() mutable -> Platform::Generator<R> {
            for (const T& item : source) {
                R cast{};
                if (ItemTraits::TryConvert(item, cast) == ConvertResult::Ok) co_yield cast;
            }
        });
}

// The elements that are of type R and satisfy the predicate.
template <class R, Enumerable S, class P>
    requires ItemPredicate<P, R>
Platform::Sequence<R> Where(S&& enumerable, P predicate) {
    using T = Detail::ItemOf<S>;
    return Platform::Sequence<R>(
        [source = Detail::Source(std::forward<S>(enumerable)), predicate]() mutable -> Platform::Generator<R> {
            for (const T& item : source) {
                R cast{};
                if (ItemTraits::TryConvert(item, cast) == ConvertResult::Ok && predicate(cast)) co_yield cast;
            }
        });
}

template <Enumerable S, class F>
    requires std::invocable<F&, const Detail::ItemOf<S>&>
auto Select(S&& enumerable, F predicate) {
    using T = Detail::ItemOf<S>;
    using R = std::remove_cvref_t<std::invoke_result_t<F&, const T&>>;
    return Platform::Sequence<R>(
        [source = Detail::Source(std::forward<S>(enumerable)), predicate]() mutable -> Platform::Generator<R> {
            for (const T& item : source) co_yield predicate(item);
        });
}

template <Enumerable S, class C, class F>
    requires std::invocable<F&, const Detail::ItemOf<S>&, const C&>
auto Select(S&& enumerable, C context, F predicate) {
    using T = Detail::ItemOf<S>;
    using R = std::remove_cvref_t<std::invoke_result_t<F&, const T&, const C&>>;
    return Platform::Sequence<R>([source = Detail::Source(std::forward<S>(enumerable)), context = std::move(context),
                                  predicate]() mutable -> Platform::Generator<R> {
        for (const T& item : source) co_yield predicate(item, std::as_const(context));
    });
}

// Every element of the sequence returned for the first element, then of the second's, and so
// on; the next source element is read only when the current inner sequence is exhausted.
template <Enumerable S, class F>
    requires std::invocable<F&, const Detail::ItemOf<S>&> &&
             Enumerable<std::invoke_result_t<F&, const Detail::ItemOf<S>&>>
auto SelectMany(S&& enumerable, F predicate) {
    using T = Detail::ItemOf<S>;
    using R = Detail::ItemOf<std::invoke_result_t<F&, const T&>>;
    return Platform::Sequence<R>(
        [source = Detail::Source(std::forward<S>(enumerable)), predicate]() mutable -> Platform::Generator<R> {
            for (const T& item : source) {
                auto inner = predicate(item);
                for (const R& value : inner) co_yield value;
            }
        });
}

// Each element converted to T by type test: a null passes as null (InvalidCastException when
// T cannot hold it), an element of another type is an InvalidCastException when reached.
template <class T, Enumerable S>
Platform::Sequence<T> Cast(S&& enumerable) {
    using E = Detail::ItemOf<S>;
    return Platform::Sequence<T>(
        [source = Detail::Source(std::forward<S>(enumerable))]() mutable -> Platform::Generator<T> {
            for (const E& item : source) {
                T cast{};
                const ConvertResult converted = ItemTraits::TryConvert(item, cast);
                if (converted == ConvertResult::WrongType) Detail::ThrowInvalidCast();
                if (converted == ConvertResult::Null && !ItemTraits::IsNullable<T>) Detail::ThrowInvalidCast();
                co_yield cast;
            }
        });
}

// Only the elements of type T; nulls are skipped.
template <class T, Enumerable S>
Platform::Sequence<T> SafeCast(S&& enumerable) {
    return Where<T>(std::forward<S>(enumerable));
}

// One routine that runs the routine selected for each element in turn: while a routine yields,
// the chain yields the same on each of its own steps; when it ends, the next element's routine
// starts in that same step. Null routines are skipped.
template <Enumerable S, class F>
    requires std::convertible_to<std::invoke_result_t<F&, const Detail::ItemOf<S>&>, Platform::Routine>
Platform::Routine Chain(S&& array, F selector) {
    return [](Platform::Sequence<Detail::ItemOf<S>> source, F select) -> Platform::Routine {
        for (const auto& item : source) {
            Platform::Routine routine = select(item);
            if (!routine) continue;
            while (routine.MoveNext()) co_yield routine.Current();
        }
    }(Detail::Source(std::forward<S>(array)), std::move(selector));
}

}  // namespace ArrayExt
}  // namespace Kestrel::Collections
