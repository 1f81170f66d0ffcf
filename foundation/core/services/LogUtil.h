#pragma once
// The one logging entry point of the system. Every entry point builds one line and hands it to
// the engine log at info, warning or error level, optionally with an engine object as context.
// Decorations (bold, colour, size) return the text unchanged, so every line is plain text.
//
// Contexts: a "soft" context is the given object when it is an engine object, else none; a
// "hard" context must be an engine object or null, anything else is an InvalidCastException
// raised before anything is written.
//
// While LoggingDisabled is true every entry point returns without writing, except
// LogWarningPrefix, DebugLogWarningPrefix, DebugLogWarningFormat, LogTimeAndPrefix,
// Assert(obj, check, text) and ServiceLoggerExtension::Log.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <type_traits>
#include <vector>

#include "foundation/core/services/ILogMessager.h"
#include "platform/engine/Color.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Type.h"

namespace Kestrel {

// Only types the colour argument of decorations and prefixes.
enum class Colors {
    aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey, lightblue,
    lime, magenta, maroon, navy, olive, purple, red, silver, teal, white, yellow,
};

namespace LogDetail {
// Format arguments: one std::vector<Any> is the argument array itself; anything else is boxed.
template <class... Args>
std::vector<Platform::Any> MakeArgs(Args&&... args) {
    if constexpr (sizeof...(Args) == 1 &&
                  (std::is_same_v<std::remove_cvref_t<Args>, std::vector<Platform::Any>> && ...)) {
        return std::vector<Platform::Any>(std::forward<Args>(args)...);
    } else {
        return std::vector<Platform::Any>{Platform::Any(std::forward<Args>(args))...};
    }
}
}  // namespace LogDetail

class LogUtil {
public:
    using Color = Platform::Color;
    using Color32 = Platform::Color32;
    using EngineObject = Platform::EngineObject;
    using Object = Platform::Object;
    using Any = Platform::Any;
    using OptionalColor = std::optional<Color>;

    LogUtil() = delete;

    static inline bool LoggingDisabled = false;
    static inline std::string EngineEditorPrefix = "[Log] ";
    static inline std::string EngineEditorErrorPrefix = "[Error] ";
    static inline std::string EngineEditorAssertFailPrefix = "[Assert Fail] ";

    // The custom formatter of DebugLog2: items whose format begins with "!" ("!bold",
    // "!c(1,0,0)", parts separated by ";") get the decorated text of their argument.
    class RTFFormatter {
    public:
        // Itself when asked for the custom formatter (its own type), else null.
        const RTFFormatter* GetFormat(const std::type_info& formatType) const noexcept {
            return formatType == typeid(RTFFormatter) ? this : nullptr;
        }
        // The item's text, or nullopt when the default formatting applies.
        std::optional<std::string> Format(std::optional<std::string_view> format, const Any& arg,
                                          const void* formatProvider) const;
    };

    // ---- Plain and prefixed lines -------------------------------------------------------------

    static void Log(std::string_view text);
    static void DebugLog(std::string_view text);
    static void DebugLog(std::string_view text, const EngineObject* context);
    static void LogWarning(std::string_view text);
    static void DebugLogWarning(std::string_view text);
    static void LogWarning(const EngineObject* obj, std::string_view text);
    static void DebugLogWarning(const EngineObject* obj, std::string_view text);
    static void LogError(std::string_view text);
    static void DebugLogError(std::string_view text);
    // Hard context.
    static void DebugLogError(std::string_view text, const Object* obj);

    template <class... Args>
    static void DebugLogFormat(std::string_view format, Args&&... args) {
        if (LoggingDisabled) return;
        WriteFormatted(Platform::LogType::Log, EngineEditorPrefix, format, LogDetail::MakeArgs(std::forward<Args>(args)...), nullptr);
    }
    template <class... Args>
    static void DebugLogWarningFormat(std::string_view format, Args&&... args) {
        WriteFormatted(Platform::LogType::Warning, EngineEditorPrefix, format, LogDetail::MakeArgs(std::forward<Args>(args)...), nullptr);
    }

    static void LogPrefix(std::string_view prefix, std::string_view text);
    static void DebugLogPrefix(std::string_view prefix, std::string_view text);
    static void LogPrefix(const EngineObject* obj, std::string_view prefix, std::string_view text);
    static void DebugLogPrefix(const EngineObject* obj, std::string_view prefix, std::string_view text);
    // Soft context.
    static void DebugLogPrefix(std::string_view prefix, std::string_view text, const Object* context);
    // Hard context; these two always write.
    static void LogWarningPrefix(std::string_view prefix, std::string_view text, const Object* context = nullptr);
    static void DebugLogWarningPrefix(std::string_view prefix, std::string_view text, const Object* context = nullptr);
    // Hard context.
    static void LogErrorPrefix(std::string_view prefix, std::string_view text, const Object* obj = nullptr);
    static void DebugLogErrorPrefix(std::string_view prefix, std::string_view text, const Object* obj = nullptr);

