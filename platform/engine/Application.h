#pragma once
// The application as the engine sees it: playing flag, quit, focus and pause notifications
// delivered to components, frame-rate target, running platform, build version, the low-memory
// notice and the log notification.

#include <string>

#include "platform/engine/Debug.h"
#include "platform/runtime/Event.h"

namespace Platform {

enum class RuntimePlatform { Android, IOS, Linux };

class Application {
public:
    // True at start; tests clear it to run code as outside play mode.
    static bool isPlaying() noexcept;
    static void SetIsPlaying(bool playing) noexcept;

    // Calls OnApplicationQuit on the enabled components of active nodes, raises quitting, and
    // marks the quit as requested (the host loop stops after the frame). Once only.
    static void Quit();
    static bool isQuitRequested() noexcept;

    // The device's focus and pause changes: a change calls OnApplicationFocus(hasFocus) /
    // OnApplicationPause(paused) on the enabled components of active nodes; the same value
    // again does nothing. Focused and not paused at start.
    static void SetFocus(bool hasFocus);
    static bool isFocused() noexcept;
    static void SetPause(bool paused);
    static bool isPaused() noexcept;

    // -1 (the platform's default) at start.
    static int targetFrameRate() noexcept;
    static void SetTargetFrameRate(int fps) noexcept;

    // Android at start (the build the app is made for); tests may change it.
    static RuntimePlatform platform() noexcept;
    static void SetPlatform(RuntimePlatform platform) noexcept;
    // "Android", "IOS", "Linux".
    static std::string PlatformName(RuntimePlatform platform);

    // The build's version text ("1.2.3"): the CMake project version unless set; Engine::Reset
    // returns to it.
    static const std::string& version() noexcept;
    static void SetVersion(std::string version);

    // Every log line after the sink wrote it: (message, stack text, type). A line logged by a
    // handler of this event is not raised again. Cleared by Engine::Reset.
    static inline Event<const std::string&, const std::string&, LogType> logMessageReceived;
    // Raised by Quit, after the components' OnApplicationQuit.
    static inline Event<> quitting;

    // The device's notice that memory runs low: ReportLowMemory (the platform glue, tests) raises
    // lowMemoryWarning. Cleared by Engine::Reset.
    static void ReportLowMemory();
    static inline Event<> lowMemoryWarning;
};

}  // namespace Platform
