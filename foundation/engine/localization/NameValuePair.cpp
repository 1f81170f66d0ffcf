#include "foundation/engine/localization/NameValuePair.h"

namespace Kestrel::Engine::Localization {

std::string NameValuePair::InsertParameters(std::string text, std::span<const NameValuePair> namedParameters) {
    for (const NameValuePair& pair : namedParameters) {
        if (pair.Name.empty()) continue;
        const std::string placeholder = "{" + pair.Name + "}";
        // Searching on after the inserted value, so a value holding its own placeholder ends.
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + pair.Value.size())) {
            text.replace(at, placeholder.size(), pair.Value);
        }
    }
    return text;
}

}  // namespace Kestrel::Engine::Localization
