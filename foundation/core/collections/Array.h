#pragma once
// The foundation's growable array. Its storage is public: hot code indexes `Items` directly,
// fills slots and sets `Count` itself. The capacity (the size of `Items`) is a power of two that
// grows by doubling; `Items` is replaced, never resized in place, when it changes. Indices are
// checked against the capacity only, so values left in free slots (by Pop, Reset, FlushTo or a
// caller) stay reachable for reuse.
//
// Arrays are moved, never copied implicitly (Clone copies); a moved-from array is empty with
// capacity 0 and grows again on the next Add.

#include <algorithm>
#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/core/collections/ItemTraits.h"
#include "foundation/core/util/Callbacks.h"
#include "foundation/math/numbers/MathUtil.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Generator.h"
#include "platform/runtime/Sequence.h"

namespace Kestrel::Collections {

// A callable that tests one item.
template <class P, class T>
concept ItemPredicate = std::predicate<P&, const T&>;

// A callable that tests one item against a caller's context value.
template <class P, class T, class C>
concept ContextPredicate = std::predicate<P&, const T&, const C&>;

// A value to compare items with, as opposed to a predicate over them.
template <class V, class T>
concept ItemValue = std::convertible_to<const V&, T> && !ItemPredicate<V, T>;

namespace Detail {

inline constexpr long long MaxCapacity = 1LL << 30;

// Slots for a requested capacity: the next power of two of at least 1.
inline std::size_t SlotsFor(long long request) {
    if (request > MaxCapacity) throw Platform::OverflowException("Array capacity above 2^30.");
    return static_cast<std::size_t>(MathUtil::NextPowerOfTwo(static_cast<std::int32_t>(std::max(request, 1LL))));
}

[[noreturn]] inline void ThrowNotPositioned() {
    throw Platform::InvalidOperationException("Enumeration has either not started or has already finished.");
}

[[noreturn]] inline void ThrowResetNotSupported() {
    throw Platform::NotSupportedException("Specified method is not supported.");
}

// The element seen from outside in a slot of an array of Pointer slots: the reference it holds.
struct SlotItem {
    template <class S>
    auto& operator()(S& slot) const noexcept {
        return slot.Item;
    }
};

struct BoxItem {
    template <class V>
    Platform::Any operator()(const V& value) const {
        return ItemTraits::Box(value);
    }
};

// A forward iterator over the live items of an array, reading Count at every step; Project maps
// a slot to the element seen from outside.
template <class Owner, class Value, class Project>
class LiveIterator {
public:
    using iterator_concept = std::forward_iterator_tag;
    using difference_type = std::ptrdiff_t;
    using value_type = Value;
    using reference = std::conditional_t<std::is_const_v<Owner>, const Value&, Value&>;

    LiveIterator() noexcept = default;
    LiveIterator(Owner* array, int position) noexcept : array_(array), position_(position) {}

    reference operator*() const { return Project{}((*array_)[position_]); }
    auto operator->() const { return &**this; }
    LiveIterator& operator++() noexcept {
        ++position_;
        return *this;
    }
    LiveIterator operator++(int) noexcept {
        LiveIterator before = *this;
        ++position_;
        return before;
    }
    friend bool operator==(const LiveIterator& a, const LiveIterator& b) noexcept {
        return a.array_ == b.array_ && a.position_ == b.position_;
    }
    friend bool operator==(const LiveIterator& it, std::default_sentinel_t) noexcept {
        return !it.array_ || it.position_ >= it.array_->Count;
    }

private:
    Owner* array_ = nullptr;
    int position_ = 0;
};

// An enumerator that walks Inner and gives out its items mapped by Map.
template <class Inner, class Map>
class MappedEnumerator {
public:
    template <class Owner>
        requires std::constructible_from<Inner, const Owner&>
    explicit MappedEnumerator(const Owner& array) noexcept : inner_(array) {}
    bool MoveNext() { return inner_.MoveNext(); }
    decltype(auto) Current() const { return Map{}(inner_.Current()); }
    [[noreturn]] void Reset() { ThrowResetNotSupported(); }
    void Dispose() noexcept {}

private:
    Inner inner_;
};

// What the untyped views of Array and ArrayP have in common; each adds its own searches and
// Insert. Owner's elements are Value, reached from a slot through Project.
template <class Owner, class Value, class Project>
class UntypedViewBase {
public:
    explicit UntypedViewBase(Owner& array) noexcept : array_(&array) {}

