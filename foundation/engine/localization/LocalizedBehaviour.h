#pragma once
// The base of the localized labels: the text id and the parameters put into its text.
//
// Positional parameters fill "{0}", "{1}", ... by composite formatting; named ones replace their
// name in braces afterwards. A text that does not fit the positional parameters (a stray brace in
// a downloaded texts file) is logged as an error and shown without them, so a bad text costs one
// log line and never a failing frame.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/engine/localization/NameValuePair.h"
#include "platform/engine/Component.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine::Localization {

class LocalizedBehaviour : public Platform::Behaviour {
    PLATFORM_CLASS(LocalizedBehaviour, "Kestrel.Engine.Localization", PLATFORM_BASE(Behaviour),
                   PLATFORM_FIELD(_key, PLATFORM_PROTECTED), PLATFORM_FIELD(_parameters, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_namedParameters, PLATFORM_PROTECTED))

public:
    // The text with the positional parameters formatted in (the invariant culture), or, when it
    // does not fit them, the text unchanged after one logged error naming what (context: context).
    // With lastReported, a text it already names is not logged again (a label renders a bad text
    // once for its parameters and once more for a pending request).
    static std::string FormatParameters(std::string text, std::span<const std::string> parameters, std::string_view what,
                                        const Platform::EngineObject* context, std::string* lastReported = nullptr);

protected:
    LocalizedBehaviour() = default;
    LocalizedBehaviour(const LocalizedBehaviour&) = default;

    // FormatParameters with this label's positional parameters, then its named ones put in.
    std::string InsertParameters(std::string text);

    std::string _key;
    std::vector<std::string> _parameters;
    std::vector<NameValuePair> _namedParameters;

private:
    // The last text that did not fit the positional parameters, once logged.
    std::string _reportedText;
};

}  // namespace Kestrel::Engine::Localization
