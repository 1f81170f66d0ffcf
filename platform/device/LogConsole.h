#pragma once
// The in-app log console: an overlay a tester opens to read the app's recent log. Headless it
// keeps the last Capacity lines with their type and whether it is shown.
//
// It keeps the lines logged from its first use on (any call below; Attach starts keeping them
// without showing anything). Engine::Reset hides it and forgets its lines; it keeps lines again
// from the next frame or call.

#include <cstddef>
#include <deque>
#include <string>

#include "platform/engine/Debug.h"

namespace Platform {

struct LogConsoleLine {
    LogType type = LogType::Log;
    std::string message;
    friend bool operator==(const LogConsoleLine&, const LogConsoleLine&) = default;
};

class LogConsole {
public:
    static constexpr std::size_t Capacity = 1000;

    LogConsole() = delete;

    static void Attach();
    static void Show();
    static void Hide();
    static bool IsShown();
    // Oldest first; at most Capacity.
    static const std::deque<LogConsoleLine>& Lines();

    static void Reset();
};

}  // namespace Platform
