/*
 * Builds log lines and hands them to the engine log with a severity and an optional context
 * object. The logging methods choose a prefix, work out the context and end in Write, the one
 * place here that calls the engine log. DebugLogPrefixBegin, DebugLogAdd and DebugLogEnd instead
 * gather one line in static state, so they have to be called in that order. The remaining
 * functions format exception traces, byte counts, prefixes and rich-text items.
 */
#include "foundation/core/services/LogUtil.h"

#include <limits>

#include "foundation/math/numbers/TextParts.h"
#include "platform/engine/Component.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Arithmetic.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/NumberFormat.h"

namespace Kestrel {

using Platform::LogType;

// Its address doubles as a key: WriteDebugLog2 passes it as the format provider, and Format
// answers only when it gets its own address back.
const LogUtil::RTFFormatter LogUtil::_rtfFormatter;
// There is one pending line for all callers, so a second DebugLogPrefixBegin discards what the
// first one gathered.
std::string LogUtil::_debugMessagePrefix;
std::vector<std::string> LogUtil::_debugMessageItems;

namespace {

std::string Concat(std::string_view a, std::string_view b) {
    std::string line;
    line.reserve(a.size() + b.size());
    line.append(a).append(b);
    return line;
}

// Changes only a to z, so the bytes of multi-byte UTF-8 characters pass through untouched and the
// result does not depend on the locale.
std::string ToUpperAscii(std::string_view s) {
    std::string out(s);
    for (char& ch : out)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return out;
}

}  // namespace

// ---- RTFFormatter ------------------------------------------------------------------------------

std::optional<std::string> LogUtil::RTFFormatter::Format(std::optional<std::string_view> format, const Any& arg,
                                                         const void* formatProvider) const {
    // Only item formats that start with '!' are handled; nullopt says that this formatter produced
    // nothing.
    if (formatProvider != this || !format || format->empty() || format->front() != '!') return std::nullopt;
    // Upper-casing makes the item names case-insensitive: "!bold;c(1,0,0)" yields the parts BOLD
    // and C(1,0,0). The string has to outlive the loop below, because items and its parts are
    // views into it.
    std::string upper = ToUpperAscii(*format);
    std::string_view items = upper;
    while (!items.empty() && items.front() == '!') items.remove_prefix(1);

    // The value is turned into plain text first; each part then wraps the result of the part
    // before it, so later parts end up outermost. Parts that match neither form are skipped.
    std::string text = Platform::FormatValue(arg, {}, Platform::Culture::Current());
    for (std::string_view part : Detail::SplitKeepEmpty(items, ';')) {
        if (part == "BOLD") {
            text = Bold(std::move(text));
        } else if (!part.empty() && part.front() == 'C') {
            while (!part.empty() && (part.front() == 'C' || part.front() == '(')) part.remove_prefix(1);
            while (!part.empty() && part.back() == ')') part.remove_suffix(1);
            // C(1,0.5,0) has been stripped to 1,0.5,0 by now. Any number of channels other than
            // three leaves the text as it is and moves on to the next part.
            const std::vector<std::string_view> channels = Detail::SplitKeepEmpty(part, ',');
            if (channels.size() != 3) continue;
            // A channel that does not parse counts as 0, so C(1,?,0) gives red 1, green 0 and blue
            // 0. Alpha is fixed at 1.
            float rgb[3] = {};
            for (int c = 0; c < 3; ++c)
                if (!Platform::TryParseFloat(channels[static_cast<std::size_t>(c)], Platform::Culture::Current(), rgb[c]))
                    rgb[c] = 0.0f;
            text = Colored(std::move(text), Color(rgb[0], rgb[1], rgb[2], 1.0f));
        }
    }
    return text;
}

// ---- Writing -------------------------------------------------------------------------------------

void LogUtil::Write(LogType type, std::string_view line, const EngineObject* context) {
    // There is no default case: a LogType value other than these three would write nothing.
    switch (type) {
        case LogType::Log: Platform::Debug::Log(line, context); break;
        case LogType::Warning: Platform::Debug::LogWarning(line, context); break;
        case LogType::Error: Platform::Debug::LogError(line, context); break;
    }
}

void LogUtil::WriteFormatted(LogType type, std::string_view prefix, std::string_view format,
                             const std::vector<Any>& args, const EngineObject* context) {
    // Only format is expanded. The prefix is joined on afterwards, so braces in it stay literal.
    Write(type, Concat(prefix, Platform::FormatArgs(format, args)), context);
}

// LoggingDisabled is not consulted here, so a caller that honours the switch has to test it first.
void LogUtil::WriteDebugLog2(std::string_view format, const std::vector<Any>& args) {
    const auto custom = [](const Any& arg, std::optional<std::string_view> itemFormat) {
        return _rtfFormatter.Format(itemFormat, arg, &_rtfFormatter);
    };
    const std::string text = Platform::FormatArgs(Platform::Culture::Current(), format, args, custom);
    Write(LogType::Log, Concat(EngineEditorPrefix, text), nullptr);
}

std::string LogUtil::TypeNameOf(const ILogMessager& obj) {
    // Runtime type information is preferred. Other classes use their C++ type name, cut after the
    // last "::", so "Kestrel::Service::Foo" gives "Foo"; a name without "::" is kept whole.
    if (const auto* object = dynamic_cast<const Object*>(&obj)) return object->GetType().Name();
    const std::string full = Platform::detail::TypeName(typeid(obj));
    const std::size_t cut = full.rfind("::");
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

std::string LogUtil::PerObjectLine(const ILogMessager& obj, std::string_view text) {
    // An empty name still counts as a name, and the line then starts with a space.
    if (std::optional<std::string> name = obj.LogName()) {
        name->append(" ").append(text);
        // *name is not a plain local variable, so without std::move the return would copy the
        // string.
        return std::move(*name);
    }
    // For an unnamed object of class Foo the text "ready" becomes "[Foo] ready".
    std::string line = "[";
    line.append(TypeNameOf(obj)).append("] ").append(text);
    return line;
}

std::string LogUtil::EngineObjectLine(const EngineObject* obj, std::string_view text) {
    Platform::ThrowIfNull(obj, "obj");
    std::string line = "[";
    line.append(obj->GetType().Name()).append("] ").append(text);
    return line;
}

// The soft conversions give null for an object that is not an engine object, so the line is still
// written, only without a context.
const Platform::EngineObject* LogUtil::SoftContext(const ILogMessager& obj) noexcept {
    return dynamic_cast<const EngineObject*>(&obj);
}

const Platform::EngineObject* LogUtil::SoftContext(const Object* obj) noexcept {
    return dynamic_cast<const EngineObject*>(obj);
}

// The strict counterpart of SoftContext: null is accepted as no context, but an object of another
// kind throws. Callers convert before they call Write, so in that case no line is written.
const Platform::EngineObject* LogUtil::HardContext(const Object* obj) {
    if (obj == nullptr) return nullptr;
    if (const auto* engineObject = dynamic_cast<const EngineObject*>(obj)) return engineObject;
    throw Platform::InvalidCastException("Unable to cast object of type '" + obj->GetType().Name() +
                                         "' to type 'Platform.EngineObject'.");
}

// ---- Plain and prefixed lines ------------------------------------------------------------------

void LogUtil::Log(std::string_view text) { DebugLog(text); }

void LogUtil::DebugLog(std::string_view text) { DebugLog(text, nullptr); }

void LogUtil::DebugLog(std::string_view text, const EngineObject* context) {
    if (LoggingDisabled) return;
    Write(LogType::Log, Concat(EngineEditorPrefix, text), context);
}

// The typed null selects the engine-object overload, and the line goes out without a context.
void LogUtil::LogWarning(std::string_view text) { LogWarning(static_cast<const EngineObject*>(nullptr), text); }

void LogUtil::DebugLogWarning(std::string_view text) { LogWarning(text); }

void LogUtil::LogWarning(const EngineObject* obj, std::string_view text) {
    if (LoggingDisabled) return;
    Write(LogType::Warning, Concat(EngineEditorPrefix, text), obj);
}

void LogUtil::DebugLogWarning(const EngineObject* obj, std::string_view text) { LogWarning(obj, text); }

void LogUtil::LogError(std::string_view text) {
    if (LoggingDisabled) return;
    // Errors have a prefix of their own; plain lines and warnings share EngineEditorPrefix.
    Write(LogType::Error, Concat(EngineEditorErrorPrefix, text), nullptr);
}

void LogUtil::DebugLogError(std::string_view text) { LogError(text); }

void LogUtil::DebugLogError(std::string_view text, const Object* obj) {
    if (LoggingDisabled) return;
    // Converted after the switch is tested, so a context of the wrong kind throws only while
    // logging is on.
    const EngineObject* context = HardContext(obj);
    Write(LogType::Error, Concat(EngineEditorErrorPrefix, text), context);
}

void LogUtil::LogPrefix(std::string_view prefix, std::string_view text) {
    LogPrefix(static_cast<const EngineObject*>(nullptr), prefix, text);
}

void LogUtil::DebugLogPrefix(std::string_view prefix, std::string_view text) { LogPrefix(prefix, text); }

void LogUtil::LogPrefix(const EngineObject* obj, std::string_view prefix, std::string_view text) {
    if (LoggingDisabled) return;
    Write(LogType::Log, Concat(prefix, text), obj);
}

void LogUtil::DebugLogPrefix(const EngineObject* obj, std::string_view prefix, std::string_view text) {
    LogPrefix(obj, prefix, text);
}

// A context that is not an engine object is dropped here, whereas DebugLogErrorPrefix throws for
// it.
void LogUtil::DebugLogPrefix(std::string_view prefix, std::string_view text, const Object* context) {
    LogPrefix(SoftContext(context), prefix, text);
}

void LogUtil::LogWarningPrefix(std::string_view prefix, std::string_view text, const Object* context) {
    const EngineObject* engineContext = HardContext(context);
    Write(LogType::Warning, Concat(prefix, text), engineContext);
}

void LogUtil::DebugLogWarningPrefix(std::string_view prefix, std::string_view text, const Object* context) {
    LogWarningPrefix(prefix, text, context);
}

void LogUtil::LogErrorPrefix(std::string_view prefix, std::string_view text, const Object* obj) {
    if (LoggingDisabled) return;
    const EngineObject* context = HardContext(obj);
    Write(LogType::Error, Concat(prefix, text), context);
}

void LogUtil::DebugLogErrorPrefix(std::string_view prefix, std::string_view text, const Object* obj) {
    LogErrorPrefix(prefix, text, obj);
}

// ---- Per-object and engine-object lines ----------------------------------------------------------

void LogUtil::Log(const ILogMessager& obj, std::string_view text) { LogWithTypePrefixInternal(obj, text); }

void LogUtil::DebugLog(const ILogMessager& obj, std::string_view text, OptionalColor /*color*/) {
    LogWithTypePrefixInternal(obj, text);
}

void LogUtil::LogWithTypePrefixInternal(const ILogMessager& obj, std::string_view text) {
    if (LoggingDisabled) return;
    // Both the name and the context come from obj: if it is also an engine object, it becomes the
    // context of its own line.
    Write(LogType::Log, PerObjectLine(obj, text), SoftContext(obj));
}

void LogUtil::LogWarning(const ILogMessager& obj, std::string_view text) {
    if (LoggingDisabled) return;
    Write(LogType::Warning, PerObjectLine(obj, text), SoftContext(obj));
}

void LogUtil::DebugLogWarning(const ILogMessager& obj, std::string_view text) { LogWarning(obj, text); }

void LogUtil::LogError(const ILogMessager& obj, std::string_view text) {
    if (LoggingDisabled) return;
    Write(LogType::Error, PerObjectLine(obj, text), SoftContext(obj));
}

void LogUtil::LogWithTypePrefix(const EngineObject* obj, std::string_view text, OptionalColor /*color*/) {
    if (LoggingDisabled) return;
    // A null obj makes EngineObjectLine throw, but only while logging is on, because the switch is
    // tested first.
    Write(LogType::Log, EngineObjectLine(obj, text), obj);
}

void LogUtil::DebugLog(const EngineObject* obj, std::string_view text, OptionalColor color) {
    LogWithTypePrefix(obj, text, color);
}

void LogUtil::LogError(const EngineObject* obj, std::string_view text, OptionalColor /*color*/) {
    if (LoggingDisabled) return;
    Write(LogType::Error, EngineObjectLine(obj, text), obj);
}

void LogUtil::DebugLogErrorWithTypePrefix(const EngineObject* obj, std::string_view text, OptionalColor color) {
    LogError(obj, text, color);
}

// ---- Time-stamped lines --------------------------------------------------------------------------

void LogUtil::LogTime(const ILogMessager& obj, std::string_view text) {
    if (LoggingDisabled) return;
    const float time = Platform::Time::realtimeSinceStartup();
    std::string line;
    if (std::optional<std::string> name = obj.LogName())
        line = Platform::Format("[{0:####.##}] {1} {2}", time, *name, text);
    else
        line = Platform::Format("[{0:####.##}] {1}] {2}", time, TypeNameOf(obj), text);
    Write(LogType::Log, line, SoftContext(obj));
}

void LogUtil::LogTimeAndPrefix(std::string_view prefix, std::string_view message) {
    Write(LogType::Log, Platform::Format("[{0:####.##}] {1} {2}", Platform::Time::realtimeSinceStartup(), prefix, message),
          nullptr);
}

// ---- The gathered line ---------------------------------------------------------------------------

void LogUtil::DebugLogPrefixBegin(const EngineObject* /*obj*/, std::string_view prefix) {
    // Starting a line also drops the items of an earlier one that was never ended.
    _debugMessagePrefix = prefix;
    _debugMessageItems.clear();
}

void LogUtil::DebugLogAdd(const EngineObject* /*obj*/, std::string_view message) {
    // Stores a copy, since the caller's text need not live until DebugLogEnd.
    _debugMessageItems.emplace_back(message);
}

void LogUtil::DebugLogEnd(const EngineObject* obj, std::string_view separator) {
    // Without items nothing is written, not even the prefix.
    if (_debugMessageItems.empty()) return;
    std::string line = _debugMessagePrefix;
    // The separator goes only between items: prefix "P: " with items a and b and separator ", "
    // gives "P: a, b".
    for (std::size_t i = 0; i < _debugMessageItems.size(); ++i) {
        if (i > 0) line.append(separator);
        line.append(_debugMessageItems[i]);
    }
    // Cleared before the switch is tested, so items gathered while logging is off do not leak into
    // a later line. The prefix stays until the next DebugLogPrefixBegin.
    _debugMessageItems.clear();
    if (!LoggingDisabled) Write(LogType::Log, line, obj);
}

// ---- Assertions ------------------------------------------------------------------------------------

void LogUtil::Assert(bool check, std::string_view text, const Object* context) {
    if (LoggingDisabled || check) return;
    // Reached only by a failed check, so a context of the wrong kind goes unnoticed while the
    // check holds.
    const EngineObject* engineContext = HardContext(context);
    Write(LogType::Error, Concat(EngineEditorAssertFailPrefix, text), engineContext);
}

void LogUtil::Assert(const EngineObject* obj, bool check, std::string_view text) {
    if (check) return;
    Write(LogType::Error, Concat(EngineEditorAssertFailPrefix, text), obj);
}

void LogUtil::WriteMissingComponent(const EngineObject* obj, std::string_view typeName,
                                    std::optional<std::string_view> fieldName) {
    // For type Camera and field _view, the text after the assertion prefix is " Component Camera
    // for field :_view is null!".
    std::string line = EngineEditorAssertFailPrefix;
    line.append(" Component ").append(typeName).append(" for field ");
    if (fieldName) line.append(":").append(*fieldName);
    line.append(" is null!");
    Write(LogType::Error, line, obj);
}

// ---- Decorations and prefixes --------------------------------------------------------------------

std::string LogUtil::CreateLogPrefix(std::string_view text) {
    // "Net" gives "[Net] ". The trailing space matters, because the prefix methods join prefix and
    // text with nothing in between.
    std::string prefix = "[";
    prefix.append(text).append("] ");
    return prefix;
}

std::string LogUtil::CreateLogPrefix(std::string_view text, Color /*color*/) { return CreateLogPrefix(text); }

std::string LogUtil::CreateLogPrefix(std::string_view text, Colors /*color*/) { return CreateLogPrefix(text); }

Platform::Color LogUtil::ColorForEngineType(const ILogMessager& obj) {
    return SoftContext(obj) != nullptr ? Color(0.3f, 0.3f, 1.0f, 1.0f) : Color::white;
}

Platform::Color LogUtil::ColorForEngineType(const EngineObject* obj) {
    // A null obj stays null through both casts and ends up white. The data asset test comes first
    // and decides if both would match.
    if (dynamic_cast<const Platform::DataAsset*>(obj) != nullptr) return Color(0.3f, 0.3f, 1.0f, 1.0f);
    if (dynamic_cast<const Platform::Behaviour*>(obj) != nullptr) return Color(0.4f, 0.6f, 1.0f, 1.0f);
    return Color::white;
}

// ---- Other functions -------------------------------------------------------------------------------

std::string LogUtil::ToFullStackTrace(const Platform::Exception* ex, int count) {
    Platform::ThrowIfNull(ex, "ex");
    // count limits the inner exceptions only; the trace of ex is always included. For ex with
    // inner A, whose inner is B, a count of 2 gives the traces of B, A and ex in that order, a
    // count of 1 gives A and ex, and zero or less gives ex alone.
    std::vector<const Platform::Exception*> inner;
    for (const Platform::Exception* e = ex->InnerException(); e != nullptr && static_cast<int>(inner.size()) < count;
         e = e->InnerException())
        inner.push_back(e);
    std::string text;
    // Walked backwards so that the deepest collected cause comes first. Traces are joined with no
    // separator added.
    for (auto it = inner.rbegin(); it != inner.rend(); ++it) text += (*it)->StackTrace();
    text += ex->StackTrace();
    return text;
}

std::string LogUtil::FormatBytes(std::int64_t byteCount) {
    static constexpr const char* kUnits[] = {" B", " KB", " MB", " GB", " TB", " PB", " EB"};
    if (byteCount == 0) return "0 B";
    // The minimum has no positive counterpart in 64 bits, and negating it would be undefined
    // behaviour, so it is refused before the negation below.
    if (byteCount == std::numeric_limits<std::int64_t>::min())
        throw Platform::OverflowException("Negating the minimum value of a twos complement number is invalid.");
    const std::uint64_t magnitude = static_cast<std::uint64_t>(byteCount < 0 ? -byteCount : byteCount);
    // floor(log1024(magnitude)) in integers: exact at every power of 1024.
    int place = 0;
    std::uint64_t unit = 1;
    // Dividing the magnitude, instead of multiplying unit ahead of the test, keeps unit from
    // overflowing. The largest input stops at unit 2^60 with quotient 7, which is place 6, the
    // last entry of kUnits.
    while (magnitude / unit >= 1024) {
        unit *= 1024;
        ++place;
    }
    // Rounds to one decimal, ties to even: 1536 gives "1.5 KB" and 1280, exactly 1.25 KB, gives
    // 1.2. The unit is chosen before rounding, so 1048575 comes out as 1024 KB and not as 1 MB.
    const double number = Platform::RoundHalfEven(static_cast<double>(magnitude) / static_cast<double>(unit) * 10.0) / 10.0;
    // The sign was set aside for the unit search and returns here, so -1536 shows as -1.5 KB. The
    // decimal separator follows the current culture.
    return Platform::FormatGeneral(byteCount < 0 ? -number : number, 15, Platform::Culture::Current()) + kUnits[place];
}

}  // namespace Kestrel
