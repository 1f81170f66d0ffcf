#pragma once
// A priority queue kept as a binary heap in the library's Array: slot 0 is the top, the children
// of slot k are slots 2k + 1 and 2k + 2. The sorter orders the entries (negative when the first
// belongs nearer the top, so the top is a smallest entry); the comparer tells whether two values
// are the same entry and serves only UpdateItem.

#include <functional>
#include <utility>

#include "foundation/core/collections/Array.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Collections {

template <class T>
class Heap {
public:
    using Comparer = std::function<bool(const T&, const T&)>;
    using Sorter = std::function<int(const T&, const T&)>;

    Heap(Comparer comparer, Sorter sorter) : _array(16), _comparer(std::move(comparer)), _sorter(std::move(sorter)) {
        Platform::ThrowIfNull(_comparer, "comparer");
        Platform::ThrowIfNull(_sorter, "sorter");
    }

    int Count() const noexcept { return _array.Count; }

    void Push(T item) {
        _array.Add(std::move(item));
        _siftdown(0, _array.Count - 1);
    }

    // The top entry, removed; the default when the heap is empty. The vacated slot keeps its
    // value, as the Array's Pop does. When the sorter fails, the heap keeps every entry, out of
    // order.
    T Pop() {
        T last = _array.Pop();
        if (_array.Count == 0) return last;
        T top = std::move(_array[0]);
        _array[0] = std::move(last);
        try {
            _siftup(0);
        } catch (...) {
            _array.Add(std::move(top));  // a slot just freed: no allocation
            throw;
        }
        return top;
    }

    // Empties the heap; the slots and the capacity are kept.
    void Clear() noexcept { _array.Count = 0; }

    // Restores the order after the caller changed the sort key of item, the first entry the
    // comparer matches. ArgumentException, with the heap unchanged, when none matches.
    void UpdateItem(const T& item) {
        int pos = -1;
        for (int i = 0; i < _array.Count; ++i)
            if (_comparer(_array[i], item)) {
                pos = i;
                break;
            }
        if (pos < 0) throw Platform::ArgumentException("The item is not in the heap.");
        _siftdown(0, pos);
        _siftup(pos);
    }

    // Moves the entry at pos toward the top, not above startpos; entries equal to a parent
    // stay below it.
    void _siftdown(int startpos, int pos) {
        T item = std::move(_array[pos]);
        try {
            while (pos > startpos) {
                const int parent = (pos - 1) >> 1;
                if (_sorter(item, _array[parent]) >= 0) break;
                _array[pos] = std::move(_array[parent]);
                pos = parent;
            }
        } catch (...) {
            _array[pos] = std::move(item);  // out of order, but every entry is kept
            throw;
        }
        _array[pos] = std::move(item);
    }

    // Bottom-up: the hole at pos goes down along the smaller children (the right one on a tie)
    // to a leaf, where the entry is put and then settled upward.
    void _siftup(int pos) {
        const int count = _array.Count;
        const int start = pos;
        T item = std::move(_array[pos]);
        try {
            int child = 2 * pos + 1;
            while (child < count) {
                if (child + 1 < count && _sorter(_array[child], _array[child + 1]) >= 0) ++child;
                _array[pos] = std::move(_array[child]);
                pos = child;
                child = 2 * pos + 1;
            }
        } catch (...) {
            _array[pos] = std::move(item);
            throw;
        }
        _array[pos] = std::move(item);
        _siftdown(start, pos);
    }

private:
    Array<T> _array;
    Comparer _comparer;
    Sorter _sorter;
};

}  // namespace Kestrel::Collections