    Platform::Any Get(int index) const { return ItemTraits::Box(Project{}((*array_)[index])); }
    void Set(int index, const Platform::Any& value) {
        Value item = ItemTraits::Unbox<Value>(value);
        Project{}((*array_)[index]) = std::move(item);
    }
    // The new item's index.
    int Add(const Platform::Any& value) {
        array_->Add(ItemTraits::Unbox<Value>(value));
        return array_->Count - 1;
    }
    void Remove(const Platform::Any& value) { array_->Remove(ItemTraits::Unbox<Value>(value)); }
    void RemoveAt(int index) { array_->RemoveAt(index); }
    void Clear() { array_->Clear(); }
    void CopyTo(std::vector<Platform::Any>& array, int index) const {
        const int count = array_->LiveCount();
        if (index < 0) throw Platform::ArgumentOutOfRangeException("index");
        if (static_cast<long long>(array.size()) - index < count)
            throw Platform::ArgumentException("Destination array was not long enough.");
        for (int i = 0; i < count; ++i) {
            const auto at = static_cast<std::size_t>(i);
            array[static_cast<std::size_t>(index) + at] = ItemTraits::Box(Project{}(array_->Items[at]));
        }
    }
    int Count() const noexcept { return array_->Count; }
    bool IsReadOnly() const noexcept { return false; }
    bool IsFixedSize() const noexcept { return false; }
    std::mutex& SyncRoot() const { return array_->SyncRoot(); }
    bool IsSynchronized() const noexcept { return false; }

    using Enumerator = MappedEnumerator<typename Owner::Enumerator, BoxItem>;
    Enumerator GetEnumerator() const noexcept { return Enumerator(*array_); }

protected:
    Owner* array_;
};

}  // namespace Detail

template <class T>
class Array {
    template <class, class, class>
    friend class Detail::UntypedViewBase;

public:
    using value_type = T;
    using iterator = Detail::LiveIterator<Array, T, std::identity>;
    using const_iterator = Detail::LiveIterator<const Array, T, std::identity>;

    // The backing array; its size is the capacity, every slot holds a value.
    std::vector<T> Items;
    // An offset users may keep with the array; no operation reads it.
    int Start = 0;
    // The live items are Items[0] to Items[Count - 1].
    int Count = 0;

    explicit Array(int capacity = 16) : Items(Detail::SlotsFor(capacity)) {}
    explicit Array(const std::vector<T>& array) : Items(Detail::SlotsFor(static_cast<long long>(array.size()))) {
        AddRange(array);
    }

    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;
    Array(Array&& other) noexcept
        : Items(std::move(other.Items)),
          Start(std::exchange(other.Start, 0)),
          Count(std::exchange(other.Count, 0)),
          syncRoot_(other.syncRoot_.exchange(nullptr)) {
        other.Items.clear();
    }
    Array& operator=(Array&& other) noexcept {
        if (this != &other) {
            Items = std::move(other.Items);
            other.Items.clear();
            Start = std::exchange(other.Start, 0);
            Count = std::exchange(other.Count, 0);
            syncRoot_.store(other.syncRoot_.exchange(nullptr));
        }
        return *this;
    }
    ~Array() = default;

    // ---- Capacity ----

    int Capacity() const noexcept { return static_cast<int>(Items.size()); }

    // A new backing array of at least value slots, all default; the items are not carried over
    // and Count is left as it is.
    void SetCapacity(int value) { Items = std::vector<T>(Detail::SlotsFor(value)); }

