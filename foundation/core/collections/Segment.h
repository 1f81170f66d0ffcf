#pragma once
// A window onto a plain array: Array, Start and Count. The array is shared, so several segments
// (and their copies) may write into one buffer, each from its own Start; copying a segment
// copies the window, not the elements.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/runtime/Exceptions.h"

namespace Kestrel {

template <class T>
struct Segment {
    std::shared_ptr<std::vector<T>> Array;
    int Start = 0;
    int Count = 0;

    // No array.
    Segment() = default;

    // A new array of length default elements, Start 0, Count 0.
    explicit Segment(int length) : Array(std::make_shared<std::vector<T>>(CheckedLength(length))) {}

    // The whole of array, which the segment shares.
    explicit Segment(std::shared_ptr<std::vector<T>> array) : Array(std::move(array)) {
        Platform::ThrowIfNull(Array, "array");
        Count = Length();
    }

    // The room from Start to the end of the array.
    int CountFromStart() const { return Length() - Start; }

    // A new array of exactly count default elements when the array is shorter; nothing is
    // carried over. Start and Count stay.
    void EnsureCapacity(int count) {
        if (Length() < count) Array = std::make_shared<std::vector<T>>(CheckedLength(count));
    }

    // A new array of Start + count elements, the whole old array copied to its beginning, when
    // fewer than count elements fit from Start on. Start and Count stay.
    void EnsureCapacityFromStart(int count) {
        if (CountFromStart() >= count) return;
        const long long length = static_cast<long long>(Start) + count;
        if (length > 0x7fffffffLL) throw Platform::OverflowException("Array dimensions exceeded supported range.");
        auto grown = std::make_shared<std::vector<T>>(CheckedLength(static_cast<int>(length)));
        std::copy(Array->begin(), Array->end(), grown->begin());
        Array = std::move(grown);
    }

    // A new array of the Count elements from Start. ArgumentException when they do not lie
    // inside the array.
    std::vector<T> ToArray() const {
        const int length = Length();
        if (Start < 0 || Count < 0 || Start > length - Count)
            throw Platform::ArgumentException("Offset and length were out of bounds for the array.");
        return std::vector<T>(Array->begin() + Start, Array->begin() + Start + Count);
    }

private:
    int Length() const {
        Platform::ThrowIfNull(Array, "Array");
        return static_cast<int>(Array->size());
    }

    static std::size_t CheckedLength(int length) {
        if (length < 0) throw Platform::OverflowException("Arithmetic operation resulted in an overflow.");
        return static_cast<std::size_t>(length);
    }
};

}  // namespace Kestrel
