#pragma once
// In-place operations on lists (std::vector) and on the library's Array: growing with defaults,
// filling, visiting, adding without duplicates, removing the first match, the last element or
// one element by swapping in the last, and keeping elements informed of their own slot.
//
// The element-index operations take elements that are references (std::shared_ptr or plain
// pointers) to an IArrayElement. They keep ArrayIndex equal to the slot of every element they
// move; a removed element keeps its last index. An element that is not at the slot its
// ArrayIndex names is refused (ArgumentException) before anything changes.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/core/collections/Array.h"
#include "foundation/core/collections/ArrayExtQueries.h"
#include "foundation/core/collections/ItemTraits.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Collections {

// An element that knows its index in the list or Array holding it.
class IArrayElement {
public:
    PLATFORM_INTERFACE(IArrayElement, "Kestrel.Collections")

    virtual ~IArrayElement() = default;
    virtual int ArrayIndex() const = 0;
    virtual void SetArrayIndex(int value) = 0;

protected:
    IArrayElement() = default;
    IArrayElement(const IArrayElement&) = default;
    IArrayElement& operator=(const IArrayElement&) = default;
};

// A reference to an IArrayElement: a std::shared_ptr or a plain pointer.
template <class T>
concept ArrayElementRef = ItemTraits::IsNullable<T> && requires(const T& element) {
    { *element } -> std::convertible_to<IArrayElement&>;
};

namespace Detail {

template <class T>
IArrayElement& ElementRef(const T& element) {
    Platform::ThrowIfNull(element, "element");
    return *element;
}

// The slot that element claims, after checking that it really is there.
template <class T, class Slot>
int SlotOf(int count, const T& element, Slot slot) {
    const int index = ElementRef(element).ArrayIndex();
    if (index < 0 || index >= count) throw Platform::ArgumentOutOfRangeException("element");
    if (!(slot(index) == element)) throw Platform::ArgumentException("The element is not at its ArrayIndex.");
    return index;
}

template <class T>
int SlotOf(const Array<T>& list, const T& element) {
    return SlotOf(list.Count, element, [&list](int i) -> const T& { return list[i]; });
}

template <class T>
int SlotOf(const std::vector<T>& list, const T& element) {
    return SlotOf(static_cast<int>(list.size()), element,
                  [&list](int i) -> const T& { return list[static_cast<std::size_t>(i)]; });
}

}  // namespace Detail

namespace ArrayExt {

// ---- Growing, filling and visiting ----

// Appends default elements until the list holds capacity of them; a longer list is left as it
// is. (EnsureCapacity of a plain array, which replaces it, has the other meaning.)
template <class T>
void EnsureListCapacity(std::vector<T>& array, int capacity) {
    if (capacity > 0 && array.size() < static_cast<std::size_t>(capacity)) array.resize(static_cast<std::size_t>(capacity));
}

// Sets the live slots to value.
template <class T>
void Fill(Array<T>& array, const T& value) {
    const T copy = value;  // value may be one of the slots
    for (int i = 0; i < array.Count; ++i) array[i] = copy;
}

template <class T>
void Fill(std::vector<T>& array, const T& value) {
    const T copy = value;
    std::fill(array.begin(), array.end(), copy);
}

// Calls callback with each element while the index is below the count, which is read again
// before every call; the callback gets a copy, so it may change the list.
template <class T, class F>
    requires std::invocable<F&, T&>
void ForEach(std::vector<T>& array, F&& callback) {
    for (std::size_t i = 0; i < array.size(); ++i) {
        T item = array[i];
        callback(item);
    }
}

// ---- Adding and removing ----

// false when an equal item is already there; otherwise appends it.
template <class T>
bool AddUnique(std::vector<T>& list, const T& item) {
    if (Contains(list, item)) return false;
    list.push_back(item);
    return true;
}

template <class T>
bool AddUnique(Array<T>& list, const T& item) {
    if (list.Contains(item)) return false;
    list.Add(item);
    return true;
}

// Removes the first element that satisfies the predicate, keeping the order of the rest.
template <class T, class P>
    requires ItemPredicate<P, T>
bool RemoveFirst(std::vector<T>& array, P&& predicate) {
    int index = -1;
    if (!TryGetIndex(array, predicate, index)) return false;
    array.erase(array.begin() + index);
    return true;
}

template <class T, class P>
    requires ItemPredicate<P, T>
bool RemoveFirst(Array<T>& array, P&& predicate) {
    const int index = array.IndexOf(predicate);
    if (index < 0) return false;
    array.RemoveAt(index);
    return true;
}

template <class T, class C, class P>
    requires ContextPredicate<P, T, C>
bool RemoveFirst(Array<T>& array, const C& context, P&& predicate) {
    const int index = array.IndexOf(context, predicate);
    if (index < 0) return false;
    array.RemoveAt(index);
    return true;
}

// The removed last element; the default when the list is empty.
template <class T>
T RemoveLast(std::vector<T>& list) {
    if (list.empty()) return T();
    T last = std::move(list.back());
    list.pop_back();
    return last;
}

// The last element takes the place of the removed one (the order is not kept).
// ArgumentOutOfRangeException for an index outside the list.
template <class T>
void SwapRemove(std::vector<T>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) throw Platform::ArgumentOutOfRangeException("index");
    const auto at = static_cast<std::size_t>(index);
    if (at != list.size() - 1) list[at] = std::move(list.back());
    list.pop_back();
}

