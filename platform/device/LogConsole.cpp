#include "platform/device/LogConsole.h"

#include "platform/engine/Application.h"
#include "platform/engine/FrameHooks.h"

namespace Platform {

namespace {

struct ConsoleState {
    bool shown = false;
    // Engine::Reset drops every log subscription after the reset hooks ran, so the console
    // subscribes again at its next call or frame.
    bool listening = false;
    EventToken subscription;
    std::deque<LogConsoleLine> lines;
};

ConsoleState g_console;

void Keep(const std::string& message, const std::string&, LogType type) {
    auto& lines = g_console.lines;
    if (lines.size() == LogConsole::Capacity) lines.pop_front();
    lines.push_back(LogConsoleLine{type, message});
}

void Listen() {
    if (g_console.listening) return;
    g_console.listening = true;
    Application::logMessageReceived.Remove(g_console.subscription);  // still live after a Reset of its own
    g_console.subscription = Application::logMessageReceived.Add(&Keep);
}

void Hook() {
    static const bool hooked = (FrameHooks::Add(FramePhase::FrameStart, &Listen), FrameHooks::AddReset(&LogConsole::Reset), true);
    (void)hooked;
    Listen();
}

}  // namespace

void LogConsole::Attach() { Hook(); }

void LogConsole::Show() {
    Hook();
    g_console.shown = true;
}

void LogConsole::Hide() {
    Hook();
    g_console.shown = false;
}

bool LogConsole::IsShown() {
    Hook();
    return g_console.shown;
}

const std::deque<LogConsoleLine>& LogConsole::Lines() {
    Hook();
    return g_console.lines;
}

void LogConsole::Reset() {
    g_console.shown = false;
    g_console.listening = false;
    g_console.lines.clear();
}

}  // namespace Platform
