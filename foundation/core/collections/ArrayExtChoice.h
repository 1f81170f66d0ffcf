#pragma once
// Random picks, shuffles, in-place sorting, element moves and best-by searches.
//
// Receivers as in ArrayExtQueries.h: a std::vector stands for the plain arrays and the lists of
// the original; an indexable list is any collection with a count and read-write access by index
// (a std::vector, the library's Array over its live items, a std::deque, ...). Every random index
// comes from the engine random's integer range [0, n), so tests script the draws. The forms
// whose receivers the original checked for null also take a pointer, which may be null.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/core/collections/Array.h"
#include "foundation/core/collections/ArrayExtConversions.h"
#include "foundation/core/collections/ArrayExtQueries.h"
#include "foundation/core/collections/ItemTraits.h"
#include "foundation/core/util/Callbacks.h"
#include "platform/engine/Random.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Collections {

namespace Detail {

template <class L>
concept HasCountField = requires(const L& list) {
    { list.Count } -> std::convertible_to<int>;
    { list.Capacity() } -> std::convertible_to<int>;
};

template <class L>
concept IndexableList = (HasCountField<L> || requires(const L& list) { std::size(list); }) &&
                        requires(L& list) { list[0] = list[0]; };

template <class L>
using ElementOf = std::remove_cvref_t<decltype(std::declval<L&>()[0])>;

// The count of an indexable list; an Array's Count is checked against its backing array.
template <class L>
int ListCount(const L& list) {
    if constexpr (HasCountField<L>) {
        if (list.Count < 0 || list.Count > list.Capacity())
            throw Platform::IndexOutOfRangeException("Count is outside the backing array.");
        return list.Count;
    } else {
        return static_cast<int>(std::size(list));
    }
}

template <class L>
decltype(auto) At(L& list, int index) {
    if constexpr (HasCountField<std::remove_const_t<L>>) return list[index];
    else return list[static_cast<std::size_t>(index)];
}

inline int RandomIndex(int count) { return Platform::Random::Range(0, count); }

// The same object: references by identity, never by value.
template <class T>
bool SameObject(const T& a, const T& b) noexcept {
    if constexpr (std::is_same_v<T, Platform::Any>) return Platform::Any::ReferenceEquals(a, b);
    else return a == b;
}

template <class T, class S>
bool ContainsEqual(const S& items, const T& item) {
    for (const auto& x : items)
        if (ItemTraits::Equals<T>(x, item)) return true;
    return false;
}

template <class F>
inline constexpr bool IsNullableCallable = std::is_pointer_v<F>;
template <class R, class... A>
inline constexpr bool IsNullableCallable<std::function<R(A...)>> = true;

// A callable that can be empty (std::function, a function pointer) must not be.
template <class F>
void ThrowIfEmpty(const F& callable, const char* name) {
    if constexpr (IsNullableCallable<F>) Platform::ThrowIfNull(callable, name);
}

template <class L>
void CheckListIndex(const L& list, int index) {
    Platform::CheckIndex(index, ListCount(list));
}

// Hoare partition around the middle element's value. The scans are bounded by the range, so
// an inconsistent comparer cannot lead them outside it; the smaller part is sorted by
// recursion and the larger one by iteration, so the depth stays logarithmic.
template <class L, class C>
void QuicksortRange(L& elements, int left, int right, C& comparer) {
    using std::swap;
    while (left < right) {
        const ElementOf<L> pivot = At(elements, left + (right - left) / 2);
        int i = left;
        int j = right;
        while (i <= j) {
            while (i < right && comparer(std::as_const(At(elements, i)), pivot) < 0) ++i;
            while (j > left && comparer(std::as_const(At(elements, j)), pivot) > 0) --j;
            if (i <= j) {
                if (i != j) swap(At(elements, i), At(elements, j));
                ++i;
                --j;
            }
        }
        if (j - left < right - i) {
            if (left < j) QuicksortRange(elements, left, j, comparer);
            left = i;
        } else {
            if (i < right) QuicksortRange(elements, i, right, comparer);
            right = j;
        }
    }
}

// The element type of a best-by search over an Array of A: T, or A itself for T = void.
template <class T, class A>
using BestOf = std::conditional_t<std::is_void_v<T>, A, T>;

// Walks the live elements of type BestOf<T, A> (others and nulls skipped) and keeps the last
// one that accept takes.
template <class T, class A, class F>
BestOf<T, A> LastAccepted(const Array<A>& array, F&& accept) {
    BestOf<T, A> result{};
    const int count = ListCount(array);
    for (int i = 0; i < count; ++i) {
        BestOf<T, A> element{};
        if (ItemTraits::TryConvert(array[i], element) != ConvertResult::Ok) continue;
        if (accept(std::as_const(element))) result = std::move(element);
    }
    return result;
}

}  // namespace Detail

