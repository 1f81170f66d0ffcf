#include "platform/runtime/Format.h"

#include <chrono>
#include <cstdint>

#include "platform/runtime/DateTimeFormat.h"
#include "platform/runtime/NumberFormat.h"

namespace Platform {

namespace {

[[noreturn]] void BadFormat() { throw FormatException("Input string was not in a correct format."); }

constexpr int kMaxNumber = 1000000;  // index and alignment stay below this, as the original's

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

void SkipSpaces(std::string_view s, std::size_t& i) {
    while (i < s.size() && s[i] == ' ') ++i;
}

int ReadNumber(std::string_view s, std::size_t& i) {
    if (i >= s.size() || !IsDigit(s[i])) BadFormat();
    int value = 0;
    while (i < s.size() && IsDigit(s[i])) {
        value = value * 10 + (s[i] - '0');
        if (value >= kMaxNumber) BadFormat();
        ++i;
    }
    return value;
}

std::size_t CodePoints(std::string_view s) {
    std::size_t n = 0;
    for (const char ch : s)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
    return n;
}

template <class T>
bool TryNumber(const Any& value, std::string_view format, const Culture& culture, std::string& out) {
    if (const T* p = value.TryAs<T>()) {
        out = FormatNumber(*p, format, culture);
        return true;
    }
    return false;
}

}  // namespace

std::string FormatValue(const Any& value, std::string_view format, const Culture& culture) {
    if (!value.HasValue()) return {};
    if (const std::string* s = value.TryAs<std::string>()) return *s;
    std::string out;
    if (TryNumber<std::int32_t>(value, format, culture, out) || TryNumber<double>(value, format, culture, out) ||
        TryNumber<float>(value, format, culture, out) || TryNumber<std::int64_t>(value, format, culture, out) ||
        TryNumber<std::uint32_t>(value, format, culture, out) || TryNumber<std::uint64_t>(value, format, culture, out) ||
        TryNumber<std::int16_t>(value, format, culture, out) || TryNumber<std::uint16_t>(value, format, culture, out) ||
        TryNumber<std::int8_t>(value, format, culture, out) || TryNumber<std::uint8_t>(value, format, culture, out))
        return out;
    if (const auto* t = value.TryAs<std::chrono::system_clock::time_point>()) return FormatDateTime(*t, format);
    if (const auto* l = value.TryAs<std::chrono::local_time<std::chrono::system_clock::duration>>())
        return FormatDateTime(std::chrono::system_clock::time_point(l->time_since_epoch()), format);
    if (const auto* d = value.TryAs<std::chrono::system_clock::duration>()) return FormatTimeSpan(*d, format);
    return value.ToString();
}

std::string FormatArgs(const Culture& culture, std::string_view format, const std::vector<Any>& args) {
    return FormatArgs(culture, format, args, ArgFormatter());
}

std::string FormatArgs(const Culture& culture, std::string_view format, const std::vector<Any>& args,
                       const ArgFormatter& custom) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    std::size_t i = 0;
    const std::size_t n = format.size();
    while (i < n) {
        const char ch = format[i];
        if (ch == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            BadFormat();
        }
        if (ch != '{') {
            out += ch;
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // A format item: {index[,alignment][:format]}
        ++i;
        const int index = ReadNumber(format, i);
        if (static_cast<std::size_t>(index) >= args.size())
            throw FormatException(
                "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
        SkipSpaces(format, i);
        int alignment = 0;
        bool leftAlign = false;
        if (i < n && format[i] == ',') {
            ++i;
            SkipSpaces(format, i);
            if (i < n && format[i] == '-') {
                leftAlign = true;
                ++i;
            }
            alignment = ReadNumber(format, i);
            SkipSpaces(format, i);
        }
        std::string itemFormat;
        const bool hasItemFormat = i < n && format[i] == ':';
        if (hasItemFormat) {
            ++i;
            while (true) {
                if (i >= n) BadFormat();
                const char f = format[i];
                if (f == '}') {
                    if (i + 1 < n && format[i + 1] == '}') {
                        itemFormat += '}';
                        i += 2;
                        continue;
                    }
                    break;
                }
                if (f == '{') {
                    if (i + 1 < n && format[i + 1] == '{') {
                        itemFormat += '{';
                        i += 2;
                        continue;
                    }
                    BadFormat();
                }
                itemFormat += f;
                ++i;
            }
        }
        if (i >= n || format[i] != '}') BadFormat();
        ++i;

        const Any& arg = args[static_cast<std::size_t>(index)];
        std::optional<std::string> text;
        if (custom) text = custom(arg, hasItemFormat ? std::optional<std::string_view>(itemFormat) : std::nullopt);
        if (!text) text = FormatValue(arg, itemFormat, culture);
        const std::size_t width = CodePoints(*text);
        const std::size_t pad = static_cast<std::size_t>(alignment) > width ? static_cast<std::size_t>(alignment) - width : 0;
        if (!leftAlign) out.append(pad, ' ');
        out += *text;
        if (leftAlign) out.append(pad, ' ');
    }
    return out;
}

}  // namespace Platform
