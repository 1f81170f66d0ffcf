#pragma once
// The engine log: info, warning and error lines with an optional engine object as context,
// written to the installed sink (by default stdout) and then raised as
// Application::logMessageReceived (message, stack text, type). Main thread only.
//
// Secrets (tokens, codes) handed to AddSecret never reach a sink or a listener: every later line
// shows "***" in their place, as written, percent-encoded or JSON-escaped. Other outputs (the
// analytics values) pass MaskSecrets.

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"

namespace Platform {

enum class LogType { Log, Warning, Error };

class ILogSink {
public:
    virtual ~ILogSink() = default;
    // context is valid for the call only.
    virtual void Write(LogType type, const std::string& message, const EngineObject* context) = 0;
};

class Debug {
public:
    static void Log(std::string_view message, const EngineObject* context = nullptr);
    static void LogWarning(std::string_view message, const EngineObject* context = nullptr);
    static void LogError(std::string_view message, const EngineObject* context = nullptr);
    // An error line "<type name>: <message>" (Platform exceptions: TypeName(); others: what()),
    // with the exception's stack text for logMessageReceived.
    static void LogException(const std::exception& error, const EngineObject* context = nullptr);
    static void LogException(const std::exception_ptr& error, const EngineObject* context = nullptr);

    // Installs a sink (null: the default stdout sink); returns the one it replaces. The sink
    // must outlive its installation. Engine::Reset restores the default.
    static ILogSink* SetSink(ILogSink* sink) noexcept;
    static ILogSink& sink() noexcept;

    // From now on (until Engine::Reset) text is masked in every line; "" is ignored.
    static void AddSecret(std::string_view text);
    // text with every part that is a secret, in any of its forms, replaced by "***"; where
    // secrets overlap or touch, their union becomes one "***".
    static std::string MaskSecrets(std::string_view text);
    static constexpr std::string_view SecretMask = "***";
};

// Records every line in order; installs itself for its lifetime (restoring the previous sink).
class RecordingLogSink : public ILogSink {
public:
    struct Entry {
        LogType type;
        std::string message;
        Ref<EngineObject> context;  // tests false once the context is destroyed
        int contextId;              // the context's instance id, 0 without context
    };

    RecordingLogSink() : previous_(Debug::SetSink(this)) {}
    ~RecordingLogSink() override { Debug::SetSink(previous_); }
    RecordingLogSink(const RecordingLogSink&) = delete;
    RecordingLogSink& operator=(const RecordingLogSink&) = delete;

    void Write(LogType type, const std::string& message, const EngineObject* context) override {
        entries_.push_back(Entry{type, message, Ref<EngineObject>(const_cast<EngineObject*>(context)),
                                 context ? context->GetInstanceID() : 0});
    }

    const std::vector<Entry>& entries() const noexcept { return entries_; }
    std::size_t Count(LogType type) const noexcept {
        std::size_t n = 0;
        for (const auto& e : entries_) n += e.type == type ? 1 : 0;
        return n;
    }
    // True when a line of that type contains text.
    bool Contains(LogType type, std::string_view text) const noexcept {
        for (const auto& e : entries_)
            if (e.type == type && e.message.find(text) != std::string::npos) return true;
        return false;
    }
    void Clear() noexcept { entries_.clear(); }

private:
    ILogSink* previous_;
    std::vector<Entry> entries_;
};

}  // namespace Platform