namespace ArrayExt {

// ---- Random picks ----

// A random element; the default when the array or list is empty (nothing is drawn then).
template <class T>
T Random(const std::vector<T>& list) {
    if (list.empty()) return T();
    return list[static_cast<std::size_t>(Detail::RandomIndex(static_cast<int>(list.size())))];
}

// A random element of an indexable list; InvalidOperationException when it is empty.
template <class L>
    requires Detail::IndexableList<L> && (!Detail::IsVector<L>)
Detail::ElementOf<L> Random(const L& list) {
    const int count = Detail::ListCount(list);
    if (count == 0) throw Platform::InvalidOperationException("Can not get a random element from an empty enumerable!");
    return Detail::At(list, Detail::RandomIndex(count));
}

// ArgumentNullException "list" for a null list; otherwise as for the list itself.
template <class L>
    requires Detail::IndexableList<L>
Detail::ElementOf<L> Random(const L* list) {
    Platform::ThrowIfNull(list, "list");
    return Random(*list);
}

// A random element among those for which excludePredicate is false; the default when none is
// left. One candidate is returned without a draw. The candidates are copied out of a lazy
// filter, which runs excludePredicate twice per element.
template <Enumerable S, class P>
    requires ItemPredicate<P, Detail::ItemOf<S>>
Detail::ItemOf<S> RandomExcept(const S& list, P excludePredicate) {
    using T = Detail::ItemOf<S>;
    Detail::ThrowIfEmpty(excludePredicate, "excludePredicate");
    const std::vector<T> candidates = ToArray(Where(list, [&excludePredicate](const T& item) {
        return !excludePredicate(item);
    }));
    if (candidates.empty()) return T();
    if (candidates.size() == 1) return candidates[0];
    return Random(candidates);
}

template <Enumerable S, class P>
    requires ItemPredicate<P, Detail::ItemOf<S>>
Detail::ItemOf<S> RandomExcept(const S* list, P excludePredicate) {
    Platform::ThrowIfNull(list, "list");
    return RandomExcept(*list, std::move(excludePredicate));
}

// A random element among the distinct elements of list (each value once, in the order of its
// first occurrence) that do not occur in except; the default when none is left.
template <class L, Enumerable E>
    requires Detail::IndexableList<L> && std::convertible_to<Detail::ItemOf<E>, Detail::ElementOf<L>>
Detail::ElementOf<L> RandomExcept(const L& list, const E& except) {
    using T = Detail::ElementOf<L>;
    // except is read once; the candidates follow its values in the same list.
    std::vector<T> seen;
    for (const auto& item : except) seen.push_back(item);
    const std::size_t first = seen.size();
    const int count = Detail::ListCount(list);
    for (int i = 0; i < count; ++i) {
        const T& item = Detail::At(list, i);
        if (!Detail::ContainsEqual(seen, item)) seen.push_back(item);
    }
    const auto candidates = static_cast<int>(seen.size() - first);
    if (candidates == 0) return T();
    return seen[first + static_cast<std::size_t>(Detail::RandomIndex(candidates))];
}

// ArgumentNullException "list", then "except".
template <class L, Enumerable E>
    requires Detail::IndexableList<L> && std::convertible_to<Detail::ItemOf<E>, Detail::ElementOf<L>>
Detail::ElementOf<L> RandomExcept(const L* list, const E* except) {
    Platform::ThrowIfNull(list, "list");
    Platform::ThrowIfNull(except, "except");
    return RandomExcept(*list, *except);
}

// A random element that is not the very object item (by identity; an equal copy is not
// excluded); the default when none is left.
template <class L>
    requires Detail::IndexableList<L> && ItemTraits::IsNullable<Detail::ElementOf<L>>
Detail::ElementOf<L> RandomExcept(const L& list, const std::type_identity_t<Detail::ElementOf<L>>& item) {
    using T = Detail::ElementOf<L>;
    std::vector<T> candidates;
    const int count = Detail::ListCount(list);
    for (int i = 0; i < count; ++i)
        if (!Detail::SameObject<T>(Detail::At(list, i), item)) candidates.push_back(Detail::At(list, i));
    return Random(candidates);
}

// A random element that is neither the object item1 nor the object item2.
template <class L>
    requires Detail::IndexableList<L> && ItemTraits::IsNullable<Detail::ElementOf<L>>
Detail::ElementOf<L> RandomExcept(const L& list, const std::type_identity_t<Detail::ElementOf<L>>& item1,
                                  const std::type_identity_t<Detail::ElementOf<L>>& item2) {
    using T = Detail::ElementOf<L>;
    std::vector<T> candidates;
    const int count = Detail::ListCount(list);
    for (int i = 0; i < count; ++i) {
        const T& element = Detail::At(list, i);
        if (!Detail::SameObject(element, item1) && !Detail::SameObject(element, item2)) candidates.push_back(element);
    }
    return Random(candidates);
}

template <class L>
    requires Detail::IndexableList<L> && ItemTraits::IsNullable<Detail::ElementOf<L>>
Detail::ElementOf<L> RandomExcept(const L* list, const std::type_identity_t<Detail::ElementOf<L>>& item) {
    Platform::ThrowIfNull(list, "list");
    return RandomExcept(*list, item);
}

template <class L>
    requires Detail::IndexableList<L> && ItemTraits::IsNullable<Detail::ElementOf<L>>
Detail::ElementOf<L> RandomExcept(const L* list, const std::type_identity_t<Detail::ElementOf<L>>& item1,
                                  const std::type_identity_t<Detail::ElementOf<L>>& item2) {
    Platform::ThrowIfNull(list, "list");
    return RandomExcept(*list, item1, item2);
}

// count picks without repetition of a value. An array shorter than count gives all of its
// elements in order without drawing; when it holds fewer distinct values than count, the picks
// that find no new value are the default.
template <class T>
std::vector<T> RandomRange(const std::vector<T>& list, int count) {
    if (static_cast<long long>(list.size()) < count) return list;
    std::vector<T> result;
    result.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int k = 0; k < count; ++k)
        result.push_back(RandomExcept(list, [&result](const T& item) { return Detail::ContainsEqual(result, item); }));
    return result;
}