    // Grows to at least size slots, keeping the live items.
    void Increase(int size) {
        if (Capacity() >= size) return;
        Reallocate(Detail::SlotsFor(size), LiveCount());
    }

    // Grows to at least size slots without carrying anything over.
    void EnsureCapacity(int size) {
        if (Capacity() < size) SetCapacity(size);
    }

    // Count = size; grows (without carrying anything over) when the capacity is below it.
    void Resize(int size) {
        if (size < 0) throw Platform::ArgumentOutOfRangeException("size");
        EnsureCapacity(size);
        Count = size;
    }

    // Grows without carrying anything over, or else clears the free slots.
    void EnsureCapacityAndClearRest(int size) {
        if (Capacity() < size) SetCapacity(size);
        else ClearUnused();
    }

    // Grows to size slots keeping every slot (live or free), and fills the slots from Count to
    // size - 1 with new objects from constructor, in order. When already large enough, clears
    // the free slots if removeUnused is set. Count is not changed.
    template <class F>
        requires std::convertible_to<std::invoke_result_t<F&>, T>
    void EnsureSizeAndInitialize(int size, F&& constructor, bool removeUnused = false) {
        if (Capacity() < size) {
            const int from = LiveCount();
            Reallocate(Detail::SlotsFor(size), Capacity());
            for (int i = from; i < size; ++i) Items[static_cast<std::size_t>(i)] = constructor();
        } else if (removeUnused) {
            ClearUnused();
        }
    }

    // ---- Adding ----

    void Add(const T& item) { Append(item); }
    void Add(T&& item) { Append(std::move(item)); }

    // index from 0 to Count; the items from index on move one slot up.
    void Insert(int index, T item) {
        const int count = LiveCount();
        if (index < 0 || index > count) throw Platform::ArgumentOutOfRangeException("index");
        const auto at = static_cast<std::size_t>(index);
        const auto end = static_cast<std::size_t>(count);
        if (count < Capacity()) {
            std::move_backward(Items.begin() + at, Items.begin() + end, Items.begin() + end + 1);
        } else {
            std::vector<T> next(Detail::SlotsFor(2LL * Capacity()));
            MoveItems(Items.begin(), Items.begin() + at, next.begin());
            MoveItems(Items.begin() + at, Items.begin() + end, next.begin() + at + 1);
            Items = std::move(next);
        }
        Items[at] = std::move(item);
        Count = count + 1;
    }

    void AddRange(const std::vector<T>& items) { AppendRange(items.begin(), items.size()); }
    void AddRange(const Array& array) {
        AppendRange(array.Items.begin(), static_cast<std::size_t>(array.LiveCount()));
    }

    // ---- Removing and reordering ----

    // The last live item, which stays in its slot; the default value when empty.
    T Pop() {
        const int count = LiveCount();
        if (count == 0) return T();
        Count = count - 1;
        return Items[static_cast<std::size_t>(count - 1)];
    }

    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }

    // Keeps the order; the freed last slot is cleared.
    void RemoveAt(int index) {
        const int last = LiveIndex(index);
        const auto at = static_cast<std::size_t>(index);
        const auto end = static_cast<std::size_t>(last);
        std::move(Items.begin() + at + 1, Items.begin() + end + 1, Items.begin() + at);
        Items[end] = T();
        Count = last;
    }

    // The last live item takes the removed one's place; the freed last slot is cleared.
    void SwapRemove(int index) {
        const int last = LiveIndex(index);
        const auto end = static_cast<std::size_t>(last);
        if (index != last) Items[static_cast<std::size_t>(index)] = std::move(Items[end]);
        Items[end] = T();
        Count = last;
    }

    // Removes the first live item equal to item, if any. (A template so that for an array of
    // int the index form wins.)
    template <class U = T>
        requires std::same_as<U, T>
    void SwapRemove(const std::type_identity_t<U>& item) {
        const int index = IndexOf(item);
        if (index >= 0) SwapRemove(index);
    }

