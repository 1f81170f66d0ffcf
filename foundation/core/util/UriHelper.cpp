#include "foundation/core/util/UriHelper.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/runtime/Exceptions.h"

namespace Kestrel::Uri {

namespace {

// The non-empty pieces of text between any of the separators.
std::vector<std::string_view> SplitNonEmpty(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

UriHelper::Parameters Decode(std::string_view query) {
    UriHelper::Parameters parameters;
    for (const std::string_view part : SplitNonEmpty(query, "&;")) {
        const std::vector<std::string_view> pieces = SplitNonEmpty(part, "=");
        // A part made of "=" alone names nothing.
        if (pieces.empty()) continue;
        std::string value;
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            if (i > 1) value += '=';
            value += pieces[i];
        }
        const std::string name(pieces[0]);
        if (std::string* existing = parameters.TryGet(name)) {
            *existing += ',';
            *existing += value;
        } else {
            parameters.Add(name, std::move(value));
        }
    }
    return parameters;
}

}  // namespace

UriHelper::Parameters UriHelper::DecodeQueryParameters(const ParsedUri* uri) {
    if (uri == nullptr) throw Platform::ArgumentNullException("uri");
    std::string_view query = uri->Query();
    query.remove_prefix(std::min(query.find_first_not_of('?'), query.size()));
    return Decode(query);
}

UriHelper::Parameters UriHelper::DecodeQueryParameters(std::string_view text) {
    const std::size_t scheme = text.find("://");
    if (scheme == std::string_view::npos) return {};
    return Decode(text.substr(scheme + 3));
}

}  // namespace Kestrel::Uri
