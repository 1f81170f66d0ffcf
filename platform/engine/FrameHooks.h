#pragma once
// Per-frame hooks: how engine subsystems outside the core (tweens and delayed calls, physics,
// animation, UI layout, immediate-mode GUI, input) run at their place in Engine::RunFrame.
//
// A hook is a plain function called once per frame in its phase (BeforePhysics, then Physics:
// once per fixed step, right after that step's FixedUpdate), in registration order. It reads the frame's times from
// Time (Time::deltaTime() scaled, Time::unscaledDeltaTime(); during Physics deltaTime() is the
// fixed step). Example, the tween runner:
//
//   FrameHooks::Add(FramePhase::Tweens, [] { Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
//   FrameHooks::AddReset([] { Tweens::Clear(); });
//
// Registrations persist across Engine::Reset (they are wiring, not state); a subsystem forgets
// its state in its reset hook, which Engine::Reset calls after destroying every object. Register
// lazily on the subsystem's first use (static initializers of a static library may never run).
// An exception escaping a hook is logged (Debug::LogException) and the frame goes on.

#include <cstdint>
#include <functional>

namespace Platform {

enum class FramePhase {
    FrameStart,  // before the fixed steps: input, pending asynchronous scene loads
    BeforePhysics,  // after each fixed step's FixedUpdate, before its Physics hooks: physics-step tweens
    Physics,     // after each fixed step's FixedUpdate: the physics world
    Tweens,      // after Update: tweens and delayed calls, scaled and unscaled
    Animation,   // after the routines, before LateUpdate: animators
    Layout,      // after LateUpdate: UI layout and graphic rebuild
    Gui,         // after the end-of-frame routines: immediate-mode GUI passes
};

struct FrameHookId {
    std::uint64_t value = 0;
    explicit operator bool() const noexcept { return value != 0; }
    friend bool operator==(FrameHookId, FrameHookId) = default;
};

class FrameHooks {
public:
    static FrameHookId Add(FramePhase phase, std::function<void()> hook);
    // Called by Engine::Reset (last added first).
    static FrameHookId AddReset(std::function<void()> hook);
    // False when the id names no registered hook. Safe from inside a hook.
    static bool Remove(FrameHookId id);

    // Runs the hooks of one phase (the engine does this; tests may too).
    static void Run(FramePhase phase);
    static void RunReset();
};

// Removes its hook when destroyed (for tests and scoped tools).
class ScopedFrameHook {
public:
    ScopedFrameHook(FramePhase phase, std::function<void()> hook) : id_(FrameHooks::Add(phase, std::move(hook))) {}
    ~ScopedFrameHook() { FrameHooks::Remove(id_); }
    ScopedFrameHook(const ScopedFrameHook&) = delete;
    ScopedFrameHook& operator=(const ScopedFrameHook&) = delete;

private:
    FrameHookId id_;
};

}  // namespace Platform
