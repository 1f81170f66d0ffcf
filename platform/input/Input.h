#pragma once
// Pointer input. Nothing is touched on a headless machine: tests and tools play the pointers
// through InputDriver, whose calls are delivered at the next frame start in call order, first to
// Input's per-frame touch state and then to the current event system (EventSystem.h), which
// turns them into pointer events. Ids: the mouse is -1 (other negative ids are mouse-like
// pointers too), touches are 0, 1, 2, ... by finger.
//
// With multiTouch off (the app's start-up turns it off) only the first touch counts: a touch
// pressed while another is held is dropped with its moves and release, for Input and for the
// event system alike.

#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace Platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    // Since the previous frame.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    // Unscaled seconds from the frame of its previous change (its press or an earlier move) to
    // the frame of its last one; 0 until it first moves.
    float deltaTime = 0.0f;
};

class Input {
public:
    Input() = delete;

    // The touches of this frame: those held, those pressed, and those that ended this frame
    // (phase Ended or Canceled, gone the next frame), in the order they were pressed.
    static int touchCount() noexcept;
    // ArgumentOutOfRangeException outside 0..touchCount()-1.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches() noexcept;

    // True in a frame in which the mouse or the first touch (an id of 0 or less) was released or
    // cancelled.
    static bool PrimaryReleased() noexcept;

    // The device's acceleration in units of standard gravity; zero until set. ArgumentException
    // when not finite.
    static Vector3 acceleration() noexcept;
    static void SetAcceleration(Vector3 value);

    // On at first and after Engine::Reset.
    static bool multiTouch() noexcept;
    static void SetMultiTouch(bool enabled) noexcept;
};

class InputDriver {
public:
    InputDriver() = delete;

    // ArgumentException for a position that is not finite.
    static void Press(int pointerId, Vector2 screenPosition);
    static void Move(int pointerId, Vector2 screenPosition);
    static void Release(int pointerId, Vector2 screenPosition);
    // The system took the pointer: it ends where it was, without a click.
    static void Cancel(int pointerId);

    // Calls not yet delivered.
    static int pendingCount() noexcept;
};

// The input hooks (frame start, reset) unless installed; the module registration and the first
// use of InputDriver or an event system call it.
void InstallInput();

}  // namespace Platform
