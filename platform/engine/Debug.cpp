#include "platform/engine/Debug.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/EngineInternal.h"
#include "platform/runtime/TextEscape.h"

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
// Every form of every secret, each once.
std::vector<std::string> g_secretForms;

void Write(LogType type, std::string_view text, const EngineObject* context, std::string_view rawStack) {
    const std::string message = Debug::MaskSecrets(text);
    const std::string stack = Debug::MaskSecrets(rawStack);
    Debug::sink().Write(type, message, context);
    if (g_raising || Application::logMessageReceived.Empty()) return;
    g_raising = true;
    struct Lower {
        ~Lower() { g_raising = false; }
    } lower;
    try {
        Application::logMessageReceived.Invoke(message, stack, type);
    } catch (const std::exception& e) {
        Debug::sink().Write(LogType::Error, Debug::MaskSecrets(std::string("A log listener failed: ") + e.what()), nullptr);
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

void Debug::AddSecret(std::string_view text) {
    if (text.empty()) return;
    for (std::string form : {std::string(text), PercentEncode(text), PercentEncode(text, true), JsonEscape(text)})
        if (std::find(g_secretForms.begin(), g_secretForms.end(), form) == g_secretForms.end())
            g_secretForms.push_back(std::move(form));
}

std::string Debug::MaskSecrets(std::string_view text) {
    // Every occurrence of every form (overlaps included), then their union, so no byte of a
    // secret survives whatever the order of the secrets.
    std::vector<std::pair<std::size_t, std::size_t>> hits;
    for (const std::string& form : g_secretForms)
        for (std::size_t at = text.find(form); at != std::string_view::npos; at = text.find(form, at + 1))
            hits.emplace_back(at, at + form.size());
    if (hits.empty()) return std::string(text);
    std::sort(hits.begin(), hits.end());
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    for (std::size_t i = 0; i < hits.size();) {
        const std::size_t begin = hits[i].first;
        std::size_t end = hits[i].second;
        for (++i; i < hits.size() && hits[i].first <= end; ++i) end = std::max(end, hits[i].second);
        out.append(text.substr(copied, begin - copied));
        out += SecretMask;
        copied = end;
    }
    out.append(text.substr(copied));
    return out;
}

void Detail::ResetLog() noexcept {
    g_sink = nullptr;
    g_raising = false;
    g_secretForms.clear();
}

}  // namespace Platform
