/*
 * Start and Stop write one process-wide record through Mutable; the query methods read it through
 * State and so never register the reset hook.
 */
#include "platform/video/ActivityIndicator.h"

#include "platform/engine/FrameHooks.h"

namespace Platform {

namespace {

struct Record {
    bool shown = false;
    int starts = 0;
    int stops = 0;
};

Record& State() noexcept {
    static Record record;
    return record;
}

Record& Mutable() {
    // Runs once, on the first write; before that the record holds its defaults and needs no reset.
    static const bool hooked = (FrameHooks::AddReset([] { State() = Record{}; }), true);
    (void)hooked;
    return State();
}

}  // namespace

void ActivityIndicator::Start() {
    Record& r = Mutable();
    r.shown = true;
    ++r.starts;
}

void ActivityIndicator::Stop() {
    Record& r = Mutable();
    // Starts do not nest: one Stop hides the spinner after two Starts.
    r.shown = false;
    ++r.stops;
}

bool ActivityIndicator::isShown() noexcept { return State().shown; }
int ActivityIndicator::startCount() noexcept { return State().starts; }
int ActivityIndicator::stopCount() noexcept { return State().stops; }

}  // namespace Platform