    // Exchanges two slots of the backing array (live or free).
    void Swap(int indexA, int indexB) {
        using std::swap;
        swap(Slot(indexA), Slot(indexB));
    }

    void Reverse() { Reverse(0, LiveCount()); }

    // Reverses the slots index to index + count - 1 of the backing array.
    void Reverse(int index, int count) {
        CheckRange(index, count, Capacity());
        std::reverse(Items.begin() + index, Items.begin() + index + count);
    }

    // ---- Clearing ----

    // Clears the live slots; Count and Start become 0.
    void Clear() {
        ClearItems();
        Count = 0;
        Start = 0;
    }

    // Clears every slot whatever startIndex is; Count and Start become 0.
    void Clear(int startIndex) {
        static_cast<void>(startIndex);
        ClearAll();
    }

    // Clears the live slots; Count is kept.
    void ClearItems() { Fill(0, LiveCount()); }

    // Empties the array and leaves the slots' values for reuse.
    void Reset() noexcept {
        Count = 0;
        Start = 0;
    }

    void ClearAll() {
        Fill(0, Capacity());
        Count = 0;
        Start = 0;
    }

    // Clears the free slots.
    void ClearUnused() { Fill(LiveCount(), Capacity()); }

    // ---- Copying ----

    // Copies the live items to the start of destination, which must already have room for
    // them; then this array is empty (its slots keep their values).
    void FlushTo(Array& destination) {
        const int count = LiveCount();
        if (destination.Capacity() < count)
            throw Platform::ArgumentException("Destination array was not long enough.");
        if (&destination != this) std::copy_n(Items.begin(), count, destination.Items.begin());
        destination.Count = count;
        Count = 0;
    }

    // Copies the live items to the start of destination, growing it when needed.
    void CopyTo(Array& destination) const {
        const int count = LiveCount();
        if (&destination == this) return;
        destination.EnsureCapacity(count);
        std::copy_n(Items.begin(), count, destination.Items.begin());
        destination.Count = count;
    }

    // Copies the live items into array from arrayIndex on.
    void CopyTo(std::vector<T>& array, int arrayIndex) const {
        const int count = LiveCount();
        if (arrayIndex < 0) throw Platform::ArgumentOutOfRangeException("arrayIndex");
        if (static_cast<long long>(array.size()) - arrayIndex < count)
            throw Platform::ArgumentException("Destination array was not long enough.");
        std::copy_n(Items.begin(), count, array.begin() + arrayIndex);
    }

    // Same capacity and live items; Start 0.
    Array Clone() const {
        Array result(Capacity());
        const int count = LiveCount();
        std::copy_n(Items.begin(), count, result.Items.begin());
        result.Count = count;
        return result;
    }

    std::vector<T> ToArray() const { return ToArray(LiveCount()); }

    // The first length slots, live or free.
    std::vector<T> ToArray(int length) const {
        if (length < 0) throw Platform::ArgumentOutOfRangeException("length");
        if (length > Capacity()) throw Platform::ArgumentException("Source array was not long enough.");
        return std::vector<T>(Items.begin(), Items.begin() + length);
    }

    // ---- Searching and access ----

    // Slot i of the backing array (checked against the capacity only).
    T& operator[](int i) { return Slot(i); }
    const T& operator[](int i) const { return Slot(i); }

    T& Last() { return Slot(Count - 1); }
    const T& Last() const { return Slot(Count - 1); }

    template <class V>
        requires ItemValue<V, T>
    int IndexOf(const V& value) const {
        const T& probe = value;
        const int count = LiveCount();
        for (int i = 0; i < count; ++i)
            if (ItemTraits::Equals(Items[static_cast<std::size_t>(i)], probe)) return i;
        return -1;
    }