// Picks a random element, removes the first element equal to it and returns it; the default,
// with nothing removed, for an empty list.
template <class T>
T RemoveRandom(std::vector<T>& list) {
    if (list.empty()) return T();
    T item = Random(list);
    const int index = IndexOf(list, item);
    list.erase(list.begin() + index);
    return item;
}

// ---- Ordering ----

// Fisher-Yates from the end: k >= 2 elements take k - 1 draws, fewer take none.
template <class L>
    requires Detail::IndexableList<L>
void Shuffle(L& list) {
    using std::swap;
    for (int n = Detail::ListCount(list); n > 1; --n) {
        const int j = Detail::RandomIndex(n);
        if (j != n - 1) swap(Detail::At(list, j), Detail::At(list, n - 1));
    }
}

// IndexOutOfRangeException for an index outside the collection.
template <class L>
    requires Detail::IndexableList<L>
void Swap(L& list, int index0, int index1) {
    using std::swap;
    Detail::CheckListIndex(list, index0);
    Detail::CheckListIndex(list, index1);
    if (index0 != index1) swap(Detail::At(list, index0), Detail::At(list, index1));
}

// Moves the element at oldIndex to newIndex; the others keep their order.
template <class T>
void Reorder(std::vector<T>& array, int oldIndex, int newIndex) {
    Detail::CheckListIndex(array, oldIndex);
    Detail::CheckListIndex(array, newIndex);
    const auto at = [&array](int index) { return array.begin() + index; };
    if (newIndex < oldIndex) std::rotate(at(newIndex), at(oldIndex), at(oldIndex + 1));
    else if (newIndex > oldIndex) std::rotate(at(oldIndex), at(oldIndex + 1), at(newIndex + 1));
}

// Sorts the whole collection (an Array: its live items) in place, not stably; comparer(a, b)
// is negative when a sorts before b and is always given the pivot value second.
template <class L, class C>
    requires Detail::IndexableList<L> &&
             std::convertible_to<std::invoke_result_t<C&, const Detail::ElementOf<L>&, const Detail::ElementOf<L>&>, int>
void Quicksort(L& elements, C comparer) {
    Detail::QuicksortRange(elements, 0, Detail::ListCount(elements) - 1, comparer);
}

// Sorts the inclusive range left to right; IndexOutOfRangeException for a non-empty range that
// is not inside the collection.
template <class L, class C>
    requires Detail::IndexableList<L> &&
             std::convertible_to<std::invoke_result_t<C&, const Detail::ElementOf<L>&, const Detail::ElementOf<L>&>, int>
