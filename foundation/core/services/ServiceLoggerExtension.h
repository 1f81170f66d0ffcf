#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Debug.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Service {

struct ServiceLoggerExtension {
    ServiceLoggerExtension() = delete;

    // Info line "[" + name of T + "] " + message. T is the static type at the call, not the
    // service's run-time class. Writes even while logging is disabled.
    template <class T>
    static void Log(const T& /*service*/, std::string_view message) {
        std::string line = "[";
        line.append(Platform::TypeOf<T>().Name()).append("] ").append(message);
        Platform::Debug::Log(line);
    }
};

}  // namespace Kestrel::Service
