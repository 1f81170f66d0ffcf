/*
 * Keeps phase hooks and reset hooks in one shared list and runs the matching ones on request.
 * Adding appends to the list at once, even from inside a hook. Removing during a run only marks
 * the entry, and the outermost run erases the marked ones as it ends, so the hook being executed
 * is not destroyed under itself. The list has no lock.
 */
#include "platform/engine/FrameHooks.h"

#include <deque>
#include <exception>

#include "platform/engine/Debug.h"

namespace Platform {

namespace {

struct Hook {
    FrameHookId id;
    bool reset;
    FramePhase phase;
    std::function<void()> run;
    bool removed = false;
};

struct Hooks {
    std::deque<Hook> list;   // in registration order; appends keep references valid
    std::uint64_t nextId = 1;
    int running = 0;         // removals wait while hooks run
    bool dirty = false;
};

Hooks& State() {
    static Hooks hooks;
    return hooks;
}

FrameHookId Insert(bool reset, FramePhase phase, std::function<void()> run) {
    // An empty function gets the zero id, which Remove rejects; real ids start at 1.
    if (!run) return {};
    Hooks& h = State();
    const FrameHookId id{h.nextId++};
    h.list.push_back(Hook{id, reset, phase, std::move(run)});
    return id;
}

void Invoke(const Hook& hook) {
    try {
        hook.run();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

struct RunScope {
    Hooks& h;
    explicit RunScope(Hooks& hooks) : h(hooks) { ++h.running; }
    ~RunScope() {
        // Runs can nest, so only the last scope to close may erase; an outer loop still relies on
        // its indices.
        if (--h.running == 0 && h.dirty) {
            std::erase_if(h.list, [](const Hook& x) { return x.removed; });
            h.dirty = false;
        }
    }
};

}  // namespace

FrameHookId FrameHooks::Add(FramePhase phase, std::function<void()> hook) { return Insert(false, phase, std::move(hook)); }
FrameHookId FrameHooks::AddReset(std::function<void()> hook) { return Insert(true, FramePhase::FrameStart, std::move(hook)); }

bool FrameHooks::Remove(FrameHookId id) {
    if (!id) return false;
    Hooks& h = State();
    for (auto it = h.list.begin(); it != h.list.end(); ++it) {
        // A marked entry counts as gone, so removing it twice returns false the second time.
        if (it->id != id || it->removed) continue;
        if (h.running > 0) {
            it->removed = true;
            h.dirty = true;
        } else {
            h.list.erase(it);
        }
        return true;
    }
    return false;
}

void FrameHooks::Run(FramePhase phase) {
    Hooks& h = State();
    RunScope scope(h);
    // The count is fixed up front: hooks added during this run wait for the next one.
    const std::size_t n = h.list.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Hook& hook = h.list[i];
        if (!hook.removed && !hook.reset && hook.phase == phase) Invoke(hook);
    }
}

void FrameHooks::RunReset() {
    Hooks& h = State();
    RunScope scope(h);
    for (std::size_t i = h.list.size(); i-- > 0;) {
        const Hook& hook = h.list[i];
        if (!hook.removed && hook.reset) Invoke(hook);
    }
}

}  // namespace Platform
