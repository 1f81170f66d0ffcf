/*
 * Keeps one mutex-guarded list of functions that Post fills and RunMainThreadWork empties a batch
 * at a time.
 */
#include "platform/engine/MainThread.h"

#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/EngineInternal.h"

namespace Platform {

namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
    // Calling an empty std::function would throw once the batch runs.
    if (!work) return;
    Queue& q = TheQueue();
    const std::lock_guard lock(q.mutex);
    q.work.push_back(std::move(work));
}

std::size_t MainThread::Pending() {
    Queue& q = TheQueue();
    const std::lock_guard lock(q.mutex);
    return q.work.size();
}

namespace Detail {

void RunMainThreadWork() {
    Queue& q = TheQueue();
    std::vector<std::function<void()>> batch;
    {
        const std::lock_guard lock(q.mutex);
        // Taking the whole list at once lets the work run unlocked, so it may call Post without
        // deadlock; what it posts lands in the emptied list.
        batch.swap(q.work);
    }
    for (const auto& work : batch) {
        try {
            work();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

void ResetMainThreadWork() noexcept {
    Queue& q = TheQueue();
    // Declared outside the lock's scope so that the functions, and whatever they captured, are
    // destroyed after the mutex is released.
    std::vector<std::function<void()>> dropped;
    {
        const std::lock_guard lock(q.mutex);
        dropped.swap(q.work);
    }
}

}  // namespace Detail

}  // namespace Platform
