#include "platform/engine/Debug.h"

#include <cstdio>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/EngineInternal.h"

namespace Platform {

namespace {

class StdoutSink final : public ILogSink {
public:
    void Write(LogType type, const std::string& message, const EngineObject* /*context*/) override {
        const char* prefix = type == LogType::Error ? "Error: " : type == LogType::Warning ? "Warning: " : "";
        std::fputs(prefix, stdout);
        std::fwrite(message.data(), 1, message.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
};

StdoutSink& DefaultSink() {
    static StdoutSink sink;
    return sink;
}

ILogSink* g_sink = nullptr;  // null: the default sink
bool g_raising = false;      // inside logMessageReceived

void Write(LogType type, std::string_view text, const EngineObject* context, const std::string& stack) {
    const std::string message(text);
    Debug::sink().Write(type, message, context);
    if (g_raising || Application::logMessageReceived.Empty()) return;
    g_raising = true;
    struct Lower {
        ~Lower() { g_raising = false; }
    } lower;
    try {
        Application::logMessageReceived.Invoke(message, stack, type);
    } catch (const std::exception& e) {
        Debug::sink().Write(LogType::Error, std::string("A log listener failed: ") + e.what(), nullptr);
    } catch (...) {
        Debug::sink().Write(LogType::Error, "A log listener failed", nullptr);
    }
}

}  // namespace

void Debug::Log(std::string_view message, const EngineObject* context) { Write(LogType::Log, message, context, {}); }
void Debug::LogWarning(std::string_view message, const EngineObject* context) {
    Write(LogType::Warning, message, context, {});
}
void Debug::LogError(std::string_view message, const EngineObject* context) { Write(LogType::Error, message, context, {}); }

void Debug::LogException(const std::exception& error, const EngineObject* context) {
    if (const auto* e = dynamic_cast<const Exception*>(&error)) {
        Write(LogType::Error, e->TypeName() + ": " + e->Message(), context, e->StackTrace());
    } else {
        const std::string text = std::string("std::exception: ") + error.what();
        Write(LogType::Error, text, context, text + "\n");
    }
}

void Debug::LogException(const std::exception_ptr& error, const EngineObject* context) {
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        LogException(e, context);
    } catch (...) {
        Write(LogType::Error, "Unknown exception", context, "Unknown exception\n");
    }
}

ILogSink* Debug::SetSink(ILogSink* sink) noexcept {
    ILogSink* previous = g_sink;
    g_sink = sink;
    return previous;
}

ILogSink& Debug::sink() noexcept { return g_sink != nullptr ? *g_sink : DefaultSink(); }

void Detail::ResetLog() noexcept {
    g_sink = nullptr;
    g_raising = false;
}

}  // namespace Platform