    template <class... Args>
    static void DebugLogWarningFormatPrefix(std::string_view prefix, std::string_view format, Args&&... args) {
        if (LoggingDisabled) return;
        WriteFormatted(Platform::LogType::Warning, prefix, format, LogDetail::MakeArgs(std::forward<Args>(args)...), nullptr);
    }

    // ---- Per-object lines: LogName + " " + text, or "[" + class name + "] " + text ----------

    static void Log(const ILogMessager& obj, std::string_view text);
    static void DebugLog(const ILogMessager& obj, std::string_view text, OptionalColor color = std::nullopt);
    static void LogWithTypePrefixInternal(const ILogMessager& obj, std::string_view text);
    static void LogWarning(const ILogMessager& obj, std::string_view text);
    static void DebugLogWarning(const ILogMessager& obj, std::string_view text);
    static void LogError(const ILogMessager& obj, std::string_view text);

    // ---- Engine-object lines: "[" + class name + "] " + text, obj as context (not null) ----

    static void LogWithTypePrefix(const EngineObject* obj, std::string_view text, OptionalColor color = std::nullopt);
    static void DebugLog(const EngineObject* obj, std::string_view text, OptionalColor color = std::nullopt);
    static void LogError(const EngineObject* obj, std::string_view text, OptionalColor color = std::nullopt);
    static void DebugLogErrorWithTypePrefix(const EngineObject* obj, std::string_view text, OptionalColor color = std::nullopt);

    // ---- Time-stamped lines --------------------------------------------------------------------

    // "[time] LogName text", or "[time] ClassName] text" for an object without a log name.
    static void LogTime(const ILogMessager& obj, std::string_view text);
    // Always writes.
    static void LogTimeAndPrefix(std::string_view prefix, std::string_view message);

    // "[Log] " + the composite format filled through RTFFormatter.
    template <class... Args>
    static void DebugLog2(std::string_view format, Args&&... args) {
        if (LoggingDisabled) return;
        WriteDebugLog2(format, LogDetail::MakeArgs(std::forward<Args>(args)...));
    }

    // ---- The gathered line (one process-wide buffer) -------------------------------------------

    static void DebugLogPrefixBegin(const EngineObject* obj, std::string_view prefix);
    static void DebugLogAdd(const EngineObject* obj, std::string_view message);
    static void DebugLogEnd(const EngineObject* obj, std::string_view separator);

    // ---- Entry points that write nothing -------------------------------------------------------

    static void DebugLogError(const Object* /*obj*/, std::string_view /*text*/) {}
    static void DebugLogErrorPrefix(const Object* /*obj*/, std::string_view /*prefix*/, std::string_view /*text*/) {}
    static void DebugEmpty() {}

    // ---- Assertions: they log at error level and never stop the caller ------------------------

    // Hard context.
    static void Assert(bool check, std::string_view text, const Object* context = nullptr);
    // Always writes.
    static void Assert(const EngineObject* obj, bool check, std::string_view text);

    template <class... Args>
    static void _assertFormat(std::string_view format, Args&&... args) {
        if (LoggingDisabled) return;
        WriteFormatted(Platform::LogType::Error, EngineEditorAssertFailPrefix, format,
                       LogDetail::MakeArgs(std::forward<Args>(args)...), nullptr);
    }
    // The prefix, or "[Assert Fail] " when none is given, + the formatted text.
    template <class... Args>
    static void LogFailedAssertFormat(const EngineObject* ctx, std::optional<std::string_view> prefix,
                                      std::string_view format, Args&&... args) {
        if (LoggingDisabled) return;
        WriteFormatted(Platform::LogType::Error, prefix ? *prefix : std::string_view(EngineEditorAssertFailPrefix),
                       format, LogDetail::MakeArgs(std::forward<Args>(args)...), ctx);
    }
    template <class... Args>
    static void LogFailedAssertFormat(std::optional<std::string_view> prefix, std::string_view format, Args&&... args) {
        LogFailedAssertFormat(static_cast<const EngineObject*>(nullptr), prefix, format, std::forward<Args>(args)...);
    }

    // A missing component (null or destroyed) of type T: "[Assert Fail]  Component T for field
    // :name is null!" (the field part only when a field name is given), context obj.
    template <class T>
    static void AssertComponentField(const EngineObject* obj, const T* component,
                                     std::optional<std::string_view> fieldName = std::nullopt) {
        if (LoggingDisabled || Platform::IsPresent(component)) return;
        WriteMissingComponent(obj, Platform::TypeOf<T>().Name(), fieldName);
    }
    template <class T>
    static void AssertComponentField(const EngineObject* obj, const Platform::Ref<T>& component,
                                     std::optional<std::string_view> fieldName = std::nullopt) {
        AssertComponentField<T>(obj, component.Get(), fieldName);
    }

