/*
 * Ties a bounded message queue to the engine's log event for exactly the object's lifetime,
 * trimming from the front after each arrival.
 */
#include "foundation/engine/debug/ConsoleLogger.h"

#include <algorithm>
#include <cstddef>

#include "platform/engine/Application.h"

namespace Kestrel::Engine {

ConsoleLogger::ConsoleLogger(int logMaxSize)
    : LogMaxSize(logMaxSize), subscription_(Platform::Application::logMessageReceived.Add(this, &ConsoleLogger::OnLogMessage)) {}

ConsoleLogger::~ConsoleLogger() { Platform::Application::logMessageReceived.Remove(subscription_); }

void ConsoleLogger::OnLogMessage(const std::string& message, const std::string& stackTrace, Platform::LogType type) {
    messages_.push_back(LogMessage{message, stackTrace, type});
    // The clamp comes before the cast because -1 as a size_t would be huge and nothing would be
    // dropped.
    const std::size_t keep = static_cast<std::size_t>(std::max(LogMaxSize, 0));
    while (messages_.size() > keep) messages_.pop_front();
}

}  // namespace Kestrel::Engine
