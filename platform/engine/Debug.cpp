/*
 * Carries each log call through one path: the Debug functions hand their text to the local Write,
 * which masks it, passes it to the current sink and then raises Application::logMessageReceived.
 * AddSecret fills a global index of secret forms that MaskSecrets reads, so a secret has to be
 * added before the first line that could contain it. The sink pointer, the raising flag and the
 * index are plain globals without locks. Detail::ResetLog puts them back to their start state.
 */
#include "platform/engine/Debug.h"

#include <algorithm>
#include <array>
#include <bitset>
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
        // Written by length rather than as a C string, so a zero byte inside the message does not
        // cut the line short.
        std::fwrite(message.data(), 1, message.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
};

StdoutSink& DefaultSink() {
    // Built on first use, so a line logged during static initialization already has a sink.
    static StdoutSink sink;
    return sink;
}

ILogSink* g_sink = nullptr;  // null: the default sink
bool g_raising = false;      // inside logMessageReceived
// Every form of every secret, each once, indexed so that masking is one pass over the text
// however many secrets there are: the forms by their first byte, and which first two bytes
// begin one (a one-byte form counts for every second byte).
struct SecretForms {
    std::vector<std::string> forms;
    std::array<std::vector<std::size_t>, 256> byFirstByte;
    std::bitset<65536> starts;

    // A number from 0 to 65535: the bytes 65 and 66 give 65 * 256 + 66 = 16706.
    static std::size_t Pair(unsigned char first, unsigned char second) noexcept { return first * 256u + second; }
    bool MayStartAt(std::string_view text, std::size_t at) const noexcept {
        const auto first = static_cast<unsigned char>(text[at]);
        // The last byte has no partner to look up. Longer forms let through here fail the full
        // comparison in MaskSecrets.
        if (at + 1 == text.size()) return !byFirstByte[first].empty();
        return starts[Pair(first, static_cast<unsigned char>(text[at + 1]))];
    }
};
SecretForms g_secrets;

void Write(LogType type, std::string_view text, const EngineObject* context, std::string_view rawStack) {
    const std::string message = Debug::MaskSecrets(text);
    const std::string stack = Debug::MaskSecrets(rawStack);
    Debug::sink().Write(type, message, context);
    // A line logged by a listener still reaches the sink but is not raised again; otherwise a
    // listener that logs would recurse without end.
    if (g_raising || Application::logMessageReceived.Empty()) return;
    g_raising = true;
    // Lowers the flag on each way out of the function, so later lines are raised again.
    struct Lower {
        ~Lower() { g_raising = false; }
    } lower;
    try {
        Application::logMessageReceived.Invoke(message, stack, type);
    } catch (const std::exception& e) {
        // Goes to the sink directly, and is masked again because a listener's exception text may
        // quote a secret.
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
    for (std::string form : {std::string(text), PercentEncode(text), PercentEncode(text, true), JsonEscape(text)}) {
        if (std::find(g_secrets.forms.begin(), g_secrets.forms.end(), form) != g_secrets.forms.end()) continue;
        const auto first = static_cast<unsigned char>(form.front());
        // The index is taken before the push_back below, so it equals the position the form is
        // about to get.
        g_secrets.byFirstByte[first].push_back(g_secrets.forms.size());
        if (form.size() > 1) {
            g_secrets.starts.set(SecretForms::Pair(first, static_cast<unsigned char>(form[1])));
        } else {
            for (unsigned second = 0; second < 256; ++second) g_secrets.starts.set(SecretForms::Pair(first, static_cast<unsigned char>(second)));
        }
        g_secrets.forms.push_back(std::move(form));
    }
}

// With the secrets "abc" and "cde", the text "xabcdey" matches at 1 (mask end 4) and at 3 (mask
// end 6). The single run 1 to 6 gives "x***y".
std::string Debug::MaskSecrets(std::string_view text) {
    // Occurrences are found in the order of their starts (overlaps included), so their union is
    // built as they come: no byte of a secret survives, whatever the order of the secrets.
    std::string out;
    std::size_t copied = 0;   // text before this is in out
    std::size_t maskEnd = 0;  // end of the masked run being built; 0: none
    for (std::size_t at = 0; at < text.size(); ++at) {
        // The comparison is strict: a secret starting exactly at maskEnd touches the run and
        // extends it instead of adding a second mask.
        if (maskEnd != 0 && at > maskEnd) {
            copied = maskEnd;
            maskEnd = 0;
        }
        if (!g_secrets.MayStartAt(text, at)) continue;
        for (const std::size_t index : g_secrets.byFirstByte[static_cast<unsigned char>(text[at])]) {
            const std::string& form = g_secrets.forms[index];
            if (text.substr(at, form.size()) != form) continue;
            if (maskEnd == 0) {
                if (out.empty()) out.reserve(text.size());
                out.append(text.substr(copied, at - copied));
                out += SecretMask;
            }
            maskEnd = std::max(maskEnd, at + form.size());
        }
    }
    if (maskEnd != 0) copied = maskEnd;
    // Forms are not empty, so a masked run ends at 1 or later; 0 here means that nothing matched.
    if (copied == 0) return std::string(text);
    out.append(text.substr(copied));
    return out;
}

void Detail::ResetLog() noexcept {
    g_sink = nullptr;
    g_raising = false;
    g_secrets = {};
}

}  // namespace Platform
