#pragma once
// Escapes that put any text inside a URL query or a JSON string.

#include <string>
#include <string_view>

namespace Platform {

// Every byte but A-Z a-z 0-9 "-" "." "_" "~" as "%XX" (upper-case hex unless asked): a query
// name or value that reads back as exactly itself, "+", "/" and "=" included.
std::string PercentEncode(std::string_view text, bool lowerCaseHex = false);

// The inside of a JSON string (no quotes): '"' and '\' escaped, control characters as \b \f \n
// \r \t or \u00XX; every other byte as it is.
std::string JsonEscape(std::string_view text);
// One byte of it.
void AppendJsonEscaped(std::string& out, char c);

}  // namespace Platform
