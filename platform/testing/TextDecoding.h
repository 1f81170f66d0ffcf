#pragma once
// Reading back what clients encode: query values and JSON strings.

#include <string>
#include <string_view>

namespace Platform::Testing {

// Every "%XX" (either case of hex) as its byte; "+" as a blank when asked (form decoding, as
// servers read a query); a "%" without two hex digits stays.
std::string PercentDecode(std::string_view text, bool plusAsBlank);

// Every JSON escape as what it stands for (surrogate pairs joined); anything else as it is.
std::string JsonUnescape(std::string_view text);

}  // namespace Platform::Testing
