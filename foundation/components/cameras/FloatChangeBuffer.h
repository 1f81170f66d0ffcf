#pragma once
// FloatChangeBuffer: a ring of the latest values with the game time each was added at.
// GetAverage(period) is the sum (not a mean) of the values added within the last period seconds
// among the slots still held: the change over that window; callers divide by the period for a
// rate. Reset makes every held value too old to count.

#include <vector>

namespace Corvane::Lib::Util {

class FloatChangeBuffer {
public:
    // At least one slot; ArgumentOutOfRangeException otherwise.
    explicit FloatChangeBuffer(int bufferSize);

    void Add(float value);
    void Reset();
    float GetAverage(float period) const;

private:
    struct FloatChangesBufferItem {
        float Value = 0.0f;
        float Time = 0.0f;
    };

    std::vector<FloatChangesBufferItem> _items;
    int _index = 0;
};

}  // namespace Corvane::Lib::Util
