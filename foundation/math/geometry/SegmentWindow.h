#pragma once
// Checked access to the part of a segment's array that a builder writes: count elements from
// the segment's Start plus an offset. The builders check their whole write before the first
// element changes, so a buffer that is too short is refused, never overrun or half written.

#include <cstdint>
#include <span>

#include "foundation/core/collections/Segment.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Engine {

// The elements [Start + offset, Start + offset + count) of the segment's array.
// ArgumentNullException without an array, IndexOutOfRangeException when they do not all lie
// inside it.
template <class T>
std::span<T> SegmentWindow(const Segment<T>& segment, long long offset, long long count) {
    Platform::ThrowIfNull(segment.Array, "segment");
    const long long first = static_cast<long long>(segment.Start) + offset;
    const long long length = static_cast<long long>(segment.Array->size());
    if (first < 0 || count < 0 || count > length - first)
        throw Platform::IndexOutOfRangeException("Index was outside the bounds of the array.");
    return std::span<T>(segment.Array->data() + first, static_cast<std::size_t>(count));
}

template <class T>
std::span<T> SegmentWindow(const Segment<T>& segment, long long count) {
    return SegmentWindow(segment, 0, count);
}

}  // namespace Kestrel::Engine
