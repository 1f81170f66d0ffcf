#pragma once
// A growable array of references searched by identity: built on Array<Pointer<T>>, seen from
// outside as a list of std::shared_ptr<T>. Its searches never call the items' own equality, so
// two distinct but equal objects are two different items.
//
// The indexer, Capacity, Pop, RemoveAt, SwapRemove by index, the clearing and copying between
// arrays, Last and ToArray are the base's and work on the Pointer<T> slots (the reference of
// slot i is Items[i].Item); the operations declared here take and give the references.

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/core/collections/Array.h"
#include "foundation/core/collections/ItemTraits.h"
#include "foundation/core/collections/Pointer.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Collections {

template <class T>
class ArrayP : public Array<Pointer<T>> {
    using Base = Array<Pointer<T>>;
    using Ref = std::shared_ptr<T>;

    template <bool Const>
    class Iter;

public:
    using value_type = Ref;
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    explicit ArrayP(int capacity = 16) : Base(capacity) {}

    using Base::AddRange;
    using Base::CopyTo;
    using Base::SwapRemove;

    void Add(Ref item) { Base::Add(Pointer<T>{std::move(item)}); }

    // Appends without growing: the caller makes sure that a free slot exists (else
    // IndexOutOfRangeException and nothing is appended).
    void AddUnchecked(Ref item) {
        const int count = this->LiveCount();
        this->Slot(count).Item = std::move(item);
        this->Count = count + 1;
    }

    void AddRange(const std::vector<Ref>& items) {
        const int count = this->LiveCount();
        const long long total = count + static_cast<long long>(items.size());
        if (this->Capacity() < total) {
            if (total > Detail::MaxCapacity) throw Platform::OverflowException("Array capacity above 2^30.");
            this->Increase(static_cast<int>(total));
        }
        for (std::size_t i = 0; i < items.size(); ++i) this->Items[static_cast<std::size_t>(count) + i].Item = items[i];
        this->Count = static_cast<int>(total);
    }

    void Insert(int index, Ref item) { Base::Insert(index, Pointer<T>{std::move(item)}); }

    bool Remove(const Ref& item) {
        const int index = IndexOf(item);
        if (index < 0) return false;
        Base::RemoveAt(index);
        return true;
    }

    void SwapRemove(const Ref& item) {
        const int index = IndexOf(item);
        if (index >= 0) Base::SwapRemove(index);
    }

    int IndexOf(const Ref& item) const {
        const int count = this->LiveCount();
        for (int i = 0; i < count; ++i)
            if (this->Items[static_cast<std::size_t>(i)].Item == item) return i;
        return -1;
    }

    template <class P>
        requires ItemPredicate<P, Ref>
    int IndexOf(P&& predicate) const {
        const int count = this->LiveCount();
        for (int i = 0; i < count; ++i)
            if (predicate(this->Items[static_cast<std::size_t>(i)].Item)) return i;
        return -1;
    }

    bool Contains(const Ref& item) const { return IndexOf(item) >= 0; }

    // destinationArray[startIndex + i] = Items[i].Item; a destination too short fails with
    // IndexOutOfRangeException at the first item that does not fit, the ones before it copied.
    void CopyTo(std::vector<Ref>& destinationArray, int startIndex) const {
        const int count = this->LiveCount();
        for (int i = 0; i < count; ++i) {
            const long long at = static_cast<long long>(startIndex) + i;
            Platform::CheckIndex(at, destinationArray.size());
            destinationArray[static_cast<std::size_t>(at)] = this->Items[static_cast<std::size_t>(i)].Item;
        }
    }

    // ---- Enumeration of the references (Count is read at every step) ----

    iterator begin() noexcept { return iterator(this, 0); }
    const_iterator begin() const noexcept { return const_iterator(this, 0); }
    std::default_sentinel_t end() const noexcept { return {}; }

    class Enumerator {
    public:
        explicit Enumerator(const ArrayP& array) noexcept : inner_(array) {}
        bool MoveNext() { return inner_.MoveNext(); }
        const Ref& Current() const { return inner_.Current().Item; }
        [[noreturn]] void Reset() { Detail::ThrowResetNotSupported(); }
        void Dispose() noexcept {}

