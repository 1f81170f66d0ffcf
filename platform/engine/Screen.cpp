/*
 * Keeps the simulated screen's values in one process-wide state object that the static getters
 * read and the setters change. Setters check their input, where they check it at all, and write
 * through Mutable(), which on its first call hooks Screen::Reset into FrameHooks; getters go
 * straight to State(). Size and safe area are tied together: a change of size through Resize()
 * makes the safe area the whole screen again. There is no locking around the shared state.
 */
#include "platform/engine/Screen.h"

#include <cmath>
#include <string>

#include "platform/engine/FrameHooks.h"
#include "platform/runtime/Exceptions.h"

namespace Platform {

namespace {

// The member initialisers are the start values, so a freshly built ScreenState is also what
// Reset() restores; a new field needs its default here.
struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
    Rect safeArea{0.0f, 0.0f, static_cast<float>(Screen::kDefaultWidth), static_cast<float>(Screen::kDefaultHeight)};
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = true;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;
    int sleepTimeout = SleepTimeout::SystemSetting;
};

ScreenState& State() noexcept {
    static ScreenState state;
    return state;
}

// Reads need no hook: only a change makes a reset necessary.
ScreenState& Mutable() {
    // The static initialiser runs once, so repeated changes do not pile up further reset hooks.
    static const bool resetHooked = [] {
        FrameHooks::AddReset([] { Screen::Reset(); });
        return true;
    }();
    (void)resetHooked;
    return State();
}

// The sizes come in by value, so a caller can pass s.height and s.width swapped without the first
// assignment spoiling the second.
void Resize(ScreenState& s, int width, int height) {
    s.width = width;
    s.height = height;
    s.safeArea = Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
}

}  // namespace

int Screen::width() noexcept { return State().width; }
int Screen::height() noexcept { return State().height; }

void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0)
        throw ArgumentOutOfRangeException("Screen.SetResolution: " + std::to_string(width) + " x " +
                                          std::to_string(height) + " is not a screen size");
    Resize(Mutable(), width, height);
}

float Screen::dpi() noexcept { return State().dpi; }

void Screen::SetDpi(float dpi) {
    // The negated comparison also rejects NaN, which a plain dpi < 0 would let through; isfinite
    // then stops infinity.
    if (!(dpi >= 0.0f) || !std::isfinite(dpi)) throw ArgumentOutOfRangeException("Screen.dpi must be finite and not negative");
    Mutable().dpi = dpi;
}

Rect Screen::safeArea() noexcept { return State().safeArea; }

void Screen::SetSafeArea(Rect area) {
    const ScreenState& s = State();
    // NaN in the area makes a comparison false and so counts as outside. Touching the edge is
    // allowed: on 1920 x 1080, x 100 with width 1820 ends at 1920 and passes.
    const bool inside = area.width >= 0.0f && area.height >= 0.0f && area.x >= 0.0f && area.y >= 0.0f &&
                        area.xMax() <= static_cast<float>(s.width) && area.yMax() <= static_cast<float>(s.height);
    if (!inside) throw ArgumentOutOfRangeException("Screen.safeArea " + area.ToString() + " does not lie within the screen");
    Mutable().safeArea = area;
}

ScreenOrientation Screen::orientation() noexcept { return State().orientation; }

void Screen::SetOrientation(ScreenOrientation orientation) {
    ScreenState& s = Mutable();
    switch (orientation) {
        case ScreenOrientation::Portrait:
        case ScreenOrientation::PortraitUpsideDown:
            // From 1920 x 1080 this gives 1080 x 1920. A screen that is already upright, or
            // square, is not resized and so keeps its safe area.
            if (s.width > s.height) Resize(s, s.height, s.width);
            break;
        case ScreenOrientation::LandscapeLeft:
        case ScreenOrientation::LandscapeRight:
            if (s.height > s.width) Resize(s, s.height, s.width);
            break;
        case ScreenOrientation::AutoRotation:
            break;
        default:
            // Thrown before the assignment below, so a rejected value leaves size and orientation
            // as they were.
            throw ArgumentOutOfRangeException("Screen.orientation: " + std::to_string(static_cast<int>(orientation)) +
                                              " is not an orientation");
    }
    s.orientation = orientation;
}

bool Screen::autorotateToPortrait() noexcept { return State().autorotateToPortrait; }
void Screen::SetAutorotateToPortrait(bool allowed) { Mutable().autorotateToPortrait = allowed; }
bool Screen::autorotateToPortraitUpsideDown() noexcept { return State().autorotateToPortraitUpsideDown; }
void Screen::SetAutorotateToPortraitUpsideDown(bool allowed) { Mutable().autorotateToPortraitUpsideDown = allowed; }
bool Screen::autorotateToLandscapeLeft() noexcept { return State().autorotateToLandscapeLeft; }
void Screen::SetAutorotateToLandscapeLeft(bool allowed) { Mutable().autorotateToLandscapeLeft = allowed; }
bool Screen::autorotateToLandscapeRight() noexcept { return State().autorotateToLandscapeRight; }
void Screen::SetAutorotateToLandscapeRight(bool allowed) { Mutable().autorotateToLandscapeRight = allowed; }

int Screen::sleepTimeout() noexcept { return State().sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { Mutable().sleepTimeout = timeout; }

// Writes through State() rather than Mutable(), since restoring the defaults needs no reset hook.
void Screen::Reset() noexcept { State() = ScreenState{}; }

}  // namespace Platform