    template <class P>
        requires ItemPredicate<P, T>
    int IndexOf(P&& predicate) const {
        const int count = LiveCount();
        for (int i = 0; i < count; ++i)
            if (predicate(Items[static_cast<std::size_t>(i)])) return i;
        return -1;
    }

    // The context travels as an argument, so the predicate needs no captured state.
    template <class C, class P>
        requires ContextPredicate<P, T, C>
    int IndexOf(const C& context, P&& predicate) const {
        const int count = LiveCount();
        for (int i = 0; i < count; ++i)
            if (predicate(Items[static_cast<std::size_t>(i)], context)) return i;
        return -1;
    }

    template <class P>
        requires ItemPredicate<P, T>
    bool TryIndexOf(P&& predicate, int& index) const {
        index = IndexOf(predicate);
        return index >= 0;
    }

    bool TryIndexOf(FuncCallback<T, bool>& predicate, int& index) const {
        index = IndexOf([&predicate](const T& item) { return predicate.Invoke(item); });
        return index >= 0;
    }

    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    // ---- Enumeration (live items; Count is read at every step) ----

    iterator begin() noexcept { return iterator(this, 0); }
    const_iterator begin() const noexcept { return const_iterator(this, 0); }
    std::default_sentinel_t end() const noexcept { return {}; }

    // An enumeration in the shape of the original enumerators.
    class Enumerator {
    public:
        explicit Enumerator(const Array& array) noexcept : array_(&array) {}

        bool MoveNext() {
            if (position_ == Ended) return false;
            if (position_ + 1 < array_->Count) {
                ++position_;
                return true;
            }
            position_ = Ended;
            return false;
        }
        const T& Current() const {
            if (position_ < 0) Detail::ThrowNotPositioned();
            return (*array_)[position_];
        }
        [[noreturn]] void Reset() { Detail::ThrowResetNotSupported(); }
        void Dispose() noexcept {}

    private:
        static constexpr int Ended = -2;
        const Array* array_;
        int position_ = -1;
    };

    Enumerator GetEnumerator() const noexcept { return Enumerator(*this); }

    // selector(Items[i]) for i below the Count taken when each enumeration starts. The array
    // must outlive the sequence.
    template <class F>
        requires std::invocable<F&, const T&>
    auto Select(F selector) const {
        using R = std::remove_cvref_t<std::invoke_result_t<F&, const T&>>;
        const Array* self = this;
        return Platform::Sequence<R>([self, selector]() mutable -> Platform::Generator<R> {
            const int count = self->Count;
            for (int i = 0; i < count; ++i) co_yield selector((*self)[i]);
        });
    }

    // ---- The standard list members that the ones above do not cover ----

    bool IsReadOnly() const noexcept { return false; }

    // The lock object for callers that want one; made on first request, the same ever after.
    // The array itself never locks.
    std::mutex& SyncRoot() const {
        auto root = syncRoot_.load();
        if (!root) {
            auto made = std::make_shared<std::mutex>();
            std::shared_ptr<std::mutex> expected;
            root = syncRoot_.compare_exchange_strong(expected, made) ? made : expected;
        }
        return *root;
    }
    bool IsSynchronized() const noexcept { return false; }

    // The debugger summary.
    std::string DebuggerDisplay() const { return "Count=" + std::to_string(Count); }

    // The array seen as a list of general objects: items come out boxed, values going in must
    // be a T (InvalidCastException otherwise) or null where T can hold it. The searches do not
    // convert: a value of another type matches nothing.
    class UntypedView : public Detail::UntypedViewBase<Array, T, std::identity> {
    public:
        using Detail::UntypedViewBase<Array, T, std::identity>::UntypedViewBase;

        bool Contains(const Platform::Any& item) const { return IndexOf(item) >= 0; }
        int IndexOf(const Platform::Any& item) const {
            T probe{};
            const auto converted = ItemTraits::TryConvert(item, probe);
            if (converted == ConvertResult::WrongType) return -1;
            if (converted == ConvertResult::Null && !ItemTraits::IsNullable<T>) return -1;
            return this->array_->IndexOf(probe);
        }
        void Insert(int index, const Platform::Any& value) {
            this->array_->Insert(index, ItemTraits::Unbox<T>(value));
        }
    };

