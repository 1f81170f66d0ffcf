#pragma once
// Composite formatting: "{index[,alignment][:format]}" items filled with arguments, "{{" and
// "}}" for literal braces.
//
//   Platform::Format("[{0:####.##}] {1} {2}", time, prefix, text)
//   Platform::Format(Platform::Culture::Invariant(), "#{0:X2}{1:X2}{2:X2}", r, g, b)
//
// Arguments are boxed as Any: numbers go through FormatNumber with the item's format and the
// culture; strings are written as they are; date-times and time spans through their patterns
// (DateTimeFormat.h); an empty Any gives ""; other values (enums, objects) their Any::ToString()
// text, the item's format ignored. A positive alignment pads on the left,
// a negative one on the right, counted in code points. A malformed format (a lone brace, an
// index beyond the arguments, a bad alignment) is a FormatException.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Any.h"
#include "platform/runtime/Culture.h"

namespace Platform {

std::string FormatArgs(const Culture& culture, std::string_view format, const std::vector<Any>& args);

// A custom formatter: the text of one item's argument, or nullopt for the default formatting.
// The format is nullopt when the item has no ":format" part. Alignment applies either way.
using ArgFormatter = std::function<std::optional<std::string>(const Any& arg, std::optional<std::string_view> format)>;

// The same with every argument offered to custom first; an empty custom changes nothing.
std::string FormatArgs(const Culture& culture, std::string_view format, const std::vector<Any>& args,
                       const ArgFormatter& custom);
inline std::string FormatArgs(std::string_view format, const std::vector<Any>& args) {
    return FormatArgs(Culture::Current(), format, args);
}

// One argument's text as a format item with that format string shows it.
std::string FormatValue(const Any& value, std::string_view format, const Culture& culture);

template <class... Args>
std::string Format(const Culture& culture, std::string_view format, Args&&... args) {
    return FormatArgs(culture, format, std::vector<Any>{Any(std::forward<Args>(args))...});
}
template <class... Args>
std::string Format(std::string_view format, Args&&... args) {
    return FormatArgs(Culture::Current(), format, std::vector<Any>{Any(std::forward<Args>(args))...});
}

}  // namespace Platform