    private:
        typename Base::Enumerator inner_;
    };

    Enumerator GetEnumerator() const noexcept { return Enumerator(*this); }

    std::string DebuggerDisplay() const { return "Count = " + std::to_string(this->Count); }

    // The array as a list of general objects. Values going in must be a T or null
    // (InvalidCastException otherwise); the searches take a value of another type as null.
    class UntypedView {
    public:
        explicit UntypedView(ArrayP& array) noexcept : array_(&array) {}

        Platform::Any Get(int index) const { return ItemTraits::Box((*array_)[index].Item); }
        void Set(int index, const Platform::Any& value) {
            Ref item = ItemTraits::Unbox<Ref>(value);
            (*array_)[index].Item = std::move(item);
        }
        int Add(const Platform::Any& value) {
            array_->Add(ItemTraits::Unbox<Ref>(value));
            return array_->Count - 1;
        }
        bool Contains(const Platform::Any& item) const { return IndexOf(item) >= 0; }
        int IndexOf(const Platform::Any& item) const {
            Ref probe;
            if (ItemTraits::TryConvert(item, probe) != ConvertResult::Ok) probe = nullptr;
            return array_->IndexOf(probe);
        }
        [[noreturn]] void Insert(int, const Platform::Any&) {
            throw Platform::NotImplementedException("The method or operation is not implemented.");
        }
        void Remove(const Platform::Any& value) { array_->Remove(ItemTraits::Unbox<Ref>(value)); }
        void RemoveAt(int index) { array_->RemoveAt(index); }
        void Clear() { array_->Clear(); }
        void CopyTo(std::vector<Platform::Any>& array, int index) const {
            const int count = array_->LiveCount();
            if (index < 0) throw Platform::ArgumentOutOfRangeException("index");
            if (static_cast<long long>(array.size()) - index < count)
                throw Platform::ArgumentException("Destination array was not long enough.");
            for (int i = 0; i < count; ++i) {
                const auto at = static_cast<std::size_t>(i);
                array[static_cast<std::size_t>(index) + at] = ItemTraits::Box(array_->Items[at].Item);
            }
        }
        int Count() const noexcept { return array_->Count; }
        bool IsReadOnly() const noexcept { return false; }
        bool IsFixedSize() const noexcept { return false; }
        std::mutex& SyncRoot() const { return array_->SyncRoot(); }
        bool IsSynchronized() const noexcept { return false; }

        class Enumerator {
        public:
            explicit Enumerator(const ArrayP& array) noexcept : inner_(array) {}
            bool MoveNext() { return inner_.MoveNext(); }
            Platform::Any Current() const { return ItemTraits::Box(inner_.Current()); }
            [[noreturn]] void Reset() { Detail::ThrowResetNotSupported(); }
            void Dispose() noexcept {}

        private:
            typename ArrayP::Enumerator inner_;
        };
        Enumerator GetEnumerator() const noexcept { return Enumerator(*array_); }

    private:
        ArrayP* array_;
    };

    UntypedView Untyped() noexcept { return UntypedView(*this); }

private:
    template <bool Const>
    class Iter {
        using Owner = std::conditional_t<Const, const ArrayP, ArrayP>;

    public:
        using iterator_concept = std::forward_iterator_tag;
        using difference_type = std::ptrdiff_t;
        using value_type = Ref;
        using reference = std::conditional_t<Const, const Ref&, Ref&>;

        Iter() noexcept = default;
        Iter(Owner* array, int position) noexcept : array_(array), position_(position) {}

        reference operator*() const { return (*array_)[position_].Item; }
        auto operator->() const { return &(*array_)[position_].Item; }
        Iter& operator++() noexcept {
            ++position_;
            return *this;
        }
        Iter operator++(int) noexcept {
            Iter before = *this;
            ++position_;
            return before;
        }
        friend bool operator==(const Iter& a, const Iter& b) noexcept {
            return a.array_ == b.array_ && a.position_ == b.position_;
        }
        friend bool operator==(const Iter& it, std::default_sentinel_t) noexcept {
            return !it.array_ || it.position_ >= it.array_->Count;
        }

    private:
        Owner* array_ = nullptr;
        int position_ = 0;
    };
};

}  // namespace Kestrel::Collections