void Quicksort(L& elements, int left, int right, C comparer) {
    if (left > right) return;
    Detail::CheckListIndex(elements, left);
    Detail::CheckListIndex(elements, right);
    Detail::QuicksortRange(elements, left, right, comparer);
}

// ---- Best-by ----

// The best element by the selector's values: the first element is the best until
// comparator(best value, candidate value) is true for a later one. The selector runs once per
// element. With "best > candidate" the result is the earliest smallest; the default when empty.
template <Enumerable S, class Sel, class Cmp>
    requires std::invocable<Sel&, const Detail::ItemOf<S>&> &&
             std::predicate<Cmp&, const std::invoke_result_t<Sel&, const Detail::ItemOf<S>&>&,
                            const std::invoke_result_t<Sel&, const Detail::ItemOf<S>&>&>
Detail::ItemOf<S> FindBest(const S& source, Sel selector, Cmp comparator) {
    using T = Detail::ItemOf<S>;
    using U = std::remove_cvref_t<std::invoke_result_t<Sel&, const T&>>;
    std::optional<T> best;
    std::optional<U> bestValue;
    for (const T& item : source) {
        U value = selector(item);
        if (!best || comparator(std::as_const(*bestValue), std::as_const(value))) {
            best = item;
            bestValue = std::move(value);
        }
    }
    return best ? std::move(*best) : T();
}

// As above; the selector also receives context.
template <Enumerable S, class C, class Sel, class Cmp>
    requires std::invocable<Sel&, const Detail::ItemOf<S>&, const C&> &&
             std::predicate<Cmp&, const std::invoke_result_t<Sel&, const Detail::ItemOf<S>&, const C&>&,
                            const std::invoke_result_t<Sel&, const Detail::ItemOf<S>&, const C&>&>
Detail::ItemOf<S> FindBest(const S& source, const C& context, Sel selector, Cmp comparator) {
    using T = Detail::ItemOf<S>;
    return FindBest(source, [&](const T& item) { return selector(item, context); }, comparator);
}

// ArgumentNullException "source" for a null source.
template <Enumerable S, class Sel, class Cmp>
    requires std::invocable<Sel&, const Detail::ItemOf<S>&>
Detail::ItemOf<S> FindBest(const S* source, Sel selector, Cmp comparator) {
    Platform::ThrowIfNull(source, "source");
    return FindBest(*source, std::move(selector), std::move(comparator));
}

template <Enumerable S, class C, class Sel, class Cmp>
    requires std::invocable<Sel&, const Detail::ItemOf<S>&, const C&>
Detail::ItemOf<S> FindBest(const S* source, const C& context, Sel selector, Cmp comparator) {
    Platform::ThrowIfNull(source, "source");
    return FindBest(*source, context, std::move(selector), std::move(comparator));
}

// The last live element for which callback returns true; the default when none.
template <class A>
A FindBest(const Array<A>& array, FuncCallback<A, bool>& callback) {
    A result{};
    const int count = Detail::ListCount(array);
    for (int i = 0; i < count; ++i)
        if (callback.Invoke(array[i])) result = array[i];
    return result;
}

// Over the live elements of type T, the last one for which callback(element, context) is true;
// the callback keeps its running best measure in context.
template <class T = void, class A, class C, class F>
    requires std::predicate<F&, const Detail::BestOf<T, A>&, C&>
Detail::BestOf<T, A> FindBest(const Array<A>& array, C& context, F callback) {
    return Detail::LastAccepted<T>(array, [&](const Detail::BestOf<T, A>& element) { return callback(element, context); });
}

// As above with a context and the by-reference contextResult.
template <class T = void, class A, class C, class CR, class F>
    requires std::predicate<F&, const Detail::BestOf<T, A>&, const C&, CR&>
Detail::BestOf<T, A> FindBest(const Array<A>& array, const C& context, CR& contextResult, F callback) {
    return Detail::LastAccepted<T>(
        array, [&](const Detail::BestOf<T, A>& element) { return callback(element, context, contextResult); });
}

// As above with three contexts.
template <class T = void, class A, class C, class C2, class C3, class CR, class F>
    requires std::predicate<F&, const Detail::BestOf<T, A>&, const C&, const C2&, const C3&, CR&>
Detail::BestOf<T, A> FindBest(const Array<A>& array, const C& context, const C2& context2, const C3& context3,
                              CR& contextResult, F callback) {
    return Detail::LastAccepted<T>(array, [&](const Detail::BestOf<T, A>& element) {
        return callback(element, context, context2, context3, contextResult);
    });
}

}  // namespace ArrayExt
}  // namespace Kestrel::Collections
