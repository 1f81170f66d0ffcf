/*
 * Hands out the installed mobile backend kit and runs the scripted fake that serves as its
 * default. A dependency check is answered inside the call when zero frames are scripted; otherwise
 * it is queued with its due frame. A frame-start hook, added by the first queued check, takes the
 * due entries out and answers them in the order asked.
 */
#include "platform/kits/MobileBackendKit.h"

#include <algorithm>
#include <exception>
#include <iterator>

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/kits/FakeMobileBackendKit.h"
#include "platform/kits/KitSlot.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {

namespace {

Detail::KitSlot<MobileBackendKit>& Slot() {
    static Detail::KitSlot<MobileBackendKit> slot([] { return std::make_shared<FakeMobileBackendKit>(); });
    return slot;
}

}  // namespace

std::shared_ptr<MobileBackendKit> MobileBackendKit::Current() { return Slot().Current(); }
void MobileBackendKit::Install(std::shared_ptr<MobileBackendKit> kit) { Slot().Install(std::move(kit)); }

std::shared_ptr<FakeMobileBackendKit> FakeMobileBackendKit::Install() {
    auto kit = std::make_shared<FakeMobileBackendKit>();
    MobileBackendKit::Install(kit);
    return kit;
}

// May run inside the hook itself, when the reference locked there is the last one left.
FakeMobileBackendKit::~FakeMobileBackendKit() {
    if (hook_) FrameHooks::Remove(hook_);
}

void FakeMobileBackendKit::ScriptReadiness(Readiness readiness) {
    if (readiness.frames < 0) throw ArgumentOutOfRangeException("frames: the answer cannot come before the check");
    // Later checks only: a queued one carries its own copy.
    readiness_ = readiness;
}

void FakeMobileBackendKit::CheckDependencies(std::function<void(DependencyStatus)> callback) {
    ThrowIfNull(callback, "callback");
    ++dependencyChecks_;
    if (readiness_.frames == 0) {
        Answer(readiness_, callback);
        return;
    }
    if (!hook_) {
        // The answer's callback may drop the last owner of this kit.
        const std::weak_ptr<FakeMobileBackendKit> weak = weak_from_this();
        // weak_from_this is empty for a kit on the stack. Tested before the push, so a refused
        // check leaves nothing queued.
        if (weak.expired())
            throw InvalidOperationException("FakeMobileBackendKit: a kit that answers in a later frame must be held by a shared_ptr");
        hook_ = FrameHooks::Add(FramePhase::FrameStart, [weak] {
            if (const auto self = weak.lock()) self->AnswerDue();
        });
    }
    // With frames = 2, a check made in frame 10 is due in frame 12.
    pending_.push_back({Time::frameCount() + readiness_.frames, readiness_, std::move(callback)});
}

void FakeMobileBackendKit::Answer(const Readiness& readiness, const std::function<void(DependencyStatus)>& callback) {
    std::exception_ptr failure;
    const auto run = [&] {
        lastAnswerThread_ = std::this_thread::get_id();
        try {
            callback(readiness.status);
        } catch (...) {
            failure = std::current_exception();
        }
    };
    // The join ends the worker before failure is read, so the two threads never touch it at once.
    // The catch is needed there: an exception leaving a std::thread terminates the program.
    if (readiness.fromWorkerThread) std::thread(run).join();
    else run();
    // Logged here, on the main thread.
    if (failure) Debug::LogException(failure);
}

void FakeMobileBackendKit::AnswerDue() {
    // Taken out first: a callback may check again.
    const int frame = Time::frameCount();
    // Waiting entries go to the front, due ones to the back, each group in its old order: in frame
    // 12, due frames 11, 14, 12 become 14 | 11, 12.
    const auto split = std::stable_partition(pending_.begin(), pending_.end(), [frame](const Pending& p) { return p.dueFrame > frame; });
    const std::vector<Pending> due(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    pending_.erase(split, pending_.end());
    for (const Pending& p : due) Answer(p.readiness, p.callback);
}

}  // namespace Platform
