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
#include <ranges>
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

public:
    using value_type = Ref;
    using iterator = Detail::LiveIterator<ArrayP, Ref, Detail::SlotItem>;
    using const_iterator = Detail::LiveIterator<const ArrayP, Ref, Detail::SlotItem>;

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
        auto slots = std::views::transform(items, [](const Ref& item) { return Pointer<T>{item}; });
        this->AppendRange(slots.begin(), items.size());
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
        return Base::IndexOf([&item](const Pointer<T>& slot) { return slot.Item == item; });
    }

    template <class P>
        requires ItemPredicate<P, Ref>
    int IndexOf(P&& predicate) const {
        return Base::IndexOf([&predicate](const Pointer<T>& slot) { return predicate(slot.Item); });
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

    using Enumerator = Detail::MappedEnumerator<typename Base::Enumerator, Detail::SlotItem>;

    Enumerator GetEnumerator() const noexcept { return Enumerator(*this); }

    std::string DebuggerDisplay() const { return "Count = " + std::to_string(this->Count); }

    // The array as a list of general objects. Values going in must be a T or null
    // (InvalidCastException otherwise); the searches take a value of another type as null.
    class UntypedView : public Detail::UntypedViewBase<ArrayP, Ref, Detail::SlotItem> {
    public:
        using Detail::UntypedViewBase<ArrayP, Ref, Detail::SlotItem>::UntypedViewBase;

        bool Contains(const Platform::Any& item) const { return IndexOf(item) >= 0; }
        int IndexOf(const Platform::Any& item) const {
            Ref probe;
            if (ItemTraits::TryConvert(item, probe) != ConvertResult::Ok) probe = nullptr;
            return this->array_->IndexOf(probe);
        }
        [[noreturn]] void Insert(int, const Platform::Any&) {
            throw Platform::NotImplementedException("The method or operation is not implemented.");
        }
    };

    UntypedView Untyped() noexcept { return UntypedView(*this); }
};

}  // namespace Kestrel::Collections