    // Compare with the value type's own equality; nothing is written either way.
    template <class V>
    static void AssertValue(const Object* /*obj*/, const V& currentValue, const V& checkValue,
                            std::string_view /*name*/, std::string_view /*prefix*/) {
        static_cast<void>(currentValue == checkValue);
    }
    template <class V>
    static void AssertValueCheck(const V& currentValue, const V& checkValue, std::string_view /*name*/,
                                 std::string_view /*prefix*/) {
        static_cast<void>(currentValue == checkValue);
    }

    // Kept for callers; they do nothing.
    template <class... Args>
    static void AssertFormat(Args&&...) {}
    template <class... Args>
    static void AssertNotNull(Args&&...) {}
    template <class... Args>
    static void AssertNotNullFormat(Args&&...) {}
    template <class B, class... Args>
        requires std::same_as<std::remove_cvref_t<B>, bool>
    static void AssertValue(B&& /*check*/, Args&&...) {}
    template <class B, class... Args>
        requires std::same_as<std::remove_cvref_t<B>, bool>
    static void AssertValue(const Object* /*obj*/, B&& /*check*/, Args&&...) {}
    template <class... Args>
    static void LogFailedValueAssert(Args&&...) {}

    // ---- Decorations and prefixes --------------------------------------------------------------

    static std::string Bold(std::string message) { return message; }
    static std::string Italics(std::string message) { return message; }
    static std::string Sized(std::string message, int /*size*/) { return message; }
    static std::string Colored(std::string message, Color /*color*/) { return message; }
    static std::string Colored(std::string message, Color32 /*color*/) { return message; }
    static std::string Colored(std::string message, std::string_view /*colorCode*/) { return message; }
    static std::string Colored(std::string message, Colors /*color*/) { return message; }
    static std::string ColoredRed(std::string message) { return message; }
    static std::string ColoredOrange(std::string message) { return message; }
    static std::string BoldColored(std::string message, Color /*color*/) { return message; }
    static std::string BoldColored(std::string message, Colors /*color*/) { return message; }
    static std::string BoldColoredDebug(std::string message, Color /*color*/) { return message; }
    static std::string BoldColoredDebug(std::string message, Colors /*color*/) { return message; }

    // "[" + text + "] "; the colour changes nothing.
    static std::string CreateLogPrefix(std::string_view text);
    static std::string CreateLogPrefix(std::string_view text, Color color);
    static std::string CreateLogPrefix(std::string_view text, Colors color);

    // (0.3, 0.3, 1, 1) when obj is an engine object, else white.
    static Color ColorForEngineType(const ILogMessager& obj);
    // (0.3, 0.3, 1, 1) for a configuration asset, (0.4, 0.6, 1, 1) for a component script,
    // else white (null too).
    static Color ColorForEngineType(const EngineObject* obj);

    // ---- Other functions -----------------------------------------------------------------------

    // The stack traces of ex and of up to count inner exceptions, innermost first.
    // ArgumentNullException for a null ex.
    static std::string ToFullStackTrace(const Platform::Exception* ex, int count = 50);
    // "0 B", "1023 B", "1.5 KB", "-2 KB", "1 MB" ... (powers of 1024, one decimal, current
    // culture). OverflowException for the most negative value, whose magnitude has no int64.
    static std::string FormatBytes(std::int64_t byteCount);

private:
    // The short name of obj's run-time class.
    static std::string TypeNameOf(const ILogMessager& obj);
    static void Write(Platform::LogType type, std::string_view line, const EngineObject* context);
    static void WriteFormatted(Platform::LogType type, std::string_view prefix, std::string_view format,
                               const std::vector<Any>& args, const EngineObject* context);
    static void WriteDebugLog2(std::string_view format, const std::vector<Any>& args);
    static void WriteMissingComponent(const EngineObject* obj, std::string_view typeName,
                                      std::optional<std::string_view> fieldName);
    static std::string PerObjectLine(const ILogMessager& obj, std::string_view text);
    static std::string EngineObjectLine(const EngineObject* obj, std::string_view text);
    static const EngineObject* SoftContext(const ILogMessager& obj) noexcept;
    static const EngineObject* SoftContext(const Object* obj) noexcept;
    static const EngineObject* HardContext(const Object* obj);

    static const RTFFormatter _rtfFormatter;
    static std::string _debugMessagePrefix;
    static std::vector<std::string> _debugMessageItems;
};

}  // namespace Kestrel
