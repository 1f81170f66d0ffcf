/*
 * Keeps timed values in a fixed ring, so that adding one never allocates and a sum over a recent
 * window takes one pass over the slots.
 */
#include "foundation/components/cameras/FloatChangeBuffer.h"

#include <limits>
#include <string>

#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::Lib::Util {

FloatChangeBuffer::FloatChangeBuffer(int bufferSize) {
    if (bufferSize < 1)
        throw Platform::ArgumentOutOfRangeException("FloatChangeBuffer needs at least one slot, not " +
                                                    std::to_string(bufferSize));
    _items.resize(static_cast<std::size_t>(bufferSize));
}

void FloatChangeBuffer::Add(float value) {
    _items[static_cast<std::size_t>(_index)] = FloatChangesBufferItem{value, Platform::Time::time()};
    // The index is the next slot to write; with 30 slots it goes from 29 back to 0, where the
    // oldest value is overwritten.
    _index = (_index + 1) % static_cast<int>(_items.size());
}

void FloatChangeBuffer::Reset() {
    // The values stay; only their times change, to one before the start of a normal window.
    for (FloatChangesBufferItem& item : _items) item.Time = std::numeric_limits<float>::lowest();
    _index = 0;
}

float FloatChangeBuffer::GetAverage(float period) const {
    const float since = Platform::Time::time() - period;
    const int count = static_cast<int>(_items.size());
    float sum = 0.0f;
    // The newest first.
    for (int i = 0, slot = _index; i < count; ++i) {
        // Steps back before reading: with the index at 0, the first slot read is the last one.
        slot = slot == 0 ? count - 1 : slot - 1;
        const FloatChangesBufferItem& item = _items[static_cast<std::size_t>(slot)];
        if (item.Time >= since) sum += item.Value;
    }
    return sum;
}

}  // namespace Corvane::Lib::Util
