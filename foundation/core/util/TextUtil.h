#pragma once
// Text helpers: tag stripping, byte-count text, line-ending normalization and the e-mail check.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Kestrel {

struct TextUtil {
    TextUtil() = delete;

    // Removes every "<" up to the next ">" on the same line (a line ends at LF); a "<" with no
    // ">" later on its line stays. Linear in the input.
    static std::string StripHTML(std::string_view input);
    // "1023 B", "1.5 KB", "-2 KB": one decimal at most (half to even), the current culture's
    // general number form. ArgumentOutOfRangeException for the least 64-bit value.
    static std::string FormatBytes(std::int64_t byteCount);
    // Every line break (CR LF, LF CR, CR, LF) as CR LF; CR LF CR is two breaks.
    static std::string NormalizeLineEndings(std::string_view text);
    // True when value is exactly a bare mail address (local part, "@", domain): no display name,
    // no angle brackets, no blanks around.
    static bool IsValidEmail(std::string_view value);
};

namespace TextUtilDetail {
// StripHTML, counting the characters it examines.
std::string StripTags(std::string_view input, std::size_t& examined);
}  // namespace TextUtilDetail

}  // namespace Kestrel
