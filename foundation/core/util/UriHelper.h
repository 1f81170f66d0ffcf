#pragma once
// Decodes the query of a URI into parameter names and values. Parts are separated by "&" or
// ";", a name from its value by "="; empty parts and pieces are dropped, a name without a value
// maps to "", the values of a repeated name are joined with "," in order. Nothing is unescaped.

#include <string>
#include <string_view>

#include "foundation/core/util/ParsedUri.h"
#include "platform/runtime/Dictionary.h"

namespace Kestrel::Uri {

struct UriHelper {
    UriHelper() = delete;

    using Parameters = Platform::Dictionary<std::string, std::string>;

    // The URI's query (leading "?" removed). ArgumentNullException ("uri") for a null uri.
    static Parameters DecodeQueryParameters(const ParsedUri* uri);
    static Parameters DecodeQueryParameters(const ParsedUri& uri) { return DecodeQueryParameters(&uri); }
    // Everything after the first "://" (host and path included); empty without one.
    static Parameters DecodeQueryParameters(std::string_view text);
};

}  // namespace Kestrel::Uri
