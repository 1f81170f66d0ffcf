// The build's version text, set for tests and forgotten by Engine::Reset.

#include <utility>

#include "platform/engine/Application.h"
#include "platform/engine/FrameHooks.h"

#ifndef PARLORAMA_VERSION
#error "PARLORAMA_VERSION is given by the build (the CMake project version)"
#endif

namespace Platform {

namespace {

const std::string& BuildVersion() noexcept {
    static const std::string version = PARLORAMA_VERSION;
    return version;
}

// Starts as a copy, so that overwriting it leaves the build's text intact for the reset.
std::string& Current() {
    static std::string version = BuildVersion();
    return version;
}

}  // namespace

// The reference is to the live string, so a later SetVersion or reset changes the text seen
// through it.
const std::string& Application::version() noexcept { return Current(); }

void Application::SetVersion(std::string version) {
    // The static initialiser registers the hook once, on the first call; before that there is
    // nothing to restore.
    static const bool resetHooked = (FrameHooks::AddReset([] { Current() = BuildVersion(); }), true);
    (void)resetHooked;
    Current() = std::move(version);
}

}  // namespace Platform
