/*
 * Keeps the pointer state that Input reads and feeds the event system from the calls of
 * InputDriver. A driver call only joins a queue in the one static State; at frame start BeginFrame
 * first ages the touches of the last frame, then passes each queued call through Admit, which
 * updates the state or drops the call, and hands an admitted one to the current event system
 * before taking the next. A handler reading Input therefore sees the state as of the call being
 * delivered, not that of the whole frame.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/FrameHooks.h"
#include "platform/engine/Time.h"
#include "platform/input/EventSystem.h"
#include "platform/input/InputEvents.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {

namespace {

using Detail::PointerInput;

// touches and changedAt are parallel, so entries are added and erased in both together. Pointers
// with negative ids never get a Touch; heldMice is their only record here.
struct State {
    std::vector<PointerInput> queue;
    std::vector<Touch> touches;
    std::vector<double> changedAt;  // beside touches: the unscaled time of each one's last change
    std::vector<int> heldMice;  // mouse-like pointers pressed
    bool primaryReleased = false;
    Vector3 acceleration;
    bool multiTouch = true;
    bool installed = false;
};

State& S() {
    static State state;
    return state;
}

void CheckFinite(Vector2 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
        throw ArgumentException("InputDriver: the screen position " + p.ToString() + " is not finite");
}

// The hooks are installed first, so a call queued before anything else set up input still has a
// BeginFrame to deliver it.
void Queue(PointerInput input) {
    InstallInput();
    S().queue.push_back(input);
}

Touch* FindTouch(int id) {
    for (Touch& t : S().touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

void ForgetTouch(const Touch* touch) {
    State& s = S();
    const auto i = touch - s.touches.data();
    s.touches.erase(s.touches.begin() + i);
    s.changedAt.erase(s.changedAt.begin() + i);
}

// Applies one call to the frame's pointer state; false when it is dropped (a press of a pointer
// held, a call for a pointer not held, a second touch without multi-touch).
bool Admit(const PointerInput& input) {
    State& s = S();
    const int id = input.pointerId;
    const bool release = input.kind == PointerInput::Kind::Release || input.kind == PointerInput::Kind::Cancel;
    if (id < 0) {
        auto held = std::find(s.heldMice.begin(), s.heldMice.end(), id);
        switch (input.kind) {
            case PointerInput::Kind::Press:
                if (held != s.heldMice.end()) return false;
                s.heldMice.push_back(id);
                return true;
            case PointerInput::Kind::Move:
                return true;  // hovering or dragging
            default:
                if (held == s.heldMice.end()) return false;
                s.heldMice.erase(held);
                s.primaryReleased = true;
                return true;
        }
    }
    Touch* touch = FindTouch(id);
    // An ended touch stays listed until the next BeginFrame, so a touch can be found and yet not
    // be live; it then takes a new press but no move, release or cancel.
    const bool live = touch != nullptr && touch->phase != TouchPhase::Ended && touch->phase != TouchPhase::Canceled;
    if (input.kind == PointerInput::Kind::Press) {
        if (touch != nullptr && live) return false;
        const bool othersHeld = std::any_of(s.touches.begin(), s.touches.end(), [](const Touch& t) {
            return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        });
        if (!s.multiTouch && othersHeld) return false;
        // A touch ended and pressed again in one frame has its old entry replaced by a Began one
        // at the end.
        if (touch != nullptr) ForgetTouch(touch);
        s.touches.push_back(Touch{id, input.position, Vector2::zero, TouchPhase::Began});
        s.changedAt.push_back(Time::unscaledTimeAsDouble());
        return true;
    }
    if (!live) return false;
    // A Cancel carries a zero position, which would drag the touch to the origin.
    if (input.kind != PointerInput::Kind::Cancel) {
        // Added up before position is overwritten: from x 10, moves to 13 and 18 in one frame give
        // 3 + 5 = 8.
        touch->deltaPosition += input.position - touch->position;
        touch->position = input.position;
        // Several moves in one frame share the step from the frame of the previous change.
        double& changed = s.changedAt[static_cast<std::size_t>(touch - s.touches.data())];
        const double now = Time::unscaledTimeAsDouble();
        // Pressed at 2.00 and moved twice at 2.05, the first move stores 0.05 and the second, with
        // now equal to changed, leaves it; without the test it would store 0.
        if (now > changed) {
            touch->deltaTime = static_cast<float>(now - changed);
            changed = now;
        }
    }
    if (release) {
        touch->phase = input.kind == PointerInput::Kind::Cancel ? TouchPhase::Canceled : TouchPhase::Ended;
        if (id <= 0) s.primaryReleased = true;
    } else if (touch->phase != TouchPhase::Began) {
        // A touch moved in the frame of its press stays Began, so the press is still seen.
        touch->phase = TouchPhase::Moved;
    }
    return true;
}

void BeginFrame() {
    State& s = S();
    // Runs backwards because ForgetTouch shifts the later entries down.
    for (std::size_t i = s.touches.size(); i-- > 0;)
        if (s.touches[i].phase == TouchPhase::Ended || s.touches[i].phase == TouchPhase::Canceled) ForgetTouch(&s.touches[i]);
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero;
    }
    s.primaryReleased = false;
    std::vector<PointerInput> calls;
    // Swapped out so that calls made by handlers during delivery land in a fresh queue and wait
    // for the next frame, and the vector being looped over does not change.
    calls.swap(s.queue);
    for (const PointerInput& input : calls) {
        if (!Admit(input)) continue;
        // Asked for each call: a handler may disable the event system or enable another one.
        if (EventSystem* system = EventSystem::current()) system->Deliver(input);
    }
}

// The installed flag stays set, so a later InstallInput adds no second pair of hooks.
void ResetInput() {
    State& s = S();
    s.queue.clear();
    s.touches.clear();
    s.changedAt.clear();
    s.heldMice.clear();
    s.primaryReleased = false;
    s.acceleration = Vector3::zero;
    s.multiTouch = true;
    Detail::ResetRaycasters();
    Detail::ResetEventSystems();
}

}  // namespace

void InstallInput() {
    State& s = S();
    if (s.installed) return;
    s.installed = true;
    FrameHooks::Add(FramePhase::FrameStart, BeginFrame);
    FrameHooks::AddReset(ResetInput);
}

int Input::touchCount() noexcept { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= touchCount()) throw ArgumentOutOfRangeException("Input.GetTouch: no touch " + std::to_string(index));
    return S().touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() noexcept { return S().touches; }

bool Input::PrimaryReleased() noexcept { return S().primaryReleased; }

Vector3 Input::acceleration() noexcept { return S().acceleration; }

void Input::SetAcceleration(Vector3 value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z))
        throw ArgumentException("Input.acceleration must be finite");
    S().acceleration = value;
}

bool Input::multiTouch() noexcept { return S().multiTouch; }

void Input::SetMultiTouch(bool enabled) noexcept { S().multiTouch = enabled; }

void InputDriver::Press(int pointerId, Vector2 screenPosition) {
    CheckFinite(screenPosition);
    Queue({PointerInput::Kind::Press, pointerId, screenPosition});
}

void InputDriver::Move(int pointerId, Vector2 screenPosition) {
    CheckFinite(screenPosition);
    Queue({PointerInput::Kind::Move, pointerId, screenPosition});
}

void InputDriver::Release(int pointerId, Vector2 screenPosition) {
    CheckFinite(screenPosition);
    Queue({PointerInput::Kind::Release, pointerId, screenPosition});
}

void InputDriver::Cancel(int pointerId) { Queue({PointerInput::Kind::Cancel, pointerId, Vector2::zero}); }

int InputDriver::pendingCount() noexcept { return static_cast<int>(S().queue.size()); }

}  // namespace Platform