    UntypedView Untyped() noexcept { return UntypedView(*this); }

protected:
    // Count after checking that it lies within the backing array.
    int LiveCount() const {
        if (Count < 0 || Count > Capacity())
            throw Platform::IndexOutOfRangeException("Count is outside the backing array.");
        return Count;
    }

    // The growth of Add: doubles the capacity from Count, keeping the live items.
    void GrowByOne() {
        const int count = LiveCount();
        Reallocate(Detail::SlotsFor(std::max(2LL * count, 1LL)), count);
    }

    T& Slot(int i) {
        Platform::CheckIndex(i, Items.size());
        return Items[static_cast<std::size_t>(i)];
    }
    const T& Slot(int i) const {
        Platform::CheckIndex(i, Items.size());
        return Items[static_cast<std::size_t>(i)];
    }

    // Appends n items read from first, growing to fit.
    template <class It>
    void AppendRange(It first, std::size_t n) {
        const int count = LiveCount();
        const long long total = count + static_cast<long long>(n);
        if (Capacity() < total) {
            std::vector<T> next(Detail::SlotsFor(total));
            std::copy_n(first, n, next.begin() + count);  // the source may be this array
            MoveItems(Items.begin(), Items.begin() + count, next.begin());
            Items = std::move(next);
        } else {
            // Without growth the source cannot overlap the free slots written here.
            std::copy_n(first, n, Items.begin() + count);
        }
        Count = static_cast<int>(total);
    }

private:
    // The index of the last live item, after checking that index is a live one.
    int LiveIndex(int index) const {
        const int count = LiveCount();
        if (index < 0 || index >= count) throw Platform::ArgumentOutOfRangeException("index");
        return count - 1;
    }

    static void CheckRange(int index, int count, int size) {
        if (index < 0) throw Platform::ArgumentOutOfRangeException("index");
        if (count < 0) throw Platform::ArgumentOutOfRangeException("count");
        if (size - index < count) throw Platform::ArgumentException("Offset and length were out of bounds.");
    }

    template <class It, class Out>
    static void MoveItems(It first, It last, Out out) {
        if constexpr (std::is_nothrow_move_assignable_v<T>) std::move(first, last, out);
        else std::copy(first, last, out);
    }

    // A new backing array of slots, with the first keep slots carried over.
    void Reallocate(std::size_t slots, int keep) {
        std::vector<T> next(slots);
        MoveItems(Items.begin(), Items.begin() + keep, next.begin());
        Items = std::move(next);
    }

    template <class U>
    void Append(U&& item) {
        const int count = LiveCount();
        if (count >= Capacity()) {
            // The item may be one of our own slots: store it before the old storage goes.
            std::vector<T> next(Detail::SlotsFor(std::max(2LL * count, 1LL)));
            next[static_cast<std::size_t>(count)] = std::forward<U>(item);
            MoveItems(Items.begin(), Items.begin() + count, next.begin());
            Items = std::move(next);
        } else {
            Items[static_cast<std::size_t>(count)] = std::forward<U>(item);
        }
        Count = count + 1;
    }

    void Fill(int from, int to) {
        for (int i = from; i < to; ++i) Items[static_cast<std::size_t>(i)] = T();
    }

    mutable std::atomic<std::shared_ptr<std::mutex>> syncRoot_;
};

// A view for debugging tools: the live items as a plain array.
template <class T>
class ArrayDebugView {
public:
    explicit ArrayDebugView(const Array<T>* collection) : collection(collection) {
        if (!collection) throw Platform::ArgumentNullException("collection");
    }

    std::vector<T> Items() const { return collection->ToArray(); }

private:
    const Array<T>* collection;
};

}  // namespace Kestrel::Collections
