/*
 * Fills a text in two passes, positional parameters first and named ones second, and turns a
 * formatting failure into a log line plus the unformatted text.
 */
#include "foundation/engine/localization/LocalizedBehaviour.h"

#include "foundation/engine/localization/Localizator.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Any.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Format.h"

namespace Kestrel::Engine::Localization {

std::string LocalizedBehaviour::FormatParameters(std::string text, std::span<const std::string> parameters,
                                                 std::string_view what, const Platform::EngineObject* context,
                                                 std::string* lastReported) {
    // Without positional parameters the formatter is not run, so a text such as "{name}" keeps its
    // braces for the named pass.
    if (parameters.empty()) return text;
    std::vector<Platform::Any> arguments(parameters.begin(), parameters.end());
    try {
        return Platform::FormatArgs(Platform::Culture::Invariant(), text, arguments);
    } catch (const Platform::FormatException& error) {
        // A label passes its _reportedText here, so rendering the same bad text again stays
        // silent; a different bad text is logged and takes its place.
        if (lastReported != nullptr) {
            if (*lastReported == text) return text;
            *lastReported = text;
        }
        Platform::Debug::LogError(Localizator::LogPrefix + std::string(what) + " does not fit its " +
                                      std::to_string(parameters.size()) + " parameters: " + error.Message(),
                                  context);
        return text;
    }
}

std::string LocalizedBehaviour::InsertParameters(std::string text) {
    // Named values go in after formatting, so braces inside them are never read as format items.
    return NameValuePair::InsertParameters(
        FormatParameters(std::move(text), _parameters, "Text id " + _key, this, &_reportedText), _namedParameters);
}

}  // namespace Kestrel::Engine::Localization