// Swap-removes the first element equal to element, if any. (Not for a list of int, where the
// index form is meant.)
template <class T>
    requires(!std::is_same_v<T, int>)
void SwapRemove(std::vector<T>& list, const std::type_identity_t<T>& element) {
    const int index = IndexOf(list, element);
    if (index >= 0) SwapRemove(list, index);
}

template <class T>
void SwapRemove(Array<T>& list, const std::type_identity_t<T>& element) {
    list.template SwapRemove<T>(element);
}

// ---- Element indices ----

template <ArrayElementRef T>
void AddElement(std::vector<T>& list, T element) {
    Detail::ElementRef(element).SetArrayIndex(static_cast<int>(list.size()));
    list.push_back(std::move(element));
}

template <ArrayElementRef T>
void AddElement(Array<T>& list, T element) {
    Detail::ElementRef(element).SetArrayIndex(list.Count);
    list.Add(std::move(element));
}

// Removes element's slot; the later elements move down one slot and learn their new index.
template <ArrayElementRef T>
void RemoveElement(Array<T>& list, T element) {
    const int index = Detail::SlotOf(list, element);
    list.RemoveAt(index);
    for (int i = index; i < list.Count; ++i) Detail::ElementRef(list[i]).SetArrayIndex(i);
}

// Exchanges the two elements' slots and indices.
template <ArrayElementRef T>
void SwapElement(Array<T>& list, T elementA, T elementB) {
    const int a = Detail::SlotOf(list, elementA);
    const int b = Detail::SlotOf(list, elementB);
    list.Swap(a, b);
    Detail::ElementRef(elementA).SetArrayIndex(b);
    Detail::ElementRef(elementB).SetArrayIndex(a);
}

// The last element moves into element's slot and learns its new index.
template <ArrayElementRef T>
void SwapRemoveElement(Array<T>& list, T element) {
    const int index = Detail::SlotOf(list, element);
    T moved = list[list.Count - 1];
    list.SwapRemove(index);
    Detail::ElementRef(moved).SetArrayIndex(index);
}

template <ArrayElementRef T>
void SwapRemoveElement(std::vector<T>& list, T element) {
    const int index = Detail::SlotOf(list, element);
    T moved = list.back();
    SwapRemove(list, index);
    Detail::ElementRef(moved).SetArrayIndex(index);
}

}  // namespace ArrayExt
}  // namespace Kestrel::Collections
