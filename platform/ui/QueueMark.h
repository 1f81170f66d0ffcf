#pragma once
// A flag that an object is waiting in one of the UI's queues. A copy of the object (Instantiate)
// is in no queue, so copying the flag gives false.

namespace Platform::Detail {

struct QueueMark {
    bool set = false;

    QueueMark() = default;
    QueueMark(const QueueMark&) noexcept {}
    QueueMark& operator=(const QueueMark&) noexcept { return *this; }
};

}  // namespace Platform::Detail
