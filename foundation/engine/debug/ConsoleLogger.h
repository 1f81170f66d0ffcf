#pragma once
// ConsoleLogger: keeps the most recent engine log messages in memory, for an on-screen console.
// From its construction until it is destroyed it hears every engine log line
// (Application::logMessageReceived); each one goes to the end of the queue, then the oldest are
// dropped while more than LogMaxSize are kept (a negative size keeps nothing, like 0). Texts are
// kept as they were logged.

#include <deque>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/runtime/Event.h"

namespace Kestrel::Engine {

class ConsoleLogger {
public:
    struct LogMessage {
        std::string Message;
        std::string StackTrace;
        Platform::LogType Type = Platform::LogType::Log;
    };

    explicit ConsoleLogger(int logMaxSize);
    ~ConsoleLogger();
    ConsoleLogger(const ConsoleLogger&) = delete;
    ConsoleLogger& operator=(const ConsoleLogger&) = delete;

    // Applies from the next message on.
    int LogMaxSize;

    // Oldest first.
    const std::deque<LogMessage>& Messages() const noexcept { return messages_; }

private:
    void OnLogMessage(const std::string& message, const std::string& stackTrace, Platform::LogType type);

    std::deque<LogMessage> messages_;
    Platform::EventToken subscription_;
};

}  // namespace Kestrel::Engine
