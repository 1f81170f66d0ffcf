#pragma once
// A named parameter of a localized text: every "{" + Name + "}" of the text becomes Value.

#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine::Localization {

struct NameValuePair {
    PLATFORM_STRUCT(NameValuePair, "Kestrel.Engine.Localization", PLATFORM_FIELD(Name), PLATFORM_FIELD(Value))

    std::string Name;
    std::string Value;

    friend bool operator==(const NameValuePair&, const NameValuePair&) = default;

    // The text with each pair put in, pair by pair in order; pairs without a name are skipped.
    static std::string InsertParameters(std::string text, std::span<const NameValuePair> namedParameters);
};

}  // namespace Kestrel::Engine::Localization
